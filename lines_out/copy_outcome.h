// What a copy of lines onto the clipboard came to, and what the user is told of it.
#pragma once

#include <cstdint>
#include <string>

#include "text/catalogue.h"
#include "win/clipboard_put.h"

namespace corvale {

enum class CopyResult { Copied, TooLarge, Failed };

struct LinesCopy {
    CopyResult result = CopyResult::Failed;
    uint32_t error = 0;   // the system's code for the call that failed (0: none did)
    bool emptied = false; // Failed after the clipboard was emptied: what it held is gone
};

// A text the clipboard could not be given memory for counts as too large for it.
LinesCopy CopyOutcome(const ClipboardPut& put);

// The head of the message for a copy that failed: failed (that it did, in the words of what
// was copied), and whether the clipboard still holds what the user had there.
std::wstring CopyFailedHead(const LinesCopy& copy, const std::wstring& failed, const Texts& t);

} // namespace corvale
