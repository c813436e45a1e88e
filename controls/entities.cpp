#include "controls/entities.h"

#include <algorithm>
#include <cstring>
#include <iterator>

namespace {

// Characters that Windows-1252 lacks get a byte of similar shape.
// clang-format off
constexpr Entity EntityTable[] = {
    {"&AElig;", "\xC6"},     {"&Aacute;", "\xC1"},    {"&Acirc;", "\xC2"},     {"&Agrave;", "\xC0"},
    {"&Alpha;", "A"},        {"&Aring;", "\xC5"},     {"&Atilde;", "\xC3"},    {"&Auml;", "\xC4"},
    {"&BEL;", "\x07"},       {"&BS;", "\x08"},        {"&Beta;", "B"},         {"&CR;", "\x0D"},
    {"&CRLF;", "\x0D\x0A"},  {"&Ccedil;", "\xC7"},    {"&Chi;", "X"},          {"&Colon;", "::"},
    {"&Dagger;", "\x87"},    {"&ESC;", "\x1B"},       {"&ETH;", "\xD0"},       {"&Eacute;", "\xC9"},
    {"&Ecirc;", "\xCA"},     {"&Egrave;", "\xC8"},    {"&Epsilon;", "E"},      {"&Eta;", "H"},
    {"&Euml;", "\xCB"},      {"&Exclam;", "\x13"},    {"&FF;", "\x0C"},        {"&HT;", "\x09"},
    {"&Iacute;", "\xCD"},    {"&Icirc;", "\xCE"},     {"&Igrave;", "\xCC"},    {"&Iota;", "I"},
    {"&Iuml;", "\xCF"},      {"&Kappa;", "K"},        {"&LF;", "\x0A"},        {"&Mu;", "M"},
    {"&Ntilde;", "\xD1"},    {"&Nu;", "N"},           {"&OElig;", "\x8C"},     {"&Oacute;", "\xD3"},
    {"&Ocirc;", "\xD4"},     {"&Ograve;", "\xD2"},    {"&Omicron;", "O"},      {"&Oslash;", "\xD8"},
    {"&Otilde;", "\xD5"},    {"&Ouml;", "\xD6"},      {"&Prime;", "\""},       {"&Rho;", "P"},
    {"&Scaron;", "\x8A"},    {"&THORN;", "\xDE"},     {"&Tau;", "T"},          {"&Uacute;", "\xDA"},
    {"&Ucirc;", "\xDB"},     {"&Ugrave;", "\xD9"},    {"&Upsilon;", "Y"},      {"&Uuml;", "\xDC"},
    {"&VT;", "\x0B"},        {"&Yacute;", "\xDD"},    {"&Yuml;", "\x9F"},      {"&Zcaron;", "\x8E"},
    {"&Zeta;", "Z"},         {"&aacute;", "\xE1"},    {"&acirc;", "\xE2"},     {"&acute;", "\xB4"},
    {"&aelig;", "\xE6"},     {"&agrave;", "\xE0"},    {"&amp;", "&"},          {"&apos;", "'"},
    {"&aring;", "\xE5"},     {"&atilde;", "\xE3"},    {"&auml;", "\xE4"},      {"&bdquo;", "\x84"},
    {"&beta;", "\xDF"},      {"&blk14;", "\x0F"},     {"&boxdl;", "\x02"},     {"&boxdr;", "\x01"},
    {"&boxh;", "\x06"},      {"&boxhd;", "\x16"},     {"&boxhu;", "\x15"},     {"&boxul;", "\x04"},
    {"&boxur;", "\x03"},     {"&boxv;", "\x05"},      {"&boxvh;", "\x10"},     {"&boxvl;", "\x17"},
    {"&boxvr;", "\x19"},     {"&brvbar;", "\xA6"},    {"&bull2;", "\x07"},     {"&bull3;", "\x7F"},
    {"&bull4;", "\x81"},     {"&bull;", "\x95"},      {"&ccedil;", "\xE7"},    {"&cedil;", "\xB8"},
    {"&cent;", "\xA2"},      {"&circ;", "\x88"},      {"&colone;", ":="},      {"&copy;", "\xA9"},
    {"&crarr;", "\x11\x04"}, {"&curren;", "\xA4"},    {"&dagger;", "\x86"},    {"&deg;", "\xB0"},
    {"&divide;", "\xF7"},    {"&eacute;", "\xE9"},    {"&ecirc;", "\xEA"},     {"&egrave;", "\xE8"},
    {"&empty;", "\xD8"},     {"&emsp;", " "},         {"&ensp;", " "},         {"&eth;", "\xF0"},
    {"&euml;", "\xEB"},      {"&euro;", "\x80"},      {"&female;", "\x0C"},    {"&fnof;", "\x83"},
    {"&frac12;", "\xBD"},    {"&frac14;", "\xBC"},    {"&frac34;", "\xBE"},    {"&frasl;", "/"},
    {"&ge;", ">="},          {"&gt;", ">"},           {"&hellip;", "\x85"},    {"&iacute;", "\xED"},
    {"&ibull2;", "\x08"},    {"&icirc;", "\xEE"},     {"&iexcl;", "\xA1"},     {"&igrave;", "\xEC"},
    {"&image;", "I"},        {"&iquest;", "\xBF"},    {"&iuml;", "\xEF"},      {"&laquo;", "\xAB"},
    {"&larr;", "\x1B"},      {"&ldquo;", "\x93"},     {"&le;", "<="},          {"&lowast;", "*"},
    {"&lsaquo;", "\x8B"},    {"&lsquo;", "\x91"},     {"&lt;", "<"},           {"&ltrif;", "\x11"},
    {"&macr;", "\xAF"},      {"&male;", "\x0B"},      {"&mdash;", "\x97"},     {"&micro;", "\xB5"},
    {"&middot;", "\xB7"},    {"&minus;", "\x96"},     {"&mu;", "\xB5"},        {"&nbsp;", "\xA0"},
    {"&ndash;", "\x96"},     {"&ne;", "!="},          {"&not;", "\xAC"},       {"&ntilde;", "\xF1"},
    {"&oacute;", "\xF3"},    {"&ocirc;", "\xF4"},     {"&oelig;", "\x9C"},     {"&ograve;", "\xF2"},
    {"&oline;", "\xAF"},     {"&omicron;", "o"},      {"&ordf;", "\xAA"},      {"&ordm;", "\xBA"},
    {"&oslash;", "\xF8"},    {"&otilde;", "\xF5"},    {"&ouml;", "\xF6"},      {"&para;", "\xB6"},
    {"&permil;", "\x89"},    {"&pilcrow;", "\x14"},   {"&plusmn;", "\xB1"},    {"&pound;", "\xA3"},
    {"&prime;", "'"},        {"&quot;", "\""},        {"&raquo;", "\xBB"},     {"&rarr;", "\x1A"},
    {"&rdquo;", "\x94"},     {"&real;", "R"},         {"&reg;", "\xAE"},       {"&rsaquo;", "\x9B"},
    {"&rsquo;", "\x92"},     {"&sbquo;", "\x82"},     {"&scaron;", "\x9A"},    {"&sdot;", "\xB7"},
    {"&sect;", "\xA7"},      {"&shy;", ""},           {"&sim;", "~"},          {"&sup0;", "\xBA"},
    {"&sup1;", "\xB9"},      {"&sup2;", "\xB2"},      {"&sup3;", "\xB3"},      {"&szlig;", "\xDF"},
    {"&thinsp;", " "},       {"&thorn;", "\xFE"},     {"&tilde;", "\x98"},     {"&times;", "\xD7"},
    {"&trade;", "\x99"},     {"&twonotes;", "\x0E"},  {"&uacute;", "\xFA"},    {"&uarr;", "\x18"},
    {"&ucirc;", "\xFB"},     {"&ugrave;", "\xF9"},    {"&uml;", "\xA8"},       {"&uuml;", "\xFC"},
    {"&varr;", "\x12"},      {"&weierp;", "P"},       {"&yacute;", "\xFD"},    {"&yen;", "\xA5"},
    {"&yuml;", "\xFF"},      {"&zcaron;", "\x9E"},    {"&zwj;", ""},           {"&zwnj;", ""},
};
// clang-format on

constexpr char FirstLetter(const Entity& entity)
{
    return entity.name[1];
}

static_assert(std::ranges::is_sorted(EntityTable, {}, FirstLetter));

} // namespace

const Entity* FindEntity(const char* text)
{
    const Entity* entity = std::ranges::lower_bound(EntityTable, text[1], {}, FirstLetter);
    for (; entity != std::end(EntityTable) && FirstLetter(*entity) == text[1]; ++entity) {
        if (strncmp(text, entity->name, strlen(entity->name)) == 0)
            return entity;
    }
    return nullptr;
}
