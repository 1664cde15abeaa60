#include "lines_out/copy_outcome.h"

namespace corvale {

LogCopy CopyOutcome(const ClipboardPut& put) {
    LogCopy copy;
    if (put.done)
        copy.result = CopyResult::Copied;
    else if (put.noRoom)
        copy.result = CopyResult::TooLarge;
    copy.error = put.error;
    copy.emptied = put.emptied;
    return copy;
}

std::wstring CopyFailedHead(const LogCopy& copy, const std::wstring& failed, const Texts& t) {
    return failed + (copy.emptied ? t.txtClipboardEmptied : t.txtClipboardKept);
}

} // namespace corvale
