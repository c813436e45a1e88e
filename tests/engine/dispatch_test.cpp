/*
 * Checks how DispatchFilterEvent passes events to the program's handlers, and what becomes of a
 * processor fault or a raised exception inside one. Small functions cause the faults, Rig plays
 * the editor and records events, message boxes and fault codes, and the tests compare those
 * records with the run's result. A fault known by name gives -128 and cancels a final run, though
 * the after-run event still arrives, while in the preview the dialog goes on. The Take functions
 * empty the records they return, so a later check sees new entries only.
 */
#include "engine/dispatch.h"

#include "engine/tile.h"
#include "host/finally.h"
#include "tests/support/rig.h"

namespace {

using Events = std::vector<FilterEvent>;
using Codes = std::vector<DWORD>;

// In assembly, where neither the compiler nor its sanitizer can put another fault in their place.
void DivideByZero()
{
    // The divisor is zero, so the fault comes whatever eax and edx hold. The clobber list names
    // the registers involved, so the compiler keeps nothing of its own in them.
    asm volatile("xorl %%ecx, %%ecx; divl %%ecx" : : : "eax", "ecx", "edx", "cc");
}

void WriteThroughNull()
{
    asm volatile("movl $0, (%0)" : : "r"(0));
}

void OverflowStack()
{
    // The call targets itself and pushes a return address each time without ever returning, until
    // the stack runs out.
    asm volatile("1: call 1b");
}

// The code is a template argument so that each instance is a plain function without parameters, as
// the tables of faults need.
template <DWORD Code>
void Raise()
{
    RaiseException(Code, 0, 0, nullptr);
}

const Texts DivideBox = {"Integer (zero-)divide error!\n\n"};

} // namespace

TEST_CASE("each event reaches its own handler, and an unknown one reaches none")
{
    Rig rig;
    rig.InPixelStep([&] {
        // The rect event is sent by hand below. With its handler emptied it is still recorded but
        // does nothing more.
        rig.program.filterRect = nullptr;
        // Gives an answer that can be told from the 1 of the other events: 76 + 1 = 77.
        rig.program.control = [](const ControlEvent& event) { return event.argument + 1; };
        rig.program.events.clear();
        const ControlEvent event = {12, EvValueChanged, 76, WM_HSCROLL, 2, 3};
        SetCurrentEvent(event);

        // -1 becomes the largest uint32_t. Eight numbers go out but only five events are recorded,
        // so the other three reached no handler.
        for (const uint32_t number : {0, 2, 3, 4, 5, 6, 256, -1})
            CHECK(DispatchFilterEvent(number, gRuntime) == 1);
        CHECK(DispatchFilterEvent(1, gRuntime) == 77);

        CHECK(rig.program.events == Events{FilterEventStart, FilterEventDialogCreated, FilterEventBeforeRun,
                                           FilterEventRect, FilterEventAfterRun});
        CHECK(rig.program.controlEvents == std::vector{event});
    });
}

TEST_CASE("a fault in the pixel step is named in a box and cancels the run, and the next run works")
{
    const struct {
        void (*fault)();
        std::string text;
    } cases[] = {
        {DivideByZero, "Integer (zero-)divide error!"},
        {WriteThroughNull, "Memory access violation!"},
        {[] { asm volatile("ud2"); }, "Illegal instruction!"},
        {[] { asm volatile("hlt"); }, "Privileged instruction!"},
        {OverflowStack, "Stack overflow!"},
        // Raised, because an emulated processor reports these under other codes or not at all.
        {Raise<0xC0000095>, "Integer overflow!"},
        {Raise<0xC000008C>, "Array bounds exceeded!"},
        {Raise<0xC0000090>, "Floating-point invalid operation!"},
        {Raise<0xC000008D>, "Floating-point denormal operand!"},
        {Raise<0xC000008E>, "Floating-point divide by zero!"},
        {Raise<0xC000008F>, "Floating-point inexact result!"},
        {Raise<0xC0000092>, "Floating-point stack overflow!"},
        {Raise<0xC0000093>, "Floating-point underflow!"},
        {Raise<0xC0000091>, "Floating-point overflow!"},
    };
    // One rig serves all rows, so each fault also has to leave the framework fit for the next run.
    Rig rig;
    for (const auto& row : cases) {
        INFO(row.text);
        rig.program.events.clear();
        CHECK(rig.InPixelStep(row.fault) == -128);
        // The after-run event arrives although the rect handler never finished, so a program can
        // still clean up there.
        CHECK(rig.program.events == Events{FilterEventBeforeRun, FilterEventRect, FilterEventAfterRun});

        const std::vector<SeenBox> boxes = rig.TakeBoxes();
        REQUIRE(boxes.size() == 1);
        CHECK(boxes[0].text == row.text + "\n\n");
        CHECK(boxes[0].caption == "Error Message");
        CHECK(boxes[0].icon == MB_ICONERROR);
        CHECK(boxes[0].owner == nullptr);
    }
    rig.TakeFaults();
    CHECK(rig.InPixelStep([] {}) == 0);
}

