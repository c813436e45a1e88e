/*
 * Checks the RGB, YCbCr and HSL conversions against answers worked out independently. InPlace and
 * ByComponent wrap the framework's functions, which write through pointers or return one
 * component, into the common shape of Color to Color, so that a checker can compare them with an
 * expected function of that shape. The 8-bit conversions are compared over the whole range, the
 * 16-bit ones on random samples, and a table holds exact answers for chosen inputs. SetSampleDepth
 * changes global scale variables, so the depth has to be set before a conversion that depends on
 * it.
 */
#include <cmath>
#include <random>

#include "engine/hsl.h"
#include "engine/ycc.h"
#include "tests/support/printing.h"

namespace {

struct Color {
    int a, b, c;

    bool operator==(const Color&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Color& color)
{
    return out << "(" << color.a << ", " << color.b << ", " << color.c << ")";
}

// The parameter is a copy, so the conversion can overwrite it through the three pointers while the
// caller's colour stays.
template <auto Convert>
Color InPlace(Color color)
{
    Convert(&color.a, &color.b, &color.c);
    return color;
}

// Makes three calls with the same untouched input, one for each component number.
template <auto Component>
Color ByComponent(Color in)
{
    return {Component(in.a, in.b, in.c, 0), Component(in.a, in.b, in.c, 1), Component(in.a, in.b, in.c, 2)};
}

Color ToYcc(Color rgb)
{
    return ByComponent<[](int r, int g, int b, int which) { return RgbToYccComponent(r, g, b, which); }>(rgb);
}

constexpr auto FromYcc = ByComponent<YccToRgbComponent<int>>;

// The arithmetic once more, in another shape and with none of the framework's code.

int Weighted(Color color, Color thousandths)
{
    // There is one division after the whole sum, and it truncates toward zero: -46646 / 1000 is
    // -46. Dividing each product alone could give another last unit. Inputs up to 65535 stay well
    // within an int.
    return (color.a * thousandths.a + color.b * thousandths.b + color.c * thousandths.c) / 1000;
}

template <int Neutral>
Color ExpectedYcc(Color rgb)
{
    // The first row of weights sums to 1000 and the other two to 0, so a grey keeps its value and
    // gets neutral chroma: {255, 255, 255} gives {255, 128, 128}.
    return {Weighted(rgb, {299, 587, 114}), Neutral + Weighted(rgb, {-169, -331, 500}),
            Neutral + Weighted(rgb, {500, -419, -81})};
}

template <int Neutral>
Color ExpectedRgbOfYcc(Color ycc)
{
    // Nothing is clamped, so results may leave the sample range. {0, 0, 255} has chroma -128 and
    // 127 and gives 178, -46 and -226.
    const Color chroma = {0, ycc.b - Neutral, ycc.c - Neutral};
    return {ycc.a + Weighted(chroma, {0, 0, 1402}), ycc.a + Weighted(chroma, {0, -344, -714}),
            ycc.a + Weighted(chroma, {0, 1772, 0})};
}

Color ExpectedHsl8(Color rgb)
{
    // Turned so that the first of the strongest channels leads.
    int sector = 0;
    // Green {0, 255, 0} turns once to {255, 0, 0} with sector 2, so its hue is 2 * 255 / 6 = 85.
    for (; rgb.a < rgb.b || rgb.a < rgb.c; sector += 2)
        rgb = {rgb.b, rgb.c, rgb.a};

    const int weakest = rgb.b < rgb.c ? rgb.b : rgb.c;
    const int chroma = rgb.a - weakest, sum = rgb.a + weakest;
    // Greys leave here, because the hue below divides by chroma. Past this point sum lies between
    // 1 and 509, so the divisor of the saturation is at least 1.
    if (chroma == 0)
        return {0, 0, rgb.a};
    const int hue = (sector * 255 + 255 * (rgb.b - rgb.c) / chroma) / 6;
    // The hue is negative when the leader's second neighbour outweighs the first, and then it
    // wraps: {255, 0, 128} gives -21 and so 234.
    return {(hue + 255) % 255, 255 * chroma / (255 - std::abs(sum - 255)), sum >> 1};
}

Color ExpectedRgbOfHsl8(Color hsl)
{
    const int product = hsl.b * hsl.c / 255;
    // The spread is how far the channels reach to either side of the lightness. {85, 255, 128} has
    // a spread of 128, so green becomes 128 - 128 + 256 = 256 and is left there, unclamped.
    const int spread = hsl.c <= 128 ? product : hsl.b - product;
    const auto channel = [&](int hue) {
        // How far the channel has risen from its floor, in 255ths: a trapezium over the hue.
        const int rise = hue <= 42 ? 6 * hue : hue <= 127 ? 255 : hue <= 169 ? 6 * (170 - hue) : 0;
        return hsl.c - spread + 2 * spread * rise / 255;
    };
    // Red and blue read the same curve a third and two thirds of the 255-step circle further on.
    // Green needs no folding for a hue of 255, since the curve is 0 there as it is at 0.
    return {channel((hsl.a + 85) % 255), channel(hsl.a), channel((hsl.a + 170) % 255)};
}

// The textbook's closed forms. They round differently, so they can differ by the last unit.
Color TextbookHsl16(Color rgb)
{
    const auto [low, high] = std::minmax({rgb.a, rgb.b, rgb.c});
    // 64 bits, because sixths * turn can come near 7 * 32768 * 32768, far beyond an int.
    const int64_t chroma = high - low, turn = 32768;
    if (chroma == 0)
        return {0, 0, high};
    // Red starts from 6 sixths and not from 0, so a negative difference still leaves a positive
    // sum, which % turn folds back: {32768, 0, 16384} gives 180224 / 6 = 30037.
    const int64_t sixths = high == rgb.a   ? 6 * chroma + rgb.b - rgb.c
                           : high == rgb.b ? 2 * chroma + rgb.c - rgb.a
                                           : 4 * chroma + rgb.a - rgb.b;
    return {int(sixths * turn / (6 * chroma) % turn),
            int(chroma * turn / (turn - std::abs(high + low - turn))), (high + low) / 2};
}

Color TextbookRgbOfHsl16(Color hsl)
{
    const double reach = hsl.b / 32768.0 * std::min(hsl.c, 32768 - hsl.c);
    const auto channel = [&](int hour) {
        // k is the hue in twelfths of a circle, moved on by the channel's hour. For {0, 32768,
        // 16384} red has k = 0 and rises by the full reach to 32768, while green at 8 and blue at
        // 4 fall to 0.
        const double k = std::fmod(hour + hsl.a * 12 / 32768.0, 12);
        return int(hsl.c - reach * std::clamp(std::min(k - 3, 9 - k), -1.0, 1.0));
    };
    return {channel(0), channel(8), channel(4)};
}

// One assertion for them all: one for each colour would take minutes.
template <auto Actual, auto Expected>
void CheckEveryColor()
{
    SetSampleDepth(8);
    Color color = {};
    for (int packed = 0; packed < 1 << 24; ++packed) {
        color = {packed >> 16, packed >> 8 & 255, packed & 255};
        // Leaves the first wrong colour in place for the report below. If none is wrong, the last
        // one, {255, 255, 255}, is checked again.
        if (Actual(color) != Expected(color))
            break;
    }
    CAPTURE(color);
    CHECK(Actual(color) == Expected(color));
}

void CheckDeepColors(Color (*actual)(Color), Color (*expected)(Color), int largest, int tolerance)
{
    SetSampleDepth(16);
    // Default-seeded, so each run tests the same colours and a failure can be repeated.
    std::minstd_rand random;
    const auto sample = [&] {
        const int edges[] = {0, 1, 16384, largest - 1, largest};
        // About one sample in four is an edge value, which uniform numbers alone would rarely hit.
        return random() % 4 == 0 ? edges[random() % std::size(edges)] : int(random() % (largest + 1));
    };
    for (int count = 0; count < 50000; ++count) {
        const Color color = {sample(), sample(), sample()}, got = actual(color), wanted = expected(color);
        if (std::max({std::abs(got.a - wanted.a), std::abs(got.b - wanted.b), std::abs(got.c - wanted.c)}) >
            tolerance)
            FAIL(color, " gives ", got, " and not ", wanted);
    }
}

} // namespace

TEST_CASE("only a depth of 16 gives the deep scale")
{
    // Depth, maximum, half, quarter and scale. 12 is kept as the depth itself but gets the same
    // scale as 8.
    for (const auto& expected :
         {std::vector{16, 32768, 16384, 8192, 128}, {12, 255, 128, 64, 1}, {8, 255, 128, 64, 1}}) {
        CHECK(SetSampleDepth(expected[0]) == 1);
        CHECK(std::vector{gDepthBits, gDepthMax, gDepthHalf, gDepthQuarter, gDepthScale} == expected);
    }
}

TEST_CASE("known colours convert exactly")
{
    // Input outside the range is covered too: {300, -5, 0} gives the same as pure red, and a hue
    // of -30 counts as 225, since the 8-bit circle has 255 steps.
    const struct {
        Color (*convert)(Color);
        int depth;
        Color from, to;
    } cases[] = {
        {ToYcc, 8, {255, 255, 255}, {255, 128, 128}},
        {ToYcc, 16, {0, 0, 0}, {0, 16384, 16384}},
        {FromYcc, 8, {255, 128, 128}, {255, 255, 255}},
        {FromYcc, 8, {0, 0, 255}, {178, -46, -226}},
        {InPlace<RgbToHsl8>, 8, {0, 255, 0}, {85, 255, 127}},
        {InPlace<RgbToHsl8>, 8, {255, 0, 128}, {234, 255, 127}},
        {InPlace<RgbToHsl8>, 8, {300, -5, 0}, {0, 255, 127}},
        {InPlace<HslToRgb8>, 8, {85, 255, 128}, {0, 256, 0}},
        {InPlace<HslToRgb8>, 8, {0, 0, 100}, {100, 100, 100}},
        {InPlace<HslToRgb8>, 8, {-30, 200, 100}, {178, 22, 132}},
        {InPlace<HslToRgb8>, 8, {300, 200, 140}, {220, 231, 49}},
        {InPlace<HslToRgb8>, 16, {4000, 32768, 16384}, {32768, 24000, 0}},
        {InPlace<RgbToHsl8>, 16, {0, 300, 0}, {10922, 32768, 127}},
        {InPlace<RgbToHsl16>, 16, {32768, 0, 16384}, {30037, 32768, 16384}},
        {InPlace<RgbToHsl16>, 16, {1000, 30000, 20000}, {14500, 30653, 15500}},
        {InPlace<RgbToHsl16>, 16, {300, 200, 9000}, {21907, 31343, 4600}},
        {InPlace<RgbToHsl16>, 16, {65535, 40000, 3}, {3333, -1073676288, 32769}},
        {InPlace<RgbToHsl16>, 16, {65535, 1, 1}, {0, INT_MAX, 32768}},
        {InPlace<HslToRgb16>, 16, {0, 32768, 16384}, {32768, 0, 0}},
        {InPlace<HslToRgb16>, 16, {4096, 32768, 16384}, {32768, 24576, 0}},
        {InPlace<HslToRgb16>, 16, {20480, 32768, 16384}, {0, 8191, 32768}},
        {InPlace<HslToRgb16>, 16, {28672, 16384, 24576}, {28672, 20480, 26623}},
        {InPlace<HslToRgb16>, 16, {12345, 23456, 7890}, {2242, 13537, 5183}},
        {InPlace<HslToRgb16>, 16, {65535, 65535, 65535}, {131068, 131068, 131044}},
    };
    for (const auto& row : cases) {
        CAPTURE(row.from);
        // Has to precede the conversion, as the depth is global and the rows mix 8 and 16.
        SetSampleDepth(row.depth);
        CHECK(row.convert(row.from) == row.to);
    }
}

TEST_CASE("a component that does not exist is 0")
{
    for (const int which : {-1, 3}) {
        CHECK(RgbToYccComponent(10, 20, 30, which) == 0);
        CHECK(YccToRgbComponent(10, 20, 30, which) == 0);
    }
}

TEST_CASE("every 8-bit colour converts exactly to and from YCbCr")
{
    CheckEveryColor<ToYcc, ExpectedYcc<128>>();
    // Runs over all triples, so also over those that no RGB colour converts to, where the results
    // leave 0 to 255.
    CheckEveryColor<FromYcc, ExpectedRgbOfYcc<128>>();
}

TEST_CASE("every 8-bit colour converts exactly to and from HSL")
{
    CheckEveryColor<InPlace<RgbToHsl8>, ExpectedHsl8>();
    CheckEveryColor<InPlace<HslToRgb8>, ExpectedRgbOfHsl8>();
}

TEST_CASE("16-bit colours convert exactly to and from YCbCr, also above white")
{
    // Samples go up to 65535, about twice the deep white of 32768, and the tolerance is 0 because
    // the expected functions must match to the last unit.
    CheckDeepColors(ToYcc, ExpectedYcc<16384>, 65535, 0);
    CheckDeepColors(FromYcc, ExpectedRgbOfYcc<16384>, 65535, 0);
}

TEST_CASE("16-bit colours convert to and from HSL as in the textbook")
{
    // Stops at 32768, because for two brighter channels the saturation divisor in TextbookHsl16
    // could reach 0 or less.
    CheckDeepColors(InPlace<RgbToHsl16>, TextbookHsl16, 32768, 1);
    CheckDeepColors(InPlace<HslToRgb16>, TextbookRgbOfHsl16, 32768, 1);
}
