// The log's context menu: Copy, Copy all, Copy runs, Save log as, Save runs as and Compare runs.
#pragma once

#include <windows.h>

#include "log/log_menu_state.h"
#include "text/catalogue.h"

namespace corvale {

// Command IDs of the menu and of the log's keys, clear of the controls' IDs and of IDOK and
// IDCANCEL.
enum LogCommandId : int {
    kCmdCopyLine = 201,
    kCmdCopyAll,
    kCmdSaveLog,
    kCmdCopyRuns,
    kCmdSaveRuns,
    kCmdPreviousRun,
    kCmdNextRun,
    kCmdCompareRuns,
};

// Shows the menu at a point of the screen and waits for the user's choice: the command's ID,
// or 0 when the menu was closed without one.
int TrackLogMenu(HWND owner, POINT at, const Texts& t, const LogMenuState& state);

} // namespace corvale
