// Makes the README's pictures: a sheet of the sample before and after each filter, and a dialog.
//
//   illustrate.exe MODULE_FOLDER OUTPUT_FOLDER
#include <cstdio>

#include "controls/control_record.h"
#include "tools/run/picture_files.h"
#include "tools/test_host/editor.h"
#include "tools/test_host/module.h"
#include "tools/test_host/sample_picture.h"
#include "tools/test_host/user.h"

namespace {

constexpr int Columns = 5, CellWidth = 180, CellHeight = 120, Gap = 10, CaptionHeight = 22;

Image Filtered(const std::string& folder, const std::string& filter, Image picture)
{
    // Declared before the editor, so that the module is still loaded when the editor is destroyed.
    const Module module(folder, filter);
    Editor editor(module.entry, std::move(picture));
    const User user;
    if (editor.RunFromMenu() != 0)
        throw std::runtime_error(filter + " failed.");
    return editor.image;
}

void DrawCell(HDC dc, int index, const std::string& caption, const Image& layer)
{
    // Cells fill the rows from the left. Index 6 is column 1 of row 1: left is 10 + 190 = 200 and
    // top is 10 + 152 = 162.
    const int left = Gap + index % Columns * (CellWidth + Gap);
    const int top = Gap + index / Columns * (CellHeight + CaptionHeight + Gap);
    for (int y = 0; y < layer.height; ++y) {
        for (int x = 0; x < layer.width; ++x) {
            // Plane 3 is read as alpha, so the image needs four planes. The squares are 4 pixels
            // wide: (0, 0) and (4, 4) are white, (4, 0) is grey.
            const int alpha = layer.At(x, y, 3), checker = (x ^ y) & 4 ? 204 : 255;
            const auto shown = [&](int plane) {
                // At alpha 255 the sample is shown as it is, at 0 only the checkerboard.
                return (layer.At(x, y, plane) * alpha + checker * (255 - alpha)) / 255;
            };
            SetPixelV(dc, left + x, top + y, RGB(shown(0), shown(1), shown(2)));
        }
    }
    RECT line = {left, top + CellHeight, left + CellWidth, top + CellHeight + CaptionHeight};
    DrawTextA(dc, caption.c_str(), -1, &line, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
}

Image Sheet(const std::string& folder)
{
    const Image sample = SamplePicture(CellWidth, CellHeight, ModeRgb, true);
    std::vector<std::pair<std::string, Image>> cells = {{"Before", sample}};
    for (const std::string filter : AllFilters) {
        // The two that undo another are shown on that one's result.
        const bool undoes = filter.ends_with("back");
        // cells.back() is still the cell before this one, so a filter that undoes another must
        // come right after it in AllFilters.
        cells.emplace_back(undoes ? filter + ", after " + cells.back().first : filter,
                           Filtered(folder, filter, undoes ? cells.back().second : sample));
    }

    // Rounds up: 5 cells need one row, 6 need two.
    const int rows = (int(cells.size()) + Columns - 1) / Columns;
    // A popup without a frame is all client area, so the cells' coordinates are also those of the
    // screenshot. Five columns make it 10 + 5 * 190 = 960 pixels wide.
    const Scoped<HWND, DestroyWindow> page(
        CreateWindowA("STATIC", "", WS_POPUP | WS_VISIBLE, 0, 0, Gap + Columns * (CellWidth + Gap),
                      rows * (CellHeight + CaptionHeight + Gap), nullptr, nullptr, nullptr, nullptr));
    // Lets the window paint itself now; done later, that would wipe out the drawing.
    PumpMessages();

    // A negative height asks for characters of 13 pixels, not for line cells of that height.
    const Scoped<HFONT, DeleteObject> font(
        CreateFontA(-13, 0, 0, 0, FW_NORMAL, 0, 0, 0, ANSI_CHARSET, 0, 0, ANTIALIASED_QUALITY, 0, "Tahoma"));
    const ScopedDc dc(page.get(), font.get());
    // The size is larger than the page on purpose: the device context clips it.
    PatBlt(dc, 0, 0, SHRT_MAX, SHRT_MAX, WHITENESS);
    for (size_t index = 0; index < cells.size(); ++index)
        DrawCell(dc, int(index), cells[index].first, cells[index].second);
    return Screenshot(page.get());
}

Image DialogOf(const std::string& folder, const std::string& filter)
{
    const Module module(folder, filter);
    Editor editor(module.entry, SamplePicture(1200, 750));
    Image picture;
    User user;
    user.atFilterDialog = [&](HWND dialog) {
        // The dialog shows before its preview does, so the picture waits until the editor has been
        // asked to display something.
        WaitUntil([&] { return editor.lastDisplay.has_value(); });
        PumpMessages();
        picture = Screenshot(dialog);
        // The run goes on until the dialog closes, so without this click RunFromMenu would not
        // return.
        Click(GetDlgItem(dialog, MainItemBase + CancelControl));
    };
    // The result is not looked at, since the run is cancelled on purpose.
    editor.RunFromMenu();
    return picture;
}

} // namespace

int main(int argc, char** argv)
try {
    if (argc != 3)
        throw std::runtime_error("Usage: illustrate MODULE_FOLDER OUTPUT_FOLDER");
    WritePng(std::string(argv[2]) + "/dialog.png", DialogOf(argv[1], "Tintflip"));
    WritePng(std::string(argv[2]) + "/filters.png", Sheet(argv[1]));
    return EXIT_SUCCESS;
} catch (const std::exception& error) {
    fprintf(stderr, "%s\n", error.what());
    return EXIT_FAILURE;
}
