// The file chosen for timing, and the handle it is open under.
#pragma once

#include <string>

#include "win/handles.h"

namespace corvale {

struct ChosenFile {
    UniqueFile handle;   // no file open: the empty handle
    std::wstring path;   // the full path; empty until a file is chosen
    std::wstring folder; // up to and including the path's last separator
    bool redo = false;   // the next choice reopens path without the dialog
};

} // namespace corvale
