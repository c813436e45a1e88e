#include "controls/expander.h"

#include <string_view>

#include "controls/entities.h"
#include "host/parameter_block.h"
#include "host/text.h"

namespace {

char gExpandedText[1024];
char gStrippedTitle[512];

// In the order of the runtime record's info strings.
constexpr std::string_view InfoStringLetters = "ACTFcDOUVfMH";

// Drops whatever does not fit.
struct Output {
    char text[sizeof gExpandedText] = {};
    size_t length = 0;

    void Append(char byte)
    {
        if (length < sizeof text - 1)
            text[length++] = byte;
    }

    void Append(const char* bytes, size_t limit = SIZE_MAX)
    {
        for (size_t i = 0; i < limit && bytes[i]; ++i)
            Append(bytes[i]);
    }

    void AppendNumber(int number)
    {
        char digits[12];
        FormatText(digits, sizeof digits, "%d", number);
        Append(digits);
    }
};

int CurrentYear()
{
    SYSTEMTIME now;
    GetLocalTime(&now);
    return now.wYear;
}

// The three below answer how many bytes of the input they used: none when it is not what they expand.

size_t ExpandMacro(const char* at, Output& output)
{
    switch (at[1]) {
    case 't': output.Append(StripTrailingEllipsis(gRuntime->filterTitle)); break;
    case 'w': output.AppendNumber(gRuntime->imageWidth); break;
    case 'h': output.AppendNumber(gRuntime->imageHeight); break;
    case 'm': output.AppendNumber(gRuntime->imageMode); break;
    case 'z': output.AppendNumber(gRuntime->previewZoom); break;
    case 'Y': output.AppendNumber(CurrentYear()); break;
    case 'a':
        if (gParams)
            output.Append(gParams->saved.savedInfoStrings[SavedInfoStringCount], sizeof(InfoString));
        break;
    default:
        const size_t slot = InfoStringLetters.find(at[1]);
        if (slot == std::string_view::npos)
            return 0;
        output.Append(gRuntime->infoStrings[slot], sizeof(InfoString));
    }
    return 2;
}

int DigitValue(char digit)
{
    if (digit >= '0' && digit <= '9')
        return digit - '0';
    const int letter = digit | ('a' - 'A');
    return letter >= 'a' && letter <= 'f' ? letter - 'a' + 10 : INT_MAX;
}

size_t ExpandReference(const char* at, Output& output)
{
    const bool hexadecimal = at[2] == 'x' || at[2] == 'X';
    const int base = hexadecimal ? 16 : 10;
    const size_t firstDigit = hexadecimal ? 3 : 2;

    int value = 0;
    size_t end = firstDigit;
    for (; value <= UINT8_MAX && DigitValue(at[end]) < base; ++end)
        value = value * base + DigitValue(at[end]);
    if (end == firstDigit || value > UINT8_MAX || at[end] != ';')
        return 0;

    output.Append(char(value == 0x7F ? 0x81 : value));
    return end + 1;
}

size_t ExpandEntity(const char* at, Output& output)
{
    const Entity* entity = FindEntity(at);
    if (!entity)
        return 0;
    output.Append(entity->replacement);
    return strlen(entity->name);
}

size_t ExpandNext(const char* at, Output& output)
{
    size_t used = 0;
    if (at[0] == '!')
        used = ExpandMacro(at, output);
    else if (at[0] == '&')
        used = at[1] == '#' ? ExpandReference(at, output) : ExpandEntity(at, output);
    if (used)
        return used;

    output.Append(at[0]);
    const bool doubledMark = (at[0] == '!' || at[0] == '&') && at[1] == at[0];
    return doubledMark ? 2 : 1;
}

} // namespace

char* ExpandText(const char* text)
{
    // The macro "!t" writes the other buffer, so a text that lies there is read from a copy.
    char strippedTitle[sizeof gStrippedTitle];
    if (text == gStrippedTitle) {
        CopyText(strippedTitle, text);
        text = strippedTitle;
    }

    Output output;
    while (text && *text)
        text += ExpandNext(text, output);
    memcpy(gExpandedText, output.text, sizeof gExpandedText);
    return gExpandedText;
}

char* StripTrailingEllipsis(const char* text)
{
    constexpr std::string_view Ellipsis = "...";
    std::string_view title = text ? text : "";
    if (title.ends_with(Ellipsis))
        title.remove_suffix(Ellipsis.size());

    CopyText(gStrippedTitle, text);
    gStrippedTitle[std::min(title.size(), sizeof gStrippedTitle - 1)] = '\0';
    return gStrippedTitle;
}
