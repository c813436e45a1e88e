#include "controls/text.h"

#include "controls/expander.h"
#include "controls/items.h"
#include "controls/placement.h"
#include "controls/state.h"
#include "controls/tooltips.h"
#include "controls/values.h"
#include "dialog/lifecycle.h"
#include "tests/controls/shorthand.h"

namespace {

std::string StoredText(int id)
{
    return Control(id).text;
}

std::string ShownText(int id)
{
    return TextOf(LabelOf(id) ? LabelOf(id) : Control(id).mainWindow);
}

Texts ItemsOf(int id)
{
    const std::map<int32_t, UINT> countMessages = {
        {ListBox, LB_GETCOUNT},         {PageList, LB_GETCOUNT},      {ComboBox, CB_GETCOUNT},
        {TabControl, TCM_GETITEMCOUNT}, {ListView, LVM_GETITEMCOUNT}, {ToolBar, TB_BUTTONCOUNT}};
    const ControlRecord& control = Control(id);
    Texts items;
    for (int index = 0; index < Send(control.mainWindow, countMessages.at(control.kind)); ++index) {
        char item[2048] = "";
        if (control.kind == ToolBar) {
            Send(control.mainWindow, TB_GETBUTTONTEXTA, index, item); // By command id.
            CHECK(Send(control.mainWindow, TB_ISBUTTONENABLED, index));
        } else {
            CHECK(GetControlItemText(id, index, item) == 1);
        }
        items.emplace_back(item);
    }
    return items;
}

struct Tool {
    TTTOOLINFOA info;
    std::string text;
};

std::vector<Tool> Tools()
{
    std::vector<Tool> tools;
    for (int index = 0; index < Send(gTooltipWindow, TTM_GETTOOLCOUNT); ++index) {
        char text[1024] = "";
        TTTOOLINFOA info = {};
        info.cbSize = TTTOOLINFOA_V2_SIZE;
        Send(gTooltipWindow, TTM_ENUMTOOLSA, index, &info);
        info.lpszText = text;
        Send(gTooltipWindow, TTM_GETTEXTA, sizeof text, &info);
        tools.push_back({info, text});
    }
    return tools;
}

Texts Tips()
{
    Texts tips;
    for (const Tool& tool : Tools())
        tips.push_back(tool.text);
    return tips;
}

} // namespace

TEST_CASE_FIXTURE(Rig, "captions and labels are stored as written and shown expanded")
{
    InDialog([](HWND) {
        for (const ControlKind kind :
             {PushButton, CheckBox, RadioButton, GroupBox, TextLabel, ScrollBarWithEdit, TrackBarWithEdit}) {
            CAPTURE(kind);
            Add(0, kind, "&Turn 9&deg;");
            CHECK(ShownText(0) == "&Turn 9\xB0");

            CHECK(FormatControlText(0, "%s of !w: %d%%", "Share", 50) == 1);
            CHECK(StoredText(0) == "Share of !w: 50%");
            CHECK(ShownText(0) == "Share of 16: 50%");

            SetControlState(0, StateHidden);
            CHECK(SetControlText(0, nullptr) == !EditOf(0));
            CHECK(StoredText(0) + ShownText(0) == "");
        }

        Add(0, EditBox, "Not shown");
        CHECK(ShownText(0) == "");
        CHECK(StoredText(0) == "Not shown");
        CHECK(SetControlText(0, "!h &lt;") == 1);
        CHECK(ShownText(0) == "12 <");
    });
}

TEST_CASE_FIXTURE(Rig, "a long text is stored cut to 1023 characters")
{
    InDialog([](HWND) {
        const std::string text(2000, 'x'), kept(1023, 'x');
        Add(0, TextLabel, text.c_str());
        CHECK(StoredText(0) == kept);
        FormatControlText(0, "y%s", text.c_str());
        CHECK(StoredText(0) == "y" + kept.substr(1));

        // Only a list box or combo box takes the items beyond that.
        for (const ControlKind kind : {ListBox, ComboBox, ToolBar}) {
            Add(1, kind);
            SetControlText(1, ("A\n" + text + "\nB").c_str());
            CHECK(ItemsOf(1) == (kind == ToolBar ? Texts{"A", kept.substr(2)} : Texts{"A", text, "B"}));
        }
    });
}

