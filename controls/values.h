// Values, ranges and steps, and how they reach each kind's windows.
#pragma once

#include "controls/control_record.h"

// These three answer what they replaced, or -1 when refused.
int32_t SetControlValue(int id, int32_t value);
int32_t SetControlLineStep(int id, int32_t step);
int32_t SetControlPageStep(int id, int32_t step);

// Applies the value again. Nonzero only when a scroll bar accepts the range.
int32_t SetControlRange(int id, int32_t min, int32_t max);

// For when the user has done typing: a new value alone leaves the text of an edit that has the focus.
void RewriteBuddyEdit(int id);

// From a slider's value to its thumb's position and back: a reversed range mirrors the two.
int32_t MirrorIfReversed(const ControlRecord& control, int32_t value);
