/*
 * Plays every filter back on chosen pixels and compares the result, sample by sample, with a
 * reference calculation, Expected. The first test ties both the filters and Expected to colours
 * worked out by hand, and the later ones rely on Expected for large images, odd shapes, masks and
 * extreme settings. ForEachModule supplies a loaded filter and its editor, and CheckPlayback does
 * one comparison and puts the image back. The last test looks at progress and abort instead of
 * pixels.
 */
#include <array>

#include "tests/support/expected.h"
#include "tests/support/rig.h"

namespace {

using Pixel = std::array<int, 3>;

struct Filter {
    std::string name;
    std::vector<int32_t> settings = {0}; // The last is one that changes the image.
};

// Mind the order: the shape and mask tests use only settings.back(), and with a setting that left
// the image alone they would prove little.
const Filter Filters[] = {
    {"Tintflip", {0, 1, 128, 254, 255}},
    {"Levelmend", {0, 1, 2}},
    {"Dichrosim", {0, 1}},
    {"Greyline", {6, 5, 4, 3, 2, 1, 0}},
    {"Hueback"},
    {"Huesplit"},
    {"Lumaback"},
    {"Lumasplit"},
    {"Alphadrop"},
};

void SetPixel(Image& image, int x, int y, const Pixel& pixel)
{
    for (int plane = 0; plane < 3; ++plane)
        image.Set(x, y, plane, pixel[plane]);
}

// A layer with every colour that can be mixed from the levels, and as many rows of noise.
Image Swatches(ImageMode mode, const std::vector<int>& levels)
{
    // The first plane follows the row, the second x / count and the third x % count. With 17
    // levels the image is 289 by 34, and x = 20 takes level 20 / 17 = 1 for the second plane and
    // level 20 % 17 = 3 for the third. The fourth plane keeps its noise.
    const int count = int(levels.size());
    Image image = NoiseImage(count * count, 2 * count, 4, mode);
    for (int y = 0; y < count; ++y) {
        for (int x = 0; x < image.width; ++x)
            SetPixel(image, x, y, {levels[y], levels[x / count], levels[x % count]});
    }
    return image;
}

// The ends, and both sides of the sixths of the hue circle, where the rules change branch.
Image ShallowSwatches()
{
    return Swatches(ModeRgb, {0, 1, 42, 43, 84, 85, 86, 127, 128, 129, 169, 170, 171, 212, 213, 254, 255});
}

Image DeepSwatches()
{
    // White is 32768 here, so a sixth of the circle is 5461.33 and falls between 5461 and 5462.
    return Swatches(ModeRgb48, {0, 1, 5461, 5462, 10922, 10923, 16383, 16384, 16385, 21845, 21846, 27306,
                                27307, 32767, 32768});
}

// Editors have been seen to deliver samples above white.
Image GlaringSwatches()
{
    return Swatches(ModeRgb48, {0, 1, 16384, 32767, 32768, 32769, 40000, 49152, 65534, 65535});
}

// Plays the filter on the document and the selection that the editor has.
void CheckPlayback(Editor& editor, const std::string& filter, int32_t setting)
{
    INFO(filter, " at ", setting, " on ", editor.image);
    // The expectation is made from the pixels before the run and limited to the editor's current
    // selection.
    const Image before = editor.image, expected = Expected(filter, before, setting, editor.big.filterRect32);
    CHECK(editor.Play({ControlItem(0, setting)}) == 0);
    CHECK(Difference(editor.image, expected) == "");
    // Puts back the pixels but not the selection, so that several settings can be checked in a row
    // from the same start.
    editor.image = before;
}

void ForEachModule(const std::function<void(const Filter&, Editor&)>& check)
{
    for (const Build build : {Build::Shipped, Build::Checked}) {
        for (const Filter& filter : Filters) {
            // One module serves all the images and settings of a callback, so anything it wrongly
            // carries over from one playback to the next shows up as a difference.
            ModuleRig rig(filter.name, Image(1, 1), build);
            check(filter, rig.editor);
        }
    }
}

} // namespace

