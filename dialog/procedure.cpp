#include "dialog/procedure.h"

#include <windowsx.h>

#include "dialog/commands.h"
#include "dialog/lifecycle.h"
#include "dialog/notifications.h"
#include "dialog/painting.h"
#include "dialog/preview_mouse.h"
#include "dialog/scrolling.h"
#include "dialog/sizing.h"
#include "dialog/timers.h"

INT_PTR CALLBACK FilterDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    const POINT point = {GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
    HWND child = reinterpret_cast<HWND>(lParam);
    HDC dc = reinterpret_cast<HDC>(wParam);

    switch (message) {
    case WM_INITDIALOG: OnInitDialog(dialog, reinterpret_cast<FilterGlobals*>(lParam)); return FALSE;
    case WM_DESTROY: OnDestroy(dialog); return FALSE;
    case WM_TIMER: return OnTimer(dialog, wParam);

    case WM_WINDOWPOSCHANGED: OnWindowPosChanged(dialog); return FALSE;
    case WM_SIZE: OnSize(int(wParam), LOWORD(lParam), HIWORD(lParam)); return FALSE;
    case WM_EXITSIZEMOVE: OnExitSizeMove(); return FALSE;
    case WM_GETMINMAXINFO: OnGetMinMaxInfo(*reinterpret_cast<MINMAXINFO*>(lParam)); return FALSE;

    case WM_COMMAND: return OnCommand(dialog, LOWORD(wParam), HIWORD(wParam), child);
    case WM_NOTIFY: return OnNotify(reinterpret_cast<void*>(lParam), HIWORD(wParam));
    case WM_CONTEXTMENU: OnContextMenu(point); return FALSE;
    case WM_HSCROLL:
    case WM_VSCROLL: return OnScroll(message, child, LOWORD(wParam), int16_t(HIWORD(wParam)));
    case WM_MOUSEWHEEL: OnMouseWheel(GET_WHEEL_DELTA_WPARAM(wParam)); return FALSE;

    case WM_MOUSEMOVE:
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP:
    case WM_MBUTTONDOWN:
    case WM_MBUTTONUP: return OnMouse(dialog, message, wParam, lParam);
    case WM_CAPTURECHANGED: OnCaptureChanged(dialog); return FALSE;
    case WM_NCHITTEST: OnHitTest(dialog, wParam, lParam); return TRUE;

    case WM_ERASEBKGND: OnEraseBackground(dialog, dc); return TRUE;
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORSCROLLBAR:
    case WM_CTLCOLORSTATIC: return reinterpret_cast<INT_PTR>(OnControlColor(dc, child));
    case WM_DRAWITEM: return OnDrawItem(*reinterpret_cast<DRAWITEMSTRUCT*>(lParam));
    case WM_PAINT: OnPaint(dialog); return TRUE;

    default: return FALSE;
    }
}
