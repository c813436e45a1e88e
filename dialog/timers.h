// The filter dialog's window timers.
#pragma once

#include <windows.h>

enum DialogTimer : UINT_PTR {
    PreviewRefreshTimer = 1,
    HoverPollTimer = 2,
    FilterTimerBase = 3, // The first of those that a program may set on the dialog.
    WheelActionTimer = 1000,
    ControlActionTimer = 1001,
};

constexpr UINT_PTR FilterTimerCount = 10;

// Starts the wait anew. False when there is no dialog, or no timer to be had.
bool RestartTimer(DialogTimer timer, UINT milliseconds);
void StopTimer(DialogTimer timer);

// Has a preview pass, or the control's action, run after the wait; at once where no timer can be set.
// There is one wait for all controls: the last to ask gets its action.
void SchedulePreviewPass(UINT milliseconds);
void ScheduleControlAction(int id, DialogTimer timer, UINT milliseconds);

bool OnTimer(HWND dialog, UINT_PTR timer);
