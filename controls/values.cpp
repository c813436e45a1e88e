#include "controls/values.h"

#include <commctrl.h>
#include <utility>

#include "controls/child_windows.h"
#include "controls/kinds.h"
#include "controls/store.h"

namespace {

bool IsReversed(const ControlRecord& control)
{
    return IsRangedSlider(control.kind) && control.minValue > control.maxValue;
}

void AlignStepWithRange(const ControlRecord& control, int32_t& step)
{
    if (IsRangedSlider(control.kind) && IsReversed(control) == (step > 0))
        step = Saturate(-int64_t(step));
}

void ShowInBuddyEdit(int id, int32_t value)
{
    HWND edit = DialogItem(EditItemBase + id);
    if (!edit)
        return;
    // While the user types there, the text is theirs.
    if (GetFocus() != edit)
        SetDlgItemInt(gRuntime->dialogWindow, EditItemBase + id, value, TRUE);
    UpdateWindow(edit);
}

int32_t ShowOnSlider(int id, ControlRecord& control, int32_t value)
{
    const auto [low, high] = std::minmax(control.minValue, control.maxValue);
    value = std::clamp(value, low, high);
    AlignStepWithRange(control, control.lineStep);
    AlignStepWithRange(control, control.pageStep);

    const int32_t position = MirrorIfReversed(control, value);
    if (IsTrackBar(control.kind))
        Send(control.mainWindow, TBM_SETPOS, TRUE, position);
    else if (control.mainWindow)
        SetScrollPos(control.mainWindow, SB_CTL, position, TRUE);

    if (HasBuddyEdit(control.kind))
        ShowInBuddyEdit(id, value);
    return value;
}

void SetCheck(HWND button, int32_t check)
{
    if (Send(button, BM_GETCHECK) != check)
        Send(button, BM_SETCHECK, check);
}

void ClearOtherRadioButtons(HWND button)
{
    HWND member = button;
    for (int visited = 0; member && visited < ControlCount; ++visited) {
        member = GetNextDlgGroupItem(gRuntime->dialogWindow, member, FALSE);
        const int id = GetDlgCtrlID(member) - MainItemBase;
        if (member == button || !IsControlId(id))
            return;
        if (Control(id).kind == RadioButton && Control(id).value != 0) {
            StoreControlValue(id, 0);
            SetCheck(member, BST_UNCHECKED);
        }
    }
}

void ShowOnRadioButton(const ControlRecord& control, int32_t check)
{
    const uint32_t type = control.style & BS_TYPEMASK;
    if (type == BS_AUTORADIOBUTTON) {
        SetCheck(control.mainWindow, check);
        ClearOtherRadioButtons(control.mainWindow);
    } else if (type != BS_GROUPBOX) {
        Send(control.mainWindow, BM_SETCHECK, check);
    }
}

int32_t SelectInListBox(const ControlRecord& control, int32_t item)
{
    if (!SelectsSeveral(control))
        return Send(control.mainWindow, LB_SETCURSEL, item);
    // A list box may take a range that ends at -1 to mean all of its items.
    if (item >= 0)
        Send(control.mainWindow, LB_SELITEMRANGEEX, item, item);
    return item;
}

void SelectInListView(int id, const ControlRecord& control, int32_t item)
{
    LVITEMA change = {};
    change.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
    change.state = item < 0 ? 0 : change.stateMask;
    Send(control.mainWindow, LVM_SETITEMSTATE, item < 0 ? gRuntime->ctl[id] : item, &change);
}

// Answers the value as the control takes it.
int32_t ShowValue(int id, ControlRecord& control, int32_t value)
{
    switch (control.kind) {
    case ScrollBarWithEdit:
    case ScrollBar:
    case TrackBarWithEdit: return ShowOnSlider(id, control, value);
    case TrackBar:
        if (value != control.value)
            Send(control.mainWindow, TBM_SETPOS, TRUE, value);
        return value;
    case CheckBox:
        value &= BST_CHECKED | BST_INDETERMINATE;
        if (value != control.value)
            SetCheck(control.mainWindow, value);
        return value;
    case RadioButton:
        value &= BST_CHECKED;
        if (value != control.value)
            ShowOnRadioButton(control, value);
        return value;
    case ListBox:
    case PageList: return SelectInListBox(control, value);
    case ComboBox: return Send(control.mainWindow, CB_SETCURSEL, value);
    case TabControl: Send(control.mainWindow, TCM_SETCURSEL, value); return value;
    case ListView: SelectInListView(id, control, value); return value;
    default: return value;
    }
}

void NarrowRange(ControlRecord& control, int32_t min, int32_t max)
{
    control.minValue = std::max(control.minValue, min);
    control.maxValue = std::min(control.maxValue, max);
}

int32_t ShowRange(ControlRecord& control)
{
    // A window's own range has to ascend, or its thumb cannot move.
    int32_t low = control.minValue, high = control.maxValue;
    if (IsReversed(control))
        std::swap(low, high);

    switch (control.kind) {
    case ScrollBarWithEdit:
    case ScrollBar: return control.mainWindow && SetScrollRange(control.mainWindow, SB_CTL, low, high, TRUE);
    case TrackBar:
    case TrackBarWithEdit:
        Send(control.mainWindow, TBM_SETRANGEMIN, FALSE, low);
        Send(control.mainWindow, TBM_SETRANGEMAX, TRUE, high);
        break;
    case PushButton:
    case RadioButton:
    case GroupBox: NarrowRange(control, BST_UNCHECKED, BST_CHECKED); break;
    case CheckBox: NarrowRange(control, BST_UNCHECKED, BST_INDETERMINATE); break;
    case ListBox:
    case ComboBox:
    case PageList: NarrowRange(control, NoSelection, MaxListIndex); break;
    default: break;
    }
    return 0;
}

int32_t SetStep(int id, int32_t ControlRecord::*field, UINT trackBarMessage, int32_t step)
{
    ControlRecord* control = UsedControl(id);
    if (!control)
        return -1;

    const int32_t previous = std::exchange(control->*field, step);
    AlignStepWithRange(*control, control->*field);
    if (IsTrackBar(control->kind))
        Send(control->mainWindow, trackBarMessage, 0, step);
    return previous;
}

} // namespace

