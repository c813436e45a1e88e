/*
 * Checks what the preview puts on the screen: the picture's place in the room, its frame, and the
 * pixels and mask handed to the editor for drawing. The tests let the dialog paint, then compare a
 * screenshot by way of Placed and IsFramed, or the editor's lastDisplay. In a HiDPI editor RGB and
 * grey do not go through the editor's drawing, so there only the screenshot can tell. Deep modes
 * pass through an 8-bit copy sized by the item.
 */
#include "controls/store.h"
#include "dialog/preview_zoom.h"
#include "tests/dialog/preview_rig.h"

namespace {

constexpr SIZE Room = {40, 30};

Image ScreenAfterPaint(HWND dialog)
{
    // Paints at once, but only if something is invalid, so a caller has to invalidate or request
    // first.
    UpdateWindow(dialog);
    return Screenshot(dialog);
}

COLORREF ColorAt(const Image& screen, int x, int y)
{
    return RGB(screen.At(x, y, 0), screen.At(x, y, 1), screen.At(x, y, 2));
}

// In client coordinates, from a position in the room.
Rect32 Placed(int x, int y, int width, int height)
{
    // A Rect32 begins with top and left, hence y before x.
    return {RoomOrigin.y + y, RoomOrigin.x + x, RoomOrigin.y + y + height, RoomOrigin.x + x + width};
}

// One black line, and the dialog's background around that.
bool IsFramed(const Image& screen, const Rect32& picture)
{
    // Only the two rings of pixels next to the picture are looked at; what lies further out is not
    // checked.
    for (int y = picture.top - 2; y < picture.bottom + 2; ++y) {
        for (int x = picture.left - 2; x < picture.right + 2; ++x) {
            // Distance from the picture in pixels: 0 or less inside, 1 on the ring that touches
            // it, 2 on the next. At x = right the second term is 1. Taking the largest term makes
            // the corners part of the ring.
            const int outside =
                std::max({picture.left - x, x + 1 - picture.right, picture.top - y, y + 1 - picture.bottom});
            if (outside > 0 && ColorAt(screen, x, y) != (outside == 1 ? 0 : GetSysColor(COLOR_BTNFACE)))
                return false;
        }
    }
    return true;
}

Image LastPlane(const Image& image)
{
    return Mapped(image, 1, ModeGrayscale,
                  [&](int x, int y, int) { return image.At(x, y, image.planes - 1); });
}

} // namespace

TEST_CASE("the picture is centred and framed, and a smaller one leaves nothing of the larger")
{
    PreviewRig rig(NoiseImage(33, 20), Room);
    rig.InDialog([&](HWND dialog) {
        Image screen = ScreenAfterPaint(dialog);
        // The place is (40 - 33) / 2 = 3 and (30 - 20) / 2 = 5, both rounded down.
        CHECK(Sampled(screen, Placed(3, 5, 33, 20)) == Filtered(rig.editor.image));
        CHECK(IsFramed(screen, Placed(3, 5, 33, 20)));

        RequestPreviewZoom(2, 1);
        screen = ScreenAfterPaint(dialog);
        // Of 33 columns zoom 2 leaves 16, so the picture lies at 12, 10. The frame check now
        // covers pixels that the larger picture had filled.
        CHECK(Sampled(screen, Placed(12, 10, 16, 10)) ==
              Filtered(Sampled(rig.editor.image, {0, 0, 10, 16}, 2)));
        CHECK(IsFramed(screen, Placed(12, 10, 16, 10)));
    });
}

