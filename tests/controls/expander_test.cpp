#include "controls/expander.h"

#include <ctime>
#include <random>
#include <sstream>

#include "host/parameter_block.h"
#include "host/text.h"
#include "tests/support/rig.h"

namespace {

using Replacements = std::map<std::string, std::string>;

// The entities as the code page's chart has them: names of consecutive bytes, with "-" for a gap.
Replacements Entities()
{
    const std::pair<int, const char*> runs[] = {
        {0x01, "boxdr boxdl boxur boxul boxv boxh bull2 ibull2 - - male female - twonotes blk14 boxvh ltrif "
               "varr Exclam pilcrow boxhu boxhd boxvl uarr boxvr rarr larr"},
        {0x07, "BEL BS HT LF VT FF CR"},
        {0x1B, "ESC - - - - emsp - quot - - - amp apos - - lowast - - - - frasl"},
        {'<',
         "lt - gt - - Alpha Beta - - Epsilon - - Eta Iota - Kappa - Mu Nu Omicron Rho - real - Tau - - - "
         "Chi Upsilon Zeta"},
        {'~',
         "sim bull3 euro bull4 sbquo fnof bdquo hellip dagger Dagger circ permil Scaron lsaquo OElig - "
         "Zcaron - - lsquo rsquo ldquo rdquo bull ndash mdash tilde trade scaron rsaquo oelig - zcaron Yuml"},
        {0xA0,
         "nbsp iexcl cent pound curren yen brvbar sect uml copy ordf laquo not - reg macr deg plusmn sup2 "
         "sup3 acute micro para middot cedil sup1 ordm raquo frac14 frac12 frac34 iquest"},
        {0xC0,
         "Agrave Aacute Acirc Atilde Auml Aring AElig Ccedil Egrave Eacute Ecirc Euml Igrave Iacute Icirc "
         "Iuml ETH Ntilde Ograve Oacute Ocirc Otilde Ouml times Oslash Ugrave Uacute Ucirc Uuml Yacute "
         "THORN szlig"},
        {0xE0,
         "agrave aacute acirc atilde auml aring aelig ccedil egrave eacute ecirc euml igrave iacute icirc "
         "iuml eth ntilde ograve oacute ocirc otilde ouml divide oslash ugrave uacute ucirc uuml yacute "
         "thorn yuml"},
    };
    Replacements entities = {
        {"&CRLF;", "\r\n"},  {"&crarr;", "\x11\x04"}, {"&Colon;", "::"},   {"&colone;", ":="},
        {"&ge;", ">="},      {"&le;", "<="},          {"&ne;", "!="},      {"&omicron;", "o"},
        {"&Prime;", "\""},   {"&prime;", "'"},        {"&beta;", "\xDF"},  {"&empty;", "\xD8"},
        {"&ensp;", " "},     {"&thinsp;", " "},       {"&image;", "I"},    {"&weierp;", "P"},
        {"&minus;", "\x96"}, {"&mu;", "\xB5"},        {"&oline;", "\xAF"}, {"&sdot;", "\xB7"},
        {"&sup0;", "\xBA"},  {"&shy;", ""},           {"&zwj;", ""},       {"&zwnj;", ""},
    };
    for (auto [byte, names] : runs) {
        std::istringstream words(names);
        for (std::string name; words >> name; ++byte) {
            if (name != "-")
                entities["&" + name + ";"] = char(byte);
        }
    }
    return entities;
}

// Gives each macro but the year a text of its own, and answers them.
Replacements SetUpMacros()
{
    const std::string longest(255, 'L');
    const Replacements macros = {
        {"!A", "zero"}, {"!C", "one"},    {"!T", "Two &amp; !T..."}, {"!F", "three"},        {"!c", "four"},
        {"!D", "five"}, {"!O", ""},       {"!U", longest},           {"!V", "eight"},        {"!f", "nine"},
        {"!M", "ten"},  {"!H", "eleven"}, {"!a", "saved"},           {"!t", "Two &amp; !T"}, {"!w", "640"},
        {"!h", "480"},  {"!m", "0"},      {"!z", "-2147483648"},
    };
    int slot = 0;
    for (const char* macro : {"!A", "!C", "!T", "!F", "!c", "!D", "!O", "!U", "!V", "!f", "!M", "!H"})
        CopyText(gRuntime->infoStrings[slot++], macros.at(macro).c_str());
    CopyText(gParams->saved.savedInfoStrings[9], "saved");
    gRuntime->imageWidth = 640;
    gRuntime->imageHeight = 480;
    gRuntime->imageMode = 0;
    gRuntime->previewZoom = INT32_MIN;
    return macros;
}

// The expansion worked out another way: by looking whole sequences up, and cutting at the end.
std::string Modelled(const std::string& text, const Replacements& sequences)
{
    std::string result;
    for (size_t at = 0; at < text.size();) {
        const std::string toSemicolon = text.substr(at, text.find(';', at) + 1 - at);
        const bool hexadecimal = toSemicolon.starts_with("&#x") || toSemicolon.starts_with("&#X");
        const size_t first = hexadecimal ? 3 : 2;
        const size_t end =
            toSemicolon.find_first_not_of(hexadecimal ? "0123456789abcdefABCDEF" : "0123456789", first);
        const bool reference = toSemicolon.starts_with("&#") && end > first &&
                               end == toSemicolon.size() - 1 && toSemicolon.ends_with(';');
        const unsigned long value =
            reference ? strtoul(&toSemicolon[first], nullptr, hexadecimal ? 16 : 10) : 256;

        auto known = sequences.find(text.substr(at, 2));
        if (known == sequences.end())
            known = sequences.find(toSemicolon);

        if (value < 256) {
            result += char(value == 127 ? 129 : value);
            at += toSemicolon.size();
        } else if (known != sequences.end()) {
            result += known->second;
            at += known->first.size();
        } else {
            result += text[at++];
        }
    }
    return result.substr(0, std::min<size_t>(result.find('\0'), 1023));
}

std::string Expanded(const std::string& text)
{
    return ExpandText(text.c_str());
}

} // namespace

