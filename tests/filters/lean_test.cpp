/*
 * Checks the five filters that run without waiting for the user, both from the menu and as the
 * playback of an action. A rig loads the filter, the editor runs it, and the tests then compare
 * the editor's image, its requests and progress reports, and the message boxes that the rig
 * collected. The first test covers all five; the others cover a pass that fails and Alphadrop's
 * choice of the plane to fill.
 */
#include "tests/support/expected.h"
#include "tests/support/rig.h"
#include "tools/test_host/procedures.h"

namespace {

constexpr char NoLayerText[] = "Sorry, this plugin only works on a layer.";

std::vector<Rect32> StripsOf(const Editor& editor)
{
    // Previews and empty rectangles are left out, so only requests that ask for output of the real
    // run remain.
    std::vector<Rect32> strips;
    for (const Request& request : editor.requests) {
        if (!request.preview && !IsEmpty(request.out))
            strips.push_back(request.out);
    }
    return strips;
}

} // namespace

TEST_CASE("picked from the menu, a lean filter applies at once in strips, with the pixels of a playback")
{
    // Top, left, bottom, right: 230 rows, which a run from the menu splits into strips of 100, 100
    // and 30.
    const Rect32 area = {7, 2, 237, 6};
    for (const std::string filter : {"Hueback", "Huesplit", "Lumaback", "Lumasplit", "Alphadrop"}) {
        for (const auto& [mode, build] : {std::pair(ModeRgb, Build::Shipped), {ModeRgb48, Build::Checked}}) {
            const Image image = NoiseImage(7, 240, 4, mode), expected = Expected(filter, image, 0, area);
            INFO(filter, " on ", image);
            ModuleRig rig(filter, image, build);
            Editor& editor = rig.editor;
            rig.user.atFilterDialog = [](HWND) { FAIL("a dialog waits for the user"); };

            editor.Select(area);
            CHECK(editor.RunFromMenu() == 0);
            CHECK(Difference(editor.image, expected) == "");
            CHECK(StripsOf(editor) ==
                  std::vector<Rect32>{{7, 2, 107, 6}, {107, 2, 207, 6}, {207, 2, 237, 6}});

            // Alphadrop alone measures its progress against the end of each strip.
            decltype(editor.progress) progress;
            // For Alphadrop, row 150 is reported against 150 / 100 * 100 + 100 = 200, and row 210
            // against 230, the end of the last, shorter strip.
            for (int y = 0; y < 230; ++y)
                progress.emplace_back(y, filter == "Alphadrop" && y < 200 ? y / 100 * 100 + 100 : 230);
            CHECK(editor.progress == progress);

            // Only the pixels are put back; the selection has to stay for the playback, which
            // takes the area in one piece.
            editor.image = image;
            CHECK(editor.Play({}) == 0);
            CHECK(Difference(editor.image, expected) == "");
            CHECK(StripsOf(editor) == std::vector{area});
        }
    }
}

TEST_CASE("a lean dialog has no size, and closes itself even when its pass cannot run")
{
    ModuleRig rig("Lumasplit");
    rig.editor.record.advanceState = AdvanceStateWithoutOutput;
    rig.user.answer = [](const SeenBox& box) {
        CHECK(IsEmpty(ClientRectOf(box.owner)));

        // A dialog that is there when the box has gone is waiting for the user.
        SetTimer(box.owner, 77, USER_TIMER_MINIMUM, [](HWND dialog, UINT, UINT_PTR, DWORD) WINAPI {
            // A message box disables its owner while it is open, so ticks that come during the box
            // do nothing. An enabled dialog means that the box has gone and the dialog has not;
            // cancelling it then keeps the test from hanging.
            if (IsWindowEnabled(dialog)) {
                FAIL_CHECK("the dialog stayed open");
                SendMessageA(dialog, WM_COMMAND, IDCANCEL, 0);
            }
        });
        return IDOK;
    };
    CHECK(rig.editor.RunFromMenu() == 1);
    CHECK(rig.TakeBoxTexts() == Texts{"Unexpected NULL outData, count = 1"});
}

TEST_CASE("Alphadrop fills the plane after the colours of every mode, and no other")
{
    // Plane is the zero-based index of the one to fill, which equals the number of colour planes:
    // 3 for RGB, 4 for CMYK. Opaque is 255 in 8-bit modes and 32768 in 16-bit ones.
    const struct {
        ImageMode mode;
        int plane, opaque;
    } rows[] = {
        {ModeGrayscale, 1, 255}, {ModeDuotone, 1, 255},
        {ModeRgb, 3, 255},       {ModeHsl, 3, 255},
        {ModeHsb, 3, 255},       {ModeLab, 3, 255},
        {ModeCmyk, 4, 255},      {ModeMultichannel, 3, 255},
        {ModeGray16, 1, 32768},  {ModeDuotone16, 1, 32768},
        {ModeRgb48, 3, 32768},   {ModeLab48, 3, 32768},
        {ModeCmyk64, 4, 32768},  {ModeDeepMultichannel, 3, 32768},
    };
    ModuleRig rig("Alphadrop");
    for (const auto& row : rows) {
        // With a layer mask behind the transparency, and without.
        for (const int planes : {row.plane + 2, row.plane + 1}) {
            Image image = NoiseImage(3, 1, planes, row.mode);
            INFO(image);
            rig.editor.Open(image);
            rig.editor.record.inTransparencyMask = 1;
            CHECK(rig.editor.Play({}) == 0);
            // The local image becomes the expectation: all samples as they were opened, except the
            // filled plane.
            for (int x = 0; x < image.width; ++x)
                image.Set(x, 0, row.plane, row.opaque);
            CHECK(Difference(rig.editor.image, image) == "");
        }
    }

    // Outside Multichannel the count of planes is enough, and this editor's white is one lower.
    rig.editor.Open(Image(1, 1, 4, ModeRgb48));
    rig.editor.record.inTransparencyMask = 0;
    rig.editor.record.hostSig = FourCc("PSP9");
    CHECK(rig.editor.Play({}) == 0);
    CHECK(rig.editor.image.At(0, 0, 3) == 32767);
}

TEST_CASE("Alphadrop leaves a flat image and Multichannel's channels alone, and says so once in each load")
{
    const struct {
        ImageMode mode;
        int planes;
        bool fromMenu = false;
    } rows[] = {
        {ModeRgb, 3, true},          {ModeGray16, 1},           {ModeCmyk, 4}, {ModeMultichannel, 2},
        {ModeMultichannel, 4, true}, {ModeDeepMultichannel, 5},
    };
    for (const auto& row : rows) {
        // At 210 rows a run from the menu would take three strips, yet just one box may appear.
        const Image image = NoiseImage(4, 210, row.planes, row.mode);
        INFO(image);
        ModuleRig rig("Alphadrop", image);
        Editor& editor = rig.editor;
        // With both at zero the record tells of no layer and no transparency. Four planes of
        // Multichannel must then not pass for three colours and an alpha.
        editor.record.inLayerPlanes = editor.record.inTransparencyMask = 0;
        const auto run = [&] { return row.fromMenu ? editor.RunFromMenu() : editor.Play({}); };

        CHECK(run() == 0);
        const std::vector<SeenBox> boxes = rig.TakeBoxes();
        REQUIRE(boxes.size() == 1);
        CHECK(boxes[0].caption == "Error");
        CHECK(boxes[0].text == NoLayerText);

        // The module is still loaded from the first run, so the second has to stay silent and
        // succeed all the same.
        CHECK(run() == 0);
        CHECK(rig.TakeBoxTexts() == Texts{});
        CHECK(editor.image == image);
    }
}
