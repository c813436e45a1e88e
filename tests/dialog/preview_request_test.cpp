#include "dialog/preview_request.h"

#include "dialog/preview_zoom.h"
#include "dialog/timers.h"
#include "engine/runtime_record.h"
#include "resources/ids.h"
#include "tests/support/rig.h"

TEST_CASE("a resize in the middle of a pass waits for its end, and is then shown")
{
    ModuleRig rig("Tintflip", NoiseImage(450, 40, 4));
    const auto resize = [](HWND dialog, int width) {
        SetWindowPos(dialog, nullptr, 0, 0, width, 420, SWP_NOZORDER);
        SendMessageA(dialog, WM_EXITSIZEMOVE, 0, 0);
    };
    rig.InDialog([&](HWND dialog) {
        UpdateWindow(dialog);
        resize(dialog, 600);
        REQUIRE(rig.editor.requests.back().zoom == 1);

        // The box that the Pause key brings up lets messages in between two rows.
        rig.user.answer = [&](const SeenBox&) {
            const size_t requests = rig.editor.requests.size();
            resize(dialog, 430);
            CHECK(rig.editor.requests.size() == requests);
            return IDYES;
        };
        PostMessageA(dialog, WM_KEYDOWN, VK_PAUSE, 0);
        SendMessageA(dialog, WM_TIMER, PreviewRefreshTimer, 0);
        CHECK(rig.TakeBoxTexts() == Texts{"Continue?"});

        UpdateWindow(dialog);
        CHECK(rig.editor.lastDisplay->map.bounds == Rect32{0, 0, 20, 225});
        CHECK(rig.editor.lastDisplay->pixels.At(224, 19, 3) == rig.editor.image.At(448, 38, 3));
        CHECK(TextOf(GetDlgItem(dialog, ZoomTextItem)) == "50%");
    });
}
