// Lines of text, first to last: what a copy onto the clipboard or a save takes, the log's
// lines or the table of its runs alike.
#pragma once

#include <cstdint>
#include <string>

namespace corvale {

class LineSource {
  public:
    virtual uint64_t LineCount() const = 0;
    // The text of line index (below LineCount()); valid until the next call.
    virtual const std::wstring& LineText(uint64_t index) = 0;
    // The characters of every line, each followed by lineEnd more. The count may stop once it
    // is past limit, and is then above limit but not the whole length. Line by line here; a
    // source that knows its lengths without composing every line says so.
    virtual uint64_t TextLength(uint64_t lineEnd, uint64_t limit) {
        uint64_t length = 0;
        const uint64_t count = LineCount();
        for (uint64_t i = 0; i < count && length <= limit; ++i)
            length += LineText(i).size() + lineEnd;
        return length;
    }

  protected:
    ~LineSource() = default;
};

} // namespace corvale
