/*
 * Sets up the surroundings in which a test runs a filter, and checks at the end that nothing was
 * left behind. A desk joins an editor with a user; one variant takes its filter from a module on
 * disk, the other from the linked framework with the test's handlers. Dialog scripts run inside
 * the filter's own call, so a failure in them is kept and thrown again once that call has
 * returned. Faults go from a process-wide handler into a global list, which a test must empty if
 * it expects any.
 */
#include "tests/support/rig.h"

#include <random>
#include <shlobj.h>
#include <utility>

#include "dialog/preview_request.h"
#include "dialog/window.h"
#include "host/entry.h"
#include "host/memory.h"

namespace {

// Not a vector: the handler may run with next to no stack.
DWORD gFaults[64];
size_t gFaultCount;

std::string PathOf(HMODULE module)
{
    char path[MAX_PATH] = "";
    GetModuleFileNameA(module, path, sizeof path);
    return path;
}

// Wine's own libraries fault on purpose at times.
bool IsOurCode(void* address)
{
    HMODULE module = nullptr;
    // The lookup takes no reference on the module, so there is nothing to release afterwards.
    constexpr DWORD Lookup =
        GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT;
    // An address in no module counts as ours too, as after a jump to a bad pointer. A filter
    // module is known by its exported entry point.
    return !GetModuleHandleExW(Lookup, static_cast<const wchar_t*>(address), &module) ||
           module == GetModuleHandleW(nullptr) || GetProcAddress(module, "ENTRYPOINT");
}

LONG CALLBACK NoteFault(EXCEPTION_POINTERS* fault)
{
    const DWORD code = fault->ExceptionRecord->ExceptionCode;
    const bool fromProcessor = code == EXCEPTION_ACCESS_VIOLATION || code == EXCEPTION_ILLEGAL_INSTRUCTION ||
                               code == EXCEPTION_INT_DIVIDE_BY_ZERO;
    if (fromProcessor && gFaultCount < std::size(gFaults) &&
        IsOurCode(fault->ExceptionRecord->ExceptionAddress))
        gFaults[gFaultCount++] = code;
    // The handler only takes notes: the search goes on, so guards further down still get the
    // fault. Once the array is full, later faults are not noted.
    return EXCEPTION_CONTINUE_SEARCH;
}

Texts OwnedWindows()
{
    Texts classes;
    // The lambda captures nothing, as a Windows callback must, so the list travels in the LPARAM.
    // #32770 is the system's class for dialogs, message boxes included.
    const auto note = [](HWND window, LPARAM found) WINAPI -> BOOL {
        char name[64] = "";
        GetClassNameA(window, name, sizeof name);
        if (name == std::string("#32770") || name == std::string("tooltips_class32"))
            reinterpret_cast<Texts*>(found)->emplace_back(name);
        return TRUE;
    };
    EnumThreadWindows(GetCurrentThreadId(), note, reinterpret_cast<LPARAM>(&classes));
    return classes;
}

} // namespace

Image NoiseImage(int width, int height, int planes, ImageMode mode, unsigned seed)
{
    Image image(width, height, planes, mode);
    std::minstd_rand random(seed);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // The remainder is taken by White() + 1 so that white itself can occur.
            for (int plane = 0; plane < planes; ++plane)
                image.Set(x, y, plane, int((random() >> 4) % (image.White() + 1)));
        }
    }
    return image;
}

std::string ModuleFolder(Build build)
{
    std::string folder = PathOf(nullptr);
    // Drops the program's name and then its folder: C:\a\b\test.exe becomes C:\a, and the modules
    // are in C:\a\dist or C:\a\checked.
    for (int level = 0; level < 2; ++level)
        folder.erase(folder.rfind('\\'));
    return folder + (build == Build::Shipped ? "\\dist" : "\\checked");
}

std::string DialogStatePath()
{
    char appData[MAX_PATH] = "";
    SHGetFolderPathA(nullptr, CSIDL_APPDATA, nullptr, SHGFP_TYPE_CURRENT, appData);
    return appData + std::string("\\Quenmark\\Vardolix2\\VXdialog.ini");
}

Desk::Desk(EntryPoint entry, Image image) : editor(entry, std::move(image))
{
    // Being static, it is registered once per process, however many desks there are. TRUE puts it
    // first in the chain, so it also sees faults that a guard handles later.
    [[maybe_unused]] static void* const watcher = AddVectoredExceptionHandler(TRUE, NoteFault);
}

