// WM_NOTIFY from tab controls, list views and toolbars, and requests for a context menu.
#pragma once

#include <windows.h>

int OnNotify(const NMHDR& header, int extra);
void OnContextMenu(POINT screenPoint);
