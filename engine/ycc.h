// Full-range YCbCr with the BT.601 weights in thousandths. Nothing is clamped.
// Inline, so that a filter's choice of component costs nothing.
#pragma once

#include "engine/sample_depth.h"

enum YccComponent { ComponentY, ComponentCb, ComponentCr };
enum RgbComponent { ComponentR, ComponentG, ComponentB };

inline int NeutralChroma()
{
    return 128 * gDepthScale;
}

inline int RgbToYccComponent(int r, int g, int b, int which, int neutral = NeutralChroma())
{
    switch (which) {
    case ComponentY: return (299 * r + 587 * g + 114 * b) / 1000;
    case ComponentCb: return (500 * b - 331 * g - 169 * r) / 1000 + neutral;
    case ComponentCr: return (500 * r - 419 * g - 81 * b) / 1000 + neutral;
    default: return 0;
    }
}

// An int is wide enough for samples; chroma far outside their range needs a wider type.
template <class Int>
Int YccToRgbComponent(Int y, Int cb, Int cr, int which)
{
    cb -= NeutralChroma();
    cr -= NeutralChroma();
    switch (which) {
    case ComponentR: return y + 1402 * cr / 1000;
    case ComponentG: return y - (714 * cr + 344 * cb) / 1000;
    case ComponentB: return y + 1772 * cb / 1000;
    default: return 0;
    }
}
