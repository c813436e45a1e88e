// Message boxes. All are task-modal, and all that answer give the button that was chosen.
#pragma once

#include "host/globals.h"

// These two belong to the filter dialog whenever there is one, and their texts are not expanded.
int ShowResourceError(int16_t stringId);
void ShowTraceMessage(FilterGlobals* globals, const char* format, ...);

// These are formatted, then expanded, and belong to the dialog only while it previews.
[[gnu::format(ms_printf, 1, 2)]] int ShowError(const char* format, ...);
[[gnu::format(ms_printf, 1, 2)]] int ShowErrorRetry(const char* format, ...);
[[gnu::format(ms_printf, 1, 2)]] void ShowInfo(const char* format, ...);
[[gnu::format(ms_printf, 3, 4)]] int ShowMessage(UINT type, const char* caption, const char* format, ...);
