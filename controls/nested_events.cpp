/*
 * Sends the program a control event from inside another one, setting the outer event's fields
 * aside before the dispatch and putting them back afterwards.
 */
#include "controls/nested_events.h"

#include "controls/store.h"
#include "dialog/control_event.h"
#include "engine/dispatch.h"

int SendNestedControlEvent(int id, int32_t code, int32_t argument)
{
    // An event without a control may carry any id, as no record is read for it.
    if (code != EvWithoutControl && !IsControlId(id))
        return 0;

    const ControlEvent outer = CurrentEvent();
    const int32_t kind = code == EvWithoutControl ? NoKind : Control(id).kind;
    SetCurrentEvent({id, code, argument, code, 0, kind});
    const int result = DispatchFilterEvent(FilterEventControl, gRuntime);
    SetCurrentEvent(outer);
    return result;
}

void ResetPageDefaults(int tabId)
{
    SendNestedControlEvent(tabId, EvPageReset, GetControlValue(tabId));
}
