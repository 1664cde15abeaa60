// Lines, or one line, onto the clipboard as Unicode text.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>

#include "lines_out/copy_outcome.h"
#include "lines_out/lines_writer.h"
#include "text/catalogue.h"

namespace corvale {

// The longest text a copy of lines puts on the clipboard: 64 Mi characters (128 MiB), about two
// million lines. A longer text is refused whole: a 32-bit program cannot count on one block of
// memory that large beside its buffer, and a program that takes it from the clipboard would
// choke on it; a save keeps any lines.
constexpr uint64_t kClipboardLimit = uint64_t{1} << 26;

// A copy puts the text on the clipboard in place of everything it held. A copy that fails
// leaves the clipboard as it was, but for a failure of the last step, once it was emptied.
LinesCopy CopyLineToClipboard(HWND owner, const std::wstring& line);

// Every line, each ended by txtLineBreak (CR LF). Lines whose text is longer than limit, or for
// which the system has no memory, are TooLarge, and the clipboard keeps what it held.
LinesCopy CopyLinesToClipboard(HWND owner, LineSource& lines, const Texts& t,
                               uint64_t limit = kClipboardLimit);

} // namespace corvale
