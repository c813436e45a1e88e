/*
 * Checks the framework's sample getters and putters, reached through gRuntime, against images
 * whose contents the tests know. The reads and writes happen inside a pixel step that Rig runs,
 * and InStrips sets up a tiled run and hands its body the tile of one strip after another.
 * ForEverySample produces coordinates in and around the area, NearestSample says what a read there
 * must give, and CheckReads and WriteEverywhere join the two. Coordinates given to the accessors
 * count from the corner of the selected area, while the images are addressed from their own
 * corner.
 */
#include "engine/accessors.h"

#include "host/parameter_block.h"
#include "tests/support/rig.h"

namespace {

using Numbers = std::vector<int>;

// The fields run top, left, bottom, right, so this is 8 rows by 5 columns that touch no edge of
// the 10 by 12 images. A read that strays past the area would find real but wrong pixels.
constexpr Rect32 Area = {2, 3, 10, 8};
// Does not divide the 8 rows, so the strips are 0 to 3, 3 to 6 and a shorter 6 to 8.
constexpr int StripHeight = 3;

const Image Images[] = {
    NoiseImage(10, 12, 1, ModeGrayscale), NoiseImage(10, 12, 3, ModeRgb),    NoiseImage(10, 12, 4, ModeRgb),
    NoiseImage(10, 12, 3, ModeRgb48),     NoiseImage(10, 12, 5, ModeCmyk64),
};

// Every sample of the area, those just around it, and those as far off as an int can say.
void ForEverySample(int planes, const std::function<void(int x, int y, int channel)>& visit)
{
    const auto around = [](int count) {
        // An accessor that added an offset to these two before clamping would overflow.
        Numbers numbers = {INT_MIN, INT_MAX};
        for (int number = -2; number < count + 2; ++number)
            numbers.push_back(number);
        return numbers;
    };
    const Numbers columns = around(Width(Area)), channels = around(planes);
    for (const int y : around(Height(Area))) {
        for (const int x : columns) {
            for (const int channel : channels)
                visit(x, y, channel);
        }
    }
}

// The region and the point count from the area's corner.
int NearestSample(const Image& image, const Rect32& region, int x, int y, int channel)
{
    if (channel < 0 || channel >= image.planes)
        return 0;
    // The bounds exclude right and bottom, hence the - 1. With the tile {3, 0, 6, 5}, x = -2 and y
    // = 7 become 0 and 5, which is the image's pixel (3, 7).
    return image.At(Area.left + std::clamp(x, region.left, region.right - 1),
                    Area.top + std::clamp(y, region.top, region.bottom - 1), channel);
}

void CheckReads(SampleGetter get, const Image& image, const Rect32& region)
{
    int wrong = 0;
    ForEverySample(image.planes, [&](int x, int y, int channel) {
        const int read = get(x, y, channel), expected = NearestSample(image, region, x, y, channel);
        // wrong++ runs for a mismatch only, so the first one is reported and the rest, possibly
        // hundreds, stay quiet.
        if (read != expected && wrong++ == 0)
            FAIL_CHECK("at ", x, ", ", y, " channel ", channel, " reads ", read, " and not ", expected);
    });
}

// Writes the image's samples inside the region, and white everywhere else, where it must be dropped.
void WriteEverywhere(SamplePutter put, const Image& image, const Rect32& region)
{
    // The good samples go first and the stray ones second. A stray write that landed inside after
    // all would leave white over a good sample, and the CheckReads that follows would see it.
    for (const bool pass : {true, false}) {
        ForEverySample(image.planes, [&](int x, int y, int channel) {
            const bool inside = x >= region.left && x < region.right && y >= region.top &&
                                y < region.bottom && channel >= 0 && channel < image.planes;
            if (inside == pass)
                put(x, y, channel, inside ? NearestSample(image, region, x, y, channel) : image.White());
        });
    }
}

// Filters the area in strips, and tells the body which rows the strip is to have.
void InStrips(Rig& rig, int32_t margin, int32_t flags, const std::function<void(Rect32 tile)>& body)
{
    rig.editor.Select(Area);
    // Strip height, margin and flags have to be in place before the first strip is cut, so the
    // before-run handler sets them.
    rig.program.beforeRun = [=] {
        gRuntime->tiledRun = true;
        gRuntime->tileMargin = margin;
        gParams->saved.savedStripHeight = StripHeight;
        gParams->flags |= flags;
        std::ranges::fill(gRuntime->wantTileBuffer, 1);
    };
    int top = 0;
    // Called once per strip. top carries over between the calls, and min ends the last strip at
    // row 8 instead of 9.
    const auto step = [&] {
        body({top, 0, std::min(top + StripHeight, Height(Area)), Width(Area)});
        top += StripHeight;
    };
    CHECK(rig.InPixelStep(step) == 0);
}

} // namespace

