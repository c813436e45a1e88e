// What the kinds of control have in common.
#pragma once

#include "controls/control_record.h"

constexpr bool IsScrollBar(int32_t kind)
{
    return kind == ScrollBar || kind == ScrollBarWithEdit;
}

constexpr bool IsTrackBar(int32_t kind)
{
    return kind == TrackBar || kind == TrackBarWithEdit;
}

// Sliders that keep their value inside a range, which may be reversed.
constexpr bool IsRangedSlider(int32_t kind)
{
    return IsScrollBar(kind) || kind == TrackBarWithEdit;
}

constexpr bool IsButton(int32_t kind)
{
    return kind >= PushButton && kind <= ColorButton;
}

constexpr bool IsStatic(int32_t kind)
{
    return kind >= TextLabel && kind <= MetafileImage;
}

constexpr bool IsListBox(int32_t kind)
{
    return kind == ListBox || kind == PageList;
}

constexpr bool HasBuddyEdit(int32_t kind)
{
    return kind == ScrollBarWithEdit || kind == TrackBarWithEdit;
}

constexpr bool HasLabel(int32_t kind)
{
    return HasBuddyEdit(kind) || kind == ComboBox || kind == PageList;
}

constexpr bool SelectsSeveral(const ControlRecord& listBox)
{
    return listBox.style & (LBS_MULTIPLESEL | LBS_EXTENDEDSEL);
}
