#include "tests/controls/fixtures.h"

#include <optional>
#include <random>
#include <utility>

#include "controls/create.h"
#include "controls/images.h"
#include "controls/metafiles.h"
#include "controls/placement.h"
#include "controls/store.h"
#include "dialog/procedure.h"
#include "host/globals.h"
#include "host/scoped.h"
#include "tests/support/census.h"

namespace {

using Bytes = std::string;

Bytes BytesOf(const auto& record)
{
    return {reinterpret_cast<const char*>(&record), sizeof record};
}

Bytes Patched(Bytes bytes, size_t offset, uint32_t word)
{
    return bytes.replace(offset, sizeof word, BytesOf(word));
}

// The colours go row by row from the top. An icon's header counts the rows of its mask too.
Bytes Dib(int width, const std::vector<COLORREF>& colors, int heightFactor = 1)
{
    const int height = int(colors.size()) / width;
    Bytes dib = BytesOf(BITMAPINFOHEADER{sizeof(BITMAPINFOHEADER), width, height * heightFactor, 1, 32,
                                         BI_RGB, 0, 0, 0, 0, 0});
    for (int y = height - 1; y >= 0; --y) {
        for (int x = 0; x < width; ++x) {
            const COLORREF color = colors[y * width + x];
            dib += BytesOf(RGBQUAD{GetBValue(color), GetGValue(color), GetRValue(color), BYTE(color >> 24)});
        }
    }
    return dib;
}

constexpr int Side = 20;

// With an alpha channel, which makes a themed static keep a copy of its own.
std::vector<COLORREF> Square(COLORREF color)
{
    return std::vector<COLORREF>(Side * Side, color | 0xFF000000);
}

Bytes BitmapFile(const Bytes& dib)
{
    constexpr DWORD Header = sizeof(BITMAPFILEHEADER);
    return BytesOf(BITMAPFILEHEADER{MAKEWORD('B', 'M'), Header + DWORD(dib.size()), 0, 0,
                                    Header + sizeof(BITMAPINFOHEADER)}) +
           dib;
}

Bytes IconDib(COLORREF color)
{
    return Dib(Side, Square(color), 2) + Bytes(Side * sizeof(DWORD), '\0');
}

// Of one icon. There follows its offset in a file, or its number in a module.
Bytes IconDirectory()
{
    const WORD fields[] = {0, IMAGE_ICON, 1, MAKEWORD(Side, Side), 0, 1, 32};
    return BytesOf(fields) + BytesOf(DWORD(IconDib(Black).size()));
}

Bytes IconFile(COLORREF color)
{
    return IconDirectory() + BytesOf(DWORD(IconDirectory().size() + sizeof(DWORD))) + IconDib(color);
}

void DrawSquare(HDC dc, COLORREF color)
{
    const ScopedBrush brush(CreateSolidBrush(color));
    HGDIOBJ old = SelectObject(dc, brush.get());
    for (int inset = 0; inset < 4; ++inset)
        Rectangle(dc, inset, inset, Side - inset, Side - inset);
    SelectObject(dc, old);
}

Bytes EnhancedMetafile(COLORREF color)
{
    HDC dc = CreateEnhMetaFileA(nullptr, nullptr, nullptr, nullptr);
    DrawSquare(dc, color);
    const Scoped<HENHMETAFILE, DeleteEnhMetaFile> metafile(CloseEnhMetaFile(dc));
    Bytes bytes(GetEnhMetaFileBits(metafile.get(), 0, nullptr), '\0');
    GetEnhMetaFileBits(metafile.get(), bytes.size(), reinterpret_cast<BYTE*>(bytes.data()));
    return bytes;
}

Bytes WindowsMetafile(COLORREF color)
{
    HDC dc = CreateMetaFileA(nullptr);
    SetWindowExtEx(dc, Side, Side, nullptr);
    DrawSquare(dc, color);
    const Scoped<HMETAFILE, DeleteMetaFile> metafile(CloseMetaFile(dc));
    Bytes bytes(GetMetaFileBitsEx(metafile.get(), 0, nullptr), '\0');
    GetMetaFileBitsEx(metafile.get(), bytes.size(), bytes.data());
    return bytes;
}

Bytes Placeable(const Bytes& metafile)
{
    return Patched(Bytes(22, '\0'), 0, 0x9AC6CDD7) + metafile;
}

// A Windows metafile that says it has so many words, in so many bytes.
Bytes Claiming(uint32_t words, size_t size)
{
    Bytes bytes = Patched(WindowsMetafile(Red), offsetof(METAHEADER, mtSize), words);
    bytes.resize(size);
    return bytes;
}

// A Windows metafile with this record before its others.
Bytes StartingWith(const Bytes& record)
{
    const Bytes bytes = WindowsMetafile(Red).insert(sizeof(METAHEADER), record);
    return Patched(bytes, offsetof(METAHEADER, mtSize), bytes.size() / sizeof(WORD));
}

// A record that draws a bitmap of 64 MB, and holds only its header.
Bytes HollowBitmapRecord()
{
    constexpr WORD Huge = 4096;
    const WORD fields[] = {34,
                           0,
                           META_STRETCHDIB,
                           LOWORD(SRCCOPY),
                           HIWORD(SRCCOPY),
                           DIB_RGB_COLORS,
                           Huge,
                           Huge,
                           0,
                           0,
                           Side,
                           Side,
                           0,
                           0};
    return BytesOf(fields) +
           BytesOf(BITMAPINFOHEADER{sizeof(BITMAPINFOHEADER), Huge, Huge, 1, 32, BI_RGB, 0, 0, 0, 0, 0});
}

// Finds files in the temporary folder.
struct PictureRig : Rig {
    PictureRig() { SetEnvironmentVariableA("ZK_PATH", TempPath().c_str()); }
};

struct Resource {
    const char *type, *name;
    Bytes bytes;
};

// Runs the body as if our module held these resources.
void WithResources(std::vector<Resource> resources, const std::function<void()>& body)
{
    const std::string path = TempPath("resources.dll");
    REQUIRE(CopyFileA((ModuleFolder() + "\\Hueback.8bf").c_str(), path.c_str(), FALSE));
    HANDLE update = BeginUpdateResourceA(path.c_str(), FALSE);
    for (auto& [type, name, bytes] : resources)
        UpdateResourceA(update, type, name, LANG_NEUTRAL, bytes.data(), bytes.size());
    REQUIRE(EndUpdateResourceA(update, FALSE));

    const ScopedLibrary module(LoadLibraryExA(path.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE));
    HINSTANCE own = std::exchange(gModuleInstance, module.get());
    body();
    gModuleInstance = own;
}

struct Shower {
    ControlKind kind;
    uint32_t style;
    UINT getMessage, imageType;

