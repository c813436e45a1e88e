// How failed checks show the project's own types.
#pragma once

#include <doctest/doctest.h>
#include <ostream>

#include "controls/child_windows.h"
#include "dialog/control_event.h"
#include "tools/test_host/editor.h"

std::ostream& operator<<(std::ostream& out, const Rect32& rect);
std::ostream& operator<<(std::ostream& out, const RECT& rect);
std::ostream& operator<<(std::ostream& out, const Box& box);
std::ostream& operator<<(std::ostream& out, const ControlEvent& event);
std::ostream& operator<<(std::ostream& out, const DescriptorItem& item);
std::ostream& operator<<(std::ostream& out, const Image& image);

// RECT is a plain C struct with no equality of its own, so a check could not compare two without
// this.
bool operator==(const RECT& a, const RECT& b);

template <class Element>
struct doctest::StringMaker<std::vector<Element>> {
    static String convert(const std::vector<Element>& elements)
    {
        String text = "[";
        // A text longer than the opening bracket already holds an element, so commas go only
        // between elements: 1 and 2 give [1, 2], and an empty vector gives [].
        for (const Element& element : elements)
            text += (text.size() > 1 ? ", " : "") + toString(element);
        return text + "]";
    }
};
