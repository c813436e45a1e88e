// Memory that the editor keeps for us, and memory that we borrow from it.
#pragma once

#include "host/editor_interface.h"

// The editor keeps the address of this master block. Neither it nor its data is ever freed by us.
struct PluginHandle {
    void* data;
    uint32_t tag;
};

// Zero-filled; null when there is no memory.
PluginHandle* AllocateHandle(int32_t size);

bool CheckBufferProcs(const BufferProcs* procs, bool* newer = nullptr);
int16_t AllocateHostBuffer(const BufferProcs* procs, int32_t size, BufferId* id);
void* LockHostBuffer(const BufferProcs* procs, BufferId id, bool moveHigh);
void UnlockHostBuffer(const BufferProcs* procs, BufferId id);
void FreeHostBuffer(const BufferProcs* procs, BufferId id);

enum class IfUnlockable { GiveUp, UseHeap };

// A locked buffer of the editor's or, when it has none to give, zero-filled heap memory with a null id.
uint8_t* AllocateScratch(int32_t size, BufferId* id, IfUnlockable fallback);

// Clears both arguments. Null data is left alone.
void ReleaseScratch(uint8_t** data, BufferId* id);