    // The control's id is its kind.
    void Create() const { CreateControl(kind, kind, "", 300, 5 + 35 * (kind % 5), 32, 32, style); }
    HWND Window() const { return Control(kind).mainWindow; }
    HANDLE Picture() const { return HANDLE(SendMessageA(Window(), getMessage, imageType, 0)); }

    bool Exists(HANDLE picture) const
    {
        if (imageType == IMAGE_ICON)
            return DrawIcon(Scoped<HDC, DeleteDC>(CreateCompatibleDC(nullptr)).get(), 0, 0, HICON(picture));
        return GetObjectType(picture) != 0;
    }
};

constexpr Shower Button = {PushButton, BS_BITMAP, BM_GETIMAGE, IMAGE_BITMAP};
constexpr Shower Bitmap = {BitmapImage, SS_BITMAP, STM_GETIMAGE, IMAGE_BITMAP};
constexpr Shower Icon = {IconImage, SS_ICON, STM_GETIMAGE, IMAGE_ICON};
constexpr Shower Metafile = {MetafileImage, SS_ENHMETAFILE, STM_GETIMAGE, IMAGE_ENHMETAFILE};

COLORREF ShownColor(const Shower& shower)
{
    const Image shown = Screenshot(shower.Window());
    return shower.kind == BitmapImage ? ColorAt(shown, Side / 2, Side / 2) : ColorAtCentre(shower.Window());
}

bool DrawItem(HWND dialog, int id, UINT action = ODA_DRAWENTIRE)
{
    HWND window = Control(id).mainWindow;
    const ScopedDc dc(window);
    const DRAWITEMSTRUCT item = {ODT_STATIC, UINT(MainItemBase + id), 0, action, 0, window,
                                 dc,         ClientRectOf(window),    0};
    return FilterDialogProc(dialog, WM_DRAWITEM, item.CtlID, LPARAM(&item));
}

} // namespace

