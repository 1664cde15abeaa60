#include <gtest/gtest.h>

#include <windows.h>

#include <cstdint>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "lines_out/lines_copy.h"
#include "log/locale_numbers.h"
#include "log/log_model.h"
#include "log/log_text.h"
#include "lines_out/lines_writer.h"
#include "tests/support/clipboard.h"
#include "tests/support/stand_in_lines.h"
#include "tests/support/test_texts.h"
#include "text/number_format.h"

namespace corvale {
namespace {

using testing::ClipboardHolder;
using testing::ClipboardHoldsOnlyTheText;
using testing::ClipboardHoldsWhatWasLeft;
using testing::LeaveOnClipboard;
using testing::Lines;

// A window of this thread to own what it puts on the clipboard.
class Owner {
  public:
    Owner()
        : mWindow(CreateWindowExW(0, L"STATIC", L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr,
                                  nullptr)) {}
    ~Owner() {
        if (mWindow)
            DestroyWindow(mWindow);
    }
    HWND get() const { return mWindow; }

  private:
    HWND mWindow;
};

const wchar_t kHeld[] = L"held before the copy";

// "ab", "", "c\u00e9" with their CR LF: 2 + 2 + 0 + 2 + 2 + 2 characters.
const uint64_t kLength = 10;

struct CopyCase {
    const char* name;
    bool wholeLog; // false: the line "Read 3. 4,096 bytes"
    bool heldByAnother;
};

void PrintTo(const CopyCase& c, std::ostream* out) {
    *out << c.name;
}

class LinesCopyTest : public ::testing::TestWithParam<CopyCase> {};

// A copy leaves the text and nothing else: a format an earlier program left beside its own
// text would still be pasted elsewhere in place of the log. A copy refused because another
// program holds the clipboard open leaves everything the user had there, and says the
// clipboard was not emptied.
TEST_P(LinesCopyTest, TakesTheClipboardWholeOrLeavesItAsItWas) {
    const CopyCase& c = GetParam();
    Owner owner;
    ASSERT_NE(owner.get(), nullptr);
    ASSERT_TRUE(LeaveOnClipboard(kHeld));
    Lines lines({L"ab", L"", L"c\u00e9"});
    const std::wstring line = L"Read 3. 4,096 bytes";
    LinesCopy copy;
    {
        std::unique_ptr<ClipboardHolder> holder;
        if (c.heldByAnother) {
            holder = std::make_unique<ClipboardHolder>();
            ASSERT_TRUE(holder->Holds());
        }
        copy = c.wholeLog
                   ? CopyLinesToClipboard(owner.get(), lines, testing::ProgramTexts(), kLength)
                   : CopyLineToClipboard(owner.get(), line);
    }
    if (c.heldByAnother) {
        EXPECT_EQ(copy.result, CopyResult::Failed);
        EXPECT_NE(copy.error, 0u);
        EXPECT_FALSE(copy.emptied) << "says the clipboard lost what it still holds";
        EXPECT_TRUE(ClipboardHoldsWhatWasLeft(kHeld)) << "the earlier content was touched";
        return;
    }
    ASSERT_EQ(copy.result, CopyResult::Copied);
    EXPECT_TRUE(ClipboardHoldsOnlyTheText(c.wholeLog ? L"ab\r\n\r\nc\u00e9\r\n" : line))
        << "the text is not there, or not alone";
    EXPECT_EQ(GetClipboardOwner(), owner.get()) << "the program does not own what it put there";
}

const CopyCase kCopyCases[] = {
    {"WholeLogEachLineEndedByCrLf", true, false},
    {"OneLineWithoutALineEnd", false, false},
    {"WholeLogWhileAnotherHoldsTheClipboard", true, true},
    {"OneLineWhileAnotherHoldsTheClipboard", false, true},
};

INSTANTIATE_TEST_SUITE_P(LinesCopy, LinesCopyTest, ::testing::ValuesIn(kCopyCases),
                         [](const ::testing::TestParamInfo<CopyCase>& info) {
                             return std::string(info.param.name);
                         });

// One character over the limit: refused whole, and the clipboard keeps what it held.
TEST(LinesCopy, LogOverTheLimitLeavesTheClipboardAlone) {
    Owner owner;
    ASSERT_NE(owner.get(), nullptr);
    ASSERT_TRUE(LeaveOnClipboard(kHeld));
    Lines lines({L"ab", L"", L"c\u00e9"});
    const LinesCopy copy =
        CopyLinesToClipboard(owner.get(), lines, testing::ProgramTexts(), kLength - 1);
    EXPECT_EQ(copy.result, CopyResult::TooLarge);
    EXPECT_TRUE(ClipboardHoldsWhatWasLeft(kHeld));
}

// No memory left to compose a line, while the length is measured or while the text is
// written: the copy is refused as too large, and the clipboard keeps what it held.
TEST(LinesCopy, NoMemoryForALineLeavesTheClipboardAlone) {
    Owner owner;
    ASSERT_NE(owner.get(), nullptr);
    // The length takes the three lines once, then the text takes them again.
    for (const uint64_t at : {uint64_t{1}, uint64_t{4}}) {
        SCOPED_TRACE(at < 3 ? "while the length is measured" : "while the text is written");
        ASSERT_TRUE(LeaveOnClipboard(kHeld));
        Lines lines({L"ab", L"", L"c\u00e9"}, at);
        LinesCopy copy;
        EXPECT_NO_THROW(
            copy = CopyLinesToClipboard(owner.get(), lines, testing::ProgramTexts(), kLength))
            << "the program would end, and the log with it";
        EXPECT_EQ(copy.result, CopyResult::TooLarge);
        EXPECT_TRUE(ClipboardHoldsWhatWasLeft(kHeld));
    }
}

// Copy all measures the log from its records: the clipboard gets every line as composed, in
// the user's locale, and a limit one character short of that length refuses it.
TEST(LinesCopy, TheRecordsMeasureTheTextTheClipboardGets) {
    const Texts& t = testing::ProgramTexts();
    Owner owner;
    ASSERT_NE(owner.get(), nullptr);
    LogModel log;
    log.BeginRun(L"Z:\\long.bin", 1500 * 4096 + 100, 4096);
    for (int32_t n = 1; n <= 1500; ++n)
        log.AddRead(n, 4096);
    log.AddRead(1501, 100);
    log.EndRun(1234567, 1234.5675, 1502, 1500 * 4096 + 100);
    log.AddFailure(CodeLabel::Short, 5, L"Access denied.");
    LocaleNumbers numbers(t);
    LogText text(log, t, numbers);
    LocaleNumbers again(t);
    LogText composer(log, t, again);
    std::wstring whole;
    for (uint64_t i = 0; i < log.Count(); ++i)
        whole += composer.LineText(i) + t.txtLineBreak;

    ASSERT_TRUE(LeaveOnClipboard(kHeld));
    EXPECT_EQ(CopyLinesToClipboard(owner.get(), text, t, whole.size() - 1).result,
              CopyResult::TooLarge);
    EXPECT_TRUE(ClipboardHoldsWhatWasLeft(kHeld));
    EXPECT_EQ(CopyLinesToClipboard(owner.get(), text, t, whole.size()).result, CopyResult::Copied);
    EXPECT_TRUE(ClipboardHoldsOnlyTheText(whole));
}

// Whole milliseconds, written without the system's formatter where it writes them as plain
// digits, are what it writes; any other figure is its own.
TEST(LocaleNumbersElapsed, IsWhatTheSystemWritesByThePattern) {
    const Texts& t = testing::ProgramTexts();
    LocaleNumbers numbers(t);
    for (const double ms : {0.0, 1.0, 9.0, 10.0, 999.0, 1000.0, 1234567.0, 4294967296.0,
                            999999999999999.0, 1e15, 9007199254740992.0, 1e17, 2.5, 0.4}) {
        SCOPED_TRACE(ms);
        EXPECT_EQ(numbers.Elapsed(ms), FormatByPattern(ms, t.fmtElapsed));
    }
}

// The limit the window uses is far below a log of sixteen million reads, and above a log of
// a few hundred thousand.
TEST(LinesCopy, DefaultLimitLiesBetweenALargeLogAndAHugeOne) {
    const uint64_t perLine = sizeof("Read 16777216. 4,096 bytes\r\n") - 1;
    EXPECT_GT(kClipboardLimit, uint64_t{500000} * perLine);
    EXPECT_LT(kClipboardLimit, uint64_t{16777219} * perLine / 2);
}

} // namespace
} // namespace corvale
