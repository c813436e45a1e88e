/*
 * Checks how a single tile is set up for a program: its place in the filter area, its mask source,
 * its preview coordinates and its optional tile buffers. Most tests set strips or ask for buffers
 * in beforeRun, then look at the runtime record from the pixel step or filterRect, the time at
 * which a program would use it. The later tests take away the output buffer or memory and follow
 * how the failure reaches the user and the run's result.
 */
#include "engine/tile.h"

#include <utility>

#include "dialog/preview_zoom.h"
#include "engine/request.h"
#include "host/parameter_block.h"
#include "tests/support/rig.h"
#include "tools/test_host/procedures.h"

namespace {

using Events = std::vector<FilterEvent>;
using Numbers = std::vector<int>;

// Top, left, bottom, right as Rect32 wants them, counted from the corner of the filter area and
// not of the image.
Rect32 Tile()
{
    return {gRuntime->tileTop, gRuntime->tileLeft, gRuntime->tileBottom, gRuntime->tileRight};
}

// Meant for beforeRun, when the run has begun but its first strip has not been asked for.
void UseStrips(int32_t height)
{
    gRuntime->tiledRun = true;
    gParams->saved.savedStripHeight = height;
}

// The numbers, from 1, of the tile buffers that exist.
Numbers PresentBuffers()
{
    Numbers present;
    for (int index = 0; index < TileBufferCount; ++index) {
        if (gRuntime->tileBuffers[index])
            present.push_back(index + 1);
    }
    return present;
}

} // namespace

TEST_CASE("tiles count from the corner of the filter area, and what the program leaves keeps its input")
{
    const std::pair<int, ImageMode> layouts[] = {{1, ModeGrayscale}, {3, ModeRgb},   {4, ModeRgb},
                                                 {1, ModeGray16},    {3, ModeRgb48}, {5, ModeCmyk64}};
    for (const auto& [planes, mode] : layouts) {
        const Image original = NoiseImage(15, 11, planes, mode);
        CAPTURE(original);
        Rig rig(original);
        // Rows 3 to 8 and columns 4 to 14: an area 10 wide and 5 high. Strips of 3 rows then give
        // tiles at rows 0 to 3 and 3 to 5.
        rig.editor.Select({3, 4, 8, 14});
        std::vector<Rect32> tiles;
        rig.program.beforeRun = [] { UseStrips(3); };
        const auto step = [&] {
            tiles.push_back(Tile());
            const RuntimeRecord& record = *gRuntime;
            CHECK(Numbers{record.areaWidth, record.areaHeight, record.areaPlanes} ==
                  Numbers{10, 5, original.planes});
            CHECK(Numbers{record.tileOriginX, record.tileOriginY} == Numbers{0, record.tileTop});
            CHECK(Numbers{record.copyRow, record.copyColumn} == Numbers{0, 0});
        };

        CHECK(rig.InPixelStep(step) == 0);
        CHECK(tiles == std::vector<Rect32>{{0, 0, 3, 10}, {3, 0, 5, 10}});
        // BeforeRun and AfterRun enclose the whole run and are not repeated for its second strip.
        CHECK(rig.program.events ==
              Events{FilterEventBeforeRun, FilterEventRect, FilterEventRect, FilterEventAfterRun});
        // The step writes no pixels, so the output must have been filled from the input
        // beforehand.
        CHECK(rig.editor.image == original);
    }
}

