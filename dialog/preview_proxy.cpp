/*
 * Converts 16-bit preview maps to 8 bits in a buffer that is kept between paintings.
 * ReduceToEightBits looks the mode up in DeepModes, has EnsureProxyBuffer provide the memory,
 * copies the samples and points the map at the copy. The map only borrows the buffer, so it must
 * not outlive ReleaseProxyBuffer or a later call that needs another size.
 */
#include "dialog/preview_proxy.h"

#include <iterator>

#include "dialog/messages.h"
#include "host/image_modes.h"
#include "host/memory.h"

namespace {

struct ProxyBuffer {
    uint8_t* data;
    int32_t size;
    BufferId hostBufferId;
};

struct DeepMode {
    ImageMode mode, shownAs;
    const char* name;
};

constexpr DeepMode DeepModes[] = {
    {ModeGray16, ModeGrayscale, "Gray16"},
    {ModeRgb48, ModeRgb, "48-bit"},
    {ModeLab48, ModeLab, "48-bit"},
    {ModeCmyk64, ModeCmyk, "CMYK64"},
    {ModeDeepMultichannel, ModeMultichannel, "48-bit"},
    {ModeDuotone16, ModeDuotone, "Duotone16"},
};

ProxyBuffer gProxyBuffer;

bool EnsureProxyBuffer(int64_t needed)
{
    // Any other size, larger or smaller, is allocated anew. The size is recorded only on success,
    // so a failed allocation is tried again next time.
    if (gProxyBuffer.size == needed)
        return true;

    ReleaseProxyBuffer();
    if (needed <= INT32_MAX)
        gProxyBuffer.data =
            AllocateScratch(int32_t(needed), &gProxyBuffer.hostBufferId, IfUnlockable::UseHeap);
    if (gProxyBuffer.data)
        gProxyBuffer.size = int32_t(needed);
    return gProxyBuffer.data != nullptr;
}

// White, 32768, is the one sample with the top bit set, which the second shift spreads over the byte.
uint8_t ReduceSample(int16_t sample)
{
    // 16384 gives 128 and 32767 gives 255. 32768 is read as -32768: its first shift leaves a low
    // byte of 0, its second sets all bits, and the result is 255.
    return uint8_t(sample >> 7 | sample >> 15);
}

void CopyReduced(const PSPixelMap& map, uint8_t* to)
{
    const int samplesPerRow = Width(map.bounds) * map.colBytes;
    for (ptrdiff_t y = 0; y < Height(map.bounds); ++y) {
        // rowBytes counts bytes, so the step to the row is taken before the cast to samples.
        const auto* row =
            reinterpret_cast<const int16_t*>(static_cast<uint8_t*>(map.baseAddr) + y * map.rowBytes);
        to = std::transform(row, row + samplesPerRow, to, ReduceSample);
    }
}

} // namespace

bool ReduceToEightBits(PSPixelMap& map, int itemWidth, int itemHeight)
{
    const DeepMode* deep = std::ranges::find(DeepModes, map.imageMode, &DeepMode::mode);
    if (deep == std::end(DeepModes))
        return true;

    if (!EnsureProxyBuffer(int64_t(map.colBytes) * itemWidth * itemHeight)) {
        ShowError("Can't allocate proxy preview buffer for %s image!", deep->name);
        return false;
    }
    // The copy has to come before the map's address and row length are replaced, since it reads
    // through them.
    CopyReduced(map, gProxyBuffer.data);
    map.baseAddr = gProxyBuffer.data;
    map.rowBytes = Width(map.bounds) * map.colBytes;
    map.imageMode = deep->shownAs;
    return true;
}

void ReleaseProxyBuffer()
{
    gProxyBuffer.size = 0;
    ReleaseScratch(&gProxyBuffer.data, &gProxyBuffer.hostBufferId);
}
