// The log's context menu: Copy, Copy all, Copy runs, Save log as, Save runs as and Compare runs.
#pragma once

#include <windows.h>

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

struct LogMenuState {
    bool lineSelected = false;   // Copy has a line to copy
    bool hasLines = false;       // Copy all and Save log as have a log to take
    bool hasRuns = false;        // Copy runs and Save runs as have a run to show
    bool hasRunToTheEnd = false; // Compare runs has a run that read to the end
};

// Shows the menu at a point of the screen and waits for the user's choice: the command's ID,
// or 0 when the menu was closed without one.
int TrackLogMenu(HWND owner, POINT at, const Texts& t, const LogMenuState& state);

} // namespace corvale
