/*
 * Moves control values between the editor's descriptor and the global arrays, where a value and
 * its flag share the control's id as index. ReadScriptParameters fills the arrays at the start,
 * and WriteScriptParameters writes the flagged entries into a new descriptor at the finish.
 * ClearScriptValues has to come before reading, because reading only sets flags and adds to the
 * count.
 */
#include "host/scripting.h"

#include <utility>

#include "controls/store.h"
#include "host/globals.h"
#include "host/parameter_block.h"
#include "host/text.h"

int32_t gScriptValues[ControlCount];
int32_t gScriptFlags[ControlCount];
int32_t gScriptCount;

namespace {

// Control 7 becomes "0007", packed as 0x30303037. The buffer holds four digits and the terminator,
// so ids up to 9999 fit.
uint32_t KeyOfControl(int id)
{
    char digits[5];
    FormatText(digits, sizeof digits, "%04d", id);
    return FourCc(digits);
}

// A key without digits reads as control 0. Recorded actions rely on that.
int ControlOfKey(uint32_t key)
{
    // Undoes FourCc, most significant byte first, and adds the terminator that strtol needs. Base
    // 10 is given so that the leading zeros of "0012" do not make it octal: it reads as 12.
    const char text[] = {char(key >> 24), char(key >> 16), char(key >> 8), char(key), '\0'};
    return int(strtol(text, nullptr, 10));
}

void ReadValues(const ReadDescriptorProcs& procs, void* token)
{
    uint32_t key = 0, type = 0;
    int32_t flags = 0;
    bool failed = false;
    // Ends when the keys run out or a value cannot be read. Values stored before a failure stay.
    while (procs.getKeyProc(token, &key, &type, &flags) && !failed) {
        const int id = ControlOfKey(key);
        // Keys of another type or outside the range of controls are passed over, which also
        // protects the array indexes below.
        if (type != IntegerType || !IsControlId(id))
            continue;

        int32_t value = 0;
        failed = procs.getIntegerProc(token, &value) != ResultOk;
        if (!failed) {
            gScriptValues[id] = value;
            gScriptFlags[id] = true;
            // Counts values read, not distinct controls: a key that occurs twice adds two, and its
            // later value wins.
            ++gScriptCount;
        }
    }
}

void DisposeDescriptor(DescriptorParameters& parameters)
{
    // The editor's pointer is cleared even if there is no procedure to dispose of the descriptor,
    // so it cannot be used again.
    void* descriptor = std::exchange(parameters.descriptor, nullptr);
    const HandleProcs* procs = Host().handleProcs;
    if (descriptor && procs && procs->disposeProc)
        procs->disposeProc(descriptor);
}

bool IsComplete(const ReadDescriptorProcs* procs)
{
    // Covers just the procedures called here, so that ReadValues can use them without checks.
    return procs && procs->openReadDescriptorProc && procs->closeReadDescriptorProc && procs->getKeyProc &&
           procs->getIntegerProc;
}

bool IsComplete(const WriteDescriptorProcs* procs)
{
    return procs && procs->openWriteDescriptorProc && procs->closeWriteDescriptorProc &&
           procs->putIntegerProc;
}

} // namespace

void ClearScriptValues()
{
    memset(gScriptValues, 0, sizeof gScriptValues);
    memset(gScriptFlags, 0, sizeof gScriptFlags);
    gScriptCount = 0;
}

void RecordScriptValues()
{
    // Every value is copied, but only the flagged ones reach the descriptor.
    for (int id = 0; id < ControlCount; ++id) {
        gScriptValues[id] = gRuntime->ctl[id];
        gScriptFlags[id] = IsScriptedControl(id);
    }
}

int16_t ReadScriptParameters(uint8_t* show)
{
    if (!show)
        return ResultScriptError;

    *show = uint8_t(gParams->queryForParameters);
    // Without usable scripting support, the block's own queryForParameters decides about the
    // dialog, and that is no error.
    DescriptorParameters* parameters = Host().descriptorParameters;
    if (!parameters || !IsComplete(parameters->readDescriptorProcs))
        return ResultOk;

    int16_t code = ResultOk;
    if (parameters->descriptor) {
        const ReadDescriptorProcs& procs = *parameters->readDescriptorProcs;
        // The zero ends the list.
        uint32_t keys[] = {FourCc("ctl0"), FourCc("ctl1"), FourCc("ctl2"), 0};
        if (void* token = procs.openReadDescriptorProc(parameters->descriptor, keys)) {
            ReadValues(procs, token);
            // The answer of the closing call becomes the result. The descriptor is disposed of
            // only after its token is closed.
            code = procs.closeReadDescriptorProc(token);
            DisposeDescriptor(*parameters);
        }
        *show = parameters->playInfo == PlayWithDialog;
    }

    // Editors without a signature use the play mode in the opposite sense.
    if (Host().hostSig == 0)
        *show = parameters->playInfo != PlayWithDialog;
    return code;
}

int16_t WriteScriptParameters()
{
    DescriptorParameters* parameters = Host().descriptorParameters;
    if (!parameters || !IsComplete(parameters->writeDescriptorProcs))
        return ResultOk;

    const WriteDescriptorProcs& procs = *parameters->writeDescriptorProcs;
    void* token = procs.openWriteDescriptorProc();
    if (!token)
        return ResultScriptError;

    for (int id = 0; id < ControlCount; ++id) {
        if (gScriptFlags[id])
            procs.putIntegerProc(token, KeyOfControl(id), gScriptValues[id]);
    }

    // The old descriptor goes before the pointer is overwritten below, since nothing else here
    // would still refer to it.
    DisposeDescriptor(*parameters);
    // Stays null if closing delivers nothing, and the editor's record then holds no descriptor.
    void* descriptor = nullptr;
    procs.closeWriteDescriptorProc(token, &descriptor);
    parameters->descriptor = descriptor;
    parameters->recordInfo = 0;
    return ResultOk;
}
