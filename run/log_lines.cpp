#include "run/log_lines.h"

#include <cmath>

#include "text/decimal.h"

namespace corvale {

namespace {
// Long enough for any line but the path line, whose length the path decides.
constexpr size_t kLineReserve = 512;
} // namespace

LogLines::LogLines(const Texts& t) : t_(t) {
    line_.reserve(kLineReserve);
}

const std::wstring& LogLines::Path(const std::wstring& path) {
    line_.assign(t_.txtPathPrefix);
    line_ += path;
    return line_;
}

const std::wstring& LogLines::Size(const std::wstring& sizeText) {
    line_.assign(t_.txtSizePrefix);
    line_ += sizeText;
    line_ += t_.txtSizeSuffix;
    return line_;
}

const std::wstring& LogLines::PerRead(int32_t count, const std::wstring& bytesText) {
    line_.assign(t_.txtReadPrefix);
    AppendDecimal(line_, static_cast<int64_t>(count));
    line_ += t_.txtSeparator;
    line_ += bytesText;
    line_ += t_.txtReadSuffix;
    return line_;
}

const std::wstring& LogLines::ZeroRead(int32_t count) {
    line_.assign(t_.txtReadPrefix);
    AppendDecimal(line_, static_cast<int64_t>(count));
    line_ += t_.txtZeroReadSuffix;
    return line_;
}

const std::wstring& LogLines::ShortRead(const std::wstring& totalText,
                                        const std::wstring& sizeText) {
    line_.assign(t_.txtShortPrefix);
    line_ += totalText;
    line_ += t_.txtShortMiddle;
    line_ += sizeText;
    line_ += t_.txtShortSuffix;
    return line_;
}

const std::wstring& LogLines::Failure(const std::wstring& label, uint32_t code,
                                      const std::wstring& systemText) {
    line_.assign(L"\t");
    line_ += label;
    AppendDecimal(line_, static_cast<uint64_t>(code));
    line_ += t_.txtCodeSeparator;
    line_ += systemText;
    return line_;
}

const std::wstring& LogLines::Elapsed(const std::wstring& msText) {
    line_.assign(t_.txtTimePrefix);
    line_ += msText;
    line_ += t_.txtTimeSuffix;
    return line_;
}

double ElapsedMsFromCounter(int64_t counts, double countsPerSecond) {
    return std::floor((static_cast<double>(counts) / countsPerSecond) * 1000.0);
}

double ElapsedMsFromTicks(uint32_t startTicks, uint32_t endTicks) {
    return static_cast<double>(static_cast<uint32_t>(endTicks - startTicks));
}

} // namespace corvale
