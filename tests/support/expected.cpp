/*
 * Works out pixel by pixel what a filter should make of an image, and describes the first
 * difference between two images. A table leads from a filter's name to its rule, which turns three
 * samples into three. Apply takes the rule over the area row by row, then clamps and stores the
 * results, so rules may overshoot. One Run accompanies all pixels of a call and carries the random
 * numbers from each to the next, so the order of the pixels matters. Alphadrop has no rule,
 * because it changes a plane beyond the colours.
 */
#include "tests/support/expected.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <map>
#include <random>

namespace {

// Wide enough for any sample and any setting.
using Wide = int64_t;
using Triple = std::array<Wide, 3>;

// The generator starts from 1 in each Run, so equal calls give equal images. Its modulus of 0
// means that it wraps at 32 bits.
struct Run {
    Wide setting;
    bool deep;
    std::linear_congruential_engine<uint32_t, 214013, 2531011, 0> random{1};

    Wide White() const { return deep ? 32768 : 255; }
    Wide Neutral() const { return deep ? 16384 : 128; }
};

Triple Lumasplit(Triple rgb, Run& run)
{
    const auto [r, g, b] = rgb;
    // The first weights add up to 1000 and the others to 0, so a grey keeps its level and gets
    // neutral chroma. In 8 bits, 255, 0, 0 becomes 76, 85, 255; division drops the fraction
    // towards zero.
    return {(299 * r + 587 * g + 114 * b) / 1000, run.Neutral() + (-169 * r - 331 * g + 500 * b) / 1000,
            run.Neutral() + (500 * r - 419 * g - 81 * b) / 1000};
}

Triple Lumaback(Triple ycc, Run& run)
{
    const Wide y = ycc[0], blueness = ycc[1] - run.Neutral(), redness = ycc[2] - run.Neutral();
    return {y + redness * 1402 / 1000, y - (blueness * 344 + redness * 714) / 1000,
            y + blueness * 1772 / 1000};
}

Triple Tintflip(Triple rgb, Run& run)
{
    Triple ycc = Lumasplit(rgb, run);
    for (const int chroma : {1, 2}) {
        // The setting blends from the old chroma at 0 to the mirrored one at 255. In 8 bits a
        // chroma of 85 mirrors to 170, and setting 51 gives 102.
        const Wide mirrored = (run.deep ? 32640 : 255) - ycc[chroma];
        ycc[chroma] = (mirrored * run.setting + ycc[chroma] * (255 - run.setting)) / 255;
    }
    return Lumaback(ycc, run);
}

Triple Levelmend(Triple rgb, Run& run)
{
    // Setting 2 adds -2 to 2, but setting 0 still adds 0 or 1. Each sample draws its own number,
    // three to a pixel.
    const Wide lowest = -run.setting, outcomes = run.setting == 0 ? 2 : 2 * run.setting + 1;
    for (Wide& sample : rgb)
        sample += lowest + run.random() / 65536 % 32768 % outcomes;
    return rgb;
}

Triple Dichrosim(Triple rgb, Run& run)
{
    const auto [r, g, b] = rgb;
    const Wide mean = (r + g) / 2, white = run.White();
    if (run.setting == 0)
        return {mean, mean, b};
    // Scales how far red and green stay from their mean. In 8 bits, 200, 100, 100 has mean 150 and
    // weight 50, giving 159 and 140. The weight may also be negative or above white.
    const Wide weight = (4 * b - g - r) / 2;
    return {(white * mean + weight * (r - mean)) / white, (white * mean + weight * (g - mean)) / white, b};
}

Triple Greyline(Triple rgb, Run& run)
{
    constexpr Triple Thousandths[] = {{212, 715, 72}, {1000, 0, 0},  {0, 1000, 0}, {0, 0, 1000},
                                      {0, 500, 500},  {500, 0, 500}, {500, 500, 0}};
    // Apply has already refused settings outside the table. The first row adds up to 999, so a
    // white of 255 becomes 254.
    const Triple& weights = Thousandths[run.setting];
    const Wide grey = (weights[0] * rgb[0] + weights[1] * rgb[1] + weights[2] * rgb[2]) / 1000;
    return {grey, grey, grey};
}

Triple Huesplit8(Wide r, Wide g, Wide b)
{
    const Wide most = std::max({r, g, b}), least = std::min({r, g, b});
    const Wide spread = most - least, sum = most + least;
    if (spread == 0)
        return {0, 0, most};
    // Hue in sixths of a turn, 255 to each. It is negative if red leads and blue exceeds green:
    // 255, 0, 51 gives -51, which ends as 247 below.
    const Wide sixths = r == most   ? 255 * (g - b) / spread
                        : g == most ? 510 + 255 * (b - r) / spread
                                    : 1020 + 255 * (r - g) / spread;
    // Neither divisor can be zero, as black and white have no spread and returned above.
    return {(sixths / 6 + 255) % 255, 255 * spread / (sum < 256 ? sum : 510 - sum), sum / 2};
}

Wide FromUnit(double fraction)
{
    return Wide(std::clamp(fraction, 0.0, 1.0) * 32768);
}

Triple Huesplit16(double r, double g, double b)
{
    const double most = std::max({r, g, b}), least = std::min({r, g, b});
    const double spread = most - least, sum = most + least;
    if (spread == 0)
        return {0, 0, FromUnit(most)};
    const double sixths = r == most   ? (g - b) / spread
                          : g == most ? 2 + (b - r) / spread
                                      : 4 + (r - g) / spread;
    return {FromUnit(sixths < 0 ? sixths / 6 + 1 : sixths / 6), FromUnit(spread / (sum < 1 ? sum : 2 - sum)),
            FromUnit(sum / 2)};
}

Triple Huesplit(Triple rgb, Run& run)
{
    const auto [r, g, b] = rgb;
    return run.deep ? Huesplit16(r / 32768.0, g / 32768.0, b / 32768.0) : Huesplit8(r, g, b);
}

Triple Hueback8(Wide h, Wide s, Wide l)
{
    // Hue 0, saturation 255 and lightness 128 give q = 256 and p = 0, so red comes out as 256 and
    // is left for Apply to clamp.
    const Wide q = l > 128 ? l + s - l * s / 255 : l * (255 + s) / 255, p = 2 * l - q;
    Triple rgb = {h + 85, h, h - 85};
    for (Wide& t : rgb) {
        // Brings the shifted hue back into one turn of 255.
        t += t < 0 ? 255 : t > 255 ? -255 : 0;
        t = t <= 42    ? p + 6 * t * (q - p) / 255
            : t <= 127 ? q
            : t <= 169 ? p + 6 * (170 - t) * (q - p) / 255
                       : p;
    }
    return rgb;
}

Triple Hueback16(double h, double s, double l)
{
    const double q = l > 0.5 ? l + s - l * s : l * (1 + s), p = 2 * l - q;
    const auto level = [=](double t) {
        t += t < 0 ? 1 : t > 1 ? -1 : 0;
        return FromUnit(6 * t < 1   ? p + (q - p) * t * 6
                        : 2 * t < 1 ? q
                        : 3 * t < 2 ? p + (q - p) * (0.6666666666666666 - t) * 6
                                    : p);
    };
    const double withinTurn = h > 1 ? h - 1 : h;
    return {level(h + 0.3333333333333333), level(withinTurn), level(withinTurn - 0.3333333333333333)};
}

Triple Hueback(Triple hsl, Run& run)
{
    const auto [h, s, l] = hsl;
    return run.deep ? Hueback16(h / 32768.0, s / 32768.0, l / 32768.0) : Hueback8(h, s, l);
}

struct Rule {
    Triple (*apply)(Triple, Run&);
    int planesWritten = 3;
    Wide choices = 0; // Of the filter's list, if it has one.
};

const std::map<std::string, Rule> Rules = {
    {"Tintflip", {Tintflip}},       {"Levelmend", {Levelmend, 3, 3}}, {"Dichrosim", {Dichrosim, 2}},
    {"Greyline", {Greyline, 3, 7}}, {"Hueback", {Hueback}},           {"Huesplit", {Huesplit}},
    {"Lumaback", {Lumaback}},       {"Lumasplit", {Lumasplit}},
};

void MakeOpaque(Image& image, const Rect32& area)
{
    // The plane right after the colours; an image without one stays unchanged.
    const int plane = TraitsOfMode(image.mode).colorChannels;
    for (int y = area.top; y < area.bottom && plane < image.planes; ++y) {
        for (int x = area.left; x < area.right; ++x)
            image.Set(x, y, plane, image.White());
    }
}

void Apply(const Rule& rule, Image& image, int32_t setting, const Rect32& area)
{
    // A setting that is not in the list changes nothing: Levelmend has three choices, so 3 returns
    // the image as it came.
    if (rule.choices != 0 && (setting < 0 || setting >= rule.choices))
        return;

    Run run = {setting, IsDeepMode(image.mode)};
    for (int y = area.top; y < area.bottom; ++y) {
        for (int x = area.left; x < area.right; ++x) {
            const Triple out = rule.apply({image.At(x, y, 0), image.At(x, y, 1), image.At(x, y, 2)}, run);
            // Dichrosim writes two planes only. In 16 bits the limit is 32768, even where the
            // input went higher.
            for (int plane = 0; plane < rule.planesWritten; ++plane)
                image.Set(x, y, plane, int(std::clamp<Wide>(out[plane], 0, run.White())));
        }
    }
}

} // namespace

