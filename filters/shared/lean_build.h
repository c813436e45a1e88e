// Programs without settings: their dialog has no caption and no size, and presses OK by itself.
#pragma once

#include "filters/shared/program_basics.h"

int StartLeanDialog(RuntimeRecord* record, const char* title);

// In the final run, and in a run without a dialog, the request reaches no window.
int AutoConfirmDialog(RuntimeRecord* record);
int AcceptEvent(RuntimeRecord* record);

constexpr FilterProgram LeanProgram(EventHandler start, EventHandler filterRect, AboutTextGetter aboutText)
{
    return {start, IgnoreEvent, EnableTiledRun, AutoConfirmDialog, filterRect, AcceptEvent, aboutText};
}
