#include "dialog/events.h"

#include <commctrl.h>

#include "controls/state.h"
#include "controls/text.h"
#include "resources/ids.h"
#include "tests/dialog/event_rig.h"

namespace {

constexpr int Id = 7;
constexpr char Items[] = "one\ntwo\nthree";

ControlEvent Command(ControlEventCode code, int32_t argument = 0, int32_t extra = 0)
{
    return {Id, code, argument, WM_COMMAND, extra, Control(Id).kind};
}

ControlEvent Notified(ControlEventCode code, int32_t argument = 0)
{
    return {Id, code, argument, WM_NOTIFY, 0, Control(Id).kind};
}

// The details start with an NMHDR.
template <class Details = NMHDR>
void Notify(HWND sender, UINT code, Details details = {})
{
    reinterpret_cast<NMHDR&>(details) = {sender, UINT_PTR(GetDlgCtrlID(sender)), code};
    Send(GetParent(sender), WM_NOTIFY, GetDlgCtrlID(sender), &details);
}

// Over the whole text.
void Type(HWND edit, std::string_view keys)
{
    SetFocus(edit);
    Send(edit, EM_SETSEL, 0, -1);
    for (const char key : keys)
        Send(edit, WM_CHAR, key);
}

HWND AddListView()
{
    HWND view = AddControl(Id, ListView, "", LVS_REPORT | LVS_SINGLESEL);
    SetControlText(Id, Items);
    SetControlAction(Id, ActionPreview);
    return view;
}

} // namespace

TEST_CASE("each kind's notifications become its events, and only a click runs the action")
{
    const struct {
        ControlKind kind;
        std::vector<std::pair<int, ControlEventCode>> meanings;
    } rows[] = {
        {PushButton, {{BN_CLICKED, EvClick}, {BN_DOUBLECLICKED, EvDoubleClick}, {STN_DBLCLK, EvOther}}},
        {ColorButton, {{BN_CLICKED, EvClick}, {BN_DOUBLECLICKED, EvDoubleClick}}},
        {TextLabel, {{STN_CLICKED, EvClick}, {STN_DBLCLK, EvDoubleClick}, {BN_DOUBLECLICKED, EvOther}}},
        {MetafileImage, {{STN_CLICKED, EvClick}, {STN_DBLCLK, EvDoubleClick}}},
        {ListBox, {{LBN_DBLCLK, EvDoubleClick}, {LBN_SETFOCUS, EvOther}}},
        {ComboBox,
         {{CBN_DBLCLK, EvDoubleClick},
          {CBN_DROPDOWN, EvDropDownOpened},
          {CBN_CLOSEUP, EvDropDownClosed},
          {CBN_SELCHANGE, EvOther}}},
        {EditBox,
         {{EN_SETFOCUS, EvEditFocused},
          {EN_KILLFOCUS, EvEditUnfocused},
          {EN_MAXTEXT, EvValueChanged},
          {EN_UPDATE, EvOther}}},
        {ScrollBar, {{BN_CLICKED, EvOther}}},
    };
    EventRig rig;
    rig.InDialog([&](HWND) {
        for (const auto& [kind, meanings] : rows) {
            HWND window = AddControl(Id, kind);
            SetControlAction(Id, ActionPreview);
            rig.Forget();
            for (const auto& [notification, code] : meanings) {
                SendCommand(window, notification);
                CHECK(rig.TakeEvents() == Events{Command(code, 0, notification)});
                CHECK(rig.TakePasses() == int(code == EvClick));
            }
        }
    });
}