Desk::~Desk()
{
    // CHECK goes on after a failure, so all leftovers are reported; REQUIRE would throw out of a
    // destructor. Taking the faults also empties the global list for the next test.
    CHECK(TakeBoxTexts() == Texts{});
    CHECK(TakeFaults() == std::vector<DWORD>{});
    CHECK(editor.complaints == Texts{});
    CHECK(editor.LiveObjects() == 0);
    CHECK(OwnedWindows() == Texts{});
    CHECK(IsWindowEnabled(EditorWindow()));
    CHECK_FALSE(user.failure);
}

ParameterBlock& Desk::Parameters()
{
    if (!editor.record.parameters)
        editor.Call(SelectorParameters);
    return *static_cast<ParameterBlock*>(static_cast<PluginHandle*>(editor.record.parameters)->data);
}

std::vector<SeenBox> Desk::TakeBoxes()
{
    return std::exchange(user.boxes, {});
}

Texts Desk::TakeBoxTexts()
{
    Texts texts;
    for (const SeenBox& box : TakeBoxes())
        texts.push_back(box.text);
    return texts;
}

std::vector<DWORD> Desk::TakeFaults()
{
    // The exchange gives the old count as the end of the copied range and resets it, so the next
    // fault overwrites the first entry.
    return {gFaults, gFaults + std::exchange(gFaultCount, 0)};
}

int16_t Desk::InDialog(const std::function<void(HWND)>& script, int command)
{
    bool finished = false;
    // The earlier callback is kept and put back after the run. A script that throws leaves
    // finished false, and one that has closed the dialog itself gets no second command.
    const auto usual = std::exchange(user.atFilterDialog, [&](HWND dialog) {
        script(dialog);
        finished = true;
        if (IsWindowVisible(dialog))
            SendMessageA(dialog, WM_COMMAND, command, 0);
    });
    const int16_t result = editor.RunFromMenu();
    user.atFilterDialog = usual;

    // Thrown only now, when the filter's frames have been left. The exchange clears the failure,
    // or the destructor would report it again.
    if (user.failure)
        std::rethrow_exception(std::exchange(user.failure, nullptr));
    CHECK_MESSAGE(finished, "the dialog never showed, or a fault ended the script");
    return result;
}

// The module is the first base, so it is loaded before the desk uses its entry and unloaded only
// after the desk is gone.
ModuleRig::ModuleRig(const std::string& name, Image image, Build build)
    : Module(ModuleFolder(build), name), Desk(Module::entry, std::move(image))
{
    DeleteFileA(DialogStatePath().c_str());
}

Rig::Rig(Image image) : Desk(ENTRYPOINT, std::move(image))
{
    // The framework's handlers find the test through this pointer. It and the globals below
    // outlive a rig, so each new one has to set them again.
    gTestProgram = &program;

    // As in a module that has just been loaded.
    gZoom = ZoomToFit;
    gScroll = {};
    gMinTrackWidth = gMinTrackHeight = gMaxTrackWidth = gMaxTrackHeight = 0;
}

int16_t Rig::InDialog(const std::function<void(HWND)>& script, int command)
{
    // Counted beforehand, so that a pass from an earlier run does not end the wait.
    const int passesBefore = program.Count(FilterEventAfterRun);
    const auto afterFirstPass = [&](HWND dialog) {
        REQUIRE(WaitUntil([&] { return program.Count(FilterEventAfterRun) > passesBefore; }));
        // Pending painting is done before the lists are cleared, so that its events do not reach
        // the script.
        UpdateWindow(dialog);
        program.events.clear();
        program.controlEvents.clear();
        script(dialog);
    };
    return Desk::InDialog(afterFirstPass, command);
}

int16_t Rig::InPixelStep(const std::function<void()>& body)
{
    const int stepsBefore = program.Count(FilterEventRect);
    program.filterRect = body;
    const int16_t result = editor.Play({});
    // The body may refer to the caller's locals, so it must not stay behind after the call.
    program.filterRect = nullptr;
    CHECK_MESSAGE(program.Count(FilterEventRect) > stepsBefore, "the pixel step never ran");
    return result;
}
