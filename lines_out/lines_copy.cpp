#include "lines_out/lines_copy.h"

#include <new>

#include "win/clipboard.h"

namespace corvale {

LinesCopy CopyLineToClipboard(HWND owner, const std::wstring& line) {
    return CopyOutcome(PutClipboardText(owner, line.size(), [&line](wchar_t* out, size_t capacity) {
        if (capacity < line.size() + 1)
            return false;
        line.copy(out, line.size());
        out[line.size()] = L'\0';
        return true;
    }));
}

LinesCopy CopyLinesToClipboard(HWND owner, LineSource& lines, const Texts& t, uint64_t limit) {
    LinesCopy refused;
    refused.result = CopyResult::TooLarge;
    try {
        // Measured first, so that lines too long are refused before any memory is asked for.
        const uint64_t length = LinesTextLength(lines, limit, t);
        if (length > limit)
            return refused;
        return CopyOutcome(PutClipboardText(owner, static_cast<size_t>(length),
                                            [&lines, &t](wchar_t* out, size_t capacity) {
                                                return WriteLinesText(lines, out, capacity, t);
                                            }));
    } catch (const std::bad_alloc&) {
        // No memory to compose a line: too large for this machine's clipboard, which was
        // not yet opened and keeps what it held.
        return refused;
    }
}

} // namespace corvale
