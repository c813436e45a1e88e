/*
 * Drives the filter dialog from its opening to its closing and checks what the program, the editor
 * and the user each see of it. A rig plays these parts: a test puts callbacks into rig.program,
 * rig.editor and rig.user, starts a run with InDialog, Play or RunFromMenu, then looks at the
 * result, the events and the recorded values. Two tests loop over the shared table of endings with
 * one rig, so that anything one dialog leaves behind meets the next.
 */
#include <windows.h>

#include <commctrl.h>

#include "controls/colors.h"
#include "dialog/events.h"
#include "dialog/lifecycle.h"
#include "dialog/preview_request.h"
#include "resources/ids.h"
#include "tests/dialog/event_rig.h"

namespace {

constexpr int Slider = 0;

// A dialog template as it lies in a module: a row of 16-bit words.
using Words = std::vector<uint16_t>;

// Each value is cut to 16 bits on the way in, so a 32-bit field has to be passed as two words.
void Append(Words& words, std::initializer_list<uint32_t> values)
{
    words.insert(words.end(), values.begin(), values.end());
}

void AppendText(Words& words, std::string_view text)
{
    words.insert(words.end(), text.begin(), text.end());
    words.push_back(0);
}

// Builds the words in the layout that Windows defines for DLGTEMPLATE: a header, the font, then
// the items, whose order counts in the comparison.
Words ExpectedTemplate()
{
    // Button and Static are predefined class atoms, written after 0xFFFF. ByName is a mark of this
    // table and never reaches the words.
    constexpr uint32_t ByName = 0, Button = 0x80, Static = 0x82;
    const struct {
        uint32_t id, windowClass;
        const char* text;
        uint32_t x, y, width, height, style;
    } items[] = {
        {1005, Button, "+", 133, 164, 12, 10, 0x50010000},
        {1006, Button, "-", 91, 164, 12, 10, 0x50010000},
        {497, Button, "", 3, 0, 232, 160, 0x50000007},
        {101, Static, "", 5, 5, 228, 154, 0x40020001},
        {498, Static, "100%", 103, 164, 30, 10, 0x50021001},
        {499, Static, "Host:", 152, 164, 82, 10, 0x40021181},
        {1040, ByName, "Progress1", 4, 165, 80, 9, 0x50800000},
    };

    // The fifth word, 7, is the number of items and has to match the table above. The last, 8, is
    // the font's point size.
    Words words = {0x0040, 0x80CC, 0, 0, 7, 40, 10, 486, 177, 0, 0, 0, 8};
    AppendText(words, "MS Sans Serif");
    for (const auto& item : items) {
        // Items start on a 32-bit boundary, so an odd length is rounded up: header and font name
        // take 13 + 14 = 27 words, which puts the first item at index 28.
        words.resize((words.size() + 1) / 2 * 2);
        Append(words, {LOWORD(item.style), HIWORD(item.style), 0, 0, item.x, item.y, item.width, item.height,
                       item.id});
        if (item.windowClass == ByName)
            AppendText(words, "MSCTLS_PROGRESS32"); // The resource compiler writes classes in capitals.
        else
            Append(words, {0xFFFF, item.windowClass});
        AppendText(words, item.text);
        words.push_back(0);
    }
    return words;
}

void CreateUsualControls()
{
    AddControl(Slider, ScrollBarWithEdit, "Amount");
    SetControlValue(Slider, 10);
    for (const int id : {OkControl, CancelControl}) {
        AddControl(id, PushButton);
        SetControlScripted(id, false);
    }
}

// The id is a template argument so that each click is a plain function, which fits Ending::begin.
template <int Id>
void ClickControl(HWND dialog)
{
    Click(GetDlgItem(dialog, MainItemBase + Id));
}

// The key goes through the message queue, so that the dialog's loop can translate it. A key sent
// straight to the window would bypass that.
template <int Key>
void PressKey(HWND)
{
    PostMessageA(GetFocus(), WM_KEYDOWN, Key, 0);
}

void PressCloseBox(HWND dialog)
{
    PostMessageA(dialog, WM_SYSCOMMAND, SC_CLOSE, 0);
}

struct Ending {
    const char* name;
    void (*begin)(HWND dialog);
    int control;

