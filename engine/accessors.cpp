// No accessor fails: a read outside the data is clamped to its edge, a write outside it is dropped,
// and a channel or buffer that does not exist reads 0.
#include "engine/accessors.h"

#include <utility>

#include "engine/request.h"
#include "engine/runtime_record.h"
#include "host/image_modes.h"

namespace {

// This editor's 16-bit white is one below everyone else's.
constexpr uint32_t NarrowWhiteSignature = FourCc("PSP9");

template <class Sample>
constexpr int White = sizeof(Sample) == 1 ? 255 : 32768;

constexpr RuntimeRecord& record = *gRuntime;

// One comparison for both ends. The count is never negative.
constexpr bool Below(unsigned index, int count)
{
    return index < unsigned(count);
}

// Unsigned, so that any coordinate a program passes wraps around and cannot overflow.
struct TilePoint {
    unsigned column, row;
};

TilePoint InTile(int x, int y)
{
    return {unsigned(x) - unsigned(record.tileLeft), unsigned(y) - unsigned(record.tileTop)};
}

bool IsInside(TilePoint point)
{
    return Below(point.column, record.tileColumns) && Below(point.row, record.tileRows);
}

// The index is signed only where it has to be: in the margin, which lies above and left of the origin.
template <class Sample, class Index>
Sample& SampleAt(uint8_t* origin, ptrdiff_t rowBytes, int pixelStep, TilePoint point, int channel)
{
    auto* row = reinterpret_cast<Sample*>(origin + ptrdiff_t(Index(point.row)) * rowBytes);
    return row[Index(point.column * pixelStep + channel)];
}

template <class Sample, class Index = unsigned>
Sample& InputAt(TilePoint point, int channel)
{
    return SampleAt<Sample, Index>(gInputOrigin, record.inputRowBytes, record.inputPixelStep, point, channel);
}

template <class Sample>
Sample& OutputAt(TilePoint point, int channel)
{
    return SampleAt<Sample, unsigned>(gOutputOrigin, record.outputRowBytes, record.outputPixelStep, point,
                                      channel);
}

template <class Sample>
Sample& TileBufferAt(uint8_t* buffer, int x, int y, int channel)
{
    return reinterpret_cast<Sample*>(buffer)[(y * record.areaWidth + x) * record.areaPlanes + channel];
}

// False when the region has no pixel to clamp to.
bool ClampInto(const Rect32& region, int& x, int& y)
{
    if (IsEmpty(region))
        return false;
    x = std::clamp(x, region.left, region.right - 1);
    y = std::clamp(y, region.top, region.bottom - 1);
    return true;
}

// Out of line, to keep the path through the tile free of its register pressure.
template <class Sample>
[[gnu::noinline]] int GetInputSampleNear(int x, int y, int channel)
{
    const Rect32 delivered = {
        .top = std::max(0, record.tileTop - gPadTop),
        .left = std::max(0, record.tileLeft - gPadLeft),
        .bottom = std::min(record.areaHeight, record.tileBottom + gPadBottom),
        .right = std::min(record.areaWidth, record.tileRight + gPadRight),
    };
    if (!Below(channel, record.planes) || !ClampInto(delivered, x, y))
        return 0;
    return InputAt<Sample, int>(InTile(x, y), channel);
}

// This and the putter are called three times a pixel each, so they start on a cache line.
template <class Sample>
[[gnu::aligned(64)]] int GetInputSample(int x, int y, int channel)
{
    const TilePoint point = InTile(x, y);
    if (IsInside(point) && Below(channel, record.planes)) [[likely]]
        return InputAt<Sample>(point, channel);
    return GetInputSampleNear<Sample>(x, y, channel);
}

template <class Sample>
int GetOutputSample(int x, int y, int channel)
{
    const Rect32 tile = {record.tileTop, record.tileLeft, record.tileBottom, record.tileRight};
    if (!Below(channel, record.outputPixelStep) || !ClampInto(tile, x, y))
        return 0;
    return OutputAt<Sample>(InTile(x, y), channel);
}

template <class Sample>
[[gnu::aligned(64)]] int PutOutputSample(int x, int y, int channel, int value)
{
    constexpr bool Deep = sizeof(Sample) == 2;
    if (unsigned(value) > White<Sample> - Deep) [[unlikely]]
        value = value < 0 ? 0 : White<Sample> - (Deep && record.hostSig == NarrowWhiteSignature);

    const TilePoint point = InTile(x, y);
    if (IsInside(point) && Below(channel, record.outputPixelStep)) [[likely]]
        OutputAt<Sample>(point, channel) = Sample(value);
    return value;
}

template <class Sample, int Index>
int GetTileBufferSample(int x, int y, int channel)
{
    uint8_t* buffer = record.tileBuffers[Index];
    const Rect32 area = {0, 0, record.areaHeight, record.areaWidth};
    if (!buffer || !Below(channel, record.areaPlanes) || !ClampInto(area, x, y))
        return 0;
    return TileBufferAt<Sample>(buffer, x, y, channel);
}

template <class Sample, int Index>
int PutTileBufferSample(int x, int y, int channel, int value)
{
    uint8_t* buffer = record.tileBuffers[Index];
    if (!buffer)
        return 0;
    value = std::clamp(value, 0, White<Sample>);
    if (Below(x, record.areaWidth) && Below(y, record.areaHeight) && Below(channel, record.areaPlanes))
        TileBufferAt<Sample>(buffer, x, y, channel) = Sample(value);
    return value;
}

template <class Sample, int... Index>
void Install(std::integer_sequence<int, Index...>)
{
    record.getInputSample = GetInputSample<Sample>;
    record.getOutputSample = GetOutputSample<Sample>;
    record.putOutputSample = PutOutputSample<Sample>;
    ((record.getTileBufferSample[Index] = GetTileBufferSample<Sample, Index>), ...);
    ((record.putTileBufferSample[Index] = PutTileBufferSample<Sample, Index>), ...);
}

} // namespace

void InstallAccessors(int32_t imageMode)
{
    constexpr auto TileBuffers = std::make_integer_sequence<int, TileBufferCount>();
    if (imageMode >= ModeGray16 && imageMode <= ModeDuotone16)
        Install<uint16_t>(TileBuffers);
    else
        Install<uint8_t>(TileBuffers);
}
