// Moving a control's windows to its rectangle.
#pragma once

#include "controls/child_windows.h"
#include "controls/control_record.h"

// In place of a coordinate, a length or the anchor flags: leave it as it is.
constexpr int Keep = -1;

inline Box BoxOf(const ControlRecord& control)
{
    return {control.x, control.y, control.width, control.height};
}

inline void SetBoxOf(ControlRecord& control, const Box& units)
{
    control.x = units.x;
    control.y = units.y;
    control.width = units.width;
    control.height = units.height;
}

// In dialog units; any negative value keeps the stored one. Gives 0 when refused.
int SetControlPlacement(int id, int x, int y, int width, int height);

// In pixels, for a control at the given dialog units.
Box GetBuddyEditRect(int id, const Box& units);
Box GetLabelRect(int id, const Box& units);
