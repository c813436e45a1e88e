// The order of the operations decides how the results round, and with that the filters' pixels.
#include "engine/hsl.h"

#include <cmath>

#include "engine/sample_depth.h"
#include "host/numbers.h"

namespace {

constexpr double DeepScale = 32768;

template <class Number>
Number WrapHue(Number hue, Number turn)
{
    if (hue < 0)
        hue += turn;
    return hue > turn ? hue - turn : hue;
}

// Always inlined: with a constant scale the divisions become multiplications.
template <class Int>
[[gnu::always_inline]] inline void HslToRgb(int* h, int* s, int* l, Int scale, Int half)
{
    const Int hue = *h, saturation = *s, lightness = *l;
    const Int high = lightness <= half ? (scale + saturation) * lightness / scale
                                       : lightness + saturation - lightness * saturation / scale;
    const Int low = 2 * lightness - high;

    const auto channel = [=](Int t) __attribute__((always_inline))
    {
        t = WrapHue(t, scale);
        if (6 * t < scale)
            return low + (high - low) * t * 6 / scale;
        if (2 * t < scale)
            return high;
        if (3 * t < 2 * scale)
            return low + (2 * scale / 3 - t) * (high - low) * 6 / scale;
        return low;
    };
    const Int wrapped = WrapHue(hue, scale);
    *h = Saturate(channel(hue + scale / 3));
    *s = Saturate(channel(wrapped));
    *l = Saturate(channel(wrapped - scale / 3));
}

} // namespace

void HslToRgb8(int* h, int* s, int* l)
{
    if (gDepthMax == 255 && unsigned(*h | *s | *l) <= 255)
        HslToRgb<int>(h, s, l, 255, 128);
    else
        HslToRgb<int64_t>(h, s, l, gDepthMax, gDepthHalf);
}

void RgbToHsl8(int* r, int* g, int* b)
{
    const int red = std::clamp(*r, 0, 255), green = std::clamp(*g, 0, 255), blue = std::clamp(*b, 0, 255);
    const int high = std::max({red, green, blue}), low = std::min({red, green, blue});
    const int range = high - low, scale = gDepthMax;

    const int lightness = (high + low) / 2;
    int hue = 0, saturation = 0;
    if (range != 0) {
        saturation = scale * range / (lightness < gDepthHalf ? high + low : 2 * scale - high - low);
        if (red == high)
            hue = (green - blue) * scale / range;
        else if (green == high)
            hue = (blue - red) * scale / range + 2 * scale;
        else
            hue = (red - green) * scale / range + 4 * scale;
        hue = WrapHue(hue / 6, scale);
    }
    *r = hue;
    *g = saturation;
    *b = lightness;
}

void HslToRgb16(int* h, int* s, int* l)
{
    const double hue = *h / DeepScale, saturation = *s / DeepScale, lightness = *l / DeepScale;
    const double high =
        lightness <= 0.5 ? (saturation + 1) * lightness : lightness + saturation - lightness * saturation;
    const double low = 2 * lightness - high;

    const auto channel = [=](double t) {
        t = WrapHue(t, 1.0);
        if (6 * t < 1)
            return low + (high - low) * t * 6;
        if (2 * t < 1)
            return high;
        if (3 * t < 2)
            return low + (high - low) * (2.0 / 3 - t) * 6;
        return low;
    };
    const double wrapped = WrapHue(hue, 1.0);
    *h = int(channel(hue + 1.0 / 3) * DeepScale);
    *s = int(channel(wrapped) * DeepScale);
    *l = int(channel(wrapped - 1.0 / 3) * DeepScale);
}

void RgbToHsl16(int* r, int* g, int* b)
{
    const double red = *r / DeepScale, green = *g / DeepScale, blue = *b / DeepScale;
    const double high = std::max({red, green, blue}), low = std::min({red, green, blue});
    const double range = high - low;

    const double lightness = (high + low) * 0.5;
    double hue = 0, saturation = 0;
    if (range != 0) {
        // Samples above white can make the divisor zero, and some editors have that division trap.
        const double span = lightness < 0.5 ? high + low : 2 - high - low;
        saturation = span != 0 ? range / span : HUGE_VAL;
        if (red == high)
            hue = (green - blue) / range;
        else if (green == high)
            hue = (blue - red) / range + 2;
        else
            hue = (red - green) / range + 4;
        hue = WrapHue(hue / 6, 1.0);
    }
    *r = int(hue * DeepScale);
    *g = Saturate(saturation * DeepScale);
    *b = int(lightness * DeepScale);
}
