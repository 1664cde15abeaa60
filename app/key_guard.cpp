#include "app/key_guard.h"

namespace corvale {

void KeyGuard::Attach(HWND button) {
    SetWindowLongPtrW(button, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    mButtonProc = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrW(button, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&KeyGuard::ButtonProc)));
}

LRESULT CALLBACK KeyGuard::ButtonProc(HWND button, UINT msg, WPARAM wParam, LPARAM lParam) {
    auto* self = reinterpret_cast<KeyGuard*>(GetWindowLongPtrW(button, GWLP_USERDATA));
    const LRESULT result = [&]() -> LRESULT {
        if (self->mOn && (msg == WM_KEYDOWN || msg == WM_KEYUP) && wParam == VK_SPACE)
            return 0;
        return CallWindowProcW(self->mButtonProc, button, msg, wParam, lParam);
    }();
    // The dialog manager sends a default button's click itself when Enter is pressed on it.
    if (self->mOn && msg == WM_GETDLGCODE && (result & DLGC_DEFPUSHBUTTON))
        return (result & ~DLGC_DEFPUSHBUTTON) | DLGC_UNDEFPUSHBUTTON;
    return result;
}

} // namespace corvale