TEST_CASE("every named entity gives its bytes")
{
    const Replacements entities = Entities();
    CHECK(entities.size() == 204);
    for (const auto& entity : entities) {
        CAPTURE(entity.first);
        CHECK(Expanded("a" + entity.first + "z") == "a" + entity.second + "z");
    }
}

TEST_CASE("doubled marks and character references are replaced, once")
{
    const Replacements cases = {
        {"!!!", "!!"},
        {"&&&", "&&"},
        {"!!w", "!w"},
        {"&&lt;", "&lt;"},
        {"&amp;lt;", "&lt;"},
        {"!&lt;", "!<"},
        {"&#33;w", "!w"},
        {"&#65;&#0065;&#x41;&#X41;", "AAAA"},
        {"&#xaF;&#xFa;", "\xAF\xFA"},
        {"&#127;&#128;&#129;&#255;", "\x81\x80\x81\xFF"},
        {"a&#0;b", "a"},
    };
    for (const auto& [text, expected] : cases)
        CHECK(Expanded(text) == expected);
}

TEST_CASE("what is no complete sequence stays as it is")
{
    for (const std::string text :
         {"",        "end!",  "end&",  "!q",    "!W",   "&Cancel", "&lt",     "&alpha;",
          "&;",      "&#",    "&#;",   "&#x;",  "&#65", "&#256;",  "&#x100;", "&#4294967361;",
          "&#0x41;", "&#4A;", "&#xG;", "&\xE4;"})
        CHECK(Expanded(text) == text);
    CHECK(std::string(ExpandText(nullptr)) == "");
}

TEST_CASE("the result is cut at 1023 bytes, even inside a replacement")
{
    const std::string almost(1022, 'x');
    gRuntime->imageWidth = 640;
    CHECK(Expanded(std::string(1100, 'x')) == almost + "x");
    CHECK(Expanded(almost + "&CRLF;") == almost + "\r");
    CHECK(Expanded(almost + "!w") == almost + "6");
    CHECK(Expanded(almost + "x&#65;!w") == almost + "x");
}

TEST_CASE("macros give the facts of the run")
{
    Rig rig(NoiseImage(17, 9));
    rig.InPixelStep([] {
        CHECK(Expanded("!w x !h, mode !m, zoom !z") == "17 x 9, mode 3, zoom 0");

        const auto year = [] {
            const time_t now = time(nullptr);
            return std::to_string(localtime(&now)->tm_year + 1900);
        };
        const std::string before = year(), expanded = Expanded("!Y");
        CHECK((expanded == before || expanded == year()));

        for (const auto& [macro, text] : SetUpMacros())
            CHECK(Expanded("<" + macro + ">") == "<" + text + ">");
    });
}

TEST_CASE("a title loses one trailing ellipsis, and is cut at 511 characters")
{
    const std::string kept(511, 'x');
    const Replacements cases = {
        {"Blur...", "Blur"},
        {"...", ""},
        {"..", ".."},
        {"a......", "a..."},
        {"a...b", "a...b"},
        {"a\x85", "a\x85"},
        {kept + "yz", kept},
        {kept + "yz...", kept},
        {kept.substr(1) + "...", kept.substr(1)},
    };
    for (const auto& [title, expected] : cases)
        CHECK(std::string(StripTrailingEllipsis(title.c_str())) == expected);
}

TEST_CASE("a result can be passed in again")
{
    CopyText(gRuntime->filterTitle, "A long title...");
    CHECK(std::string(ExpandText(ExpandText("!!t, &amp;lt;"))) == "A long title, <");
    CHECK(std::string(ExpandText(StripTrailingEllipsis("!t and !t..."))) == "A long title and A long title");
    CHECK(std::string(StripTrailingEllipsis(StripTrailingEllipsis("a......"))) == "a");
}

TEST_CASE("random and damaged texts expand as a model says, and are not read beyond their end")
{
    Rig rig;
    rig.InPixelStep([] {
        Replacements sequences = SetUpMacros();
        Texts pieces = {"!", "&",  ";",   "&#",     "&#x",    "&#X", "0", "25",
                        "5", "6;", "7f;", "&#255;", "&#x0A;", "!!",  "&&"};
        for (const auto& macro : sequences)
            pieces.push_back(macro.first);
        const size_t commonPieces = pieces.size();
        for (const auto& entity : Entities()) {
            pieces.push_back(entity.first);
            sequences.insert(entity);
        }
        sequences.insert({{"!!", "!"}, {"&&", "&"}});

        constexpr size_t Room = 8192;
        const FencedBuffer page(Room);
        std::mt19937 random(1);
        for (int round = 0; round < 10000; ++round) {
            std::string text;
            for (size_t left = 1 + random() % (round % 50 ? 12 : 400); left > 0; --left)
                text += pieces[random() % (random() % 3 ? commonPieces : pieces.size())];
            for (size_t left = random() % 4; left > 0 && !text.empty(); --left)
                text.replace(random() % text.size(), random() % 3, random() % 2, char(1 + random() % 255));
            if (text.find("!Y") != std::string::npos)
                continue;

            char* atFence = reinterpret_cast<char*>(page.data()) + Room - text.size() - 1;
            memcpy(atFence, text.c_str(), text.size() + 1);
            CAPTURE(text);
            CHECK(std::string(ExpandText(atFence)) == Modelled(text, sequences));
        }
    });
}
