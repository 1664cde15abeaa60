#include "tests/e2e/devices.h"

namespace corvale::testing::devices {

namespace {

void SendKey(WORD virtualKey, bool up) {
    INPUT input{};
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = virtualKey;
    input.ki.wScan = static_cast<WORD>(MapVirtualKeyW(virtualKey, MAPVK_VK_TO_VSC));
    input.ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
    SendInput(1, &input, sizeof input);
}

// Absolute pointer positions run from 0 to 65535 across the primary screen.
LONG Normalised(LONG pixel, int extent) {
    return static_cast<LONG>((pixel * 65535LL + extent / 2) / (extent - 1));
}

// The title bar: from the frame's left edge to its right one inside the border, as high as the
// frame above the client area; its buttons are about as wide as it is high.
struct Caption {
    LONG left, right, middle, height;
};

Caption CaptionOf(HWND main) {
    RECT r{};
    GetWindowRect(main, &r);
    POINT client{0, 0};
    ClientToScreen(main, &client);
    const LONG border = client.x - r.left;
    return {client.x, r.right - border, (r.top + client.y) / 2, client.y - r.top};
}

} // namespace

bool BringToFront(const Program& program) {
    HWND main = program.Main();
    return WaitUntil(
        [&] {
            if (GetForegroundWindow() == main)
                return true;
            SetForegroundWindow(main);
            return GetForegroundWindow() == main;
        },
        5000);
}

void KeyDown(WORD virtualKey) {
    SendKey(virtualKey, false);
}

void KeyUp(WORD virtualKey) {
    SendKey(virtualKey, true);
}

void Press(WORD virtualKey) {
    KeyDown(virtualKey);
    KeyUp(virtualKey);
}

void PressWith(WORD modifier, WORD virtualKey) {
    KeyDown(modifier);
    Press(virtualKey);
    KeyUp(modifier);
}

// The pointer event at a point of the screen, with the given buttons' flags.
void SendPointer(POINT screen, DWORD buttons) {
    INPUT input{};
    input.type = INPUT_MOUSE;
    input.mi.dx = Normalised(screen.x, GetSystemMetrics(SM_CXSCREEN));
    input.mi.dy = Normalised(screen.y, GetSystemMetrics(SM_CYSCREEN));
    input.mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE | buttons;
    SendInput(1, &input, sizeof input);
}

void MoveTo(POINT screen) {
    // The display's own pointer goes there too, as a real mouse's does: Wine reports where
    // that pointer rests whenever a window appears or goes under it, and a report of the
    // old place would take the pointer back there between this move and the next press.
    SetCursorPos(screen.x, screen.y);
    SendPointer(screen, 0);
}

void Button(bool right, bool down) {
    INPUT input{};
    input.type = INPUT_MOUSE;
    input.mi.dwFlags = right ? (down ? MOUSEEVENTF_RIGHTDOWN : MOUSEEVENTF_RIGHTUP)
                             : (down ? MOUSEEVENTF_LEFTDOWN : MOUSEEVENTF_LEFTUP);
    SendInput(1, &input, sizeof input);
}

void Wheel(int notches) {
    INPUT input{};
    input.type = INPUT_MOUSE;
    input.mi.mouseData = static_cast<DWORD>(notches * WHEEL_DELTA);
    input.mi.dwFlags = MOUSEEVENTF_WHEEL;
    SendInput(1, &input, sizeof input);
}

void ClickAt(POINT screen) {
    // Moved first: a click where the pointer already rests can be lost. The press and the
    // release say where they are, so that both land on the point.
    MoveTo(screen);
    SendPointer(screen, MOUSEEVENTF_LEFTDOWN);
    SendPointer(screen, MOUSEEVENTF_LEFTUP);
}

POINT MiddleOf(HWND window) {
    RECT r{};
    GetWindowRect(window, &r);
    return {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

POINT TitleBarPoint(HWND main) {
    const Caption c = CaptionOf(main);
    return {c.left + (c.right - c.left) / 3, c.middle};
}

POINT IconPoint(HWND main) {
    const Caption c = CaptionOf(main);
    return {c.left + c.height / 2, c.middle};
}

POINT CloseBoxPoint(HWND main) {
    const Caption c = CaptionOf(main);
    return {c.right - c.height / 2, c.middle};
}

POINT BarPoint(HWND list, BarPart part) {
    RECT lines{};
    GetClientRect(list, &lines);
    POINT origin{0, 0};
    ClientToScreen(list, &origin);
    const LONG right = origin.x + lines.right, bottom = origin.y + lines.bottom;
    const LONG vertical = right + GetSystemMetrics(SM_CXVSCROLL) / 2;
    const LONG horizontal = bottom + GetSystemMetrics(SM_CYHSCROLL) / 2;
    const LONG arrowHigh = GetSystemMetrics(SM_CYVSCROLL),
               arrowWide = GetSystemMetrics(SM_CXHSCROLL);
    // A few pixels into the track from an arrow: inside the smallest thumb the system draws.
    constexpr LONG kIn = 3;
    switch (part) {
    case BarPart::VerticalThumb:
        return {vertical, bottom - arrowHigh - kIn};
    case BarPart::VerticalTrack:
        return {vertical, origin.y + arrowHigh + kIn};
    case BarPart::UpArrow:
        return {vertical, origin.y + arrowHigh / 2};
    case BarPart::DownArrow:
        return {vertical, bottom - arrowHigh / 2};
    case BarPart::HorizontalThumb:
        return {origin.x + arrowWide + kIn, horizontal};
    case BarPart::HorizontalTrack:
        return {right - arrowWide - kIn, horizontal};
    case BarPart::RightArrow:
        return {right - arrowWide / 2, horizontal};
    }
    return origin;
}

} // namespace corvale::testing::devices
