// Reading texts from the registry, under the key that the dialog settings name. Results are Win32
// error codes. Key paths and value names pass through the text expander.
#pragma once

#include <windows.h>

LONG SetRegistryRoot(HKEY root);
[[gnu::format(ms_printf, 1, 2)]] LONG SetRegistryKeyPath(const char* format, ...);
[[gnu::format(ms_printf, 3, 4)]] LONG ReadRegistryValue(char* buffer, int size, const char* nameFormat, ...);

// Both take over the key that they are given, and close it unless it is a predefined one.
HKEY OpenRegistryKey(HKEY root, const char* subkey);
LONG QueryRegistryString(HKEY key, const char* valueName, char* buffer, int size);
