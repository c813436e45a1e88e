// The visual-styles library. It is loaded by name for each use, so that the modules load without it.
#pragma once

#include <optional>
#include <windows.h>

// Asked once per load.
bool IsVisualStyleActive();

// SetWindowTheme's result, or -1 when there is no such function.
int CallSetWindowTheme(HWND window, const wchar_t* subAppName, const wchar_t* subIdList);

// The colour that the theme fills a tab control's page with.
std::optional<COLORREF> ThemedTabColor(HWND tabs);
