// The log of the window: what each line says, kept as compact records, with the text of a
// line composed only when it is drawn or asked for. A run of per-read lines that deliver the
// same byte count is one record, so the log does not grow with the number of reads.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "errors/fault.h"
#include "text/catalogue.h"

namespace corvale {

class LogModel {
  public:
    enum class Kind : uint8_t { Path, Size, Reads, ZeroRead, ShortRead, Failure, Elapsed, Note };

    // One or more lines of one kind.
    struct Record {
        uint64_t firstLine; // index of its first line in the log
        uint64_t value;     // size; short read: total; path, failure and note: index of the text
        uint64_t other;     // short read: size; failure: the system's code
        double ms;          // elapsed
        int32_t number;     // reads and empty read: the read number of the first line
        uint32_t bytes;     // reads: what each read delivered
        uint32_t lines;     // reads: how many lines; every other kind: 1
        Kind kind;
        CodeLabel label;
    };

    // One timed run: where its lines are, and what its lines do not say (the buffer it read
    // with, the calls it made, the clock's own reading of its span).
    struct Run {
        uint64_t firstLine; // its path line
        uint64_t endLine;   // its elapsed line; cut short by a fault, its last line
        uint64_t path;      // index of its path in the texts
        uint64_t fileSize;  // as its size line shows it
        uint64_t bytes;     // delivered by its reads
        uint64_t calls;     // read calls made: the one that found the end, or failed, too
        double ms;          // as its elapsed line shows them
        double seconds;     // the span as the clock read it, before rounding
        int32_t bufferSize; // what each read asked for
        int fault;          // the fault that cut it short; 0: none
        uint64_t faultText; // index of the fault's own description, when hasFaultText
        bool hasFaultText;
        bool closed; // ended, or cut short
    };

    // The most lines the log holds: what a list box can count.
    static constexpr uint64_t kListLimit = 0x7FFFFFFF;

    explicit LogModel(uint64_t maxLines = kListLimit) : mMaxLines(maxLines) {}

    // A run begins with its path and size lines, both or neither. Each call below adds one line.
    // A line that cannot be stored raises fault 7 (a read line numbered past any log's room,
    // fault 6: FaultOfFullLog) and leaves the log as it was.
    void BeginRun(const std::wstring& path, uint64_t fileSize, int32_t bufferSize);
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
    void AddFailure(CodeLabel label, uint32_t code, const std::wstring& systemText);
    // A line of the program's own outside any run, its text whole.
    void AddNote(const std::wstring& text);
    // The open run ends with its elapsed line: ms as the line shows them, seconds as the clock
    // read them, and what its read calls came to.
    void EndRun(double ms, double seconds, uint64_t calls, uint64_t bytes);
    // A fault cut the open run short: its last line is where it ended, and its calls and bytes
    // are those its lines show. Nothing when no run is open.
    void CutRun(const RunTimeFault& fault) noexcept;

    uint64_t Count() const { return mCount; }
    size_t RunCount() const { return mRuns.size(); }
    const Run& RunAt(size_t index) const { return mRuns[index]; }
    // The kind of the line that says how a closed run ended: the one before its elapsed line
    // (reads, an empty or a short read, a failure); for a run cut short, its last line.
    Kind EndingOf(const Run& run) const;
    // The end line of the last closed run that ends before line, and of the first that ends
    // after it; nothing when there is none.
    std::optional<uint64_t> RunEndBefore(uint64_t line) const;
    std::optional<uint64_t> RunEndAfter(uint64_t line) const;
    // The record that holds line index (which must be below Count()).
    const Record& RecordOf(uint64_t index) const;
    const std::wstring& Text(uint64_t textIndex) const { return mTexts[textIndex]; }

  private:
    void AddReadRecord(int32_t number, uint32_t bytes);
    Record& NewRecord(Kind kind);
    void CheckRoom(uint64_t lines = 1) const;
    // The end of the closed runs: all of them, or all but the open last one.
    std::vector<Run>::const_iterator ClosedRunsEnd() const;

    uint64_t mMaxLines;
    uint64_t mCount = 0;
    std::vector<Record> mRecords;
    std::vector<std::wstring> mTexts; // paths, system error texts, faults' descriptions
    std::vector<Run> mRuns;           // in order; only the last can be open
};

// Which fault a read raises when its line finds the log full. A run writes its path and size
// lines before its first read's, and the log holds no more lines than a list box counts, which
// is the 32-bit read count's range. A read numbered past what even a log holding only this run
// could take is therefore one of the last the count reaches before it overflows: its fault is
// the count's (6). A log filled sooner, by earlier runs or the searches' lines, is out of room
// (7).
int FaultOfFullLog(int32_t readNumber);

} // namespace corvale
