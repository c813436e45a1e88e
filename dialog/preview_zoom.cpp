#include "dialog/preview_zoom.h"

#include <utility>

#include "controls/child_windows.h"
#include "dialog/lifecycle.h"
#include "dialog/preview_mouse.h"
#include "dialog/preview_request.h"
#include "engine/request.h"
#include "engine/runtime_record.h"
#include "engine/tile.h"
#include "host/text.h"
#include "resources/ids.h"

namespace {

int32_t gLastPreviewScale;
int32_t gInvalidatedZoom = -1, gInvalidatedScale = -1;

} // namespace

int RequestPreviewZoom(int32_t zoom, int32_t scale)
{
    if (!gRuntime->previewPhase)
        return 0;
    gRuntime->inputZoom = zoom == ZoomToFit ? zoom : std::clamp(zoom, 1, MaxZoom);
    return SetPreviewZoom(gRuntime->dialogWindow, gRuntime->inputZoom, scale);
}

int SetPreviewZoom(HWND dialog, int32_t zoom, int32_t scale)
{
    if (!dialog)
        return 0;

    gRuntime->previewScale = scale;
    if (std::exchange(gZoom, zoom) == zoom && scale == gLastPreviewScale)
        return 0;

    RequestVisiblePreview();
    ShowZoom();
    FocusUsableZoomButton();
    RunPreviewPass();
    gLastPreviewScale = gRuntime->previewScale;
    return 1;
}

void ShowZoom()
{
    if (!gDialogWindow)
        return;

    EnableWindow(DialogItem(ZoomInItem), gZoom > 1);
    EnableWindow(DialogItem(ZoomOutItem), gZoom < MaxZoom);

    char percent[16];
    FormatText(percent, sizeof percent, "%d%%",
               Saturate(int64_t(gRuntime->previewScale) * 100 / RequestedZoom()));
    SetDlgItemTextA(gDialogWindow, ZoomTextItem, percent);
}

// A disabled button that kept the focus would take the keyboard from the whole dialog.
void FocusUsableZoomButton()
{
    if (gZoom != 1 && gZoom != MaxZoom)
        return;
    if (HWND button = DialogItem(gZoom == 1 ? ZoomOutItem : ZoomInItem))
        SetFocus(button);
}

void FilterPreview()
{
    if (IsPreviewBusy())
        return;

    if (!gRequestPostponed)
        ProcessTile(gDialogParam);
    while (gRequestPostponed && gDialogWindow && !gDragging) {
        RequestVisiblePreview();
        ShowZoom();
        ProcessTile(gDialogParam);
        RedrawDialog();
    }
}

void RunPreviewPass()
{
    gPassAwaitingDrop = gDragging;
    if (!gDialogWindow || gDragging || gGlobals->result != ResultOk)
        return;
    FilterPreview();
    InvalidatePreview(gDialogWindow);
}

void InvalidatePreview(HWND dialog)
{
    // A smaller picture leaves parts of the old one around it.
    const bool erase = std::exchange(gPictureShrank, false) || gZoom > gInvalidatedZoom ||
                       gRuntime->previewScale != gInvalidatedScale;
    gInvalidatedZoom = gZoom;
    gInvalidatedScale = gRuntime->previewScale;

    const RECT item = PreviewItemRect(dialog);
    if (dialog)
        InvalidateRect(dialog, &item, erase);
}
