// A document as the test host keeps it: interleaved samples, rows without gaps.
#pragma once

#include <cstdint>
#include <vector>

#include "host/image_modes.h"
#include "host/rectangles.h"

struct Image {
    int width = 0, height = 0, planes = 0;
    ImageMode mode = ModeRgb;
    std::vector<uint8_t> bytes;

    Image() = default;

    // The offset of the row after the last is the size in bytes, 120 for 10 by 4 RGB pixels. It
    // needs the other members, so bytes must stay declared after them. The samples start as zeros.
    Image(int columns, int rows, int planeCount = 3, ImageMode imageMode = ModeRgb)
        : width(columns), height(rows), planes(planeCount), mode(imageMode), bytes(Offset(0, rows))
    {
    }

    int White() const { return IsDeepMode(mode) ? 32768 : 255; }
    int PixelBytes() const { return planes * BytesPerSample(mode); }
    Rect32 Bounds() const { return {0, 0, height, width}; }
    size_t Offset(int x, int y) const { return (size_t(y) * width + x) * PixelBytes(); }

    // Coordinates and plane are not checked, so callers keep them in range.
    int At(int x, int y, int plane) const
    {
        const uint8_t* pixel = &bytes[Offset(x, y)];
        return IsDeepMode(mode) ? reinterpret_cast<const uint16_t*>(pixel)[plane] : pixel[plane];
    }

    // Values are cut to the sample's width, not clamped: 256 becomes 0 in an 8-bit image.
    void Set(int x, int y, int plane, int value)
    {
        uint8_t* pixel = &bytes[Offset(x, y)];
        if (IsDeepMode(mode))
            reinterpret_cast<uint16_t*>(pixel)[plane] = uint16_t(value);
        else
            pixel[plane] = uint8_t(value);
    }

    bool operator==(const Image&) const = default;
};
