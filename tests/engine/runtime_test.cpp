/*
 * Checks what a start, a pass and a tile write into the shared runtime record, and the random
 * sequence that programs draw from. A Rig plays the editor's part: Play or InDialog drives a run,
 * while the hooks on rig.program and the InPixelStep callback make their checks from inside it.
 * Several hooks fill the record with marker values at one stage, so that checks at the next stage
 * can tell a fresh write from a leftover.
 */
#include "engine/runtime.h"

#include <numbers>
#include <numeric>

#include "engine/random.h"
#include "engine/tile.h"
#include "host/parameter_block.h"
#include "tests/support/rig.h"

namespace {

// Count is deduced from the array, so comparing the result with a vector also fails when the
// lengths differ.
template <size_t Count>
std::vector<int32_t> ListOf(const int32_t (&values)[Count])
{
    return {values, values + Count};
}

} // namespace

TEST_CASE("a start fills in the constants that programs compute with")
{
    // The record is zeroed after the rig is built, so the non-zero values checked below must come
    // from Play.
    Rig rig;
    *gRuntime = {};
    REQUIRE(rig.editor.Play({}) == 0);

    const RuntimeRecord& record = *gRuntime;
    CHECK(std::vector{record.constMinusOne, record.constLargest, record.constZero, record.constOne} ==
          std::vector{-1, 0x7FF7FFFF, 0, 1});
    CHECK(record.recordSize == sizeof record);
    // The four x87 control words differ only in bits 10 and 11, the rounding field: 00 nearest, 01
    // down, 10 up, 11 truncate.
    CHECK(std::vector{record.fpuRoundNearest, record.fpuRoundDown, record.fpuRoundUp, record.fpuTruncate} ==
          std::vector{0x133F, 0x173F, 0x1B3F, 0x1F3F});
    CHECK(record.roundingBias == 0.49999999999999);
    // A full turn of 2 pi radians times 512 / pi gives 1024 steps, the length of the sine table.
    CHECK(record.sineStepsPerRadian == 512 / std::numbers::pi);
    CHECK(record.floatOne == 1);
}

TEST_CASE("the angle tables are truncated doubles, whether the editor runs the x87 in 53 or 64 bits")
{
    // Bits 8 and 9 of the control word select the precision: 10 in 0x027F means 53 bits, 11 in
    // 0x037F means 64.
    for (const uint16_t controlWord : {0x027F, 0x037F}) {
        CAPTURE(controlWord);
        Rig rig;
        *gRuntime = {};
        // Holds the control word found on entry. It is loaded again right after Play, so the
        // checks and the next round do not run in the precision under test.
        uint16_t usual = 0;
        asm volatile("fnstcw %0; fldcw %1" : "=m"(usual) : "m"(controlWord));
        rig.editor.Play({});
        asm volatile("fldcw %0" : : "m"(usual));

        const auto& sine = gRuntime->sineTable;
        // Entry i is 512 times the sine of i/1024 of a turn, cut towards zero: entry 1 is 3.14 and
        // becomes 3, entry 1023 is -3.14 and becomes -3, not -4.
        CHECK(std::vector{sine[0], sine[1], sine[255], sine[256], sine[512], sine[768], sine[1023]} ==
              std::vector{0, 3, 511, 512, 0, -512, -3});

        // A double's eighth of a turn is a hair short, and so is its tangent of 1.
        const auto& tangent = gRuntime->tangentTable;
        // The scale is 1024, so entry 1 is 6.28 cut to 6. Entry 256 is a quarter turn, where the
        // tangent has no finite value, yet the table must hold this exact number.
        CHECK(std::vector{tangent[1], tangent[128], tangent[255], tangent[256], tangent[257], tangent[384]} ==
              std::vector{6, 1023, 166883, -333771, -166883, -1024});

        // The sums reach the entries that are not sampled above, though without their signs.
        const auto magnitudes = [](const auto& table) {
            return std::accumulate(std::begin(table), std::end(table), 0,
                                   [](int sum, int entry) { return sum + std::abs(entry); });
        };
        CHECK(magnitudes(sine) == 333256);
        CHECK(magnitudes(tangent) == 2226272);
    }
}

