/*
 * Checks how zoom, scroll and room become a request to the editor, and when the filter pass after
 * it runs. A request settles the zoom and the scroll, writes both back to gZoom and gScroll, and
 * asks for a rectangle in reduced pixels, written top, left, bottom, right. Passes and paints work
 * from what was delivered, so a refused request stops both. Later tests disturb this order with
 * failures, nested calls and a resize, and check that the last zoom asked for is the one shown.
 */
#include "dialog/preview_request.h"

#include "dialog/preview_zoom.h"
#include "dialog/timers.h"
#include "host/parameter_block.h"
#include "tests/dialog/preview_rig.h"

namespace {

constexpr Rect32 Nothing = {};
// Index 0 belongs to no virtual key, so marking it as held has no effect.
constexpr int NoKey = 0;

void Press(HWND dialog, int button, int heldKey = NoKey)
{
    BYTE keys[256] = {};
    // The high bit marks a key as down. The state belongs to this thread and the command is
    // handled before SendMessageA returns, so the key can be let go right after it.
    keys[heldKey] = 0x80;
    SetKeyboardState(keys);
    SendMessageA(dialog, WM_COMMAND, button, reinterpret_cast<LPARAM>(GetDlgItem(dialog, button)));
    keys[heldKey] = 0;
    SetKeyboardState(keys);
}

} // namespace

TEST_CASE("the fit is the smallest reduction at which the area has room inside the border")
{
    // A border of one pixel on each side leaves 300 x 200 of an item of 302 x 202. So 301 columns
    // need 2, 401 rows need 3, and 4000 x 3000 needs the larger of 14 and 15. An empty area gets
    // 1.
    const struct {
        SIZE area, item;
        int32_t fit;
    } cases[] = {
        {{100, 80}, {302, 202}, 1},     {{300, 200}, {302, 202}, 1},
        {{301, 200}, {302, 202}, 2},    {{300, 401}, {302, 202}, 3},
        {{4000, 3000}, {302, 202}, 15}, {{9000, 4}, {302, 202}, 2}, // Beyond it rows 7 to 10 fill no pixel.
        {{1, 9000}, {302, 202}, 1},     {{0, 0}, {302, 202}, 1},
        {{50, 50}, {2, 2}, 28},         {{50, 50}, {0, 0}, 28},
    };
    for (const auto& row : cases) {
        INFO(row.area.cx, " x ", row.area.cy, " in ", row.item.cx);
        // The fit depends on the area's position too. Without any room it stops at the last
        // reduction that leaves a whole pixel: rows 7 to 57 become 1 to 2 at 28, but 1 to 1 at 29.
        const Rect32 area = {7, 9, 7 + row.area.cy, 9 + row.area.cx};
        Rect16 frame = ToRect16(Rect32{5, 6, 5 + row.item.cy, 6 + row.item.cx});
        int32_t fit = 0;
        ComputeFitZoom(&area, &frame, &fit);
        CHECK(fit == row.fit);
        // The frame is changed in place and comes back without its border.
        CHECK(Width(frame) == row.item.cx - 2);
    }
}

