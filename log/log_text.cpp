#include "log/log_text.h"

namespace corvale {

LogText::LogText(const LogModel& model, const Texts& t, LogNumbers& numbers)
    : mModel(model), mTexts(t), mNumbers(numbers), mLines(t) {}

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
    switch (r.kind) {
    case LogModel::Kind::Path:
        return mLines.Path(mModel.Text(r.value));
    case LogModel::Kind::Size:
        return mLines.Size(mNumbers.Count(r.value));
    case LogModel::Kind::Reads:
        return mLines.PerRead(static_cast<int32_t>(r.number + (index - r.firstLine)),
                              BytesText(r.bytes));
    case LogModel::Kind::ZeroRead:
        return mLines.ZeroRead(r.number);
    case LogModel::Kind::ShortRead:
        return mLines.ShortRead(mNumbers.Count(r.value), mNumbers.Count(r.other));
    case LogModel::Kind::Failure:
        return mLines.Failure(CodeLabelText(mTexts, r.label), static_cast<uint32_t>(r.other),
                              mModel.Text(r.value));
    case LogModel::Kind::Elapsed:
        break;
    }
    return mLines.Elapsed(mNumbers.Elapsed(r.ms));
}

} // namespace corvale
