/*
 * Loads filter modules into a simulated editor and checks how their entry point behaves from call
 * to call. A test sends single selectors with Call, or whole runs with Play, RunFromMenu and
 * RepeatLastRun, and then looks at the result, the record, the image or the message boxes taken
 * from the rig. Two handles tie the calls together: editor.data leads to the globals and
 * record.parameters to the settings, and both have to survive from one call to the next. Some
 * tests take memory, host procedures or parts of the record away and check what the module still
 * does.
 */
#include <bit>

#include "host/globals.h"
#include "host/memory.h"
#include "host/parameter_block.h"
#include "tests/support/expected.h"
#include "tests/support/rig.h"

namespace {

constexpr char BadSelectorText[] =
    "Could not complete your request because of a problem with the filter module interface.";

// data is the address of a handle, whose own data pointer leads to the globals. It must not be 0,
// so a call that made the globals has to come first.
const FilterGlobals& GlobalsIn(intptr_t data)
{
    return *static_cast<FilterGlobals*>(reinterpret_cast<PluginHandle*>(data)->data);
}

// A process has a limited number of movable blocks. This takes all but a few.
class HandleShortage {
public:
    // Takes everything first and then lets go of the last spare blocks, so spare must not exceed
    // the number taken.
    explicit HandleShortage(int spare)
    {
        Exhaust();
        taken_.resize(taken_.size() - spare);
    }

    // Answers how many were still to be had.
    size_t Exhaust()
    {
        const size_t before = taken_.size();
        // A movable block of size zero uses up a handle but no memory, so it is the handles that
        // run out and not the heap.
        while (HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, 0))
            taken_.emplace_back(block);
        return taken_.size() - before;
    }

private:
    std::vector<Scoped<HGLOBAL, GlobalFree>> taken_;
};

constexpr int GreenSource = 2;

} // namespace

TEST_CASE("an unknown selector is reported and answered with 1")
{
    ModuleRig rig("Lumasplit");
    for (const int16_t selector : {6, 100, -1}) {
        CAPTURE(selector);
        CHECK(rig.editor.Call(selector) == 1);
        const auto boxes = rig.TakeBoxes();
        REQUIRE(boxes.size() == 1);
        CHECK(boxes[0].text == BadSelectorText);
        CHECK(boxes[0].caption == "Quenmark");
        CHECK(boxes[0].icon == MB_ICONERROR);
    }
    CHECK(rig.editor.record.parameters == nullptr);
}

TEST_CASE("the globals are made once and carry the preview frame, but not the result, to the next call")
{
    ModuleRig rig("Greyline");
    Editor& editor = rig.editor;
    REQUIRE(rig.InDialog([](HWND) {}) == 1);
    const intptr_t handle = editor.data;
    const Rect16 frame = GlobalsIn(handle).previewFrame;
    CHECK_FALSE(IsEmpty(frame));

    // Seeded with a value of its own, so the check shows that the result was written. The dialog's
    // run before it ended with 1, which must not come through again.
    int16_t result = 12345;
    editor.entry(SelectorPrepare, &editor.record, &editor.data, &result);
    CHECK(result == 0);
    REQUIRE(editor.data == handle);
    CHECK(memcmp(&GlobalsIn(handle).previewFrame, &frame, sizeof frame) == 0);
}

TEST_CASE("without memory a call answers -108 and keeps nothing half made, and the next one tries again")
{
    // The globals and the parameter block take two movable blocks each.
    const struct {
        int16_t selector;
        // With 0 or 1 spare the globals cannot be made; with 2 or 3 they can, but the parameter
        // block cannot.
        int spare;
    } cases[] = {{SelectorParameters, 0},
                 {SelectorPrepare, 1},
                 {SelectorParameters, 2},
                 {SelectorPrepare, 3},
                 {SelectorStart, 3}};
    for (const auto& row : cases) {
        CAPTURE(row.selector);
        CAPTURE(row.spare);
        ModuleRig rig("Greyline");
        {
            HandleShortage shortage(row.spare);
            CHECK(rig.editor.Call(row.selector) == -108);
            // An odd spare block is enough for half a handle and must be given back. With 3, the
            // globals keep two and the third has to be free again, so 3 % 2 = 1.
            CHECK(shortage.Exhaust() == row.spare % 2);
        }
        CHECK((rig.editor.data != 0) == (row.spare >= 2));
        CHECK(rig.editor.record.parameters == nullptr);
        // Prepare sets this to 0 when it gets to work, so any other value shows that the call
        // ended before that.
        CHECK(rig.editor.record.bufferSpace != 0);
        CHECK(rig.editor.calls.empty());
        CHECK(rig.editor.Play({}) == 0);
    }
}