TEST_CASE("the mask source is the selection or, failing that, the fourth plane")
{
    const struct {
        int planes;
        ImageMode mode;
        bool selection;
        // The step leads from one mask sample to the next. A selection has one sample to a pixel,
        // so the step is 1. Alpha lies among the image's planes, so the step is their number; it
        // counts samples, being 4 and not 8 for four planes of 16 bits.
        int fromAlpha, pixelStep;
    } cases[] = {
        {3, ModeRgb, true, 0, 1},   {4, ModeRgb48, true, 0, 1},  {4, ModeRgb, false, 1, 4},
        {5, ModeCmyk, false, 1, 5}, {4, ModeRgb48, false, 1, 4}, {3, ModeRgb, false, 0, 1},
    };
    for (const auto& row : cases) {
        const Image image = NoiseImage(6, 5, row.planes, row.mode),
                    mask = NoiseImage(6, 5, 1, ModeGrayscale, 2);
        CAPTURE(image);
        Rig rig(image);
        // The area covers rows 1 to 3 from column 2, which gives the two positions checked below:
        // the origin at row 1 and the last copied row at 3.
        rig.editor.Select({1, 2, 4, 6}, row.selection ? std::optional(mask) : std::nullopt);
        rig.InPixelStep([&] {
            const RuntimeRecord& record = *gRuntime;
            CHECK(record.maskFromAlpha == row.fromAlpha);
            CHECK(record.maskPixelStep == row.pixelStep);

            // The row pointer is left at the last row that was copied.
            for (const auto& [sample, y] : {std::pair{record.maskOrigin, 1}, {record.maskRowPtr, 3}}) {
                if (row.selection)
                    CHECK(*sample == mask.At(2, y, 0));
                else if (row.fromAlpha)
                    CHECK(*sample == uint8_t(image.At(2, y, 3)));
                else
                    CHECK_FALSE(sample);
            }
        });
    }
}

TEST_CASE("a preview tile lies in the reduced grid, and can read the area around it")
{
    const Image image = NoiseImage(1000, 600, 1, ModeGrayscale);
    Rig rig(image);
    rig.editor.Select({10, 21, 600, 1000});
    rig.InDialog([&](HWND dialog) {
        // Expected areas in reduced pixels. At zoom 8 the top 10 / 8 = 1.25 rounds up to 2 and the
        // left 21 / 8 = 2.6 to 3, while 600 / 8 = 75 and 1000 / 8 = 125 are exact.
        for (const auto& [zoom, whole] : {std::pair{8, Rect32{2, 3, 75, 125}}, {2, {5, 11, 300, 500}}}) {
            rig.program.events.clear();
            rig.program.filterRect = [&, zoom = zoom, area = whole] {
                const RuntimeRecord& record = *gRuntime;
                const Rect32 shown = rig.editor.output.rect;
                CHECK(record.inputZoom == zoom);
                CHECK(record.dialogWindow == dialog);
                CHECK(Numbers{record.areaWidth, record.areaHeight} == Numbers{Width(area), Height(area)});
                // The tile is the shown part moved by the area's corner, since tiles count from
                // there in a preview as well.
                CHECK(Tile() == Rect32{shown.top - area.top, shown.left - area.left, shown.bottom - area.top,
                                       shown.right - area.left});
                // At zoom 8 the whole area fits into the preview; at zoom 2 just a part is shown.
                CHECK((shown == area) == (zoom == 8));

                CHECK(rig.editor.input.rect == area);
                // Positions outside are pulled to the nearest edge. Input is limited by the whole
                // area: at zoom 8 its last column is 124, which is image column 992 = 1000 - 8.
                // Output is limited by the part shown.
                CHECK(record.getInputSample(-1, -1, 0) == image.At(area.left * zoom, area.top * zoom, 0));
                CHECK(record.getInputSample(9999, 9999, 0) == image.At(1000 - zoom, 600 - zoom, 0));
                CHECK(record.getOutputSample(-1, -1, 0) == image.At(shown.left * zoom, shown.top * zoom, 0));
            };
            RequestPreviewZoom(zoom, 1);
            // The hook holds the expectations of this zoom and refers to the script's dialog
            // parameter, so it is removed before another pass can call it.
            rig.program.filterRect = nullptr;
            CHECK(rig.program.events == Events{FilterEventBeforeRun, FilterEventRect, FilterEventAfterRun});
        }
    });
}

TEST_CASE("no tile is processed inside another, or after an error")
{
    Rig rig;
    // The inner call comes while a tile is being processed and must do nothing, or the step would
    // call itself again and the count would exceed 1.
    CHECK(rig.InPixelStep([] { ProcessTile(gGlobals); }) == 0);
    CHECK(rig.program.Count(FilterEventRect) == 1);

    rig.InDialog([&](HWND) {
        // With a result already set, ProcessTile returns before it sends the program any event.
        gGlobals->result = ResultCancelled;
        ProcessTile(gGlobals);
        CHECK(rig.program.events.empty());
    });
}