Image Expected(const std::string& filter, Image image, int32_t setting, std::optional<Rect32> area)
{
    if (filter == "Alphadrop")
        MakeOpaque(image, area.value_or(image.Bounds()));
    else
        Apply(Rules.at(filter), image, setting, area.value_or(image.Bounds()));
    return image;
}

std::string Difference(const Image& actual, const Image& expected)
{
    if (actual == expected)
        return "";
    // Must come before the search, whose position makes sense only in images of the same layout.
    if (actual.Bounds() != expected.Bounds() || actual.planes != expected.planes ||
        actual.mode != expected.mode)
        return "another size or mode";

    const auto offset = std::ranges::mismatch(actual.bytes, expected.bytes).in1 - actual.bytes.begin();
    // Samples of a pixel lie together. With 16 bits, four planes and a width of 16, byte 150 is
    // sample 75: pixel 18, plane 3, at 2, 1.
    const int sample = int(offset / BytesPerSample(actual.mode)), pixel = sample / actual.planes;
    const int x = pixel % actual.width, y = pixel / actual.width, plane = sample % actual.planes;
    char text[80];
    snprintf(text, sizeof text, "%d for %d at %d, %d in plane %d", actual.At(x, y, plane),
             expected.At(x, y, plane), x, y, plane);
    return text;
}
