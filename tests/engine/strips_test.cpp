/*
 * Checks which rectangles a run asks the editor for as it walks the filter area in strips, and how
 * the walk ends. Play plants the strip settings once the run has begun, the editor keeps a list of
 * the requests it receives, and Asked pulls one kind of rectangle out of that list for comparison.
 * Failures are injected through the editor's intercept hook, which can refuse a chosen call.
 * Rectangles are written top, left, bottom, right.
 */
#include "engine/strips.h"

#include "engine/request.h"
#include "host/geometry.h"
#include "host/parameter_block.h"
#include "tests/support/rig.h"

namespace {

using Rects = std::vector<Rect32>;

// The defaults give strips of 100 rows without a margin, followed by a closing request for empty
// rectangles, which FlagFinalAdvanceState switches on.
struct Walk {
    bool tiled = true;
    int32_t stripHeight = 100, margin = 0;
    int32_t flags = FlagFinalAdvanceState;
};

int16_t Play(Rig& rig, const Walk& walk)
{
    // The settings are written from beforeRun, when the run has started but no strip has been
    // asked for. The walk is captured by copy because the hook stays in the rig after this
    // function returns.
    rig.program.beforeRun = [walk] {
        gRuntime->tiledRun = walk.tiled;
        gRuntime->tileMargin = walk.margin;
        gParams->saved.savedStripHeight = walk.stripHeight;
        gParams->flags = walk.flags;
    };
    return rig.editor.Play({});
}

// The pointer to member picks the input, output or mask rectangle, so one function serves all
// three.
Rects Asked(const Editor& editor, Rect32 Request::*which)
{
    Rects rects;
    for (const Request& request : editor.requests)
        rects.push_back(request.*which);
    return rects;
}

// Must be called before Play, since it installs the afterRun hook. Rects(3) is three empty
// rectangles: both the parameter block and the record have to be cleared, even when the walk was
// cut short.
void CheckNothingStaysRequested(Rig& rig)
{
    rig.program.afterRun = [] {
        CHECK(Rects{GetInRect(), GetOutRect(), GetMaskRect()} == Rects(3));
        CHECK(Rects{gRuntime->inRect, gRuntime->outRect, gRuntime->maskRect} == Rects(3));
    };
}

} // namespace

TEST_CASE("the filter rectangle is asked for strip by strip, and then nothing")
{
    // Rows 7 to 257 and columns 2 to 5. With 100 rows to a strip the cuts fall at 107 and 207,
    // which leaves 50 rows for the last strip. A height of 0 or less means one strip for the whole
    // area, and so does INT32_MAX, although 7 + INT32_MAX does not fit in 32 bits.
    constexpr Rect32 Area = {7, 2, 257, 5};
    const struct {
        const char* name;
        Walk walk;
        Rects requests;
        // Repeats Area as the default; only the case without rows replaces it, and there the one
        // request is for an empty rectangle.
        Rect32 area = {7, 2, 257, 5};
    } cases[] = {
        {"a short last strip", {}, {{7, 2, 107, 5}, {107, 2, 207, 5}, {207, 2, 257, 5}, {}}},
        {"even strips", {.stripHeight = 125}, {{7, 2, 132, 5}, {132, 2, 257, 5}, {}}},
        {"not tiled", {.tiled = false}, {Area, {}}},
        {"height 0", {.stripHeight = 0}, {Area, {}}},
        {"a negative height", {.stripHeight = -3}, {Area, {}}},
        {"the largest height", {.stripHeight = INT32_MAX}, {Area, {}}},
        {"a negative margin", {.stripHeight = 0, .margin = -1}, {Area, {}}},
        {"no closing request", {.tiled = false, .flags = 0}, {Area}},
        {"no rows", {}, {Rect32{}}, {7, 2, 7, 5}},
    };
    for (const auto& row : cases) {
        // Each case runs twice, the second time without bigDocumentData, so that the same
        // rectangles must come through the 16-bit fields.
        for (const bool narrow : {false, true}) {
            INFO(std::string(row.name), std::string(narrow ? ", in 16-bit coordinates" : ""));
            const Image original = NoiseImage(6, 260);
            Rig rig(original);
            rig.editor.Select(row.area);
            if (narrow)
                rig.editor.record.bigDocumentData = nullptr;
            // Differs from the expected -2, so the check after the run proves that the padding was
            // written.
            rig.editor.record.inputPadding = -1;
            CheckNothingStaysRequested(rig);

            CHECK(Play(rig, row.walk) == 0);
            CHECK(Asked(rig.editor, &Request::in) == row.requests);
            CHECK(Asked(rig.editor, &Request::out) == row.requests);
            // There is no selection mask here, so each request carries an empty mask rectangle.
            CHECK(Asked(rig.editor, &Request::mask) == Rects(row.requests.size()));
            CHECK(rig.editor.record.inputPadding == -2);
            CHECK(rig.editor.image == original);
        }
    }
}

