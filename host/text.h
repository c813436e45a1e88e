// Bounded copying and formatting. Every result is terminated, and cut where it does not fit.
#pragma once

#include <cstdarg>
#include <cstddef>
#include <cstring>

// The text may be null, and may lie in the buffer itself.
template <size_t Size>
void CopyText(char (&buffer)[Size], const char* text)
{
    const size_t length = text ? strnlen(text, Size - 1) : 0;
    if (length)
        memmove(buffer, text, length);
    buffer[length] = '\0';
}

// Both answer the length that the whole text would have.
int FormatTextList(char* buffer, size_t size, const char* format, va_list arguments);
[[gnu::format(ms_printf, 3, 4)]] int FormatText(char* buffer, size_t size, const char* format, ...);