TEST_CASE("the editor is asked for the middle of the reduced selection, scrolled no further than its edges")
{
    // The scroll is in full-size pixels. At zoom 2 the centred corner is left 30, top 15, and a
    // scroll of 9, -9 moves it by 4 each way to 34 and 11. Past an edge it is cut back but keeps
    // its remainder: 1001 stops at left 55, which is 25 x 2 = 50, plus the odd 1.
    const struct {
        int32_t asked;
        POINT scroll;
        int32_t zoom;
        Rect32 visible;
        POINT scrollLeft;
    } cases[] = {
        {ZoomToFit, {0, 0}, 5, {2, 3, 22, 38}, {0, 0}},
        {ZoomToFit, {23, -12}, 5, {2, 3, 22, 38}, {3, -2}},
        {1, {0, 0}, 1, {45, 81, 75, 121}, {0, 0}},
        {0, {0, 0}, 1, {45, 81, 75, 121}, {0, 0}},
        {-5, {7, -3}, 1, {42, 88, 72, 128}, {7, -3}},
        {2, {9, -9}, 2, {11, 34, 41, 74}, {9, -9}},
        {2, {1001, -1001}, 2, {5, 55, 35, 95}, {51, -21}},
        {1, {INT32_MIN, INT32_MAX}, 1, {81, 11, 111, 51}, {-70, 36}},
        {13, {0, 0}, 14, {1, 1, 7, 13}, {0, 0}},
        {15, {0, 0}, 16, {1, 1, 6, 11}, {0, 0}},
        {150, {0, 0}, 150, Nothing, {0, 0}},
        {40000, {0, 0}, 30000, Nothing, {0, 0}},
    };
    for (const bool small : {false, true}) {
        PreviewRig rig(NoiseImage(200, 120), {40, 30});
        // Starts are rounded up and ends down: at zoom 5 columns 11 to 191 become 3 to 38 and rows
        // 10 to 111 become 2 to 22. At 150 no whole pixel is left, hence the empty rectangle.
        rig.editor.Select({10, 11, 111, 191});
        if (small)
            rig.editor.BeSmall();
        rig.InDialog([&](HWND) {
            for (const auto& row : cases) {
                INFO("zoom ", row.asked, ", scroll ", row.scroll.x, small ? " in a small editor" : "");
                gZoom = row.asked;
                // Both globals are set for each row, since the request before wrote its own
                // results back. In the row with the extremes, 45 + INT32_MAX does not fit in 32
                // bits, yet the top must come out as 81.
                gScroll = row.scroll;
                RequestVisiblePreview();

                CHECK(gZoom == row.zoom);
                CHECK(gRuntime->previewZoom == row.zoom);
                CHECK(rig.LastRequest().zoom == row.zoom);
                CHECK(rig.LastRequest().in == row.visible);
                CHECK(rig.LastRequest().out == row.visible);
                CHECK(rig.LastRequest().mask == Nothing);
                CHECK(gScroll.x == row.scrollLeft.x);
                CHECK(gScroll.y == row.scrollLeft.y);

                RunPreviewPass();
                const Image expected = Filtered(Sampled(rig.editor.image, row.visible, row.zoom));
                CHECK(rig.Shown().bytes == expected.bytes);
            }
        });
    }
}

TEST_CASE("a request follows the mask, the padding flag, the scale and the prefetch flag")
{
    PreviewRig rig(NoiseImage(200, 120), {40, 30}, 2);
    rig.editor.Select(rig.editor.image.Bounds(), NoiseImage(200, 120, 1, ModeGrayscale));
    rig.InDialog([&](HWND dialog) {
        CHECK(rig.LastRequest().mask == Rect32{15, 30, 45, 70});
        // The rate has 16 fraction bits, so zoom 2 is 2 x 0x10000.
        CHECK(rig.editor.record.maskRate == 0x20000);
        CHECK(rig.LastRequest().padding == -2);

        gParams->flags |= FlagHostPadding;
        RequestPreviewZoom(2, 2);
        CHECK(rig.LastRequest().padding == 0);
        // At scale 2 half as many pixels fill the room each way: 20 x 15, from left (100 - 20) / 2
        // = 40 and top (60 - 15) / 2 = 22. The percentage is scale over zoom, here 2 / 2.
        CHECK(rig.LastRequest().in == Rect32{22, 40, 37, 60});
        CHECK(TextOf(GetDlgItem(dialog, ZoomTextItem)) == "100%");

        gParams->flags |= FlagPrefetchOnZoom;
        const auto requestsAt = [&](int32_t zoom) {
            rig.editor.requests.clear();
            gZoom = zoom;
            // Undoes the scale of 2 set above, which would halve the rectangles.
            gRuntime->previewScale = 1;
            RequestVisiblePreview();
            std::vector<Rect32> rects;
            for (const Request& request : rig.editor.requests)
                rects.push_back(request.in);
            return rects;
        };
        // A new zoom asks for the whole 50 x 30 image before the visible part. The same zoom again
        // needs the visible part alone, and at 5 the two are the same, so one request does.
        CHECK(requestsAt(4) == std::vector<Rect32>{{0, 0, 30, 50}, {0, 5, 30, 45}});
        CHECK(requestsAt(4) == std::vector<Rect32>{{0, 5, 30, 45}});
        CHECK(requestsAt(5) == std::vector<Rect32>{{0, 0, 24, 40}});
    });
}

