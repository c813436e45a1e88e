// Telling the program which control the mouse is over.
#pragma once

#include <windows.h>

void ScanHover(POINT screenPoint, UINT message);

// The dialog gets no mouse messages from over its controls, so it has to look.
void PollHover(HWND dialog);

void LeaveHoveredControl(UINT message);
