// Simulates red/green colour blindness by pulling red and green to their mean. Blue is never written.
#include "controls/create.h"
#include "controls/tooltips.h"
#include "controls/values.h"
#include "engine/stopwatch.h"
#include "filters/shared/full_build.h"
#include "filters/shared/pixel_step.h"

namespace {

const char* GetDichrosimAboutText()
{
    return "Vardolix: Dichrosim 2.10\nSimulates red/green colour blindness\n" AboutFooter;
}

int StartDichrosim(RuntimeRecord* record)
{
    return StartFullDialog(record, "Vardolix: Dichrosim", [] {
        CreateControl(SettingControl, CheckBox, "Keep Blue", 160, 165, Default, Default, BS_AUTOCHECKBOX);
        SetControlValue(SettingControl, BST_UNCHECKED);
        AddToBottomRow(SettingControl);
        SetControlTooltip(SettingControl, "Keeps the color of blue areas. In some images it may \n"
                                          "also make red and green more distinguishable.");
    });
}

// The type of White is the one that the products need.
template <auto White>
int MergeRedAndGreen(RuntimeRecord* record)
{
    const bool keepBlue = record->ctl[SettingControl] != 0;
    return ForEachPixel(record, ProgressTotal(record), [=](int x, int y) {
        const int r = record->getInputSample(x, y, 0), g = record->getInputSample(x, y, 1);
        const int mean = (r + g) / 2;

        // How much of the colour is kept. Not clamped: where blue is weak, red and green change places.
        const decltype(White) kept = keepBlue ? 2 * (4 * record->getInputSample(x, y, 2) - g - r) / 4 : 0;
        record->putOutputSample(x, y, 0, int((kept * r + (White - kept) * mean) / White));
        record->putOutputSample(x, y, 1, int((kept * g + (White - kept) * mean) / White));
    });
}

int FilterDichrosimRect(RuntimeRecord* record)
{
    StartStopwatch();
    return IsDeep(record) ? MergeRedAndGreen<int64_t(32768)>(record) : MergeRedAndGreen<255>(record);
}

} // namespace

const FilterProgram gFilterProgram = FullProgram(StartDichrosim, FilterDichrosimRect, GetDichrosimAboutText);
