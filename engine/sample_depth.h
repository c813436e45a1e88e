// The scale that the colour conversions work on.
#pragma once

inline int gDepthMax = 255;
inline int gDepthHalf = 128;
inline int gDepthQuarter = 64;
inline int gDepthScale = 1; // From the 8-bit scale to this one.
inline int gDepthBits = 8;

// Anything but 16 gives the 8-bit scale.
inline int SetSampleDepth(int bits)
{
    const bool deep = bits == 16;
    gDepthMax = deep ? 32768 : 255;
    gDepthHalf = deep ? 16384 : 128;
    gDepthQuarter = deep ? 8192 : 64;
    gDepthScale = deep ? 128 : 1;
    gDepthBits = bits;
    return 1;
}