TEST_CASE("a strip without an output buffer fails the run, and the boxes count over the module's load")
{
    ModuleRig rig("Lumasplit");
    rig.editor.record.advanceState = AdvanceStateWithoutOutput;
    // Both runs use the same loaded module, so the count in the text goes on to 2 instead of
    // starting over.
    for (int run = 0; run < 2; ++run) {
        CHECK(rig.editor.Play({}) == 1);
        // The run ends at the strip that failed: neither a second strip nor a closing request
        // follows.
        CHECK(rig.editor.requests.size() == 1);
    }
    // Looked at before TakeBoxTexts, which takes the boxes away.
    CHECK(rig.user.boxes.at(0).icon == MB_ICONINFORMATION);
    CHECK(rig.TakeBoxTexts() ==
          Texts{"Unexpected NULL outData, count = 1", "Unexpected NULL outData, count = 2"});

    // With output available again the same module has to filter normally, so the failed runs left
    // nothing behind that blocks it.
    rig.editor.record.advanceState = AdvanceState;
    CHECK(rig.editor.Play({}) == 0);
    CHECK(rig.editor.image != NoiseImage(16, 12));
}

TEST_CASE("a preview pass without an output buffer is only skipped")
{
    Rig rig;
    const auto script = [&](HWND) {
        // Hides the output buffer for one pass and puts it back afterwards, so that only this pass
        // goes without.
        void* const output = std::exchange(Host().outData, nullptr);
        ProcessTile(gGlobals);
        Host().outData = output;
        CHECK(rig.program.events.empty());
        CHECK(gGlobals->result == 0);
    };
    // The skipped pass left the result at 0, so OK still leads to the final run, which accounts
    // for the single Rect event. During strips the same lack ends the run.
    CHECK(rig.InDialog(script, IDOK) == 0);
    CHECK(rig.TakeBoxTexts() == Texts{"Unexpected NULL outData, count = 1"});
    CHECK(rig.program.Count(FilterEventRect) == 1);
}

TEST_CASE("a tile buffer covers the whole area and lasts for one tile")
{
    // One sample for each plane of the 10 by 5 area plus 3 spare ones: 153 bytes, or 306 when a
    // sample takes two bytes. Strips of 3 rows do not make the buffer smaller.
    for (const auto& [mode, bytes] :
         {std::pair{ModeRgb, 10 * 5 * 3 + 3}, {ModeRgb48, (10 * 5 * 3 + 3) * 2}}) {
        Rig rig(NoiseImage(15, 11, 3, mode));
        rig.editor.Select({3, 4, 8, 14});
        rig.program.beforeRun = [] {
            UseStrips(3);
            // This setting makes buffer number 2 appear, without a request through wantTileBuffer.
            gRuntime->runSettings[4] = 1;
        };
        Numbers sizes;
        rig.program.afterRun = [] { CHECK(PresentBuffers() == Numbers{}); };
        rig.InPixelStep([&] {
            CHECK(PresentBuffers() == Numbers{2});
            for (const auto& [id, buffer] : rig.editor.buffers)
                sizes.push_back(buffer.size);
        });
        // Two strips, each with a single buffer of the full size. The allocation count confirms
        // that the second strip got a new one.
        CHECK(sizes == Numbers(2, bytes));
        CHECK(rig.editor.calls[HostProc::AllocateBuffer] == 2);
    }
}

TEST_CASE("a tile buffer that the editor does not give comes from the heap, cleared for every tile")
{
    // Each entry takes something away from the editor: all buffer procedures, the one that frees,
    // the expected version, or the space.
    const std::function<void(Editor&)> editors[] = {
        [](Editor& editor) { editor.record.bufferProcs = nullptr; },
        [](Editor& editor) { editor.bufferProcs.freeProc = nullptr; },
        [](Editor& editor) { editor.bufferProcs.bufferProcsVersion = 3; },
        [](Editor& editor) { editor.record.maxSpace = 10; },
    };
    for (const auto& lessen : editors) {
        Rig rig(NoiseImage(4, 6, 3, ModeRgb48));
        lessen(rig.editor);
        rig.program.beforeRun = [] {
            UseStrips(2);
            gRuntime->wantTileBuffer[3] = true;
        };
        const auto step = [&] {
            constexpr int Bytes = (4 * 6 * 3 + 3) * 2;
            uint8_t* buffer = gRuntime->tileBuffers[3];
            // The editor holds no buffer although the program has one, so the memory came from
            // elsewhere.
            CHECK(rig.editor.buffers.empty());
            CHECK(std::count(buffer, buffer + Bytes, 0) == Bytes);
            // Dirties the whole buffer, spare samples included, so the zero check for the next
            // strip fails if memory is passed on uncleared.
            std::fill_n(buffer, Bytes, 0xFF);
        };
        CHECK(rig.InPixelStep(step) == 0);
    }
}

