// Programs with a dialog: their own controls amid the preview, a timing line, a link, OK and Cancel.
#pragma once

#include "controls/control_record.h"
#include "filters/shared/program_basics.h"

// The one setting that each of these programs has.
constexpr int SettingControl = 0;

// For CreateControl.
constexpr int Default = -1;

// Everything under the preview keeps together at the bottom centre.
constexpr int32_t BottomRow = AnchorBottom | AnchorCentreX;

int StartFullDialog(RuntimeRecord* record, const char* title, void (*createOwnControls)());

// Makes the setting a drop-down list, with one choice per line.
void CreateChoiceList(const char* choices, int initial);

// Has the control follow the bottom row, and its value recorded in actions.
void AddToBottomRow(int id);

int HandleControlEvent(RuntimeRecord* record, int control, int code, int argument);
int RestoreDialogLayout(RuntimeRecord* record);

// Expects the pixel step to have started the stopwatch.
int ShowRunTiming(RuntimeRecord* record);

constexpr FilterProgram FullProgram(EventHandler start, EventHandler filterRect, AboutTextGetter aboutText)
{
    return {start,         HandleControlEvent, RestoreDialogLayout, IgnoreEvent, filterRect,
            ShowRunTiming, aboutText};
}
