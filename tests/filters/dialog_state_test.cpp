/*
 * Checks how the size of a filter dialog is kept in a file between dialogs, and what happens when
 * that file is damaged or cannot be written. Tests open real dialogs through a module, resize or
 * maximize them, close them and read the file back, or write a file first and look at the dialog
 * that opens. Sizes in the file are dialog units while windows are measured in pixels, so the
 * helpers convert between the two. The tests share one file and write or replace it as they need.
 */
#include <filesystem>
#include <fstream>
#include <random>

#include "controls/control_record.h"
#include "controls/units.h"
#include "filters/shared/dialog_state.h"
#include "host/scoped.h"
#include "resources/ids.h"
#include "tests/support/expected.h"
#include "tests/support/rig.h"

using namespace std::string_literals;

namespace {

// In dialog units, for the client area; it is both the lower limit and the size used when the file
// gives none.
constexpr SIZE Smallest = {239, 220};

// Creates the folder when needed. Binary mode keeps line ends and control characters exactly as
// the test gives them.
void WriteState(const std::string& bytes)
{
    const std::filesystem::path path = DialogStatePath();
    create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
}

std::string SavedState()
{
    std::ifstream file(DialogStatePath(), std::ios::binary);
    return {std::istreambuf_iterator<char>(file), {}};
}

// The factor depends on the dialog's font, so a window is needed for the conversion.
RECT InPixels(HWND dialog, SIZE units)
{
    RECT rect = {0, 0, units.cx, units.cy};
    MapDialogRect(dialog, &rect);
    return rect;
}

// Moved to the origin, so that it can be compared with a result of InPixels whatever the window's
// position.
RECT OuterSizeOf(HWND dialog)
{
    const RECT outer = ScreenRectOf(dialog);
    return {0, 0, Width(outer), Height(outer)};
}

void Resize(HWND dialog, const RECT& outer)
{
    SetWindowPos(dialog, nullptr, 0, 0, outer.right, outer.bottom, SWP_NOZORDER);
    // SetWindowPos does not send the message that ends a drag by the user, so it is sent by hand
    // for the dialog to react to the new size.
    SendMessageA(dialog, WM_EXITSIZEMOVE, 0, 0);
}

// SetWindowPos takes the outer size, so the frame, which is outer minus client, is added to the
// wanted client size.
void ResizeClient(HWND dialog, SIZE units)
{
    const RECT wanted = InPixels(dialog, units), outer = OuterSizeOf(dialog), client = ClientRectOf(dialog);
    Resize(dialog,
           {0, 0, wanted.right + outer.right - client.right, wanted.bottom + outer.bottom - client.bottom});
}

// The last of the controls, in the bottom right corner, can be seen and reached.
void CheckUsable(HWND dialog)
{
    const RECT button = ScreenRectOf(GetDlgItem(dialog, MainItemBase + OkControl));
    const RECT outer = ScreenRectOf(dialog), work = WorkAreaInPixels();
    // PtInRect leaves out the right and bottom edges, so the button's bottom right corner has to
    // lie strictly inside the window and the work area.
    for (const POINT corner : {POINT{button.left, button.top}, POINT{button.right, button.bottom}}) {
        CHECK(PtInRect(&outer, corner));
        CHECK(PtInRect(&work, corner));
    }
    CHECK(ClientRectOf(dialog).right >= InPixels(dialog, Smallest).right);
    CHECK(ClientRectOf(dialog).bottom >= InPixels(dialog, Smallest).bottom);
}

} // namespace

