/*
 * Plays the user for dialogs that the thread under test opens. A hidden window's timer ticks in
 * whichever message loop is running; each tick looks for one visible dialog not yet marked, marks
 * it and hands it to the callback for its kind. What a callback throws is kept in the User, and
 * the dialog is cancelled. The waiting functions pump the messages that let those ticks arrive,
 * and the rest reads, clicks and captures windows.
 */
#include "tools/test_host/user.h"

#include <stdexcept>

#include "controls/control_record.h"
#include "host/scoped.h"
#include "resources/ids.h"

namespace {

constexpr int BoxTextItem = 0xFFFF;
constexpr char SeenMark[] = "Seen by the user";

// Only there so that a test which goes wrong ends.
constexpr DWORD Patience = 30000;

bool IsDialog(HWND window)
{
    // If the call fails the name stays empty, and a longer class name is merely cut short, so
    // neither matches.
    char name[16] = "";
    GetClassNameA(window, name, sizeof name);
    return std::string(name) == "#32770";
}

HWND FindUnseenDialog()
{
    HWND found = nullptr;
    const auto look = [](HWND window, LPARAM result) WINAPI -> BOOL {
        if (!IsDialog(window) || !IsWindowVisible(window) || GetPropA(window, SeenMark))
            return TRUE;
        *reinterpret_cast<HWND*>(result) = window;
        // Ends the enumeration at the first match; further dialogs wait for later ticks.
        return FALSE;
    };
    EnumThreadWindows(GetCurrentThreadId(), look, reinterpret_cast<LPARAM>(&found));
    return found;
}

UINT IconOf(HWND box)
{
    // The system's own icons are shared, so loading one again gives the same handle and comparing
    // handles is enough. A box without an icon yields null here and ends up as 0.
    const auto shown = reinterpret_cast<HICON>(
        SendMessageA(FindWindowExA(box, nullptr, "Static", nullptr), STM_GETICON, 0, 0));
    const std::pair<const char*, UINT> icons[] = {{IDI_ERROR, MB_ICONERROR},
                                                  {IDI_EXCLAMATION, MB_ICONEXCLAMATION},
                                                  {IDI_INFORMATION, MB_ICONINFORMATION}};
    for (const auto& [name, type] : icons) {
        if (shown == LoadIconA(nullptr, name))
            return type;
    }
    return 0;
}

void DealWith(User& user, HWND window)
{
    if (HWND text = GetDlgItem(window, BoxTextItem)) {
        const SeenBox box = {TextOf(window), TextOf(text), GetWindow(window, GW_OWNER), IconOf(window)};
        user.boxes.push_back(box);
        const int button = user.answer(box);
        if (!GetDlgItem(window, button))
            throw std::runtime_error("The box \"" + box.text + "\" has no button " + std::to_string(button));
        // Posted, so that the box closes only after this timer call has returned to its loop.
        PostMessageA(window, WM_COMMAND, button, 0);
    } else if (GetDlgItem(window, AboutTextItem)) {
        user.atAboutBox(window);
    } else if ((GetWindowLongA(window, GWL_STYLE) & WS_CAPTION) == WS_CAPTION) {
        user.atFilterDialog(window);
    }
}

// A window's timer and not the thread's, whose callback would have its faults swallowed.
LRESULT CALLBACK ClockProc(HWND clock, UINT message, WPARAM wParam, LPARAM lParam)
{
    HWND window = message == WM_TIMER ? FindUnseenDialog() : nullptr;
    if (!window)
        return DefWindowProcA(clock, message, wParam, lParam);

    auto& user = *reinterpret_cast<User*>(GetWindowLongPtrA(clock, GWLP_USERDATA));
    // Marked before it is dealt with, because a callback may open another modal loop, whose ticks
    // would otherwise find the same window again.
    SetPropA(window, SeenMark, window);
    try {
        DealWith(user, window);
    } catch (...) {
        user.failure = std::current_exception();
        if (GetDlgItem(window, BoxTextItem))
            EndDialog(window, IDCANCEL); // A box ignores a command for which it has no button.
        else
            PostMessageA(window, WM_COMMAND, IDCANCEL, 0);
    }
    return 0;
}

bool PumpOneMessage()
{
    MSG message;
    if (!PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE))
        return false;

