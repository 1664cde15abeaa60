/*
 * Turns the flags of a clipboard call into a result and picks the words for a failure.
 */
#include "lines_out/copy_outcome.h"

namespace corvale {

LinesCopy CopyOutcome(const ClipboardPut& put) {
    LinesCopy copy;
    // With neither flag set, result keeps its default, Failed.
    if (put.done)
        copy.result = CopyResult::Copied;
    else if (put.noRoom)
        copy.result = CopyResult::TooLarge;
    copy.error = put.error;
    copy.emptied = put.emptied;
    return copy;
}

std::wstring CopyFailedHead(const LinesCopy& copy, const std::wstring& failed, const Texts& t) {
    return failed + (copy.emptied ? t.txtClipboardEmptied : t.txtClipboardKept);
}

} // namespace corvale
