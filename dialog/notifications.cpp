/*
 * Turns notifications from the child controls into stored values and events for the program.
 * OnNotify maps the sender's item number to a control id and picks a handler by the code. For tabs
 * and lists the new value is stored first and the event then carries the old one, so the program
 * finds the control up to date. A change of tab leaves gTabSelChanged set for the click that
 * follows. OnContextMenu starts from a screen position instead and searches the controls for it.
 */
#include "dialog/notifications.h"

#include <commctrl.h>
#include <cstring>
#include <utility>

#include "controls/child_windows.h"
#include "controls/nested_events.h"
#include "controls/store.h"
#include "controls/values.h"
#include "dialog/events.h"

namespace {

// Tells the click that follows a change of tab from a click on the selected one.
bool gTabSelChanged;

bool IsDown(int virtualKey)
{
    return GetPhysicalKeyState(virtualKey) < 0;
}

int SelectListItem(int id, int item, int extra)
{
    // Has to be read before SetControlValue replaces it, since the event reports it.
    const int32_t previous = Control(id).value;
    SetControlValue(id, item);
    PumpDialogMessages(); // Lets the view show the selection before the program goes to work.
    return SendControlEvent(id, EvClick, previous, WM_NOTIFY, extra, WithAction);
}

int OnListViewClick(int id, const void* details, int extra)
{
    if (GetControlKind(id) != ListView)
        return TRUE;
    // A click beside the items has an iItem of -1, which is passed on like any other.
    return SelectListItem(id, static_cast<const NMITEMACTIVATE*>(details)->iItem, extra);
}

int OnClick(int id, const void* details, int extra)
{
    if (Control(id).kind != TabControl)
        return OnListViewClick(id, details, extra);
    // The exchange comes first, so that this click uses up the mark even when Shift is not held.
    if (!std::exchange(gTabSelChanged, false) && IsDown(VK_SHIFT))
        ResetPageDefaults(id);
    return TRUE;
}

int OnTabSelected(int id, const void* details, int extra)
{
    const int tab = Send(Control(id).mainWindow, TCM_GETCURSEL);
    if (tab == NoSelection)
        return OnClick(id, details, extra);

    gTabSelChanged = true;
    const int32_t previous = Control(id).value;
    SetControlValue(id, tab);
    return SendControlEvent(id, EvClick, previous, WM_NOTIFY, extra);
}

// Only the keyboard's selections: the mouse's arrive as clicks.
int OnListItemChanged(int id, int extra)
{
    HWND view = Control(id).mainWindow;
    const int focused = Send(view, LVM_GETNEXTITEM, -1, LVNI_FOCUSED);
    // A focused item that is already the stored value brings nothing new and sends no second
    // event.
    if (!view || focused == Control(id).value || focused == NoSelection || IsDown(VK_LBUTTON) ||
        IsDown(VK_RBUTTON))
        return TRUE;
    SetFocus(view);
    return SelectListItem(id, focused, extra);
}

int OnHotItemChanged(int id, const NMTBHOTITEM& hot)
{
    // The hot button's number travels in the argument that carries the previous value for tabs and
    // lists.
    if (Control(id).properties & EnterLeaveEvents)
        SendControlEvent(id, EvMouseEnter, hot.idNew, WM_NOTIFY);
    return TRUE;
}

int OnDropDown(int id, const NMTOOLBARA& button, int extra)
{
    // Stored before the event, so that the program can read from the control which button was
    // opened.
    StoreControlValue(id, button.iItem);
    return SendControlEvent(id, EvContextMenu, 0, WM_NOTIFY, extra);
}

} // namespace

int OnNotify(const void* details, int extra)
{
    // The records for key presses are packed, and may lie at any address.
    NMHDR header;
    memcpy(&header, details, sizeof header);

    const LONG item = GetWindowLongA(header.hwndFrom, GWL_ID);
    // FALSE means that the sender is none of our controls. A known sender with a code not handled
    // below gets TRUE.
    if (item < MainItemBase || !IsControlId(item - MainItemBase))
        return FALSE;

    const int id = item - MainItemBase;
    switch (header.code) {
    case TCN_SELCHANGE: return OnTabSelected(id, details, extra);
    case NM_CLICK: return OnClick(id, details, extra);
    case NM_RCLICK: return OnListViewClick(id, details, extra);
    case LVN_ITEMCHANGED: return OnListItemChanged(id, extra);
    case TBN_HOTITEMCHANGE: return OnHotItemChanged(id, *static_cast<const NMTBHOTITEM*>(details));
    case TBN_DROPDOWN: return OnDropDown(id, *static_cast<const NMTOOLBARA*>(details), extra);
    default: return TRUE;
    }
}

void OnContextMenu(POINT screenPoint)
{
    // The lowest id that listens and contains the point takes the request, and controls after it
    // are not asked.
    for (int id = 0; id < ControlCount; ++id) {
        if (!IsListeningFor(id, ContextMenuEvents))
            continue;
        const ControlRecord& control = Control(id);
        const RECT rect = ScreenRectOf(control.mainWindow);
        if (!PtInRect(&rect, screenPoint))
            continue;

        if (control.kind == ListView) {
            // A hidden list view under the point ends the search without an event.
            if (!IsWindowVisible(control.mainWindow))
                return;
            // A list view gets two events, the click with its action and then the menu.
            SendControlEvent(id, EvClick, 0, WM_CONTEXTMENU, 0, WithAction);
        }
        SendControlEvent(id, EvContextMenu, 0, WM_CONTEXTMENU);
        return;
    }
}
