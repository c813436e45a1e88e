// Points and rectangles in the editor's field order. Right and bottom edges are exclusive.
#pragma once

#include <cstdint>

struct Point16 {
    int16_t v, h;
};

struct Point32 {
    int32_t v, h;
};

struct Rect16 {
    int16_t top, left, bottom, right;
};

struct Rect32 {
    int32_t top, left, bottom, right;

    bool operator==(const Rect32&) const = default;
};

constexpr int32_t Width(const auto& rect)
{
    return rect.right - rect.left;
}

constexpr int32_t Height(const auto& rect)
{
    return rect.bottom - rect.top;
}

constexpr bool IsEmpty(const auto& rect)
{
    return rect.right <= rect.left || rect.bottom <= rect.top;
}

constexpr void SetRect32(Rect32* rect, int32_t left, int32_t top, int32_t right, int32_t bottom)
{
    *rect = {top, left, bottom, right};
}

// Rounds inwards, so that the result covers only whole pixels of the reduced grid.
constexpr void ScaleRect32(Rect32* rect, int32_t num, int32_t den)
{
    rect->top = (rect->top * num + den - 1) / den;
    rect->left = (rect->left * num + den - 1) / den;
    rect->bottom = rect->bottom * num / den;
    rect->right = rect->right * num / den;
}

constexpr Rect32 Reduced(Rect32 rect, int32_t zoom)
{
    ScaleRect32(&rect, 1, zoom);
    return rect;
}

// Keeps the low 16 bits of each edge.
constexpr Rect16 ToRect16(const auto& rect)
{
    return {int16_t(rect.top), int16_t(rect.left), int16_t(rect.bottom), int16_t(rect.right)};
}

constexpr void InsetRect16(Rect16* rect, int16_t dx, int16_t dy)
{
    *rect = ToRect16(Rect32{rect->top + dy, rect->left + dx, rect->bottom - dy, rect->right - dx});
}