TEST_CASE("a click or a selection is in the value before the program hears of it, with the old one")
{
    EventRig rig;
    int32_t valueSeen = 0;
    rig.program.control = [&](const ControlEvent&) {
        valueSeen = gRuntime->ctl[Id];
        return 0;
    };
    rig.InDialog([&](HWND) {
        const struct {
            ControlKind kind;
            uint32_t style;
            int32_t before;
            UINT change;
            int32_t after;
            int notification;
        } rows[] = {
            {CheckBox, BS_AUTOCHECKBOX, 1, BM_SETCHECK, 0, BN_CLICKED},
            {CheckBox, BS_AUTO3STATE, 1, BM_SETCHECK, 2, BN_CLICKED},
            {RadioButton, BS_AUTORADIOBUTTON, 0, BM_SETCHECK, 1, BN_CLICKED},
            {ListBox, 0, 1, LB_SETCURSEL, 2, LBN_SELCHANGE},
            {PageList, 0, 2, LB_SETCURSEL, 1, LBN_SELCHANGE},
            {ComboBox, CBS_DROPDOWNLIST, 1, CB_SETCURSEL, 2, CBN_SELENDOK},
        };
        for (const auto& row : rows) {
            CAPTURE(row.kind);
            HWND window = AddControl(Id, row.kind, Items, row.style);
            SetControlAction(Id, ActionPreview);
            SetControlValue(Id, row.before);
            Send(window, row.change, row.after);
            rig.Forget();

            SendCommand(window, row.notification);
            CHECK(rig.TakeEvents() == Events{Command(EvClick, row.before, row.notification)});
            CHECK(valueSeen == row.after);
            CHECK(rig.TakePasses() == 1);
        }

        // A plain radio button is the program's to check.
        HWND radio = AddControl(Id, RadioButton, "", BS_RADIOBUTTON);
        Send(radio, BM_SETCHECK, BST_CHECKED);
        SendCommand(radio, BN_CLICKED);
        CHECK(valueSeen == 0);
    });
}

TEST_CASE("a click takes an item of a multiple-selection list out of the selection again")
{
    EventRig rig;
    rig.InDialog([&](HWND) {
        for (const auto& [style, keys] : {std::pair{LBS_MULTIPLESEL, 0}, {LBS_EXTENDEDSEL, MK_CONTROL}}) {
            HWND list = AddControl(Id, ListBox, Items, style);
            for (const int selected : {1, 0}) {
                Send(list, WM_LBUTTONDOWN, keys, MAKELPARAM(5, 5));
                Send(list, WM_LBUTTONUP, keys, MAKELPARAM(5, 5));
                CHECK(Send(list, LB_GETSELCOUNT) == selected);
                CHECK(GetControlValue(Id) == 0);
            }
        }
    });
}

TEST_CASE("an edit box keeps what is typed, as far as there is room")
{
    EventRig rig;
    rig.InDialog([&](HWND) {
        HWND edit = AddControl(Id, EditBox, "", ES_AUTOHSCROLL);
        Type(edit, "ab");
        CHECK(rig.program.EventsWith(EvValueChanged) ==
              Events{Command(EvValueChanged, 1, EN_CHANGE), Command(EvValueChanged, 2, EN_CHANGE)});
        CHECK(Control(Id).text == std::string("ab"));

        SetWindowTextA(edit, std::string(2000, 'x').c_str());
        CHECK(Control(Id).text == std::string(1023, 'x'));
    });
}

TEST_CASE("typing in a buddy edit sets the value at once, and the action waits for a pause")
{
    EventRig rig;
    rig.InDialog([&](HWND dialog) {
        AddControl(Id, ScrollBarWithEdit);
        SetControlRange(Id, -50, 100);
        HWND edit = Control(Id).editWindow;
        rig.Forget();

        Type(edit, "120");
        CHECK(rig.TakeEvents() ==
              Events{Command(EvValueChanged, 0), Command(EvValueChanged, 1), Command(EvValueChanged, 12)});
        CHECK(GetControlValue(Id) == 100);
        CHECK(TextOf(edit) == "120");
        CHECK(rig.TakePasses() == 0);
        CHECK(WaitUntil([&] { return rig.TakePasses() == 1; }));
        CHECK(TakeActionTimers(dialog) == Timers{});

        for (const auto& [keys, value] : {std::pair{"-7", -7}, {"\b", -50}, {"5", 5}, {"x", -50}}) {
            Type(edit, keys);
            CHECK(GetControlValue(Id) == value);
        }

        // Enter previews at once, whatever the action.
        SetControlAction(Id, ActionNone);
        Type(edit, "33");
        Send(edit, WM_CHAR, '\r');
        CHECK(GetControlValue(Id) == 33);
        CHECK(rig.TakePasses() == 1);
    });
}

