// The shipped files, as an editor sees them before it calls anything.
#include <fstream>
#include <set>

#include "tests/support/rig.h"

using namespace std::string_literals;

namespace {

using Bytes = std::string;

// The language the resources are looked up in, 0x0409. The version resource names the same one in
// its "040904B0" and Translation entries.
constexpr WORD UsEnglish = 1033;

// Full filters differ from the lean ones in two ways checked below: their menu name ends in "..."
// and they may import three more libraries.
bool IsFull(const std::string& name)
{
    return std::ranges::count(FullFilters, name) != 0;
}

// The lowest bytes of the value in little-endian order, so size may be at most 4. Number(11, 4) is
// 0B 00 00 00.
Bytes Number(uint32_t value, size_t size)
{
    return {reinterpret_cast<const char*>(&value), size};
}

// The length goes into a single byte in front, so the text may have at most 255 characters.
Bytes Counted(const std::string& text)
{
    return char(text.size()) + text;
}

// Pads with zeros up to a multiple of four: 9 bytes become 12, and 8 stay 8.
Bytes Aligned(Bytes bytes)
{
    bytes.resize((bytes.size() + 3) / 4 * 4);
    return bytes;
}

// With its terminator. The text is Latin-1.
Bytes Wide(const std::string& text)
{
    Bytes bytes;
    for (const char character : text + '\0')
        bytes += {character, '\0'};
    return bytes;
}

// Copies the resource, so the bytes outlive the module. One that is not found comes back empty and
// fails the later comparison of sizes.
Bytes ResourceOf(const Module& module, const char* type, int id)
{
    HMODULE library = module.library.get();
    HRSRC found = FindResourceExA(library, type, MAKEINTRESOURCEA(id), UsEnglish);
    if (!found)
        return {};
    return {static_cast<const char*>(LockResource(LoadResource(library, found))),
            SizeofResource(library, found)};
}

// Reports positions and not the bytes themselves, which would be unreadable. The first check holds
// when all of the expected bytes are there in order, the second when nothing follows them. "abd"
// against "abc" reports 2.
void CheckBytes(const Bytes& actual, const Bytes& expected)
{
    const size_t firstDifference = std::ranges::mismatch(actual, expected).in1 - actual.begin();
    CHECK(firstDifference == expected.size());
    CHECK(actual.size() == expected.size());
}

// Builds one node of the version tree, whose children must be finished nodes. "CompanyName" with
// "Quenmark" takes 6 bytes of heading and 24 of key, padded to 32, then 18 of value: 50 in all.
Bytes VersionNode(const std::string& key, const Bytes& value, bool text,
                  const std::vector<Bytes>& children = {})
{
    Bytes node =
        Aligned("??" + Number(value.size() / (text ? 2 : 1), 2) + Number(text, 2) + Wide(key)) + value;
    // Padding goes in front of each child and never after the last, so a node's length does not
    // include padding that follows it.
    for (const Bytes& child : children)
        node = Aligned(node) + child;
    // Only now is the length known, with the children and the padding between them.
    return node.replace(0, 2, Number(node.size(), 2));
}

// A module's handle is the address it is loaded at, so an address relative to the image only has
// to be added to it. The pointer is good as long as the module stays loaded.
template <class Record>
const Record* At(const Module& module, DWORD address)
{
    return reinterpret_cast<const Record*>(reinterpret_cast<const char*>(module.library.get()) + address);
}

const IMAGE_NT_HEADERS32& HeadersOf(const Module& module)
{
    return *At<IMAGE_NT_HEADERS32>(module, At<IMAGE_DOS_HEADER>(module, 0)->e_lfanew);
}

// The entry has to be present: an address of zero would yield the start of the image.
template <class Record>
const Record* DirectoryOf(const Module& module, int entry)
{
    return At<Record>(module, HeadersOf(module).OptionalHeader.DataDirectory[entry].VirtualAddress);
}

// Loads each module for the length of its own check, with its name captured so that a failure
// tells which one it was.
void ForEachModule(const std::function<void(const std::string& name, const Module&)>& check)
{
    for (const std::string name : AllFilters) {
        CAPTURE(name);
        check(name, Module(ModuleFolder(), name));
    }
}

} // namespace

