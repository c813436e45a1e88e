// The dialog's background, the controls' colours and the owner-drawn controls.
#pragma once

#include <windows.h>

void OnEraseBackground(HWND dialog, HDC dc);

// Null leaves the window its default colours.
HBRUSH OnControlColor(HDC dc, HWND window);

bool OnDrawItem(const DRAWITEMSTRUCT& item);
void OnPaint(HWND dialog);