TEST_CASE_FIXTURE(Rig, "a text or tip may come from the control's own record or from the expander's buffer")
{
    InDialog([this](HWND) {
        // Whatever the windows tell the program, it uses the expander too.
        program.control = [](const ControlEvent&) { return !ExpandText("Overwritten by the program"); };

        for (const ControlKind kind : {PushButton, TextLabel, EditBox, ScrollBarWithEdit}) {
            CAPTURE(kind);
            Add(0, kind);
            SetControlText(0, ExpandText("Some !!w x !!h"));
            CHECK(ShownText(0) == "Some 16 x 12");
            SetControlText(0, Control(0).text);
            CHECK(ShownText(0) == "Some 16 x 12");
            SetControlText(0, Control(0).text + 5);
            CHECK(ShownText(0) == "16 x 12");
            FormatControlText(0, "(%s)", Control(0).text);
            CHECK(ShownText(0) == "(16 x 12)");
        }

        SetFocus(Add(0, EditBox));
        Add(0, PushButton, ExpandText("A&LF;B&LF;C"));
        CHECK(ShownText(0) == "A\nB\nC");
        Add(0, ListBox, Control(0).text);
        SetControlText(0, Control(0).text + 2);
        CHECK(ItemsOf(0) == Texts{"B", "C"});
        CHECK(StoredText(0) == "B\nC");

        SetControlTooltip(0, ExpandText("At most !!w wide"));
        CHECK(std::string(Control(0).tooltip) == "At most !w wide");
        SetControlTooltip(0, Control(0).tooltip + 3);
        CHECK(Tips() == Texts{"most 16 wide"});
    });
}

TEST_CASE_FIXTURE(Rig, "a slider's label grows to the left with its text, up to its bounds")
{
    InDialog([](HWND dialog) {
        Add(0, ScrollBarWithEdit, "Hue");
        const RECT first = RectWithin(LabelOf(0), dialog);
        CHECK(first.right == InPixels({345, 0, 0, 0}).x);

        const auto font = reinterpret_cast<HFONT>(SendMessageA(dialog, WM_GETFONT, 0, 0));
        SIZE extent = {};
        GetTextExtentPoint32A(ScopedDc(dialog, font), "Hue in \xB0", 8, &extent);
        SetControlText(0, "Hue in &deg;");
        CHECK(RectWithin(LabelOf(0), dialog) ==
              RECT{first.right - extent.cx, first.top, first.right, first.top + extent.cy});

        Control(0).labelMaxWidth = 20;
        Control(0).labelMaxHeight = 500;
        SetControlText(0, "Hue in &deg;");
        CHECK(ClientRectOf(LabelOf(0)) == RECT{0, 0, 20, extent.cy});
    });
}

TEST_CASE_FIXTURE(Rig, "a transparent label's old text does not show through its new one")
{
    InDialog([](HWND) {
        HWND label = Add(0, TextLabel);
        const auto pictureWith = [&](const char* text) {
            SetControlText(0, text);
            UpdateWindow(label);
            return Screenshot(label);
        };
        const Image fresh = pictureWith("ii");
        CHECK(pictureWith("WWWWWW") != fresh);
        CHECK(pictureWith("ii") == fresh);
    });
}

TEST_CASE_FIXTURE(Rig, "each kind of list splits its text into items in its own way, and expands none")
{
    InDialog([](HWND) {
        const struct {
            const char* text;
            Texts lists, tabs, view, buttons;
        } cases[] = {
            {"!w\n\n&lt;\n", {"!w", "", "&lt;"}, {"!w", "&lt;"}, {"!w", "&lt;"}, {"!w", "&lt;"}},
            {"\n\n", {"", ""}, {""}, {}, {""}},
            {"c\nb\na", {"c", "b", "a"}, {"c", "b", "a"}, {"c", "b", "a"}, {"c", "b", "a"}},
            {"", {}, {""}, {}, {"c", "b", "a"}},
        };
        for (const ControlKind kind : {ListBox, PageList, ComboBox, TabControl, ListView, ToolBar}) {
            CAPTURE(kind);
            Add(0, kind, "Old\nitems");
            CHECK(ItemsOf(0) == (kind == ListView ? Texts{} : Texts{"Old", "items"}));
            for (const auto& row : cases) {
                CHECK(SetControlText(0, row.text) == 0);
                CHECK(StoredText(0) == row.text);
                CHECK(ItemsOf(0) == (kind == TabControl ? row.tabs
                                     : kind == ListView ? row.view
                                     : kind == ToolBar  ? row.buttons
                                                        : row.lists));
            }
        }
    });
}

TEST_CASE_FIXTURE(Rig,
                  "a list box or combo box selects its value again among new items, if it is still there")
{
    InDialog([](HWND) {
        for (const auto& [kind, query] : {std::pair{ListBox, LB_GETCURSEL}, {ComboBox, CB_GETCURSEL}}) {
            HWND list = Add(0, kind, "A\nB");
            SetControlValue(0, 1);
            SetControlText(0, "C\nD\nE");
            CHECK(Send(list, query) == 1);
            SetControlText(0, "F");
            CHECK(GetControlValue(0) == NoSelection);
        }
    });
}

