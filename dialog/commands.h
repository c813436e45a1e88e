// WM_COMMAND: from the controls' three kinds of window, from the template's buttons and from menus.
#pragma once

#include <windows.h>

int OnCommand(HWND dialog, int item, int notification, HWND sender);
