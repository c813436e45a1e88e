#include "dialog/commands.h"

#include "controls/child_windows.h"
#include "controls/kinds.h"
#include "controls/store.h"
#include "controls/values.h"
#include "dialog/events.h"
#include "dialog/lifecycle.h"
#include "dialog/preview_mouse.h"
#include "dialog/preview_zoom.h"
#include "dialog/timers.h"
#include "dialog/variant.h"
#include "host/finally.h"
#include "host/scripting.h"
#include "resources/ids.h"

namespace {

// How long typing has to pause before the control's action runs.
constexpr UINT gEditCommitDelay = 500;

// Far below every range, so that the control takes its lowest value.
constexpr int32_t UnreadableNumber = -9845783;

int gButtonClickDepth;

int OnLabelDoubleClick(int id)
{
    const ControlRecord& control = Control(id);
    const bool hasDefault = control.defaultValue != NoDefaultValue;
    if (hasDefault && control.mainWindow && GetFocus() != control.editWindow)
        SetFocus(control.mainWindow);
    if (!hasDefault || control.value == control.defaultValue) {
        if (hasDefault)
            RewriteBuddyEdit(id);
        return SendControlEvent(id, EvClick, 0, WM_COMMAND);
    }

    const int32_t previous = control.value;
    SetControlValue(id, control.defaultValue);
    RewriteBuddyEdit(id);
    SendControlEvent(id, EvValueChanged, previous, WM_COMMAND, STN_DBLCLK);
    return SendControlEvent(id, EvClick, 0, WM_COMMAND, 0, WithAction);
}

int OnLabelCommand(int id, int notification)
{
    switch (notification) {
    case STN_CLICKED: return SendControlEvent(id, EvClick, 0, WM_COMMAND);
    case STN_DBLCLK: return OnLabelDoubleClick(id);
    default: return FALSE;
    }
}

void TakeTypedValue(HWND dialog, int id)
{
    BOOL readable = FALSE;
    const auto typed = int32_t(GetDlgItemInt(dialog, EditItemBase + id, &readable, TRUE));
    const int32_t previous = Control(id).value;
    SetControlValue(id, readable ? typed : UnreadableNumber);
    SendControlEvent(id, EvValueChanged, previous, WM_COMMAND);
}

int OnBuddyEditCommand(HWND dialog, int id, int notification)
{
    switch (notification) {
    case EN_CHANGE:
        TakeTypedValue(dialog, id);
        if (gDragging)
            gPassAwaitingDrop = true;
        else
            ScheduleControlAction(id, ControlActionTimer, gEditCommitDelay);
        break;
    case EN_MAXTEXT: // Enter, since there is no room for a second line.
        TakeTypedValue(dialog, id);
        RunPreviewPass();
        break;
    case EN_KILLFOCUS: RewriteBuddyEdit(id); [[fallthrough]];
    case EN_SETFOCUS:
        if (Control(id).properties & EnterLeaveEvents)
            SendControlEvent(id, notification == EN_SETFOCUS ? EvEditFocused : EvEditUnfocused, 0,
                             WM_COMMAND);
        break;
    default: break;
    }
    return TRUE;
}

// What a notification from a control's main window means to the program.
struct Meaning {
    ControlEventCode code = EvOther;
    int32_t argument = 0;
};

// Asks the window for its value; the event carries the value it replaces.
Meaning ClickWithValue(int id, UINT query)
{
    const int32_t previous = Control(id).value;
    SetControlValue(id, Send(Control(id).mainWindow, query));
    return {EvClick, previous};
}

bool HoldsCheckState(const ControlRecord& control)
{
    const uint32_t type = control.style & BS_TYPEMASK;
    return (control.kind == CheckBox || control.kind == RadioButton) &&
           (type == BS_CHECKBOX || type == BS_AUTOCHECKBOX || type == BS_3STATE || type == BS_AUTO3STATE ||
            type == BS_AUTORADIOBUTTON);
}

Meaning OfButtonOrStatic(int id, int notification)
{
    if (notification == BN_CLICKED) {
        const Finally nesting = Nesting<gButtonClickDepth>();
        return HoldsCheckState(Control(id)) ? ClickWithValue(id, BM_GETCHECK) : Meaning{EvClick};
    }
    const int doubleClick = IsButton(Control(id).kind) ? BN_DOUBLECLICKED : STN_DBLCLK;
    return {notification == doubleClick ? EvDoubleClick : EvOther};
}

// Where several items can be selected the click may have deselected this one, which has to stay so.
Meaning ClickInListBox(int id)
{
    const ControlRecord& control = Control(id);
    if (!SelectsSeveral(control))
        return ClickWithValue(id, LB_GETCURSEL);

    const int32_t previous = control.value;
    StoreControlValue(id, Send(control.mainWindow, LB_GETCURSEL));
    return {EvClick, previous};
}

Meaning OfListBox(int id, int notification)
{
    switch (notification) {
    case LBN_SELCHANGE: return ClickInListBox(id);
    case LBN_DBLCLK: return {EvDoubleClick};
    default: return {};
    }
}

Meaning OfComboBox(int id, int notification)
{
    switch (notification) {
    case CBN_SELENDOK: return ClickWithValue(id, CB_GETCURSEL);
    case CBN_DBLCLK: return {EvDoubleClick};
    case CBN_DROPDOWN: return {EvDropDownOpened};
    case CBN_CLOSEUP: return {EvDropDownClosed};
    default: return {};
    }
}

Meaning OfEditBox(ControlRecord& control, int notification)
{
    switch (notification) {
    case EN_CHANGE:
        return {EvValueChanged, GetWindowTextA(control.mainWindow, control.text, sizeof control.text)};
    case EN_SETFOCUS: return {EvEditFocused};
    case EN_KILLFOCUS: return {EvEditUnfocused};
    case EN_MAXTEXT: return {EvValueChanged};
    default: return {};
    }
}

// Tab, Escape and F4 close a list without accepting its selection, and yet leave it showing. A list that
// closes with its dialog is too late: the values have been recorded.
bool ShowsUnacceptedChoice(const ControlRecord& combo)
{
    const int shown = Send(combo.mainWindow, CB_GETCURSEL);
    return gDialogWindow && shown != NoSelection && shown != combo.value;
}

int OnMainWindowCommand(int id, int notification)
{
    ControlRecord& control = Control(id);
    Meaning meaning;
    if (IsButton(control.kind) || IsStatic(control.kind)) {
        // Checking a radio button can click it again.
        if (notification == BN_CLICKED && gButtonClickDepth > 0)
            return TRUE;
        meaning = OfButtonOrStatic(id, notification);
    } else if (IsListBox(control.kind)) {
        meaning = OfListBox(id, notification);
    } else if (control.kind == ComboBox) {
        if (notification == CBN_CLOSEUP && ShowsUnacceptedChoice(control))
            OnMainWindowCommand(id, CBN_SELENDOK);
        meaning = OfComboBox(id, notification);
    } else if (control.kind == EditBox) {
        meaning = OfEditBox(control, notification);
    }

    const bool clicked = meaning.code == EvClick;
    if (clicked && id == OkControl)
        RecordScriptValues();
    return SendControlEvent(id, meaning.code, meaning.argument, WM_COMMAND, notification, clicked, clicked);
}

} // namespace

int OnCommand(HWND dialog, int item, int notification, HWND sender)
{
    if (!sender && item > IDCANCEL)
        SendControlEvent(item, EvCommand, 0, WM_COMMAND, notification);
    else if (IsControlId(item - LabelItemBase))
        return OnLabelCommand(item - LabelItemBase, notification);

    if (IsControlId(item - EditItemBase))
        return OnBuddyEditCommand(dialog, item - EditItemBase, notification);
    if (IsControlId(item - MainItemBase))
        return OnMainWindowCommand(item - MainItemBase, notification);

    switch (item) {
    case IDOK:
    case IDCANCEL: OnCloseCommand(dialog, item); return TRUE;
    case ZoomInItem:
    case ZoomOutItem: return OnZoomButton(item);
    default: return FALSE;
    }
}
