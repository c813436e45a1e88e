// A control's text: its caption, label or content or, for the list kinds, its items one per line.
#pragma once

// Stores the text and shows it; all but items are expanded. Gives 0 when refused, and for the list kinds.
int SetControlText(int id, const char* text);
[[gnu::format(ms_printf, 2, 3)]] int FormatControlText(int id, const char* format, ...);
