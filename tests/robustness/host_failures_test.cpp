// Makes each of the editor's procedures fail at each of its calls in turn.
#include "host/parameter_block.h"
#include "resources/ids.h"
#include "tests/support/census.h"
#include "tests/support/expected.h"
#include "tests/support/rig.h"

namespace {

// Where a filter has a setting, the usual and the played value differ, so the picture shows which
// one was used. Filters without one leave both at 0.
struct Trial {
    std::string filter;
    ImageMode mode;
    PlayInfo playInfo;
    int32_t usualSetting = 0; // What the dialog opens with when it is told nothing.
    int32_t playedSetting = 0;
    bool hiDpi = false;
};

// The abort procedure fails by answering that the user has had enough.
constexpr HostProc FallibleProcs[] = {
    HostProc::Abort,      HostProc::AdvanceState, HostProc::DisplayPixels, HostProc::AllocateBuffer,
    HostProc::LockBuffer, HostProc::GetProperty,  HostProc::OpenRead,      HostProc::GetKey,
    HostProc::GetInteger, HostProc::CloseRead,    HostProc::OpenWrite,     HostProc::PutInteger,
    HostProc::CloseWrite};

// The only procedures that a run may call less often than the run whose calls were counted.
constexpr HostProc PaintingProcs[] = {HostProc::DisplayPixels, HostProc::AllocateBuffer,
                                      HostProc::LockBuffer};

// Goes through one trial: FailEveryCall counts the calls of a clean run, and FailAt then repeats
// the run with one of them refused. CheckOutcome judges that run, and a clean one follows on the
// same rig to show that nothing of the failure lingers.
struct FailureRig : ModuleRig {
    static constexpr int16_t Failure = -36;
    static constexpr int Rows = 3, StripHeight = 2;

    // Has to stay ahead of the members below, which are initialised from it in the order of
    // declaration.
    const Trial trial;
    const Image original = editor.image;
    const bool lean = std::ranges::count(FullFilters, trial.filter) == 0;
    const bool withDialog = trial.playInfo == PlayWithDialog;

    explicit FailureRig(const Trial& tried)
        : ModuleRig(tried.filter, NoiseImage(8, tried.hiDpi ? 4 : Rows, 4, tried.mode)), trial(tried)
    {
        editor.hiDpi = trial.hiDpi;
        editor.failureCode = Failure;
        user.atFilterDialog = UseDialog;

        // So that even this image goes in more than one strip.
        Parameters().saved.savedStripHeight = StripHeight;
    }