// The sizes here are whole numbers of characters, which convert to pixels and back without loss.
TEST_CASE("the size that one filter's dialog is left at is that of the next, whichever way it is closed")
{
    ModuleRig first("Greyline");
    first.InDialog([](HWND dialog) {
        CHECK(ClientRectOf(dialog) == InPixels(dialog, Smallest));
        // Below the lower limit in both directions, so the dialog is expected to stay at its
        // smallest size.
        ResizeClient(dialog, {100, 100});
        CHECK(ClientRectOf(dialog) == InPixels(dialog, Smallest));
        ResizeClient(dialog, {300, 256});
        Click(GetDlgItem(dialog, MainItemBase + CancelControl));
    });
    // Cancel saves as well. After the header come the client size and then two zeros, since the
    // dialog was not maximized.
    CHECK(SavedState() == "Vardolix2.0\r\n300\r\n256\r\n0\r\n0\r\n");

    const Module second(ModuleFolder(), "Tintflip");
    Desk(second.entry, NoiseImage(8, 8))
        .InDialog(
            [](HWND dialog) {
                CHECK(ClientRectOf(dialog) == InPixels(dialog, {300, 256}));
                const RECT outer = ScreenRectOf(dialog), editor = ParentAreaOf(dialog);
                // The sums are twice the centres, so the dialog is centred on its parent; the
                // difference of 1 allows for an odd pixel.
                CHECK(std::abs(outer.left + outer.right - editor.left - editor.right) <= 1);
                CheckUsable(dialog);
                ResizeClient(dialog, {320, 240});
            },
            IDOK);
    CHECK(SavedState() == "Vardolix2.0\r\n320\r\n240\r\n0\r\n0\r\n");
}

TEST_CASE("a dialog left maximized opens maximized, and restores to the size that it had")
{
    ModuleRig rig("Levelmend");
    RECT maximized = {}, preview = {}, restoredPreview = {};
    const auto previewOf = [](HWND dialog) { return RectWithin(GetDlgItem(dialog, PreviewItem), dialog); };
    rig.InDialog(
        [&](HWND dialog) {
            // This sets the outer size, not the client size, because the outer size is what the
            // file keeps for a maximized dialog.
            Resize(dialog, InPixels(dialog, {340, 280}));
            restoredPreview = previewOf(dialog);
            ShowWindow(dialog, SW_MAXIMIZE);
            maximized = ScreenRectOf(dialog);
            preview = previewOf(dialog);
        },
        IDOK);
    CHECK(SavedState().ends_with("\r\n340\r\n280\r\n"));

    rig.InDialog([&](HWND dialog) {
        PumpMessages();
        CHECK(IsZoomed(dialog));
        CHECK(ScreenRectOf(dialog) == maximized);
        CHECK(previewOf(dialog) == preview);
        CheckUsable(dialog);

        ShowWindow(dialog, SW_RESTORE);
        CHECK(OuterSizeOf(dialog) == InPixels(dialog, {340, 280}));
        CHECK(previewOf(dialog) == restoredPreview);
        CheckUsable(dialog);
    });
    // The dialog was closed in its restored state, so the last two numbers are zeros again.
    CHECK(SavedState().ends_with("\r\n0\r\n0\r\n"));
}

TEST_CASE("whatever the file holds, the dialog is usable")
{
    const struct {
        std::string bytes;
        std::optional<SIZE> client; // If it does not depend on the screen.
        // True for the rows whose third and fourth numbers are both other than 0, whatever their
        // sign or size. With 400 and 0 the dialog opens unmaximized.
        bool maximized = false;
    } rows[] = {
        {"", Smallest},
        {"Vardolix2.0\r\n300\r\n256\r\n0", Smallest},
        {"Vardolix2.0\n300\nwide\n0\n0\n", Smallest},
        {"\0\xFF\x1A\n\x80\0\0\x01"s, Smallest},
        {std::string(5000, 'x') + "\n300\n256\n0\n0\n", Smallest},
        {"Any %s header\n300\n256\n400\n0", SIZE{300, 256}},
        {"\n-1\n0\n0\n0\n", Smallest},
        {"\n-2147483648\n-99999999999999999999\n0\n0\n", Smallest},
        {"\n2147483647\n99999999999999999999\n0\n0\n", {}},
        {"\n0\n0\n2147483647\n2147483647\n", {}, true},
        {"\n0\n0\n-2147483648\n1\n", {}, true},
    };
    ModuleRig rig("Dichrosim", NoiseImage(16, 12), Build::Checked);
    for (const auto& row : rows) {
        INFO(row.bytes.substr(0, 60));
        WriteState(row.bytes);
        rig.InDialog([&](HWND dialog) {
            CHECK(bool(IsZoomed(dialog)) == row.maximized);
            // Left open for the huge and the maximized sizes, where the result depends on the
            // screen.
            if (row.client)
                CHECK(ClientRectOf(dialog) == InPixels(dialog, *row.client));
            // Restoring first makes sure that the size behind a maximized dialog is usable too.
            ShowWindow(dialog, SW_RESTORE);
            CheckUsable(dialog);
        });
    }
}

