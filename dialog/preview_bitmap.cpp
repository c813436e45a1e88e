/*
 * Blends an 8-bit picture over a grey checkerboard and draws it without scaling.
 * DrawOverCheckerboard allocates a scratch buffer, Compose fills it with 24-bit pixels, and
 * StretchDIBits draws them before the buffer is released. The destination alone sets the size, so
 * the map must hold at least that many pixels.
 */
#include "dialog/preview_bitmap.h"

#include "host/finally.h"
#include "host/image_modes.h"
#include "host/memory.h"

namespace {

constexpr int CellSize = 8;
constexpr int LightCell = 255, DarkCell = 192;
constexpr int Opaque = 255;

// Not locals, so that they are released after a fault as well.
uint8_t* gBitmapBits;
BufferId gBitmapBufferId;

// GDI expects bitmap rows in whole groups of 4 bytes: a width of 5 needs 15 bytes and gets 16.
ptrdiff_t BitmapRowBytes(int width)
{
    return (width * 3 + BitmapGrain - 1) / BitmapGrain * BitmapGrain;
}

void Compose(const PSPixelMap& map, int width, int height, uint8_t* bits)
{
    const int colors = TraitsOfMode(map.imageMode).colorChannels;
    const bool hasAlpha = map.colBytes == colors + 1;
    for (int y = 0; y < height; ++y) {
        const uint8_t* pixel = static_cast<const uint8_t*>(map.baseAddr) + ptrdiff_t(y) * map.rowBytes;
        uint8_t* to = bits + y * BitmapRowBytes(width);
        for (int x = 0; x < width; ++x, pixel += map.colBytes) {
            const int alpha = hasAlpha ? pixel[colors] : Opaque;
            // The tested bit flips every 8 pixels along either axis: (8, 0) is dark, (8, 8) light
            // again.
            const int checker = (x ^ y) & CellSize ? DarkCell : LightCell;
            // Bitmaps store blue first, and grayscale repeats its one channel. A sample of 100
            // with alpha 51 on a light cell gives (100 * 51 + 204 * 255) / 255 = 224.
            for (const int channel : {2, 1, 0})
                *to++ =
                    uint8_t((pixel[colors == 1 ? 0 : channel] * alpha + (Opaque - alpha) * checker) / Opaque);
        }
    }
}

} // namespace

void DrawOverCheckerboard(HDC dc, const PSPixelMap& map, const RECT& destination)
{
    const int width = Width(destination), height = Height(destination);
    const int64_t size = int64_t(height) * BitmapRowBytes(width);
    if (size == 0 || size > INT32_MAX)
        return;

    // Set up before the allocation, so that each way out from here releases the buffer.
    const Finally release([] { ReleaseScratch(&gBitmapBits, &gBitmapBufferId); });
    gBitmapBits = AllocateScratch(int32_t(size), &gBitmapBufferId, IfUnlockable::UseHeap);
    if (!gBitmapBits)
        return;
    Compose(map, width, height, gBitmapBits);

    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height; // Top row first.
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 24;
    info.bmiHeader.biCompression = BI_RGB;
    StretchDIBits(dc, destination.left, destination.top, width, height, 0, 0, width, height, gBitmapBits,
                  &info, DIB_RGB_COLORS, SRCCOPY);
}
