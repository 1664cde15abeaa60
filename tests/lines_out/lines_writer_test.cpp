/*
 * Checks how log lines become bytes and text: UTF-8 encoding, the mark and line ends of a saved
 * log, the measuring of a text against a limit, the filling of a fixed buffer, and numbers written
 * as plain digits. Small line sources feed the writer and count how often a line is asked for,
 * while a sink keeps the pieces it is given, so a test can check both the output and the work done
 * for it. Where real log records are measured or written, a second composer over the same log
 * gives the expected lines. The number tests call ProgramTexts() before they use Decimal, and that
 * order matters.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "lines_out/lines_writer.h"
#include "errors/fault.h"
#include "log/log_model.h"
#include "log/log_text.h"
#include "tests/support/test_texts.h"
#include "text/decimal.h"

namespace corvale {
namespace {

// A stand-in for the log: fixed lines, and how many times a line was asked for.
class StandInLines final : public LineSource {
  public:
    explicit StandInLines(std::vector<std::wstring> lines) : mLines(std::move(lines)) {}
    uint64_t LineCount() const override { return mLines.size(); }
    // The request is counted before the lookup, and at() throws for an index past the end, so a
    // writer that runs over the last line fails the test instead of reading stray memory.
    const std::wstring& LineText(uint64_t index) override {
        ++mAsked;
        return mLines.at(index);
    }
    int Asked() const { return mAsked; }

  private:
    std::vector<std::wstring> mLines;
    int mAsked = 0;
};

// As many identical lines as asked for, without holding them.
class RepeatedLines final : public LineSource {
  public:
    RepeatedLines(uint64_t count, std::wstring line) : mCount(count), mLine(std::move(line)) {}
    uint64_t LineCount() const override { return mCount; }
    // The index is ignored, so this source can show how many lines were asked for but not whether
    // they came in order.
    const std::wstring& LineText(uint64_t) override {
        ++mAsked;
        return mLine;
    }
    uint64_t Asked() const { return mAsked; }

  private:
    uint64_t mCount;
    std::wstring mLine;
    uint64_t mAsked = 0;
};

// Keeps every piece; refuses the piece numbered refuseAt (from 1), and counts what came after.
class PieceSink final : public ByteSink {
  public:
    // With the default 0 nothing is refused: the count compared with it is taken after a piece is
    // added, so it is at least 1.
    explicit PieceSink(int refuseAt = 0) : mRefuseAt(refuseAt) {}
    // A refused piece is kept too, so Pieces() includes it. The check for an earlier refusal comes
    // first, so the refusal itself does not count as a write after it. Later pieces would be
    // accepted again and show up only in AfterRefusal().
    bool Write(const char* bytes, size_t size) override {
        if (mRefused)
            ++mAfterRefusal;
        // The bytes are copied, so the kept pieces do not depend on what the writer does with its
        // buffer after the call.
        mPieces.emplace_back(bytes, size);
        if (static_cast<int>(mPieces.size()) == mRefuseAt) {
            mRefused = true;
            return false;
        }
        return true;
    }
    std::string All() const {
        std::string all;
        for (const std::string& p : mPieces)
            all += p;
        return all;
    }
    const std::vector<std::string>& Pieces() const { return mPieces; }
    int AfterRefusal() const { return mAfterRefusal; }

  private:
    int mRefuseAt;
    std::vector<std::string> mPieces;
    bool mRefused = false;
    int mAfterRefusal = 0;
};

// The UTF-8 byte order mark, three bytes long.
const std::string kMark = "\xEF\xBB\xBF";

std::wstring Units(std::initializer_list<uint32_t> units) {
    std::wstring text;
    for (uint32_t u : units)
        text += static_cast<wchar_t>(u);
    return text;
}

TEST(LogWriterUtf8, EncodesEveryCharacterAndReplacesWhatIsNone) {
    struct Case {
        const char* name;
        std::wstring text;
        std::string bytes;
    };
    // The cases sit on both sides of each change in encoded length: 0x7F takes one byte and 0x80
    // two, 0x7FF two and 0x800 three, 0xFFFF three and 0x10000 four. A surrogate without its
    // partner becomes EF BF BD, one replacement for each stray unit, so a reversed pair gives two.
    // The literal before "b" is split because b would otherwise be read as another hex digit of
    // the escape.
    const Case cases[] = {
        {"ascii", L"Read 1. 4,096 bytes", "Read 1. 4,096 bytes"},
        {"empty", L"", ""},
        {"last of one byte", Units({0x7F}), "\x7F"},
        {"first of two", Units({0x80}), "\xC2\x80"},
        {"e acute", L"r\u00e9sum\u00e9", "r\xC3\xA9sum\xC3\xA9"},
        {"last of two", Units({0x7FF}), "\xDF\xBF"},
        {"first of three", Units({0x800}), "\xE0\xA0\x80"},
        {"euro", L"\u20ac", "\xE2\x82\xAC"},
        {"last of three", Units({0xFFFF}), "\xEF\xBF\xBF"},
        {"first of four", L"\U00010000", "\xF0\x90\x80\x80"},
        {"face", L"\U0001F600", "\xF0\x9F\x98\x80"},
        {"last character", L"\U0010FFFF", "\xF4\x8F\xBF\xBF"},
        {"high surrogate alone", Units({0xD800}), "\xEF\xBF\xBD"},
        {"low surrogate alone", Units({'a', 0xDC00, 'b'}),
         "a\xEF\xBF\xBD"
         "b"},
        {"high before a letter", Units({0xDBFF, 'x'}), "\xEF\xBF\xBDx"},
        {"pair reversed", Units({0xDC00, 0xD800}), "\xEF\xBF\xBD\xEF\xBF\xBD"},
        {"high at the end", Units({'z', 0xD83D}), "z\xEF\xBF\xBD"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Text already in the string must survive, since the function appends; the leading "<"
        // would be gone if it overwrote.
        std::string out = "<";
        AppendUtf8(out, c.text);
        EXPECT_EQ(out, "<" + c.bytes);
    }
}

TEST(LogWriterFile, MarkThenEveryLineEndedByCrLf) {
    StandInLines lines({L"File: Z:\\d\u00e9j\u00e0\\\u4e2d.bin", L"", L"Elapsed: 12 ms"});
    PieceSink sink;
    ASSERT_TRUE(WriteLinesUtf8(lines, sink, testing::ProgramTexts()));
    EXPECT_EQ(sink.All(),
              kMark + "File: Z:\\d\xC3\xA9j\xC3\xA0\\\xE4\xB8\xAD.bin\r\n\r\nElapsed: 12 ms\r\n");
    // Three requests for three lines: the file is written in one pass, without composing lines
    // beforehand to measure them.
    EXPECT_EQ(lines.Asked(), 3);
}

TEST(LogWriterFile, EmptyLogIsTheMarkAlone) {
    StandInLines lines({});
    PieceSink sink;
    ASSERT_TRUE(WriteLinesUtf8(lines, sink, testing::ProgramTexts()));
    EXPECT_EQ(sink.All(), kMark);
}

// The whole text of a long log is never held: it leaves in pieces of about the piece size.
TEST(LogWriterFile, LongLogLeavesInPiecesOfBoundedSize) {
    const std::wstring line = L"Read 123456. 4,096 bytes";
    const uint64_t count = 50000;
    RepeatedLines lines(count, line);
    PieceSink sink;
    const size_t pieceSize = 4096;
    ASSERT_TRUE(WriteLinesUtf8(lines, sink, testing::ProgramTexts(), pieceSize));
    // The character count serves as the byte count only because the line is ASCII: 24 characters
    // and CR LF make 26 bytes.
    const size_t lineBytes = line.size() + 2;
    // The text is 50000 * 26 = 1,300,000 bytes, which at 4096 a piece comes to over 300 pieces;
    // far fewer would mean that the text was being gathered up.
    ASSERT_GT(sink.Pieces().size(), 100u);
    // A piece may pass the piece size by less than one line, as a line is not split to fit: here
    // each stays under 4096 + 26 = 4122 bytes.
    for (const std::string& piece : sink.Pieces())
        EXPECT_LT(piece.size(), pieceSize + lineBytes);
    const std::string all = sink.All();
    ASSERT_EQ(all.size(), kMark.size() + count * lineBytes);
    EXPECT_EQ(all.compare(0, kMark.size(), kMark), 0);
    // Every 997th line is compared at its computed offset, so a lost or doubled byte shifts the
    // lines after it and is noticed without comparing all 50000.
    for (uint64_t i = 0; i < count; i += 997)
        EXPECT_EQ(
            all.compare(kMark.size() + i * lineBytes, lineBytes, "Read 123456. 4,096 bytes\r\n"), 0)
            << i;
    EXPECT_EQ(lines.Asked(), count);
}

TEST(LogWriterFile, RefusedPieceEndsTheWriting) {
    RepeatedLines lines(10000, L"Read 1. 4,096 bytes");
    // The second piece is refused, not the first, so the writer has to stop in the middle of its
    // work. The whole log would be 10000 * 21 bytes, about 205 pieces of 1024.
    PieceSink sink(2);
    EXPECT_FALSE(WriteLinesUtf8(lines, sink, testing::ProgramTexts(), 1024));
    EXPECT_EQ(sink.Pieces().size(), 2u);
    EXPECT_EQ(sink.AfterRefusal(), 0);
    EXPECT_LT(lines.Asked(), 10000u) << "the lines after the refusal were still composed";
}

// A line longer than a piece goes whole, in order with the rest.
TEST(LogWriterFile, LineLongerThanAPieceGoesWhole) {
    const std::wstring path = L"File: " + std::wstring(3000, L'\u00e9');
    StandInLines lines({L"a", path, L"b"});
    PieceSink sink;
    ASSERT_TRUE(WriteLinesUtf8(lines, sink, testing::ProgramTexts(), 1024));
    std::string expected = kMark + "a\r\nFile: ";
    for (int i = 0; i < 3000; ++i)
        expected += "\xC3\xA9";
    expected += "\r\nb\r\n";
    EXPECT_EQ(sink.All(), expected);
}

// Stand-in figures: counts in brackets, milliseconds with a unit.
struct MarkedNumbers final : LogNumbers {
    std::wstring Count(uint64_t value) override { return L"<" + std::to_wstring(value) + L">"; }
    // The cast drops the fraction, so 2.5 gives "2ms". Being free of the locale, the result is the
    // same on every machine.
    std::wstring Elapsed(double ms) override {
        return std::to_wstring(static_cast<long long>(ms)) + L"ms";
    }
};

TEST(LogWriterFile, ModelLinesWriteTheLogAsItsTextsComposeIt) {
    const Texts& t = testing::ProgramTexts();
    LogModel log;
    log.BeginRun(L"Z:\\\u00e9t\u00e9.bin", 15000, 4096);
    for (int32_t n = 1; n <= 3; ++n)
        log.AddRead(n, 4096);
    // The last read takes what three full clusters leave: 15000 - 12288 = 2712 bytes.
    log.AddRead(4, 15000 - 3 * 4096);
    log.EndRun(7, 0.0071, 5, 15000);
    log.AddFailure(CodeLabel::Short, 5, L"Access denied.");
    MarkedNumbers numbers;
    LogText lines(log, t, numbers);
    ASSERT_EQ(lines.LineCount(), 8u);

    std::wstring expected;
    // The composer has its own numbers and its own LogText, so composing the expected text cannot
    // disturb the state of the source under test.
    MarkedNumbers again;
    LogText composer(log, t, again);
    for (uint64_t i = 0; i < log.Count(); ++i)
        expected += composer.LineText(i) + L"\r\n";
    PieceSink sink;
    ASSERT_TRUE(WriteLinesUtf8(lines, sink, testing::ProgramTexts()));
    std::string bytes;
    AppendUtf8(bytes, expected);
    EXPECT_EQ(sink.All(), kMark + bytes);
    // Both sides above come from LogText, so a fault in it would cancel out; this fixed text ties
    // the result to known lines.
    EXPECT_NE(bytes.find("Read 3. <4096> bytes\r\nRead 4. <2712> bytes\r\n"), std::string::npos);
}

TEST(LogWriterText, LengthCountsEachLineAndItsLineEnd) {
    StandInLines lines({L"ab", L"", L"cde"});
    EXPECT_EQ(LinesTextLength(lines, 100, testing::ProgramTexts()), 2u + 2 + 0 + 2 + 3 + 2);
    // The limit is inclusive: 4 + 2 + 5 = 11 characters under a limit of 11 still give the exact
    // length. With a limit of 10 the result only has to be greater than 10, and need not be the
    // true length.
    EXPECT_EQ(LinesTextLength(lines, 11, testing::ProgramTexts()), 11u);
    EXPECT_GT(LinesTextLength(lines, 10, testing::ProgramTexts()), 10u);
    StandInLines none({});
    EXPECT_EQ(LinesTextLength(none, 0, testing::ProgramTexts()), 0u);
}

// A log far too long for the limit is not measured to its end: the refusal is quick.
TEST(LogWriterText, LengthStopsOncePastTheLimit) {
    RepeatedLines lines(uint64_t{16} << 20, L"Read 1. 4,096 bytes");
    const uint64_t limit = 1000;
    EXPECT_GT(LinesTextLength(lines, limit, testing::ProgramTexts()), limit);
    // Each line counts 19 + 2 = 21 characters. After 47 lines the sum is 987, and the 48th brings
    // it to 1008, past the limit, so at most 1000 / 21 + 1 = 48 lines may be asked for.
    EXPECT_LE(lines.Asked(), limit / 21 + 1);
}

// The lengths of a range of read numbers, counted, against each number written out.
TEST(LogWriterText, DecimalLengthsOfARangeAreThoseOfEachNumberWritten) {
    testing::ProgramTexts(); // the digits come from the character table
    struct Case {
        int64_t first, last;
    };
    // Both ends belong to the range, and the cases cross changes in length, zero and the 32-bit
    // limit. For 95 to 105, five numbers of two digits and six of three give 10 + 18 = 28.
    const Case cases[] = {
        {0, 0},
        {1, 1},
        {1, 9},
        {1, 10},
        {9, 10},
        {1, 1000},
        {95, 105},
        {998, 1002},
        {10, 99},
        {-1, -1},
        {-12, 3},
        {-100, -10},
        {-9, 0},
        {2147483000, 2147483647},
        {9999999990, 10000000010},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.first << " to " << c.last);
        uint64_t written = 0;
        for (int64_t v = c.first; v <= c.last; ++v)
            written += Decimal(v).size();
        EXPECT_EQ(DecimalLengths(c.first, c.last), written);
    }
}

// A formatter may be passed by for whole numbers only when it writes them as their plain
// digits: one that groups, adds decimals, pads or words them must keep its own.
TEST(LogWriterText, AFormatterIsPassedByOnlyWhereItWritesPlainDigits) {
    testing::ProgramTexts();
    struct Case {
        const char* what;
        std::wstring (*format)(double);
        bool plain;
    };
    const Case cases[] = {
        {"plain digits", [](double v) { return Decimal(static_cast<int64_t>(v)); }, true},
        {"grouped",
         [](double v) {
             std::wstring text = Decimal(static_cast<int64_t>(v));
             // Commas go in from the right, so the positions still to come do not move: 1234567
             // becomes 1234,567 and then 1,234,567. Below 1000 the result is plain, so small
             // samples alone would not expose this formatter.
             for (size_t at = text.size(); at > 3; at -= 3)
                 text.insert(at - 3, L",");
             return text;
         },
         false},
        {"with decimals", [](double v) { return Decimal(static_cast<int64_t>(v)) + L".0"; }, false},
        {"padded to three",
         [](double v) {
             // 7 becomes 007, but from 100 on the digits are plain, so only a number of one or two
             // digits gives this formatter away.
             std::wstring text = Decimal(static_cast<int64_t>(v));
             return std::wstring(text.size() < 3 ? 3 - text.size() : 0, L'0') + text;
         },
         false},
        {"nothing for zero",
         [](double v) { return v == 0 ? std::wstring() : Decimal(static_cast<int64_t>(v)); },
         false},
        {"other digits",
         [](double v) {
             // Each digit moves to the block at U+0660, so 7 becomes U+0667. The length stays that
             // of the plain digits; only comparing the characters tells them apart.
             std::wstring text = Decimal(static_cast<int64_t>(v));
             for (wchar_t& c : text)
                 c = static_cast<wchar_t>(c - L'0' + 0x0660);
             return text;
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(WritesWholeNumbersPlain(c.format), c.plain);
    }
}

TEST(LogWriterText, WholeNumbersAloneAreWrittenAsPlainDigits) {
    testing::ProgramTexts();
    struct Case {
        double value;
        const wchar_t* text; // nullptr: not a whole number a double holds exactly
    };
    // The accepted range ends below 1e15: 999999999999999 is written, while 1e15 is refused
    // although a double holds it exactly. Fractions, negative values and NaN are refused as well.
    const Case cases[] = {
        {0.0, L"0"},
        {7.0, L"7"},
        {1234567.0, L"1234567"},
        {999999999999999.0, L"999999999999999"},
        {1e15, nullptr},
        {9007199254740992.0, nullptr},
        {2.5, nullptr},
        {-1.0, nullptr},
        {1e300, nullptr},
        {std::numeric_limits<double>::quiet_NaN(), nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        // On refusal the string must be left as it was, so that the caller can append the
        // formatter's own text instead; the bar shows that nothing was added or removed.
        std::wstring out = L"|";
        EXPECT_EQ(AppendWholeNumber(out, c.value), c.text != nullptr);
        EXPECT_EQ(out, L"|" + std::wstring(c.text ? c.text : L""));
    }
}

// Copy all's measure of the log comes from its records: it must be the length of the lines
// composed one by one, or the clipboard's text would be cut or refused wrongly.
TEST(LogWriterText, TheLogsLengthFromItsRecordsIsThatOfItsLines) {
    const Texts& t = testing::ProgramTexts();
    struct Case {
        const char* what;
        void (*fill)(LogModel& log);
    };
    const Case cases[] = {
        {"reads past 9, 99 and 999",
         [](LogModel& log) {
             log.BeginRun(L"Z:\\a.bin", 1 << 22, 1024);
             // The numbers pass from one digit to four, so a length worked out for a whole range
             // of reads must handle three changes of width.
             for (int32_t n = 1; n <= 1200; ++n)
                 log.AddRead(n, 1024);
             log.AddZeroRead(1201);
             log.EndRun(3, 0.0031, 1201, 1 << 22);
         }},
        {"a run of every ending, a failed open, and a second run",
         [](LogModel& log) {
             log.AddFailure(CodeLabel::Short, 5, L"Access denied.");
             log.BeginRun(L"Z:\\b.bin", 12288, 4096);
             log.AddRead(1, 4096);
             log.AddRead(2, 4096);
             log.AddRead(3, 1808);
             // The short read's total is that of the three reads before it: 4096 + 4096 + 1808 =
             // 10000.
             log.AddShortRead(10000, 12288);
             log.EndRun(12, 0.012, 3, 10000);
             log.BeginRun(L"Z:\\c.bin", 8192, 4096);
             log.AddRead(1, 4096);
             log.AddFailure(CodeLabel::Long, 21, L"The device is not ready.");
             log.EndRun(1234567, 1234.5675, 2, 4096);
             log.BeginRun(L"Z:\\cut.bin", 8192, 4096);
             log.AddRead(1, 4096);
             log.CutRun(RunTimeFault(kFaultOverflow));
         }},
        {"reads numbered up to the count's last value",
         [](LogModel& log) {
             log.BeginRun(L"Z:\\d.bin", 1, 1);
             // The last number is added after the loop because n <= 2147483647 holds for every
             // int32_t, and stepping past it would overflow.
             for (int32_t n = 2147483000; n < 2147483647; ++n)
                 log.AddRead(n, 1);
             log.AddRead(2147483647, 1);
         }},
        {"reads numbered across zero",
         [](LogModel& log) {
             for (int32_t n = -15; n <= 15; ++n)
                 log.AddRead(n, 7);
         }},
        {"an empty log", [](LogModel&) {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LogModel log;
        c.fill(log);
        MarkedNumbers numbers;
        LogText lines(log, t, numbers);
        MarkedNumbers again;
        LogText composer(log, t, again);
        uint64_t composed = 0;
        for (uint64_t i = 0; i < log.Count(); ++i)
            composed += composer.LineText(i).size() + t.txtLineBreak.size();
        // With the largest possible limit the measuring cannot stop early, so the result must be
        // the full length.
        EXPECT_EQ(LinesTextLength(lines, UINT64_MAX, t), composed);
        // Any limit: the whole length where it fits, something past the limit where not.
        for (const uint64_t limit : {composed, composed + 1, composed / 2, uint64_t{0}}) {
            const uint64_t length = LinesTextLength(lines, limit, t);
            if (composed <= limit)
                EXPECT_EQ(length, composed) << "limit " << limit;
            else
                EXPECT_GT(length, limit) << "limit " << limit;
        }
    }
}

TEST(LogWriterText, WritesTheWholeTextOrNothing) {
    StandInLines lines({L"ab", L"", L"cde"});
    const std::wstring whole = L"ab\r\n\r\ncde\r\n";
    // The text has 11 characters and needs room for a terminating null, so 12 is the first
    // capacity that fits; the loop runs from 0 to 13 to cover both sides.
    for (size_t capacity = 0; capacity <= whole.size() + 2; ++capacity) {
        SCOPED_TRACE(capacity);
        // One element more than the writer is told of: it stays '#' unless the writer goes beyond
        // its capacity.
        std::vector<wchar_t> out(capacity + 1, L'#');
        const bool fits = WriteLinesText(lines, out.data(), capacity, testing::ProgramTexts());
        EXPECT_EQ(fits, capacity >= whole.size() + 1);
        if (fits) {
            EXPECT_EQ(std::wstring(out.data()), whole);
        } else if (capacity > 0) {
            EXPECT_EQ(out[0], L'\0') << "a part of the log was left";
        }
        EXPECT_EQ(out[capacity], L'#') << "written past the capacity";
    }
}

} // namespace
} // namespace corvale
