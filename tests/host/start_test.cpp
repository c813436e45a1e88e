/*
 * Plays filters through the rig's editor and checks two things: what the program finds in its
 * runtime record when a run begins, and what of that record is still there at the next start.
 * Control goes from Play or InDialog through the program's hooks, where gRuntime can be read or
 * changed, and back to the checks. RecordAtStart takes its copy in the beforeRun hook, and
 * ChangeRunState fills the state from a dialog or a later hook, so a second start on the same rig
 * shows what was kept.
 */
#include "host/parameter_block.h"
#include "tests/support/rig.h"

namespace {

using Events = std::vector<FilterEvent>;

// The runtime record as the program finds it at the beginning of a played run.
const RuntimeRecord& RecordAtStart(Rig& rig, const Descriptor& values = {})
{
    // Static, so that the captureless hook can write to it and the returned reference stays valid.
    // Every call shares this one object: a reference from an earlier call shows the newer run's
    // values after the next call.
    static RuntimeRecord seen;
    // Cleared first, so that a run that never reaches the hook leaves zeros here and not the
    // record of the call before.
    seen = {};
    rig.program.beforeRun = [] { seen = *gRuntime; };
    CHECK(rig.editor.Play(values) == 0);
    return seen;
}

// Derives a different value for each kind of field, so that mixed-up fields show. With 'a' the
// margin becomes 'b', the strip height 'c', the extra 'd' and the saved number 'e'. gRuntime must
// point to a record when this is called.
void ChangeRunState(char mark)
{
    RuntimeRecord& record = *gRuntime;
    record.runSettings[0] = record.runSettings[7] = mark;
    record.tileMargin = mark + 1;
    record.stripHeight = mark + 2;
    record.runExtra = mark + 3;
    record.programState[0] = record.programState[ProgramStateSize - 1] = mark;
    // Slots 8 and 9 lie on either side of a boundary: a cancelled dialog is expected to keep 8 and
    // to leave 9 empty. The last byte is not written, so the text ends only if that byte is
    // already zero.
    for (const int slot : {0, 8, 9})
        memset(record.infoStrings[slot], mark, sizeof(InfoString) - 1);
    record.savedExtra = {{mark}, mark + 4, 5};
}

} // namespace

// Each value is given twice with different numbers, once wide and once narrow, so the result tells
// which source was used. 70000 and 80000 would not even fit into 16 bits.
TEST_CASE("the program sees the editor's geometry, from the wide fields where there are any")
{
    Rig rig(NoiseImage(16, 12, 4));
    FilterRecord& host = rig.editor.record;
    rig.editor.Select({1, 2, 8, 13});
    rig.editor.big.wholeSize32 = {70000, 80000};
    rig.editor.big.floatCoord32 = {-40000, 50000};
    host.imageSize = {11, 15};
    // Set after the selection and with other numbers, so that the narrow rectangle differs from
    // the wide one, {1, 2, 8, 13}.
    host.filterRect = {3, 4, 9, 14};
    host.wholeSize = {700, 800};
    host.floatCoord = {-400, 500};

    // Points are vertical first and rectangles run top, left, bottom, right. The first area is
    // thus 13 - 2 = 11 wide and 8 - 1 = 7 high, the second 14 - 4 = 10 by 9 - 3 = 6.
    const struct {
        BigDocumentData* big;
        Point32 image, whole, floating;
        Rect32 area;
        int width, height;
    } cases[] = {
        {&rig.editor.big, {12, 16}, {70000, 80000}, {-40000, 50000}, {1, 2, 8, 13}, 11, 7},
        {nullptr, {11, 15}, {700, 800}, {-400, 500}, {3, 4, 9, 14}, 10, 6},
    };
    for (const auto& row : cases) {
        CAPTURE(row.area);
        // A null pointer is what sends the module back to the narrow fields.
        host.bigDocumentData = row.big;
        const RuntimeRecord& seen = RecordAtStart(rig);
        // The record holds these sizes twice, under V and H and again as height and width, and
        // both copies have to agree.
        const auto twice = [](Point32 size) { return std::vector{size.v, size.h, size.v, size.h}; };
        CHECK(std::vector{seen.imageSizeV, seen.imageSizeH, seen.imageHeight, seen.imageWidth} ==
              twice(row.image));
        CHECK(std::vector{seen.wholeSizeV, seen.wholeSizeH, seen.wholeHeight, seen.wholeWidth} ==
              twice(row.whole));
        CHECK(seen.floatCoordV == row.floating.v);
        CHECK(seen.floatCoordH == row.floating.h);
        CHECK(seen.filterRect == row.area);
        CHECK(Rect32{seen.filterTop, seen.filterLeft, seen.filterBottom, seen.filterRight} == row.area);
        CHECK(seen.filterWidth == row.width);
        CHECK(seen.filterColumns == row.width);
        CHECK(seen.filterHeight == row.height);
        // The narrow rectangle gives 9 - 3 = 6 in both rows, even where filterHeight is 7.
        CHECK_MESSAGE(seen.filterRows == 6, "this one always comes from the narrow fields");
    }
}