TEST_CASE("colours worked out by hand")
{
    // Tintflip at 0 still rounds: {200, 100, 50} becomes {199, 100, 52}, the same as Lumasplit
    // followed by Lumaback. For Levelmend at 0 and 1, the odd draws 41 and 18467 go with a step up
    // of one and the even 6334 with none, while 255 stays at 255.
    const struct {
        std::string filter;
        int32_t setting;
        Pixel in, out;
        ImageMode mode = ModeRgb;
    } rows[] = {
        {"Tintflip", 255, {200, 100, 50}, {47, 149, 194}},
        {"Tintflip", 255, {128, 128, 128}, {127, 129, 127}},
        {"Tintflip", 255, {0, 0, 0}, {0, 1, 0}},
        {"Tintflip", 0, {200, 100, 50}, {199, 100, 52}},
        {"Tintflip", 128, {200, 100, 50}, {123, 125, 123}},
        {"Tintflip", 255, {16384, 16384, 16384}, {16205, 16519, 16158}, ModeRgb48},
        // The first draws are 41, 18467 and 6334.
        {"Levelmend", 0, {255, 100, 50}, {255, 101, 50}},
        {"Levelmend", 1, {200, 100, 50}, {201, 101, 50}},
        {"Levelmend", 2, {0, 100, 50}, {0, 100, 52}},
        {"Dichrosim", 0, {200, 100, 50}, {150, 150, 50}},
        {"Dichrosim", 1, {200, 100, 50}, {140, 159, 50}},
        {"Dichrosim", 1, {255, 0, 0}, {63, 190, 0}},
        {"Dichrosim", 1, {0, 0, 255}, {0, 0, 255}},
        {"Dichrosim", 1, {32768, 32768, 0}, {32768, 32768, 0}, ModeRgb48},
        {"Greyline", 0, {200, 100, 50}, {117, 117, 117}},
        {"Greyline", 1, {200, 100, 50}, {200, 200, 200}},
        {"Greyline", 2, {200, 100, 50}, {100, 100, 100}},
        {"Greyline", 3, {200, 100, 50}, {50, 50, 50}},
        {"Greyline", 4, {200, 100, 50}, {75, 75, 75}},
        {"Greyline", 5, {200, 100, 50}, {125, 125, 125}},
        {"Greyline", 6, {200, 100, 50}, {150, 150, 150}},
        {"Greyline", 0, {255, 255, 255}, {254, 254, 254}},
        {"Greyline", 0, {32768, 32768, 32768}, {32735, 32735, 32735}, ModeRgb48},
        {"Lumasplit", 0, {200, 100, 50}, {124, 87, 182}},
        {"Lumasplit", 0, {0, 0, 0}, {0, 128, 128}},
        {"Lumasplit", 0, {9000, 9000, 9000}, {9000, 16384, 16384}, ModeRgb48},
        {"Lumaback", 0, {124, 87, 182}, {199, 100, 52}},
        {"Lumaback", 0, {9000, 16384, 16384}, {9000, 9000, 9000}, ModeRgb48},
        {"Huesplit", 0, {77, 77, 77}, {0, 0, 77}},
        {"Huesplit", 0, {0, 0, 255}, {170, 255, 127}},
        {"Huesplit", 0, {255, 0, 128}, {234, 255, 127}},
        {"Huesplit", 0, {0, 32768, 32768}, {16384, 32768, 16384}, ModeRgb48},
        {"Hueback", 0, {0, 0, 100}, {100, 100, 100}},
        {"Hueback", 0, {85, 255, 128}, {0, 255, 0}},
        {"Hueback", 0, {8192, 32768, 16384}, {16384, 32768, 0}, ModeRgb48},
    };
    for (const auto& row : rows) {
        Image in(1, 1, 3, row.mode), out = in;
        SetPixel(in, 0, 0, row.in);
        SetPixel(out, 0, 0, row.out);
        INFO(row.filter, " at ", row.setting, " on ", in);

        // A module of its own for each row makes Levelmend's draws start from the first.
        ModuleRig rig(row.filter, in);
        CHECK(rig.editor.Play({ControlItem(0, row.setting)}) == 0);
        CHECK(Difference(rig.editor.image, out) == "");
        // Holds the reference to the same hand-made values, since the other tests trust it.
        CHECK(Difference(Expected(row.filter, in, row.setting), out) == "");
    }
}

TEST_CASE("every setting is exact at both depths, in whichever order they come")
{
    const Image images[] = {ShallowSwatches(), DeepSwatches(), GlaringSwatches(), NoiseImage(9, 7, 4)};
    ForEachModule([&](const Filter& filter, Editor& editor) {
        for (const Image& image : images) {
            editor.Open(image);
            for (const int32_t setting : filter.settings)
                CheckPlayback(editor, filter.name, setting);
        }
    });
}

