// Changing the zoom, showing it, and bringing the preview up to date.
#pragma once

#include <cstdint>
#include <windows.h>

// For filter programs. Gives 0 when no dialog is previewing, or when nothing changes.
int RequestPreviewZoom(int32_t zoom, int32_t scale);
int SetPreviewZoom(HWND dialog, int32_t zoom, int32_t scale);

// The two buttons' states and the percentage.
void ShowZoom();
void FocusUsableZoomButton();

// Filters the delivered rectangle, and then any that was asked for in the meantime.
void FilterPreview();

// The same, and has it painted. Not during a drag, and not after an error.
void RunPreviewPass();
void InvalidatePreview(HWND dialog);
