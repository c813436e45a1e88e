/*
 * Turns rectangles, boxes, events, descriptor items and images into one-line text for check
 * messages, with both kinds of rectangle going through one template so that they read alike, and
 * compares RECTs by their edges.
 */
#include "tests/support/printing.h"

namespace {

std::ostream& PrintEdges(std::ostream& out, const auto& rect)
{
    return out << "{top " << rect.top << ", left " << rect.left << ", bottom " << rect.bottom << ", right "
               << rect.right << "}";
}

} // namespace

std::ostream& operator<<(std::ostream& out, const Rect32& rect)
{
    return PrintEdges(out, rect);
}

std::ostream& operator<<(std::ostream& out, const RECT& rect)
{
    return PrintEdges(out, rect);
}

std::ostream& operator<<(std::ostream& out, const Box& box)
{
    return out << box.width << " x " << box.height << " at " << box.x << ", " << box.y;
}

std::ostream& operator<<(std::ostream& out, const ControlEvent& event)
{
    return out << "{control " << event.control << ", code " << event.code << ", argument " << event.argument
               << ", message " << event.message << ", extra " << event.extra << ", kind " << event.kind
               << "}";
}

std::ostream& operator<<(std::ostream& out, const DescriptorItem& item)
{
    // The key holds four characters, the first in its highest byte: 0x41424344 prints as ABCD.
    return out << char(item.key >> 24) << char(item.key >> 16) << char(item.key >> 8) << char(item.key)
               << " = " << item.value;
}

std::ostream& operator<<(std::ostream& out, const Image& image)
{
    out << image.width << " x " << image.height << " x " << image.planes << " in mode " << image.mode;
    // Only the first pixel's samples are shown, which keeps a large image to one line. An image
    // without bytes has no such pixel to read.
    for (int plane = 0; plane < image.planes && !image.bytes.empty(); ++plane)
        out << (plane ? " " : ", starting ") << image.At(0, 0, plane);
    return out;
}

bool operator==(const RECT& a, const RECT& b)
{
    return EqualRect(&a, &b);
}
