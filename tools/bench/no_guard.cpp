// In place of the exception guards, which exist only for 32-bit code.
#include "host/guard.h"

std::optional<DWORD> RunGuarded(ExceptionFilter, void (*body)(void*), void* context)
{
    body(context);
    return std::nullopt;
}
