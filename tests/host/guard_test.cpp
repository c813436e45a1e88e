/*
 * Raises real faults and software exceptions under Guarded and checks what the guard answers,
 * which filters and clean-ups run and in what order, and that the handler chain, the registers and
 * the floating-point state come back. Filters and Finally actions add letters to gTrail, so that a
 * string shows the order of events; the Chain fixture empties it for each test and afterwards
 * compares the head of the handler chain. Some tests send the fault through a whole call of a
 * module, from a host procedure or a missing record, and check the result and the message box as
 * well.
 */
#include <xmmintrin.h>

#include "host/finally.h"
#include "host/globals.h"
#include "host/guard.h"
#include "tests/support/rig.h"

namespace {

constexpr char FrameworkErrorText[] = "Sorry, a framework error occured.";
constexpr DWORD PrivateCode = 0xE0001234;

// What the filters and clean-up actions did, a letter each.
std::string gTrail;

// In assembly, where the sanitizer cannot come between.
void TouchNothing()
{
    asm volatile("movl $0, 0" ::: "memory");
}

void DivideByZero()
{
    asm volatile("xorl %%ecx, %%ecx\n\tdivl %%ecx" ::: "eax", "ecx", "edx", "memory");
}

void ExhaustStack()
{
    asm volatile("1: call 1b" ::: "memory");
}

void RaisePrivateCode()
{
    RaiseException(PrivateCode, 0, 0, nullptr);
}

template <char Letter>
void Note()
{
    gTrail += Letter;
}

template <char Letter, int Answer>
int NoteAndAnswer(EXCEPTION_POINTERS*)
{
    Note<Letter>();
    return Answer;
}

// A frame of other code's, such as the editor's, that is unwound on the way.
void InForeignFrame(void (*body)())
{
    // Called in both passes: s marks the search for a taker, u the unwinding. It declines each
    // time, so the frame only watches.
    const auto handler = [](EXCEPTION_RECORD* exception, void*, CONTEXT*, void*) {
        gTrail += exception->ExceptionFlags & EXCEPTION_UNWIND ? 'u' : 's';
        return ExceptionContinueSearch;
    };
    // The layout is the system's: the previous head first, then the handler. The frame must lie on
    // the stack, and volatile makes sure that both entries are stored before it is linked in.
    const volatile DWORD frame[] = {__readfsdword(0), reinterpret_cast<DWORD>(+handler)};
    __writefsdword(0, reinterpret_cast<DWORD>(frame));
    body();
    __writefsdword(0, frame[0]);
}

// Every case starts with an empty trail, and has to leave the handler chain as it found it.
struct Chain {
    DWORD head = __readfsdword(0);

    Chain() { gTrail.clear(); }

    ~Chain()
    {
        CHECK(__readfsdword(0) == head);
        CHECK(PendingActionCount() == 0);
    }
};

} // namespace

TEST_CASE_FIXTURE(Chain, "a guard answers the code of the fault that ended its body")
{
    const struct {
        void (*body)();
        DWORD code;
    } cases[] = {
        {[] {}, 0},
        {TouchNothing, EXCEPTION_ACCESS_VIOLATION},
        {DivideByZero, EXCEPTION_INT_DIVIDE_BY_ZERO},
        {[] { asm volatile("ud2"); }, EXCEPTION_ILLEGAL_INSTRUCTION},
        {[] { asm volatile("hlt"); }, EXCEPTION_PRIV_INSTRUCTION},
        {[] { asm volatile("int3"); }, EXCEPTION_BREAKPOINT},
        {RaisePrivateCode, PrivateCode},
        {[] { RaiseException(PrivateCode, EXCEPTION_NONCONTINUABLE, 0, nullptr); }, PrivateCode},
        // The second overflow is survived only if the first has given the stack its guard page back.
        {ExhaustStack, EXCEPTION_STACK_OVERFLOW},
        {ExhaustStack, EXCEPTION_STACK_OVERFLOW},
    };
    for (const auto& row : cases) {
        CAPTURE(row.code);
        bool ranToEnd = false;
        const auto body = [&] {
            row.body();
            ranToEnd = true;
        };
        CHECK(Guarded(HandleEveryException, body).value_or(0) == row.code);
        CHECK(ranToEnd == (row.code == 0));
        CHECK(__readfsdword(0) == head);
    }
    Desk::TakeFaults();
}

