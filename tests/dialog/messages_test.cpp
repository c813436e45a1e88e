/*
 * Checks the message boxes of the dialog layer: their caption, text, icon and owner, and the
 * button that comes back to the caller. The rig's user answers each box and the rig notes it down;
 * CheckBoxShown then takes the notes, so that the next check starts from none.
 */
#include "dialog/messages.h"

#include "host/parameter_block.h"
#include "tests/support/rig.h"

namespace {

// Expects exactly one box since the last check. The count is required first, because without a box
// boxes[0] would not exist.
void CheckBoxShown(Rig& rig, const SeenBox& expected)
{
    const std::vector<SeenBox> boxes = rig.TakeBoxes();
    REQUIRE(boxes.size() == 1);
    CHECK(boxes[0].caption == expected.caption);
    CHECK(boxes[0].text == expected.text);
    CHECK(boxes[0].owner == expected.owner);
    CHECK(boxes[0].icon == expected.icon);
}

} // namespace

TEST_CASE("under the dialog, each box has its caption and icon, and belongs to the dialog")
{
    Rig rig;
    rig.InDialog([&](HWND dialog) {
        // Entities are expanded in a box's text but not in its caption.
        strcpy(gRuntime->filterTitle, "A &amp; B");
        CHECK(ShowError("%d &lt; %s", 3, "four") == IDOK);
        CheckBoxShown(rig, {"Error", "3 < four", dialog, MB_ICONERROR});

        ShowInfo("%s", std::string(2000, 'x').c_str());
        CheckBoxShown(rig, {"A &amp; B", std::string(1023, 'x'), dialog, MB_ICONINFORMATION});

        ShowResourceError(16500);
        CheckBoxShown(rig, {"Quenmark", "AdvanceState() failed", dialog, MB_ICONERROR});
        ShowResourceError(16996);
        CheckBoxShown(rig, {"Quenmark", "", dialog, MB_ICONERROR});

        rig.user.answer = [](const SeenBox&) { return IDNO; };
        // The argument's percent sign is not formatted again, but its entity is still expanded.
        CHECK(ShowMessage(MB_YESNO | MB_ICONEXCLAMATION, "!t", "%s", "100%&#33;") == IDNO);
        CheckBoxShown(rig, {"!t", "100%!", dialog, MB_ICONEXCLAMATION});

        rig.user.answer = [](const SeenBox&) {
            for (const int button : {IDABORT, IDRETRY, IDIGNORE})
                CHECK(IsWindowVisible(GetDlgItem(FindWindowA("#32770", "Error"), button)));
            return IDRETRY;
        };
        CHECK(ShowErrorRetry("No room for %d", 5) == IDRETRY);
        CheckBoxShown(rig, {"Error", "No room for 5", dialog, MB_ICONERROR});
    });
}

TEST_CASE("in the final run a box has no owner, and still holds the editor still")
{
    Rig rig;
    rig.program.filterRect = [] {
        if (!gRuntime->previewPhase)
            ShowError("Late");
    };
    rig.user.answer = [](const SeenBox&) {
        CHECK_FALSE(IsWindowEnabled(EditorWindow()));
        return IDOK;
    };
    CHECK(rig.InDialog([](HWND) {}, IDOK) == ResultOk);
    CheckBoxShown(rig, {"Error", "Late", nullptr, MB_ICONERROR});
}

TEST_CASE("a trace shows, unexpanded, only when tracing is on and no drag is under way")
{
    Rig rig;
    ShowTraceMessage(nullptr, "Before there are parameters");
    rig.InPixelStep([] {
        const int32_t usual = gParams->flags;
        // Flag 1 turns tracing on and flag 8 marks a drag, so of these four values the last alone
        // shows a box.
        for (const int32_t flags : {0, 8, 9, 1}) {
            gParams->flags = usual | flags;
            ShowTraceMessage(gGlobals, "!t &lt; %#x", flags);
        }
        gParams->flags = usual;
    });
    CheckBoxShown(rig, {"Filter trace", "!t &lt; 0x1", nullptr, 0});
}

TEST_CASE("the stand-in user fails at once on a box that lacks the button it was to press")
{
    User user;
    // A yes/no box lacks IDOK, which is button 1. The user object keeps the failure, and it is
    // rethrown here.
    MessageBoxA(nullptr, "Continue?", "Pause", MB_YESNO);
    CHECK_THROWS_WITH(std::rethrow_exception(user.failure), "The box \"Continue?\" has no button 1");
}
