/*
 * Checks progress reports, user aborts and the stopwatch. In a final run ReportProgress goes to
 * the editor's progress and abort procedures, while in the preview it sets the dialog's bar and
 * looks for keys in the message queue. Rig runs the progress checks inside the matching phase. An
 * abort lasts for the rest of a final run, but in the preview it counts for a single poll.
 */
#include "engine/progress.h"

#include <windows.h>

#include <commctrl.h>

#include "engine/stopwatch.h"
#include "engine/tile.h"
#include "host/parameter_block.h"
#include "tests/support/rig.h"

using Pairs = std::vector<std::pair<int32_t, int32_t>>;

TEST_CASE("the final run reports each new pair to the editor, and its abort holds from then on")
{
    Rig rig;
    const auto step = [&] {
        rig.editor.calls.clear();
        // The repeated {3, 9} is not passed on, and the last three pairs together add {4, 1} once.
        // The editor is asked about an abort once per pair passed on, hence 4.
        for (const auto& [done, total] : Pairs{{3, 9}, {3, 9}, {4, 9}, {4, 8}, {4, 0}, {4, -7}, {4, 1}})
            CHECK(ReportProgress(done, total) == 0);
        CHECK(rig.editor.progress == Pairs{{3, 9}, {4, 9}, {4, 8}, {4, 1}});
        CHECK(rig.editor.calls[HostProc::Abort] == 4);

        // Makes the editor ask for an abort. Once this is taken away again, -128 must persist,
        // also for a repeated pair and for a plain poll.
        rig.editor.intercept = [](HostProc procedure) { return procedure == HostProc::Abort; };
        CHECK(ReportProgress(5, 9) == -128);
        rig.editor.intercept = nullptr;
        CHECK(std::vector{ReportProgress(5, 9), ReportProgress(6, 9), PollUserAbort()} ==
              std::vector(3, -128));
    };
    CHECK(rig.InPixelStep(step) == -128);
}

TEST_CASE("an editor need not offer procedures for progress and abort")
{
    Rig rig;
    rig.editor.record.abortProc = nullptr;
    rig.editor.record.progressProc = nullptr;
    CHECK(rig.InPixelStep([] { CHECK(ReportProgress(1, 77) == 0); }) == 0);
}

TEST_CASE("the preview shows its progress in the dialog's bar, and leaves the editor alone")
{
    // percent is stored as computed, while bar is the shown position, held within 0 to 100. A
    // total of 0 counts as 1, so 5 of 0 is 500 percent, and -2 of 3 truncates to -66. 30000000 *
    // 100 does not fit in 32 bits, so the product needs a wider type.
    const struct {
        int32_t done, total, percent, bar;
    } cases[] = {
        {2, 3, 66, 66}, {5, 0, 500, 100}, {-2, 3, -66, 0}, {30000000, 40000000, 75, 75}, {0, 0, 0, 0},
    };
    Rig rig;
    rig.InDialog([&](HWND) {
        for (const auto& row : cases) {
            CHECK(ReportProgress(row.done, row.total) == 0);
            CHECK(gRuntime->ctl[250] == row.percent);
            CHECK(gParams->controls[250].value == row.percent);
            // Answers with the position from before, which shows what ReportProgress had set, and
            // leaves the bar at 1.
            CHECK(SetProgressPercent(1) == row.bar);
            CHECK(Send(DialogItem(1040), PBM_GETPOS) == 1);
        }
    });
    CHECK(rig.editor.calls[HostProc::Progress] + rig.editor.calls[HostProc::Abort] == 0);
}

TEST_CASE("in the preview each poll uses up one key: Escape stops the pass, and Pause asks")
{
    Rig rig;
    const auto script = [&](HWND dialog) {
        for (const WPARAM key : {int('A'), VK_ESCAPE, VK_ESCAPE})
            PostMessageA(dialog, WM_KEYDOWN, key, 0);
        // The first poll uses up the A and the first report an Escape. The second report repeats
        // its pair and so does not poll, which leaves the other Escape for the next poll. The last
        // one finds no key and gives 0, so the abort did not stick.
        CHECK(std::vector{PollUserAbort(), ReportProgress(1, 50), ReportProgress(1, 50), PollUserAbort(),
                          PollUserAbort()} == std::vector{0, -128, 0, -128, 0});

        for (const UINT other : {WM_CHAR, WM_KEYUP, WM_SYSKEYDOWN}) {
            PostMessageA(dialog, other, VK_ESCAPE, 0);
            CHECK(PollUserAbort() == 0);
            MSG left;
            // The message must still be queued for the dialog. Taking it out here keeps it from
            // the next round.
            CHECK(PeekMessageA(&left, dialog, other, other, PM_REMOVE));
        }

        for (const int answer : {IDYES, IDNO}) {
            rig.user.answer = [=](const SeenBox& box) {
                CHECK(box.caption == "Pause");
                CHECK(box.icon == MB_ICONEXCLAMATION);
                return answer;
            };
            PostMessageA(dialog, WM_KEYDOWN, VK_PAUSE, 0);
            CHECK(PollUserAbort() == (answer == IDNO ? -128 : 0));
        }
        CHECK(rig.TakeBoxTexts() == Texts(2, "Continue?"));

        // The key is already waiting when the pass starts, so no rect event comes. The after-run
        // event still does, and the result stays 0 so that the dialog goes on.
        PostMessageA(dialog, WM_KEYDOWN, VK_ESCAPE, 0);
        ProcessTile(gGlobals);
        CHECK(rig.program.events == std::vector{FilterEventBeforeRun, FilterEventAfterRun});
        CHECK(gGlobals->result == 0);
    };
    CHECK(rig.InDialog(script, IDOK) == 0);
}

TEST_CASE("polling the keyboard leaves the editor's request to quit in the queue")
{
    Rig rig;
    rig.InDialog([](HWND) {
        // The exit code becomes the message's wParam, so a poll that looked at wParam alone would
        // take this for Escape. PeekMessageA also returns WM_QUIT whatever message range it is
        // given, so asking for keys only does not keep it in the queue.
        PostQuitMessage(VK_ESCAPE);
        CHECK(PollUserAbort() == 0);
        MSG message = {};
        CHECK(PeekMessageA(&message, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
        CHECK(message.wParam == VK_ESCAPE);
    });
}

TEST_CASE("the stopwatch counts the milliseconds since its last start")
{
    const auto now = [] {
        LARGE_INTEGER count, frequency;
        QueryPerformanceCounter(&count);
        QueryPerformanceFrequency(&frequency);
        return count.QuadPart * 1000 / frequency.QuadPart;
    };
    // Its readings are held between two of our own, so the speed of the machine plays no part.
    for (int lap = 0; lap < 2; ++lap) {
        const int64_t beforeStart = now();
        CHECK(StartStopwatch() == 1);
        const int64_t afterStart = now();
        // now() is cut to whole milliseconds, so a difference of at least 21 means that more than
        // 20 have really passed.
        REQUIRE(WaitUntil([&] { return now() > afterStart + 20; }));
        const int reading = ReadStopwatch();
        CHECK(reading >= 20);
        // The bound counts from this lap's start, so in the second lap a stopwatch that had not
        // restarted would read too much.
        CHECK(reading <= now() - beforeStart);
    }
}
