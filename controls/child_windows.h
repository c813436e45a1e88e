// The dialog's windows. To Windows a null window is the desktop; everything here leaves it alone.
#pragma once

#include <cstdint>
#include <windows.h>

// A position and a size, in dialog units or in pixels.
struct Box {
    int x, y, width, height;

    bool operator==(const Box&) const = default;
};

// SendMessage, with the casts in one place.
template <class First = int, class Second = int>
int Send(HWND window, UINT message, First first = {}, Second second = {})
{
    return window ? int(SendMessageA(window, message, WPARAM(first), LPARAM(second))) : 0;
}

// Null when there is no such item, or no dialog.
HWND DialogItem(int item);

RECT ScreenRectOf(HWND window);
RECT ClientRectOf(HWND window);

// The window's outer rectangle in the client coordinates of another.
RECT RectWithin(HWND window, HWND reference);

// The client area of the window's parent or, without one, the desktop; in screen coordinates.
RECT ParentAreaOf(HWND window);

bool MoveWindowTo(HWND window, const Box& pixels);

// Changes GWL_STYLE or GWL_EXSTYLE and has the frame drawn anew.
bool ChangeWindowStyle(HWND window, int index, uint32_t remove, uint32_t add);

// These erase and paint at once.
bool Repaint(HWND window);
bool RedrawDialog();
bool RedrawDialogUnder(HWND window);
