// The lines a read run writes into the log.
#pragma once

#include <cstdint>
#include <string>

#include "text/catalogue.h"

namespace corvale {

// Composes one log line at a time into a buffer that is reserved once, so that the lines
// of a run allocate nothing that grows with the run. Numbers arrive already formatted,
// except the read number and the error code, which are plain decimals.
class LogLines {
  public:
    explicit LogLines(const Texts& t);

    const std::wstring& Path(const std::wstring& path);
    const std::wstring& Size(const std::wstring& sizeText);
    const std::wstring& PerRead(int32_t count, const std::wstring& bytesText);
    const std::wstring& ZeroRead(int32_t count);
    const std::wstring& ShortRead(const std::wstring& totalText, const std::wstring& sizeText);
    // tab, label, code, separator, the code's text
    const std::wstring& Failure(const std::wstring& label, uint32_t code,
                                const std::wstring& systemText);
    const std::wstring& Elapsed(const std::wstring& msText);

  private:
    const Texts& mTexts;
    std::wstring mLine;
};

} // namespace corvale