TEST_CASE("a buddy edit shows the value again once the user has turned from typing to something else")
{
    const struct {
        const char* typed;
        void (*turnAway)(const ControlRecord&);
        const char* shown;
    } rows[] = {
        {"999", [](const ControlRecord& slider) { SetFocus(slider.mainWindow); }, "255"},
        {"x", [](const ControlRecord&) { SetFocus(nullptr); }, "0"},
        {"7", [](const ControlRecord& slider) { SendCommand(slider.labelWindow, STN_DBLCLK); }, "255"},
        {"999", [](const ControlRecord& slider) { SendCommand(slider.labelWindow, STN_DBLCLK); }, "255"},
        {"7", [](const ControlRecord& slider) { Send(slider.mainWindow, WM_KEYDOWN, VK_RIGHT); }, "8"},
    };
    EventRig rig;
    rig.InDialog([&](HWND) {
        AddControl(Id, ScrollBarWithEdit, "Amount");
        SetControlDefault(Id, 255);
        for (const auto& row : rows) {
            CAPTURE(&row - rows);
            Type(Control(Id).editWindow, row.typed);
            CHECK(TextOf(Control(Id).editWindow) == row.typed);
            row.turnAway(Control(Id));
            CHECK(TextOf(Control(Id).editWindow) == row.shown);
            CHECK(LOWORD(Send(Control(Id).editWindow, EM_GETSEL)) == strlen(row.shown));
            CHECK(std::to_string(GetControlValue(Id)) == row.shown);
        }
    });
}

TEST_CASE("a buddy edit reports its focus only when asked to")
{
    EventRig rig;
    rig.InDialog([&](HWND) {
        for (const bool asked : {false, true}) {
            HWND slider = AddControl(Id, ScrollBarWithEdit, "", 0, asked ? uint32_t(EnterLeaveEvents) : 0);
            SetFocus(Control(Id).editWindow);
            SetFocus(slider);
            CHECK(rig.TakeEvents() ==
                  (asked ? Events{Command(EvEditFocused), Command(EvEditUnfocused)} : Events{}));
        }
    });
}

TEST_CASE("a double click on a label restores the default, if there is one to restore")
{
    EventRig rig;
    rig.InDialog([&](HWND) {
        HWND slider = AddControl(Id, ScrollBarWithEdit, "Amount");
        SetControlValue(Id, 9);
        const auto checkPlainClick = [&](int notification) {
            SendCommand(Control(Id).labelWindow, notification);
            CHECK(rig.TakeEvents() == Events{Command(EvClick)});
            CHECK(rig.TakePasses() == 0);
        };
        checkPlainClick(STN_DBLCLK);
        SetControlDefault(Id, 50);
        checkPlainClick(STN_CLICKED);
        CHECK(GetFocus() != slider);

        SendCommand(Control(Id).labelWindow, STN_DBLCLK);
        CHECK(rig.TakeEvents() == Events{Command(EvValueChanged, 9, 1), Command(EvClick)});
        CHECK(rig.TakePasses() == 1);
        CHECK(TextOf(Control(Id).editWindow) == "50");
        CHECK(GetFocus() == slider);

        SetFocus(Control(Id).editWindow);
        checkPlainClick(STN_DBLCLK);
        CHECK(GetFocus() == Control(Id).editWindow);
    });
}

TEST_CASE("menu commands and the program's ten timers reach it, and nothing beyond them")
{
    EventRig rig;
    rig.InDialog([&](HWND dialog) {
        for (const int command : {3, 255, 256, 6000})
            Send(dialog, WM_COMMAND, MAKEWPARAM(command, 1));
        CHECK(rig.TakeEvents() ==
              Events{{3, EvCommand, 0, WM_COMMAND, 1, NoKind}, {255, EvCommand, 0, WM_COMMAND, 1, NoKind}});

        for (const int timer : {0, 3, 12, 13})
            Send(dialog, WM_TIMER, timer);
        CHECK(rig.TakeEvents() ==
              Events{{0, EvTimer, 0, WM_TIMER, 0, NoKind}, {9, EvTimer, 0, WM_TIMER, 0, NoKind}});

        SetTimer(dialog, 5, USER_TIMER_MINIMUM, nullptr);
        CHECK(WaitUntil([&] { return rig.program.EventsWith(EvTimer).size() == 2; }));
    });
}

