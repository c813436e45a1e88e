#include "controls/create.h"

#include "controls/colors.h"
#include "controls/items.h"
#include "controls/nested_events.h"
#include "controls/placement.h"
#include "controls/state.h"
#include "controls/template_controls.h"
#include "controls/text.h"
#include "controls/tooltips.h"
#include "controls/values.h"
#include "resources/ids.h"
#include "tests/controls/shorthand.h"

namespace {

bool HasStyle(HWND window, uint32_t bits)
{
    return (GetWindowLongA(window, GWL_STYLE) & bits) == bits;
}

std::string ClassOf(HWND window)
{
    char name[32] = "";
    GetClassNameA(window, name, sizeof name);
    return CharLowerA(name);
}

int StateOf(HWND window)
{
    return (IsWindowVisible(window) ? StateVisible : 0) | (IsWindowEnabled(window) ? StateEnabled : 0);
}

int ChildCount(HWND dialog)
{
    int count = 0;
    for (HWND child = GetWindow(dialog, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
        ++count;
    return count;
}

struct Expected {
    ControlKind kind;
    std::string windowClass;
    uint32_t style;
    int width, height;
    ControlAction action;
    int minValue = 0, maxValue = 255;
};

const Expected AllKinds[] = {
    {ScrollBarWithEdit, "scrollbar", WS_TABSTOP, 90, 8, ActionPreview},
    {ScrollBar, "scrollbar", WS_TABSTOP, 90, 8, ActionPreview},
    {TrackBar, "msctls_trackbar32", WS_TABSTOP | TBS_BOTH | TBS_NOTICKS, 90, 10, ActionPreview},
    {NoWindowKind4, "", 0, 90, 8, ActionPreview},
    {NoWindowKind5, "", 0, 90, 8, ActionPreview},
    {PushButton, "button", WS_TABSTOP, 34, 14, ActionPreview, 0, 1},
    {CheckBox, "button", WS_TABSTOP, 90, 8, ActionPreview, 0, 2},
    {RadioButton, "button", 0, 90, 8, ActionNone, 0, 1},
    {GroupBox, "button", 0, 100, 32, ActionNone, 0, 1},
    {ColorButton, "button", WS_TABSTOP, 90, 8, ActionPreview, 0, 2},
    {ListBox, "listbox", WS_TABSTOP | LBS_NOTIFY, 90, 32, ActionNone, -1, 65535},
    {ComboBox, "combobox", WS_TABSTOP, 90, 32, ActionNone, -1, 65535},
    {TrackBarWithEdit, "msctls_trackbar32", WS_TABSTOP | TBS_BOTH | TBS_NOTICKS, 90, 10, ActionPreview},
    {ProgressBar, "", 0, 90, 8, ActionPreview},
    {EditBox, "edit", WS_TABSTOP, 90, 8, ActionNone},
    {TextLabel, "static", 0, 90, 8, ActionPreview},
    {StaticKind17, "static", 0, 32, 32, ActionPreview},
    {StaticKind18, "static", 0, 32, 32, ActionPreview},
    {OwnerDrawnImage, "static", SS_OWNERDRAW, 32, 32, ActionPreview},
    {BitmapImage, "static", 0, 32, 32, ActionPreview},
    {IconImage, "static", 0, 32, 32, ActionPreview},
    {MetafileImage, "static", 0, 32, 32, ActionPreview},
    {NoWindowKind23, "", 0, 90, 8, ActionPreview},
    {NoWindowKind24, "", 0, 32, 32, ActionPreview},
    {PreviewArea, "", 0, 228, 154, ActionPreview},
    {ZoomGroup, "", 0, 90, 8, ActionPreview},
    {TabControl, "systabcontrol32", WS_CLIPSIBLINGS, 120, 60, ActionNone},
    {PageList, "listbox", WS_TABSTOP | LBS_NOTIFY | LBS_MULTICOLUMN, 90, 10, ActionPreview, -1, 65535},
    {ListView, "syslistview32", LVS_NOCOLUMNHEADER | LVS_AUTOARRANGE | LVS_NOLABELWRAP, 90, 32, ActionNone,
     -1, 65535},
    {ToolBar, "toolbarwindow32",
     TBSTYLE_LIST | TBSTYLE_FLAT | CCS_NODIVIDER | CCS_NOPARENTALIGN | CCS_NORESIZE, 150, 13, ActionNone},
};

void CheckCreated(int id, const Expected& expected)
{
    const ControlRecord& control = Control(id);
    const bool hasEdit = expected.kind == ScrollBarWithEdit || expected.kind == TrackBarWithEdit;
    const bool hasLabel = hasEdit || expected.kind == ComboBox || expected.kind == PageList;
    CHECK(GetControlKind(id) == expected.kind);
    CHECK(ClassOf(control.mainWindow) == expected.windowClass);
    CHECK(ClassOf(EditOf(id)) == (hasEdit ? "edit" : ""));
    CHECK(ClassOf(LabelOf(id)) == (hasLabel ? "static" : ""));
    CHECK(BoxOf(control) == Box{60, 20, expected.width, expected.height});
    CHECK(control.action == expected.action);
    CHECK(control.minValue == expected.minValue);
    CHECK(control.maxValue == expected.maxValue);
    CHECK(GetControlValue(id) == expected.minValue);
    CHECK(control.anchorFlags == AnchorRight);
    if (!control.mainWindow)
        return;

    CHECK(GetDlgCtrlID(control.mainWindow) == 2000 + id);
    CHECK(control.style == (WS_CHILD | (expected.kind == ListView ? 0 : WS_VISIBLE) | expected.style));
    CHECK(HasStyle(control.mainWindow, WS_VISIBLE | expected.style));
    const RECT rect = RectWithin(control.mainWindow, gRuntime->dialogWindow);
    const Box pixels = InPixels(BoxOf(control));
    CHECK(rect.left == pixels.x);
    CHECK(rect.top == pixels.y);
    CHECK(Width(rect) == pixels.width);

    const int font = Send(gRuntime->dialogWindow, WM_GETFONT);
    const bool isSlider = expected.windowClass == "scrollbar" || expected.windowClass == "msctls_trackbar32";
    for (HWND window : {isSlider ? nullptr : control.mainWindow, control.editWindow, control.labelWindow}) {
        if (window)
            CHECK(Send(window, WM_GETFONT) == font);
    }
}

// For as long as it lives, the system refuses to create the dialog item.
auto RefuseItem(int item)
{
    static intptr_t refused;
    refused = item;
    const auto veto = [](int code, WPARAM, LPARAM creation) WINAPI -> LRESULT {
        return code == HCBT_CREATEWND &&
               intptr_t(reinterpret_cast<CBT_CREATEWNDA*>(creation)->lpcs->hMenu) == refused;
    };
    return Scoped<HHOOK, UnhookWindowsHookEx>(SetWindowsHookExA(WH_CBT, veto, nullptr, GetCurrentThreadId()));
}

} // namespace

TEST_CASE_FIXTURE(Rig, "a program creates all thirty kinds, in one dialog after another")
{
    program.start = [] {
        for (const Expected& row : AllKinds)
            CHECK(CreateControl(row.kind, row.kind, "One\nTwo", 60, 20, -1, -1) == 1);
    };
    for (int dialogs = 0; dialogs < 2; ++dialogs) {
        InDialog([](HWND) {
            for (int id = 1; id <= 30; ++id) {
                CAPTURE(id);
                CheckCreated(id, AllKinds[id - 1]);
                SetControlRange(id, 1, 9);
                SetControlValue(id, 1);
            }
        });
    }
}

TEST_CASE_FIXTURE(Rig, "each negative coordinate takes the default of the id and the kind")
{
    InDialog([](HWND) {
        const struct {
            int id;
            ControlKind kind;
            uint32_t style;
            Box given, expected;
        } cases[] = {
            {0, PushButton, 0, {-1, -1, -1, 20}, {350, 5, 34, 20}},
            {37, ScrollBarWithEdit, SBS_VERT, {-7, -1, -1, -1}, {335, 75, 8, 90}},
            {199, TrackBar, TBS_VERT, {-1, 0, -1, -1}, {305, 0, 10, 90}},
            {1, CheckBox, BS_AUTOCHECKBOX, {0, 0, 0, -1}, {0, 0, 0, 8}},
            {AboutControl, BitmapImage, 0, {-1, -1, -1, -1}, {325, 25, 32, 43}},
            {AboutControl, NoWindowKind23, 0, {-1, -1, -1, -1}, {325, 25, 90, 8}},
            {CancelControl, GroupBox, 0, {10, -1, -1, -1}, {10, 160, 100, 32}},
            {CancelControl, GroupBox, 0, {-1, -1, -1, -1}, {446, 160, 100, 32}},
            {OkControl, PushButton, 0, {-1, -1, -1, -1}, {408, 160, 34, 14}},
            {PreviewControl, BitmapImage, 0, {-1, -1, -1, -1}, {5, 5, 32, 32}},
        };
        for (const auto& row : cases) {
            CreateControl(row.id, row.kind, nullptr, row.given.x, row.given.y, row.given.width,
                          row.given.height, row.style);
            CHECK(BoxOf(Control(row.id)) == row.expected);
        }
        CHECK(SetControlAction(CancelControl, ActionAbout) == ActionCancel);
        CHECK(SetControlAction(CancelControl, ActionNone) == ActionAbout);
        CHECK(SetControlAction(OkControl, ActionNone) == ActionOk);
    });
}

TEST_CASE_FIXTURE(Rig, "styles and properties reach the windows that they are meant for")
{
    InDialog([](HWND) {
        CHECK_FALSE(HasStyle(Add(0, ScrollBarWithEdit, "Flat", WS_BORDER), WS_BORDER));
        CHECK(HasStyle(LabelOf(0), WS_BORDER | SS_NOTIFY | SS_RIGHT));
        CHECK(HasStyle(EditOf(0), WS_BORDER | WS_TABSTOP | ES_MULTILINE | ES_WANTRETURN));
        CHECK_FALSE(HasStyle(EditOf(0), ES_CENTER));

        Add(1, TrackBarWithEdit, "Upright", TBS_VERT);
        CHECK(HasStyle(EditOf(1), ES_CENTER));
        CHECK(HasStyle(LabelOf(1), SS_CENTER));
        CHECK_FALSE(HasStyle(LabelOf(1), WS_BORDER));

        const std::pair<uint32_t, int> sides[] = {{0, TBTS_TOP},
                                                  {TipSideLeft, TBTS_LEFT},
                                                  {TipSideLeft | TipSideRight, TBTS_RIGHT},
                                                  {TipSideRight | TipSideBottom, TBTS_BOTTOM}};
        for (const auto& [properties, side] : sides)
            CHECK(Send(Add(2, TrackBar, "", TBS_TOOLTIPS, properties), TBM_SETTIPSIDE, TBTS_TOP) == side);

        CHECK(Send(Add(3, ComboBox, "", CBS_DROPDOWNLIST, ExtendedUi), CB_GETEXTENDEDUI));
        HWND combo = Add(3, ComboBox, "", CBS_DROPDOWNLIST, PaintEvents);
        CHECK_FALSE(Send(combo, CB_GETEXTENDEDUI));
        CHECK(AddControlProperties(3, ExtendedUi) == PaintEvents);
        CHECK(AddControlProperties(3, 0) == (PaintEvents | ExtendedUi));
        CHECK(Send(combo, CB_GETEXTENDEDUI));

        HWND view = Add(4, ListView, "", LVS_REPORT);
        CHECK(Send(view, LVM_GETEXTENDEDLISTVIEWSTYLE) == (LVS_EX_FULLROWSELECT | LVS_EX_DOUBLEBUFFER));
        CHECK(Send(view, LVM_GETCOLUMNWIDTH, 0) == InPixels({0, 0, 90, 0}).width + 9);
    });
}

TEST_CASE_FIXTURE(Rig, "a control's windows and brush end with it, with its successor and with the dialog")
{
    HBRUSH last = nullptr;
    InDialog([&](HWND dialog) {
        const int before = ChildCount(dialog);
        for (const ControlKind kind : {TrackBarWithEdit, PageList, ListView, TextLabel}) {
            for (const bool replaced : {false, true}) {
                CAPTURE(kind);
                CAPTURE(replaced);
                Add(0, kind);
                if (kind == TextLabel)
                    SetControlBackColor(0, RGB(1, 2, 3));
                HBRUSH brush = Control(0).backBrush;
                REQUIRE(GetObjectType(brush) == OBJ_BRUSH);

                if (replaced)
                    Add(0, NoWindowKind4);
                else
                    CHECK(DestroyControl(0) == 1);
                CHECK(GetControlKind(0) == (replaced ? NoWindowKind4 : NoKind));
                CHECK(GetObjectType(brush) == 0);
                CHECK(ChildCount(dialog) == before);
            }
        }
        Add(0, ListBox);
        last = Control(0).backBrush;
    });
    CHECK(GetObjectType(last) == 0);
}

TEST_CASE_FIXTURE(Rig, "when a window cannot be made, creation fails and the next attempt clears up")
{
    InDialog([](HWND dialog) {
        const int before = ChildCount(dialog);
        for (const ControlKind kind : {ScrollBarWithEdit, TrackBarWithEdit}) {
            for (const int item : {MainItemBase, EditItemBase, LabelItemBase}) {
                auto refusal = RefuseItem(item);
                CHECK(CreateControl(0, kind, "Label", -1, -1, -1, -1) == 0);
                refusal.reset();

                Add(0, kind);
                CHECK(ChildCount(dialog) == before + 3);
                DestroyControl(0);
            }
        }
    });
}

TEST_CASE_FIXTURE(Rig, "ids outside the store and free slots are refused, and nothing changes")
{
    InDialog([this](HWND) {
        constexpr int Free = 7;
        const auto snapshot = [] { return std::string(reinterpret_cast<char*>(gParams), sizeof *gParams); };
        const std::string before = snapshot();
        gRuntime->ctl[Free] = 77;

        for (const int id : {Free, -1, 256, INT_MIN, INT_MAX}) {
            CAPTURE(id);
            CHECK(GetControlValue(id) == (id == Free ? 77 : 0));
            CHECK(GetEffectiveControlState(id) == 0);
            CHECK(GetControlKind(id) == 0);
            CHECK(SetControlAction(id, ActionOk) == 0);
            CHECK(SetControlDefault(id, 5) == 0);
            CHECK(SetControlScripted(id, 0) == 0);
            CHECK(AddControlProperties(id, PaintEvents) == UINT32_MAX);
            CHECK(FocusControl(id) == 0);
            CHECK(SetControlValue(id, 5) == -1);
            CHECK(SetControlRange(id, 1, 5) == 0);
            CHECK(SetControlLineStep(id, 5) == -1);
            CHECK(SetControlPageStep(id, 5) == -1);
            CHECK(SetControlText(id, "Text") == 0);
            CHECK(FormatControlText(id, "%d", 5) == 0);
            CHECK(SetControlTooltip(id, "Tip") == 0);
            CHECK(GetControlItemText(id, 0, nullptr) == 0);
            CHECK(DestroyControl(id) == (id == Free));
            if (id == Free)
                continue;
            CHECK(CreateControl(id, PushButton, "", 0, 0, 9, 9) == 0);
            CHECK(SetControlState(id, StateVisible) == 0);
            CHECK(SendNestedControlEvent(id, EvClick, 0) == 0);
        }
        CHECK((snapshot() == before));
        CHECK(program.controlEvents == std::vector<ControlEvent>{});
    });
}

TEST_CASE_FIXTURE(Rig, "the template's items are bound to their slots, and come back after being destroyed")
{
    const auto checkAndDestroy = [](HWND dialog) {
        const struct {
            int id, item;
            int32_t kind, anchors;
            Box box;
        } slots[] = {
            {PreviewControl, PreviewItem, PreviewArea, 15, {5, 5, 228, 154}},
            {PreviewFrameControl, PreviewFrameItem, NoKind, 15, {3, 0, 232, 160}},
            {ProgressControl, ProgressItem, ProgressBar, 8, {4, 165, 80, 9}},
            {ZoomControl, ZoomInItem, ZoomGroup, 8, {133, 164, 12, 10}},
        };
        for (const auto& slot : slots) {
            CAPTURE(slot.id);
            const ControlRecord& control = Control(slot.id);
            CHECK(GetDlgCtrlID(control.mainWindow) == slot.item);
            CHECK(GetControlKind(slot.id) == slot.kind);
            CHECK(control.anchorFlags == slot.anchors);
            CHECK_FALSE(IsScriptedControl(slot.id));

            // The way back from pixels can lose a unit.
            for (const auto part : {&Box::x, &Box::y, &Box::width, &Box::height})
                CHECK(abs(BoxOf(control).*part - slot.box.*part) <= 1);
        }
        for (const int id : {ZoomControl, ProgressControl, PreviewFrameControl}) {
            CHECK(DestroyControl(id) == 1);
            CHECK(SetControlState(id, StateNormal) == StateHidden);
        }
        for (const int item : {ZoomInItem, ZoomOutItem, ZoomTextItem, ProgressItem, PreviewFrameItem})
            CHECK_FALSE(GetDlgItem(dialog, item));
    };
    InDialog(checkAndDestroy);
    InDialog(checkAndDestroy);
}

TEST_CASE_FIXTURE(Rig, "a control takes the focus, a default, the scripting mark and the pen setting")
{
    InDialog([](HWND dialog) {
        HWND button = Add(0, PushButton);
        SetFocus(button);
        CHECK(FocusControl(PreviewControl) == 1);
        CHECK(GetFocus() == GetDlgItem(dialog, PreviewItem));
        CHECK(FocusControl(0) == 1);
        CHECK(GetFocus() == button);

        CHECK(SetControlDefault(0, 12) == 1);
        CHECK(Control(0).defaultValue == 12);
        for (const int flag : {0, 7}) {
            CHECK(SetControlScripted(0, flag) == 1);
            CHECK(Control(0).scripted == (flag ? -1 : 0));
        }

        const auto penSetting = [](HWND window) {
            return uintptr_t(GetPropA(window, "MicrosoftTabletPenServiceProperty"));
        };
        DisablePenGestures(256);
        CHECK(penSetting(button) == 0);
        CHECK(penSetting(dialog) == 0);
        for (const int id : {-1, 0, int(ZoomControl)})
            DisablePenGestures(id);
        for (HWND window : {dialog, button, GetDlgItem(dialog, ZoomInItem)})
            CHECK(penSetting(window) == 0x10019);
    });
}

TEST_CASE_FIXTURE(Rig, "a state reaches every window of a control, but never the preview")
{
    InDialog([](HWND dialog) {
        const std::map<int, std::vector<HWND>> controls = {
            {0, {Add(0, ScrollBarWithEdit), EditOf(0), LabelOf(0)}},
            {1, {Add(1, TrackBarWithEdit), EditOf(1), LabelOf(1)}},
            {2, {Add(2, ComboBox), LabelOf(2)}},
            {3, {Add(3, PageList), LabelOf(3)}},
            {ZoomControl, {DialogItem(ZoomTextItem), DialogItem(ZoomInItem), DialogItem(ZoomOutItem)}},
            {ProgressControl, {DialogItem(ProgressItem)}},
            {PreviewFrameControl, {DialogItem(PreviewFrameItem)}},
        };
        int previous = 3;
        for (const auto& [given, stored] : {std::pair{0, 0}, {1, 1}, {6, 2}, {-1, 3}}) {
            for (const auto& [id, windows] : controls) {
                CHECK(SetControlState(id, given) == previous);
                CHECK(GetEffectiveControlState(id) == stored);
                for (HWND window : windows)
                    CHECK(StateOf(window) == stored);
            }
            previous = stored;

            CreateControl(4, ListView, "", -1, -1, -1, -1, 0, 0, 0, given);
            CHECK(StateOf(Control(4).mainWindow) == stored);
        }

        for (const int id : {int(PreviewControl), 9}) {
            CHECK(SetControlState(id, StateVisible) == StateNormal);
            CHECK(SetControlState(id, StateVisible) == StateVisible);
            CHECK(GetEffectiveControlState(id) == 0);
        }
        CHECK(StateOf(GetDlgItem(dialog, PreviewItem)) == StateEnabled);
    });
}

TEST_CASE_FIXTURE(Rig, "a nested event runs no action, and gives the outer event its fields back")
{
    InDialog([this](HWND dialog) {
        Add(CancelControl, PushButton);
        Add(1, TabControl, "A\nB");
        SetControlValue(1, 1);
        HWND outer = Add(0, PushButton);

        program.controlEvents.clear();
        program.control = [](const ControlEvent& event) {
            if (event.control != 0) {
                SetCurrentEvent({9, 9, 9, 9, 9, 9});
                return event.argument;
            }
            if (event.code == EvClick) {
                CHECK(SendNestedControlEvent(CancelControl, EvClick, 0) == 0);
                CHECK(SendNestedControlEvent(-40, EvWithoutControl, 42) == 42);
                ResetPageDefaults(1);
                CHECK(CurrentEvent() == event);
            }
            return 1;
        };
        Send(dialog, WM_COMMAND, MAKEWPARAM(MainItemBase, BN_CLICKED), outer);
        program.control = nullptr;

        CHECK(IsWindowVisible(dialog));
        CHECK(GetControlValue(1) == 1);
        CHECK(program.controlEvents ==
              std::vector<ControlEvent>{{0, EvClick, 0, WM_COMMAND, 0, PushButton},
                                        {CancelControl, EvClick, 0, EvClick, 0, PushButton},
                                        {-40, EvWithoutControl, 42, EvWithoutControl, 0, 0},
                                        {1, EvPageReset, 1, EvPageReset, 0, TabControl}});
    });
}
