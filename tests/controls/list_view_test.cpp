#include "tests/support/rig.h"

#include <commctrl.h>

#include "controls/create.h"
#include "controls/list_view.h"
#include "controls/store.h"
#include "controls/text.h"
#include "controls/values.h"

namespace {

using States = std::vector<UINT>;

constexpr int HeaderHeight = 20;

// What a real list view lacks under Wine: groups, whose headers here fill its top rows, and the search
// for the previous item.
struct {
    WNDPROC real;
    States groups;
    bool itemsSideBySide, hitTestFaults;
    std::vector<UINT> input; // The keys and clicks that got through.
    int timesHidden;
} gView;

LRESULT ExchangeGroupState(UINT message, WPARAM groupId, LVGROUP& group)
{
    CHECK(group.cbSize == 96);
    CHECK(group.mask == LVGF_STATE);
    if (groupId >= gView.groups.size())
        return -1;

    UINT& state = gView.groups[groupId];
    if (message == LVM_GETGROUPINFO)
        group.state = state & group.stateMask;
    else
        state = (state & ~group.stateMask) | (group.state & group.stateMask);
    return LRESULT(groupId);
}

LRESULT HitTest(bool includingGroups, LVHITTESTINFO& hit)
{
    if (gView.hitTestFaults)
        RaiseException(EXCEPTION_IN_PAGE_ERROR, 0, 0, nullptr);
    hit.iItem = hit.pt.y / HeaderHeight;
    hit.flags = includingGroups && hit.iItem < std::ssize(gView.groups) ? LVHT_EX_GROUP_HEADER : LVHT_ONITEM;
    return hit.iItem;
}

LRESULT CALLBACK GroupedViewProc(HWND view, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case LVM_GETGROUPCOUNT: return std::ssize(gView.groups);
    case LVM_GETGROUPINFO:
    case LVM_SETGROUPINFO: return ExchangeGroupState(message, wParam, *reinterpret_cast<LVGROUP*>(lParam));
    case LVM_HITTEST: return HitTest(int(wParam) == -1, *reinterpret_cast<LVHITTESTINFO*>(lParam));
    case LVM_GETNEXTITEM:
        if (lParam == LVNI_PREVIOUS)
            return int(wParam) - 1;
        if (gView.itemsSideBySide && (lParam == LVNI_TOLEFT || lParam == LVNI_TORIGHT))
            return 0;
        break;
    case WM_KEYDOWN:
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: gView.input.push_back(message); return 0;
    case WM_SHOWWINDOW: gView.timesHidden += !wParam;
    }
    return CallWindowProcA(gView.real, view, message, wParam, lParam);
}

// With three items, of which the second is selected.
HWND MakeView(int id, const States& groups, uint32_t style = 0)
{
    CreateControl(id, ListView, "", -1, -1, -1, -1, LVS_REPORT | LVS_SINGLESEL | style);
    SetControlText(id, "One\nTwo\nThree");
    SetControlValue(id, 1);

    HWND view = Control(id).mainWindow;
    gView = {};
    gView.real = WNDPROC(SetWindowLongPtrA(view, GWLP_WNDPROC, LONG_PTR(GroupedViewProc)));
    gView.groups = groups;
    SubclassListView(view);
    return view;
}

} // namespace

TEST_CASE("groups are counted, read, collapsed and expanded, in list views only")
{
    Rig().InDialog([](HWND) {
        MakeView(0, {LVGS_COLLAPSIBLE | LVGS_SELECTED, LVGS_COLLAPSED | LVGS_HIDDEN});
        CHECK(GetListGroupCount(0) == 2);
        CHECK(GetListGroupState(0, 0) == LVGS_SELECTED);
        CHECK(GetListGroupState(0, 2) == (LVGS_COLLAPSED | LVGS_HIDDEN | LVGS_SELECTED));

        SetListGroupState(0, 0, LVGS_COLLAPSED);
        SetListGroupState(0, 0, LVGS_FOCUSED);
        CHECK(SetListGroupState(0, 1, LVGS_NORMAL) == 1);
        CHECK(SetListGroupState(0, 2, LVGS_NORMAL) == -1);
        CHECK(gView.groups ==
              States{LVGS_COLLAPSIBLE | LVGS_SELECTED | LVGS_COLLAPSED | LVGS_FOCUSED, LVGS_HIDDEN});

        Control(0).kind = ListBox;
        for (const int id : {-1, 0, 1, ControlCount}) {
            CHECK(GetListGroupCount(id) == 0);
            CHECK(GetListGroupState(id, 1) == 0);
            CHECK(SetListGroupState(id, 1, LVGS_COLLAPSED) == 0);
        }
    });
}