TEST_CASE("for a tile buffer that cannot be had the user may retry, ignore or abort")
{
    // The text gives 4 * 6 * 3 samples of two bytes, 144, without the 3 spare samples. The first
    // buffer is named without a number, the others with theirs.
    const std::string first = "Could not allocate a tile buffer (144 bytes).";
    const auto other = [](int number) {
        return "Could not allocate tile buffer " + std::to_string(number) + " (144 bytes).";
    };
    const struct {
        // These are numbers of lock calls, not of buffers. With Retry, calls 1 and 2 both belong
        // to the first buffer, which gets its memory at call 3. With Ignore, calls 2 and 4 fail
        // and buffers 2 and 4 stay empty.
        Numbers failingLocks;
        int answer;
        Texts boxes;
        int16_t result;
        // Stays empty after Abort, because the run ends before the program sees a strip.
        std::vector<Numbers> buffersAtStep;
    } cases[] = {
        {{1, 2}, IDRETRY, {first, first}, 0, {{1, 2, 3, 4}}},
        {{2, 4}, IDIGNORE, {other(2), other(4)}, 0, {{1, 3}}},
        {{3}, IDABORT, {other(3)}, -108, {}},
    };
    for (const auto& row : cases) {
        CAPTURE(row.answer);
        Rig rig(NoiseImage(4, 6, 3, ModeRgb48));
        rig.user.answer = [&](const SeenBox&) { return row.answer; };
        rig.editor.intercept = [&](HostProc procedure) {
            // The allocation itself succeeds; a failing lock alone must count as having no buffer.
            return procedure == HostProc::LockBuffer &&
                   std::ranges::count(row.failingLocks, rig.editor.calls[procedure]);
        };
        std::vector<Numbers> buffersAtStep;
        rig.program.beforeRun = [] { std::ranges::fill(gRuntime->wantTileBuffer, 1); };
        rig.program.filterRect = [&] { buffersAtStep.push_back(PresentBuffers()); };

        CHECK(rig.editor.Play({}) == row.result);
        CHECK(rig.TakeBoxTexts() == row.boxes);
        CHECK(buffersAtStep == row.buffersAtStep);
    }
}

TEST_CASE("a tile buffer too large for memory, or for its size to be written, is never handed out short")
{
    // In the first row 2147483644 + 3 spare samples is exactly INT32_MAX, so the editor is asked
    // once. One row more no longer fits and it is not asked. The last area needs 2^32 + 64
    // samples, and the text shows the largest number instead.
    const struct {
        int columns, planes;
        int32_t rows;
        int allocations;
        std::string bytes;
    } cases[] = {
        {1, 1, INT32_MAX - 3, 1, "2147483644"},
        {1, 1, INT32_MAX - 2, 0, "2147483645"},  // The spare samples do not fit.
        {16, 4, (1 << 26) + 1, 0, "2147483647"}, // Its low 32 bits are 64.
    };
    for (const auto& row : cases) {
        // Only the first strip is ever delivered, so the image can be far smaller than the area.
        Rig rig(NoiseImage(row.columns, 2, row.planes));
        rig.editor.Select({0, 0, row.rows, row.columns});
        rig.user.answer = [](const SeenBox&) { return IDABORT; };
        rig.program.beforeRun = [] {
            UseStrips(2);
            gRuntime->wantTileBuffer[0] = true;
        };
        // If a buffer were handed out after all, this ends the run at its first strip instead of
        // letting it walk through the huge area.
        rig.program.filterRect = [] { gGlobals->result = ResultSilent; };

        CHECK(rig.editor.Play({}) == -108);
        CHECK(rig.TakeBoxTexts() == Texts{"Could not allocate a tile buffer (" + row.bytes + " bytes)."});
        CHECK(rig.editor.calls[HostProc::AllocateBuffer] == row.allocations);
    }
}
