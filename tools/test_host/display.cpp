// The editor's displayPixels.
#include "tools/test_host/procedures.h"

namespace {

// Packs pixels that lie colBytes apart into an image without gaps, taking the first planes bytes
// of each. It assumes one byte per sample.
Image Gather(const void* data, const Rect32& bounds, int rowBytes, int colBytes, int planes, int mode)
{
    Image image(Width(bounds), Height(bounds), planes, ImageMode(mode));
    for (int y = 0; y < image.height; ++y) {
        const uint8_t* row = static_cast<const uint8_t*>(data) + ptrdiff_t(y) * rowBytes;
        for (int x = 0; x < image.width; ++x)
            memcpy(&image.bytes[image.Offset(x, y)], row + ptrdiff_t(x) * colBytes, planes);
    }
    return image;
}

// Every mode but RGB is shown by its first channel, and transparency over a checkerboard.
void Draw(HDC dc, const Display& display)
{
    const Image& pixels = display.pixels;
    std::vector<RGBQUAD> colors;
    for (int y = 0; y < pixels.height; ++y) {
        for (int x = 0; x < pixels.width; ++x) {
            // Bit 3 of x ^ y changes every 8 pixels, which gives squares of 8 by 8: (0, 0) is 255,
            // (8, 0) is 204 and (8, 8) is 255 again.
            const int alpha = display.mask ? display.mask->At(x, y, 0) : 255,
                      checker = (x ^ y) & 8 ? 204 : 255;
            const auto shown = [&](int plane) {
                const int sample = pixels.At(x, y, pixels.mode == ModeRgb ? plane : 0);
                return BYTE((sample * alpha + checker * (255 - alpha)) / 255);
            };
            // RGBQUAD stores blue first, so the planes go in backwards.
            colors.push_back({shown(2), shown(1), shown(0), 0});
        }
    }
    // The negative height marks the rows as running from top to bottom, as Image keeps them.
    const BITMAPINFO info = {
        {sizeof info.bmiHeader, pixels.width, -pixels.height, 1, 32, BI_RGB, 0, 0, 0, 0, 0}, {}};
    SetDIBitsToDevice(dc, display.column, display.row, pixels.width, pixels.height, 0, 0, 0, pixels.height,
                      colors.data(), &info, DIB_RGB_COLORS);
}

} // namespace

int16_t DisplayPixels(const PSPixelMap* map, const Rect32* source, int32_t row, int32_t column, void* hdc)
{
    if (Fails(HostProc::DisplayPixels))
        return gCallingEditor->failureCode;
    // Checked before any pixel is read, because Gather relies on 8-bit samples and on a source
    // that matches the map's bounds.
    if (map->version != 1 || *source != map->bounds || IsEmpty(*source) || IsDeepMode(map->imageMode) ||
        map->planeBytes != 1) {
        Complain("displayPixels got a map that it cannot draw");
        return gCallingEditor->failureCode;
    }

    Display display = {*map, row, column, {}, {}};
    display.pixels =
        Gather(map->baseAddr, *source, map->rowBytes, map->colBytes, map->colBytes, map->imageMode);
    // Only the first mask is used.
    if (const PSPixelMask* mask = map->masks)
        display.mask = Gather(mask->maskData, *source, mask->rowBytes, mask->colBytes, 1, ModeGrayscale);
    Draw(static_cast<HDC>(hdc), display);
    // Moved away only after drawing. A refused call leaves the previous display in place.
    gCallingEditor->lastDisplay = std::move(display);
    return 0;
}