TEST_CASE("Left and Right fold the current group, or else move the selection, or else go to the view")
{
    constexpr UINT Open = LVGS_SELECTED, Shut = LVGS_SELECTED | LVGS_COLLAPSED;
    const struct {
        const char* what;
        int key;
        States groups;
        int item;
        States groupsAfter;
        int itemAfter;
        bool itemsSideBySide = false;
    } cases[] = {
        {"collapses the first current group", VK_LEFT, {0, Open, Open}, 1, {0, Shut | LVGS_FOCUSED, Open}, 1},
        {"expands", VK_RIGHT, {LVGS_COLLAPSED, Shut}, 1, {LVGS_COLLAPSED, Open | LVGS_FOCUSED}, 1},
        {"expanded already", VK_RIGHT, {Open}, 1, {Open}, 2},
        {"collapsed already", VK_LEFT, {Shut}, 1, {Shut}, 0},
        {"no current group", VK_LEFT, {0, 0}, 2, {0, 0}, 1},
        {"last item", VK_RIGHT, {}, 2, {}, 2},
        {"first item", VK_LEFT, {}, 0, {}, 0},
        {"an item to the right", VK_RIGHT, {}, 1, {}, 1, true},
        {"an item to the left", VK_LEFT, {}, 1, {}, 1, true},
        {"another key", VK_DOWN, {Open}, 1, {Open}, 1},
    };
    Rig().InDialog([&](HWND) {
        MakeView(0, {});
        for (const auto& row : cases) {
            INFO(std::string(row.what));
            HWND view = MakeView(7, row.groups);
            SetControlValue(7, row.item);
            SetFocus(nullptr);
            gView.itemsSideBySide = row.itemsSideBySide;

            const bool folds = row.groupsAfter != row.groups, taken = folds || row.itemAfter != row.item;
            CHECK(Send(view, WM_KEYDOWN, row.key) == taken);
            CHECK(gView.input.empty() == taken);
            CHECK(gView.groups == row.groupsAfter);
            CHECK(GetControlValue(7) == row.itemAfter);
            CHECK(ListView_GetNextItem(view, -1, LVNI_SELECTED) == row.itemAfter);
            CHECK(GetControlValue(0) == 1);

            CHECK(gView.timesHidden == folds);
            CHECK(IsWindowVisible(view));
            if (folds)
                CHECK(GetFocus() == view);
        }
    });
}

TEST_CASE("a click on a header toggles its group, and any other click goes to the view")
{
    const States groups = {0, LVGS_COLLAPSED, LVGS_SELECTED};
    const struct {
        const char* what;
        int y;
        States after;
        UINT received;
        bool faults = false;
    } cases[] = {
        {"collapses", 5, {LVGS_COLLAPSED, LVGS_COLLAPSED, LVGS_SELECTED}, WM_LBUTTONDBLCLK},
        {"expands; the point counts from the border",
         HeaderHeight - 1,
         {0, 0, LVGS_SELECTED},
         WM_LBUTTONDBLCLK},
        {"a selected group stays open", 2 * HeaderHeight, groups, WM_LBUTTONDBLCLK},
        {"an item", 3 * HeaderHeight, groups, WM_LBUTTONDOWN},
        {"the hit test faults", 5, groups, WM_LBUTTONDOWN, true},
    };
    Rig().InDialog([&](HWND) {
        for (const auto& row : cases) {
            INFO(std::string(row.what));
            HWND view = MakeView(0, groups, WS_BORDER);
            gView.hitTestFaults = row.faults;

            const bool taken = row.received != WM_LBUTTONDOWN;
            CHECK(Send(view, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(70, row.y)) == taken);
            CHECK(gView.input == std::vector{row.received});
            CHECK(gView.groups == row.after);
            CHECK(gView.timesHidden == taken);
            CHECK(IsWindowVisible(view));
        }
    });
}
