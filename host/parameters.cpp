/*
 * Creates the parameter block when the editor holds none, and copies the run state between that
 * block and the runtime record. BindParameters finds the block through the editor's record and
 * sets gParams, which everything else here works on. The load and save functions use gParams and
 * gRuntime without a check, so both must be set before they are called.
 */
#include "host/parameters.h"

#include "host/memory.h"
#include "host/text.h"

ParameterBlock* gParams;

namespace {

constexpr int32_t ReservedFlags = 0x840424;
// Comes to 0x840724. None of the reserved bits has a name in ParamFlag.
constexpr int32_t DefaultFlags = ReservedFlags | FlagFinalAdvanceState | FlagNoDragOutput;
constexpr int32_t DefaultStripHeight = 100;

// The block starts zero-filled, so only what differs from zero is set here.

void SetControlDefaults(ControlRecord (&controls)[ControlCount])
{
    for (ControlRecord& control : controls) {
        control.editWidth = 24;
        control.editHeight = 10;
        control.defaultValue = NoDefaultValue;
        control.maxValue = 255;
        control.lineStep = 1;
        control.pageStep = 10;
        control.state = StateNormal;
        control.themeMode = ThemeFollowDialog;
        control.scripted = Scripted;
    }
    // These are the only controls marked as in use here. The others keep the zero they started
    // with.
    for (const int id : {PreviewFrameControl, ZoomControl, ProgressControl, PreviewControl}) {
        ControlRecord& control = controls[id];
        control.inUse = true;
        control.x = control.y = control.width = control.height = -1;
    }
    controls[ProgressControl].kind = ProgressBar;
    controls[PreviewControl].properties = EnterLeaveEvents | MouseOverEvents | DragEvents;
    controls[PreviewControl].backColor = NoColor;
}

void SetDefaults(ParameterBlock& block)
{
    // A new block asks for the dialog. DoStart clears this once the dialog has ended well.
    block.queryForParameters = true;
    block.flags = DefaultFlags;
    block.saved.savedStripHeight = DefaultStripHeight;
    SetControlDefaults(block.controls);
    block.dialog.dialogBackColor = block.dialog.dialogBackColor2 = GetSysColor(COLOR_BTNFACE);
    CopyText(block.dialog.dialogTitle, "!t");
}

} // namespace

void BindParameters(const FilterRecord& record)
{
    // There are two steps to the block: the record holds the master block, whose data pointer
    // leads to the parameters.
    const auto* handle = static_cast<const PluginHandle*>(record.parameters);
    gParams = handle ? static_cast<ParameterBlock*>(handle->data) : nullptr;
}

void EnsureParameters(FilterGlobals* globals)
{
    // An existing block keeps its settings. It is not bound here either, so BindParameters must
    // already have run for this call.
    FilterRecord& record = *globals->hostRecord;
    if (record.parameters)
        return;

    record.parameters = AllocateHandle(sizeof(ParameterBlock));
    // This also runs after a failed allocation: the null handle leaves gParams null, which is then
    // reported as lack of memory.
    BindParameters(record);
    if (gParams)
        SetDefaults(*gParams);
    else
        globals->result = ResultOutOfMemory;
}

void LoadRunState()
{
    const SavedRunState& saved = gParams->saved;
    memcpy(gRuntime->runSettings, saved.savedRunSettings, sizeof saved.savedRunSettings);
    gRuntime->tileMargin = saved.savedTileMargin;
    gRuntime->stripHeight = saved.savedStripHeight;
    gRuntime->runExtra = saved.savedRunExtra;
    memcpy(gRuntime->programState, saved.savedProgramState, ProgramStateSize);
    // Copies nine strings. The tenth slot of the saved array is touched neither here nor in
    // SaveRunState.
    memcpy(gRuntime->infoStrings, saved.savedInfoStrings, SavedInfoStringCount * sizeof(InfoString));
    gRuntime->savedExtra = saved.savedExtraBlock;
}

void SaveRunState()
{
    SavedRunState& saved = gParams->saved;
    memcpy(saved.savedRunSettings, gRuntime->runSettings, sizeof saved.savedRunSettings);
    saved.savedTileMargin = gRuntime->tileMargin;
    saved.savedStripHeight = gRuntime->stripHeight;
    saved.savedRunExtra = gRuntime->runExtra;
    SaveProgramState();
    memcpy(saved.savedInfoStrings, gRuntime->infoStrings, SavedInfoStringCount * sizeof(InfoString));
    saved.savedExtraBlock = gRuntime->savedExtra;
}

// Separate from SaveRunState because RunFinalPass keeps only the program state, leaving the other
// saved settings as they were.
void SaveProgramState()
{
    memcpy(gParams->saved.savedProgramState, gRuntime->programState, ProgramStateSize);
}
