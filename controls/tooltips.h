// The controls' tools in the dialog's one tooltip window.
#pragma once

#include <cstdint>

// Adds, updates or, for a null or empty text, removes the tip. Gives 0 when refused.
int SetControlTooltip(int id, const char* text, uint32_t flags = 0);

// The preview's tool is a rectangle, which does not follow a move by itself.
void MovePreviewTooltip();