TEST_CASE("the margin widens input and mask, up to the area's edges unless the editor pads")
{
    // In the clamped case the second strip covers rows 5 to 9. Three rows more on each side give 2
    // to 12, cut to 11 at the area's edge. In the padded case the first strip, rows 1 to 7,
    // becomes -2 to 10 without a cut, even above the image.
    const struct {
        const char* name;
        Walk walk;
        Rects input, output;
        int padding;
    } cases[] = {
        {"clamped",
         {.stripHeight = 4, .margin = 3, .flags = 0},
         {{1, 2, 8, 7}, {2, 2, 11, 7}, {6, 2, 11, 7}},
         {{1, 2, 5, 7}, {5, 2, 9, 7}, {9, 2, 11, 7}},
         -2},
        {"padded by the editor",
         {.stripHeight = 6, .margin = 3, .flags = FlagHostPadding},
         {{-2, -1, 10, 10}, {4, -1, 14, 10}},
         {{1, 2, 7, 7}, {7, 2, 11, 7}},
         0},
    };
    for (const auto& row : cases) {
        for (const bool masked : {false, true}) {
            INFO(std::string(row.name), std::string(masked ? ", with a mask" : ""));
            const Image original = NoiseImage(9, 12, 4, ModeRgb48),
                        mask = NoiseImage(9, 12, 1, ModeGrayscale);
            Rig rig(original);
            rig.editor.Select({1, 2, 11, 7}, masked ? std::optional(mask) : std::nullopt);

            Rects tiles;
            // While the program runs, the input rectangle is the strip without its margin, which
            // is why the collected tiles equal the output requests.
            rig.program.filterRect = [&] {
                const Rect32 tile = tiles.emplace_back(GetInRect());
                CHECK(GetMaskRect() == (masked ? tile : Rect32{}));
                // Four planes of two bytes each make a pixel 8 bytes wide.
                CHECK(Host().inColumnBytes == 8);
                // The origin points at the strip's own first pixel, not at the corner of the wider
                // rectangle that was requested.
                CHECK(memcmp(gInputOrigin, &original.bytes[original.Offset(tile.left, tile.top)], 8) == 0);
                if (masked)
                    CHECK(*gMaskOrigin == mask.At(tile.left, tile.top, 0));
            };

            CHECK(Play(rig, row.walk) == 0);
            CHECK(Asked(rig.editor, &Request::in) == row.input);
            CHECK(Asked(rig.editor, &Request::mask) == (masked ? row.input : Rects(row.input.size())));
            CHECK(Asked(rig.editor, &Request::out) == row.output);
            CHECK(tiles == row.output);
            const FilterRecord& host = rig.editor.record;
            CHECK(std::vector<int>{host.inputPadding, host.outputPadding, host.maskPadding} ==
                  std::vector(3, row.padding));
            CHECK(rig.editor.image == original);
        }
    }
}

TEST_CASE("an editor that pads is asked for the widest margin when the run is not tiled")
{
    Rig rig(NoiseImage(4, 3));
    // Refusing the request lets the test read the huge rectangle without the editor having to
    // deliver it.
    rig.editor.intercept = [](HostProc procedure) { return procedure == HostProc::AdvanceState; };
    Play(rig, {.tiled = false, .margin = 5, .flags = FlagHostPadding});
    // The margin of 5 is replaced by 20000 on each side of an image 4 wide and 3 high, so the
    // bottom is 3 + 20000 and the right 4 + 20000.
    CHECK(Asked(rig.editor, &Request::in) == Rects{{-20000, -20000, 20003, 20004}});
}

