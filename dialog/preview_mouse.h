// The mouse over the dialog itself: dragging the preview, and the events that it gives the program.
#pragma once

#include <windows.h>

extern bool gDragging;

// One step per repaint, so that a slow editor never queues up steps.
extern bool gDragAwaitingPaint;

// A pass fell due during the drag, or another rectangle came. It is run at the end, moved or not.
extern bool gPassAwaitingDrop;

bool OnMouse(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
void OnCaptureChanged(HWND dialog);
void OnHitTest(HWND dialog, WPARAM wParam, LPARAM lParam);

// Ends a drag, if there is one, without a last request.
void AbandonDrag();
