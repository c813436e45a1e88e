// Shaping the filter dialog's own window. Lengths and positions are in dialog units.
#pragma once

#include <cstdint>
#include <windows.h>

// Limits of the outer size in pixels; 0 is none. They outlive the dialog.
extern int32_t gMinTrackWidth, gMinTrackHeight, gMaxTrackWidth, gMaxTrackHeight;

enum PlacementOrigin { FromParent = 0, FromScreen = 1 };

// As both x and y.
constexpr int Centred = -1;

void SetDialogTitle(const char* text);
void AddDialogStyleBits(uint32_t bits);
void RemoveDialogStyleBits(uint32_t bits);

// Of the client area. A minimum or a maximum applies only when both its values are positive.
int SetDialogSizeLimits(int minWidth, int minHeight, int maxWidth, int maxHeight);

// The size is that of the client area. Any other negative x or y keeps the position, and a negative
// width or height keeps the size.
void PlaceDialog(int relativeTo, int x, int y, int width, int height);

// The outer size to which the dialog is restored, centred in the work area.
void MaximizeDialog(int showType, int width, int height);

void SetDialogThemed(bool on);
int ApplyDialogTheme(HWND window);
