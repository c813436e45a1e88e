#include "host/text.h"

#include <cstdio>

// The system's own formatter: the compiler's would add a fifth to the size of a module.
int FormatTextList(char* buffer, size_t size, const char* format, va_list arguments)
{
    va_list again;
    va_copy(again, arguments);
    const int length = _vscprintf(format, again);
    va_end(again);

    _vsnprintf(buffer, size, format, arguments);
    buffer[size - 1] = '\0';
    return length;
}

int FormatText(char* buffer, size_t size, const char* format, ...)
{
    va_list arguments;
    va_start(arguments, format);
    const int length = FormatTextList(buffer, size, format, arguments);
    va_end(arguments);
    return length;
}