TEST_CASE("the property list is exact")
{
    ForEachModule([](const std::string& name, const Module& module) {
        // The s suffix matters here and below: without it the string would end at its first zero
        // byte.
        Bytes modes = "\x10\0\0\0"s;
        std::string enable = "in (PSHOP_ImageMode, RGBMode, RGB48Mode)";
        // Levelmend leaves out the 48-bit mode in the expression alone; its mode bytes are the
        // same as those of the others.
        if (name == "Levelmend")
            enable = "in (PSHOP_ImageMode, RGBMode)";
        if (name == "Alphadrop") {
            modes = "\x5F\xC0\0\0"s;
            enable = "in (PSHOP_ImageMode, GrayScaleMode, RGBMode,CMYKMode, HSLMode, HSBMode, "
                     "MultichannelMode, DuotoneMode, LabMode, RGB48Mode, Gray16Mode, Lab48Mode, CMYK64Mode, "
                     "DeepMultichannelMode, Duotone16Mode) || PSHOP_ImageDepth == 16";
        }

        // Four-character codes are stored backwards.
        const std::pair<const char*, Bytes> properties[] = {
            {"dnik", "MFB8"},
            {"eman", Aligned(Counted("Vardolix: " + name + (IsFull(name) ? "..." : "")) + '\0')},
            {"gtac", "\x08Quenmark\0\0\0"s},
            {"srev", "\0\0\4\0"s},
            {"68xw", "ENTRYPOINT\0\0"s},
            {"edom", modes},
            {"mtsh", Aligned("\0\0\0\0xldVxldV\x80\x3EVardolix: "s + name + " 2\0\0\0\0\0"s)},
            {"yllf", "\x80\0\0\0"s},
            {"lbne", Aligned(enable + '\0')},
            {"23sm", Number(2'000'000, 4) + Number(2'000'000, 4)},
            {"icif",
             {1, 1, 1, 0, 1, 1, 1, 0, 10, 1, 1, 0, 10, 1, 3, 0, 10, 1, 3, 0, 10, 1, 1, 0, 10, 1, 1, 0}},
        };
        // The last number is the count of properties and has to follow the table above.
        Bytes expected = Number(1, 2) + Number(0, 4) + Number(11, 4);
        // The stated size includes the zeros that pad the data to a multiple of four, since they
        // are already part of the data.
        for (const auto& [key, data] : properties)
            expected += "MIB8"s + key + Number(0, 4) + Number(data.size(), 4) + data;
        CheckBytes(ResourceOf(module, "PIPL", 16000), expected);
    });
}

TEST_CASE("the scripting terminology is exact")
{
    // The same for every module, so it is built once, outside the loop. It opens with the number
    // of parameters that follow.
    Bytes parameters = Number(256, 2);
    for (int id = 0; id < 256; ++id) {
        // Adding 1000 and dropping the first digit keeps the leading zeros: 12 becomes 1012 and
        // then "012".
        const std::string digits = std::to_string(1000 + id).substr(1);
        // The key and the type are stored backwards, like the codes of the property list.
        // Parameter 12 is named "ctl012" and followed by "2100gnol", which is "0012" and "long"
        // reversed.
        parameters += Counted("ctl" + digits) + Bytes(digits.rbegin(), digits.rend()) + "0gnol\0\0\0"s;
    }
    ForEachModule([&](const std::string& name, const Module& module) {
        const Bytes header = "\1\0\1\0\0\0\0\0\1\0"s;
        const Bytes suite = Counted("Quenmark") + Counted("Photo Effects") + "xldV\1\0\1\0\1\0"s;
        // The event's name is the only part that differs between modules. No padding goes between
        // the parts, so a longer name moves all that follows.
        const Bytes event = Counted("Vardolix: " + name) + Counted("Photo Effects") + "xldVxldV";
        // The round brackets make the tail six zero bytes; braces would make it two characters.
        const Bytes reply = "llun\0\0\0"s, directParameter = "RmI#\0\0\xB0"s, tail(6, '\0');
        CheckBytes(ResourceOf(module, "AETE", 16000),
                   header + suite + event + reply + directParameter + parameters + tail);
    });
}