TEST_CASE("a filter is exact whatever the shape of the image and the selection")
{
    // Areas read top, left, bottom, right. The images of 32800 pixels go beyond 32767, the largest
    // signed 16-bit number, and the areas 32760 to 32790 and 32760 to 32800 lie across that limit.
    const struct {
        int width, height, planes;
        ImageMode mode;
        Rect32 area;
    } shapes[] = {
        {1, 1, 4, ModeRgb, {0, 0, 1, 1}},
        {1, 1, 3, ModeRgb48, {0, 0, 1, 1}},
        {23, 17, 3, ModeRgb, {3, 5, 16, 19}},
        {23, 17, 4, ModeRgb48, {3, 5, 16, 19}},
        {32800, 1, 4, ModeRgb, {0, 0, 1, 32800}},
        {32800, 2, 4, ModeRgb48, {1, 32760, 2, 32790}},
        {1, 32800, 4, ModeRgb, {32760, 0, 32800, 1}},
    };
    for (const auto& shape : shapes) {
        const Image image = NoiseImage(shape.width, shape.height, shape.planes, shape.mode);
        ForEachModule([&](const Filter& filter, Editor& editor) {
            // Three planes leave Alphadrop none to fill.
            if (filter.name == "Alphadrop" && shape.planes == 3)
                return;
            editor.Open(image);
            editor.Select(shape.area);
            CheckPlayback(editor, filter.name, filter.settings.back());
        });
    }
}

TEST_CASE("a mask changes nothing in the filter's output, which the editor blends")
{
    const Rect32 area = {2, 1, 9, 12};
    const Image mask = NoiseImage(13, 10, 1, ModeGrayscale, 2);
    ForEachModule([&](const Filter& filter, Editor& editor) {
        for (const Image& image : {NoiseImage(13, 10, 4), NoiseImage(13, 10, 4, ModeRgb48)}) {
            Image blend = Expected(filter.name, image, filter.settings.back(), area);
            // Walks the samples in order: number 57 is pixel 57 / 4 = 14, so x = 1, y = 1 and
            // plane 1. A filtered 200 over an original 100 with weight 51 gives (200 * 51 + 100 *
            // 204) / 255 = 120. Outside the area both values are equal, so the weight does not
            // matter there.
            for (int at = 0; at < 13 * 10 * 4; ++at) {
                const int x = at / 4 % 13, y = at / 4 / 13, plane = at % 4, weight = mask.At(x, y, 0);
                blend.Set(x, y, plane,
                          (blend.At(x, y, plane) * weight + image.At(x, y, plane) * (255 - weight)) / 255);
            }
            INFO(filter.name, " on ", image);
            editor.Open(image);
            editor.Select(area, mask);
            CHECK(editor.Play({ControlItem(0, filter.settings.back())}) == 0);
            CHECK(Difference(editor.image, blend) == "");
        }
    });
}

TEST_CASE("an action can play back any number, and one outside a list changes nothing")
{
    const Image images[] = {Swatches(ModeRgb, {0, 100, 128, 255}),
                            Swatches(ModeRgb48, {0, 16320, 32768, 65535})};
    for (const Build build : {Build::Shipped, Build::Checked}) {
        for (const std::string filter : FullFilters) {
            for (const Image& image : images) {
                ModuleRig rig(filter, image, build);
                // 3 and 7 are the first numbers past the lists of Levelmend and Greyline, and 256
                // the first past Tintflip's range. The others do not fit in 8 or 16 bits, or are
                // negative, and the two ends of int32_t show whether the arithmetic overflows.
                for (const int32_t setting : {INT32_MIN, -70000, -1, 3, 7, 256, 1000, 70000, INT32_MAX})
                    CheckPlayback(rig.editor, filter, setting);
            }
        }
    }
}

TEST_CASE("progress is reported once a row, and an abort stops the filter at the next")
{
    ForEachModule([](const Filter& filter, Editor& editor) {
        INFO(filter.name);
        editor.Open(NoiseImage(4, 9, 4));
        editor.Select({2, 0, 8, 4});
        // Says yes to the abort question once three rows are reported. The selection has 8 - 2 = 6
        // rows, so the run has to stop after rows 0, 1 and 2 of 6, and Play returns the code for a
        // cancelled run.
        editor.intercept = [&](HostProc asked) {
            return asked == HostProc::Abort && editor.progress.size() == 3;
        };
        CHECK(editor.Play({}) == -128);

        // The full filters end every run by clearing the display.
        std::erase(editor.progress, std::pair(0, 1));
        CHECK(editor.progress == decltype(editor.progress){{0, 6}, {1, 6}, {2, 6}});
    });
}
