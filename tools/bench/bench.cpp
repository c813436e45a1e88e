// Measures the modules' own time per pixel in a final run in strips, and their own memory.
//
//   bench.exe MODULE_FOLDER
#include <cstdio>
#include <utility>

#include "engine/runtime_record.h"
#include "tools/test_host/editor.h"
#include "tools/test_host/module.h"
#include "tools/test_host/sample_picture.h"
#include "tools/test_host/user.h"

namespace {

constexpr int Rounds = 5;
constexpr int StripRows = 100;
constexpr SIZE Small = {3000, 2000}, Usual = {6000, 4000}, Large = {12000, 8000};

// Other programs can only add time, so of each strip the fastest round counts.
struct Timing {
    // A strip is known by its top row, so the strips of one Timing must be cut alike in each
    // round.
    std::map<int, int64_t> ticksByTop;
    int64_t pixels = 0;

    void Note(const Rect32& strip, int64_t ticks)
    {
        // try_emplace leaves an existing entry alone, so the minimum is taken after it. Rounds of
        // 900, 700 and 800 ticks keep 700, and the strip's pixels are added only in the first.
        const auto [least, first] = ticksByTop.try_emplace(strip.top, ticks);
        least->second = std::min(least->second, ticks);
        pixels += first ? int64_t(Width(strip)) * Height(strip) : 0;
    }

    // Adds up the fastest time of each strip, which may come from different rounds. At least one
    // strip must have been noted, or this divides by zero pixels.
    double NanosecondsPerPixel() const
    {
        LARGE_INTEGER frequency;
        QueryPerformanceFrequency(&frequency);
        double seconds = 0;
        for (const auto& [top, ticks] : ticksByTop)
            seconds += double(ticks) / double(frequency.QuadPart);
        return 1e9 * seconds / double(pixels);
    }
};

// The yardstick: the filters' loop over one strip, calling accessors that return at once.
[[gnu::noipa]] void Walk(const RuntimeRecord* record, int width, int height)
{
    // The function is marked noipa so that the compiler cannot look through the calls, inline the
    // accessors or drop the loop.
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const int r = record->getInputSample(x, y, 0), g = record->getInputSample(x, y, 1),
                      b = record->getInputSample(x, y, 2);
            record->putOutputSample(x, y, 0, r);
            record->putOutputSample(x, y, 1, g);
            record->putOutputSample(x, y, 2, b);
        }
    }
}

void TimeEmptyWalk(Timing& timing)
{
    static RuntimeRecord record;
    record.getInputSample = [](int, int, int) { return 0; };
    record.putOutputSample = [](int, int, int, int) { return 0; };

    // 4000 rows in steps of 100 make 40 strips. The height must be a multiple of StripRows, since
    // each walk covers a full strip.
    for (int top = 0; top < Usual.cy; top += StripRows) {
        const int64_t start = Now();
        Walk(&record, Usual.cx, StripRows);
        // The clock is read before Note is entered, so the bookkeeping is not timed.
        timing.Note({top, 0, top + StripRows, Usual.cx}, Now() - start);
    }
}

// Strips are asked for by way of the dialog. The setting is the costliest that each filter has.
void RunInStrips(Editor& editor, const std::string& filter)
{
    const User user;
    const Descriptor setting = {ControlItem(0, filter == "Greyline" ? 0 : filter == "Tintflip" ? 255 : 1)};
    // A message box counts as a failure even when the result is 0.
    if (editor.Play(setting, PlayWithDialog) != 0 || !user.boxes.empty())
        throw std::runtime_error(filter + " failed.");
}

// From the delivery of a strip to the next request, the time is the module's.
void TimeFilter(Timing& timing, const std::string& folder, const std::string& filter, const Image& picture)
{
    const Module module(folder, filter);
    Editor editor(module.entry, picture);
    RunInStrips(editor, filter);

    // Each strip needs the request after it to mark the end of its time, so the last request is
    // never noted.
    for (size_t next = 1; next < editor.requests.size(); ++next) {
        if (const Request& strip = editor.requests[next - 1]; !strip.preview)
            timing.Note(strip.out, editor.requests[next].began - strip.ended);
    }
    // Fewer than two different tops means that no run in strips was measured.
    if (timing.ticksByTop.size() < 2)
        throw std::runtime_error(filter + " did not run in strips.");
}

int64_t BytesOnHeaps()
{
    HANDLE heaps[64];
    int64_t bytes = 0;
    for (DWORD count = GetProcessHeaps(std::size(heaps), heaps); count > 0; --count) {
        // HeapWalk starts from a zeroed entry and answers false after the last block. Only busy
        // blocks count, not free space that a heap keeps.
        for (PROCESS_HEAP_ENTRY block = {}; HeapWalk(heaps[count - 1], &block);)
            bytes += block.wFlags & PROCESS_HEAP_ENTRY_BUSY ? block.cbData : 0;
    }
    return bytes;
}

