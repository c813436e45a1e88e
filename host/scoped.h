// Owners of Windows and run-time resources, each released at the end of its scope.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <windows.h>

template <auto Release>
struct ReleaseWith {
    void operator()(auto* resource) const { Release(resource); }
};

template <class Handle, auto Release>
using Scoped = std::unique_ptr<std::remove_pointer_t<Handle>, ReleaseWith<Release>>;

template <class Element>
using HeapBlock = Scoped<Element*, free>;
using ScopedFile = Scoped<FILE*, fclose>;
using ScopedBrush = Scoped<HBRUSH, DeleteObject>;
using ScopedLibrary = Scoped<HMODULE, FreeLibrary>;

// Zero-filled; null when there is no memory.
template <class Element>
HeapBlock<Element> AllocateZeroed(size_t count)
{
    return HeapBlock<Element>(static_cast<Element*>(calloc(count ? count : 1, sizeof(Element))));
}

// The device context of a window or, for no window, of the screen; optionally with a font selected.
class ScopedDc {
public:
    explicit ScopedDc(HWND window, HFONT font = nullptr)
        : window_(window), dc_(GetDC(window)), oldFont_(font ? SelectObject(dc_, font) : nullptr)
    {
    }

    ~ScopedDc()
    {
        if (oldFont_)
            SelectObject(dc_, oldFont_);
        if (dc_)
            ReleaseDC(window_, dc_);
    }

    ScopedDc(const ScopedDc&) = delete;
    ScopedDc& operator=(const ScopedDc&) = delete;

    operator HDC() const { return dc_; }

private:
    HWND window_;
    HDC dc_;
    HGDIOBJ oldFont_;
};
