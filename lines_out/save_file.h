// Lines saved to a file of the user's choice.
#pragma once

#include <windows.h>

#include <string>

#include "lines_out/lines_writer.h"
#include "lines_out/save_calls.h"
#include "text/catalogue.h"

namespace corvale {

// Why a save was not made, as the user is told it.
enum class SaveRefusal {
    None,
    SystemError,       // the system's code for the call that failed
    NameTooLong,       // the chosen name passes the limit of one name
    TooManyUnfinished, // every temporary name beside the target is taken
};

struct LinesSave {
    bool saved = false;
    SaveRefusal refusal = SaveRefusal::None; // None exactly when saved
    DWORD error = 0; // with SystemError: GetLastError of the call that failed
};

// Writes every line to target as UTF-8 with a byte-order mark and CR LF line ends. The lines
// go to a new file beside target, which takes target's name only once it is whole and on the
// disk: a failure on the way leaves target as it was and removes the new file. A read-only
// target is refused with the system's access-denied code and left as it was.
LinesSave SaveLinesFile(const std::wstring& target, LineSource& lines, const Texts& t);
// The same through calls, which stand for the system's file calls.
LinesSave SaveLinesFile(const std::wstring& target, LineSource& lines, const Texts& t,
                        SaveCalls& calls);

// The message for a save that failed: head, an empty line, then why.
std::wstring SaveFailedMessage(const std::wstring& head, const LinesSave& save, const Texts& t);

} // namespace corvale
