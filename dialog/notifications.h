// WM_NOTIFY from tab controls, list views and toolbars, and requests for a context menu.
#pragma once

#include <windows.h>

// The details start with an NMHDR.
int OnNotify(const void* details, int extra);

void OnContextMenu(POINT screenPoint);
