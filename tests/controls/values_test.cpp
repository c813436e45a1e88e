#include "controls/values.h"

#include "controls/colors.h"
#include "controls/text.h"
#include "tests/controls/shorthand.h"

namespace {

using Numbers = std::vector<int>;

// The position of the thumb, the state of the check mark, or the selected item.
int ShownValue(int id)
{
    HWND window = Control(id).mainWindow;
    switch (Control(id).kind) {
    case ScrollBar:
    case ScrollBarWithEdit: return GetScrollPos(window, SB_CTL);
    case TrackBar:
    case TrackBarWithEdit: return Send(window, TBM_GETPOS);
    case ListBox:
    case PageList: return Send(window, LB_GETCURSEL);
    case ComboBox: return Send(window, CB_GETCURSEL);
    case TabControl: return Send(window, TCM_GETCURSEL);
    case ListView: return Send(window, LVM_GETNEXTITEM, -1, LVNI_SELECTED | LVNI_FOCUSED);
    default: return Send(window, BM_GETCHECK);
    }
}

int StoredValue(int id)
{
    CHECK(Control(id).value == GetControlValue(id));
    return Control(id).value;
}

} // namespace

TEST_CASE_FIXTURE(Rig, "a slider keeps its value in range, and mirrors its thumb when the range is reversed")
{
    InDialog([](HWND) {
        const struct {
            int min, max, given, stored, thumb;
        } cases[] = {
            {0, 255, 300, 255, 255},
            {0, 255, -5, 0, 0},
            {-2000, 2000, -1234, -1234, -1234},
            {100, 0, 30, 30, 70},
            {100, 0, 150, 100, 0},
            {100, 0, -1, 0, 100},
            {50, -10, 45, 45, -5},
            {300, 900, INT_MIN, 300, 300},
            {7, 7, 0, 7, 7},
            {0, 100000, 70000, 70000, 70000},
            {INT_MAX, INT_MAX - 10, INT_MAX - 7, INT_MAX - 7, INT_MAX - 3},
        };
        for (const ControlKind kind : {ScrollBar, ScrollBarWithEdit, TrackBarWithEdit}) {
            Add(0, kind);
            for (const auto& row : cases) {
                INFO("kind ", kind, ", ", row.given, " in ", row.min, " to ", row.max);
                CHECK(SetControlRange(0, row.min, row.max) == (kind != TrackBarWithEdit));
                const int previous = StoredValue(0);
                CHECK(previous >= std::min(row.min, row.max));
                CHECK(previous <= std::max(row.min, row.max));

                CHECK(SetControlValue(0, row.given) == previous);
                CHECK(StoredValue(0) == row.stored);
                CHECK(ShownValue(0) == row.thumb);
                if (kind != ScrollBar)
                    CHECK(TextOf(EditOf(0)) == std::to_string(row.stored));
            }
        }
    });
}

TEST_CASE_FIXTURE(Rig, "a reversed trackbar follows the keyboard, also after a change of colour")
{
    InDialog([](HWND) {
        HWND bar = Add(0, TrackBarWithEdit);
        SetControlRange(0, 100, 0);
        SetControlValue(0, 30);
        SetControlBackColor(0, RGB(1, 2, 3));

        const std::pair<int, Numbers> presses[] = {
            {VK_RIGHT, {29, 71}}, {VK_PRIOR, {39, 61}}, {VK_END, {0, 100}}};
        for (const auto& [key, expected] : presses) {
            Send(bar, WM_KEYDOWN, key);
            CHECK(Numbers{StoredValue(0), ShownValue(0)} == expected);
        }
    });
}

TEST_CASE_FIXTURE(Rig, "steps take the direction of the range, and a trackbar is told them as given")
{
    InDialog([](HWND) {
        const auto steps = [] { return Numbers{Control(0).lineStep, Control(0).pageStep}; };
        HWND bar = Add(0, TrackBarWithEdit);
        SetControlRange(0, 100, 0);
        CHECK(steps() == Numbers{-1, -10});
        CHECK(SetControlLineStep(0, 5) == -1);
        CHECK(SetControlPageStep(0, 20) == -10);
        CHECK(steps() == Numbers{-5, -20});
        CHECK(Numbers{Send(bar, TBM_GETLINESIZE), Send(bar, TBM_GETPAGESIZE)} == Numbers{5, 20});
        SetControlRange(0, 0, 100);
        CHECK(steps() == Numbers{5, 20});
        SetControlLineStep(0, -3);
        CHECK(steps() == Numbers{3, 20});

        Add(0, TrackBar);
        SetControlRange(0, 100, 0);
        SetControlLineStep(0, -3);
        CHECK(steps() == Numbers{-3, 10});
    });
}

TEST_CASE_FIXTURE(Rig, "a buddy edit is left alone while it has the focus, and writing it raises no event")
{
    InDialog([this](HWND) {
        HWND bar = Add(0, ScrollBarWithEdit);
        SetControlValue(0, 12);
        SetFocus(EditOf(0));
        SetControlValue(0, 34);
        CHECK(TextOf(EditOf(0)) == "12");
        CHECK(ShownValue(0) == 34);

        SetFocus(bar);
        SetControlValue(0, 56);
        CHECK(TextOf(EditOf(0)) == "56");
        CHECK(program.EventsWith(EvValueChanged).empty());
    });
}

