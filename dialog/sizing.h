// How the dialog follows being shown, resized and maximized.
#pragma once

#include <windows.h>

extern bool gFirstPaintDone; // Until then the program is still sizing the dialog itself.
extern bool gDialogShown;
extern bool gDialogWasMaximized, gDialogWasMinimized;
extern int gLayoutPass; // Nonzero while a resize moves the anchored controls.

void ResetSizingState();

void OnWindowPosChanged(HWND dialog);
void OnSize(int sizeType, int clientWidth, int clientHeight);
void OnExitSizeMove();
void OnGetMinMaxInfo(MINMAXINFO& info);