TEST_CASE_FIXTURE(Chain, "the innermost guard that wants a fault gets it, and only then is anything unwound")
{
    constexpr ExceptionFilter OuterTakes = NoteAndAnswer<'O', EXCEPTION_EXECUTE_HANDLER>;
    const struct {
        ExceptionFilter inner;
        // s is the foreign frame's search pass. If the inner filter takes the fault (I), the
        // foreign frame is unwound (u), c and b run in reverse order of construction, the dot
        // follows the inner guard, and a ends the outer body. If it declines, O takes the fault,
        // and u, c, b and a follow without a dot, as the outer body is left as well.
        std::string trail;
        DWORD outerCode;
    } cases[] = {
        {NoteAndAnswer<'I', EXCEPTION_EXECUTE_HANDLER>, "sIucb.a", 0},
        {NoteAndAnswer<'I', EXCEPTION_CONTINUE_SEARCH>, "sIOucba", PrivateCode},
    };
    for (const auto& row : cases) {
        gTrail.clear();
        const auto innerBody = [] {
            const Finally first(Note<'b'>), second(Note<'c'>);
            InForeignFrame(RaisePrivateCode);
        };
        const auto outerBody = [&] {
            const Finally cleanUp(Note<'a'>);
            CHECK(Guarded(row.inner, innerBody).value_or(0) == PrivateCode);
            Note<'.'>();
        };
        CHECK(Guarded(OuterTakes, outerBody).value_or(0) == row.outerCode);
        CHECK(gTrail == row.trail);
    }
}

TEST_CASE_FIXTURE(Chain, "a guard that has ended catches nothing more")
{
    const auto body = [] {
        constexpr ExceptionFilter Takes = NoteAndAnswer<'I', EXCEPTION_EXECUTE_HANDLER>;
        // One guard ends normally and the next by a fault, which accounts for the single I. The
        // division that follows must then pass both by and reach the guard outside.
        Guarded(Takes, [] {});
        Guarded(Takes, RaisePrivateCode);
        DivideByZero();
    };
    CHECK(Guarded(HandleEveryException, body).value_or(0) == EXCEPTION_INT_DIVIDE_BY_ZERO);
    CHECK(gTrail == "I");
    Desk::TakeFaults();
}

TEST_CASE_FIXTURE(Chain,
                  "a filter can guard its own work, and a clean-up that faults does not stop the others")
{
    const ExceptionFilter filter = [](EXCEPTION_POINTERS*) {
        CHECK(Guarded(HandleEveryException, DivideByZero).value_or(0) == EXCEPTION_INT_DIVIDE_BY_ZERO);
        return int(EXCEPTION_EXECUTE_HANDLER);
    };
    const auto body = [] {
        // Destroyed in reverse order: b is noted, the middle one faults, and a must still be
        // noted. The answer stays the code of the first exception.
        const Finally first(Note<'a'>), broken(TouchNothing), last(Note<'b'>);
        RaisePrivateCode();
    };
    CHECK(Guarded(filter, body).value_or(0) == PrivateCode);
    CHECK(gTrail == "ba");
    Desk::TakeFaults();
}

TEST_CASE_FIXTURE(Chain,
                  "a fault in a shipped module's call is reported as a failure, and the next run is exact")
{
    const Image original = NoiseImage(8, 6);
    ModuleRig rig("Lumasplit", original);
    Editor& editor = rig.editor;
    REQUIRE(editor.Play({}) == 0);
    const Image filtered = editor.image;

    // The second time that the editor is asked about aborting, a tile is being processed.
    const struct {
        HostProc faulting;
        int ordinal;
        void (*fault)();
    } cases[] = {
        {HostProc::OpenRead, 1, DivideByZero},  {HostProc::AdvanceState, 1, ExhaustStack},
        {HostProc::Abort, 2, TouchNothing},     {HostProc::Progress, 1, RaisePrivateCode},
        {HostProc::OpenWrite, 1, TouchNothing},
    };
    for (const auto& row : cases) {
        CAPTURE(&row - cases);
        editor.Open(original);
        editor.intercept = [&](HostProc procedure) {
            if (procedure == row.faulting && editor.calls[procedure] == row.ordinal)
                row.fault();
            return false;
        };
        CHECK(editor.Play({}) == 1);
        CHECK(editor.image == original);
        const auto boxes = rig.TakeBoxes();
        REQUIRE(boxes.size() == 1);
        CHECK(boxes[0].text == FrameworkErrorText);
        CHECK(boxes[0].caption == "Error");
        rig.TakeFaults();

        // The failed run left the image as it was, so it need not be opened again for the exact
        // run.
        editor.intercept = nullptr;
        CHECK(editor.Play({}) == 0);
        CHECK(editor.image == filtered);
    }
}

TEST_CASE_FIXTURE(Chain,
                  "a fault that the program's guard declines frees the tile buffers and stores no globals")
{
    Rig rig;
    rig.program.beforeRun = [] { gRuntime->wantTileBuffer[0] = gRuntime->wantTileBuffer[3] = 1; };
    const auto faultingStep = [&] {
        CHECK(rig.editor.buffers.size() == 2);
        // Changed in the globals of the running call only; the fault must keep it from being
        // stored, so the next call finds 0.
        gGlobals->previewFrame.right = 99;
        asm volatile("int3");
    };
    CHECK(rig.InPixelStep(faultingStep) == 1);
    CHECK(rig.TakeBoxTexts() == Texts{FrameworkErrorText});
    CHECK(rig.editor.buffers.empty());

    CHECK(rig.InPixelStep([] { CHECK(gGlobals->previewFrame.right == 0); }) == 0);
}

