#include "dialog/shell.h"

#include <windows.h>

#include <shellapi.h>

#include "engine/runtime_record.h"

int ShellOpen(const char* verb, const char* file, const char* parameters, const char* folder)
{
    constexpr INT_PTR LastErrorCode = 32;
    HINSTANCE result = ShellExecuteA(gRuntime->dialogWindow, verb, file, parameters, folder, SW_SHOWNORMAL);
    return reinterpret_cast<INT_PTR>(result) > LastErrorCode ? ShellOpened : 0;
}