TEST_CASE("program variables get their defaults at a start and at every tile, and the others are left alone")
{
    // None of the defaults is -5, so a variable that still holds it was left alone.
    constexpr int32_t Own = -5;
    constexpr int32_t _ = Own;
    // The number after each row is the index of its first entry.
    std::vector<int32_t> expected = {
        255,  255, 255,  255, _, 255, _, _, _,   255, // 0
        255,  255, _,    _,   _, _,   _, _, _,   _,   // 10
        1024, _,   _,    _,   _, _,   _, _, _,   _,   // 20
        _,    _,   _,    _,   _, _,   _, _, _,   _,   // 30
        255,  255, 255,  255, 0, 0,   0, 0, 255, 0,   // 40
        255,  255, 255,  0,   0, 0,   _, _, _,   0,   // 50
        0,    0,   1024, _,   0, 0,   _, _, 0,   0,   // 60
        0,    1,   1,
    };

    // The image is 30 wide and 41 high; with unlike sides, a swap of width and height would show.
    Rig rig(NoiseImage(30, 41));
    std::ranges::fill(gRuntime->programVariables, Own);
    // After checking the start's defaults the hook overwrites them, so the defaults seen in the
    // pixel step must have been written again for the tile.
    rig.program.beforeRun = [&] {
        CHECK(ListOf(gRuntime->programVariables) == expected);
        std::ranges::fill(gRuntime->programVariables, Own);
    };
    rig.InPixelStep([&] {
        expected[12] = expected[13] = 0;
        expected[15] = expected[56] = 30;
        expected[16] = expected[57] = 41;
        expected[17] = expected[58] = expected[67] = 3;
        expected[21] = expected[63] = 25;
        CHECK(ListOf(gRuntime->programVariables) == expected);
    });
}

TEST_CASE("initialising the record forgets the last run and sends no event")
{
    Rig rig;
    rig.program.afterRun = [&] {
        RuntimeRecord& record = *gRuntime;
        for (InfoString& text : record.infoStrings)
            strcpy(text, "stale");
        strcpy(record.savedExtra.text, "stale");
        std::ranges::fill(record.programState, 'x');
        SetCurrentEvent({1, 2, 3, 4, 5, 6});
        record.previewPhase = record.scriptedCount = record.cells[1023] = record.ctl[255] = 1;
        gRandomSeed = 99;
        // Drops the events of the run so far, so the check after Play sees only what
        // InitRuntimeRecord or anything later sends.
        rig.program.events.clear();

        InitRuntimeRecord();

        for (const InfoString& text : record.infoStrings)
            CHECK(std::string(text) == "");
        CHECK(std::string(record.savedExtra.text) == "");
        CHECK(std::ranges::count(record.programState, 0) == 10600);
        // The second and third numbers of the event survive the initialisation; the other four go
        // back to 0.
        CHECK(CurrentEvent() == ControlEvent{0, 2, 3, 0, 0, 0});
        CHECK(std::vector{record.previewPhase, record.scriptedCount, record.cells[1023], record.ctl[255]} ==
              std::vector{0, 0, 0, 0});
        CHECK(gRandomSeed == 1);
    };
    CHECK(rig.editor.Play({}) == 0);
    CHECK(rig.program.events.empty());
}

TEST_CASE("every pass starts with the same random numbers, clear cells and the values of all control slots")
{
    Rig rig;
    // Gives each slot a value of its own, so a shifted or partial copy into ctl is noticed; slot
    // 199 gets 1000 - 199 = 801.
    rig.program.start = [] {
        for (int id = 0; id < 200; ++id)
            gParams->controls[id].value = 1000 - id;
    };
    rig.program.beforeRun = [] {
        CHECK(RandomInRange(0, 32767) == 41);
        CHECK(std::ranges::count(gRuntime->cells, 0) == 1024);
        std::vector<int32_t> slots;
        for (const ControlRecord& control : gParams->controls)
            slots.push_back(control.value);
        CHECK(slots[199] == 801);
        CHECK(ListOf(gRuntime->ctl) == slots);
    };
    // Spoils cells and ctl during the first pass, so the second one passes its checks only if both
    // were set up anew.
    rig.program.filterRect = [] {
        std::ranges::fill(gRuntime->cells, 7);
        std::ranges::fill(gRuntime->ctl, 7);
    };
    // ProcessTile makes one pass in the dialog and OK starts the final run, hence two BeforeRun
    // events.
    CHECK(rig.InDialog([](HWND) { ProcessTile(gGlobals); }, IDOK) == 0);
    CHECK(rig.program.Count(FilterEventBeforeRun) == 2);
}

TEST_CASE("random numbers follow one sequence, folded into the range")
{
    // A draw is folded by remainder and added to the lower end. In -2 to 2 there are five values,
    // so 41 gives 41 % 5 = 1 and -2 + 1 = -1. The ends may come in either order, and the span from
    // INT_MIN to INT_MAX must not overflow.
    const struct {
        int a, b;
        std::vector<int> draws;
    } cases[] = {
        {0, 32767, {41, 18467, 6334, 26500, 19169}},
        {-2, 2, {-1, 0, 2, -2, 2}},
        {2, -2, {-1, 0, 2, -2, 2}},
        {7, 7, {7, 7}},
        {100, 1000000, {141, 18567, 6434}},
        {INT_MAX, INT_MIN, {INT_MIN + 41, INT_MIN + 18467}},
        {INT_MAX - 1, INT_MAX, {INT_MAX, INT_MAX, INT_MAX - 1}},
    };
    for (const auto& row : cases) {
        // Each row restarts the sequence, so its draws do not depend on the rows before it.
        gRandomSeed = 1;
        std::vector<int> draws(row.draws.size());
        std::ranges::generate(draws, [&] { return RandomInRange(row.a, row.b); });
        CHECK(draws == row.draws);
    }
}
