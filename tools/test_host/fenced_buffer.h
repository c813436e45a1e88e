// Memory that ends at an inaccessible page and is gone when released, so that a stray access faults.
#pragma once

#include <cstring>
#include <new>

#include "host/scoped.h"

class FencedBuffer {
public:
    FencedBuffer() = default;

    // Filled with a pattern that no one should rely on.
    explicit FencedBuffer(size_t size)
    {
        constexpr size_t Page = 4096;
        const size_t usable = (size + Page - 1) / Page * Page;
        pages_.reset(static_cast<uint8_t*>(VirtualAlloc(nullptr, usable + Page, MEM_RESERVE, PAGE_NOACCESS)));
        if (!pages_ || (usable && !VirtualAlloc(pages_.get(), usable, MEM_COMMIT, PAGE_READWRITE)))
            throw std::bad_alloc();
        start_ = usable - size;
        memset(data(), 0xA5, size);
    }

    uint8_t* data() const { return pages_ ? pages_.get() + start_ : nullptr; }

private:
    static void Release(void* pages) { VirtualFree(pages, 0, MEM_RELEASE); }

    Scoped<uint8_t*, Release> pages_;
    size_t start_ = 0;
};