TEST_CASE("the version resource is exact")
{
    // The order counts, as the entries are written one after the other in it.
    const std::pair<const char*, const char*> texts[] = {
        {"CompanyName", "Quenmark"},
        {"FileDescription", "Photoshop Plugin"},
        {"FileVersion", "1, 0, 10, 0"},
        {"InternalName", "Photoshop Plugin"},
        {"LegalCopyright", "Copyright Quenmark"},
        {"ProductName", "Photoshop Plugin"},
        {"ProductVersion", "1, 0, 10, 0"},
    };
    std::vector<Bytes> entries;
    for (const auto& [key, text] : texts)
        entries.push_back(VersionNode(key, Wide(text), true));

    constexpr DWORD One = 0x10000;
    const VS_FIXEDFILEINFO fixed = {0xFEEF04BD,       One,     One, 0, One, 0, 0, 0,
                                    VOS_NT_WINDOWS32, VFT_DLL, 0,   0, 0};
    // The strings sit two levels down, under a node named for language and code page. Translation
    // holds the same pair as two little-endian words, a binary value of four bytes.
    const Bytes expected = VersionNode(
        "VS_VERSION_INFO", {reinterpret_cast<const char*>(&fixed), sizeof fixed}, false,
        {VersionNode("StringFileInfo", "", true, {VersionNode("040904B0", "", true, entries)}),
         VersionNode("VarFileInfo", "", true, {VersionNode("Translation", "\x09\x04\xB0\x04", false)})});

    ForEachModule([&](const std::string&, const Module& module) {
        CheckBytes(ResourceOf(module, RT_VERSION, 1), expected);
    });
}

TEST_CASE("the string table is exact")
{
    const std::map<int, std::string> texts = {
        {1, "Quenmark\nVardolix image filters. Freeware.\nhttps://quenmark.example/"},
        {2, "Quenmark"},
        {3, "1.0.0"},
        {4, "7"},
        {16500, "AdvanceState() failed"},
        {16501, "The selected plug-in filter does not support the current image format."},
        {16502, "Could not complete your request because of a problem with the filter module interface."},
        {16990, "An integer is required between ^1 and ^2."},
        {16991, "A decimal number is required between ^1 and ^2."},
        {16992, "This plug-in requires Adobe Photoshop\xAE ^1 or later functionality."},
        {16993, "This plug-in is incompatible with this version of the host program."},
        {16994, R"(the required suite \'^0\' is unavailable)"},
        {16997, "This plug-in requires Adobe Photoshop 2.5 or later functionality"},
        {16998, "This plug-in is incompatible with this version of the host program"},
        {16999, "This plug-in requires Adobe Photoshop 2.5.2 or later functionality"},
    };

    // Sixteen strings to a block, each with its length and without a terminator.
    std::map<int, Bytes> blocks;
    for (const auto& entry : texts) {
        const int block = entry.first / 16;
        // Several texts can share a block, so it is emptied and built again for each of them;
        // appending would repeat it. Blocks are numbered from 1: text 16500 is in 16500 / 16 =
        // 1031, which is resource 1032.
        Bytes& bytes = blocks[block + 1] = {};
        for (int id = 16 * block; id < 16 * block + 16; ++id) {
            // Numbers without a text still take their place in the block, with a length of zero.
            const std::string text = texts.contains(id) ? texts.at(id) : "";
            // Wide adds a terminator, which is cut off again here. "7" becomes 01 00 37 00.
            bytes += Number(text.size(), 2) + Wide(text).substr(0, 2 * text.size());
        }
    }
    ForEachModule([&](const std::string&, const Module& module) {
        for (const auto& block : blocks) {
            CAPTURE(block.first);
            CheckBytes(ResourceOf(module, RT_STRING, block.first), block.second);
        }
    });
}