TEST_CASE("the program sees the editor's other values and the module's folder")
{
    Rig rig(NoiseImage(4, 4, 4));
    FilterRecord& host = rig.editor.record;
    host.serialNumber = 77;
    host.maxSpace = 123456;
    // 200 has to arrive as 200, not reduced to a truth value.
    host.isFloating = 200, host.autoMask = 3;
    // Only the high byte of each 16-bit component counts, without rounding, and the first
    // component ends up lowest: 0x12FF, 0x5680, 0x9A01 become 0x12, 0x56, 0x9A and together
    // 0x9A5612.
    host.background = {0x12FF, 0x5680, 0x9A01};
    host.foreground = {0xFFFF, 0x00FF, 0x0100};
    // Resolutions are fixed-point with 16 fraction bits, so 0x8000 adds one half and the second
    // value reads 300.5.
    host.imageHRes = 72 * 65536, host.imageVRes = 300 * 65536 + 0x8000;
    host.samplingSupport = -2;

    const RuntimeRecord& seen = RecordAtStart(rig);
    CHECK(std::vector{seen.serialNumber, seen.maxSpace, seen.bufferSpace} == std::vector{77, 123456, 0});
    CHECK(std::vector{seen.isFloating, seen.haveMask, seen.autoMask} == std::vector{200, 0, 3});
    CHECK(std::vector{seen.planes, seen.filterCase, seen.samplingSupport} == std::vector{4, 4, -2});
    CHECK(std::vector{seen.previewZoom, seen.previewScale, seen.dragScrollFactor} == std::vector{0, 1, 1});
    CHECK(seen.backgroundRgb == 0x9A5612);
    CHECK(seen.foregroundRgb == 0x0100FF);
    CHECK(seen.imageHRes == 72.0);
    CHECK(seen.imageVRes == 300.5);
    CHECK(seen.hostSig == 0x3842494D);
    CHECK(seen.platformData == &rig.editor.platform);

    const std::string modules = ModuleFolder();
    // The last part of the module folder is replaced: for "C:\out\modules" the expected folder is
    // "C:\out\tests\".
    CHECK(seen.pluginFolder == modules.substr(0, modules.rfind('\\')) + "\\tests\\");
}

