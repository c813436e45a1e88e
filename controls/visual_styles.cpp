#include "controls/visual_styles.h"

#include <shlwapi.h>
#include <uxtheme.h>
#include <vssym32.h>

#include "host/scoped.h"

namespace {

constexpr char ThemeLibrary[] = "uxtheme.dll";

std::optional<bool> gVisualStyleState;

template <class Function>
Function* Find(const ScopedLibrary& library, const char* name)
{
    void* address = library ? reinterpret_cast<void*>(GetProcAddress(library.get(), name)) : nullptr;
    return reinterpret_cast<Function*>(address);
}

bool SystemKnowsThemes()
{
    OSVERSIONINFOA version = {};
    version.dwOSVersionInfoSize = sizeof version;
    return GetVersionExA(&version) && version.dwMajorVersion >= 5;
}

bool EditorIsThemed()
{
    const ScopedLibrary library(LoadLibraryA(ThemeLibrary));
    const auto isAppThemed = Find<decltype(IsAppThemed)>(library, "IsAppThemed");
    const auto isThemeActive = Find<decltype(IsThemeActive)>(library, "IsThemeActive");
    return isAppThemed && isThemeActive && isAppThemed() && isThemeActive();
}

// Which version loads is decided by the editor's manifest.
bool CommonControlsDrawThemes()
{
    const ScopedLibrary library(LoadLibraryA("comctl32.dll"));
    const auto getVersion = Find<std::remove_pointer_t<DLLGETVERSIONPROC>>(library, "DllGetVersion");
    DLLVERSIONINFO version = {};
    version.cbSize = sizeof version;
    return getVersion && getVersion(&version) == S_OK && version.dwMajorVersion >= 6;
}

} // namespace

bool IsVisualStyleActive()
{
    if (!gVisualStyleState)
        gVisualStyleState = SystemKnowsThemes() && EditorIsThemed() && CommonControlsDrawThemes();
    return *gVisualStyleState;
}

int CallSetWindowTheme(HWND window, const wchar_t* subAppName, const wchar_t* subIdList)
{
    if (!window)
        return E_HANDLE;
    const ScopedLibrary library(LoadLibraryA(ThemeLibrary));
    const auto setWindowTheme = Find<decltype(SetWindowTheme)>(library, "SetWindowTheme");
    return setWindowTheme ? setWindowTheme(window, subAppName, subIdList) : -1;
}

std::optional<COLORREF> ThemedTabColor(HWND tabs)
{
    const ScopedLibrary library(LoadLibraryA(ThemeLibrary));
    const auto open = Find<decltype(OpenThemeData)>(library, "OpenThemeData");
    const auto getColor = Find<decltype(GetThemeColor)>(library, "GetThemeColor");
    const auto close = Find<decltype(CloseThemeData)>(library, "CloseThemeData");
    HTHEME theme = open && getColor && close ? open(tabs, L"TAB") : nullptr;
    if (!theme)
        return std::nullopt;

    COLORREF color = 0;
    getColor(theme, TABP_PANE, 1, TMT_FILLCOLORHINT, &color);
    close(theme);
    return color;
}
