// Writes each pixel's Y, Cb and Cr into the three channels.
#include "engine/ycc.h"
#include "filters/shared/lean_build.h"
#include "filters/shared/pixel_step.h"

namespace {

const char* GetLumasplitAboutText()
{
    return "Vardolix: Lumasplit 2.10\nConverts RGB to YCC within RGB mode\n" AboutFooter;
}

int StartLumasplit(RuntimeRecord* record)
{
    return StartLeanDialog(record, "Vardolix: Lumasplit");
}

int FilterLumasplitRect(RuntimeRecord* record)
{
    return MapPixels(record, [neutral = IsDeep(record) ? 16384 : 128](Rgb in) {
        const auto component = [=](int which) { return RgbToYccComponent(in.r, in.g, in.b, which, neutral); };
        return Rgb{component(ComponentY), component(ComponentCb), component(ComponentCr)};
    });
}

} // namespace

const FilterProgram gFilterProgram = LeanProgram(StartLumasplit, FilterLumasplitRect, GetLumasplitAboutText);
