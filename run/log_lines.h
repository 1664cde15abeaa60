// The lines a read run writes into the log, and the read loop that decides which ones.
#pragma once

#include <cstdint>
#include <string>

#include "errors/fault.h"
#include "text/catalogue.h"

namespace corvale {

// Composes one log line at a time into a buffer that is reserved once, so that the lines
// of a run allocate nothing that grows with the run. Numbers arrive already formatted,
// except the read number and the error code, which are plain decimals.
class LogLines {
  public:
    explicit LogLines(const Texts& t);

    const std::wstring& Path(const std::wstring& path);
    const std::wstring& Size(const std::wstring& sizeText);
    const std::wstring& PerRead(int32_t count, const std::wstring& bytesText);
    const std::wstring& ZeroRead(int32_t count);
    const std::wstring& ShortRead(const std::wstring& totalText, const std::wstring& sizeText);
    // tab, label, code, separator, the code's text
    const std::wstring& Failure(const std::wstring& label, uint32_t code,
                                const std::wstring& systemText);
    const std::wstring& Elapsed(const std::wstring& msText);

  private:
    const Texts& t_;
    std::wstring line_;
};

// What one read call gave.
struct ReadResult {
    bool ok;
    uint32_t bytes;
    uint32_t error; // the system's code when the call failed
};

// Reads until the end, a short or empty read, a failure, or a stop asked by the sink.
// Reader: ReadResult(). Sink: Failure(code), ZeroRead(count), PerRead(count, bytes),
// ShortRead(total, size), and AfterFullRead() returning false to stop.
// The read count is 32-bit signed; counting past its range raises fault 6.
template <typename Reader, typename Sink>
void RunReadLoop(Reader&& read, Sink& sink, int32_t bufferSize, uint64_t size) {
    int32_t count = 0;
    uint64_t total = 0;
    for (;;) {
        const ReadResult r = read();
        if (!r.ok) {
            sink.Failure(r.error);
            return;
        }
        count = CheckedAdd(count, 1);
        total += r.bytes;
        if (r.bytes == 0) {
            if (total != size)
                sink.ZeroRead(count);
            return;
        }
        sink.PerRead(count, r.bytes);
        if (static_cast<int64_t>(r.bytes) >= bufferSize) {
            if (!sink.AfterFullRead())
                return;
            continue;
        }
        if (total != size)
            sink.ShortRead(total, size);
        return;
    }
}

// Milliseconds between two counter readings: the largest whole number not above
// (counts / countsPerSecond) x 1000, in double precision and in that order.
double ElapsedMsFromCounter(int64_t counts, double countsPerSecond);

// Milliseconds between two tick counts, taken modulo 2^32 so that a count that crosses
// its sign or wraps still gives the span.
double ElapsedMsFromTicks(uint32_t startTicks, uint32_t endTicks);

} // namespace corvale