TEST_CASE_FIXTURE(Chain, "after a fault the editor has its registers back")
{
    ModuleRig rig("Lumasplit");
    // The assembly below reaches the fields by offset: the four saved registers at 0 to 12, entry
    // at 16, data at 20 and result at 24. Their order and sizes must stay in step with it.
    struct {
        uintptr_t saved[4];
        EntryPoint entry;
        intptr_t* data;
        int16_t result;
    } call = {{}, rig.entry, &rig.editor.data, 0};

    // The missing record faults deep in the module, whose frames have these registers in use.
    auto* pointer = &call;
    // ebp and the pointer are pushed first, as the call may change eax and ebp is loaded with a
    // test value. The arguments go from last to first, with 0 for the record, and the caller takes
    // their 16 bytes off again. What the four registers hold then goes into saved before ebp is
    // restored.
    asm volatile(
        "pushl %%ebp\n\tpushl %%eax\n\t"
        "movl $1, %%ebx\n\tmovl $2, %%esi\n\tmovl $3, %%edi\n\tmovl $4, %%ebp\n\t"
        "leal 24(%%eax), %%ecx\n\t"
        "pushl %%ecx\n\tpushl 20(%%eax)\n\tpushl $0\n\tpushl %[selector]\n\t"
        "call *16(%%eax)\n\t"
        "addl $16, %%esp\n\tpopl %%eax\n\t"
        "movl %%ebx, (%%eax)\n\tmovl %%esi, 4(%%eax)\n\tmovl %%edi, 8(%%eax)\n\tmovl %%ebp, 12(%%eax)\n\t"
        "popl %%ebp"
        : "+a"(pointer)
        : [selector] "i"(SelectorStart)
        : "ebx", "ecx", "edx", "esi", "edi", "memory", "cc");

    CHECK(std::vector(call.saved, call.saved + 4) == std::vector<uintptr_t>{1, 2, 3, 4});
    CHECK(call.result == 1);
    CHECK(rig.TakeBoxTexts() == Texts{FrameworkErrorText});
    CHECK(rig.TakeFaults() == std::vector<DWORD>{EXCEPTION_ACCESS_VIOLATION});
}

TEST_CASE_FIXTURE(Chain, "after a fault the floating-point state is as it was at the guard's entry")
{
    struct X87Environment {
        uint32_t control, status, tags, pointers[4];
    };
    static constexpr uint16_t EditorsMode = 0x0E72, StrayMode = 0x0360;
    constexpr unsigned EditorsMxcsr = _MM_MASK_MASK | _MM_ROUND_UP | _MM_FLUSH_ZERO_ON;

    // Leaves other modes, a number on the stack, and a division by zero that is still to be raised.
    static constexpr auto Disturb = [] {
        _mm_setcsr(_MM_MASK_MASK | _MM_ROUND_DOWN | _MM_EXCEPT_INEXACT);
        // Loads 1 and then 0 and divides 1 by 0. The x87 unit holds an unmasked exception back
        // until its next waiting instruction, so the fault is still pending when this ends.
        asm volatile("fldcw %0\n\tfld1\n\tfldz\n\tfdivr %%st(1), %%st" : : "m"(StrayMode));
    };
    void (*const bodies[])() = {
        TouchNothing,
        [] { Disturb(), TouchNothing(); },
        [] { Disturb(), RaisePrivateCode(); },
        [] {
            // Here the state is disturbed during the unwinding, so restoring it only before the
            // clean-ups would not be enough.
            const Finally broken([] { Disturb(), TouchNothing(); });
            RaisePrivateCode();
        },
    };
    // Like one that shows a box, it must not meet the pending exception.
    const ExceptionFilter filter = [](EXCEPTION_POINTERS*) {
        asm volatile("fwait");
        return int(EXCEPTION_EXECUTE_HANDLER);
    };
    for (const auto& body : bodies) {
        CAPTURE(&body - bodies);
        X87Environment usual, after;
        const unsigned usualMxcsr = _mm_getcsr();
        // fnstenv saves the state and masks all exceptions, fnclex drops the old flags, and fldcw
        // then sets the mode that the guard has to bring back.
        asm volatile("fnstenv %0\n\tfnclex\n\tfldcw %1" : "=m"(usual) : "m"(EditorsMode));
        _mm_setcsr(EditorsMxcsr);

        const bool faulted = Guarded(filter, body).has_value();

        const unsigned mxcsr = _mm_getcsr();
        asm volatile("fnstenv %0\n\tfninit\n\tfldenv %1" : "=m"(after) : "m"(usual));
        _mm_setcsr(usualMxcsr);
        CHECK(faulted);
        CHECK(mxcsr == EditorsMxcsr);
        CHECK(LOWORD(after.control) == EditorsMode);
        CHECK(LOBYTE(after.status) == 0);
        // There are two bits for each of the eight registers, and 11 means empty, so nothing may
        // be left on the stack.
        CHECK(LOWORD(after.tags) == 0xFFFF);
    }
    Desk::TakeFaults();
}
