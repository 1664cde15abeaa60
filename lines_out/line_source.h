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

  protected:
    ~LineSource() = default;
};

} // namespace corvale
