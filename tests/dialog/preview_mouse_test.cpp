/*
 * Sends mouse messages straight to the dialog window and checks what a drag touches: the request
 * to the editor, the pixels shown and the events the program hears. A script run by InDialog
 * presses, moves and releases, reading the rig in between. Positions are relative to the room;
 * rectangles are written top, left, bottom, right. Dragging to the right lowers the left edge of
 * the visible rectangle until the image's edge is reached.
 */
#include "controls/create.h"
#include "controls/store.h"
#include "dialog/preview_zoom.h"
#include "dialog/timers.h"
#include "tests/dialog/preview_rig.h"

namespace {

using Events = std::vector<ControlEvent>;

// At zoom 2 the image is 100 x 60, of which the room shows the middle.
constexpr Rect32 Middle = {15, 30, 45, 70};

// At zoom 4 the image is 50 x 30 and still wider than the room; at zoom 5 it is 40 x 24 and fits,
// so there is nothing left to scroll.
struct DragRig : PreviewRig {
    explicit DragRig(int32_t zoom = 2) : PreviewRig(NoiseImage(200, 120), {40, 30}, zoom) {}

    // Reads gZoom at the time of the call, so the expected picture follows a zoom button pressed
    // since the rig was built.
    Image Unfiltered(const Rect32& rect) const { return Sampled(editor.image, rect, gZoom); }
};

// The point is measured from the room's corner.
void Mouse(UINT message, int x, int y)
{
    // The message is handled before this returns, so a check may follow at once. The wParam lacks
    // MK_LBUTTON even in a drag, so the dialog must remember the press itself.
    SendMessageA(gDialogWindow, message, 0, MAKELPARAM(RoomOrigin.x + x, RoomOrigin.y + y));
}

ControlEvent EventOf(int control, ControlEventCode code, int argument, UINT message)
{
    return {control, code, argument, int32_t(message), 0, Control(control).kind};
}

} // namespace

TEST_CASE("a drag moves the unfiltered image with the mouse, and filters it once at the drop")
{
    for (const bool withMargin : {false, true}) {
        CAPTURE(withMargin);
        DragRig rig;
        rig.program.dialogCreated = [=] { gRuntime->tiledRun = !withMargin; };
        rig.InDialog([&](HWND dialog) {
            Mouse(WM_LBUTTONDOWN, 20, 15);
            CHECK(GetCapture() == dialog);
            CHECK(GetCursor() == LoadCursorA(nullptr, IDC_SIZEALL));
            CHECK(rig.Shown() == rig.Unfiltered(Middle));

            // The pointer went 5 right and 3 up, so left goes from 30 to 25 and top from 15 to 18.
            // The empty out means that this step asks for no filtered output.
            Mouse(WM_MOUSEMOVE, 25, 12);
            CHECK(rig.LastRequest().out == Rect32{});
            Mouse(WM_MOUSEMOVE, 26, 12); // Not before the step is painted.
            CHECK(rig.Shown() == rig.Unfiltered({18, 25, 48, 65}));
            CHECK(rig.Passes() == 0);

            // Set after the press, so it sees the drop alone. The tile already lies at its final
            // place when the event comes: left 30 - 7 = 23, bottom 45 + 4 = 49.
            rig.program.control = [](const ControlEvent&) {
                CHECK(gRuntime->tileLeft == 23);
                CHECK(gRuntime->tileBottom == 49);
                return 0;
            };
            Mouse(WM_LBUTTONUP, 27, 11);
            rig.program.control = nullptr;
            CHECK(rig.Shown() == Filtered(rig.Unfiltered({19, 23, 49, 63})));
            CHECK(rig.Passes() == 1);
            CHECK(GetCapture() == nullptr);
            CHECK(GetCursor() == gPreviewCursor);
            CHECK(rig.program.EventsWith(EvPreviewDrag) ==
                  Events{EventOf(PreviewControl, EvPreviewDrag, 0, WM_LBUTTONDOWN),
                         EventOf(PreviewControl, EvPreviewDrag, 1, WM_LBUTTONUP)});
        });
    }
}

