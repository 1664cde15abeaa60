// Stand-ins for the log's lines where the copy and the save take them.
#pragma once

#include <cstdint>
#include <new>
#include <string>
#include <utility>
#include <vector>

#include "lines_out/lines_writer.h"

namespace corvale::testing {

// Fixed lines. From the call numbered outOfMemoryAt on (the first is 0), composing a line's
// text finds no memory, as a line of a long log may on a machine short of it.
class Lines final : public LineSource {
  public:
    explicit Lines(std::vector<std::wstring> lines, uint64_t outOfMemoryAt = UINT64_MAX)
        : mLines(std::move(lines)), mOutOfMemoryAt(outOfMemoryAt) {}
    uint64_t LineCount() const override { return mLines.size(); }
    const std::wstring& LineText(uint64_t index) override {
        if (mCalls++ >= mOutOfMemoryAt)
            throw std::bad_alloc();
        return mLines.at(index);
    }

  private:
    std::vector<std::wstring> mLines;
    uint64_t mOutOfMemoryAt;
    uint64_t mCalls = 0;
};

} // namespace corvale::testing
