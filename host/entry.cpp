#include "host/entry.h"

#include <utility>

#include "dialog/about.h"
#include "dialog/lifecycle.h"
#include "dialog/messages.h"
#include "host/guard.h"
#include "host/memory.h"
#include "host/parameters.h"
#include "host/selectors.h"
#include "resources/ids.h"

FilterGlobals* gGlobals;
HINSTANCE gModuleInstance;

namespace {

void RunSelector(int16_t selector)
{
    static constexpr void (*RunSteps[])(FilterGlobals*) = {DoParameters, DoPrepare, DoStart, DoContinue,
                                                           DoFinish};
    if (selector == SelectorAbout) {
        ShowAboutBox(gGlobals, false);
    } else if (selector >= SelectorParameters && selector <= SelectorFinish) {
        BindParameters(Host());
        RunSteps[selector - SelectorParameters](gGlobals);
    } else {
        gGlobals->result = ResultBadParameters;
    }

    if (gGlobals->result == ResultBadParameters) {
        ShowResourceError(BadSelectorString);
        gGlobals->result = ResultSilent;
    }
}

void ServeCall(int16_t selector, void* record, intptr_t* data, int16_t* result)
{
    if (!*data)
        *data = reinterpret_cast<intptr_t>(AllocateHandle(sizeof(FilterGlobals)));
    if (!*data) {
        *result = ResultOutOfMemory;
        return;
    }

    auto& stored = *static_cast<FilterGlobals*>(reinterpret_cast<PluginHandle*>(*data)->data);
    *gGlobals = stored;
    gGlobals->hostRecord = static_cast<FilterRecord*>(record);
    gGlobals->result = ResultOk;

    RunSelector(selector);

    *result = gGlobals->result;
    stored = *gGlobals;
}

} // namespace

void ENTRYPOINT(int16_t selector, void* record, intptr_t* data, int16_t* result)
{
    // An editor can call again from one of its own procedures, or from the message loop of a dialog or box
    // of ours. There is one runtime record, and so no room for a second run.
    if (gGlobals && selector != SelectorAbout) {
        *result = ResultSilent;
        return;
    }

    // The dialog goes on painting under the about box, so its globals must stay in place.
    if (gDialogWindow) {
        ShowAboutBox(gGlobals, true);
        *result = ResultOk;
        return;
    }

    // The working copy lives outside the guard, because the clean-up after a fault still needs it.
    FilterGlobals globals = {};
    FilterGlobals* outerGlobals = std::exchange(gGlobals, &globals);
    ParameterBlock* outerParams = gParams;

    if (Guarded(HandleEveryException, [&] { ServeCall(selector, record, data, result); })) {
        ShowError("Sorry, a framework error occured.");
        *result = ResultSilent;
    }

    gGlobals = outerGlobals;
    gParams = outerParams;
}

// The compiler's start-up code, which calls this, sets up and shuts down the run-time library.
BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, void*)
{
    if (reason == DLL_PROCESS_ATTACH)
        gModuleInstance = instance;
    return TRUE;
}