    // The zoom makes a request that does not come from the opening.
    static void UseDialog(HWND dialog)
    {
        // Paints the opened dialog first, so that the opening's preview is not merged with that of
        // the zoom.
        UpdateWindow(dialog);
        SendMessageA(dialog, WM_COMMAND, ZoomInItem, 0);
        // Paints at once; otherwise the dialog could close before the zoomed preview is drawn.
        RedrawWindow(dialog, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
        SendMessageA(dialog, WM_COMMAND, IDOK, 0);
    }

    int16_t Run(int32_t setting)
    {
        // The run before has changed the pixels, and the expected image is computed from the
        // original ones.
        editor.image = original;
        return editor.Play({ControlItem(0, setting)}, trial.playInfo);
    }

    void CheckCleanRun()
    {
        CHECK(Run(trial.usualSetting) == 0);
        CHECK(Difference(editor.image, Expected(trial.filter, original, trial.usualSetting)) == "");
        CHECK(TakeBoxTexts() == Texts{});
    }

    // A refused preview is told to the user, and is forgotten if a later one is delivered.
    int16_t ResultOfRefusal(size_t request)
    {
        // The argument is the number of requests made before the refusal and so the index of the
        // refused one. In a final run it has to be the last, and its code becomes the result.
        if (!editor.requests[request].preview) {
            CHECK(editor.requests.size() == request + 1);
            return Failure;
        }
        CHECK(TakeBoxTexts() == Texts{"Unknown error (-36) while trying to generate a preview image."});
        // With four previews, a refusal of index 0 to 2 is made good by a later one and the run
        // ends with 0. At index 3 none follows, and a full filter returns the failure. A lean one
        // has two previews and returns 1, as a cancelled dialog does.
        const int previews = lean ? 2 : 4;
        if (int(request) + 1 < previews)
            return 0;
        return lean ? 1 : Failure;
    }

    void CheckOutcome(HostProc failed, int call, size_t requestsBefore, int16_t result)
    {
        // After an abort no further request may be made. Failures other than this and a refused
        // advance must not change the result.
        if (failed == HostProc::Abort) {
            CHECK(result == -128);
            CHECK(editor.requests.size() == requestsBefore);
        } else {
            CHECK(result == (failed == HostProc::AdvanceState ? ResultOfRefusal(requestsBefore) : 0));
        }
        // An expected message has already been taken by ResultOfRefusal, so anything left here is
        // one too many.
        CHECK(TakeBoxTexts() == Texts{});
        if (result != 0)
            return;

        // The played setting is lost if its descriptor cannot be opened or its first key or number
        // cannot be read. A later key fails after the setting has been read, so the played value
        // still counts.
        const bool unread = failed == HostProc::OpenRead || failed == HostProc::GetInteger ||
                            (failed == HostProc::GetKey && call == 1);
        const int32_t setting = unread ? trial.usualSetting : trial.playedSetting;
        CHECK(Difference(editor.image, Expected(trial.filter, original, setting)) == "");

        const bool unwritten = failed == HostProc::OpenWrite || failed == HostProc::CloseWrite ||
                               (failed == HostProc::PutInteger && call == 1);
        // With a dialog only full filters record the setting; without one it is recorded if it
        // could be read.
        const bool hasSetting = withDialog ? !lean : !unread;
        const Descriptor recorded = editor.recorded.value_or(Descriptor{});
        // Compares a count with a truth value: the item must be there exactly once or not at all.
        CHECK(std::ranges::count(recorded, ControlItem(0, setting)) == (hasSetting && !unwritten));
    }

    void FailAt(HostProc procedure, int call)
    {
        INFO("procedure ", int(procedure), " fails at call ", call);
        std::optional<size_t> requestsBefore;
        // The count already includes the call being made, so the first call is number 1. The
        // number of requests is noted at that moment, before the run can react.
        editor.intercept = [&](HostProc called) {
            const bool fails = called == procedure && editor.calls[called] == call;
            if (fails)
                requestsBefore = editor.requests.size();
            return fails;
        };
        const int16_t result = Run(trial.playedSetting);
        // Taken away before the clean run, which must not meet the failure again.
        editor.intercept = nullptr;

        // How often the preview is painted is up to the system, so a run may not get as far as this call.
        if (requestsBefore)
            CheckOutcome(procedure, call, *requestsBefore, result);
        else
            CHECK(std::ranges::count(PaintingProcs, procedure) == 1);
        // Whatever failed, each object handed out by the editor must have been given back.
        CHECK(editor.LiveObjects() == 0);
        CheckCleanRun();
    }

    void FailEveryCall()
    {
        INFO(trial.filter, " in mode ", int(trial.mode));

        // Fills the system's caches, and ends with a clean run whose calls are the ones to go through.
        FailAt(HostProc::AdvanceState, 1);
        // A copy, because every further run changes the editor's own counts.
        const std::map<HostProc, int> calls = editor.calls;
        // Taken after the first runs, so that what the system caches once does not look like a
        // leak at the end.
        const Census before = TakeCensus();
        CHECK(calls.at(HostProc::Abort) > 2 * Rows);

        for (const HostProc procedure : FallibleProcs) {
            // Procedures that this filter never calls are skipped.
            for (int call = 1; calls.contains(procedure) && call <= calls.at(procedure); ++call)
                FailAt(procedure, call);
        }
        CHECK(TakeCensus() == before);
    }
};

} // namespace

TEST_CASE("a played run ends as it should whichever call of the editor fails, and the next is exact")
{
    const Trial trials[] = {
        {"Tintflip", ModeRgb, PlayWithoutDialog, 255, 90}, {"Levelmend", ModeRgb, PlayWithoutDialog, 1, 2},
        {"Dichrosim", ModeRgb48, PlayWithoutDialog, 0, 1}, {"Greyline", ModeRgb48, PlayWithoutDialog, 0, 5},
        {"Hueback", ModeRgb48, PlayWithoutDialog},         {"Huesplit", ModeRgb, PlayWithoutDialog},
        {"Lumaback", ModeRgb, PlayWithoutDialog},          {"Lumasplit", ModeRgb48, PlayWithoutDialog},
        {"Alphadrop", ModeRgb, PlayWithoutDialog},
    };
    for (const Trial& trial : trials)
        FailureRig(trial).FailEveryCall();
}

TEST_CASE("a run with a dialog ends as it should whichever call of the editor fails, and the next is exact")
{
    // The last trial turns on hiDpi, which also gives the image four rows where the others have
    // three; at a strip height of 2 both take two strips.
    const Trial trials[] = {
        {"Lumasplit", ModeRgb48, PlayWithDialog},
        {"Greyline", ModeRgb48, PlayWithDialog, 0, 5},
        {"Tintflip", ModeRgb, PlayWithDialog, 255, 90, true},
    };
    for (const Trial& trial : trials)
        FailureRig(trial).FailEveryCall();
}
