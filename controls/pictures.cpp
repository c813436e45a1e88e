/*
 * Loads pictures, hands them to windows and frees them, and draws the owner-drawn kind with a
 * transparent background. For the kinds in the table the window itself holds the picture:
 * AttachPicture puts it in and ReleasePicture takes it out again. An OwnerDrawnImage keeps its
 * picture and a mask in memory DCs in the record. LoadMaskedPicture builds them at the first full
 * draw, and DrawMaskedPicture combines them with what is on the target.
 */
#include "controls/pictures.h"

#include "dialog/search_path.h"
#include "host/globals.h"

namespace {

constexpr PictureKind PictureKinds[] = {
    {PushButton, BM_SETIMAGE, IMAGE_BITMAP, "Could not load bitmap %s"},
    {BitmapImage, STM_SETIMAGE, IMAGE_BITMAP, "Could not load bitmap %s"},
    {IconImage, STM_SETIMAGE, IMAGE_ICON, "Could not load icon %s"},
    {MetafileImage, STM_SETIMAGE, IMAGE_ENHMETAFILE, "Could not load metafile %s"},
};

constexpr DWORD DestinationAndNotSource = 0x220326;

// Stands in for a bitmap that could not be loaded, so that it is not tried at every repaint.
HBITMAP FailedLoad()
{
    return reinterpret_cast<HBITMAP>(1);
}

void DestroyPicture(HANDLE picture, UINT imageType)
{
    if (!picture)
        return;
    switch (imageType) {
    case IMAGE_ICON: DestroyIcon(static_cast<HICON>(picture)); break;
    case IMAGE_ENHMETAFILE: DeleteEnhMetaFile(static_cast<HENHMETAFILE>(picture)); break;
    default: DeleteObject(picture);
    }
}

// The set messages answer the picture held before, so setting null takes it out of the window and
// gives it to the caller to destroy.
HANDLE SendPicture(HWND window, UINT message, UINT imageType, HANDLE picture = nullptr)
{
    return reinterpret_cast<HANDLE>(
        SendMessageA(window, message, imageType, reinterpret_cast<LPARAM>(picture)));
}

void ReleaseMemoryDc(HDC& dc, HBITMAP& bitmap, HGDIOBJ& oldBitmap)
{
    // A bitmap cannot be deleted while it is selected into a DC, so the old one goes back in
    // first.
    if (dc && oldBitmap)
        SelectObject(dc, oldBitmap);
    if (bitmap && bitmap != FailedLoad())
        DeleteObject(bitmap);
    if (dc)
        DeleteDC(dc);
    // The arguments are references, so this clears the record: releasing twice does no harm, and a
    // cleared imageBitmap is loaded again at the next full draw.
    dc = nullptr;
    bitmap = nullptr;
    oldBitmap = nullptr;
}

HDC CreateMemoryDc(HDC like)
{
    HDC dc = CreateCompatibleDC(like);
    if (dc)
        SetMapMode(dc, GetMapMode(like));
    return dc;
}

bool LoadMaskedPicture(ControlRecord& control, HDC target)
{
    control.imageBitmap = static_cast<HBITMAP>(LoadPicture(control.imageName, IMAGE_BITMAP));
    if (!control.imageBitmap) {
        control.imageBitmap = FailedLoad();
        return false;
    }
    GetObjectA(control.imageBitmap, sizeof control.imageInfo, &control.imageInfo);
    const int width = control.imageInfo.bmWidth, height = control.imageInfo.bmHeight;

    control.imageDc = CreateMemoryDc(target);
    if (!control.imageDc)
        return false;
    control.imageOldBitmap = SelectObject(control.imageDc, control.imageBitmap);

    control.maskDc = CreateMemoryDc(target);
    if (!control.maskDc)
        return false;
    control.maskBitmap = CreateBitmap(width, height, 1, 1, nullptr);
    control.maskOldBitmap = SelectObject(control.maskDc, control.maskBitmap);

    // Pixels of the background colour become the mask's ones, and are then blackened in the picture.
    SetBkColor(control.imageDc, GetPixel(control.imageDc, 0, 0));
    // The top left pixel sets the background colour. Copying to one bit per pixel makes 1 of that
    // colour and 0 of the others.
    BitBlt(control.maskDc, 0, 0, width, height, control.imageDc, 0, 0, SRCCOPY);
    // Here a 1 of the mask is read as the background colour of imageDc, and a colour AND NOT
    // itself is 0, black. A 0 is read as black and leaves the pixel unchanged.
    BitBlt(control.imageDc, 0, 0, width, height, control.maskDc, 0, 0, DestinationAndNotSource);
    return true;
}

} // namespace

