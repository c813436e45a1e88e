// An editor stays open for weeks: nothing may grow with use.
#include <list>

#include "tests/support/census.h"
#include "tests/support/expected.h"
#include "tests/support/rig.h"

namespace {

constexpr int Rounds = 100;

// The first rounds fill the system's caches.
void CheckNoGrowth(int warmUpRounds, int rounds, const std::function<void(int round)>& body)
{
    // Both loops count from 0, so once the warm-up spans a full cycle of cases, the counted rounds
    // meet no case for the first time.
    for (int round = 0; round < warmUpRounds; ++round)
        body(round);
    const Census before = TakeCensus();
    for (int round = 0; round < rounds; ++round)
        body(round);
    // All four counts must match exactly, so a fall fails as well as a rise.
    CHECK(TakeCensus() == before);
}

int32_t UsualSetting(const std::string& filter)
{
    // The last comparison converts to 1 for Levelmend and to 0 for the other filters.
    return filter == "Tintflip" ? 255 : filter == "Levelmend";
}

void CheckRunFromMenu(Editor& editor, const std::string& filter, ImageMode mode)
{
    INFO(filter);
    const Image original = NoiseImage(16, 12, 4, mode);
    editor.Open(original);
    CHECK(editor.RunFromMenu() == 0);
    CHECK(Difference(editor.image, Expected(filter, original, UsualSetting(filter))) == "");
}

} // namespace

TEST_CASE("a hundred runs of every sort in one load leave nothing behind")
{
    ModuleRig rig("Tintflip");
    Editor& editor = rig.editor;
    const std::function<void()> sorts[] = {
        [&] { CHECK(editor.ShowAbout() == 0); },
        [&] { CHECK(editor.Play({ControlItem(0, 77)}) == 0); },
        [&] { CHECK(rig.InDialog(UpdateWindow, IDCANCEL) == 1); },
        [&] { CHECK(rig.InDialog(UpdateWindow, IDOK) == 0); },
        [&] { CHECK(editor.RepeatLastRun() == 0); },
    };
    const int count = std::size(sorts);

    // At 16 bits and in HiDPI the preview needs both its buffers. Every other time they come from the heap.
    editor.Open(NoiseImage(16, 12, 4, ModeRgb48));
    editor.hiDpi = true;
    CheckNoGrowth(2 * count, Rounds, [&](int round) {
        // With five sorts and two buffer cases, ten rounds cover each pairing, and the warm-up is
        // just that long. Rounds 9 and 99, the last of the two loops, are both a repeat without
        // buffer procs, so both counts follow the same kind of run.
        editor.record.bufferProcs = round % 2 ? nullptr : &editor.bufferProcs;
        sorts[round % count]();
    });
}

TEST_CASE("a hundred loads and unloads leave nothing behind, and what the editor kept serves the next load")
{
    // These outlive the modules: each filter meets the same editor again at its next load, with
    // whatever the last load left there.
    std::list<Editor> editors;
    for ([[maybe_unused]] const char* filter : AllFilters)
        editors.emplace_back(nullptr, Image(1, 1));
    const User user;

    const int count = std::size(AllFilters);
    // Nine filters make 18 rounds of warm-up and 108 counted ones, twelve loads of each.
    CheckNoGrowth(2 * count, Rounds + 8, [&](int round) {
        const std::string filter = AllFilters[round % count];
        Editor& editor = *std::next(editors.begin(), round % count);
        {
            const Module module(ModuleFolder(), filter);
            // The entry point belongs to this load alone and must be set again after each one.
            editor.entry = module.entry;
            CheckRunFromMenu(editor, filter, ModeRgb);
        }
        // Proves that the module is really unmapped; otherwise the pumping below could not fault.
        CHECK_FALSE(GetModuleHandleA((filter + ".8bf").c_str()));

        // A window or timer that still pointed into the module would fault now.
        PumpMessages();
    });
    CHECK(user.boxes.empty());
}

TEST_CASE("all nine modules work side by side, and leave nothing but the editor's two handles each")
{
    CheckNoGrowth(1, 1, [](int) {
        std::list<Module> modules;
        std::list<Editor> editors;
        for (const char* filter : AllFilters)
            editors.emplace_back(modules.emplace_back(ModuleFolder(), filter).entry, Image(1, 1));
        const User user;

        for (const ImageMode mode : {ModeRgb, ModeRgb48}) {
            // Walks in step with AllFilters, the order in which the editors were added.
            auto editor = editors.begin();
            for (const char* filter : AllFilters)
                CheckRunFromMenu(*editor++, filter, mode);
        }
        CHECK(user.boxes.empty());
    });
}
