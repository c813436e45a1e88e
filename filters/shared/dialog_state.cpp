#include "filters/shared/dialog_state.h"

#include "dialog/settings_files.h"
#include "host/scoped.h"
#include "host/text.h"
#include "resources/ids.h"

namespace {

constexpr char Product[] = "Vardolix2";
constexpr char DialogStateFile[] = "VXdialog.ini";
constexpr char RegistrySubkey[] = "Software\\" MakerName "\\Vardolix2";

// Laid over the record's program state.
struct WorkingBuffers {
    SettingsPath path;
    char header[254];
};

static_assert(sizeof(WorkingBuffers) <= ProgramStateSize);

WorkingBuffers& BuffersOf(RuntimeRecord* record)
{
    return reinterpret_cast<WorkingBuffers&>(record->programState);
}

ScopedFile Open(RuntimeRecord* record, bool forWriting)
{
    SettingsPath& path = BuffersOf(record).path;
    LocateSettingsFile(path, Product, DialogStateFile, forWriting, RegistrySubkey);
    return ScopedFile(fopen(path, forWriting ? "w" : "r"));
}

bool ReadNumber(char*& text, LONG& number)
{
    const char* start = text;
    number = strtol(start, &text, 10);
    return text != start;
}

} // namespace

void PrepareDialogStateFolder()
{
    CreateSettingsFolders(Product);
}

std::optional<DialogState> ReadDialogState(RuntimeRecord* record)
{
    const ScopedFile file = Open(record, false);
    auto& header = BuffersOf(record).header;
    if (!file || !fgets(header, sizeof header, file.get()))
        return std::nullopt;

    char numbers[1024];
    numbers[fread(numbers, 1, sizeof numbers - 1, file.get())] = '\0';

    DialogState state = {};
    char* next = numbers;
    for (LONG* number : {&state.client.cx, &state.client.cy, &state.restored.cx, &state.restored.cy}) {
        if (!ReadNumber(next, *number))
            return std::nullopt;
    }
    return state;
}

void WriteDialogState(RuntimeRecord* record, const DialogState& state)
{
    char text[80];
    FormatText(text, sizeof text, "Vardolix2.0\n%ld\n%ld\n%ld\n%ld\n", state.client.cx, state.client.cy,
               state.restored.cx, state.restored.cy);
    if (const ScopedFile file = Open(record, true))
        fputs(text, file.get());
}
