// The one way from the framework into the filter program.
#pragma once

#include "engine/runtime_record.h"

enum FilterEvent : uint32_t {
    FilterEventStart,
    FilterEventControl,
    FilterEventDialogCreated,
    FilterEventBeforeRun,
    FilterEventRect,
    FilterEventAfterRun,
};

// Answers the handler's result, or ResultCancelled when it faulted. Outside the preview a fault also
// ends the run.
int DispatchFilterEvent(uint32_t event, RuntimeRecord* record);
