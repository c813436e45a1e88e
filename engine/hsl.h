// Hue, saturation and lightness on the scale of the samples. Each converts its three samples in place.
#pragma once

// In integers, on the scale that SetSampleDepth has set.
void HslToRgb8(int* h, int* s, int* l);
void RgbToHsl8(int* r, int* g, int* b);

// In double precision, on the scale 32768.
void HslToRgb16(int* h, int* s, int* l);
void RgbToHsl16(int* r, int* g, int* b);