TEST_CASE("the banner and the preview cursor have their sizes")
{
    const Module module(ModuleFolder(), "Greyline");
    const Bytes banner = ResourceOf(module, RT_BITMAP, 134);
    // Bitmap rows are padded to a multiple of four bytes, so 342 pixels of one byte take 344.
    constexpr int Colors = 127, RowBytes = 344;
    // Required and not just checked, because the header is read from these bytes next.
    REQUIRE(banner.size() == sizeof(BITMAPINFOHEADER) + Colors * sizeof(RGBQUAD) + 195 * RowBytes);
    const auto& header = *reinterpret_cast<const BITMAPINFOHEADER*>(banner.data());
    CHECK(std::vector<LONG>{header.biWidth, header.biHeight, header.biBitCount} ==
          std::vector<LONG>{342, 195, 8});
    CHECK(std::vector{header.biCompression, header.biClrUsed} == std::vector<DWORD>{BI_RGB, Colors});
    CHECK(std::vector{header.biXPelsPerMeter, header.biYPelsPerMeter} == std::vector<LONG>{2834, 2834});

    // After six bytes of heading, each entry of fourteen starts with the width and the doubled height.
    const Bytes cursors = ResourceOf(module, RT_GROUP_CURSOR, 103);
    // As a set, the sizes may come in any order and more than once.
    std::set<Bytes> sizes;
    for (size_t at = 6; at < cursors.size(); at += 14)
        sizes.insert(cursors.substr(at, 4));
    CHECK((sizes == std::set<Bytes>{{32, 0, 64, 0}, {48, 0, 96, 0}, {64, 0, char(128), 0}}));
}

TEST_CASE("a module is a small, stripped, relocatable 32-bit library with one export")
{
    ForEachModule([](const std::string& name, const Module& module) {
        // Opened at its end, so that the position is the size of the file.
        std::ifstream file(ModuleFolder() + "\\" + name + ".8bf", std::ios::binary | std::ios::ate);
        CHECK(std::streamoff(file.tellg()) <= 300'000);

        const IMAGE_NT_HEADERS32& headers = HeadersOf(module);
        const IMAGE_DATA_DIRECTORY* directories = headers.OptionalHeader.DataDirectory;
        CHECK(headers.FileHeader.Machine == IMAGE_FILE_MACHINE_I386);
        CHECK((headers.FileHeader.Characteristics & IMAGE_FILE_DLL) != 0);
        CHECK(headers.FileHeader.NumberOfSymbols == 0);
        CHECK(directories[IMAGE_DIRECTORY_ENTRY_DEBUG].Size == 0);
        CHECK(directories[IMAGE_DIRECTORY_ENTRY_BASERELOC].Size != 0);

        // Windows, unlike Wine, would refuse the guards' handler in a file that is marked as having no
        // handlers or that lists its safe ones.
        CHECK(headers.OptionalHeader.DllCharacteristics ==
              (IMAGE_DLLCHARACTERISTICS_DYNAMIC_BASE | IMAGE_DLLCHARACTERISTICS_NX_COMPAT));
        CHECK(directories[IMAGE_DIRECTORY_ENTRY_LOAD_CONFIG].Size == 0);

        const auto& exports = *DirectoryOf<IMAGE_EXPORT_DIRECTORY>(module, IMAGE_DIRECTORY_ENTRY_EXPORT);
        CHECK(exports.NumberOfFunctions == 1);
        // Two steps: the export directory points to a list of addresses, and the first of these
        // points to the name.
        CHECK(At<char>(module, *At<DWORD>(module, exports.AddressOfNames)) == "ENTRYPOINT"s);
    });
}

TEST_CASE("a module needs only Windows' own libraries, and a lean one neither the registry nor the shell")
{
    ForEachModule([](const std::string& name, const Module& module) {
        std::set<std::string> allowed = {"comctl32.dll", "gdi32.dll", "kernel32.dll", "msvcrt.dll",
                                         "user32.dll"};
        if (IsFull(name))
            allowed.insert({"advapi32.dll", "ole32.dll", "shell32.dll"});

        const auto* import = DirectoryOf<IMAGE_IMPORT_DESCRIPTOR>(module, IMAGE_DIRECTORY_ENTRY_IMPORT);
        // Without at least one import the loop below would check nothing and still pass.
        REQUIRE(import->Name != 0);
        // The list has no count; it ends with an entry whose name address is zero.
        for (; import->Name; ++import) {
            std::string library = At<char>(module, import->Name);
            // The spelling of import names varies in case. The change is made in a copy, not in
            // the loaded image.
            CharLowerA(library.data());
            CHECK_MESSAGE(allowed.contains(library), library);
        }
    });
}
