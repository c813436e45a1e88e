#include "engine/tile_buffers.h"

#include "dialog/messages.h"
#include "engine/runtime_record.h"
#include "host/image_modes.h"
#include "host/memory.h"

namespace {

constexpr int SpareSamples = 3;

constexpr const char* FailureTexts[TileBufferCount] = {
    "Could not allocate a tile buffer (%d bytes).",
    "Could not allocate tile buffer 2 (%d bytes).",
    "Could not allocate tile buffer 3 (%d bytes).",
    "Could not allocate tile buffer 4 (%d bytes).",
};

bool AllocateTileBuffer(RuntimeRecord& record, int index)
{
    const int64_t sampleBytes = BytesPerSample(record.imageMode);
    const int64_t bytes = sampleBytes * record.areaPlanes * record.areaHeight * record.areaWidth;
    const int64_t size = bytes + SpareSamples * sampleBytes;

    for (;;) {
        if (bytes >= 0 && size <= INT32_MAX) {
            record.tileBuffers[index] =
                AllocateScratch(int32_t(size), &record.tileBufferIds[index], IfUnlockable::GiveUp);
        }
        if (record.tileBuffers[index])
            return true;
        const int answer = ShowErrorRetry(FailureTexts[index], Saturate(bytes));
        if (answer != IDRETRY)
            return answer != IDABORT;
    }
}

} // namespace

bool AllocateTileBuffers()
{
    for (int index = 0; index < TileBufferCount; ++index) {
        if (gRuntime->wantTileBuffer[index] && !AllocateTileBuffer(*gRuntime, index))
            return false;
    }
    return true;
}

void ReleaseTileBuffers()
{
    for (int index = 0; index < TileBufferCount; ++index)
        ReleaseScratch(&gRuntime->tileBuffers[index], &gRuntime->tileBufferIds[index]);
}