    // Keys and the close command are only posted, so this waits until the dialog is gone from
    // view. A destroyed window counts as not visible too.
    void operator()(HWND dialog) const
    {
        begin(dialog);
        REQUIRE(WaitUntil([=] { return !IsWindowVisible(dialog); }));
    }
};

// The buttons come first: what they leave behind must not cost a later dialog its click.
constexpr Ending Endings[] = {
    {"the OK button", ClickControl<OkControl>, OkControl},
    {"the Cancel button", ClickControl<CancelControl>, CancelControl},
    {"Enter", PressKey<VK_RETURN>, OkControl},
    {"Escape", PressKey<VK_ESCAPE>, CancelControl},
    {"the close box", PressCloseBox, CancelControl},
};

void Fault()
{
    RaiseException(0xE0000001, 0, 0, nullptr);
}

} // namespace

TEST_CASE("every module carries the same dialog template and the preview cursor")
{
    for (const std::string name : AllFilters) {
        CAPTURE(name);
        const Module module(ModuleFolder(), name);
        HMODULE library = module.library.get();
        HRSRC resource = FindResourceExA(library, RT_DIALOG, "FILTERPARAM", 1033);
        REQUIRE(resource);

        // SizeofResource counts bytes, hence the halving. A wrong length fails the comparison too.
        const auto* words = static_cast<const uint16_t*>(LockResource(LoadResource(library, resource)));
        CHECK(Words(words, words + SizeofResource(library, resource) / 2) == ExpectedTemplate());
        CHECK(LoadCursorA(library, MAKEINTRESOURCEA(103)));
    }
}

TEST_CASE("the program hears of a run in order, from the opening to the final pass")
{
    EventRig rig;
    Texts story;
    // Adds the slider's value only while the dialog exists, which tells the preview pass from the
    // final one.
    const auto tell = [&](const char* what) {
        story.push_back(what +
                        (gRuntime->dialogWindow ? " with " + std::to_string(gRuntime->ctl[Slider]) : ""));
    };
    rig.editor.intercept = [&](HostProc call) {
        if (call == HostProc::AdvanceState)
            story.emplace_back("request");
        return false;
    };
    rig.program.start = [&] {
        CreateUsualControls();
        tell("start");
    };
    rig.program.dialogCreated = [&] { tell("created"); };
    rig.program.beforeRun = [&] { tell("before"); };
    rig.program.filterRect = [&] { tell("filter"); };
    rig.program.afterRun = [&] { tell("after"); };
    rig.program.control = [&](const ControlEvent& event) {
        if (event.code == EvDialogShown || event.code == EvClick)
            tell(event.code == EvClick ? "click" : "shown");
        return 0;
    };
    rig.user.atFilterDialog = [&](HWND dialog) {
        // Without this wait the click could come before the preview pass has ended, and the
        // story's order would vary.
        REQUIRE(WaitUntil([&] { return rig.program.Count(FilterEventAfterRun) > 0; }));
        ClickControl<OkControl>(dialog);
    };

    CHECK(rig.editor.Play({ControlItem(Slider, 77)}, PlayWithDialog) == ResultOk);
    // The recorded 77 replaces the program's 10 between start and creation. The first request
    // comes before start, so the picture is asked for before there are controls. After the click
    // the dialog is gone, and the final pass tells no values.
    CHECK(story == Texts{"request", "start with 10", "created with 77", "request", "shown with 77",
                         "before with 77", "filter with 77", "after with 77", "click with 77", "before",
                         "request", "filter", "request", "after"});
}

TEST_CASE("the dialog opens modal, titled, with its tooltips, and the focus on OK")
{
    EventRig rig;
    rig.program.start = [] {
        CreateUsualControls();
        strcpy(gRuntime->filterTitle, "Named late...");
    };
    rig.InDialog([](HWND dialog) {
        CHECK(GetWindow(dialog, GW_OWNER) == EditorWindow());
        CHECK_FALSE(IsWindowEnabled(EditorWindow()));
        CHECK(TextOf(dialog) == "Named late");
        CHECK(GetDlgCtrlID(GetFocus()) == 2255);
        CHECK(GetWindow(gTooltipWindow, GW_OWNER) == dialog);
        CHECK(Send(gTooltipWindow, TTM_GETMAXTIPWIDTH) == 300);
        CHECK(Send(gTooltipWindow, TTM_GETDELAYTIME, TTDT_INITIAL) == GetDoubleClickTime());
        CHECK(GetPropA(Control(Slider).mainWindow, "MicrosoftTabletPenServiceProperty"));
        // KillTimer fails when there is no such timer, so this shows that no refresh is pending.
        CHECK_FALSE(KillTimer(dialog, PreviewRefreshTimer));
    });
}

