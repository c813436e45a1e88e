#include "engine/runtime.h"

#include <cmath>
#include <cstring>
#include <iterator>

#include "engine/accessors.h"
#include "engine/dispatch.h"
#include "engine/random.h"
#include "host/globals.h"
#include "host/parameter_block.h"

RuntimeRecord gRuntimeRecord;

namespace {

void FillAngleTables(RuntimeRecord& record)
{
    constexpr double Step = 0.006135923151542565;

    // Half a step past the pole, in place of the tangent that does not exist.
    constexpr int QuarterTurn = 256;
    constexpr double BesidePole = -1.5677283652191252;

    for (int i = 0; i < int(std::size(record.sineTable)); ++i)
        record.sineTable[i] = int32_t(512 * std::sin(i * Step));
    for (int i = 0; i < int(std::size(record.tangentTable)); ++i)
        record.tangentTable[i] = int32_t(1024 * std::tan(i == QuarterTurn ? BesidePole : i * Step));
}

void SetConstants(RuntimeRecord& record)
{
    record.constMinusOne = -1;
    record.constLargest = 0x7FF7FFFF;
    record.constZero = 0;
    record.constOne = 1;
    record.recordSize = sizeof record;

    record.fpuRoundNearest = 0x133F;
    record.fpuRoundDown = 0x173F;
    record.fpuRoundUp = 0x1B3F;
    record.fpuTruncate = 0x1F3F;
    record.roundingBias = 0.49999999999999;
    record.sineStepsPerRadian = 162.97466172610083;
    record.floatOne = 1;
}

void ResetPassValues(RuntimeRecord& record)
{
    gRandomSeed = 1;
    memset(record.cells, 0, sizeof record.cells);
    for (int id = 0; id < ControlCount; ++id)
        record.ctl[id] = gParams->controls[id].value;
}

} // namespace

void InitRuntimeRecord()
{
    RuntimeRecord& record = *gRuntime;
    SetConstants(record);
    FillAngleTables(record);

    for (InfoString& text : record.infoStrings)
        text[0] = '\0';
    record.savedExtra.text[0] = '\0';
    memset(record.programState, 0, sizeof record.programState);

    InstallAccessors(Host().imageMode);
    SetProgramVariableDefaults();
    record.eventControl = record.eventMessage = record.eventExtra = record.eventKind = 0;
    record.previewPhase = false;
    record.scriptedCount = 0;
    ResetPassValues(record);
}

int ResetRunState()
{
    ResetPassValues(*gRuntime);
    return DispatchFilterEvent(FilterEventBeforeRun, gRuntime);
}

void SetProgramVariableDefaults()
{
    const auto set = [](int32_t value, std::initializer_list<uint8_t> elements) {
        for (const uint8_t element : elements)
            gRuntime->programVariables[element] = value;
    };
    set(255, {0, 1, 2, 3, 5, 9, 10, 11, 40, 41, 42, 43, 48, 50, 51, 52});
    set(0, {44, 45, 46, 47, 49, 53, 54, 55, 59, 60, 61, 64, 65, 68, 69, 70});
    set(1, {71, 72});
    set(1024, {20, 62});
}
