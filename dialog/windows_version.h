// The version of Windows as one number that grows with it.
#pragma once

#include <windows.h>

enum WindowsVersionCode {
    WindowsUnknown,
    Win32s,
    Windows95,
    Windows95Osr2,
    Windows98,
    Windows98Se,
    WindowsMe,
    WindowsNt4,
    Windows2000,
    WindowsXp,
    WindowsServer2003,
    WindowsVista,
    Windows7,
    Windows8AndLater,
};

WindowsVersionCode GetWindowsVersionCode();
WindowsVersionCode VersionCodeOf(const OSVERSIONINFOA& version);
