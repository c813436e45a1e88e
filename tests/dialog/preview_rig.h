// The test program as one that shows the negative of its first plane, in a preview of a known size.
#pragma once

#include <utility>

#include "dialog/lifecycle.h"
#include "dialog/preview_request.h"
#include "filters/shared/pixel_step.h"
#include "resources/ids.h"
#include "tests/support/preview_images.h"
#include "tests/support/rig.h"

// The client point at which the preview's room begins, inside the pixel that its border takes.
constexpr POINT RoomOrigin = {31, 21};

inline void MakeRoom(SIZE room)
{
    MoveWindowTo(DialogItem(PreviewItem), {RoomOrigin.x - 1, RoomOrigin.y - 1, room.cx + 2, room.cy + 2});
    GetPreviewFrameRect(gDialogWindow, &gGlobals->previewFrame);
}

inline Image Filtered(Image image)
{
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x)
            image.Set(x, y, 0, image.White() - image.At(x, y, 0));
    }
    return image;
}

struct PreviewRig : Rig {
    PreviewRig(Image image, SIZE room, int32_t zoom = ZoomToFit) : Rig(std::move(image))
    {
        program.start = [=] {
            MakeRoom(room);
            gZoom = zoom;
            gRuntime->tiledRun = true;
        };
        program.filterRect = [this] {
            ForEachPixel(gRuntime, 1, [white = editor.image.White()](int x, int y) {
                gRuntime->putOutputSample(x, y, 0, white - gRuntime->getInputSample(x, y, 0));
            });
        };
    }

    const Request& LastRequest() const { return editor.requests.back(); }
    int Passes() const { return program.Count(FilterEventRect); }

    // What the editor is given to draw when the dialog paints all that is invalid.
    Image Shown()
    {
        editor.lastDisplay.reset();
        UpdateWindow(gDialogWindow);
        return editor.lastDisplay ? editor.lastDisplay->pixels : Image();
    }
};