TEST_CASE("a closer zoom leaves nothing of the picture before it, even where its own is no larger")
{
    // Starts are rounded up and ends down. Rows 4 to 12 become 1 to 3 at zoom 4 and 2 to 4 at zoom
    // 3, two rows both times, while the width grows from 12 to 16. Rows 5 to 15 become 1 to 3 at
    // zoom 5 but 2 to 3 at zoom 4.
    const struct {
        bool hiDpi;
        Rect32 selection;
        int32_t zoom;
        Rect32 picture;
    } cases[] = {
        {false, {4, 0, 12, 48}, 4, Placed(12, 14, 16, 2)},
        {false, {5, 0, 15, 48}, 5, Placed(14, 14, 12, 1)}, // Of two rows, one is left.
        {true, {0, 0, 20, 40}, 5, Placed(15, 12, 8, 4)},   // 8 x 4 again, and further to the left.
    };
    for (const auto& row : cases) {
        CAPTURE(row.selection);
        PreviewRig rig(NoiseImage(48, 20), Room, row.zoom);
        // In the HiDPI row zoom 4 gives 10 x 5, placed at 15, 12 and then cut to 8 x 4; at zoom 5
        // the 8 x 4 picture lay at 16, 13.
        rig.editor.hiDpi = row.hiDpi;
        rig.editor.Select(row.selection);
        rig.InDialog([&](HWND dialog) {
            RequestPreviewZoom(row.zoom - 1, 1);
            CHECK(IsFramed(ScreenAfterPaint(dialog), row.picture));
        });
    }
}

TEST_CASE("an item that has shrunk since the request shows the top-left part")
{
    for (const ImageMode mode : {ModeRgb, ModeRgb48}) {
        PreviewRig rig(NoiseImage(40, 30, 3, mode), Room);
        rig.InDialog([&](HWND dialog) {
            // The item is one pixel larger than the room on each side, so this makes it 20 x 10.
            // No new request follows, so the 40 x 30 picture is cut to the item and starts at -1,
            // -1.
            MakeRoom({18, 8});
            InvalidateRect(dialog, nullptr, TRUE);
            CHECK(rig.Shown() == InEightBits(Filtered(Sampled(rig.editor.image, {0, 0, 10, 20})), ModeRgb));
            CHECK(IsFramed(Screenshot(dialog), Placed(-1, -1, 20, 10)));
        });
    }
}

TEST_CASE("the editor draws every mode in 8 bits, a layer with its last plane as the mask")
{
    const struct {
        ImageMode mode, shownAs;
        int planes;
        bool layer, hiDpi;
    } cases[] = {
        {ModeRgb, ModeRgb, 4, true, false},
        {ModeCmyk, ModeCmyk, 4, false, true},
        {ModeGray16, ModeGrayscale, 2, true, false},
        {ModeRgb48, ModeRgb, 4, true, false},
        {ModeLab48, ModeLab, 3, false, true},
        {ModeCmyk64, ModeCmyk, 5, true, false},
        {ModeDeepMultichannel, ModeMultichannel, 2, false, false},
        {ModeDuotone16, ModeDuotone, 1, false, false},
    };
    for (const auto& row : cases) {
        CAPTURE(row.mode);
        PreviewRig rig(NoiseImage(13, 7, row.planes, row.mode), Room);
        rig.editor.hiDpi = row.hiDpi;
        rig.InDialog([&](HWND) {
            const Image expected = InEightBits(Filtered(rig.editor.image), row.shownAs);
            // Stops the case here if the editor drew nothing, as the checks below read through
            // lastDisplay.
            REQUIRE(rig.editor.lastDisplay);
            CHECK(rig.editor.lastDisplay->pixels == expected);
            CHECK(rig.editor.lastDisplay->mask.value_or(Image()) ==
                  (row.layer ? LastPlane(expected) : Image()));
        });
    }
}

TEST_CASE("16-bit white is shown as white")
{
    // Each byte is the sample divided by 128, rounded down: 127 gives 0, 128 gives 1 and 16384
    // gives 128. White, 32768, would give 256, which wraps to 0 in a byte and would show as black,
    // so it is held at 255.
    constexpr int Samples[] = {0, 127, 128, 16384, 32767, 32768};
    const auto sample = [&](int x, int, int) { return Samples[x]; };
    PreviewRig rig(Mapped(Image(6, 1), 1, ModeGray16, sample), Room);
    rig.program.filterRect = nullptr;
    rig.InDialog([&](HWND) {
        CHECK(rig.editor.lastDisplay->pixels.bytes == std::vector<uint8_t>{0, 0, 1, 128, 255, 255});
    });
}