TEST_CASE("every image mode has its name, its channels and its share of the editor's colours")
{
    // colorBytes says how many bytes of the editor's colour are expected in the record. It can
    // differ from the channels: duotone has one channel but three colour bytes. Modes outside 0 to
    // 15 share the last name, with three channels and all four bytes.
    const struct {
        int mode;
        std::string name;
        int channels, colorBytes;
    } cases[] = {
        {0, "Bitmap", 1, 1},
        {1, "Grayscale", 1, 1},
        {2, "Indexed Color", 1, 1},
        {3, "RGB Color", 3, 3},
        {4, "CMYK Color", 4, 4},
        {5, "HSL Color", 3, 3},
        {6, "HSB Color", 3, 3},
        {7, "Multichannel", 3, 3},
        {8, "Duotone", 1, 3},
        {9, "Lab Color", 3, 3},
        {10, "16-bit Grayscale", 1, 1},
        {11, "48-bit RGB Color", 3, 3},
        {12, "48-bit Lab Color", 3, 3},
        {13, "64-bit CMYK Color", 4, 4},
        {14, "Deep Multichannel", 3, 3},
        {15, "16-bit Duotone", 1, 3},
        {16, "Unknown Image Mode", 3, 4},
        {-1, "Unknown Image Mode", 3, 4},
    };
    constexpr uint8_t Back[] = {10, 20, 30, 240}, Fore[] = {255, 128, 1, 2};
    for (const auto& row : cases) {
        CAPTURE(row.mode);
        Rig rig(Image(2, 2, row.channels, ImageMode(row.mode)));
        memcpy(rig.editor.record.backColor, Back, sizeof Back);
        memcpy(rig.editor.record.foreColor, Fore, sizeof Fore);
        // Zeroed first, because fewer than four bytes may be copied over them. In little-endian
        // order one byte of Back gives 10, and three give 0x1E140A.
        int32_t back = 0, fore = 0;
        memcpy(&back, Back, row.colorBytes);
        memcpy(&fore, Fore, row.colorBytes);

        const RuntimeRecord& seen = RecordAtStart(rig);
        CHECK(seen.imageMode == row.mode);
        CHECK(seen.imageModeName == row.name);
        CHECK(seen.colorChannels == row.channels);
        CHECK(seen.hostBackColor == back);
        CHECK(seen.hostForeColor == fore);
    }
}

TEST_CASE("played values reach slots that were never created, and stay there for the next run")
{
    Rig rig;
    // This reference has to be checked in full before the next call of RecordAtStart, which
    // overwrites the object behind it.
    const RuntimeRecord& first = RecordAtStart(rig, {ControlItem(0, 1000), ControlItem(5, -7)});
    CHECK(std::vector{first.ctl[0], first.ctl[1], first.ctl[5]} == std::vector{1000, 0, -7});
    CHECK(first.scriptedCount == 2);
    CHECK(first.showDialog == 0);
    CHECK(first.previewPhase == 0);
    CHECK(rig.program.events == Events{FilterEventBeforeRun, FilterEventRect, FilterEventAfterRun});
    CHECK(rig.Parameters().queryForParameters == 1);

    const RuntimeRecord& second = RecordAtStart(rig, {ControlItem(1, 3)});
    // Slot 1 takes its new value while 0 and 5 keep those of the first run; the count below covers
    // only the items given this time.
    CHECK(std::vector{second.ctl[0], second.ctl[1], second.ctl[5]} == std::vector{1000, 3, -7});
    CHECK(second.scriptedCount == 1);
}

TEST_CASE("a run without the dialog goes in one piece, unless the flag asks for strips")
{
    Rig rig(NoiseImage(2, 250));
    // Returns the output rectangles of one run. The expectations rely on the request list starting
    // afresh with each Play.
    const auto requested = [&] {
        CHECK(rig.editor.Play({}) == 0);
        std::vector<Rect32> rects;
        for (const Request& request : rig.editor.requests)
            rects.push_back(request.out);
        return rects;
    };
    ParameterBlock& parameters = rig.Parameters();
    parameters.flags |= FlagTiled;
    // 250 rows in strips of 100 leave a last strip of 50. The empty rectangle at the end is a
    // request of its own, and it comes after an unstriped run too.
    CHECK(requested() == std::vector<Rect32>{{0, 0, 100, 2}, {100, 0, 200, 2}, {200, 0, 250, 2}, {}});
    parameters.flags &= ~FlagTiled;
    CHECK(requested() == std::vector<Rect32>{{0, 0, 250, 2}, {}});
}

