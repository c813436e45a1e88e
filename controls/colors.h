// A control's colours, and the brush that the dialog hands out when it is painted.
#pragma once

#include "controls/control_record.h"

// All three give -1, which is NoColor, when refused.
COLORREF GetControlBackColor(int id);
int SetControlBackColor(int id, COLORREF color);
int SetControlTextColor(int id, COLORREF color);

// Sets the colour together with its brush, and paints nothing.
void ReplaceBackColor(ControlRecord& control, COLORREF color);

// Inline, so that a module which sets no colour links none of the above.
inline void ReleaseBackBrush(ControlRecord& control)
{
    if (control.backBrush)
        DeleteObject(control.backBrush);
    control.backBrush = nullptr;
}
