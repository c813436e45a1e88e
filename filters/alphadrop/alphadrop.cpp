// Makes a layer fully opaque.
#include "dialog/messages.h"
#include "filters/shared/lean_build.h"
#include "filters/shared/pixel_step.h"

namespace {

bool gNoLayerMessageShown;

// A Multichannel image can have any number of real channels, so there only the editor can tell.
bool HasTransparencyPlane(const RuntimeRecord* record)
{
    const bool multichannel =
        record->imageMode == ModeMultichannel || record->imageMode == ModeDeepMultichannel;
    return record->planes != record->colorChannels && (!multichannel || Host().inTransparencyMask);
}

const char* GetAlphadropAboutText()
{
    return "Vardolix: Alphadrop 2.10\n" AboutFooter;
}

int StartAlphadrop(RuntimeRecord* record)
{
    return StartLeanDialog(record, "Vardolix: Alphadrop");
}

int FilterAlphadropRect(RuntimeRecord* record)
{
    if (!HasTransparencyPlane(record)) {
        if (!gNoLayerMessageShown)
            ShowError("Sorry, this plugin only works on a layer.");
        gNoLayerMessageShown = true;
        return 1;
    }

    const int plane = record->colorChannels, opaque = IsDeep(record) ? 32768 : 255;
    return ForEachPixel(record, record->tileBottom,
                        [=](int x, int y) { record->putOutputSample(x, y, plane, opaque); });
}

} // namespace

const FilterProgram gFilterProgram = LeanProgram(StartAlphadrop, FilterAlphadropRect, GetAlphadropAboutText);
