// What a filter program gives the framework. Each module defines one.
#pragma once

#include "engine/runtime_record.h"

using EventHandler = int (*)(RuntimeRecord* record);

// Nonzero means handled: the control's own action is then not run.
using ControlHandler = int (*)(RuntimeRecord* record, int control, int code, int argument);

using AboutTextGetter = const char* (*)();

struct FilterProgram {
    EventHandler start; // Builds the dialog. Not sent in a run without one.
    ControlHandler control;
    EventHandler dialogCreated; // After the recorded values have reached the controls.
    EventHandler beforeRun;     // Before every preview pass and before the final run.
    EventHandler filterRect;
    EventHandler afterRun;
    AboutTextGetter aboutText;
};

extern const FilterProgram gFilterProgram;
