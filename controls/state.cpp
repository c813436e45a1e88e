#include "controls/state.h"

#include <utility>

#include "controls/child_windows.h"
#include "controls/kinds.h"
#include "controls/store.h"
#include "resources/ids.h"

namespace {

bool HasOwnState(int id)
{
    return id != PreviewControl && UsedControl(id);
}

void ApplyToItems(int32_t state, std::initializer_list<int> items)
{
    for (const int item : items) {
        if (HWND window = DialogItem(item))
            EnableWindow(window, (state & StateEnabled) != 0);
    }
    for (const int item : items) {
        if (HWND window = DialogItem(item))
            ShowWindow(window, state & StateVisible ? SW_SHOW : SW_HIDE);
    }
}

} // namespace

int32_t SetControlState(int id, int32_t state)
{
    if (!IsControlId(id))
        return 0;
    const int8_t previous = std::exchange(Control(id).state, int8_t(state & StateNormal));
    ApplyControlState(id);
    return previous;
}

int32_t ResolveControlState(int id)
{
    return HasOwnState(id) ? Control(id).state : int8_t(StateHidden);
}

int32_t ApplyControlState(int id)
{
    if (!HasOwnState(id))
        return 0;

    const int32_t state = GetEffectiveControlState(id);
    ApplyToItems(state, {MainItemOf(id)});
    if (id == ZoomControl)
        ApplyToItems(state, {ZoomInItem, ZoomOutItem});
    else if (HasLabel(Control(id).kind))
        ApplyToItems(state, {EditItemBase + id, LabelItemBase + id});
    return 0;
}
