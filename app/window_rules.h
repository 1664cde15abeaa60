// The window's own decisions, as plain functions: the controls and the focus once a run has
// ended, and what the exit button makes of its keys while a run reads.
#pragma once

#include <cstdint>

#include "app/run_guard.h"

namespace corvale {

// How a run ended, as the window answers it.
enum class RunEnding {
    Finished,     // read to its end, or stopped by a read that failed: the log says which
    Fault,        // a fault abandoned it where it struck; the fault is reported first
    DriveRefused, // the drive could not be queried: nothing was read
};

// Where the focus goes once the run's controls are back; Stays: where the report of the fault
// put it, on the exit button.
enum class FocusAfterRun { Stays, ReadFile, SelectFile };

// The controls once a run has ended, beside those it disabled, which all come back.
struct ControlsAfterRun {
    bool selectFile; // enabled
    bool readFile;   // enabled: the same file can be read again
    bool offerRedo;  // redo is enabled; otherwise it is left as it was
    FocusAfterRun focus;
};

ControlsAfterRun ControlsAfter(RunEnding ending);

// The messages and codes of the exit button's keys, as the system numbers them (the key going
// down: kMsgKeyDown, beside the guard's other messages).
constexpr unsigned kMsgKeyUp = 0x0101;
constexpr unsigned kMsgGetDialogCode = 0x0087;
constexpr unsigned long long kKeySpace = 0x20;
constexpr long long kDialogCodeDefaultButton = 0x0010;
constexpr long long kDialogCodePlainButton = 0x0020;

// While a run reads, Space neither pushes the exit button nor lets it go: true when the
// message is dropped before the button sees it.
bool ExitButtonDropsKey(bool runReads, unsigned msg, unsigned long long key);

// The button's answer to the dialog manager's question, given the answer it gave itself: while
// a run reads it never answers as the default button, which Enter presses.
long long ExitButtonDialogCode(bool runReads, unsigned msg, long long code);

} // namespace corvale
