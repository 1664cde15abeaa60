// A window's messages go first to a handler of the program's, which passes on what it does not
// take to the procedure the window had. The handler is found through a window property, so the
// window's user data stays free, and the window gets its own procedure back, and loses the
// property, when the owner goes or when the window is destroyed, whichever comes first: a
// window that outlives its owner never calls into an object that is gone.
#pragma once

#include <windows.h>

#include <functional>

namespace corvale {

class Subclass {
  public:
    // Gets every message but the window's last (WM_NCDESTROY) and answers it, through
    // CallPrevious for what it leaves to the window.
    using Handler = std::function<LRESULT(UINT msg, WPARAM wParam, LPARAM lParam)>;

    Subclass() = default;
    Subclass(const Subclass&) = delete;
    Subclass& operator=(const Subclass&) = delete;
    ~Subclass() { Detach(); }

    // Takes over window's messages, after undoing an earlier attach. One Subclass per window:
    // a second one on the same window would take the first one's property.
    void Attach(HWND window, Handler handler);
    // The window's own procedure again, and no property left on it; nothing when not attached.
    void Detach();

    // The message as the window would have answered it.
    LRESULT CallPrevious(UINT msg, WPARAM wParam, LPARAM lParam) const {
        return CallWindowProcW(mPrevious, mWindow, msg, wParam, lParam);
    }

  private:
    static LRESULT CALLBACK Proc(HWND window, UINT msg, WPARAM wParam, LPARAM lParam);

    HWND mWindow = nullptr;
    WNDPROC mPrevious = nullptr;
    Handler mHandler;
    bool mAttached = false;
};

} // namespace corvale
