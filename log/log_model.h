// The log of the window: what each line says, kept as compact records, with the text of a
// line composed only when it is drawn or asked for. A run of per-read lines that deliver the
// same byte count is one record, so the log does not grow with the number of reads.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace corvale {

// Which code label a failure line carries.
enum class FailureLabel : uint8_t { Short, Long };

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

// Which fault a read raises when its line finds the log full. A run writes its path and size
// lines before its first read's, and the log holds no more lines than a list box counts, which
// is the 32-bit read count's range. A read numbered past what even a log holding only this run
// could take is therefore one of the last the count reaches before it overflows: its fault is
// the count's (6). A log filled sooner, by earlier runs or the searches' lines, is out of room
// (7).
int FaultOfFullLog(int32_t readNumber);

} // namespace corvale