TEST_CASE_FIXTURE(Rig, "the other kinds store what their windows make of a value")
{
    InDialog([](HWND) {
        const struct {
            ControlKind kind;
            uint32_t style;
            int given, stored;
            std::optional<int> shown;
        } cases[] = {
            {TrackBar, 0, 300, 300, 255},
            {CheckBox, BS_AUTO3STATE, 6, 2, 2},
            {CheckBox, BS_AUTO3STATE, 4, 0, 0},
            {CheckBox, BS_CHECKBOX, 5, 1, 1},
            {RadioButton, BS_RADIOBUTTON, 2, 0, 0},
            {RadioButton, BS_RADIOBUTTON, 3, 1, 1},
            {PushButton, 0, 99, 99, 0},
            {ListBox, 0, 2, 2, 2},
            {ListBox, 0, -1, -1, -1},
            {ListBox, 0, 99, -1, {}},
            {PageList, 0, 0, 0, 0},
            {ComboBox, CBS_DROPDOWNLIST, 2, 2, 2},
            {ComboBox, CBS_DROPDOWNLIST, -1, -1, -1},
            {ComboBox, CBS_DROPDOWNLIST, 3, -1, {}},
            {TabControl, 0, 2, 2, 2},
            {TabControl, 0, 99, 99, {}},
            {ListView, LVS_REPORT, 2, 2, 2},
            {ListView, LVS_REPORT, -1, -1, -1},
        };
        for (const auto& row : cases) {
            INFO("kind ", row.kind, " given ", row.given);
            Add(0, row.kind, "", row.style);
            SetControlText(0, "A\nB\nC");
            SetControlValue(0, 1);
            CHECK(SetControlValue(0, row.given) == 1);
            CHECK(StoredValue(0) == row.stored);
            if (row.shown)
                CHECK(ShownValue(0) == *row.shown);
        }
    });
}

TEST_CASE_FIXTURE(Rig, "a multiple-selection list starts with nothing selected, and adds each value")
{
    InDialog([](HWND) {
        for (const uint32_t style : {LBS_MULTIPLESEL, LBS_EXTENDEDSEL}) {
            HWND list = Add(0, ListBox, "A\nB\nC\nD", style);
            CHECK(Send(list, LB_GETSELCOUNT) == 0);
            SetControlValue(0, 3);
            SetControlValue(0, 1);

            Numbers selected(4);
            selected.resize(Send(list, LB_GETSELITEMS, selected.size(), selected.data()));
            CHECK(selected == Numbers{1, 3});
            CHECK(StoredValue(0) == 1);
        }
    });
}

TEST_CASE_FIXTURE(Rig, "an automatic radio button clears the others of its group, and nothing else")
{
    InDialog([](HWND) {
        Add(0, RadioButton, "", BS_AUTORADIOBUTTON | WS_GROUP);
        Add(1, CheckBox, "", BS_AUTOCHECKBOX);
        Add(2, RadioButton, "", BS_AUTORADIOBUTTON);
        Add(3, RadioButton, "", BS_RADIOBUTTON);
        Add(4, RadioButton, "", BS_AUTORADIOBUTTON | WS_GROUP);
        Add(5, ScrollBarWithEdit); // Its edit is no main window, and so ends the walk.
        Add(6, RadioButton, "", BS_AUTORADIOBUTTON);

        const std::pair<int, Numbers> steps[] = {
            {1, {0, 1, 0, 0, 0, 0, 0}}, {6, {0, 1, 0, 0, 0, 0, 1}}, {0, {1, 1, 0, 0, 0, 0, 1}},
            {3, {1, 1, 0, 1, 0, 0, 1}}, {2, {0, 1, 1, 0, 0, 0, 1}}, {4, {0, 1, 1, 0, 1, 0, 1}},
        };
        for (const auto& [set, expected] : steps) {
            SetControlValue(set, 1);
            Numbers stored, shown;
            for (int id = 0; id < int(expected.size()); ++id) {
                stored.push_back(StoredValue(id));
                shown.push_back(ShownValue(id));
            }
            CHECK(stored == expected);
            CHECK(shown == expected);
        }

        // The walk never comes back to a hidden button.
        ShowWindow(Control(0).mainWindow, SW_HIDE);
        SetControlValue(0, 1);
        CHECK(Numbers{StoredValue(0), StoredValue(2)} == Numbers{1, 0});
    });
}

TEST_CASE_FIXTURE(Rig, "buttons and lists narrow a range to what they can hold")
{
    InDialog([](HWND) {
        const std::pair<ControlKind, Numbers> cases[] = {
            {PushButton, {0, 1}},      {CheckBox, {0, 2}},           {ListBox, {-1, 65535}},
            {ComboBox, {-1, 65535}},   {ColorButton, {-10, 100000}}, {ListView, {-10, 100000}},
            {TrackBar, {-10, 100000}},
        };
        for (const auto& [kind, range] : cases) {
            Add(0, kind);
            CHECK(SetControlRange(0, -10, 100000) == 0);
            CHECK(Numbers{Control(0).minValue, Control(0).maxValue} == range);
        }
    });
}

TEST_CASE_FIXTURE(Rig, "in a run without a dialog a value is stored as it is")
{
    InDialog([](HWND) { Add(0, CheckBox, "", BS_AUTOCHECKBOX); }, IDOK);
    InPixelStep([] {
        SetControlValue(0, 6);
        CHECK(StoredValue(0) == 6);
    });
}
