// Adds a little noise, which fills the gaps that stretching leaves in an 8-bit histogram.
#include <iterator>

#include "engine/random.h"
#include "engine/stopwatch.h"
#include "filters/shared/full_build.h"
#include "filters/shared/pixel_step.h"

namespace {

struct Range {
    int low, high;
};

constexpr Range Strengths[] = {{0, 1}, {-1, 1}, {-2, 2}};

const char* GetLevelmendAboutText()
{
    return "Vardolix: Levelmend 2.10\nInterpolates 8bit data\n" AboutFooter;
}

int StartLevelmend(RuntimeRecord* record)
{
    return StartFullDialog(record, "Vardolix: Levelmend",
                           [] { CreateChoiceList("1/2 bit\n1 bit\n2 bit", 1); });
}

int FilterLevelmendRect(RuntimeRecord* record)
{
    StartStopwatch();
    const auto choice = size_t(record->ctl[SettingControl]);
    if (choice >= std::size(Strengths))
        return 1;

    return MapPixels(record, [range = Strengths[choice]](Rgb in) {
        const auto noise = [range] { return RandomInRange(range.low, range.high); };
        return Rgb{in.r + noise(), in.g + noise(), in.b + noise()}; // Braces draw from left to right.
    });
}

} // namespace

const FilterProgram gFilterProgram = FullProgram(StartLevelmend, FilterLevelmendRect, GetLevelmendAboutText);