TEST_CASE("an empty selection or a preview without room is requested as empty")
{
    PreviewRig rig(NoiseImage(20, 12), {40, 30});
    rig.InDialog([&](HWND dialog) {
        const auto fitted = [&] {
            // Set again for each call, because a request replaces it with the zoom that it found.
            gZoom = ZoomToFit;
            RequestVisiblePreview();
            InvalidateRect(dialog, nullptr, TRUE);
            CHECK(rig.Shown() == Image());
            return rig.LastRequest().in;
        };
        // One side of 0 is enough to make the request empty. A room of -2 x -2 is that of an item
        // without any size, as the border takes two pixels each way.
        for (const SIZE room : {SIZE{0, 30}, SIZE{-2, -2}}) {
            MakeRoom(room);
            CHECK(fitted() == Nothing);
        }
        MakeRoom({40, 30});
        rig.editor.Select({5, 5, 5, 5});
        CHECK(fitted() == Nothing);
    });
}

TEST_CASE("a program sets the zoom only while its dialog is open, and an unchanged zoom costs nothing")
{
    PreviewRig rig(NoiseImage(200, 120), {40, 30});
    rig.InDialog([&](HWND dialog) {
        CHECK(RequestPreviewZoom(3, 1) == 1);
        CHECK(rig.Shown() == Filtered(Sampled(rig.editor.image, {5, 13, 35, 53}, 3)));
        CHECK(TextOf(GetDlgItem(dialog, ZoomTextItem)) == "33%");

        rig.editor.requests.clear();
        CHECK(RequestPreviewZoom(3, 1) == 0);
        CHECK(rig.editor.requests.empty());
        CHECK(rig.Passes() == 1);

        // Clamped to 1, which is still a change from 3, so the call returns 1. The zoom-in button
        // has nowhere to go from there, and the focus is on the other one.
        CHECK(RequestPreviewZoom(-7, 1) == 1);
        CHECK(rig.LastRequest().zoom == 1);
        CHECK(GetFocus() == GetDlgItem(dialog, ZoomOutItem));
    });
    rig.InPixelStep([] { CHECK(RequestPreviewZoom(9, 1) == 0); });
    CHECK(gZoom == 1);
}

TEST_CASE("the zoom buttons step, skip 13 and 15, and jump with Shift or Ctrl")
{
    // Percentages are rounded down: 100 / 17 is 5.9 and shows as 5%. Shift with the zoom-out
    // button goes to the fit, 200 / 40 = 5, while Ctrl goes to the limit of 30000.
    const struct {
        int button, key;
        int32_t zoom;
        const char* percent;
    } presses[] = {
        {ZoomOutItem, NoKey, 14, "7%"},         {ZoomOutItem, NoKey, 16, "6%"},
        {ZoomOutItem, NoKey, 17, "5%"},         {ZoomInItem, NoKey, 16, "6%"},
        {ZoomInItem, NoKey, 14, "7%"},          {ZoomInItem, NoKey, 12, "8%"},
        {ZoomInItem, VK_SHIFT, 1, "100%"},      {ZoomOutItem, NoKey, 2, "50%"},
        {ZoomOutItem, VK_CONTROL, 30000, "0%"}, {ZoomInItem, VK_CONTROL, 1, "100%"},
        {ZoomOutItem, VK_SHIFT, 5, "20%"},
    };
    PreviewRig rig(NoiseImage(200, 120), {40, 30}, 12);
    rig.InDialog([&](HWND dialog) {
        HWND plus = GetDlgItem(dialog, ZoomInItem), minus = GetDlgItem(dialog, ZoomOutItem);
        for (const auto& press : presses) {
            INFO("to zoom ", press.zoom);
            // The focus starts on the pressed button, so the check below can see it move away when
            // that button is disabled at a limit.
            SetFocus(GetDlgItem(dialog, press.button));
            Press(dialog, press.button, press.key);
            CHECK(rig.LastRequest().zoom == press.zoom);
            CHECK(TextOf(GetDlgItem(dialog, ZoomTextItem)) == press.percent);
            CHECK(bool(IsWindowEnabled(plus)) == (press.zoom != 1));
            CHECK(bool(IsWindowEnabled(minus)) == (press.zoom != 30000));
            CHECK(GetFocus() == (press.zoom == 1       ? minus
                                 : press.zoom == 30000 ? plus
                                                       : GetDlgItem(dialog, press.button)));
        }

        // All the presses share one later pass.
        CHECK(rig.Passes() == 0);
        REQUIRE(WaitUntil([&] { return rig.Passes() == 1; }));
        CHECK(rig.Shown() == Filtered(Sampled(rig.editor.image, {0, 0, 24, 40}, 5)));
        // KillTimer fails because the timer is already gone, so no second pass is on its way.
        CHECK_FALSE(KillTimer(dialog, PreviewRefreshTimer));
    });
}

