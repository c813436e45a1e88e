// The groups of a list view, whose ids run from 0. These give 0 for any other kind of control.
#pragma once

#include <windows.h>

int GetListGroupCount(int id);

// Among LVGS_COLLAPSED, LVGS_HIDDEN and LVGS_SELECTED; all three for a group that the view does not hold.
int GetListGroupState(int id, int groupId);

// Sets the given bits; 0 expands the group.
int SetListGroupState(int id, int groupId, int state);

// Puts ListViewSubclassProc in front of the view's own procedure.
void SubclassListView(HWND view);

// Left and Right collapse and expand a group or move the selection; a click on a header toggles its group.
LRESULT CALLBACK ListViewSubclassProc(HWND view, UINT message, WPARAM wParam, LPARAM lParam);
