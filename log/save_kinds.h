// What the save dialog offers for the log and for the table of its runs.
#pragma once

#include "lines_out/save_dialog.h"
#include "text/catalogue.h"

namespace corvale {

// The log as a text file.
SaveDialogKind LogSaveKind(const Texts& t);
// The table of runs as tab-separated values.
SaveDialogKind RunsSaveKind(const Texts& t);

} // namespace corvale
