// For tests that do not care where a control stands.
#pragma once

#include <windows.h>

#include <commctrl.h>

#include "controls/create.h"
#include "controls/store.h"
#include "tests/support/rig.h"

// Creates a control at its default place and size, and answers its main window.
inline HWND Add(int id, int32_t kind, const char* text = "", uint32_t style = 0, uint32_t properties = 0)
{
    CHECK(CreateControl(id, kind, text, -1, -1, -1, -1, style, 0, properties) == 1);
    return DialogItem(MainItemBase + id);
}

inline HWND EditOf(int id)
{
    return DialogItem(EditItemBase + id);
}

inline HWND LabelOf(int id)
{
    return DialogItem(LabelItemBase + id);
}

inline Box InPixels(const Box& units)
{
    RECT rect = {units.x, units.y, units.width, units.height};
    MapDialogRect(gRuntime->dialogWindow, &rect);
    return {rect.left, rect.top, rect.right, rect.bottom};
}