TEST_CASE("the selection is the mask of a floating or protected layer")
{
    const Rect32 selected = {2, 3, 9, 14};
    PreviewRig rig(NoiseImage(20, 12, 4), Room);
    rig.editor.Select(selected, NoiseImage(20, 12, 1, ModeGrayscale, 2));
    const Image selection = Sampled(*rig.editor.mask, selected);
    const std::pair<FilterCase, Image> cases[] = {
        {EditableTransparencyWithSelection, LastPlane(Sampled(rig.editor.image, selected))},
        {ProtectedTransparencyWithSelection, selection},
        {FloatingSelection, selection},
        {ProtectedTransparency, Image()},
    };
    rig.InDialog([&](HWND dialog) {
        for (const auto& row : cases) {
            CAPTURE(row.first);
            // The case changes between paints of one open dialog, so the mask has to be chosen
            // anew each time. The last row also shows that no earlier mask is kept.
            rig.editor.record.filterCase = row.first;
            rig.editor.record.isFloating = row.first == FloatingSelection;
            InvalidatePreview(dialog);
            REQUIRE(rig.Shown() != Image());
            CHECK(rig.editor.lastDisplay->mask.value_or(Image()) == row.second);
        }
    });
}

TEST_CASE("in a HiDPI editor RGB and grey are drawn over our own checkerboard, cut to multiples of four")
{
    const struct {
        ImageMode mode, shownAs;
        int planes;
    } cases[] = {
        {ModeRgb, ModeRgb, 3},          {ModeRgb, ModeRgb, 4},
        {ModeRgb48, ModeRgb, 4},        {ModeGrayscale, ModeGrayscale, 1},
        {ModeGray16, ModeGrayscale, 2},
    };
    for (const auto& row : cases) {
        INFO("mode ", row.mode, ", planes ", row.planes);
        PreviewRig rig(NoiseImage(35, 22, row.planes, row.mode), Room);
        rig.editor.hiDpi = true;
        rig.InDialog([&](HWND dialog) {
            const Image shown = InEightBits(Filtered(Sampled(rig.editor.image, {0, 0, 20, 32})), row.shownAs);
            const Image screen = ScreenAfterPaint(dialog);
            // The picture is cut from 35 x 22 to 32 x 20 but placed by its uncut size: (40 - 35) /
            // 2 = 2 and (30 - 22) / 2 = 4. The cut size would give 4, 5.
            CHECK(Sampled(screen, Placed(2, 4, 32, 20)) == OverCheckerboard(shown));
            CHECK(IsFramed(screen, Placed(2, 4, 32, 20)));
            CHECK_FALSE(rig.editor.lastDisplay);
        });
    }
}

TEST_CASE("in a HiDPI editor a picture of under four rows or columns is not cut to nothing")
{
    // Rounding 3, 2 or 1 down to a multiple of four would give 0, so such a side keeps its length.
    for (const Rect32& picture : {Placed(16, 13, 8, 3), Placed(18, 11, 3, 8), Placed(19, 14, 1, 2)}) {
        CAPTURE(picture);
        PreviewRig rig(NoiseImage(Width(picture), Height(picture)), Room);
        rig.editor.hiDpi = true;
        rig.InDialog([&](HWND dialog) {
            const Image screen = ScreenAfterPaint(dialog);
            CHECK(Sampled(screen, picture) == Filtered(rig.editor.image));
            CHECK(IsFramed(screen, picture));
        });
    }
}

TEST_CASE("the buffers come from the heap where the editor has none to give")
{
    for (const HostProc failing : {HostProc::AllocateBuffer, HostProc::LockBuffer}) {
        CAPTURE(failing);
        PreviewRig rig(NoiseImage(16, 12, 3, ModeRgb48), Room);
        rig.editor.hiDpi = true;
        rig.editor.intercept = [=](HostProc procedure) { return procedure == failing; };
        rig.InDialog([&](HWND dialog) {
            CHECK(Sampled(ScreenAfterPaint(dialog), Placed(12, 9, 16, 12)) ==
                  InEightBits(Filtered(rig.editor.image), ModeRgb));
            // A buffer that was allocated but could not be locked must have been given back too.
            CHECK(rig.editor.buffers.empty());
        });
    }
}