TEST_CASE("only a stack overflow is reported after unwinding, and it is caught again and again")
{
    // Static, so that the lambda given to Finally can set it without a capture.
    static bool unwound;
    Rig rig;
    std::vector<bool> unwoundAtBox;
    rig.user.answer = [&](const SeenBox&) {
        // Runs when the box is shown, and so notes whether the step's locals had been destroyed by
        // then.
        unwoundAtBox.push_back(unwound);
        return IDOK;
    };
    // Two overflows in a row matter: Windows can report a stack overflow only while the thread's
    // guard page is in place, so it must have been restored after the first.
    for (const auto fault : {OverflowStack, OverflowStack, DivideByZero, OverflowStack}) {
        unwound = false;
        const auto step = [&] {
            const Finally note([] { unwound = true; });
            fault();
        };
        CHECK(rig.InPixelStep(step) == -128);
    }
    // For the division the box comes first and the unwinding after it. An overflow leaves hardly
    // any stack to show a box with, so there the order is reversed.
    CHECK(unwoundAtBox == std::vector{true, true, false, true});
    const std::string overflow = "Stack overflow!\n\n";
    CHECK(rig.TakeBoxTexts() == Texts{overflow, overflow, DivideBox[0], overflow});
    rig.TakeFaults();
}

TEST_CASE("Ctrl+C cancels in silence, and an unlisted exception is left to the outer guard")
{
    const Texts framework = {"Sorry, a framework error occured."};
    const struct {
        void (*fault)();
        int16_t result;
        Texts boxes;
        int afterRuns;
    } cases[] = {
        {Raise<0xC000013A>, -128, {}, 1},
        {[] { asm volatile("int3"); }, 1, framework, 0},
        {Raise<0xE0001234>, 1, framework, 0},
    };
    for (const auto& row : cases) {
        Rig rig;
        // Gives the run a buffer to release. The empty list below then shows that it is freed even
        // in the rows where no after-run event comes.
        rig.program.beforeRun = [] { gRuntime->wantTileBuffer[0] = true; };
        CHECK(rig.InPixelStep(row.fault) == row.result);
        CHECK(rig.TakeBoxTexts() == row.boxes);
        CHECK(rig.program.Count(FilterEventAfterRun) == row.afterRuns);
        CHECK(rig.editor.buffers.empty());
        CHECK(rig.InPixelStep([] {}) == 0);
    }
}

TEST_CASE("a fault in any handler of the final run cancels it, and no later strip is asked for")
{
    const struct {
        // A pointer to a member lets one loop plant the fault in a different handler for each row.
        // In the last row all three strips are done before the fault, with one request more than
        // there are strips.
        std::function<void()> TestProgram::*handler;
        int strips, requests;
    } cases[] = {
        {&TestProgram::beforeRun, 0, 0},
        {&TestProgram::filterRect, 1, 1},
        {&TestProgram::afterRun, 3, 4},
    };
    for (const auto& row : cases) {
        Rig rig(NoiseImage(2, 250));
        // Has to come before the fault is planted, which in the first row replaces this handler.
        // That run ends before its first strip, so it does not miss the setting.
        rig.program.beforeRun = [] { gRuntime->tiledRun = true; };
        rig.program.*row.handler = DivideByZero;

        CHECK(rig.editor.Play({}) == -128);
        CHECK(rig.program.Count(FilterEventRect) == row.strips);
        CHECK(rig.program.Count(FilterEventAfterRun) == 1);
        CHECK(rig.editor.calls[HostProc::AdvanceState] == row.requests);
        CHECK(rig.TakeBoxTexts() == DivideBox);
        CHECK(rig.TakeFaults() == Codes{EXCEPTION_INT_DIVIDE_BY_ZERO});
    }
}

TEST_CASE("a fault in the preview is shown over the dialog, and the pass and the dialog go on")
{
    Rig rig;
    const auto script = [&](HWND dialog) {
        for (const auto handler :
             {&TestProgram::beforeRun, &TestProgram::filterRect, &TestProgram::afterRun}) {
            // Cleared so that one pass is looked at alone. Unlike in the final run, the rect event
            // must follow even when the before-run handler faulted.
            rig.program.events.clear();
            rig.program.*handler = DivideByZero;
            ProcessTile(gGlobals);
            rig.program.*handler = nullptr;
            CHECK(rig.program.events == Events{FilterEventBeforeRun, FilterEventRect, FilterEventAfterRun});
        }

        // The comma gives the lambda an int to return, though the division keeps it from getting
        // that far.
        rig.program.control = [](const ControlEvent&) { return DivideByZero(), 0; };
        CHECK(DispatchFilterEvent(FilterEventControl, gRuntime) == -128);
        rig.program.control = nullptr;

        CHECK(gGlobals->result == 0);
        // Three passes and one control event make four faults.
        CHECK(rig.TakeFaults() == Codes(4, EXCEPTION_INT_DIVIDE_BY_ZERO));
        const std::vector<SeenBox> boxes = rig.TakeBoxes();
        CHECK(boxes.size() == 4);
        for (const SeenBox& box : boxes)
            CHECK(box.owner == dialog);
    };
    CHECK(rig.InDialog(script, IDOK) == 0);
}

TEST_CASE("a fault in a nested handler ends that handler alone")
{
    Rig rig;
    rig.program.control = [](const ControlEvent&) { return WriteThroughNull(), 0; };
    const auto step = [] {
        // Getting past this condition shows that the step went on after the fault in the control
        // handler. Its own fault then adds the second box and cancels the run.
        if (DispatchFilterEvent(FilterEventControl, gRuntime) == -128)
            DivideByZero();
    };
    CHECK(rig.InPixelStep(step) == -128);
    CHECK(rig.TakeBoxTexts() == Texts{"Memory access violation!\n\n", DivideBox[0]});
    CHECK(rig.TakeFaults() == Codes{EXCEPTION_ACCESS_VIOLATION, EXCEPTION_INT_DIVIDE_BY_ZERO});
}
