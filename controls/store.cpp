#include "controls/store.h"

#include <utility>

#include "controls/child_windows.h"
#include "controls/state.h"
#include "resources/ids.h"

namespace {

ControlRecord* UsedControlOrPreview(int id)
{
    return id == PreviewControl ? &Control(id) : UsedControl(id);
}

} // namespace

ControlRecord* UsedControl(int id)
{
    return IsControlId(id) && Control(id).inUse ? &Control(id) : nullptr;
}

bool IsScriptedControl(int id)
{
    return UsedControl(id) && Control(id).scripted;
}

bool IsListeningFor(int id, uint32_t properties)
{
    const ControlRecord* control = UsedControl(id);
    return control && (control->properties & properties) && control->state == StateNormal;
}

int MainItemOf(int id)
{
    switch (id) {
    case PreviewFrameControl: return PreviewFrameItem;
    case ZoomControl: return ZoomTextItem;
    case ProgressControl: return ProgressItem;
    default: return MainItemBase + id;
    }
}

void StoreControlValue(int id, int32_t value)
{
    gRuntime->ctl[id] = Control(id).value = value;
}

int32_t GetControlValue(int id)
{
    return IsControlId(id) ? gRuntime->ctl[id] : 0;
}

int32_t GetEffectiveControlState(int id)
{
    return ResolveControlState(id);
}

int32_t GetControlKind(int id)
{
    switch (id) {
    case PreviewControl: return PreviewArea;
    case ProgressControl: return ProgressBar;
    case ZoomControl: return ZoomGroup;
    default: return UsedControl(id) ? Control(id).kind : NoKind;
    }
}

int32_t SetControlAction(int id, int32_t action)
{
    ControlRecord* control = UsedControl(id);
    return control ? std::exchange(control->action, action) : 0;
}

int32_t SetControlDefault(int id, int32_t value)
{
    ControlRecord* control = UsedControl(id);
    if (control)
        control->defaultValue = value;
    return control != nullptr;
}

int32_t SetControlScripted(int id, int32_t flag)
{
    ControlRecord* control = UsedControl(id);
    if (control)
        control->scripted = flag ? Scripted : 0;
    return control != nullptr;
}

int32_t FocusControl(int id)
{
    const ControlRecord* control = UsedControlOrPreview(id);
    return control && SetFocus(control->mainWindow);
}

uint32_t AddControlProperties(int id, uint32_t bits)
{
    ControlRecord* control = UsedControlOrPreview(id);
    if (!control)
        return UINT32_MAX;

    const uint32_t previous = std::exchange(control->properties, control->properties | bits);
    if (control->kind == ComboBox && (control->properties & ExtendedUi))
        Send(control->mainWindow, CB_SETEXTENDEDUI, TRUE);
    return previous;
}