TEST_CASE("what is dragged past the edge counts until the drop, and no longer")
{
    DragRig rig;
    rig.InDialog([&](HWND) {
        // Shown is called only to paint, because a move is passed over while the step before it is
        // unpainted.
        const auto leftEdgeAfter = [&](UINT message, int x) {
            Mouse(message, x, 0);
            rig.Shown();
            return rig.LastRequest().in.left;
        };
        Mouse(WM_LBUTTONDOWN, 0, 0);
        // The left edge can reach 100 - 40 = 60. Offsets count from the press: -200 asks for 230
        // and gets 60, and -29 gives 30 + 29 = 59. Adding each move to the clamped edge would
        // instead lead from 60 back to 0.
        CHECK(leftEdgeAfter(WM_MOUSEMOVE, -200) == 60);
        CHECK(leftEdgeAfter(WM_MOUSEMOVE, -100) == 60);
        CHECK(leftEdgeAfter(WM_MOUSEMOVE, -29) == 59);
        CHECK(leftEdgeAfter(WM_LBUTTONUP, -200) == 60);

        // The next drag starts from the clamped 60 and not from 230, so a single pixel to the
        // right shows.
        Mouse(WM_LBUTTONDOWN, 0, 0);
        CHECK(leftEdgeAfter(WM_LBUTTONUP, 1) == 59);
    });
}

TEST_CASE("a click, or a drag of an image that is wholly visible, keeps the filtered picture without a pass")
{
    // In both rows the drop ends on the rectangle that was filtered before the press, so that
    // picture can come back without a pass.
    const struct {
        int32_t zoom;
        int distance;
        Rect32 visible;
    } cases[] = {{2, 0, Middle}, {5, 9, {0, 0, 24, 40}}};
    for (const auto& row : cases) {
        CAPTURE(row.zoom);
        DragRig rig(row.zoom);
        rig.InDialog([&](HWND) {
            const int32_t flags = gParams->flags;
            Mouse(WM_LBUTTONDOWN, 5, 5);
            Mouse(WM_MOUSEMOVE, 5 + row.distance, 5);
            CHECK(rig.Shown() == rig.Unfiltered(row.visible));
            Mouse(WM_LBUTTONUP, 5 + row.distance, 5);

            CHECK(rig.Shown() == Filtered(rig.Unfiltered(row.visible)));
            CHECK(rig.Passes() == 0);
            CHECK(rig.program.EventsWith(EvPreviewDrag).size() == 1);
            CHECK(gScroll.x == 0);
            CHECK(gParams->flags == flags);
        });
    }
}

TEST_CASE("a pass that falls due while the button is down is run at the drop")
{
    // Starts at 3 so that the zoom-in button leads to 2, and so to Middle.
    DragRig rig(3);
    rig.InDialog([&](HWND dialog) {
        SendMessageA(dialog, WM_COMMAND, ZoomInItem, 0);
        Mouse(WM_LBUTTONDOWN, 5, 5);
        SendMessageA(dialog, WM_TIMER, PreviewRefreshTimer, 0);
        CHECK(rig.Passes() == 0);
        Mouse(WM_LBUTTONUP, 5, 5);
        CHECK(rig.Shown() == Filtered(rig.Unfiltered(Middle)));
    });
}

TEST_CASE("a value that is typed while the button is down is previewed at the drop")
{
    DragRig rig;
    rig.InDialog([&](HWND) {
        CreateControl(0, ScrollBarWithEdit, "", 300, 20, 90, 8);
        // The mouse does not move between press and release, so the one pass is owed to the typed
        // digit; a plain click brings none.
        Mouse(WM_LBUTTONDOWN, 5, 5);
        Send(Control(0).editWindow, WM_CHAR, '7');
        Mouse(WM_LBUTTONUP, 5, 5);
        CHECK(rig.Passes() == 1);
    });
}

