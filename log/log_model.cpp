#include "log/log_model.h"

#include <algorithm>

#include "errors/fault.h"

namespace corvale {

namespace {

// Room for more elements without a reallocation later, growing as push_back would.
template <typename T> void MakeRoom(std::vector<T>& v, size_t more) {
    if (v.capacity() - v.size() < more)
        v.reserve(std::max(v.size() * 2, v.size() + more));
}

} // namespace

void LogModel::CheckRoom(uint64_t lines) const {
    if (mCount >= mMaxLines || mMaxLines - mCount < lines)
        throw RunTimeFault(kFaultOutOfMemory);
}

LogModel::Record& LogModel::NewRecord(Kind kind) {
    CheckRoom();
    Record record{};
    record.firstLine = mCount;
    record.lines = 1;
    record.kind = kind;
    mRecords.push_back(record);
    ++mCount;
    return mRecords.back();
}

void LogModel::BeginRun(const std::wstring& path, uint64_t fileSize, int32_t bufferSize) {
    // Only the last run may be open: one a caller left open ends where its lines end.
    if (!mRuns.empty() && !mRuns.back().closed)
        CutRun(RunTimeFault(kFaultOutOfMemory));
    CheckRoom(2);
    // Room for everything first, so that nothing below fails half-way.
    MakeRoom(mRuns, 1);
    MakeRoom(mRecords, 2);
    mTexts.push_back(path);
    Run run{};
    run.firstLine = mCount;
    run.path = mTexts.size() - 1;
    run.fileSize = fileSize;
    run.bufferSize = bufferSize;
    NewRecord(Kind::Path).value = run.path;
    NewRecord(Kind::Size).value = fileSize;
    mRuns.push_back(run);
}

void LogModel::AddReadRecord(int32_t number, uint32_t bytes) {
    if (mCount >= mMaxLines)
        throw RunTimeFault(FaultOfFullLog(number));
    Record& record = NewRecord(Kind::Reads);
    record.number = number;
    record.bytes = bytes;
}

void LogModel::AddZeroRead(int32_t number) {
    if (mCount >= mMaxLines)
        throw RunTimeFault(FaultOfFullLog(number));
    NewRecord(Kind::ZeroRead).number = number;
}

void LogModel::AddShortRead(uint64_t total, uint64_t size) {
    Record& record = NewRecord(Kind::ShortRead);
    record.value = total;
    record.other = size;
}

void LogModel::AddNote(const std::wstring& text) {
    CheckRoom();
    mTexts.push_back(text);
    try {
        NewRecord(Kind::Note).value = mTexts.size() - 1;
    } catch (...) {
        mTexts.pop_back();
        throw;
    }
}

void LogModel::AddFailure(CodeLabel label, uint32_t code, const std::wstring& systemText) {
    CheckRoom();
    mTexts.push_back(systemText);
    try {
        Record& record = NewRecord(Kind::Failure);
        record.value = mTexts.size() - 1;
        record.other = code;
        record.label = label;
    } catch (...) {
        mTexts.pop_back();
        throw;
    }
}

void LogModel::EndRun(double ms, double seconds, uint64_t calls, uint64_t bytes) {
    NewRecord(Kind::Elapsed).ms = ms;
    if (mRuns.empty() || mRuns.back().closed)
        return;
    Run& run = mRuns.back();
    run.endLine = mCount - 1;
    run.ms = ms;
    run.seconds = seconds;
    run.calls = calls;
    run.bytes = bytes;
    run.closed = true;
}

void LogModel::CutRun(const RunTimeFault& fault) noexcept {
    if (mRuns.empty() || mRuns.back().closed)
        return;
    Run& run = mRuns.back();
    run.endLine = mCount - 1;
    run.fault = fault.Number();
    // What its lines show: the reads they number, the bytes they count, a failed call.
    for (auto r = std::upper_bound(
                      mRecords.begin(), mRecords.end(), run.firstLine,
                      [](uint64_t line, const Record&record) { return line < record.firstLine; }) -
                  1;
         r != mRecords.end(); ++r) {
        switch (r->kind) {
        case Kind::Reads:
            run.calls = static_cast<uint64_t>(r->number) + r->lines - 1;
            run.bytes += uint64_t{r->bytes} * r->lines;
            break;
        case Kind::ZeroRead:
            run.calls = static_cast<uint64_t>(r->number);
            break;
        case Kind::Failure:
            ++run.calls;
            break;
        default:
            break;
        }
    }
    if (!fault.Description().empty()) {
        try {
            mTexts.push_back(fault.Description());
            run.faultText = mTexts.size() - 1;
            run.hasFaultText = true;
        } catch (...) {
            // Without memory for its words the row names the fault by its number alone.
        }
    }
    run.closed = true;
}

LogModel::Kind LogModel::EndingOf(const Run& run) const {
    return RecordOf(run.fault == 0 ? run.endLine - 1 : run.endLine).kind;
}

std::vector<LogModel::Run>::const_iterator LogModel::ClosedRunsEnd() const {
    return !mRuns.empty() && !mRuns.back().closed ? mRuns.end() - 1 : mRuns.end();
}

std::optional<uint64_t> LogModel::RunEndBefore(uint64_t line) const {
    auto after = std::lower_bound(mRuns.begin(), ClosedRunsEnd(), line,
                                  [](const Run& run, uint64_t l) { return run.endLine < l; });
    if (after == mRuns.begin())
        return std::nullopt;
    return (after - 1)->endLine;
}

std::optional<uint64_t> LogModel::RunEndAfter(uint64_t line) const {
    const auto closedEnd = ClosedRunsEnd();
    auto after = std::upper_bound(mRuns.begin(), closedEnd, line,
                                  [](uint64_t l, const Run& run) { return l < run.endLine; });
    if (after == closedEnd)
        return std::nullopt;
    return after->endLine;
}

const LogModel::Record& LogModel::RecordOf(uint64_t index) const {
    // The last record whose first line is at or before index.
    auto after = std::upper_bound(
        mRecords.begin(), mRecords.end(), index,
        [](uint64_t line, const Record& record) { return line < record.firstLine; });
    return *(after - 1);
}

namespace {
// The path and size lines that come before a run's first read.
constexpr uint64_t kLinesBeforeTheReads = 2;
} // namespace

int FaultOfFullLog(int32_t readNumber) {
    if (readNumber > 0 &&
        static_cast<uint64_t>(readNumber) > LogModel::kListLimit - kLinesBeforeTheReads)
        return kFaultOverflow;
    return kFaultOutOfMemory;
}

} // namespace corvale
