// Keeps each pixel's luma and mirrors its chroma.
#include "controls/create.h"
#include "controls/store.h"
#include "controls/themes.h"
#include "controls/values.h"
#include "engine/stopwatch.h"
#include "engine/ycc.h"
#include "filters/shared/full_build.h"
#include "filters/shared/pixel_step.h"

namespace {

constexpr int BlendFrame = 3;
constexpr int FullBlend = 255;

const char* GetTintflipAboutText()
{
    return "Vardolix: Tintflip 2.10\nNegative without inverted colors\n" AboutFooter;
}

int StartTintflip(RuntimeRecord* record)
{
    return StartFullDialog(record, "Vardolix: Tintflip", [] {
        CreateControl(SettingControl, ScrollBarWithEdit, "Blend", 75, 184, 90, 8);
        SetControlRange(SettingControl, 0, FullBlend);
        SetControlValue(SettingControl, FullBlend);
        SetControlDefault(SettingControl, FullBlend);
        AddToBottomRow(SettingControl);
        ClearSubWindowStyle(SettingControl, BuddyEdit, WS_BORDER);
        AddSubWindowExStyle(SettingControl, BuddyEdit, WS_EX_STATICEDGE);

        CreateControl(BlendFrame, GroupBox, "", 3, 175, 231, 22, BS_GROUPBOX);
        AddToBottomRow(BlendFrame);
    });
}

template <class Int>
int FlipTint(RuntimeRecord* record, Int blend)
{
    // 32640 at 16 bits, a little short of white. Existing work depends on it.
    const int top = 255 * gDepthScale;

    // The mix of chroma and top - chroma, with its terms gathered into one product a sample.
    const auto flip = [offset = top * blend, slope = FullBlend - 2 * blend](int chroma) {
        return (offset + slope * chroma) / FullBlend;
    };

    return MapPixels(record, [=](Rgb in) {
        const Int y = RgbToYccComponent(in.r, in.g, in.b, ComponentY);
        const Int cb = flip(RgbToYccComponent(in.r, in.g, in.b, ComponentCb));
        const Int cr = flip(RgbToYccComponent(in.r, in.g, in.b, ComponentCr));
        return Rgb{Saturate(YccToRgbComponent(y, cb, cr, ComponentR)),
                   Saturate(YccToRgbComponent(y, cb, cr, ComponentG)),
                   Saturate(YccToRgbComponent(y, cb, cr, ComponentB))};
    });
}

int FilterTintflipRect(RuntimeRecord* record)
{
    AdoptImageDepth(record);
    StartStopwatch();

    // An action can play back any number at all.
    const int blend = record->ctl[SettingControl];
    return blend >= 0 && blend <= FullBlend ? FlipTint<int>(record, blend) : FlipTint<int64_t>(record, blend);
}

} // namespace

const FilterProgram gFilterProgram = FullProgram(StartTintflip, FilterTintflipRect, GetTintflipAboutText);
