/*
 * Reads and sets the states of a list view's groups, and lets the user fold them by key or click.
 * ListViewSubclassProc gets the view's messages first, finds the control by its window and offers
 * keys to OnKey and clicks to OnClick. What they do not handle goes on to the view's own
 * procedure, which is kept in GWLP_USERDATA, so nothing else may use that field of the window.
 */
#include "controls/list_view.h"

#include <commctrl.h>

#include "controls/child_windows.h"
#include "controls/state.h"
#include "controls/store.h"
#include "controls/values.h"
#include "host/guard.h"

namespace {

constexpr ExceptionFilter ListViewHitTestFilter = HandleEveryException;
constexpr int NotFound = -1;

// Null for an unused slot or another kind of control.
HWND ListViewOf(int id)
{
    const ControlRecord* control = UsedControl(id);
    return control && control->kind == ListView ? control->mainWindow : nullptr;
}

LVGROUP GroupState(int groupId, UINT mask, UINT state)
{
    LVGROUP group = {};
    group.cbSize = sizeof group;
    group.mask = LVGF_STATE;
    group.iGroupId = groupId;
    group.stateMask = mask;
    group.state = state;
    return group;
}

int ControlOfWindow(HWND window)
{
    // Without gParams the loop does not start, so no record is touched.
    for (int id = 0; gParams && id < ControlCount; ++id) {
        if (Control(id).mainWindow == window)
            return id;
    }
    return NotFound;
}

int CurrentGroup(int id)
{
    for (int group = 0; group < GetListGroupCount(id); ++group) {
        if (GetListGroupState(id, group) & (LVGS_FOCUSED | LVGS_SELECTED))
            return group;
    }
    return NotFound;
}

// The view does not repaint properly after a group has changed until it is hidden and shown.
void ShowAfresh(int id)
{
    SetControlState(id, StateHidden);
    SetControlState(id, StateDefault);
}

bool FoldCurrentGroup(int id, bool collapse)
{
    const int group = CurrentGroup(id);
    // A group that is already as wanted is refused, which lets OnKey move the selection instead.
    if (group == NotFound || bool(GetListGroupState(id, group) & LVGS_COLLAPSED) == collapse)
        return false;

    SetListGroupState(id, group, collapse ? LVGS_COLLAPSED : LVGS_NORMAL);
    FocusControl(id);
    // The mask is this bit alone, so the fold just made is kept.
    SetListGroupState(id, group, LVGS_FOCUSED);
    ShowAfresh(id);
    // The view may have lost the focus while it was hidden.
    FocusControl(id);
    return true;
}

// Where the view has an item beside the current one, it moves there by itself.
bool MoveSelection(int id, bool back)
{
    HWND view = Control(id).mainWindow;
    const int current = GetControlValue(id);
    if (Send(view, LVM_GETNEXTITEM, current, back ? LVNI_TOLEFT : LVNI_TORIGHT) != NotFound)
        return false;

    // This goes by index, not by place: Right at the end of a row on item 3 goes to item 4. Past
    // the first or last item there is none, and the key is left to the view.
    const int next = Send(view, LVM_GETNEXTITEM, current, back ? LVNI_PREVIOUS : LVNI_ALL);
    if (next != NotFound)
        SetControlValue(id, next);
    return next != NotFound;
}

bool OnKey(int id, WPARAM key)
{
    if (key != VK_LEFT && key != VK_RIGHT)
        return false;
    return FoldCurrentGroup(id, key == VK_LEFT) || MoveSelection(id, key == VK_LEFT);
}

bool ToggleClickedGroup(int id, LPARAM point)
{
    // This value asks for the extended hit test, the one that reports group headers.
    constexpr int IncludingGroups = -1;
    HWND view = Control(id).mainWindow;
    const RECT frame = RectWithin(view, view);
    LVHITTESTINFO hit = {};
    hit.pt = {LOWORD(point) - frame.left, HIWORD(point) - frame.top};
    if (Send(view, LVM_HITTEST, IncludingGroups, &hit) == NotFound || !(hit.flags & LVHT_EX_GROUP_HEADER))
        return false;

    SetListGroupState(id, hit.iItem,
                      GetListGroupState(id, hit.iItem) == LVGS_NORMAL ? LVGS_COLLAPSED : LVGS_NORMAL);
    // The subclass does not handle double clicks, so this goes straight to the view's own
    // procedure.
    Send(view, WM_LBUTTONDBLCLK, 0, point);
    ShowAfresh(id);
    return true;
}

// Guarded, since not every version of the list view survives the extended hit test.
bool OnClick(int id, LPARAM point)
{
    // This stays false if the hit test raises an exception, and the click then goes on to the
    // view.
    bool toggled = false;
    Guarded(ListViewHitTestFilter, [&] { toggled = ToggleClickedGroup(id, point); });
    return toggled;
}

} // namespace

int GetListGroupCount(int id)
{
    return Send(ListViewOf(id), LVM_GETGROUPCOUNT);
}

int GetListGroupState(int id, int groupId)
{
    constexpr UINT Asked = LVGS_COLLAPSED | LVGS_HIDDEN | LVGS_SELECTED;
    HWND view = ListViewOf(id);
    // All asked bits start set, and they stay so when the view does not fill in the structure.
    LVGROUP group = GroupState(groupId, Asked, Asked);
    Send(view, LVM_GETGROUPINFO, groupId, &group);
    return view ? int(group.state) : 0;
}

int SetListGroupState(int id, int groupId, int state)
{
    // LVGS_NORMAL is 0 and as a mask would change nothing, so expanding names the collapsed bit
    // and gives it the value 0.
    const LVGROUP group = GroupState(groupId, state == LVGS_NORMAL ? LVGS_COLLAPSED : state, state);
    return Send(ListViewOf(id), LVM_SETGROUPINFO, groupId, &group);
}

void SubclassListView(HWND view)
{
    // The call answers the procedure it replaces. Do this once for a view: a second time would
    // store ListViewSubclassProc as the view's own, and it would call itself without end.
    const LONG_PTR own =
        SetWindowLongPtrA(view, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(ListViewSubclassProc));
    SetWindowLongPtrA(view, GWLP_USERDATA, own);
}

LRESULT CALLBACK ListViewSubclassProc(HWND view, UINT message, WPARAM wParam, LPARAM lParam)
{
    // The search through the controls is made only for the two messages that need it.
    const int id = message == WM_KEYDOWN || message == WM_LBUTTONDOWN ? ControlOfWindow(view) : NotFound;
    if (id != NotFound && (message == WM_KEYDOWN ? OnKey(id, wParam) : OnClick(id, lParam)))
        return 1;

    const auto own = reinterpret_cast<WNDPROC>(GetWindowLongPtrA(view, GWLP_USERDATA));
    return CallWindowProcA(own, view, message, wParam, lParam);
}