TEST_CASE("recorded values reach only the scripted controls that exist")
{
    EventRig rig;
    rig.program.start = [] {
        CreateUsualControls();
        AddControl(1, ScrollBar);
        SetControlScripted(1, false);
        AddControl(3, ScrollBar);
        SetControlValue(3, 30);
    };
    // Slot 0 is limited from 999 to 255. Slot 1 exists but is not scripted, and slot 2 was never
    // added, so both stay 0. Slot 3 has no recorded value and keeps the program's 30.
    const Descriptor played = {ControlItem(Slider, 999), ControlItem(1, 11), ControlItem(2, 22)};
    rig.program.dialogCreated = [] {
        CHECK(std::vector(gRuntime->ctl, gRuntime->ctl + 4) == std::vector{255, 0, 0, 30});
    };
    CHECK(rig.editor.Play(played, PlayWithDialog) == ResultOk);
    CHECK(rig.editor.recorded == Descriptor{ControlItem(Slider, 255), ControlItem(3, 30)});
}

TEST_CASE("each ending sends one click, keeps the program's state, and leaves nothing behind")
{
    EventRig rig(NoiseImage(16, 12, 3, ModeRgb48));
    // Carries the text written under one ending to the next start, where programState must still
    // hold it.
    std::string savedState;
    rig.program.start = [&] {
        CHECK(gRuntime->programState == savedState);
        CreateUsualControls();
    };

    for (const Ending& ending : Endings) {
        CAPTURE(std::string(ending.name));
        HBRUSH brush = nullptr;
        HWND tooltips = nullptr;
        const int16_t result = rig.InDialog([&](HWND dialog) {
            strcpy(gRuntime->programState, (savedState = ending.name).c_str());
            SetControlBackColor(Slider, RGB(1, 2, 3));
            brush = Control(Slider).backBrush;
            tooltips = gTooltipWindow;
            REQUIRE(GetObjectType(brush) == OBJ_BRUSH);
            REQUIRE(rig.editor.buffers.size() == 1);
            ending(dialog);
        });

        const bool confirmed = ending.control == OkControl;
        CHECK(result == (confirmed ? ResultOk : ResultSilent));
        CHECK(rig.program.Count(FilterEventRect) == int(confirmed));
        const Events clicks = rig.program.EventsWith(EvClick);
        REQUIRE(clicks.size() == 1);
        CHECK(clicks[0].control == ending.control);

        // GetObjectType gives 0 for a handle that no longer names an object, so the brush was
        // deleted.
        CHECK(GetObjectType(brush) == 0);
        CHECK_FALSE(IsWindow(tooltips));
        CHECK_FALSE(gRuntime->dialogWindow);
        CHECK(rig.editor.LiveObjects() == 0);
        CHECK(IsWindowEnabled(EditorWindow()));
    }
}