TEST_CASE("a refused request is told to the user, and nothing is filtered or drawn until one succeeds")
{
    // Code -108 has a text of its own; -50 is reported by its number.
    const std::pair<int16_t, std::string> refusals[] = {
        {-108, "Not enough memory to generate a preview image at this zoom level."},
        {-50, "Unknown error (-50) while trying to generate a preview image."},
    };
    PreviewRig rig(NoiseImage(200, 120), {40, 30});
    const auto script = [&](HWND dialog) {
        strcpy(gRuntime->filterTitle, "Title");
        rig.editor.intercept = [](HostProc procedure) { return procedure == HostProc::AdvanceState; };
        for (const auto& [code, text] : refusals) {
            rig.editor.failureCode = code;
            Press(dialog, ZoomInItem);
            const std::vector<SeenBox> boxes = rig.TakeBoxes();
            REQUIRE(boxes.size() == 1);
            CHECK(boxes[0].text == text);
            CHECK(boxes[0].caption == "Title");
            CHECK(boxes[0].icon == MB_ICONERROR);

            // Sent by hand to show that even a pass that falls due is skipped while there is no
            // delivered picture.
            SendMessageA(dialog, WM_TIMER, PreviewRefreshTimer, 0);
            InvalidateRect(dialog, nullptr, TRUE);
            CHECK(rig.Shown() == Image());
            CHECK(rig.Passes() == 0);
        }

        rig.editor.intercept = nullptr;
        RequestPreviewZoom(5, 1);
        CHECK(rig.Shown() == Filtered(Sampled(rig.editor.image, {0, 0, 24, 40}, 5)));
    };
    CHECK(rig.InDialog(script, IDOK) == 0);
}

TEST_CASE("in an editor that cannot deliver a preview the dialog can only be left")
{
    ModuleRig rig("Tintflip");
    rig.editor.record.advanceState = nullptr;
    const Image before = rig.editor.image;
    // OK returns 1 here and not 0, and the image stays as it was.
    CHECK(rig.InDialog([](HWND dialog) { UpdateWindow(dialog); }, IDOK) == 1);
    CHECK(rig.editor.image == before);
    CHECK_FALSE(rig.editor.lastDisplay);

    const Texts boxes = rig.TakeBoxTexts();
    CHECK_FALSE(boxes.empty());
    // The number of boxes is left open; each must carry the same text.
    CHECK(boxes == Texts(boxes.size(), "Unknown error (1) while trying to generate a preview image."));
}

TEST_CASE("a resize in the middle of a pass waits for its end, and is then shown")
{
    ModuleRig rig("Tintflip", NoiseImage(450, 40, 4));
    const auto resize = [](HWND dialog, int width) {
        SetWindowPos(dialog, nullptr, 0, 0, width, 420, SWP_NOZORDER);
        // SetWindowPos does not enter the system's sizing loop, so the message that ends the loop
        // is sent separately.
        SendMessageA(dialog, WM_EXITSIZEMOVE, 0, 0);
    };
    rig.InDialog([&](HWND dialog) {
        UpdateWindow(dialog);
        resize(dialog, 600);
        // The wide dialog has room for all 450 columns at zoom 1, so the later zoom of 2 must come
        // from the resize within the pass.
        REQUIRE(rig.editor.requests.back().zoom == 1);

        // The box that the Pause key brings up lets messages in between two rows.
        rig.user.answer = [&](const SeenBox&) {
            const size_t requests = rig.editor.requests.size();
            resize(dialog, 430);
            // The new size may not lead to a request while rows are still being filtered; that has
            // to wait for the end of the pass.
            CHECK(rig.editor.requests.size() == requests);
            return IDYES;
        };
        // Posted and not sent, so that it waits in the queue until the pass started by the next
        // line looks for messages.
        PostMessageA(dialog, WM_KEYDOWN, VK_PAUSE, 0);
        SendMessageA(dialog, WM_TIMER, PreviewRefreshTimer, 0);
        CHECK(rig.TakeBoxTexts() == Texts{"Continue?"});

        UpdateWindow(dialog);
        // Zoom 2 turns 450 x 40 into 225 x 20, and its last pixel, 224, 19, comes from 448, 38 of
        // the image. Plane 3 is expected to come through unfiltered.
        CHECK(rig.editor.lastDisplay->map.bounds == Rect32{0, 0, 20, 225});
        CHECK(rig.editor.lastDisplay->pixels.At(224, 19, 3) == rig.editor.image.At(448, 38, 3));
        CHECK(TextOf(GetDlgItem(dialog, ZoomTextItem)) == "50%");
    });
}

