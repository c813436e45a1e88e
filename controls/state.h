// Whether a control is visible and enabled.
#pragma once

#include <cstdint>

// Also accepts a free slot. Answers the previous state, or 0 when refused.
int32_t SetControlState(int id, int32_t state);

// The state that the windows get: none for a free slot or for the preview, which is never shown.
int32_t ResolveControlState(int id);

int32_t ApplyControlState(int id);
