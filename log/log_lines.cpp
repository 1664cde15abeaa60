#include "log/log_lines.h"

#include "text/decimal.h"

namespace corvale {

namespace {
// Long enough for any line but the path line, whose length the path decides.
constexpr size_t kLineReserve = 512;
} // namespace

LogLines::LogLines(const Texts& t) : mTexts(t) {
    mLine.reserve(kLineReserve);
}

const std::wstring& LogLines::Path(const std::wstring& path) {
    mLine.assign(mTexts.txtPathPrefix);
    mLine += path;
    return mLine;
}

const std::wstring& LogLines::Size(const std::wstring& sizeText) {
    mLine.assign(mTexts.txtSizePrefix);
    mLine += sizeText;
    mLine += mTexts.txtSizeSuffix;
    return mLine;
}

const std::wstring& LogLines::PerRead(int32_t count, const std::wstring& bytesText) {
    mLine.assign(mTexts.txtReadPrefix);
    AppendDecimal(mLine, static_cast<int64_t>(count));
    mLine += mTexts.txtSeparator;
    mLine += bytesText;
    mLine += mTexts.txtReadSuffix;
    return mLine;
}

const std::wstring& LogLines::ZeroRead(int32_t count) {
    mLine.assign(mTexts.txtReadPrefix);
    AppendDecimal(mLine, static_cast<int64_t>(count));
    mLine += mTexts.txtZeroReadSuffix;
    return mLine;
}

const std::wstring& LogLines::ShortRead(const std::wstring& totalText,
                                        const std::wstring& sizeText) {
    mLine.assign(mTexts.txtShortPrefix);
    mLine += totalText;
    mLine += mTexts.txtShortMiddle;
    mLine += sizeText;
    mLine += mTexts.txtShortSuffix;
    return mLine;
}

const std::wstring& LogLines::Failure(const std::wstring& label, uint32_t code,
                                      const std::wstring& systemText) {
    mLine.assign(mTexts.txtTab);
    mLine += label;
    AppendDecimal(mLine, static_cast<uint64_t>(code));
    mLine += mTexts.txtCodeSeparator;
    mLine += systemText;
    return mLine;
}

const std::wstring& LogLines::Elapsed(const std::wstring& msText) {
    mLine.assign(mTexts.txtTimePrefix);
    mLine += msText;
    mLine += mTexts.txtTimeSuffix;
    return mLine;
}

} // namespace corvale
