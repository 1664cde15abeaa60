// The window's other controls, and the parts of the size box: another program can send each
// of them messages of its own, which the window's handler never sees. Each message passes the
// run guard's rule for controls first, so that during a run none starts one of the system's
// move, size, scroll or menu loops, and at no time does a close destroy a control. The log's
// list and the exit button, which take over their messages for their own ends, ask the same
// rule in their handlers.
#pragma once

#include <windows.h>

#include <memory>
#include <vector>

#include "app/run_guard.h"
#include "win/subclass.h"

namespace corvale {

class ControlGuard {
  public:
    explicit ControlGuard(RunGuard& guard) : mGuard(guard) {}
    ControlGuard(const ControlGuard&) = delete;
    ControlGuard& operator=(const ControlGuard&) = delete;

    // Holds control to the rule, from now until it or the guard goes.
    void Attach(HWND control);
    // The size box's own windows: its edit part and its drop-down list, which the system
    // makes as a window of its own beside the main window.
    void AttachComboParts(HWND combo);

  private:
    RunGuard& mGuard;
    std::vector<std::unique_ptr<Subclass>> mControls;
};

} // namespace corvale
