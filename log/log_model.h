// The log of the window: what each line says, kept as compact records, with the text of a
// line composed only when it is drawn or asked for. A run of per-read lines that deliver the
// same byte count is one record, so the log does not grow with the number of reads.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "log/log_lines.h"
#include "text/catalogue.h"

namespace corvale {

// Which code label a failure line carries.
enum class FailureLabel : uint8_t { Short, Long };

// How the log writes its figures: byte counts with fmtCount, milliseconds with fmtElapsed.
class LogNumbers {
  public:
    virtual std::wstring Count(uint64_t value) = 0;
    virtual std::wstring Elapsed(double ms) = 0;

  protected:
    ~LogNumbers() = default;
};

class LogModel {
  public:
    enum class Kind : uint8_t { Path, Size, Reads, ZeroRead, ShortRead, Failure, Elapsed };

    // One or more lines of one kind.
    struct Record {
        uint64_t firstLine; // index of its first line in the log
        uint64_t value;     // size; short read: total; path and failure: index of the text
        uint64_t other;     // short read: size; failure: the system's code
        double ms;          // elapsed
        int32_t number;     // reads and empty read: the read number of the first line
        uint32_t bytes;     // reads: what each read delivered
        uint32_t lines;     // reads: how many lines; every other kind: 1
        Kind kind;
        FailureLabel label;
    };

    // The most lines the log holds: what a list box can count.
    static constexpr uint64_t kListLimit = 0x7FFFFFFF;

    explicit LogModel(uint64_t maxLines = kListLimit) : mMaxLines(maxLines) {}

    // Each adds one line. A line that cannot be stored raises fault 7 (a read line numbered
    // past any log's room, fault 6: FaultOfFullLog) and leaves the log as it was.
    void AddPath(const std::wstring& path);
    void AddSize(uint64_t size);
    // A read that continues the last record's reads with the same byte count extends it.
    void AddRead(int32_t number, uint32_t bytes) {
        if (!mRecords.empty() && mCount < mMaxLines) {
            Record& last = mRecords.back();
            if (last.kind == Kind::Reads && last.bytes == bytes &&
                static_cast<int64_t>(last.number) + last.lines == number) {
                ++last.lines;
                ++mCount;
                return;
            }
        }
        AddReadRecord(number, bytes);
    }
    void AddZeroRead(int32_t number);
    void AddShortRead(uint64_t total, uint64_t size);
    void AddFailure(FailureLabel label, uint32_t code, const std::wstring& systemText);
    void AddElapsed(double ms);

    uint64_t Count() const { return mCount; }
    size_t RecordCount() const { return mRecords.size(); }
    // The record that holds line index (which must be below Count()).
    const Record& RecordOf(uint64_t index) const;
    const std::wstring& Text(uint64_t textIndex) const { return mTexts[textIndex]; }

  private:
    void AddReadRecord(int32_t number, uint32_t bytes);
    Record& NewRecord(Kind kind);
    void CheckRoom() const;

    uint64_t mMaxLines;
    uint64_t mCount = 0;
    std::vector<Record> mRecords;
    std::vector<std::wstring> mTexts; // paths and system error texts
};

// Composes the text of any line of a log, exactly as the run's own lines are composed.
class LogText {
  public:
    LogText(const LogModel& model, const Texts& t, LogNumbers& numbers);

    // The text of line index (below the model's Count()).
    const std::wstring& Line(uint64_t index);

  private:
    const std::wstring& BytesText(uint32_t bytes);

    const LogModel& mModel;
    const Texts& mTexts;
    LogNumbers& mNumbers;
    LogLines mLines;
    // Nearly every line of a log shows the same byte count: it is formatted once.
    bool mHaveBytes = false;
    uint32_t mBytes = 0;
    std::wstring mBytesText;
};

} // namespace corvale
