// A window of the program's own kind, an object of T: the class's procedure finds the object
// and hands it every message, T::HandleMessage(hwnd, msg, wParam, lParam), from the window's
// first message to its last. The object comes with the window's creation (its create
// parameter), is kept in the window's user data, and holds the window's handle in mHwnd while
// the window exists. T names BaseWindow<T> a friend, so that its handler may stay private.
#pragma once

#include <windows.h>

namespace corvale {

template <typename T> class BaseWindow {
  protected:
    BaseWindow() = default;
    ~BaseWindow() = default;

    // The procedure of T's window class.
    static LRESULT CALLBACK WindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
        T* self = nullptr;
        if (msg == WM_NCCREATE) {
            self = static_cast<T*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
            self->mHwnd = hwnd;
            SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
        } else {
            self = reinterpret_cast<T*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
        }
        if (!self)
            return DefWindowProcW(hwnd, msg, wParam, lParam);
        const LRESULT result = self->HandleMessage(hwnd, msg, wParam, lParam);
        // The window's last message: nothing of it reaches the object again.
        if (msg == WM_NCDESTROY) {
            SetWindowLongPtrW(hwnd, GWLP_USERDATA, 0);
            self->mHwnd = nullptr;
        }
        return result;
    }

    HWND mHwnd = nullptr;
};

} // namespace corvale