TEST_CASE("a shipped module applies and records the user's choice after OK or Enter, and only then")
{
    ModuleRig rig("Greyline");
    int source = 0;
    for (const Ending& ending : Endings) {
        CAPTURE(std::string(ending.name));
        // Runs through 1, 2, 0, 1, 2, so that a choice kept from the dialog before would show.
        const int channel = ++source % 3;
        rig.editor.Open(NoiseImage(16, 12));
        Image expected = rig.editor.image;

        const int16_t result = rig.InDialog([&](HWND dialog) {
            HWND list = FindWindowExA(dialog, nullptr, "ComboBox", nullptr);
            // CB_SETCURSEL sends no notification, so the choice is announced by hand below.
            // Entries 1 to 3 stand for channels 0 to 2.
            Send(list, CB_SETCURSEL, 1 + channel);
            SendCommand(list, CBN_SELENDOK);
            ending(dialog);
        });

        if (ending.control == OkControl) {
            // Every byte of a pixel takes the value of the chosen channel: with channel 2, byte 7
            // takes byte 8, since 7 - 1 + 2 = 8. This works in place because the chosen byte is
            // copied onto itself.
            for (size_t at = 0; at < expected.bytes.size(); ++at)
                expected.bytes[at] = expected.bytes[at - at % 3 + channel];
            CHECK(result == ResultOk);
            REQUIRE(rig.editor.recorded);
            CHECK(rig.editor.recorded->front().value == 1 + channel);
        } else {
            CHECK(result == ResultSilent);
            CHECK_FALSE(rig.editor.recorded);
        }
        CHECK(rig.editor.image == expected);
    }
}

TEST_CASE("a program can refuse the OK button's click, but not Enter")
{
    EventRig rig;
    rig.program.start = CreateUsualControls;
    // A result other than zero refuses the click.
    rig.program.control = [](const ControlEvent& event) { return event.code == EvClick; };
    const int16_t result = rig.InDialog([](HWND dialog) {
        ClickControl<OkControl>(dialog);
        CHECK(IsWindowVisible(dialog));
        SetControlValue(Slider, 42);
        // This is the command into which Windows turns Enter.
        Send(dialog, WM_COMMAND, IDOK);
    });
    CHECK(result == ResultOk);
    CHECK(rig.editor.recorded == Descriptor{ControlItem(Slider, 42)});
}

TEST_CASE("a later dialog keeps the zoom and the scroll, and none of the earlier one's windows")
{
    EventRig rig(NoiseImage(500, 20));
    rig.program.start = CreateUsualControls;
    Rect32 shown = {};
    rig.InDialog([&](HWND) {
        gZoom = 1;
        gScroll = {30, 0};
        RequestVisiblePreview();
        shown = rig.editor.requests.back().in;
    });

    rig.program.start = [&] {
        // The first request is made before start is called, so it already shows whether zoom and
        // scroll were kept.
        CHECK(rig.editor.requests.front().in == shown);
        // This start adds no controls, so a handle found here could only be an old one.
        CHECK_FALSE(Control(Slider).mainWindow);
        CHECK_FALSE(Control(Slider).editWindow);
        CHECK_FALSE(Control(Slider).labelWindow);
    };
    rig.InDialog([](HWND) {});
}

TEST_CASE("closing in the middle of a drag lets the mouse go")
{
    EventRig rig;
    rig.InDialog([](HWND dialog) {
        Send(dialog, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(50, 50));
        // Without a drag under way, the checks after the closing would prove nothing.
        REQUIRE(HasFlag(FlagPreviewDragging));
        Send(dialog, WM_COMMAND, IDOK);
        CHECK_FALSE(GetCapture());
        CHECK_FALSE(HasFlag(FlagPreviewDragging));
    });
}

TEST_CASE("a dialog whose opening failed runs no pass, and OK cannot start the final run")
{
    EventRig rig;
    rig.editor.intercept = [](HostProc call) { return call == HostProc::AdvanceState; };
    const auto script = [](HWND dialog) {
        CHECK_FALSE(KillTimer(dialog, PreviewRefreshTimer));
        RunControlAction(ActionPreview);
    };
    CHECK(rig.Desk::InDialog(script, IDOK) == ResultOutOfMemory);
    CHECK(rig.program.events == std::vector{FilterEventStart, FilterEventDialogCreated});
    CHECK(rig.TakeBoxes().size() == 2);
}

TEST_CASE("a lean dialog ignores its zoom buttons, and cancels itself when its opening failed")
{
    ModuleRig rig("Huesplit");
    rig.editor.intercept = [](HostProc call) {
        // Presses zoom-out on each AdvanceState call while a dialog is open. The command is
        // posted, so it is handled after the call and not inside it.
        if (HWND dialog = FindWindowA("#32770", nullptr); dialog && call == HostProc::AdvanceState)
            PostMessageA(dialog, WM_COMMAND, ZoomOutItem, LPARAM(GetDlgItem(dialog, ZoomOutItem)));
        return false;
    };
    CHECK(rig.editor.RunFromMenu() == ResultOk);
    // An obeyed zoom would ask for the preview again and raise this number.
    CHECK(std::ranges::count_if(rig.editor.requests, &Request::preview) == 2);

    rig.editor.intercept = [](HostProc call) { return call == HostProc::AdvanceState; };
    // The dialog cancels itself, so the result is silent and not the out-of-memory one that OK
    // gives in the test before.
    CHECK(rig.editor.RunFromMenu() == ResultSilent);
    CHECK(rig.TakeBoxes().size() == 2);
}

