// The exit button while a run reads: no key presses it, neither Space, its own key, nor Enter
// through the dialog manager, so that a key meant for something else cannot end the program
// in the middle of a run. The mouse and the access key still press it.
#pragma once

#include <windows.h>

namespace corvale {

class KeyGuard {
  public:
    KeyGuard() = default;
    KeyGuard(const KeyGuard&) = delete;
    KeyGuard& operator=(const KeyGuard&) = delete;

    // Takes over the button's messages.
    void Attach(HWND button);
    // While on, Space neither pushes the button nor lets it go, and the button never answers
    // as the default button, which Enter presses.
    void SetOn(bool on) { mOn = on; }

  private:
    static LRESULT CALLBACK ButtonProc(HWND button, UINT msg, WPARAM wParam, LPARAM lParam);

    WNDPROC mButtonProc = nullptr;
    bool mOn = false;
};

} // namespace corvale