TEST_CASE("an abort or an error of the editor's ends the walk at once")
{
    // The editor is asked whether to abort before each strip and at each row that is copied.
    const struct {
        const char* name;
        HostProc procedure;
        int call;
        int16_t result;
        // Strips counts those the program got to filter, requests the advanceState calls including
        // a refused one. An abort during the copying therefore gives 0 strips but 1 request.
        int strips, requests;
    } cases[] = {
        {"abort before the first strip", HostProc::Abort, 1, -128, 0, 0},
        {"abort in its last row", HostProc::Abort, 3, -128, 0, 1},
        {"abort before the second strip", HostProc::Abort, 4, -128, 1, 1},
        {"the second strip is refused", HostProc::AdvanceState, 2, -36, 1, 2},
        {"the closing request is refused", HostProc::AdvanceState, 4, -36, 3, 4},
    };
    // Six rows in strips of two make three strips. The first uses abort calls 1 to 3, one before
    // it and one for each of its rows, so call 4 comes before the second. The fourth advanceState
    // call is the closing request.
    for (const auto& row : cases) {
        INFO(std::string(row.name));
        Rig rig(NoiseImage(3, 6));
        rig.editor.Select(rig.editor.image.Bounds(), NoiseImage(3, 6, 1, ModeGrayscale));
        rig.editor.failureCode = -36;
        rig.editor.intercept = [&](HostProc procedure) {
            // The counter already includes the current call, so a row's call number counts from 1.
            return procedure == row.procedure && rig.editor.calls[procedure] == row.call;
        };
        CheckNothingStaysRequested(rig);

        CHECK(Play(rig, {.stripHeight = 2, .margin = 1}) == row.result);
        CHECK(rig.program.Count(FilterEventRect) == row.strips);
        // The program gets its AfterRun event however the walk ended, so it can clean up after a
        // failure too.
        CHECK(rig.program.Count(FilterEventAfterRun) == 1);
        CHECK(rig.editor.calls[HostProc::AdvanceState] == row.requests);
    }
}

TEST_CASE("the final run asks for every pixel, though the preview before it was reduced")
{
    Rig rig(NoiseImage(1200, 8));
    rig.editor.Select(rig.editor.image.Bounds(), NoiseImage(1200, 8, 1, ModeGrayscale));
    // The image is 1200 wide, so the preview works at a reduced rate. The final run must set the
    // rate, the zoom and the tile width back, or it would filter a reduced image.
    CHECK(rig.InDialog([](HWND) { CHECK(Host().inputRate > 0x10000); }, IDOK) == 0);
    CHECK(rig.editor.record.inputRate == 0x10000);
    CHECK(rig.editor.record.maskRate == 0x10000);
    CHECK(gRuntime->inputZoom == 1);
    CHECK(gRuntime->tileColumns == 1200);
}

TEST_CASE("an editor without advanceState is walked through the rows, and nothing is filtered")
{
    const Image original = NoiseImage(6, 8);
    ModuleRig rig("Lumasplit", original);
    rig.editor.Select({4, 1, 7, 5});
    rig.editor.record.advanceState = nullptr;

    // The continue selector begins by asking whether to abort.
    Rects input, output;
    // Notes the rectangles in force at each abort question. Returning false lets the call go ahead
    // as usual.
    rig.editor.intercept = [&](HostProc procedure) {
        if (procedure == HostProc::Abort) {
            input.push_back(rig.editor.input.rect);
            output.push_back(rig.editor.output.rect);
        }
        return false;
    };
    CHECK(rig.editor.Play({}) == 0);
    // The area has rows 4 to 6, and each continue call gets one of them.
    CHECK(input == Rects{{4, 1, 5, 5}, {5, 1, 6, 5}, {6, 1, 7, 5}});
    CHECK(output == input);
    CHECK(rig.editor.image == original);
    CHECK_FALSE(rig.TakeBoxes().empty());
}