TEST_CASE("a program that sets the zoom in every pass gets it, and the passes end")
{
    PreviewRig rig(NoiseImage(200, 120), {40, 30});
    rig.InDialog([&](HWND) {
        // The first pass asks for the fit, which brings a second one at zoom 5. That one asks for
        // the same zoom again, which changes nothing, so no third follows.
        rig.program.beforeRun = [] { RequestPreviewZoom(ZoomToFit, 1); };
        RequestPreviewZoom(1, 1);
        CHECK(rig.Passes() == 2);
        CHECK(rig.Shown() == Filtered(Sampled(rig.editor.image, {0, 0, 24, 40}, 5)));
    });
}

TEST_CASE("an editor that lets messages in while it delivers is not called again from there")
{
    PreviewRig rig(NoiseImage(200, 120), {40, 30});
    rig.InDialog([&](HWND dialog) {
        bool interrupted = false;
        rig.editor.intercept = [&](HostProc procedure) {
            // The procedure is tested first, so that the flag is used up by a delivery and not by
            // some other call. It limits the nested request to one; the delivery for zoom 4 comes
            // through here as well.
            if (procedure == HostProc::AdvanceState && !std::exchange(interrupted, true)) {
                const size_t requests = rig.editor.requests.size();
                RequestPreviewZoom(4, 1);
                CHECK(rig.Shown() == Image());
                CHECK(rig.Passes() == 0);
                CHECK(rig.editor.requests.size() == requests);
            }
            return false;
        };
        RequestPreviewZoom(2, 1);
        rig.editor.intercept = nullptr;
        // The zoom asked for during the delivery wins over the outer 2. At 4 the image is 50 x 30,
        // so the left edge is (50 - 40) / 2 = 5.
        CHECK(rig.Shown() == Filtered(Sampled(rig.editor.image, {0, 5, 30, 45}, 4)));
        CHECK(TextOf(GetDlgItem(dialog, ZoomTextItem)) == "25%");
    });
}

TEST_CASE("HiDPI is asked of the property table if it is usable, and else of the older procedure")
{
    Rig rig;
    rig.InPixelStep([&] {
        Editor& editor = rig.editor;
        CHECK_FALSE(QueryHostHiDpi());
        editor.hiDpi = true;
        CHECK(QueryHostHiDpi());

        // A copy, because the loop overwrites the editor's table and still needs the procedure
        // from it.
        const PropertyProcs whole = editor.propertyProcs;
        // Each table differs in one field from {1, 2, procedure, nullptr}, and that field alone
        // must rule it out.
        for (const PropertyProcs& unusable :
             {PropertyProcs{0, 2, whole.getPropertyProc, nullptr},
              PropertyProcs{1, 0, whole.getPropertyProc, nullptr}, PropertyProcs{1, 2, nullptr, nullptr}}) {
            editor.propertyProcs = unusable;
            editor.record.getPropertyObsolete = nullptr;
            CHECK_FALSE(QueryHostHiDpi());
            // The table is still unusable, so the answer can only have come from the older
            // procedure.
            editor.record.getPropertyObsolete = whole.getPropertyProc;
            CHECK(QueryHostHiDpi());
        }

        // A query that fails counts as not HiDPI, although the editor is still set to it.
        editor.intercept = [](HostProc procedure) { return procedure == HostProc::GetProperty; };
        CHECK_FALSE(QueryHostHiDpi());
    });
}
