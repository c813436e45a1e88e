#include "controls/create.h"
#include "controls/store.h"
#include "resources/ids.h"
#include "tests/support/rig.h"

namespace {

const std::string Footer = "\nFreeware\nhttps://quenmark.example/";

// Runs the script in the box, which the script has to close.
void InAboutBox(Desk& desk, const std::function<void(HWND box)>& script)
{
    bool shown = false;
    desk.user.atAboutBox = [&](HWND box) {
        shown = true;
        script(box);
    };
    CHECK(desk.editor.ShowAbout() == 0);
    CHECK(shown);
}

} // namespace

TEST_CASE("every module shows its own text over the editor, under the banner")
{
    const std::pair<std::string, std::string> modules[] = {
        {"Tintflip", "\nNegative without inverted colors"},
        {"Levelmend", "\nInterpolates 8bit data"},
        {"Dichrosim", "\nSimulates red/green colour blindness"},
        {"Greyline", "\nConverts to Greyline"},
        {"Hueback", "\nConverts HSL to RGB within RGB mode"},
        {"Huesplit", "\nConverts RGB ro HSL within RGB mode"},
        {"Lumaback", "\nConverts YCC to RGB within RGB mode"},
        {"Alphadrop", ""},
        {"Lumasplit", "\nConverts RGB to YCC within RGB mode"},
    };
    for (const auto& row : modules) {
        CAPTURE(row.first);
        ModuleRig rig(row.first);
        InAboutBox(rig, [&](HWND box) {
            CHECK(TextOf(GetDlgItem(box, 1044)) == "Vardolix: " + row.first + " 2.10" + row.second + Footer);
            CHECK(GetWindow(box, GW_OWNER) == EditorWindow());
            CHECK_FALSE(IsWindowEnabled(EditorWindow()));

            // The banner is stretched to the box, and its white shows through the text's item.
            RedrawWindow(box, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
            const Image screen = Screenshot(box);
            CHECK(screen.At(screen.width - 1, 0, 0) < 64);
            CHECK(screen.At(screen.width / 20, screen.height * 3 / 4, 0) == 255);
            EndDialog(box, IDOK);
        });
    }
}

TEST_CASE("the template and the banner have their sizes and styles")
{
    const ModuleRig rig("Lumasplit");
    HMODULE module = GetModuleHandleA("Lumasplit.8bf");
    const auto resource = [&](const char* name, const char* type) {
        const void* data = LockResource(LoadResource(module, FindResourceA(module, name, type)));
        REQUIRE(data);
        return data;
    };

    std::vector<uint16_t> expected;
    const auto add = [&](std::initializer_list<uint16_t> numbers, std::string_view text) {
        expected.insert(expected.end(), numbers);
        expected.insert(expected.end(), text.begin(), text.end());
        expected.push_back(0);
    };
    add({0x00C0, 0x8000, 0, 0, 1, 0, 0, 228, 120, 0, 0, 0, 8}, "MS Sans Serif");
    add({0, 0x0081, 0x5002, 0, 0, 4, 79, 220, 40, 1044, 0xFFFF, 0x0082}, "Quenmark");
    const auto* words = static_cast<const uint16_t*>(resource("ABOUT", RT_DIALOG));
    CHECK(std::vector(words, words + expected.size()) == expected);
}

TEST_CASE("a click, Enter or Escape closes the box")
{
    const std::pair<UINT, WPARAM> inputs[] = {
        {WM_LBUTTONDOWN, 0}, {WM_RBUTTONDOWN, 0}, {WM_KEYDOWN, VK_RETURN}, {WM_KEYDOWN, VK_ESCAPE}};
    ModuleRig rig("Hueback");
    for (const auto& input : inputs) {
        INFO(input.first, " ", input.second);
        InAboutBox(rig, [&](HWND box) {
            SendMessageA(box, WM_COMMAND, IDHELP, 0);
            CHECK(IsWindowVisible(box));
            CHECK(SendDlgItemMessageA(box, AboutTextItem, WM_NCHITTEST, 0, 0) == HTTRANSPARENT);

            PostMessageA(box, input.first, input.second, 0);
            REQUIRE(WaitUntil([=] { return !IsWindowVisible(box); }));
        });
    }
}

TEST_CASE("the box is centred on its owner, and stays on the screen")
{
    ModuleRig rig("Hueback");
    const auto boxOver = [&](const std::optional<Box>& client) {
        HWND owner = client ? CreateWindowA("STATIC", "", WS_POPUP, client->x, client->y, client->width,
                                            client->height, nullptr, nullptr, nullptr, nullptr)
                            : nullptr;
        rig.editor.platform.hwnd = owner;
        RECT outer = {};
        InAboutBox(rig, [&](HWND box) {
            outer = ScreenRectOf(box);
            EndDialog(box, IDOK);
        });
        DestroyWindow(owner);
        return outer;
    };
    const int right = GetSystemMetrics(SM_CXSCREEN), bottom = GetSystemMetrics(SM_CYSCREEN);
    const RECT alone = boxOver(std::nullopt);
    const int width = Width(alone), height = Height(alone);
    const auto at = [&](int x, int y) { return RECT{x, y, x + width, y + height}; };

    CHECK(alone == at((right - width) / 2, (bottom - height) / 2));
    CHECK(boxOver(Box{50, 60, width + 101, height + 40}) == at(100, 80));
    CHECK(boxOver(Box{50, 60, 20, 20}) == at(50, 60));
    CHECK(boxOver(Box{right - 30, bottom - 30, 600, 400}) == at(right - width, bottom - height));
    CHECK(boxOver(Box{-500, -400, 600, 450}) == at(0, 0));
}

TEST_CASE("a control opens the box over the filter dialog")
{
    Rig rig;
    rig.InDialog([&](HWND dialog) {
        std::string text;
        rig.user.atAboutBox = [&](HWND box) {
            text = TextOf(GetDlgItem(box, AboutTextItem));
            CHECK(GetWindow(box, GW_OWNER) == dialog);
            EndDialog(box, IDOK);
        };
        CreateControl(1, PushButton, "About", 300, 10, 40, 14);
        SetControlAction(1, ActionAbout);
        Click(Control(1).mainWindow);
        CHECK(text == TestAboutText);
        CHECK(IsWindowEnabled(dialog));
    });
}
