#include "log/log_model.h"

#include <algorithm>

#include "errors/fault.h"

namespace corvale {

void LogModel::CheckRoom() const {
    if (mCount >= mMaxLines)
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

void LogModel::AddPath(const std::wstring& path) {
    CheckRoom();
    mTexts.push_back(path);
    try {
        NewRecord(Kind::Path).value = mTexts.size() - 1;
    } catch (...) {
        mTexts.pop_back();
        throw;
    }
}

void LogModel::AddSize(uint64_t size) {
    NewRecord(Kind::Size).value = size;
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

void LogModel::AddFailure(FailureLabel label, uint32_t code, const std::wstring& systemText) {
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

void LogModel::AddElapsed(double ms) {
    NewRecord(Kind::Elapsed).ms = ms;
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
