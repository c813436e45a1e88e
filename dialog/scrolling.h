// Sliders that are scrolled, dragged or turned with the wheel. Their action waits for the input to rest.
#pragma once

#include <cstdint>
#include <windows.h>

bool OnScroll(UINT message, HWND slider, int code, int16_t position);
void OnMouseWheel(int delta);

// A scroll bar that loses the mouse in the middle of a drag may never report the end.
void PollHeldSlider();
