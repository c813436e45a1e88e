// Writes each pixel's hue, saturation and lightness into the three channels.
#include "engine/hsl.h"
#include "filters/shared/lean_build.h"
#include "filters/shared/pixel_step.h"

namespace {

const char* GetHuesplitAboutText()
{
    return "Vardolix: Huesplit 2.10\nConverts RGB ro HSL within RGB mode\n" AboutFooter;
}

int StartHuesplit(RuntimeRecord* record)
{
    return StartLeanDialog(record, "Vardolix: Huesplit");
}

int FilterHuesplitRect(RuntimeRecord* record)
{
    return ConvertPixels(record, RgbToHsl8, RgbToHsl16);
}

} // namespace

const FilterProgram gFilterProgram = LeanProgram(StartHuesplit, FilterHuesplitRect, GetHuesplitAboutText);