TEST_CASE("input is read from the nearest pixel that was delivered and lies in the area")
{
    for (const Image& image : Images) {
        // Margin and extra flags. A margin of 4 is more than a strip: the middle tile 3 to 6 grows
        // to -1 to 10 and is cut back to 0 to 8. The flag must not change what is read.
        for (const auto& [rows, flags] : {std::pair<int, int>{0, 0}, {1, 0}, {4, 0}, {2, FlagHostPadding}}) {
            const int margin = rows;
            CAPTURE(image);
            CAPTURE(margin);
            Rig rig(image);
            InStrips(rig, margin, flags, [&](Rect32 tile) {
                // The readable rows are the strip widened by the margin but kept in the area: with
                // margin 1 the last strip 6 to 8 becomes 5 to 8. Columns need no such step, as a
                // strip spans the full width.
                tile.top = std::max(tile.top - margin, 0);
                tile.bottom = std::min(tile.bottom + margin, Height(Area));
                CheckReads(gRuntime->getInputSample, image, tile);
            });
        }
    }
}

TEST_CASE("output is written inside the tile only, and read back from its nearest pixel")
{
    for (const Image& image : Images) {
        CAPTURE(image);
        const Image painted = NoiseImage(image.width, image.height, image.planes, image.mode, 2);
        Rig rig(image);
        InStrips(rig, 1, FlagHostPadding, [&](Rect32 tile) {
            // Before anything is written, the output holds the input's pixels. The margin of 1
            // does not widen the output, so the bounds here are the bare tile.
            CheckReads(gRuntime->getOutputSample, image, tile);
            WriteEverywhere(gRuntime->putOutputSample, painted, tile);
            CheckReads(gRuntime->getOutputSample, painted, tile);
            // Writing the output must leave the input of the same tile as it was.
            CHECK(gRuntime->getInputSample(0, tile.top, 0) == NearestSample(image, tile, 0, tile.top, 0));
        });

        // Only the area may differ from the original, so the painted noise is copied in row by row
        // and everything around it must survive.
        Image expected = image;
        for (int y = Area.top; y < Area.bottom; ++y) {
            const size_t start = image.Offset(Area.left, y);
            std::copy_n(&painted.bytes[start], Width(Area) * image.PixelBytes(), &expected.bytes[start]);
        }
        CHECK(rig.editor.image == expected);
    }
}

TEST_CASE("the four tile buffers are separate images of the whole area")
{
    for (const Image& image : Images) {
        CAPTURE(image);
        constexpr Rect32 Whole = {0, 0, Height(Area), Width(Area)};
        const auto contents = [&](int index) {
            return NoiseImage(image.width, image.height, image.planes, image.mode, index + 2);
        };
        Rig rig(image);
        InStrips(rig, 0, 0, [&](Rect32) {
            // All the buffers are filled before one is read back: if two shared storage, the later
            // contents would show up in the earlier buffer. The bounds are the whole area for each
            // strip, since the buffers do not move or shrink with the tile.
            for (int index = 0; index < TileBufferCount; ++index)
                WriteEverywhere(gRuntime->putTileBufferSample[index], contents(index), Whole);
            for (int index = 0; index < TileBufferCount; ++index)
                CheckReads(gRuntime->getTileBufferSample[index], contents(index), Whole);
        });
        // Writes to the buffers must not reach the output, so the editor's image comes back
        // unchanged.
        CHECK(rig.editor.image == image);
    }
}