TEST_CASE("a click is followed by a pass if the editor had to deliver anew")
{
    DragRig rig;
    rig.InDialog([&](HWND) {
        Rect32 visible = Middle;
        SUBCASE("another rectangle")
        {
            // The wider room puts the left edge at (100 - 42) / 2 = 29, which the picture filtered
            // before does not cover.
            MakeRoom({42, 30});
            visible = {15, 29, 45, 71};
        }
        SUBCASE("the one that it refused before")
        {
            // Returning true makes the call fail. The rectangle is unchanged, but after the
            // refusal the click has to ask for it again.
            rig.editor.intercept = [](HostProc procedure) { return procedure == HostProc::AdvanceState; };
            RequestVisiblePreview();
            rig.editor.intercept = nullptr;
            CHECK(rig.TakeBoxes().size() == 1);
        }
        Mouse(WM_LBUTTONDOWN, 5, 5);
        Mouse(WM_LBUTTONUP, 5, 5);
        CHECK(rig.Shown() == Filtered(rig.Unfiltered(visible)));
    });
}

TEST_CASE("a drag that loses the mouse ends as if dropped where it was")
{
    DragRig rig;
    rig.InDialog([&](HWND dialog) {
        HWND taker = nullptr;
        const auto step = [] { Mouse(WM_MOUSEMOVE, 25, 12); };
        Mouse(WM_LBUTTONDOWN, 20, 15);
        SUBCASE("to another program")
        {
            step();
            SendMessageA(dialog, WM_CANCELMODE, 0, 0);
        }
        SUBCASE("to another window, which keeps it")
        {
            step();
            SetCapture(taker = GetDlgItem(dialog, ZoomTextItem));
        }
        SUBCASE("to a box that the editor shows while it delivers")
        {
            rig.editor.intercept = [&](HostProc procedure) {
                // Testing the capture limits the box to the drag; later requests go through the
                // same intercept and must not raise another.
                if (procedure == HostProc::AdvanceState && GetCapture())
                    MessageBoxA(dialog, "Busy", "Editor", MB_OK);
                return false;
            };
            step();
            CHECK(rig.TakeBoxTexts() == Texts{"Busy"});
        }
        CHECK(GetCapture() == taker);
        ReleaseCapture();
        UpdateWindow(dialog);

        // With the capture gone this move must not count. It would put the left edge at 30 - 15 =
        // 15 instead of 25.
        Mouse(WM_MOUSEMOVE, 35, 12);
        InvalidatePreview(dialog);
        CHECK(rig.Shown() == Filtered(rig.Unfiltered({18, 25, 48, 65})));
        CHECK(rig.Passes() == 1);
    });
}

TEST_CASE("a drag goes by the zoom last asked for, though no pass has shown it yet")
{
    DragRig rig(5);
    rig.InDialog([&](HWND dialog) {
        // Zoom 4 centres the image at left 5, and the drag by 3 leads to 2. By the older zoom 5
        // the drag would move nothing.
        SendMessageA(dialog, WM_COMMAND, ZoomInItem, 0);
        Mouse(WM_LBUTTONDOWN, 5, 5);
        Mouse(WM_LBUTTONUP, 8, 5);
        CHECK(rig.Shown() == Filtered(rig.Unfiltered({0, 2, 30, 42})));
    });
}

TEST_CASE("a live drag filters at every step, by the program's scroll factor")
{
    DragRig rig;
    rig.InDialog([&](HWND) {
        gParams->flags |= FlagLiveDrag;
        // One pixel of travel counts as three, so the two steps give left edges of 27 and 24.
        gRuntime->dragScrollFactor = 3;
        Mouse(WM_LBUTTONDOWN, 5, 5);
        for (const int step : {1, 2}) {
            Mouse(WM_MOUSEMOVE, 5 + step, 5);
            CHECK(rig.Shown() == Filtered(rig.Unfiltered({15, 30 - 3 * step, 45, 70 - 3 * step})));
            CHECK(rig.Passes() == step);
        }
    });

    // The dialog was closed with the button down.
    CHECK(GetCapture() == nullptr);
    rig.InDialog([&](HWND) {
        CHECK_FALSE(HasFlag(FlagPreviewDragging));
        CHECK(rig.LastRequest().out == Middle);
    });
}

