// The 256 control slots. Every control operation refuses an id outside them, and most refuse a free
// slot, silently and with the result given beside it.
#pragma once

#include "host/parameter_block.h"

constexpr bool IsControlId(int id)
{
    return id >= 0 && id < ControlCount;
}

inline ControlRecord& Control(int id)
{
    return gParams->controls[id];
}

// Null for an id that is refused or a slot that is free.
ControlRecord* UsedControl(int id);

bool IsScriptedControl(int id);

// In use, visible and enabled, and with any of the properties.
bool IsListeningFor(int id, uint32_t properties);

// The dialog item id of the main window, or of the template's item for a reserved slot.
int MainItemOf(int id);

// Writes both the record and the copy that the program reads, and touches no window.
void StoreControlValue(int id, int32_t value);

// These give 0 when refused.
int32_t GetControlValue(int id); // Also of a free slot.
int32_t GetEffectiveControlState(int id);
int32_t GetControlKind(int id);
int32_t SetControlAction(int id, int32_t action); // Answers the previous action.
int32_t SetControlDefault(int id, int32_t value);
int32_t SetControlScripted(int id, int32_t flag);
int32_t FocusControl(int id); // 1 when a window had the focus before.

// Answers the bits held before, or all bits when refused.
uint32_t AddControlProperties(int id, uint32_t bits);