// Null means that the kind's window holds no picture, as with OwnerDrawnImage.
const PictureKind* PictureKindOf(int32_t kind)
{
    for (const PictureKind& candidate : PictureKinds) {
        if (candidate.kind == kind)
            return &candidate;
    }
    return nullptr;
}

HANDLE LoadPicture(const char* name, UINT imageType)
{
    if (HANDLE resource = LoadImageA(gModuleInstance, name, imageType, 0, 0, LR_DEFAULTCOLOR))
        return resource;
    return LoadImageA(nullptr, FindOnSearchPath(name), imageType, 0, 0, LR_LOADFROMFILE);
}

void AttachPicture(ControlRecord& control, HANDLE picture)
{
    // The control must be of a kind in PictureKinds. A picture that the window held before is not
    // freed here, so ReleasePicture has to come first.
    const PictureKind& kind = *PictureKindOf(control.kind);
    SendPicture(control.mainWindow, kind.setMessage, kind.imageType, picture);

    // A window whose style is not for pictures refuses it, and a themed one may keep a copy instead.
    const UINT getMessage = kind.setMessage == BM_SETIMAGE ? BM_GETIMAGE : STM_GETIMAGE;
    // A picture that the window keeps is freed later by ReleasePicture; any other has no owner
    // left and is destroyed now.
    if (SendPicture(control.mainWindow, getMessage, kind.imageType) != picture)
        DestroyPicture(picture, kind.imageType);
}

void ReleasePicture(ControlRecord& control)
{
    if (control.kind == OwnerDrawnImage) {
        ReleaseMemoryDc(control.imageDc, control.imageBitmap, control.imageOldBitmap);
        ReleaseMemoryDc(control.maskDc, control.maskBitmap, control.maskOldBitmap);
    } else if (const PictureKind* kind = PictureKindOf(control.kind); kind && control.mainWindow) {
        DestroyPicture(SendPicture(control.mainWindow, kind->setMessage, kind->imageType), kind->imageType);
    }
}

bool DrawMaskedPicture(ControlRecord& control, const DRAWITEMSTRUCT& item)
{
    if (!control.imageName[0])
        return false;
    // A change of focus or selection alone needs no drawing, and a picture that failed to load is
    // not tried again. Both count as handled.
    if (!(item.itemAction & ODA_DRAWENTIRE) || control.imageBitmap == FailedLoad())
        return true;
    if (!control.imageBitmap && !LoadMaskedPicture(control, item.hDC))
        return false;

    const auto stretch = [&](HDC source, DWORD operation) {
        const RECT& to = item.rcItem;
        StretchBlt(item.hDC, to.left, to.top, Width(to), Height(to), source, 0, 0, control.imageInfo.bmWidth,
                   control.imageInfo.bmHeight, operation);
    };
    const int saved = SaveDC(item.hDC);
    // Dropping pixels instead of blending them keeps mixed colours from appearing along the edge
    // of the mask.
    SetStretchBltMode(item.hDC, COLORONCOLOR);
    // These colours make the mask's zeros black and its ones white. The AND then clears the target
    // where the picture goes and keeps it elsewhere, and the OR adds the picture, whose background
    // is black and changes nothing.
    SetTextColor(item.hDC, RGB(0, 0, 0));
    SetBkColor(item.hDC, RGB(255, 255, 255));
    stretch(control.maskDc, SRCAND);
    stretch(control.imageDc, SRCPAINT);
    RestoreDC(item.hDC, saved);
    return true;
}
