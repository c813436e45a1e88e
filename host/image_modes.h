// The editor's image modes and what follows from each.
#pragma once

#include <cstdint>

// The numbers double as row indexes into ImageModes, and IsDeepMode counts on every mode from
// ModeGray16 (10) onwards having two-byte samples. A mode added or moved here needs its row moved
// with it.
enum ImageMode : int16_t {
    ModeBitmap,
    ModeGrayscale,
    ModeIndexed,
    ModeRgb,
    ModeCmyk,
    ModeHsl,
    ModeHsb,
    ModeMultichannel,
    ModeDuotone,
    ModeLab,
    ModeGray16,
    ModeRgb48,
    ModeLab48,
    ModeCmyk64,
    ModeDeepMultichannel,
    ModeDuotone16,
};

// For a mode outside the table, TraitsOfMode makes one of these up, so the name is never null.
struct ImageModeTraits {
    const char* name;
    int32_t colorChannels;
    uint32_t colorMask; // The bytes of the editor's packed colours that mean something.
};

inline constexpr ImageModeTraits ImageModes[] = {
    {"Bitmap", 1, 0xFF},
    {"Grayscale", 1, 0xFF},
    {"Indexed Color", 1, 0xFF},
    {"RGB Color", 3, 0xFFFFFF},
    {"CMYK Color", 4, 0xFFFFFFFF},
    {"HSL Color", 3, 0xFFFFFF},
    {"HSB Color", 3, 0xFFFFFF},
    {"Multichannel", 3, 0xFFFFFF},
    {"Duotone", 1, 0xFFFFFF},
    {"Lab Color", 3, 0xFFFFFF},
    {"16-bit Grayscale", 1, 0xFF},
    {"48-bit RGB Color", 3, 0xFFFFFF},
    {"48-bit Lab Color", 3, 0xFFFFFF},
    {"64-bit CMYK Color", 4, 0xFFFFFFFF},
    {"Deep Multichannel", 3, 0xFFFFFF},
    {"16-bit Duotone", 1, 0xFFFFFF},
};

constexpr ImageModeTraits TraitsOfMode(int32_t mode)
{
    // Only 0 to 15 have a row. This check keeps any other number from reading past the table.
    if (mode < ModeBitmap || mode > ModeDuotone16)
        return {"Unknown Image Mode", 3, 0xFFFFFFFF};
    return ImageModes[mode];
}

constexpr bool IsDeepMode(int32_t mode)
{
    // Rests on the order of the enum: ModeLab (9) is not deep, ModeGray16 (10) is.
    return mode >= ModeGray16;
}

constexpr int32_t BytesPerSample(int32_t mode)
{
    return IsDeepMode(mode) ? 2 : 1;
}
