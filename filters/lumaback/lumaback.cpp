// Reads the three channels as Y, Cb and Cr, and writes the colour. Undoes Lumasplit.
#include "engine/ycc.h"
#include "filters/shared/lean_build.h"
#include "filters/shared/pixel_step.h"

namespace {

const char* GetLumabackAboutText()
{
    return "Vardolix: Lumaback 2.10\nConverts YCC to RGB within RGB mode\n" AboutFooter;
}

int StartLumaback(RuntimeRecord* record)
{
    return StartLeanDialog(record, "Vardolix: Lumaback");
}

int FilterLumabackRect(RuntimeRecord* record)
{
    AdoptImageDepth(record);
    return MapPixels(record, [](Rgb in) {
        const auto [y, cb, cr] = in;
        return Rgb{YccToRgbComponent(y, cb, cr, ComponentR), YccToRgbComponent(y, cb, cr, ComponentG),
                   YccToRgbComponent(y, cb, cr, ComponentB)};
    });
}

} // namespace

const FilterProgram gFilterProgram = LeanProgram(StartLumaback, FilterLumabackRect, GetLumabackAboutText);
