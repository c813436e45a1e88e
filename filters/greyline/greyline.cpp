// Turns the image grey, from one of seven sources.
#include "engine/stopwatch.h"
#include "filters/shared/full_build.h"
#include "filters/shared/pixel_step.h"

namespace {

enum Source { Luminosity, Red, Green, Blue, Cyan, Magenta, Yellow };

const char* GetGreylineAboutText()
{
    return "Vardolix: Greyline 2.10\nConverts to Greyline\n" AboutFooter;
}

int StartGreyline(RuntimeRecord* record)
{
    return StartFullDialog(record, "Vardolix: Greyline", [] {
        CreateChoiceList("Luminosity\nRed\nGreen\nBlue\nCyan\nMagenta\nYellow", Luminosity);
    });
}

int GreyOf(Rgb in, int source)
{
    switch (source) {
    case Red: return in.r;
    case Green: return in.g;
    case Blue: return in.b;
    case Cyan: return (in.g + in.b) / 2;
    case Magenta: return (in.r + in.b) / 2;
    case Yellow: return (in.r + in.g) / 2;
    // The BT.709 weights add up to 999, so white comes out just short. Existing work depends on it.
    default: return (212 * in.r + 715 * in.g + 72 * in.b) / 1000;
    }
}

int FilterGreylineRect(RuntimeRecord* record)
{
    StartStopwatch();
    const int source = record->ctl[SettingControl];
    if (source < Luminosity || source > Yellow)
        return 1;

    return MapPixels(record, [source](Rgb in) {
        const int grey = GreyOf(in, source);
        return Rgb{grey, grey, grey};
    });
}

} // namespace

const FilterProgram gFilterProgram = FullProgram(StartGreyline, FilterGreylineRect, GetGreylineAboutText);