int32_t SetControlValue(int id, int32_t value)
{
    ControlRecord* control = UsedControl(id);
    if (!control)
        return -1;

    const int32_t previous = control->value;
    StoreControlValue(id, gRuntime->showDialog ? ShowValue(id, *control, value) : value);
    return previous;
}

int32_t SetControlLineStep(int id, int32_t step)
{
    return SetStep(id, &ControlRecord::lineStep, TBM_SETLINESIZE, step);
}

int32_t SetControlPageStep(int id, int32_t step)
{
    return SetStep(id, &ControlRecord::pageStep, TBM_SETPAGESIZE, step);
}

int32_t SetControlRange(int id, int32_t min, int32_t max)
{
    ControlRecord* control = UsedControl(id);
    if (!control)
        return 0;

    control->minValue = min;
    control->maxValue = max;
    const int32_t result = ShowRange(*control);
    SetControlValue(id, control->value);
    return result;
}

void RewriteBuddyEdit(int id)
{
    HWND edit = DialogItem(EditItemBase + id);
    if (!edit)
        return;
    SetDlgItemInt(gRuntime->dialogWindow, EditItemBase + id, Control(id).value, TRUE);

    // New text has the caret at its start, which is not where typing goes on.
    const int end = GetWindowTextLengthA(edit);
    Send(edit, EM_SETSEL, end, end);
}

int32_t MirrorIfReversed(const ControlRecord& control, int32_t value)
{
    return IsReversed(control) ? Saturate(int64_t(control.minValue) + control.maxValue - value) : value;
}
