// The filter dialog from its opening to its destruction. There is one at a time.
#pragma once

#include "host/globals.h"

extern HWND gDialogWindow; // Null from the moment the dialog is told to close.
extern FilterGlobals* gDialogParam;
extern HWND gTooltipWindow;
extern HCURSOR gPreviewCursor;
extern bool gHostHiDpi;

// Leaves ResultSilent in the globals unless the dialog is closed with OK.
void RunFilterDialog(FilterGlobals* globals);

// Closes with IDOK or IDCANCEL for a control that has had its click event already.
void RequestClose(int command);

void OnInitDialog(HWND dialog, FilterGlobals* globals);
void OnCloseCommand(HWND dialog, int command);
void OnDestroy(HWND dialog);
