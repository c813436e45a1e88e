// Setting up the runtime record for a run and for a pass.
#pragma once

#include "engine/runtime_record.h"

void InitRuntimeRecord();

// Gives every pass the same start, then sends the before-run event and answers its result.
int ResetRunState();

void SetProgramVariableDefaults();