TEST_CASE(
    "a picture shows in its control's place until it is replaced, removed, or its control or dialog ends")
{
    std::optional<CommonControls6> themed;
    SUBCASE("with classic controls") {}
    SUBCASE("with themed controls")
    {
        themed.emplace();
    }

    const struct {
        Shower shower;
        Bytes red, green;
    } cases[] = {
        {Button, BitmapFile(Dib(Side, Square(Red))), BitmapFile(Dib(Side, Square(Green)))},
        {Bitmap, BitmapFile(Dib(Side, Square(Red))), BitmapFile(Dib(Side, Square(Green)))},
        {Icon, IconFile(Red), IconFile(Green)},
        {Metafile, EnhancedMetafile(Red), WindowsMetafile(Green)},
    };
    std::vector<HANDLE> lastPictures;
    PictureRig().InDialog([&](HWND dialog) {
        for (const auto& row : cases) {
            const Shower& shower = row.shower;
            const int id = shower.kind;
            CAPTURE(id);
            WriteTempFile("red", row.red);
            WriteTempFile("green", row.green);
            shower.Create();
            const Box place = BoxOf(Control(id));

            CHECK(SetControlImage(id, "red") == 1);
            CHECK(ShownColor(shower) == Red);
            CHECK(BoxOf(Control(id)) == place);
            CHECK(PixelBoxOf(shower.Window()) == InPixels(dialog, place));

            HANDLE picture = shower.Picture();
            CHECK(shower.Exists(picture));
            CHECK(SetControlImage(id, "green") == 1);
            CHECK(ShownColor(shower) == Green);
            CHECK_FALSE(shower.Exists(picture));

            CHECK(SetControlImage(id, Control(id).imageName) == 1);
            picture = shower.Picture();
            CHECK(SetControlImage(id, "") == 1);
            CHECK(shower.Picture() == nullptr);
            CHECK_FALSE(shower.Exists(picture));

            SetControlImage(id, "red");
            picture = shower.Picture();
            shower.Create();
            CHECK_FALSE(shower.Exists(picture));

            SetControlImage(id, "red");
            lastPictures.push_back(shower.Picture());
        }
    });
    for (size_t row = 0; row < lastPictures.size(); ++row)
        CHECK_FALSE(cases[row].shower.Exists(lastPictures[row]));
}

TEST_CASE("the module's resource is preferred to a file of the same name")
{
    const std::vector<Resource> resources = {
        {RT_BITMAP, "BITMAP", Dib(Side, Square(Blue))},
        {RT_GROUP_ICON, "ICON", IconDirectory() + BytesOf(WORD(77))},
        {RT_ICON, MAKEINTRESOURCEA(77), IconDib(Blue)},
        {"ZKMETAFILE", "ENHANCED", EnhancedMetafile(Blue)},
        {"ZKMETAFILE", "PLACEABLE", Placeable(WindowsMetafile(Blue))},
    };
    const struct {
        Shower shower;
        const char* name;
        Bytes file;
    } cases[] = {
        {Bitmap, "bitmap", BitmapFile(Dib(Side, Square(Red)))},
        {Icon, "icon", IconFile(Red)},
        {Metafile, "enhanced", EnhancedMetafile(Red)},
        {Metafile, "placeable", Placeable(WindowsMetafile(Red)) + "What follows the end"},
    };
    PictureRig().InDialog([&](HWND) {
        for (const auto& row : cases) {
            INFO(std::string(row.name));
            WriteTempFile(row.name, row.file);
            row.shower.Create();
            CHECK(SetControlImage(row.shower.kind, row.name) == 1);
            CHECK(ShownColor(row.shower) == Red);
            WithResources(resources, [&] { CHECK(SetControlImage(row.shower.kind, row.name) == 1); });
            CHECK(ShownColor(row.shower) == Blue);
        }
    });
}

