// The exit button while a run reads: no key presses it, neither Space, its own key, nor Enter
// through the dialog manager, so that a key meant for something else cannot end the program
// in the middle of a run. The mouse and the access key still press it.
#pragma once

#include <windows.h>

#include <functional>
#include <utility>

#include "win/subclass.h"

namespace corvale {

class KeyGuard {
  public:
    KeyGuard() = default;
    KeyGuard(const KeyGuard&) = delete;
    KeyGuard& operator=(const KeyGuard&) = delete;

    // Takes over the button's messages.
    void Attach(HWND button);
    // Asked of each message to the button, whoever sends it, whether it is dropped.
    void DropMessagesWhen(std::function<bool(UINT msg, WPARAM wParam)> dropped) {
        mDropped = std::move(dropped);
    }
    // While on, Space neither pushes the button nor lets it go, and the button never answers
    // as the default button, which Enter presses.
    void SetOn(bool on) { mOn = on; }

  private:
    LRESULT HandleButtonMessage(UINT msg, WPARAM wParam, LPARAM lParam);

    bool mOn = false;
    std::function<bool(UINT, WPARAM)> mDropped;
    // Last, so that the button is let go before anything its messages use.
    Subclass mSubclass;
};

} // namespace corvale
