// What each filter should make of an image. Shares no arithmetic with the filters.
#pragma once

#include <optional>
#include <string>

#include "tools/test_host/image.h"

// The setting is the value of control 0, which the lean filters lack. Without an area, all is filtered.
Image Expected(const std::string& filter, Image image, int32_t setting = 0,
               std::optional<Rect32> area = std::nullopt);

// The first sample in which two images differ, in words; empty when they are the same.
std::string Difference(const Image& actual, const Image& expected);
