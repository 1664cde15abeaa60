#include "log/log_text.h"

#include "text/decimal.h"

namespace corvale {

namespace {
// Long enough for any line but the path line, whose length the path decides.
constexpr size_t kLineReserve = 512;

// The digits of every number from 0 to n.
uint64_t DigitsUpTo(uint64_t n) {
    uint64_t total = 1; // 0 itself
    uint64_t digits = 1;
    for (uint64_t low = 1; low <= n; low *= 10, ++digits) {
        // The numbers of this many digits: from low to the last of them, or to n.
        const uint64_t high = n / 10 >= low ? low * 10 - 1 : n;
        total += (high - low + 1) * digits;
        if (high == n)
            break;
    }
    return total;
}
} // namespace

uint64_t DecimalLengths(int64_t first, int64_t last) {
    uint64_t total = 0;
    if (first < 0) {
        // The negative ones: the digits of their magnitudes, and a minus sign each.
        const int64_t lastNegative = last < 0 ? last : -1;
        const uint64_t smallest = static_cast<uint64_t>(-(lastNegative + 1)) + 1;
        const uint64_t largest = static_cast<uint64_t>(-(first + 1)) + 1;
        total += DigitsUpTo(largest) - DigitsUpTo(smallest - 1) + (largest - smallest + 1);
        if (last < 0)
            return total;
        first = 0;
    }
    const auto high = static_cast<uint64_t>(last);
    const auto low = static_cast<uint64_t>(first);
    return total + DigitsUpTo(high) - (low > 0 ? DigitsUpTo(low - 1) : 0);
}

bool WritesWholeNumbersPlain(const std::function<std::wstring(double)>& format) {
    for (const uint64_t probe : {uint64_t{987654321012345}, uint64_t{0}}) {
        std::wstring plain;
        AppendDecimal(plain, probe);
        if (format(static_cast<double>(probe)) != plain)
            return false;
    }
    return true;
}

bool AppendWholeNumber(std::wstring& out, double value) {
    // Below 10^15 every whole number has at most 15 digits, all that a double's decimal text
    // is sure to keep (DBL_DIG): a formatter of doubles rounds longer ones.
    constexpr double kDigitsKept = 1e15;
    if (!(value >= 0 && value < kDigitsKept) ||
        value != static_cast<double>(static_cast<uint64_t>(value)))
        return false;
    AppendDecimal(out, static_cast<uint64_t>(value));
    return true;
}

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

uint64_t LogText::TextLength(uint64_t lineEnd, uint64_t limit) {
    uint64_t length = 0;
    const uint64_t count = mModel.Count();
    for (uint64_t line = 0; line < count && length <= limit;) {
        const LogModel::Record& r = mModel.RecordOf(line);
        const uint64_t first = LineText(line).size() + lineEnd;
        if (r.kind == LogModel::Kind::Reads) {
            // Each line is the first with its own number's digits in place of the first's.
            const int64_t number = r.number;
            const int64_t lastNumber = number + (r.lines - 1);
            length += (first - DecimalLengths(number, number)) * r.lines +
                      DecimalLengths(number, lastNumber);
        } else {
            length += first;
        }
        line = r.firstLine + r.lines;
    }
    return length;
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
    case LogModel::Kind::Note:
        mLine.assign(mModel.Text(r.value));
        break;
    }
    return mLine;
}

} // namespace corvale
