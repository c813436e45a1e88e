// Conversions between number formats that never overflow.
#pragma once

#include <algorithm>
#include <cstdint>

// 16.16 fixed point.
using Fixed = int32_t;

constexpr Fixed IntToFixed(int32_t value)
{
    return value << 16;
}

constexpr int32_t FixedToInt(Fixed value)
{
    return value >> 16;
}

constexpr double FixedToDouble(Fixed value)
{
    return value / 65536.0;
}

// The nearest 32-bit number; fractions are truncated.
template <class Number>
constexpr int32_t Saturate(Number value)
{
    return int32_t(std::clamp<Number>(value, INT32_MIN, INT32_MAX));
}

// The first character goes into the most significant byte.
constexpr uint32_t FourCc(const char* code)
{
    uint32_t packed = 0;
    for (int i = 0; i < 4; ++i)
        packed = packed << 8 | uint8_t(code[i]);
    return packed;
}
