#include "host/geometry.h"

#include "host/globals.h"

namespace {

Rect32 Read(const Rect16& narrow, Rect32 BigDocumentData::*wide)
{
    if (const BigDocumentData* big = Host().bigDocumentData)
        return big->*wide;
    return {narrow.top, narrow.left, narrow.bottom, narrow.right};
}

Point32 Read(const Point16& narrow, Point32 BigDocumentData::*wide)
{
    if (const BigDocumentData* big = Host().bigDocumentData)
        return big->*wide;
    return {narrow.v, narrow.h};
}

void Write(Rect16& narrow, Rect32 BigDocumentData::*wide, const Rect32& rect)
{
    if (BigDocumentData* big = Host().bigDocumentData) {
        big->PluginUsing32BitCoordinates = 1;
        big->*wide = rect;
    } else {
        narrow = ToRect16(rect);
    }
}

} // namespace

Rect32 GetFilterRect()
{
    return Read(Host().filterRect, &BigDocumentData::filterRect32);
}

Rect32 GetInRect()
{
    return Read(Host().inRect, &BigDocumentData::inRect32);
}

Rect32 GetOutRect()
{
    return Read(Host().outRect, &BigDocumentData::outRect32);
}

Rect32 GetMaskRect()
{
    return Read(Host().maskRect, &BigDocumentData::maskRect32);
}

Point32 GetImageSize()
{
    return Read(Host().imageSize, &BigDocumentData::imageSize32);
}

Point32 GetFloatCoord()
{
    return Read(Host().floatCoord, &BigDocumentData::floatCoord32);
}

Point32 GetWholeSize()
{
    return Read(Host().wholeSize, &BigDocumentData::wholeSize32);
}

void SetInRect(Rect32 rect)
{
    Write(Host().inRect, &BigDocumentData::inRect32, rect);
}

void SetOutRect(Rect32 rect)
{
    Write(Host().outRect, &BigDocumentData::outRect32, rect);
}

void SetMaskRect(Rect32 rect)
{
    Write(Host().maskRect, &BigDocumentData::maskRect32, rect);
}
