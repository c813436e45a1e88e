// Controls that follow the dialog's edges or its centre when it is resized.
#pragma once

#include <cstdint>

// In place of a client width or height: the one the dialog has now.
constexpr int CurrentSize = -1;

// Stores the flags, unless they are Keep, and records the present margins. Gives 0 when refused.
int SetControlAnchors(int id, int32_t flags);

// For a client size in dialog units. Outside the preview phase both do nothing and give 0.
int LayoutAnchoredControls(int clientWidth, int clientHeight);
int RecomputeAnchorMargins(int clientWidth, int clientHeight);

// While suspended, sizing the dialog moves no control.
int SetLayoutSuspended(int32_t value);

int LockDialogUpdates(bool on);
