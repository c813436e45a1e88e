/*
 * Carries out the editor's calls around the start of a filter run. DoParameters and DoPrepare make
 * sure that a parameter block exists, DoContinue moves a row-by-row run forward, and DoFinish
 * hands the control values back for recording. DoStart decides between strips and rows by the same
 * advanceState procedure that DoContinue tests.
 */
#include "host/selectors.h"

#include "dialog/messages.h"
#include "engine/request.h"
#include "engine/strips.h"
#include "host/parameters.h"
#include "host/scripting.h"
#include "resources/ids.h"

namespace {

void DoFilterRectNoAdvanceState(FilterGlobals* globals)
{
    ShowTraceMessage(globals, "DoFilterRectNoAdvanceState:\n Didn't expect to come here!");
}

} // namespace

void DoParameters(FilterGlobals* globals)
{
    EnsureParameters(globals);
    // Makes the next start ask for the dialog, unless a descriptor or the play mode decides
    // otherwise.
    if (globals->result == ResultOk)
        gParams->queryForParameters = true;
}

void DoPrepare(FilterGlobals* globals)
{
    EnsureParameters(globals);
    if (globals->result != ResultOk)
        return;

    // Has to come before the assignment, or the trace would show 0.
    ShowTraceMessage(globals, "DoPrepare:\n gStuff->bufferSpace = %d\n (before setting it to 0)",
                     Host().bufferSpace);
    Host().bufferSpace = 0;
}

void DoContinue(FilterGlobals* globals)
{
    if (HostWantsAbort()) {
        globals->result = ResultSilent;
        return;
    }
    // The start has told the user already.
    if (!Host().advanceState) {
        DoFilterRectNoAdvanceState(globals);
        // While rows remain, RequestNextRow has set up the next one and the call ends here. After
        // the last row, or a failed one, control falls through to the empty request.
        if (!PassRowThrough())
            globals->result = ResultSilent;
        else if (RequestNextRow())
            return;
    }
    RequestInputAndOutput({});
}

void DoFinish(FilterGlobals* globals)
{
    ShowTraceMessage(globals, "DoFinish:\n Nothing much to do!");
    WriteScriptParameters();
}

bool HasDisplayPixels(DisplayPixelsProc procedure)
{
    if (!procedure)
        ShowResourceError(NoDisplayPixelsString);
    return procedure != nullptr;
}

bool HasAdvanceState(AdvanceStateProc procedure)
{
    if (!procedure)
        ShowResourceError(NoAdvanceStateString);
    return procedure != nullptr;
}

bool HostWantsAbort()
{
    // An editor without the procedure never aborts.
    return Host().abortProc && Host().abortProc();
}
