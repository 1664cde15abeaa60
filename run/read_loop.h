// The read loop: which line each read call's result calls for, and when the loop ends.
#pragma once

#include <cstdint>

#include "errors/checked.h"

namespace corvale {

// What one read call gave.
struct ReadResult {
    bool ok;
    uint32_t bytes;
    uint32_t error; // the system's code when the call failed
};

// What a run's read calls came to.
struct ReadTally {
    uint64_t calls; // every call, a failed one and a silent last one included
    uint64_t bytes; // delivered
};

// Reads until the end, a short or empty read, a failure, or a stop asked by the sink.
// Reader: ReadResult(). Sink: Failure(code), ZeroRead(count), PerRead(count, bytes),
// ShortRead(total, size), and AfterFullRead() returning false to stop.
// The read count is 32-bit signed; counting past its range raises fault 6.
template <typename Reader, typename Sink>
ReadTally RunReadLoop(Reader&& read, Sink& sink, int32_t bufferSize, uint64_t size) {
    int32_t count = 0;
    uint64_t total = 0;
    for (;;) {
        const ReadResult r = read();
        if (!r.ok) {
            sink.Failure(r.error);
            return {static_cast<uint64_t>(count) + 1, total};
        }
        count = CheckedAdd(count, 1);
        total += r.bytes;
        if (r.bytes == 0) {
            if (total != size)
                sink.ZeroRead(count);
            break;
        }
        sink.PerRead(count, r.bytes);
        if (static_cast<int64_t>(r.bytes) >= bufferSize) {
            if (!sink.AfterFullRead())
                break;
            continue;
        }
        if (total != size)
            sink.ShortRead(total, size);
        break;
    }
    return {static_cast<uint64_t>(count), total};
}

} // namespace corvale