TEST_CASE_FIXTURE(Rig, "a list's columns and scrolling width follow its items")
{
    InDialog([](HWND) {
        const auto columnWidth = [](int height) {
            CreateControl(0, PageList, "A\nB\nC\nD", 0, 0, 90, height);
            RECT item = {};
            Send(Control(0).mainWindow, LB_GETITEMRECT, 0, &item);
            return Width(item);
        };
        CHECK(columnWidth(19) == InPixels({22, 0, 0, 0}).x);
        CHECK(columnWidth(20) > InPixels({22, 0, 0, 0}).x);

        HWND list = Add(0, ListBox, "A\n0123456789\nB", WS_HSCROLL);
        TEXTMETRICA metrics = {};
        GetTextMetricsA(ScopedDc(list), &metrics);
        CHECK(Send(list, LB_GETHORIZONTALEXTENT) == 12 * (metrics.tmAveCharWidth - 2));
        CHECK(Send(Add(0, ListBox, "0123456789"), LB_GETHORIZONTALEXTENT) == 0);
    });
}

TEST_CASE_FIXTURE(Rig, "reading an item reports a missing one, and stays within 256 bytes for tabs and views")
{
    InDialog([](HWND) {
        const FencedBuffer memory(256);
        char* buffer = reinterpret_cast<char*>(memory.data());
        for (const ControlKind kind : {ListBox, ComboBox, TabControl, CheckBox}) {
            Add(0, kind, "Only");
            strcpy(buffer, "Untouched");
            CHECK(GetControlItemText(0, 1, buffer) == (kind == CheckBox));
        }
        CHECK(std::string(buffer) == "Untouched");

        for (const ControlKind kind : {TabControl, ListView}) {
            Add(0, kind);
            SetControlText(0, std::string(300, 'x').c_str());
            CHECK(GetControlItemText(0, 0, buffer) == 1);
            CHECK(std::string(buffer, 254) == std::string(254, 'x'));
        }
    });
}

TEST_CASE_FIXTURE(Rig, "a tip is added, updated and removed for every window of a slider")
{
    InDialog([](HWND) {
        const std::vector<HWND> windows = {Add(0, TrackBarWithEdit), EditOf(0), LabelOf(0)};
        CHECK(SetControlTooltip(0, "Up to !w", TTF_CENTERTIP | TTF_PARSELINKS) == 1);
        CHECK(Tips() == Texts(3, "Up to 16"));
        std::vector<HWND> covered;
        for (const Tool& tool : Tools()) {
            CHECK(tool.info.uFlags == (TTF_CENTERTIP | TTF_IDISHWND | TTF_SUBCLASS));
            covered.push_back(reinterpret_cast<HWND>(tool.info.uId));
        }
        CHECK(covered == windows);

        SetControlTooltip(0, "Other");
        CHECK(Tips() == Texts(3, "Other"));
        SetControlTooltip(0, "");
        CHECK(Tips() == Texts{});
        CHECK(SetControlTooltip(0, nullptr) == 1);

        SetControlTooltip(0, "Goes with the control");
        DestroyControl(0);
        Add(AboutControl, ComboBox);
        CHECK(Tips() == Texts{"About this filter"});
    });
}

TEST_CASE_FIXTURE(
    Rig, "tools are described in the 44 bytes that every tooltip control accepts, with the whole tip")
{
    InDialog([](HWND) {
        static std::vector<UINT> sizes;
        static Texts texts;
        const auto watch = [](HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                              DWORD_PTR) WINAPI {
            if (message == TTM_ADDTOOLA || message == TTM_UPDATETIPTEXTA || message == TTM_DELTOOLA) {
                const auto& tool = *reinterpret_cast<TTTOOLINFOA*>(lParam);
                sizes.push_back(tool.cbSize);
                texts.emplace_back(tool.lpszText ? tool.lpszText : "none");
            }
            return DefSubclassProc(window, message, wParam, lParam);
        };
        SetWindowSubclass(gTooltipWindow, watch, 0, 0);

        const std::string tip(200, 'x');
        Add(0, PushButton);
        SetControlTooltip(0, "Short");
        SetControlTooltip(0, tip.c_str());
        CHECK(std::string(Control(0).tooltip) == tip.substr(0, 127));
        SetControlTooltip(0, nullptr);
        SetControlTooltip(0, nullptr);
        CHECK(sizes == std::vector<UINT>(3, 44));
        CHECK(texts == Texts{"Short", tip, "none"});
    });
}

TEST_CASE_FIXTURE(Rig, "every dialog gets its tips anew, the preview's wherever the preview goes")
{
    program.start = [] {
        Add(0, PushButton);
        SetControlTooltip(0, "Button");
        SetControlTooltip(PreviewControl, "Preview");
    };
    for (int dialogs = 0; dialogs < 2; ++dialogs) {
        InDialog([](HWND dialog) {
            REQUIRE(Tips() == Texts{"Button", "Preview"});
            const RECT tool = Tools()[1].info.rect,
                       preview = RectWithin(Control(PreviewControl).mainWindow, dialog);
            CHECK(PtInRect(&tool, {preview.left + Width(preview) / 2, preview.top + Height(preview) / 2}));

            SetControlPlacement(PreviewControl, 250, 20, 60, 40);
            CHECK(Tools()[1].info.rect == RectWithin(Control(PreviewControl).mainWindow, dialog));
            CHECK(Tips() == Texts{"Button", "Preview"});
        });
    }
}
