#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "run/read_loop.h"

namespace corvale {
namespace {

// A file on a fake drive: it delivers what it holds, a buffer at a time, and can be told to
// fail or to come back empty on a given call, or to change its length after a read.
struct FakeFile {
    uint64_t length = 0;
    uint64_t position = 0;
    int calls = 0;
    int failOnCall = 0; // 0: never
    uint32_t failCode = 0;
    int emptyOnCall = 0; // 0: never

    ReadResult Read(int32_t bufferSize) {
        ++calls;
        if (calls == failOnCall)
            return {false, 0, failCode};
        if (calls == emptyOnCall)
            return {true, 0, 0};
        const uint64_t left = length - std::min(length, position);
        const auto n = static_cast<uint32_t>(std::min<uint64_t>(left, bufferSize));
        position += n;
        return {true, n, 0};
    }
};

// Records what the loop reports, one text per call, and can stop the run or resize the file.
struct RecordingSink {
    FakeFile* file = nullptr;
    int stopAfterFullReads = 0;        // 0: never
    uint64_t lengthAfterFirstRead = 0; // 0: unchanged
    int fullReads = 0;
    std::vector<std::string> events;

    void Failure(uint32_t code) { events.push_back("failure " + std::to_string(code)); }
    void ZeroRead(int32_t count) { events.push_back("zero " + std::to_string(count)); }
    void PerRead(int32_t count, uint32_t bytes) {
        events.push_back("read " + std::to_string(count) + " " + std::to_string(bytes));
    }
    void ShortRead(uint64_t total, uint64_t size) {
        events.push_back("short " + std::to_string(total) + " of " + std::to_string(size));
    }
    bool AfterFullRead() {
        ++fullReads;
        if (fullReads == 1 && lengthAfterFirstRead != 0)
            file->length = lengthAfterFirstRead;
        return fullReads != stopAfterFullReads;
    }
};

struct LoopCase {
    const char* name;
    uint64_t sizeAtStart; // the size taken before the loop
    uint64_t length;      // what the file holds when reading starts
    int32_t buffer;
    int failOnCall;
    uint32_t failCode;
    int emptyOnCall;
    int stopAfterFullReads;
    uint64_t lengthAfterFirstRead;
    std::vector<std::string> events;
    int calls;
};

TEST(ReadLoop, LinesAndCallsForEachWayARunEnds) {
    // Columns: size taken before the loop, bytes the file holds, buffer; the call that
    // fails (and its code), the call that comes back empty, the full read after which the
    // sink asks to stop, the file's length after the first read (0: each unchanged).
    // clang-format off
    const LoopCase cases[] = {
        {"empty file",                 0,     0,     4096, 0, 0,    0, 0, 0,
         {}, 1},
        {"exactly three buffers",      12288, 12288, 4096, 0, 0,    0, 0, 0,
         {"read 1 4096", "read 2 4096", "read 3 4096"}, 4},
        {"two and a half buffers",     10240, 10240, 4096, 0, 0,    0, 0, 0,
         {"read 1 4096", "read 2 4096", "read 3 2048"}, 3},
        {"smaller than one buffer",    100,   100,   4096, 0, 0,    0, 0, 0,
         {"read 1 100"}, 1},
        {"one-byte buffer",            3,     3,     1,    0, 0,    0, 0, 0,
         {"read 1 1", "read 2 1", "read 3 1"}, 4},
        {"shrinks while read",         12288, 12288, 4096, 0, 0,    0, 0, 10000,
         {"read 1 4096", "read 2 4096", "read 3 1808", "short 10000 of 12288"}, 3},
        {"grows while read",           10240, 10240, 4096, 0, 0,    0, 0, 13000,
         {"read 1 4096", "read 2 4096", "read 3 4096", "read 4 712", "short 13000 of 10240"}, 4},
        {"grows by whole buffers",     8192,  8192,  4096, 0, 0,    0, 0, 12288,
         {"read 1 4096", "read 2 4096", "read 3 4096", "zero 4"}, 4},
        {"shorter than its size",      10000, 6000,  4096, 0, 0,    0, 0, 0,
         {"read 1 4096", "read 2 1904", "short 6000 of 10000"}, 2},
        {"read fails first",           12288, 12288, 4096, 1, 21,   0, 0, 0,
         {"failure 21"}, 1},
        {"read fails later",           12288, 12288, 4096, 3, 1117, 0, 0, 0,
         {"read 1 4096", "read 2 4096", "failure 1117"}, 3},
        {"empty read before the end",  12288, 12288, 4096, 0, 0,    2, 0, 0,
         {"read 1 4096", "zero 2"}, 2},
        {"empty read on the first",    12288, 12288, 4096, 0, 0,    1, 0, 0,
         {"zero 1"}, 1},
        {"stop after the second read", 40960, 40960, 4096, 0, 0,    0, 2, 0,
         {"read 1 4096", "read 2 4096"}, 2},
    };
    // clang-format on
    for (const LoopCase& c : cases) {
        SCOPED_TRACE(c.name);
        FakeFile file;
        file.length = c.length;
        file.failOnCall = c.failOnCall;
        file.failCode = c.failCode;
        file.emptyOnCall = c.emptyOnCall;
        RecordingSink sink;
        sink.file = &file;
        sink.stopAfterFullReads = c.stopAfterFullReads;
        sink.lengthAfterFirstRead = c.lengthAfterFirstRead;

        const ReadTally tally =
            RunReadLoop([&] { return file.Read(c.buffer); }, sink, c.buffer, c.sizeAtStart);

        EXPECT_EQ(sink.events, c.events);
        EXPECT_EQ(file.calls, c.calls);
        // The tally counts every call the file saw, the failed and the silent last one too,
        // and what the file delivered.
        EXPECT_EQ(tally.calls, static_cast<uint64_t>(c.calls));
        EXPECT_EQ(tally.bytes, file.position);
    }
}

TEST(ReadLoop, PausesOnlyAfterFullReads) {
    FakeFile file;
    file.length = 10240;
    RecordingSink sink;
    sink.file = &file;
    RunReadLoop([&] { return file.Read(4096); }, sink, 4096, 10240);
    EXPECT_EQ(sink.fullReads, 2); // not after the last, short one

    FakeFile exact;
    exact.length = 12288;
    RecordingSink exactSink;
    exactSink.file = &exact;
    RunReadLoop([&] { return exact.Read(4096); }, exactSink, 4096, 12288);
    EXPECT_EQ(exactSink.fullReads, 3);
}

} // namespace
} // namespace corvale