TEST_CASE("a missing or broken picture is reported, and leaves the control empty")
{
    const Bytes bitmap = BitmapFile(Dib(Side, Square(Red))), enhanced = EnhancedMetafile(Red);
    const struct {
        Shower shower;
        const char* noun;
        std::optional<Bytes> file;
        std::string reason = "";
    } cases[] = {
        {Button, "bitmap", std::nullopt},
        {Bitmap, "bitmap", ""},
        {Bitmap, "bitmap", enhanced},
        {Icon, "icon", std::nullopt},
        {Icon, "icon", bitmap},
        {Metafile, "metafile", std::nullopt},
        {Metafile, "metafile", "", "Metafile is too short (0 bytes)"},
        {Metafile, "metafile", enhanced.substr(0, 99), "Metafile is too short (99 bytes)"},
        {Metafile, "metafile", enhanced.substr(0, enhanced.size() - 4)},
        {Metafile, "metafile", Patched(enhanced, offsetof(EMR, nSize), 0)},
        {Metafile, "metafile", StartingWith(BytesOf(0x80000000) + BytesOf(WORD(META_SAVEDC)))},
        {Metafile, "metafile", StartingWith(HollowBitmapRecord())},
        {Metafile, "metafile", Claiming(51, 100), "Metafile is too small (100 instead of 102)"},
        {Metafile, "metafile", Placeable(Claiming(40, 78)), "Metafile is too small (78 instead of 80)"},
        {Metafile, "metafile", Claiming(0x80000020, 200),
         "Metafile is too small (200 instead of 2147483647)"},
    };
    PictureRig rig;
    rig.InDialog([&](HWND dialog) {
        for (const auto& row : cases) {
            INFO("case ", &row - cases);
            DeleteFileA(TempPath("100%s").c_str());
            if (row.file)
                WriteTempFile("100%s", *row.file);
            row.shower.Create();
            CHECK(SetControlImage(row.shower.kind, "100%s") == 0);
            CHECK(row.shower.Picture() == nullptr);
            CHECK(Control(row.shower.kind).imageName == std::string("100%s"));

            for (const SeenBox& box : rig.user.boxes) {
                CHECK(box.caption == "Error");
                CHECK(box.owner == dialog);
            }
            Texts expected = {row.reason, "Could not load " + std::string(row.noun) + " 100%s"};
            std::erase(expected, "");
            CHECK(rig.TakeBoxTexts() == expected);
        }

        WithResources({{"ZKMETAFILE", "SHORT", Claiming(9, 98)}, {"ZKMETAFILE", "SMALL", Claiming(61, 120)}},
                      [] {
                          CHECK(SetControlImage(MetafileImage, "short") == 0);
                          CHECK(SetControlImage(MetafileImage, "small") == 0);
                      });
        CHECK(rig.TakeBoxTexts() == Texts{"ZKMETAFILE resource is too short (98 bytes)",
                                          "Could not load metafile short",
                                          "ZKMETAFILE resource is too small (120 instead of 122)",
                                          "Could not load metafile small"});
    });
}

TEST_CASE("a picture that the window's style refuses is not kept")
{
    WriteTempFile("red", BitmapFile(Dib(Side, Square(Red))));
    PictureRig().InDialog([](HWND) {
        CreateControl(0, BitmapImage, "", 300, 5, 32, 32, SS_LEFT);
        SetControlImage(0, "red");
        const int objects = TakeCensus().gdiObjects;
        SetControlImage(0, "red");
        CHECK(TakeCensus().gdiObjects == objects);
    });
}

TEST_CASE("other kinds only store the name, cut to 260 characters")
{
    Rig().InDialog([](HWND) {
        CreateControl(0, TextLabel, "", -1, -1, -1, -1);
        CHECK(SetControlImage(0, std::string(300, 'n').c_str(), 9) == 1);
        CHECK(Control(0).imageName == std::string(260, 'n'));
        CHECK(Control(0).imageOption == 9);
        for (const int id : {-1, 1, ControlCount})
            CHECK(SetControlImage(id, "name") == 0);
    });
}

