// Control values on their way from and to the editor's recorded actions.
#pragma once

#include "controls/control_record.h"

extern int32_t gScriptValues[ControlCount];
extern int32_t gScriptFlags[ControlCount]; // Nonzero: the value is valid, and is written at the finish.
extern int32_t gScriptCount;               // Values read from the descriptor at this start.

void ClearScriptValues();

// Takes the current value of every control, and marks those that are to be recorded.
void RecordScriptValues();

// Consumes the editor's descriptor and decides whether the dialog is shown.
int16_t ReadScriptParameters(uint8_t* show);
int16_t WriteScriptParameters();
