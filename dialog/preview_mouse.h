// The mouse over the dialog itself: dragging the preview, and the events that it gives the program.
#pragma once

#include <windows.h>

extern bool gDragging;

// One step per repaint, so that a slow editor never queues up steps.
extern bool gDragAwaitingPaint;

// A pass fell due during the drag. It is run at the end, even if the image has not moved.
extern bool gPassAwaitingDrop;

bool OnMouse(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
void OnHitTest(HWND dialog, WPARAM wParam, LPARAM lParam);

// Ends a drag, if there is one, without a last request.
void AbandonDrag();