    // Keyboard messages go to the focused control, so the dialog has to be looked up from there.
    HWND root = message.hwnd ? GetAncestor(message.hwnd, GA_ROOT) : nullptr;
    // IsDialogMessageA dispatches what it accepts, so only the messages it declines are dispatched
    // here.
    if (!root || !IsDialog(root) || !IsDialogMessageA(root, &message)) {
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
    return true;
}

} // namespace

User::User()
    : atFilterDialog([](HWND dialog) { Click(GetDlgItem(dialog, MainItemBase + OkControl)); }),
      atAboutBox([](HWND box) { PostMessageA(box, WM_KEYDOWN, VK_ESCAPE, 0); }),
      answer([](const SeenBox&) { return IDOK; }),
      clock_(CreateWindowA("STATIC", "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr))
{
    // The pointer must be in place before ClockProc can receive a tick. It is the address of this
    // object, which therefore must not move.
    SetWindowLongPtrA(clock_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    SetWindowLongPtrA(clock_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(ClockProc));
    SetTimer(clock_, 1, USER_TIMER_MINIMUM, nullptr);
}

User::~User()
{
    DestroyWindow(clock_);
}

bool WaitUntil(const std::function<bool()>& condition)
{
    for (const DWORD start = GetTickCount(); !condition();) {
        // Unsigned subtraction stays right when the tick count wraps: from 0xFFFFFFF0 to 0x10 is
        // 32 ms. The time is checked only between messages, so a modal loop started by one of them
        // delays it.
        if (GetTickCount() - start > Patience)
            return false;
        // The short timeout has the condition checked again even if no message arrives.
        if (!PumpOneMessage())
            MsgWaitForMultipleObjects(0, nullptr, FALSE, USER_TIMER_MINIMUM, QS_ALLINPUT);
    }
    return true;
}

void PumpMessages()
{
    // On a slow machine the timers alone can keep the queue from ever running empty.
    for (int left = 200; left > 0 && PumpOneMessage();)
        --left;
}

std::string TextOf(HWND window)
{
    // One more for the terminating null; the resize then cuts the text to the length really
    // copied.
    std::string text(GetWindowTextLengthA(window) + 1, '\0');
    text.resize(GetWindowTextA(window, text.data(), int(text.size())));
    return text;
}

void Click(HWND button)
{
    // Returns only when the click has been handled, including any modal dialog opened while
    // handling it.
    SendMessageA(button, BM_CLICK, 0, 0);
}

Image Screenshot(HWND window)
{
    RECT client;
    GetClientRect(window, &client);
    return Screenshot(window, client);
}

Image Screenshot(HWND window, const RECT& part)
{
    Image image(Width(part), Height(part));

    // The negative height puts the top row first, and 32 bits a pixel leave no padding between
    // rows, so the copying loop can run straight through.
    const BITMAPINFO info = {
        {sizeof info.bmiHeader, image.width, -image.height, 1, 32, BI_RGB, 0, 0, 0, 0, 0}, {}};
    void* bits = nullptr;
    // Declared before the device context and so destroyed after it, since a bitmap cannot be
    // deleted while selected. It also owns the memory behind bits.
    const Scoped<HBITMAP, DeleteObject> bitmap(
        CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
    const Scoped<HDC, DeleteDC> copy(CreateCompatibleDC(nullptr));
    SelectObject(copy.get(), bitmap.get());
    BitBlt(copy.get(), 0, 0, image.width, image.height, ScopedDc(window), part.left, part.top, SRCCOPY);
    // GDI may batch its drawing; the pixels can be read directly only once it has finished.
    GdiFlush();

    const auto* color = static_cast<const RGBQUAD*>(bits);
    for (size_t at = 0; at < image.bytes.size(); at += 3, ++color) {
        image.bytes[at] = color->rgbRed;
        image.bytes[at + 1] = color->rgbGreen;
        image.bytes[at + 2] = color->rgbBlue;
    }
    return image;
}