TEST_CASE("a cancelled dialog leads to no final run, but its run state is there at the next start")
{
    Rig rig;
    // Runs that end while the dialog is open must be previews. A final run would arrive here with
    // a phase of 0 and fail the check.
    rig.program.afterRun = [] { CHECK(gRuntime->previewPhase); };
    const auto script = [](HWND) {
        CHECK(gRuntime->showDialog == 1);
        ChangeRunState('a');
    };
    CHECK(rig.InDialog(script, IDCANCEL) == 1);
    CHECK_FALSE(rig.editor.recorded);

    // The hook has to go, since the played run below is a final one and would fail its check.
    rig.program.afterRun = nullptr;
    // Spoils the live record after the dialog has closed. The next start must still show 'a', so
    // the state comes from what was saved and not from what is left in memory.
    ChangeRunState('z');
    const RuntimeRecord& seen = RecordAtStart(rig);
    CHECK(std::vector{seen.runSettings[0], seen.runSettings[7]} == std::vector<int>{'a', 'a'});
    CHECK(std::vector{seen.tileMargin, seen.stripHeight, seen.runExtra} == std::vector<int>{'b', 'c', 'd'});
    CHECK(std::string{seen.programState[0], seen.programState[ProgramStateSize - 1]} == "aa");
    CHECK(seen.infoStrings[0] == std::string(255, 'a'));
    CHECK(seen.infoStrings[8] == std::string(255, 'a'));
    CHECK(seen.infoStrings[9] == std::string());
    CHECK(seen.savedExtra.text == std::string("a"));
    CHECK(std::vector<int>{seen.savedExtra.number, seen.savedExtra.flag} == std::vector<int>{'e', 5});
}

// Unlike a cancelled dialog, which keeps the settings, margin, strip height and extra as well, a
// final run keeps only programState. A refused display does not fail the run, an abort gives -128,
// and a refused advance passes on the editor's own code.
TEST_CASE("however the final run ends, the program hears of it and its state block alone is kept")
{
    const struct {
        HostProc failing;
        int16_t result;
    } cases[] = {{HostProc::DisplayPixels, 0}, {HostProc::Abort, -128}, {HostProc::AdvanceState, -36}};
    for (const auto& row : cases) {
        CAPTURE(row.result);
        Rig rig;
        rig.editor.failureCode = -36;
        rig.editor.intercept = [&](HostProc procedure) { return procedure == row.failing; };
        rig.program.afterRun = [] { ChangeRunState('a'); };
        CHECK(rig.editor.Play({}) == row.result);
        CHECK(rig.program.Count(FilterEventAfterRun) == 1);

        rig.editor.intercept = nullptr;
        const RuntimeRecord& seen = RecordAtStart(rig);
        CHECK(std::string{seen.programState[0], seen.programState[ProgramStateSize - 1]} == "aa");
        // The strip height is back at 100; had the change been kept, it would be 'a' + 2 = 99.
        CHECK(std::vector{seen.runSettings[0], seen.stripHeight, seen.runExtra} == std::vector{0, 100, 0});
    }
}

TEST_CASE("an editor that cannot draw is told so before the dialog, and only then")
{
    Rig rig;
    rig.editor.record.displayPixels = nullptr;
    CHECK(rig.editor.Play({}) == 0);
    CHECK(rig.TakeBoxTexts() == Texts{});

    Texts beforeDialog;
    // The texts are collected in the start hook, which proves that the message came before the
    // dialog's own work.
    rig.program.start = [&] { beforeDialog = rig.TakeBoxTexts(); };
    CHECK(rig.InDialog([](HWND) {}, IDOK) == 0);
    CHECK(beforeDialog == Texts{"This plug-in requires Adobe Photoshop 2.5.2 or later functionality"});
    // A single set of events, as in a run without a dialog: nothing was previewed.
    CHECK(rig.program.events == Events{FilterEventBeforeRun, FilterEventRect, FilterEventAfterRun});
}