TEST_CASE("without memory for the 8-bit copy the user is told, and a later paint tries again")
{
    PreviewRig rig(NoiseImage(16, 12, 3, ModeRgb48), Room);
    // Runs when the box comes up and gives the item its ordinary size again, so that the later
    // paint needs only a small copy.
    rig.user.answer = [](const SeenBox&) {
        MakeRoom(Room);
        return IDOK;
    };
    rig.InDialog([&](HWND dialog) {
        // The copy takes one byte per plane for each pixel of the item, however small the picture:
        // 3 x 30000 x 30000 is 2.7 billion bytes.
        MoveWindowTo(DialogItem(PreviewItem), {-14900, -14900, 30000, 30000});
        InvalidatePreview(dialog);
        UpdateWindow(dialog);
        CHECK(rig.TakeBoxTexts() == Texts{"Can't allocate proxy preview buffer for 48-bit image!"});

        InvalidatePreview(dialog);
        CHECK(rig.Shown() == InEightBits(Filtered(rig.editor.image), ModeRgb));
    });
}

TEST_CASE("the 8-bit copy is kept until the item changes its size")
{
    PreviewRig rig(NoiseImage(16, 12, 3, ModeRgb48), Room);
    rig.InDialog([&](HWND dialog) {
        RequestPreviewZoom(2, 1);
        rig.Shown();
        // The zoom changed the picture from 16 x 12 to 8 x 6, yet one allocation serves, because
        // the item kept its size.
        CHECK(rig.editor.calls[HostProc::AllocateBuffer] == 1);

        MakeRoom({48, 18});
        InvalidatePreview(dialog);
        rig.Shown();
        REQUIRE(rig.editor.buffers.size() == 1);
        // A room of 48 x 18 means an item of 50 x 20, border included. The single entry shows that
        // the older buffer was given back.
        CHECK(rig.editor.buffers.begin()->second.size == 3 * 50 * 20);
    });
}

TEST_CASE("a program that asks hears of every paint, even of nothing, but not after a refusal")
{
    PreviewRig rig(NoiseImage(16, 12), Room);
    rig.InDialog([&](HWND dialog) {
        const auto paintEvents = [&] {
            rig.program.controlEvents.clear();
            InvalidatePreview(dialog);
            UpdateWindow(dialog);
            return rig.program.EventsWith(EvPainted);
        };
        const std::vector<ControlEvent> painted = {
            {PreviewControl, EvPainted, 0, WM_DRAWITEM, 0, Control(PreviewControl).kind}};

        CHECK(paintEvents().empty());
        AddControlProperties(PreviewControl, PaintEvents);
        CHECK(paintEvents() == painted);

        // At this zoom the image has no whole pixel left, so the room is painted with background
        // alone.
        gZoom = MaxZoom;
        RequestVisiblePreview();
        CHECK(paintEvents() == painted);
        const Image room = Sampled(Screenshot(dialog), Placed(0, 0, Room.cx, Room.cy));
        // Gives every pixel the colour of the first, so the two are equal only if the room is one
        // flat colour.
        CHECK(room == Mapped(room, 3, ModeRgb, [&](int, int, int plane) { return room.At(0, 0, plane); }));

        gGlobals->result = ResultOutOfMemory;
        CHECK(paintEvents().empty());
        // A paint that draws nothing must still validate the window, or Windows would go on
        // sending WM_PAINT.
        CHECK_FALSE(GetUpdateRect(dialog, nullptr, FALSE));
    });
}

TEST_CASE("a module previews in a small editor, and works even in one that cannot draw")
{
    constexpr int Orange[] = {200, 100, 50};
    const Image orange = Mapped(Image(8, 4), 3, ModeRgb, [&](int, int, int plane) { return Orange[plane]; });
    // The mean of 200, 100 and 50 is 116.7, rounded to 117.
    const Image filtered = Mapped(orange, 3, ModeRgb, [](int, int, int) { return 117; });

    ModuleRig rig("Greyline", orange);
    rig.editor.BeSmall();
    rig.editor.record.bufferProcs = nullptr;
    rig.InDialog([&](HWND) {
        CHECK(
            WaitUntil([&] { return rig.editor.lastDisplay && rig.editor.lastDisplay->pixels == filtered; }));
    });

    rig.editor.record.displayPixels = nullptr;
    // Filtering does not depend on drawing: the user is told, but OK still returns 0 and the image
    // is changed.
    CHECK(rig.InDialog([](HWND dialog) { UpdateWindow(dialog); }, IDOK) == 0);
    CHECK(rig.TakeBoxTexts() == Texts{"This plug-in requires Adobe Photoshop 2.5.2 or later functionality"});
    CHECK(rig.editor.image == filtered);
}
