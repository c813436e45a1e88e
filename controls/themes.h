// Visual styles per control, and the frames of its buddy edit and label.
#pragma once

#include "controls/control_record.h"

enum SubWindow { BuddyLabel = 0, BuddyEdit = 1 };

// Answers SetWindowTheme's result for the main window, or -1 when refused.
int SetControlTheme(int id, int32_t mode);

bool IsThemedMode(int32_t mode);

// Anything but BuddyEdit means the label. Both give 0 when there is no such window.
int ClearSubWindowStyle(int id, int which, uint32_t bits);
int AddSubWindowExStyle(int id, int which, uint32_t bits);