TEST_CASE("a new parameter block holds the defaults")
{
    ModuleRig rig("Greyline");
    REQUIRE(rig.editor.Call(SelectorPrepare) == 0);
    CHECK(rig.editor.record.bufferSpace == 0);

    // Static storage starts as all zero bytes, padding included, which the comparison byte by byte
    // needs.
    static ParameterBlock expected;
    expected.flags = 0x840724;
    expected.queryForParameters = 1;
    for (ControlRecord& control : expected.controls) {
        control.editWidth = 24, control.editHeight = 10;
        control.maxValue = 255, control.lineStep = 1, control.pageStep = 10;
        control.defaultValue = control.themeMode = control.scripted = -1;
        control.state = 3;
    }
    for (const int id : {247, 248, 250, 251}) {
        ControlRecord& control = expected.controls[id];
        control.inUse = 1;
        control.x = control.y = control.width = control.height = -1;
    }
    expected.controls[250].kind = 14;
    expected.controls[251].properties = 0x3200;
    expected.controls[251].backColor = 0xFFFFFFFF;
    expected.dialog.dialogBackColor = expected.dialog.dialogBackColor2 = GetSysColor(COLOR_BTNFACE);
    memcpy(expected.dialog.dialogTitle, "!t", 3);
    expected.saved.savedStripHeight = 100;

    const auto* made = reinterpret_cast<const char*>(&rig.Parameters());
    // If all is equal the mismatch is the end, at a distance of sizeof expected; otherwise the
    // failed check prints the offset of the first byte that differs.
    const char* firstDifference =
        std::mismatch(made, made + sizeof expected, reinterpret_cast<const char*>(&expected)).first;
    CHECK(firstDifference - made == sizeof expected);
}

TEST_CASE("the settings live with the editor, and outlast the module's load")
{
    const Image original = NoiseImage(16, 12);
    std::optional<Module> module(std::in_place, ModuleFolder(), "Greyline");
    Desk desk(module->entry, original);
    REQUIRE(desk.editor.Play({ControlItem(0, GreenSource)}) == 0);
    const void* handle = desk.editor.record.parameters;

    module.reset();
    // Proves that the module has really left the process; otherwise its own static data could have
    // carried the settings.
    REQUIRE(GetModuleHandleA("Greyline.8bf") == nullptr);
    desk.editor.entry = module.emplace(ModuleFolder(), "Greyline").entry;
    desk.editor.Open(original);
    // An empty descriptor brings no value, so the green source can come only from the kept
    // parameter block.
    CHECK(desk.editor.Play({}) == 0);
    CHECK(desk.editor.image == Expected("Greyline", original, GreenSource));
    CHECK(desk.editor.record.parameters == handle);
}

TEST_CASE("the dialog shows from the menu, and on repeating until it has been confirmed")
{
    ModuleRig rig("Greyline");
    int dialogs = 0, command = 0;
    rig.user.atFilterDialog = [&](HWND dialog) {
        ++dialogs;
        SendMessageA(dialog, WM_COMMAND, command, 0);
    };

    constexpr int NoDialog = 0;
    const struct {
        int16_t (Editor::*run)();
        int command;
    } runs[] = {
        {&Editor::RunFromMenu, IDCANCEL}, {&Editor::RepeatLastRun, IDOK}, {&Editor::RepeatLastRun, NoDialog},
        {&Editor::RunFromMenu, IDCANCEL}, {&Editor::RepeatLastRun, IDOK},
    };
    // Confirming is what silences the repeat, and a cancelled run from the menu undoes it: the
    // fourth run makes the fifth show the dialog again.
    for (const auto& row : runs) {
        CAPTURE(&row - runs);
        dialogs = 0;
        // Where no dialog is expected, one that appears all the same is cancelled, which ends the
        // run and fails both checks.
        command = row.command == NoDialog ? IDCANCEL : row.command;
        CHECK((rig.editor.*row.run)() == (row.command == IDCANCEL ? 1 : 0));
        CHECK(dialogs == (row.command == NoDialog ? 0 : 1));
    }
}

TEST_CASE("the continue selector asks for nothing more, unless the user has aborted")
{
    ModuleRig rig("Lumasplit");
    Editor& editor = rig.editor;
    constexpr Rect32 Pending = {1, 2, 3, 4};
    for (const bool aborted : {true, false}) {
        CAPTURE(aborted);
        editor.intercept = [&](HostProc) { return aborted; };
        editor.big.inRect32 = editor.big.outRect32 = Pending;
        CHECK(editor.Call(SelectorContinue) == (aborted ? 1 : 0));
        // An abort must leave the request as it was; otherwise empty rectangles tell the editor
        // that nothing more is wanted.
        CHECK(editor.big.inRect32 == (aborted ? Pending : Rect32{}));
        CHECK(editor.big.outRect32 == (aborted ? Pending : Rect32{}));
    }
}