TEST_CASE("an event that arises inside another, or inside its action, is dropped unless forced")
{
    EventRig rig;
    rig.InDialog([&](HWND) {
        HWND button = AddControl(Id, PushButton);
        const auto raiseTwo = [] {
            CHECK(SendControlEvent(1, EvOther, 0, 0) == 0);
            CHECK(SendControlEvent(2, EvOther, 0, 0, 0, WithoutAction, 5, Forced) == 5);
        };
        rig.program.filterRect = raiseTwo;
        rig.program.control = [&](const ControlEvent& event) {
            if (event.code == EvClick)
                raiseTwo();
            return 0;
        };
        SendCommand(button, BN_CLICKED);
        const ControlEvent forced = {2, EvOther, 0, 0, 0, NoKind};
        CHECK(rig.TakeEvents() == Events{Command(EvClick), forced, forced});

        CHECK(SendControlEvent(-1, EvOther, 0, 0) == 0);
        CHECK(SendControlEvent(256, EvOther, 0, 0) == 0);
        CHECK(rig.TakeEvents() == Events{});
        rig.program.control = nullptr;
    });
}

TEST_CASE("a click that the program leaves alone runs the control's action")
{
    EventRig rig;
    std::vector<HWND> aboutOwners;
    rig.user.atAboutBox = [&, close = rig.user.atAboutBox](HWND box) {
        aboutOwners.push_back(GetWindow(box, GW_OWNER));
        close(box);
    };
    const int16_t result = rig.InDialog([&](HWND dialog) {
        HWND button = AddControl(Id, PushButton);
        const auto clickFor = [&](int32_t action) {
            SetControlAction(Id, action);
            rig.Forget();
            rig.editor.requests.clear();
            SendCommand(button, BN_CLICKED);
        };

        for (const int32_t action : {0, 4, 6, 8, -1}) {
            clickFor(action);
            CHECK(rig.TakeEvents() == Events{Command(EvClick)});
            CHECK(rig.TakePasses() == 0);
        }

        UpdateWindow(dialog);
        clickFor(ActionPreview);
        CHECK(rig.program.events == std::vector{FilterEventBeforeRun, FilterEventRect, FilterEventAfterRun});
        CHECK(GetUpdateRect(dialog, nullptr, FALSE));

        clickFor(ActionAbout);
        CHECK(aboutOwners == std::vector{dialog});

        MoveWindowTo(DialogItem(PreviewItem), {10, 10, 8, 100});
        clickFor(ActionRefit);
        CHECK(rig.TakeEvents() == Events{Command(EvClick),
                                         {0, EvDialogSized, 0, WM_SIZE, 0, NoKind},
                                         {0, EvSizeMoveEnded, 0, WM_EXITSIZEMOVE, 0, NoKind}});
        REQUIRE(rig.editor.requests.size() == 1);
        CHECK(rig.editor.requests[0].out == Rect32{0, 5, 12, 11});
        CHECK(rig.TakePasses() == 0);

        rig.program.control = [](const ControlEvent&) { return 1; };
        clickFor(ActionOk);
        CHECK(IsWindowVisible(dialog));

        // No click of the OK control's follows.
        rig.program.control = nullptr;
        clickFor(ActionOk);
        CHECK(rig.TakeEvents() == Events{Command(EvClick)});
    });
    CHECK(result == ResultOk);
}

TEST_CASE("a tab reports a change of page, and a Shift+click on the selected one as a reset")
{
    EventRig rig;
    rig.InDialog([&](HWND) {
        HWND tabs = AddControl(Id, TabControl, Items);
        SetControlAction(Id, ActionPreview);
        Notify(tabs, NM_CLICK);
        CHECK(rig.TakeEvents() == Events{});

        const HeldKey shift(VK_SHIFT);
        Send(tabs, TCM_SETCURSEL, 2);
        Notify(tabs, TCN_SELCHANGE);
        Notify(tabs, NM_CLICK);
        CHECK(rig.TakeEvents() == Events{Notified(EvClick, 0)});
        CHECK(GetControlValue(Id) == 2);

        Notify(tabs, NM_CLICK);
        const Events events = rig.TakeEvents();
        REQUIRE(events.size() == 1);
        CHECK(events[0].control == Id);
        CHECK(events[0].code == EvPageReset);
        CHECK(rig.TakePasses() == 0);
    });
}

