// Sliders that are scrolled, dragged or turned with the wheel. Their action waits for the input to rest.
#pragma once

#include <cstdint>
#include <windows.h>

bool OnScroll(UINT message, HWND slider, int code, int16_t position);
void OnMouseWheel(int delta);