TEST_CASE("a dialog that the user did not confirm filters nothing")
{
    EventRig rig;
    MSG quit = {};
    SUBCASE("its owner is no window")
    {
        rig.editor.platform.hwnd = reinterpret_cast<HWND>(0x1234);
    }
    SUBCASE("the editor is told to quit")
    {
        rig.user.atFilterDialog = [](HWND) { PostQuitMessage(7); };
        quit.wParam = 7;
    }
    SUBCASE("the editor destroys it")
    {
        rig.user.atFilterDialog = [](HWND dialog) { DestroyWindow(dialog); };
    }
    rig.program.filterRect = [] { CHECK(gRuntime->previewPhase); };
    CHECK(rig.editor.RunFromMenu() == ResultSilent);

    MSG left = {};
    // A quit message that the dialog's loop has taken must be back in the queue for the editor. In
    // the other cases none is found and left stays zero. Removing it keeps it from later tests.
    PeekMessageA(&left, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE);
    CHECK(left.wParam == quit.wParam);
}

TEST_CASE("a fault that reaches the entry point closes the dialog, and the next one works")
{
    EventRig rig(NoiseImage(16, 12, 3, ModeRgb48));
    rig.program.start = CreateUsualControls;
    rig.user.atFilterDialog = [](HWND) {};
    SUBCASE("while it opens")
    {
        rig.program.dialogCreated = Fault;
    }
    SUBCASE("in a preview pass")
    {
        rig.program.filterRect = Fault;
    }
    SUBCASE("in a control event during a drag")
    {
        rig.user.atFilterDialog = [](HWND dialog) {
            Send(dialog, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(50, 50));
            // The timer brings the fault later, from the message loop, with the mouse still
            // captured.
            SetTimer(dialog, FilterTimerBase, USER_TIMER_MINIMUM, nullptr);
        };
        rig.program.control = [](const ControlEvent& event) {
            if (event.code == EvTimer)
                Fault();
            return 0;
        };
    }
    rig.user.answer = [&](const SeenBox&) {
        CHECK_FALSE(gDialogWindow);
        return IDOK;
    };

    CHECK(rig.editor.RunFromMenu() == ResultSilent);
    CHECK(rig.TakeBoxTexts() == Texts{"Sorry, a framework error occured."});
    CHECK(IsWindowEnabled(EditorWindow()));
    CHECK(rig.editor.LiveObjects() == 0);
    CHECK_FALSE(GetCapture());

    // Drops the faulting callbacks, so that the next run shows whether the dialog has recovered.
    rig.program = {};
    rig.program.start = CreateUsualControls;
    CHECK(rig.InDialog(ClickControl<OkControl>) == ResultOk);
    CHECK(rig.program.Count(FilterEventRect) == 1);
}

TEST_CASE("a shipped module survives a fault in the editor's procedure under its dialog")
{
    ModuleRig rig("Tintflip");
    const Image original = rig.editor.image;
    // The old pointer is kept, to be put back before the second run. The return after Fault merely
    // satisfies the signature.
    const auto advanceState = std::exchange(rig.editor.record.advanceState, []() -> int16_t {
        Fault();
        return 0;
    });
    CHECK(rig.editor.RunFromMenu() == ResultSilent);
    CHECK(rig.TakeBoxTexts() == Texts{"Sorry, a framework error occured."});
    CHECK(IsWindowEnabled(EditorWindow()));
    CHECK(rig.editor.image == original);

    rig.editor.record.advanceState = advanceState;
    CHECK(rig.editor.RunFromMenu() == ResultOk);
    CHECK(rig.editor.image != original);
}
