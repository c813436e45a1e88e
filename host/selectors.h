// The steps of a filter run. Each leaves its outcome in the globals' result.
#pragma once

#include "host/globals.h"

void DoParameters(FilterGlobals* globals);
void DoPrepare(FilterGlobals* globals);
void DoStart(FilterGlobals* globals);
void DoContinue(FilterGlobals* globals);
void DoFinish(FilterGlobals* globals);

// Both tell the user when the editor lacks the procedure.
bool HasDisplayPixels(DisplayPixelsProc procedure);
bool HasAdvanceState(AdvanceStateProc procedure);

bool HostWantsAbort();
