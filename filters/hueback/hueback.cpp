// Reads the three channels as hue, saturation and lightness, and writes the colour. Undoes Huesplit.
#include "engine/hsl.h"
#include "filters/shared/lean_build.h"
#include "filters/shared/pixel_step.h"

namespace {

const char* GetHuebackAboutText()
{
    return "Vardolix: Hueback 2.10\nConverts HSL to RGB within RGB mode\n" AboutFooter;
}

int StartHueback(RuntimeRecord* record)
{
    return StartLeanDialog(record, "Vardolix: Hueback");
}

int FilterHuebackRect(RuntimeRecord* record)
{
    return ConvertPixels(record, HslToRgb8, HslToRgb16);
}

} // namespace

const FilterProgram gFilterProgram = LeanProgram(StartHueback, FilterHuebackRect, GetHuebackAboutText);