TEST_CASE("a list view reports each selection once, by keyboard or by mouse")
{
    EventRig rig;
    rig.InDialog([&](HWND) {
        HWND view = AddListView();
        SetControlValue(Id, 0);
        const auto checkSelected = [&](int32_t previous, int32_t item) {
            CHECK(rig.TakeEvents() == Events{Notified(EvClick, previous)});
            CHECK(GetControlValue(Id) == item);
            CHECK(rig.TakePasses() == 1);
        };
        rig.Forget();
        Send(view, WM_KEYDOWN, VK_DOWN);
        checkSelected(0, 1);
        CHECK(GetFocus() == view);

        for (const auto& [click, previous, item] : {std::tuple{NM_CLICK, 1, 2}, {NM_RCLICK, 2, 0}}) {
            const bool left = click == NM_CLICK;
            mouse_event(left ? MOUSEEVENTF_LEFTDOWN : MOUSEEVENTF_RIGHTDOWN, 0, 0, 0, 0);
            ListView_SetItemState(view, item, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
            mouse_event(left ? MOUSEEVENTF_LEFTUP : MOUSEEVENTF_RIGHTUP, 0, 0, 0, 0);
            CHECK(rig.TakeEvents() == Events{});

            NMITEMACTIVATE activation = {};
            activation.iItem = item;
            Notify(view, click, activation);
            checkSelected(previous, item);
        }
    });
}

TEST_CASE("a toolbar reports its drop-downs and, when asked to, its hot item")
{
    EventRig rig;
    rig.InDialog([&](HWND) {
        HWND toolbar = AddControl(Id, ToolBar, Items);
        const NMTBHOTITEM hot = {{}, 0, 2, HICF_MOUSE};
        Notify(toolbar, TBN_HOTITEMCHANGE, hot);
        AddControlProperties(Id, EnterLeaveEvents);
        Notify(toolbar, TBN_HOTITEMCHANGE, hot);
        Notify(toolbar, NM_CLICK);

        NMTOOLBARA button = {};
        button.iItem = 1;
        Notify(toolbar, TBN_DROPDOWN, button);
        Notify(DialogItem(ProgressItem), TBN_DROPDOWN, button);
        CHECK(rig.TakeEvents() == Events{Notified(EvMouseEnter, 2), Notified(EvContextMenu)});
        CHECK(GetControlValue(Id) == 1);
    });
}

TEST_CASE("a context menu goes to the first usable control under the point that asked for it")
{
    EventRig rig;
    rig.InDialog([&](HWND dialog) {
        constexpr int Beneath = Id + 10;
        const RECT rect = ScreenRectOf(AddListView());
        AddControl(Beneath, TextLabel, "", 0, ContextMenuEvents);
        const auto menuAt = [&](int x, int y) {
            rig.Forget();
            Send(dialog, WM_CONTEXTMENU, dialog, MAKELPARAM(x, y));
            return rig.TakeEvents();
        };

        const Events ofLabel = {{Beneath, EvContextMenu, 0, WM_CONTEXTMENU, 0, TextLabel}};
        CHECK(menuAt(rect.left, rect.top) == ofLabel);

        AddControlProperties(Id, ContextMenuEvents);
        CHECK(menuAt(rect.right - 1, rect.bottom - 1) ==
              Events{{Id, EvClick, 0, WM_CONTEXTMENU, 0, ListView},
                     {Id, EvContextMenu, 0, WM_CONTEXTMENU, 0, ListView}});
        CHECK(rig.TakePasses() == 1);
        CHECK(menuAt(rect.right, rect.top) == Events{});

        ShowWindow(Control(Id).mainWindow, SW_HIDE);
        CHECK(menuAt(rect.left, rect.top) == Events{});
        SetControlState(Id, StateVisible);
        CHECK(menuAt(rect.left, rect.top) == ofLabel);
    });
}

TEST_CASE("pumping the dialog's messages stops at a close, and leaves a quit to the editor")
{
    EventRig rig;
    rig.InDialog([&](HWND dialog) {
        PostQuitMessage(7);
        PumpDialogMessages();
        MSG quit = {};
        CHECK(PeekMessageA(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
        CHECK(quit.wParam == 7);

        PostMessageA(dialog, WM_COMMAND, 3, 0);
        PostMessageA(dialog, WM_CLOSE, 0, 0);
        PostMessageA(dialog, WM_COMMAND, 4, 0);
        PumpDialogMessages();
        CHECK(rig.TakeEvents() == Events{{3, EvCommand, 0, WM_COMMAND, 0, NoKind}});
    });
}