TEST_CASE("a tile buffer that was not asked for reads and writes as 0")
{
    for (const Image& image : Images) {
        Rig rig(image);
        rig.program.beforeRun = [] { gRuntime->wantTileBuffer[2] = true; };
        rig.InPixelStep([] {
            for (int index = 0; index < TileBufferCount; ++index) {
                // The put returns the value it kept, 77 for buffer 2. The others answer 0, even
                // though the point lies inside the image.
                CHECK(gRuntime->putTileBufferSample[index](1, 1, 0, 77) == (index == 2 ? 77 : 0));
                CHECK(gRuntime->getTileBufferSample[index](1, 1, 0) == (index == 2 ? 77 : 0));
            }
        });
    }
}

TEST_CASE("written values are clamped to the white of the mode and the editor, stored or not")
{
    // Modes 10, 11 and 15 have a deep white and the other rows 255, even -1. For PSP9 in mode 11
    // the output stops at 32767, one short of the buffers' 32768.
    const struct {
        int mode;
        const char* editor;
        int outputWhite, bufferWhite;
    } cases[] = {
        {0, "8BIM", 255, 255},      {3, "PSP9", 255, 255},      {9, "8BIM", 255, 255},
        {10, "8BIM", 32768, 32768}, {11, "PSP9", 32767, 32768}, {15, "8BIM", 32768, 32768},
        {16, "8BIM", 255, 255},     {-1, "8BIM", 255, 255},
    };
    for (const auto& row : cases) {
        CAPTURE(row.mode);
        Rig rig(NoiseImage(2, 2, 3, ImageMode(row.mode)));
        rig.editor.record.hostSig = FourCc(row.editor);
        rig.program.beforeRun = [] { std::ranges::fill(gRuntime->wantTileBuffer, 1); };

        const auto check = [](SamplePutter put, SampleGetter get, int white) {
            Numbers answered, dropped, stored;
            for (const int value : {INT_MIN, -1, 0, white - 1, white, white + 1, 65536, INT_MAX}) {
                answered.push_back(put(1, 1, 2, value));
                // x = 2 lies outside the 2 by 2 image, so nothing is stored, yet the answer must
                // be the same clamped value.
                dropped.push_back(put(2, 1, 2, value));
                stored.push_back(get(1, 1, 2));
            }
            // With a white of 255 the eight inputs give 0, 0, 0, 254, 255, 255, 255, 255.
            CHECK(answered == Numbers{0, 0, 0, white - 1, white, white, white, white});
            CHECK(dropped == answered);
            CHECK(stored == answered);
        };
        rig.InPixelStep([&] {
            check(gRuntime->putOutputSample, gRuntime->getOutputSample, row.outputWhite);
            for (int index = 0; index < TileBufferCount; ++index)
                check(gRuntime->putTileBufferSample[index], gRuntime->getTileBufferSample[index],
                      row.bufferWhite);
        });
    }
}

TEST_CASE("a sample above white is read as it is")
{
    Image image(1, 1, 3, ModeRgb48);
    // Clamping belongs to the put side alone: the getters hand the sample on, and a pixel nobody
    // writes goes back to the editor unchanged.
    image.Set(0, 0, 1, 65535);
    Rig rig(image);
    rig.InPixelStep([] {
        CHECK(gRuntime->getInputSample(0, 0, 1) == 65535);
        CHECK(gRuntime->getOutputSample(0, 0, 1) == 65535);
    });
    CHECK(rig.editor.image == image);
}