TEST_CASE(
    "an owner-drawn picture is stretched, and lets the background through where it has its corner's colour")
{
    constexpr COLORREF Corner = RGB(200, 10, 200), Near = RGB(200, 10, 199), Back = RGB(30, 130, 90);
    const std::vector<COLORREF> colors = {Corner, Red, Black, White, Near, Corner};
    WriteTempFile("masked", BitmapFile(Dib(3, colors)));

    std::vector<HANDLE> objects;
    const auto objectsOfPicture = [] {
        const ControlRecord& control = Control(0);
        return std::vector<HANDLE>{control.imageDc, control.maskDc, control.imageBitmap, control.maskBitmap};
    };
    const auto existing = [&] { return std::ranges::count_if(objects, GetObjectType); };

    PictureRig().InDialog([&](HWND dialog) {
        gParams->dialog.dialogBackColor = gParams->dialog.dialogBackColor2 = Back;
        Repaint(dialog);
        CreateControl(0, OwnerDrawnImage, "", 300, 20, 60, 40);
        CHECK_FALSE(DrawItem(dialog, 0));
        CHECK(SetControlImage(0, "masked") == 1);
        objects = objectsOfPicture();

        for (int drawing = 0; drawing < 2; ++drawing) {
            const Image shown = Screenshot(Control(0).mainWindow);
            for (int at = 0; at < 6; ++at) {
                CHECK(ColorAt(shown, at % 3 * (shown.width - 1) / 2, at / 3 * (shown.height - 1)) ==
                      (colors[at] == Corner ? Back : colors[at]));
            }
            Repaint(dialog);
            Repaint(Control(0).mainWindow);
        }
        CHECK(objectsOfPicture() == objects);

        CHECK(existing() == 4);
        SetControlImage(0, nullptr);
        CHECK(existing() == 0);

        SetControlImage(0, "masked");
        objects = objectsOfPicture();
        CHECK(existing() == 4);
    });
    CHECK(existing() == 0);
}

TEST_CASE("an owner-drawn picture is loaded by a full drawing, and a missing one is not tried again")
{
    PictureRig().InDialog([](HWND dialog) {
        for (const int id : {0, 1}) {
            CreateControl(id, OwnerDrawnImage, "", 300, 20 + 40 * id, 32, 32, 0, 0, 0, StateEnabled);
            SetControlImage(id, "late");
            CHECK(DrawItem(dialog, id, ODA_FOCUS));
            CHECK_FALSE(DrawItem(dialog, id));
        }

        WriteTempFile("late", BitmapFile(Dib(2, {Blue, Red})));
        CHECK(DrawItem(dialog, 0));
        CHECK(Control(0).imageDc == nullptr);

        SetControlImage(0, "late");
        CHECK(DrawItem(dialog, 0));
        CHECK(Control(0).imageInfo.bmWidth == 2);
    });
}

TEST_CASE("random and mutated metafiles are loaded or refused without a fault")
{
    const Bytes seeds[] = {EnhancedMetafile(Red), WindowsMetafile(Red), Placeable(WindowsMetafile(Red))};
    constexpr uint32_t Extremes[] = {0,          1,          50,         0xFFFF,    0x7FFFFFFF,
                                     0x80000000, 0x80000020, 0xFFFFFFFF, 0x9AC6CDD7};
    std::minstd_rand random(1);
    const auto mutated = [&](Bytes bytes) {
        for (int left = 1 + random() % 3; left > 0; --left) {
            const size_t at = random() % (bytes.size() - 4);
            if (random() % 2)
                bytes[at] = char(random());
            else
                bytes = Patched(bytes, at & ~1, Extremes[random() % std::size(Extremes)]);
        }
        if (random() % 16 == 0)
            bytes.resize(random() % (2 * bytes.size()));
        if (random() % 32 == 0)
            std::ranges::generate(bytes, std::ref(random));
        return bytes;
    };

    PictureRig rig;
    rig.InPixelStep([&] {
        int loaded = 0;
        for (int round = 0; round < 500; ++round) {
            WriteTempFile("mutant", mutated(seeds[round % std::size(seeds)]));
            HENHMETAFILE metafile = LoadMetafile("mutant");
            loaded += metafile && DeleteEnhMetaFile(metafile);
        }
        CHECK(loaded > 100);
        CHECK(rig.user.boxes.size() > 10);
        for (const std::string& text : rig.TakeBoxTexts())
            CHECK(text.starts_with("Metafile is too s"));
    });
}