TEST_CASE("a mutated file gives the numbers that the C library finds in it, or none")
{
    const std::string pieces[] = {
        "\n", "\r\n", " ", "-", "+", "0", "7", "x", "\x1A", "\0"s, "\xFF", "%n", std::string(260, '\t')};
    // A fixed seed gives the same mutations in each run, so a failure can be repeated.
    std::minstd_rand random(5);
    int readable = 0;
    const auto tryOne = [&] {
        std::string bytes = "Vardolix2.0\r\n300\r\n256\r\n340\r\n280\r\n";
        for (int edits = 1 + random() % 3; edits > 0; --edits) {
            // A length of 0 inserts a piece, 1 or 2 replaces characters. No piece is empty, so the
            // text never shrinks to nothing and the remainder is always defined.
            const size_t at = random() % bytes.size(), length = random() % 3;
            bytes.replace(at, length, pieces[random() % std::size(pieces)]);
        }
        INFO(bytes);
        WriteState(bytes);

        // Opened as text, so that on Windows line ends are converted and the \x1A piece can end
        // the file early.
        const ScopedFile file(fopen(DialogStatePath().c_str(), "r"));
        // The size matters: fgets takes at most 253 characters, and the rest of a longer first
        // line, such as one with 260 tabs in it, is left to fscanf.
        char header[254];
        long numbers[4];
        const bool complete =
            fgets(header, sizeof header, file.get()) &&
            fscanf(file.get(), "%ld%ld%ld%ld", numbers, numbers + 1, numbers + 2, numbers + 3) == 4;

        const std::optional<DialogState> state = ReadDialogState(gRuntime);
        CHECK(state.has_value() == complete);
        if (state && complete) {
            CHECK(std::vector{state->client.cx, state->client.cy, state->restored.cx, state->restored.cy} ==
                  std::vector(numbers, numbers + 4));
            ++readable;
        }
    };
    // ReadDialogState is given gRuntime, so the rounds take place inside a run.
    Rig().InPixelStep([&] {
        for (int round = 0; round < 400; ++round)
            tryOne();
    });
    // Guards the test itself: of 400 files a good part must be readable and a good part not, or
    // one side of the comparison would hardly be tried.
    CHECK(readable > 100);
    CHECK(readable < 300);
}

TEST_CASE("settings that cannot be written change nothing else, and a playback writes none")
{
    const std::filesystem::path file = DialogStatePath(), product = file.parent_path();
    const Image image = NoiseImage(16, 12);
    ModuleRig rig("Greyline", image);

    // With the folder gone, a playback that wrote anything there would have to create it again,
    // and the next check would see it.
    remove_all(product);
    CHECK(rig.editor.Play({}) == 0);
    CHECK_FALSE(exists(product));

    // A file where the folder should be: permissions would not stop an administrator.
    create_directories(product.parent_path());
    std::ofstream(product) << "in the way";
    // The playback has already filtered the image, so it is opened afresh; otherwise the result
    // would be compared after two rounds of filtering.
    rig.editor.Open(image);
    CHECK(rig.InDialog(CheckUsable, IDOK) == 0);
    CHECK(Difference(rig.editor.image, Expected("Greyline", image)) == "");
    CHECK(remove(product));

    // With the obstacle removed, the Presets folder exists while the dialog is open, and the state
    // file is written although the dialog is not closed with OK.
    CHECK(rig.InDialog([&](HWND) { CHECK(is_directory(product / "Presets")); }) == 1);
    CHECK(exists(file));
}
