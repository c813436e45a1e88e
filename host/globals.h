// What every part of the framework knows about the call in progress.
#pragma once

#include <windows.h>

#include "host/editor_interface.h"

enum ResultCode : int16_t {
    ResultOk = 0,
    ResultSilent = 1, // The user has been told already, or there is nothing to tell.
    ResultOutOfMemory = -108,
    ResultCancelled = -128,
    ResultScriptError = -1715,
    ResultBadParameters = -30100,
};

// Kept in the editor's data word between calls.
struct FilterGlobals {
    int16_t result; // A ResultCode, or an error of the editor's advanceState.
    Rect16 previewFrame;
    FilterRecord* hostRecord; // An AboutRecord during the about selector.
};

// The working copy of the call in progress; null between calls.
extern FilterGlobals* gGlobals;
extern HINSTANCE gModuleInstance;

inline FilterRecord& Host()
{
    return *gGlobals->hostRecord;
}

inline HWND WindowOf(const PlatformData* platformData)
{
    return platformData ? static_cast<HWND>(platformData->hwnd) : nullptr;
}
