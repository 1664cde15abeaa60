#include "app/key_guard.h"

namespace corvale {

void KeyGuard::Attach(HWND button) {
    mSubclass.Attach(button, [this](UINT msg, WPARAM wParam, LPARAM lParam) {
        return HandleButtonMessage(msg, wParam, lParam);
    });
}

LRESULT KeyGuard::HandleButtonMessage(UINT msg, WPARAM wParam, LPARAM lParam) {
    if (mDropped && mDropped(msg, wParam))
        return 0;
    const LRESULT result = [&]() -> LRESULT {
        if (mOn && (msg == WM_KEYDOWN || msg == WM_KEYUP) && wParam == VK_SPACE)
            return 0;
        return mSubclass.CallPrevious(msg, wParam, lParam);
    }();
    // The dialog manager sends a default button's click itself when Enter is pressed on it.
    if (mOn && msg == WM_GETDLGCODE && (result & DLGC_DEFPUSHBUTTON))
        return (result & ~DLGC_DEFPUSHBUTTON) | DLGC_UNDEFPUSHBUTTON;
    return result;
}

} // namespace corvale
