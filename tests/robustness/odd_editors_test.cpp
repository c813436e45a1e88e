// Editors that do what most do not.
#include <utility>
#include <xmmintrin.h>

#include "tests/support/expected.h"
#include "tests/support/rig.h"

namespace {

// Globals, because EnterMisaligned must keep the signature of an entry point and has no parameter
// to spare for them.
EntryPoint gEntry;
uintptr_t gMisalignment;

// Calls the module with the stack so many bytes off a multiple of 16, and rubbish above the selector.
[[gnu::noinline]] void EnterMisaligned(int16_t selector, void* record, intptr_t* data, int16_t* result)
{
    // Only the low 16 bits are the selector: for 3 the module finds 0x7BCD0003 on the stack and
    // must ignore the upper half.
    const intptr_t arguments[] = {0x7BCD0000 | selector, intptr_t(record), intptr_t(data), intptr_t(result)};
    const intptr_t* first = arguments;
    EntryPoint entry = gEntry;
    uintptr_t misalignment = gMisalignment;
    // The old stack pointer waits in esi, which a callee has to preserve, so restoring it also
    // drops the arguments. The four pushes take 16 bytes and leave the misalignment as it was:
    // after subtracting 4, the call is made 4 bytes below a multiple of 16. The operands sit in
    // eax, ecx and edx because esp moves meanwhile, and count as outputs because the call may
    // overwrite those registers.
    asm volatile("movl %%esp, %%esi\n\t"
                 "andl $-16, %%esp\n\t"
                 "subl %[misalignment], %%esp\n\t"
                 "pushl 12(%[first])\n\t"
                 "pushl 8(%[first])\n\t"
                 "pushl 4(%[first])\n\t"
                 "pushl (%[first])\n\t"
                 "call *%[entry]\n\t"
                 "movl %%esi, %%esp"
                 : [entry] "+a"(entry), [first] "+c"(first), [misalignment] "+d"(misalignment)
                 :
                 : "esi", "memory", "cc");
}

uint16_t X87ControlWord()
{
    uint16_t word;
    asm volatile("fnstcw %0" : "=m"(word));
    return word;
}

void SetX87ControlWord(uint16_t word)
{
    // Exceptions still pending are cleared first, or unmasking them would make a later
    // floating-point instruction trap.
    asm volatile("fnclex\n\tfldcw %0" : : "m"(word));
}

void Redraw(HWND dialog)
{
    RedrawWindow(dialog, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
}

} // namespace

TEST_CASE("the editor's floating-point mode and stack alignment neither matter nor change")
{
    // Single precision, with invalid operations, division by zero and overflow trapping.
    constexpr uint16_t StrictMode = 0x1072;
    // These are flags of the SSE status register. Inexact results are left out, since ordinary
    // rounding raises that flag.
    constexpr unsigned TrappedFlags = _MM_EXCEPT_INVALID | _MM_EXCEPT_DIV_ZERO | _MM_EXCEPT_OVERFLOW;

    // Some editors use all 16 bits. This pixel's darkest and lightest samples add up to twice white.
    Image original = NoiseImage(16, 12, 4, ModeRgb48);
    // 65535 + 1 = 65536 = 2 * 32768, so a formula that divides by twice white less this sum
    // divides by zero.
    for (int plane = 0; plane < 3; ++plane)
        original.Set(0, 0, plane, plane == 0 ? 65535 : 1);

    const uint16_t usualMode = X87ControlWord();
    for (const char* filter : AllFilters) {
        INFO(std::string(filter));
        ModuleRig rig(filter, original);
        // An ordinary run of the same module supplies the reference for the three odd ones.
        REQUIRE(rig.editor.Play({ControlItem(0, 1)}) == 0);
        const Image usual = rig.editor.image;

        // From here on the editor calls the wrapper, and the wrapper calls the module.
        gEntry = std::exchange(rig.editor.entry, EnterMisaligned);
        for (const uintptr_t misalignment : {4, 8, 12}) {
            gMisalignment = misalignment;
            // Each run starts from the original again, since Play changes the image in place.
            rig.editor.image = original;
            SetX87ControlWord(StrictMode);
            // The flags are sticky, so they are cleared to tell of this run only.
            _MM_SET_EXCEPTION_STATE(0);

            const int16_t result = rig.editor.Play({ControlItem(0, 1)});

            // Told by the flags, since not every emulator springs the traps.
            const unsigned raised = _MM_GET_EXCEPTION_STATE() & TrappedFlags;
            const uint16_t mode = X87ControlWord();
            // The checks themselves should not run in the strict mode, so it ends before the first
            // of them.
            SetX87ControlWord(usualMode);
            CHECK(result == 0);
            CHECK(raised == 0);
            CHECK(mode == StrictMode);
            CHECK(Difference(rig.editor.image, usual) == "");
        }
    }
}

TEST_CASE("an editor that calls again while the dialog is open gets its about box but no second run")
{
    ModuleRig rig("Tintflip");
    const Image original = rig.editor.image;
    // Shares the module but has its own record, and an image of another size and depth, so any
    // mixing of the two would show.
    Editor otherDocument(rig.editor.entry, NoiseImage(5, 40, 4, ModeRgb48));

    int aboutBoxes = 0;
    const auto script = [&](HWND dialog) {
        rig.user.atAboutBox = [&](HWND box) {
            ++aboutBoxes;
            // Makes the dialog paint while the about box is open above it.
            Redraw(dialog);
            SendMessageA(box, WM_COMMAND, IDOK, 0);
        };
        CHECK(rig.editor.ShowAbout() == 0);
        CHECK(otherDocument.Play({ControlItem(0, 9)}) == 1);
        Redraw(dialog);
    };
    // OK still applies the dialog's own setting of 255, not the 9 of the refused run.
    CHECK(rig.InDialog(script, IDOK) == 0);
    CHECK(aboutBoxes == 1);
    CHECK(Difference(rig.editor.image, Expected("Tintflip", original, 255)) == "");
}

TEST_CASE("an editor that calls again from inside the final run gets its about box but no second run")
{
    const Image original = NoiseImage(16, 12), other = NoiseImage(5, 40, 4, ModeRgb48);
    for (const HostProc caller : {HostProc::Progress, HostProc::Abort, HostProc::AdvanceState}) {
        CAPTURE(caller);
        ModuleRig rig("Tintflip", original);
        Editor otherDocument(rig.editor.entry, other);
        int aboutBoxes = 0;
        // The handler in place is copied into the new one before being replaced, so that close
        // does not call the new handler itself.
        rig.user.atAboutBox = [&, close = rig.user.atAboutBox](HWND box) {
            ++aboutBoxes;
            close(box);
        };
        rig.editor.intercept = [&](HostProc procedure) {
            // The second call lies inside the run, and matching one count exactly keeps the about
            // box to a single showing.
            if (procedure == caller && rig.editor.calls[procedure] == 2) {
                CHECK(rig.editor.ShowAbout() == 0);
                CHECK(otherDocument.Play({ControlItem(0, 9)}) == 1);
                CHECK(otherDocument.Call(SelectorStart) == 1);
            }
            return false;
        };
        CHECK(rig.editor.Play({ControlItem(0, 200)}) == 0);
        CHECK(aboutBoxes == 1);
        CHECK(Difference(rig.editor.image, Expected("Tintflip", original, 200)) == "");

        // The refusals must not outlast the first run: the same editor now gets its turn.
        CHECK(otherDocument.Play({ControlItem(0, 9)}) == 0);
        CHECK(Difference(otherDocument.image, Expected("Tintflip", other, 9)) == "");
    }
}

TEST_CASE("no second run starts from behind a message box of the first")
{
    ModuleRig rig("Alphadrop");
    Editor layer(rig.editor.entry, NoiseImage(5, 4, 4));
    rig.user.answer = [&](const SeenBox&) {
        CHECK(layer.Play({}) == 1);
        return IDOK;
    };
    CHECK(rig.editor.Play({}) == 0);
    // The one box is the first run's; the refused run adds none.
    CHECK(rig.TakeBoxes().size() == 1);
}

TEST_CASE("a dialog that goes down with the editor's window counts as cancelled, and the next one works")
{
    ModuleRig rig("Greyline", NoiseImage(16, 12, 3, ModeRgb48));
    const Image original = rig.editor.image;
    HWND owner = CreateWindowA("STATIC", "", WS_POPUP, 0, 0, 600, 500, nullptr, nullptr, nullptr, nullptr);
    rig.editor.platform.hwnd = owner;

    const auto script = [&](HWND dialog) {
        Redraw(dialog);
        // The button goes down and never up, so the window disappears in the middle of a press.
        SendMessageA(dialog, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(100, 100));
        // Windows destroys owned windows along with their owner, so the dialog ends without OK or
        // Cancel.
        DestroyWindow(owner);
    };
    CHECK(rig.InDialog(script) == 1);

    // The next dialog needs a living owner.
    rig.editor.platform.hwnd = EditorWindow();
    CHECK(rig.editor.RunFromMenu() == 0);
    CHECK(Difference(rig.editor.image, Expected("Greyline", original)) == "");
}
