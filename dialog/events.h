// Delivering control events to the filter program, and the actions that follow unhandled ones.
#pragma once

#include "dialog/control_event.h"

constexpr bool WithAction = true, WithoutAction = false;
constexpr bool Forced = true;

// Gives 1 when the program handles the event, and otherwise unhandledResult, after running the
// control's action if that is asked for. Unless forced, an event that arises inside another is dropped,
// which gives 0.
int SendControlEvent(int control, int32_t code, int32_t argument, UINT message, int32_t extra = 0,
                     bool runDefault = WithoutAction, int unhandledResult = 1, bool force = false);

int RunControlAction(int32_t action);

int PumpDialogMessages();

// Negative while the key is down. The mouse buttons are the physical ones, even when swapped.
int GetPhysicalKeyState(int virtualKey);
