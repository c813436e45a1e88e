// The two ways into a module.
#pragma once

#include <cstdint>
#include <windows.h>

extern "C" void ENTRYPOINT(int16_t selector, void* record, intptr_t* data, int16_t* result);
extern "C" BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, void* reserved);
