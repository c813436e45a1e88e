// Wine keeps no totals of handles, but it hands out the lowest free numbers, so those are asked about.
#include "tests/support/census.h"

#include <iterator>
#include <span>
#include <windows.h>

namespace {

int CountHeapBlocks()
{
    HANDLE heaps[64];
    int count = 0;
    for (HANDLE heap : std::span(heaps, GetProcessHeaps(std::size(heaps), heaps))) {
        for (PROCESS_HEAP_ENTRY entry = {}; HeapWalk(heap, &entry);)
            count += (entry.wFlags & PROCESS_HEAP_ENTRY_BUSY) != 0;
    }
    return count;
}

// Wine adds to its cache of device contexts until that is full, which would look like a leak.
void FillDcCache()
{
    HDC contexts[64];
    for (HDC& dc : contexts)
        dc = GetDC(nullptr);
    for (HDC dc : contexts)
        ReleaseDC(nullptr, dc);
}

int CountGdiObjects()
{
    int count = 0;
    for (uintptr_t index = 1; index < 4096; ++index)
        count += GetObjectType(reinterpret_cast<HGDIOBJ>(index)) != 0;
    return count;
}

int CountWindows()
{
    int count = 0;
    const auto add = [](HWND, LPARAM total) WINAPI -> BOOL { return ++*reinterpret_cast<int*>(total); };
    EnumThreadWindows(GetCurrentThreadId(), add, reinterpret_cast<LPARAM>(&count));
    return count;
}

int CountKernelHandles()
{
    int count = 0;
    DWORD flags = 0;
    for (uintptr_t handle = 4; handle < 1024; handle += 4)
        count += GetHandleInformation(reinterpret_cast<HANDLE>(handle), &flags);
    return count;
}

} // namespace

Census TakeCensus()
{
    FillDcCache();
    return {CountHeapBlocks(), CountGdiObjects(), CountWindows(), CountKernelHandles()};
}

std::ostream& operator<<(std::ostream& out, const Census& census)
{
    return out << census.heapBlocks << " heap blocks, " << census.gdiObjects << " GDI objects, "
               << census.windows << " windows, " << census.kernelHandles << " kernel handles";
}
