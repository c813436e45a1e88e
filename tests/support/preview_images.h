// What becomes of an image on its way to the screen. Shares no arithmetic with the preview.
#pragma once

#include <algorithm>
#include <cstring>
#include <functional>

#include "tools/test_host/image.h"

// The editor's pixels in a rectangle of the reduced image.
inline Image Sampled(const Image& image, const Rect32& rect, int zoom = 1)
{
    Image part(Width(rect), Height(rect), image.planes, image.mode);
    for (int y = 0; y < part.height; ++y) {
        for (int x = 0; x < part.width; ++x) {
            // The rectangle is in reduced coordinates, and one pixel is picked per step without
            // averaging: at zoom 3, left 2 and x 1 read editor column 9.
            const size_t from = image.Offset((rect.left + x) * zoom, (rect.top + y) * zoom);
            memcpy(&part.bytes[part.Offset(x, y)], &image.bytes[from], image.PixelBytes());
        }
    }
    return part;
}

inline Image Mapped(const Image& from, int planes, ImageMode mode,
                    const std::function<int(int, int, int)>& sample)
{
    Image image(from.width, from.height, planes, mode);
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            for (int plane = 0; plane < planes; ++plane)
                image.Set(x, y, plane, sample(x, y, plane));
        }
    }
    return image;
}

inline Image InEightBits(const Image& image, ImageMode mode)
{
    // A sample of 32768 gives 256 after the division by 128, hence the cap at 255.
    const int divisor = image.White() == 255 ? 1 : 128;
    return Mapped(image, image.planes, mode,
                  [&](int x, int y, int plane) { return std::min(image.At(x, y, plane) / divisor, 255); });
}

inline Image OverCheckerboard(const Image& image, int darkCell = 192)
{
    const int colors = image.mode == ModeRgb ? 3 : 1;
    return Mapped(image, 3, ModeRgb, [&](int x, int y, int plane) {
        // The plane after the colours is taken as alpha; an image without one counts as opaque.
        const int alpha = image.planes > colors ? image.At(x, y, colors) : 255;
        // Cells are 8 pixels wide: (0, 0) and (8, 8) are white, (8, 0) is dark.
        const int cell = (x % 16 < 8) == (y % 16 < 8) ? 255 : darkCell;
        // With one colour plane, plane % 1 repeats it in all three. A sample of 100 at alpha 128
        // over a cell of 192 gives 37184 / 255, so 145.
        return (image.At(x, y, plane % colors) * alpha + cell * (255 - alpha)) / 255;
    });
}
