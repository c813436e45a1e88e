// Control events sent from inside other events.
#pragma once

#include <cstdint>

// Answers what the program answers, or 0 when refused. Never runs the control's action, and leaves
// the event fields as it found them.
int SendNestedControlEvent(int id, int32_t code, int32_t argument);

// Tells the program to reset the tab control's current page, whose index is the event's argument.
void ResetPageDefaults(int tabId);
