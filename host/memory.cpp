/*
 * Makes the handles that the editor keeps and wraps the editor's buffer procedures, so that each
 * call first checks that the set is usable. Scratch memory is built on those wrappers: it comes
 * from an editor buffer if possible and otherwise from the heap. The buffer id that goes with the
 * data records which of the two it was, and ReleaseScratch relies on it to pick the matching way
 * to free.
 */
#include "host/memory.h"

#include <cstdlib>
#include <utility>

#include "host/globals.h"
#include "host/scoped.h"

namespace {

constexpr uint32_t HandleTag = FourCc("FOTO");
constexpr int16_t BufferProcsVersion = 2;
constexpr uint16_t BufferProcCount = 5;

using ScopedGlobal = Scoped<HGLOBAL, GlobalFree>;

// The block stays locked, which keeps the returned address valid. On failure the caller's owner
// still holds whatever was allocated.
void* AllocateLocked(ScopedGlobal& block, size_t size)
{
    block.reset(GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, size));
    return block ? GlobalLock(block.get()) : nullptr;
}

} // namespace

PluginHandle* AllocateHandle(int32_t size)
{
    // If the second allocation fails, the early return frees the first through these owners.
    ScopedGlobal masterBlock, dataBlock;
    auto* handle = static_cast<PluginHandle*>(AllocateLocked(masterBlock, sizeof(PluginHandle)));
    void* data = handle ? AllocateLocked(dataBlock, size) : nullptr;
    if (!data)
        return nullptr;

    *handle = {data, HandleTag};
    // Success hands both blocks over. Without the release they would be freed on return, under the
    // pointers just stored.
    static_cast<void>(masterBlock.release());
    static_cast<void>(dataBlock.release());
    return handle;
}

bool CheckBufferProcs(const BufferProcs* procs, bool* newer)
{
    if (newer)
        *newer = procs && procs->bufferProcsVersion > BufferProcsVersion;
    // The version must match exactly, but the set may be longer than needed: six procedures pass,
    // four do not.
    return procs && procs->bufferProcsVersion == BufferProcsVersion &&
           uint16_t(procs->numBufferProcs) >= BufferProcCount && procs->allocateProc && procs->lockProc &&
           procs->unlockProc && procs->freeProc && procs->spaceProc;
}

int16_t AllocateHostBuffer(const BufferProcs* procs, int32_t size, BufferId* id)
{
    *id = nullptr;
    // The id is already null here, so a caller that ignores the code still sees that there is no
    // buffer.
    if (!CheckBufferProcs(procs))
        return ResultOutOfMemory;
    return procs->allocateProc(size, id);
}

void* LockHostBuffer(const BufferProcs* procs, BufferId id, bool moveHigh)
{
    return CheckBufferProcs(procs) ? procs->lockProc(id, moveHigh) : nullptr;
}

void UnlockHostBuffer(const BufferProcs* procs, BufferId id)
{
    if (CheckBufferProcs(procs))
        procs->unlockProc(id);
}

void FreeHostBuffer(const BufferProcs* procs, BufferId id)
{
    if (CheckBufferProcs(procs))
        procs->freeProc(id);
}

uint8_t* AllocateScratch(int32_t size, BufferId* id, IfUnlockable fallback)
{
    const BufferProcs* procs = Host().bufferProcs;
    // A success code with a null id also counts as having no buffer.
    if (AllocateHostBuffer(procs, size, id) == ResultOk && *id) {
        if (void* data = LockHostBuffer(procs, *id, true))
            return static_cast<uint8_t*>(data);
        // The fallback matters only here, for a buffer that was granted but cannot be locked. If
        // none was granted, the heap is used whatever the caller chose.
        FreeHostBuffer(procs, std::exchange(*id, nullptr));
        if (fallback == IfUnlockable::GiveUp)
            return nullptr;
    }
    *id = nullptr;
    return AllocateZeroed<uint8_t>(size).release();
}

void ReleaseScratch(uint8_t** data, BufferId* id)
{
    // Both are cleared before anything is freed, so a second call with the same variables does
    // nothing.
    uint8_t* memory = std::exchange(*data, nullptr);
    BufferId hostBuffer = std::exchange(*id, nullptr);
    if (memory && hostBuffer) {
        UnlockHostBuffer(Host().bufferProcs, hostBuffer);
        FreeHostBuffer(Host().bufferProcs, hostBuffer);
    } else {
        free(memory);
    }
}
