// The walk over the current tile, with progress and abort, that every pixel step runs in.
#pragma once

#include "engine/progress.h"
#include "engine/runtime_record.h"
#include "engine/sample_depth.h"
#include "host/image_modes.h"

struct Rgb {
    int r, g, b;
};

inline bool IsDeep(const RuntimeRecord* record)
{
    return IsDeepMode(record->imageMode);
}

inline void AdoptImageDepth(const RuntimeRecord* record)
{
    SetSampleDepth(IsDeep(record) ? 16 : 8);
}

// In a final run in strips, progress is measured against the whole area and not against each strip.
inline int ProgressTotal(const RuntimeRecord* record)
{
    return record->tiledRun && !record->previewPhase ? record->filterHeight : record->tileBottom;
}

// Calls rule(x, y) for every pixel, until the user aborts. Answers what a pixel step answers.
template <class Rule>
int ForEachPixel(const RuntimeRecord* record, int progressTotal, Rule rule)
{
    const int left = record->tileLeft, right = record->tileRight, bottom = record->tileBottom;
    for (int y = record->tileTop; y < bottom && !ReportProgress(y, progressTotal); ++y) {
        for (int x = left; x < right; ++x)
            rule(x, y);
    }
    return 1;
}

// Replaces the first three channels of every pixel with rule(them). The accessor clamps the results.
template <class Rule>
int MapPixels(const RuntimeRecord* record, Rule rule)
{
    return ForEachPixel(record, ProgressTotal(record), [=](int x, int y) {
        const Rgb out = rule(Rgb{record->getInputSample(x, y, 0), record->getInputSample(x, y, 1),
                                 record->getInputSample(x, y, 2)});
        record->putOutputSample(x, y, 0, out.r);
        record->putOutputSample(x, y, 1, out.g);
        record->putOutputSample(x, y, 2, out.b);
    });
}

// For the conversions that work in place, and come in one form for each depth.
using Conversion = void (*)(int*, int*, int*);

inline int ConvertPixels(const RuntimeRecord* record, Conversion shallow, Conversion deep)
{
    AdoptImageDepth(record);
    return MapPixels(record, [convert = IsDeep(record) ? deep : shallow](Rgb pixel) {
        convert(&pixel.r, &pixel.g, &pixel.b);
        return pixel;
    });
}
