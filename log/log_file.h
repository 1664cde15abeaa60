// The log saved to a file of the user's choice.
#pragma once

#include <windows.h>

#include <string>

#include "log/log_writer.h"
#include "text/catalogue.h"

namespace corvale {

struct LogSave {
    bool saved = false;
    DWORD error = 0; // GetLastError of the call that failed
};

// Writes every line to target as UTF-8 with a byte-order mark and CR LF line ends. The lines
// go to a new file beside target, which takes target's name only once it is whole and on the
// disk: a failure on the way leaves target as it was and removes the new file.
LogSave SaveLogFile(const std::wstring& target, LogLineSource& lines, const Texts& t);

} // namespace corvale
