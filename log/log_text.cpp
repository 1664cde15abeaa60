#include "log/log_text.h"

#include "text/decimal.h"

namespace corvale {

namespace {
// Long enough for any line but the path line, whose length the path decides.
constexpr size_t kLineReserve = 512;
} // namespace

LogText::LogText(const LogModel& model, const Texts& t, LogNumbers& numbers)
    : mModel(model), mTexts(t), mNumbers(numbers) {
    mLine.reserve(kLineReserve);
}

const std::wstring& LogText::BytesText(uint32_t bytes) {
    if (!mHaveBytes || bytes != mBytes) {
        mBytesText = mNumbers.Count(bytes);
        mBytes = bytes;
        mHaveBytes = true;
    }
    return mBytesText;
}

const std::wstring& LogText::LineText(uint64_t index) {
    const LogModel::Record& r = mModel.RecordOf(index);
    const Texts& t = mTexts;
    switch (r.kind) {
    case LogModel::Kind::Path:
        mLine.assign(t.txtPathPrefix);
        mLine += mModel.Text(r.value);
        break;
    case LogModel::Kind::Size:
        mLine.assign(t.txtSizePrefix);
        mLine += mNumbers.Count(r.value);
        mLine += t.txtSizeSuffix;
        break;
    case LogModel::Kind::Reads:
        mLine.assign(t.txtReadPrefix);
        AppendDecimal(mLine,
                      static_cast<int64_t>(r.number) + static_cast<int64_t>(index - r.firstLine));
        mLine += t.txtSeparator;
        mLine += BytesText(r.bytes);
        mLine += t.txtReadSuffix;
        break;
    case LogModel::Kind::ZeroRead:
        mLine.assign(t.txtReadPrefix);
        AppendDecimal(mLine, static_cast<int64_t>(r.number));
        mLine += t.txtZeroReadSuffix;
        break;
    case LogModel::Kind::ShortRead:
        mLine.assign(t.txtShortPrefix);
        mLine += mNumbers.Count(r.value);
        mLine += t.txtShortMiddle;
        mLine += mNumbers.Count(r.other);
        mLine += t.txtShortSuffix;
        break;
    case LogModel::Kind::Failure:
        // tab, label, code, separator, the code's text
        mLine.assign(t.txtTab);
        mLine += CodeLabelText(t, r.label);
        AppendDecimal(mLine, r.other);
        mLine += t.txtCodeSeparator;
        mLine += mModel.Text(r.value);
        break;
    case LogModel::Kind::Elapsed:
        mLine.assign(t.txtTimePrefix);
        mLine += mNumbers.Elapsed(r.ms);
        mLine += t.txtTimeSuffix;
        break;
    }
    return mLine;
}

} // namespace corvale
