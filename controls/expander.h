// Macros ("!w"), named entities ("&deg;") and character references ("&#176;") in Windows-1252 texts.
#pragma once

// Each answers a buffer of its own that lasts until its next call, and may be given that very buffer.
// Results are cut at 1023 and at 511 characters. A null text is the empty one.
char* ExpandText(const char* text);
char* StripTrailingEllipsis(const char* text);
