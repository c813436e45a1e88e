// What a test works with: an editor, a user at its screen, and a filter.
#pragma once

#include "host/parameter_block.h"
#include "tests/support/printing.h"
#include "tests/support/test_program.h"
#include "tools/test_host/module.h"
#include "tools/test_host/user.h"

using Texts = std::vector<std::string>;

// The same for the same arguments, with samples over the mode's whole range.
Image NoiseImage(int width, int height, int planes = 3, ImageMode mode = ModeRgb, unsigned seed = 1);

// The folder of the shipped modules, or of their twins in which undefined behaviour traps.
enum class Build { Shipped, Checked };
std::string ModuleFolder(Build build = Build::Shipped);

// Where the full filters remember their dialog's size.
std::string DialogStatePath();

// At its end it fails the test for anything left over: a message box or fault that the test did not
// take, a complaint of the editor's, a host buffer, a window, or the editor's window disabled.
struct Desk {
    Editor editor;
    User user;

    Desk(EntryPoint entry, Image image);
    ~Desk();

    // The block that the editor keeps for the filter, which is made to create it if need be.
    ParameterBlock& Parameters();

    // The message boxes since the last call.
    std::vector<SeenBox> TakeBoxes();
    Texts TakeBoxTexts();

    // The codes of the processor faults in our own code since the last call, whoever handled them.
    static std::vector<DWORD> TakeFaults();

    // Runs the filter from the menu, and the script once its dialog shows. If the script leaves the
    // dialog open, it is closed with the command. Answers the run's result.
    int16_t InDialog(const std::function<void(HWND dialog)>& script, int command = IDCANCEL);
};

// With one of the nine modules, freshly loaded, and no dialog size remembered.
struct ModuleRig : Module, Desk {
    explicit ModuleRig(const std::string& name, Image image = NoiseImage(16, 12),
                       Build build = Build::Shipped);
};

// With the framework that is linked into the test, and the test program.
struct Rig : Desk {
    TestProgram program;

    explicit Rig(Image image = NoiseImage(16, 12));

    // As the desk's, but the script waits for the first preview pass, and starts with empty event lists.
    int16_t InDialog(const std::function<void(HWND dialog)>& script, int command = IDCANCEL);

    // Plays the filter without a dialog, with the body as its pixel step.
    int16_t InPixelStep(const std::function<void()>& body);
};