int64_t BytesOfImage(HMODULE library)
{
    const auto* base = reinterpret_cast<const uint8_t*>(library);
    // A module's handle is the address at which it is mapped, where the DOS header leads to the PE
    // headers. SizeOfImage covers all sections as laid out in memory, not the file's size.
    const LONG headers = reinterpret_cast<const IMAGE_DOS_HEADER*>(base)->e_lfanew;
    return reinterpret_cast<const IMAGE_NT_HEADERS*>(base + headers)->OptionalHeader.SizeOfImage;
}

// The module's code and static data, and the most that it holds in heaps and host buffers during a strip.
int64_t PeakBytes(const std::string& folder, const std::string& filter, const Image& picture)
{
    const Module module(folder, filter);
    Editor editor(module.entry, picture);

    std::optional<int64_t> atStart;
    int64_t peak = 0;
    size_t stripsSeen = 0;
    editor.intercept = [&](HostProc proc) {
        // Taken at the filter's first host call, so that the picture and whatever else was
        // allocated before are left out.
        if (!atStart)
            atStart = BytesOnHeaps();
        // The exchange happens only on Progress calls, and differs only on the first one after a
        // new request. So the heaps, which are slow to walk, are measured once per request and not
        // at every call.
        if (proc == HostProc::Progress &&
            std::exchange(stripsSeen, editor.requests.size()) != editor.requests.size()) {
            int64_t held = BytesOnHeaps() - *atStart;
            for (const auto& [id, buffer] : editor.buffers)
                held += buffer.size;
            peak = std::max(peak, held);
        }
        return false;
    };
    RunInStrips(editor, filter);
    return BytesOfImage(module.library.get()) + peak;
}

void ReportGrowth(const std::string& folder)
{
    const Image pictures[] = {SamplePicture(Small.cx, Small.cy), SamplePicture(Large.cx, Large.cy)};
    Timing timings[2];
    // The sizes take turns within a round, so a slow spell of the machine does not fall on one of
    // them alone.
    for (int round = 0; round < Rounds; ++round) {
        for (int size = 0; size < 2; ++size)
            TimeFilter(timings[size], folder, "Lumasplit", pictures[size]);
    }
    const double before = timings[0].NanosecondsPerPixel(), after = timings[1].NanosecondsPerPixel();
    // Small is 3000 x 2000, so 6 megapixels, and Large is 12000 x 8000, so 96. A rise from 2.00 to
    // 2.10 ns prints as +5.0%.
    printf("Lumasplit, 8 bits: %.2f ns at 6 megapixels, %.2f ns at 96 (%+.1f%%)\n", before, after,
           100 * (after / before - 1));

    for (const char* filter : {"Lumasplit", "Tintflip"}) {
        printf("%s, own memory: %lld KB at 6 megapixels, %lld KB at 96\n", filter,
               PeakBytes(folder, filter, pictures[0]) / 1024, PeakBytes(folder, filter, pictures[1]) / 1024);
    }
}

void ReportSpeed(const std::string& folder)
{
    // The order of the keys is also that of the table: first by depth, then by name.
    std::map<std::pair<int, std::string>, Timing> timings; // By depth and filter.
    Timing emptyWalk;
    for (const ImageMode mode : {ModeRgb, ModeRgb48}) {
        const Image flat = SamplePicture(Usual.cx, Usual.cy, mode);
        const Image layer = SamplePicture(Usual.cx, Usual.cy, mode, true);
        for (int round = 0; round < Rounds; ++round) {
            // The walk is timed again in each round, under the same conditions as the filters that
            // are divided by it.
            TimeEmptyWalk(emptyWalk);
            for (const std::string filter : AllFilters) {
                TimeFilter(timings[{8 * BytesPerSample(mode), filter}], folder, filter,
                           filter == "Alphadrop" ? layer : flat);
            }
        }
    }

    const double unit = emptyWalk.NanosecondsPerPixel();
    printf("\nAt 24 megapixels   ns/pixel   ratio\n%-18s %8.2f %7.2f\n", "The empty walk", unit, 1.0);
    double worst = 0;
    for (const auto& [name, timing] : timings) {
        const double time = timing.NanosecondsPerPixel();
        printf("%-10s %2d bits %8.2f %7.2f\n", name.second.c_str(), name.first, time, time / unit);
        worst = std::max(worst, time / unit);
    }
    // Looking up a missing key would insert an empty Timing, so the name must be one of
    // AllFilters.
    printf("\nLumasplit %.2f, worst %.2f\n", timings[{8, "Lumasplit"}].NanosecondsPerPixel() / unit, worst);
}

} // namespace

int main(int argc, char** argv)
try {
    if (argc != 2)
        throw std::runtime_error("Usage: bench MODULE_FOLDER");
    // Growth is printed first, so its figures are already out if a filter fails in the longer
    // speed report.
    ReportGrowth(argv[1]);
    ReportSpeed(argv[1]);
    return EXIT_SUCCESS;
} catch (const std::exception& error) {
    fprintf(stderr, "%s\n", error.what());
    return EXIT_FAILURE;
}