TEST_CASE("a drop that the editor refuses ends the drag without a pass")
{
    DragRig rig;
    rig.InDialog([&](HWND) {
        Mouse(WM_LBUTTONDOWN, 5, 5);
        // Set after the press, so that the refusal meets the request made by the drop. The capture
        // must be released all the same.
        rig.editor.intercept = [](HostProc procedure) { return procedure == HostProc::AdvanceState; };
        Mouse(WM_LBUTTONUP, 9, 5);
        CHECK(rig.TakeBoxes().size() == 1);
        CHECK(rig.Passes() == 0);
        CHECK(GetCapture() == nullptr);
    });
}

TEST_CASE("the program hears of the mouse in and around the preview")
{
    DragRig rig;
    rig.InDialog([&](HWND dialog) {
        Control(PreviewControl).properties = 0;
        const auto eventsOf = [&](UINT message, int x, int y) {
            Mouse(message, x, y);
            // Takes the events out of the list, so that each check sees only those of its own
            // message.
            return std::exchange(rig.program.controlEvents, {});
        };
        const auto toPreview = [](ControlEventCode code, UINT message) {
            return Events{EventOf(PreviewControl, code, 0, message)};
        };
        const Events contextMenu = {EventOf(246, EvContextMenu, 0, WM_RBUTTONDOWN)};

        CHECK(eventsOf(WM_RBUTTONDOWN, 0, 0) == toPreview(EvPreviewRightDown, WM_RBUTTONDOWN));
        CHECK(eventsOf(WM_RBUTTONUP, 39, 29) == toPreview(EvPreviewRightUp, WM_RBUTTONUP));
        // In a room of 40 x 30 the last pixel is 39, 29, so x = 40 and y = 30 are the first
        // positions outside.
        CHECK(eventsOf(WM_RBUTTONDOWN, 40, 29) == contextMenu);
        CHECK(eventsOf(WM_RBUTTONDOWN, 39, 30) == contextMenu);
        for (const UINT message : {WM_LBUTTONDOWN, WM_LBUTTONUP, WM_MOUSEMOVE})
            CHECK(eventsOf(message, -1, 5) == Events{});
        CHECK(eventsOf(WM_MBUTTONDOWN, 5, 5) == Events{});
        CHECK(GetCapture() == nullptr);

        SetCursor(nullptr);
        CHECK(eventsOf(WM_MOUSEMOVE, 5, 5) == Events{});
        // Without this check a missing cursor could pass the next one, as null equals null.
        CHECK(GetCursor() != nullptr);
        CHECK(GetCursor() == gPreviewCursor);
        AddControlProperties(PreviewControl, MouseOverEvents);
        CHECK(eventsOf(WM_MOUSEMOVE, 5, 5) == toPreview(EvMouseOver, WM_MOUSEMOVE));

        // The right button ends a drag as well, after which the left one's release is an event.
        CHECK(eventsOf(WM_LBUTTONDOWN, 5, 5) == Events{});
        CHECK(eventsOf(WM_RBUTTONUP, 5, 5) == Events{});
        CHECK(eventsOf(WM_LBUTTONUP, 5, 5) == toPreview(EvPreviewLeftUp, WM_LBUTTONUP));

        // Only a release gets through while the program is handling another event.
        rig.program.control = [](const ControlEvent& event) {
            // The release sent below calls this handler again; testing the code keeps that nested
            // call from sending more.
            if (event.code == EvContextMenu) {
                Mouse(WM_RBUTTONDOWN, 5, 5);
                Mouse(WM_RBUTTONUP, 5, 5);
            }
            return 0;
        };
        CHECK(eventsOf(WM_RBUTTONDOWN, -1, 5) ==
              Events{contextMenu[0], EventOf(PreviewControl, EvPreviewRightUp, 0, WM_RBUTTONUP)});

        const auto partAt = [&](POINT point) {
            // WM_NCHITTEST takes screen coordinates, unlike the button messages. The point is a
            // copy, so the caller's stays as it is.
            ClientToScreen(dialog, &point);
            return SendMessageA(dialog, WM_NCHITTEST, 0, MAKELPARAM(point.x, point.y));
        };
        CHECK(partAt(RoomOrigin) == HTCLIENT);
        CHECK(partAt({200, -5}) == HTCAPTION);
    });
}