TEST_CASE("an editor without advanceState is told so once a run, and its image stays as it was")
{
    const Image original = NoiseImage(8, 6, 4, ModeRgb48);
    ModuleRig rig("Lumasplit", original);
    rig.editor.record.advanceState = nullptr;
    rig.editor.Select({2, 1, 4, 7});

    std::vector<Rect32> rows;
    rig.editor.intercept = [&](HostProc procedure) {
        // The selection is worked through row by row with one abort query for each, so this is the
        // place to note them: rows 2 and 3, from column 1 up to 7.
        if (procedure == HostProc::Abort)
            rows.push_back(rig.editor.output.rect);
        return false;
    };
    CHECK(rig.editor.Play({}) == 0);
    CHECK(rows == std::vector<Rect32>{{2, 1, 3, 7}, {3, 1, 4, 7}});
    CHECK(rig.editor.image == original);

    const auto boxes = rig.TakeBoxes();
    REQUIRE(boxes.size() == 1);
    CHECK(boxes[0].caption + ":" + boxes[0].text == "Quenmark:");

    rig.editor.Select({6, 0, 6, 8});
    CHECK(rig.editor.Play({}) == 0);
    CHECK(rig.TakeBoxes().size() == 1);

    // The record may still hold the reduction and the mask of an earlier preview.
    rig.editor.Select({2, 1, 4, 7});
    rig.editor.big.maskRect32 = {0, 0, 2, 2};
    rig.editor.record.inputRate = IntToFixed(3);
    rig.Parameters().queryForParameters = false;
    CHECK(rig.editor.Call(SelectorStart) == 0);
    CHECK(rig.editor.record.inputRate == IntToFixed(1));
    CHECK(rig.editor.big.maskRect32 == Rect32{});

    // An output row with no input to fill it must not be stored.
    uint16_t row[6 * 4];
    rig.editor.record.outData = row;
    CHECK(rig.editor.Call(SelectorContinue) == 1);
    CHECK(rig.TakeBoxes().size() == 1);
}

TEST_CASE("tracing tells of each step, but not during a drag")
{
    ModuleRig rig("Lumasplit", NoiseImage(4, 1));
    Editor& editor = rig.editor;
    editor.record.advanceState = nullptr;

    rig.Parameters().flags |= FlagTrace;
    // The trace has to show 4321, so it must be written before prepare sets the field to 0.
    editor.record.bufferSpace = 4321;
    CHECK(editor.Play({}) == 0);
    const Texts steps = {"DoPrepare:\n gStuff->bufferSpace = 4321\n (before setting it to 0)",
                         "DoStart:\n gParams->queryForParameters = 0x1", "",
                         "DoFilterRectNoAdvanceState:\n Didn't expect to come here!",
                         "DoFinish:\n Nothing much to do!"};
    CHECK(rig.TakeBoxTexts() == steps);

    rig.Parameters().flags |= FlagPreviewDragging;
    CHECK(editor.Call(SelectorPrepare) == 0);
    CHECK(rig.TakeBoxTexts() == Texts{});
}

TEST_CASE("a small editor gets the same pixels as a big one, run after run")
{
    const Image original = NoiseImage(9, 7);
    constexpr Rect32 Selection = {1, 2, 6, 8};
    for (const std::string name : {"Greyline", "Lumasplit"}) {
        CAPTURE(name);
        ModuleRig rig(name, original);
        Editor& editor = rig.editor;
        const auto filtered = [&](int16_t (Editor::*run)()) {
            editor.Open(original);
            editor.Select(Selection);
            CHECK((editor.*run)() == 0);
            return editor.image;
        };
        const Image expected = filtered(&Editor::RunFromMenu);
        REQUIRE(expected != original);

        editor.BeSmall();
        CHECK(filtered(&Editor::RunFromMenu) == expected);
        CHECK(editor.ShowAbout() == 0);

        FilterRecord& record = editor.record;
        record.descriptorParameters = nullptr, record.platformData = nullptr;
        record.bufferProcs = nullptr, record.handleProcs = nullptr;
        record.abortProc = nullptr, record.progressProc = nullptr;
        CHECK(filtered(&Editor::RepeatLastRun) == expected);
    }
}

TEST_CASE("only the bytes that count are read of a procedure's result")
{
    ModuleRig rig("Greyline");
    Editor& editor = rig.editor;
    const Image original = editor.image;

    // Zero in the bytes that count, rubbish in the rest of the register.
    static AdvanceStateProc advanceState;
    // The replacement has to convert to a plain function pointer and so cannot capture; it reaches
    // the real procedure through this static.
    advanceState = editor.record.advanceState;
    // A Boolean counts in its low byte, here 0 for no abort, and the error code below in its low
    // 16 bits. Code that tested the whole register would see an abort and a failure.
    editor.record.abortProc = std::bit_cast<Boolean (*)()>(+[] { return 0xFFFFFF00; });
    editor.record.advanceState = std::bit_cast<AdvanceStateProc>(+[] { return 0xFFFF0000 | advanceState(); });

    CHECK(editor.Play({ControlItem(0, GreenSource)}) == 0);
    CHECK(editor.image == Expected("Greyline", original, GreenSource));
}
