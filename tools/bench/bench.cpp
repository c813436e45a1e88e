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

// Other programs can only add time, so the fastest of a few rounds is the truest.
constexpr int Rounds = 5;

constexpr SIZE Small = {3000, 2000}, Usual = {6000, 4000}, Large = {12000, 8000};

double Nanoseconds(int64_t ticks)
{
    LARGE_INTEGER frequency;
    QueryPerformanceFrequency(&frequency);
    return 1e9 * double(ticks) / double(frequency.QuadPart);
}

// The yardstick: the filters' loop over one strip, calling accessors that return at once.
[[gnu::noipa]] void Walk(const RuntimeRecord* record, int width, int height)
{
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

double TimeEmptyWalk()
{
    static RuntimeRecord record;
    record.getInputSample = [](int, int, int) { return 0; };
    record.putOutputSample = [](int, int, int, int) { return 0; };

    const int64_t start = Now();
    Walk(&record, Usual.cx, Usual.cy);
    return Nanoseconds(Now() - start) / (double(Usual.cx) * Usual.cy);
}

// Strips are asked for by way of the dialog. The setting is the costliest that each filter has.
void RunInStrips(Editor& editor, const std::string& filter)
{
    const User user;
    const Descriptor setting = {ControlItem(0, filter == "Greyline" ? 0 : filter == "Tintflip" ? 255 : 1)};
    if (editor.Play(setting, PlayWithDialog) != 0 || !user.boxes.empty())
        throw std::runtime_error(filter + " failed.");
}

// From the delivery of a strip to the next request, the time is the module's.
double TimeFilter(const std::string& folder, const std::string& filter, const Image& picture)
{
    const Module module(folder, filter);
    Editor editor(module.entry, picture);
    RunInStrips(editor, filter);

    int64_t ticks = 0, pixels = 0;
    for (size_t next = 1; next < editor.requests.size(); ++next) {
        const Request& strip = editor.requests[next - 1];
        if (!strip.preview) {
            ticks += editor.requests[next].began - strip.ended;
            pixels += int64_t(Width(strip.out)) * Height(strip.out);
        }
    }
    if (pixels == 0)
        throw std::runtime_error(filter + " did not run in strips.");
    return Nanoseconds(ticks) / double(pixels);
}

int64_t BytesOnHeaps()
{
    HANDLE heaps[64];
    int64_t bytes = 0;
    for (DWORD count = GetProcessHeaps(std::size(heaps), heaps); count > 0; --count) {
        for (PROCESS_HEAP_ENTRY block = {}; HeapWalk(heaps[count - 1], &block);)
            bytes += block.wFlags & PROCESS_HEAP_ENTRY_BUSY ? block.cbData : 0;
    }
    return bytes;
}

int64_t BytesOfImage(HMODULE library)
{
    const auto* base = reinterpret_cast<const uint8_t*>(library);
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
        if (!atStart)
            atStart = BytesOnHeaps();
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

void KeepLeast(std::optional<double>& least, double value)
{
    least = std::min(least.value_or(value), value);
}

void ReportGrowth(const std::string& folder)
{
    const Image pictures[] = {SamplePicture(Small.cx, Small.cy), SamplePicture(Large.cx, Large.cy)};
    std::optional<double> times[2];
    for (int round = 0; round < Rounds; ++round) {
        for (int size = 0; size < 2; ++size)
            KeepLeast(times[size], TimeFilter(folder, "Lumasplit", pictures[size]));
    }
    printf("Lumasplit, 8 bits: %.2f ns at 6 megapixels, %.2f ns at 96 (%+.1f%%)\n", *times[0], *times[1],
           100 * (*times[1] / *times[0] - 1));

    for (const char* filter : {"Lumasplit", "Tintflip"}) {
        printf("%s, own memory: %lld KB at 6 megapixels, %lld KB at 96\n", filter,
               PeakBytes(folder, filter, pictures[0]) / 1024, PeakBytes(folder, filter, pictures[1]) / 1024);
    }
}

struct Timing {
    std::string filter;
    int bits;
    std::optional<double> time;
};

void ReportSpeed(const std::string& folder)
{
    std::vector<Timing> timings;
    std::optional<double> emptyWalk;
    for (const ImageMode mode : {ModeRgb, ModeRgb48}) {
        const Image flat = SamplePicture(Usual.cx, Usual.cy, mode);
        const Image layer = SamplePicture(Usual.cx, Usual.cy, mode, true);
        for (const std::string filter : AllFilters) {
            Timing& timing = timings.emplace_back(Timing{filter, 8 * BytesPerSample(mode), {}});
            for (int round = 0; round < Rounds; ++round)
                KeepLeast(timing.time, TimeFilter(folder, filter, filter == "Alphadrop" ? layer : flat));
            KeepLeast(emptyWalk, TimeEmptyWalk());
        }
    }

    printf("\nAt 24 megapixels   ns/pixel   ratio\n%-18s %8.2f %7.2f\n", "The empty walk", *emptyWalk, 1.0);
    double lumasplit = 0, worst = 0;
    for (const auto& [filter, bits, time] : timings) {
        const double ratio = *time / *emptyWalk;
        printf("%-10s %2d bits %8.2f %7.2f\n", filter.c_str(), bits, *time, ratio);
        worst = std::max(worst, ratio);
        if (filter == "Lumasplit" && bits == 8)
            lumasplit = ratio;
    }
    printf("\nLumasplit %.2f, worst %.2f\n", lumasplit, worst);
}

} // namespace

int main(int argc, char** argv)
try {
    if (argc != 2)
        throw std::runtime_error("Usage: bench MODULE_FOLDER");
    ReportGrowth(argv[1]);
    ReportSpeed(argv[1]);
    return EXIT_SUCCESS;
} catch (const std::exception& error) {
    fprintf(stderr, "%s\n", error.what());
    return EXIT_FAILURE;
}
