#include "dialog/windows_version.h"

namespace {

WindowsVersionCode gWindowsVersionCode;

WindowsVersionCode OfWindows9x(DWORD minor, char release)
{
    switch (minor) {
    case 0: return release == 'B' || release == 'C' ? Windows95Osr2 : Windows95;
    case 10: return release == 'A' ? Windows98Se : Windows98;
    case 90: return WindowsMe;
    default: return WindowsUnknown;
    }
}

WindowsVersionCode OfWindowsNt(DWORD major, DWORD minor)
{
    if (major <= 4)
        return WindowsNt4;
    if (major == 5)
        return minor <= 2 ? WindowsVersionCode(Windows2000 + minor) : WindowsUnknown;
    return major == 6 && minor <= 1 ? WindowsVersionCode(WindowsVista + minor) : Windows8AndLater;
}

} // namespace

WindowsVersionCode GetWindowsVersionCode()
{
    for (int attempt = 0; attempt < 2 && gWindowsVersionCode == WindowsUnknown; ++attempt) {
        OSVERSIONINFOA version = {};
        version.dwOSVersionInfoSize = sizeof version;
        if (GetVersionExA(&version))
            return gWindowsVersionCode = VersionCodeOf(version);
    }
    return gWindowsVersionCode;
}

WindowsVersionCode VersionCodeOf(const OSVERSIONINFOA& version)
{
    switch (version.dwPlatformId) {
    case VER_PLATFORM_WIN32s: return Win32s;
    case VER_PLATFORM_WIN32_WINDOWS:
        return version.dwMajorVersion == 4 ? OfWindows9x(version.dwMinorVersion, version.szCSDVersion[1])
                                           : WindowsUnknown;
    case VER_PLATFORM_WIN32_NT: return OfWindowsNt(version.dwMajorVersion, version.dwMinorVersion);
    default: return WindowsUnknown;
    }
}
