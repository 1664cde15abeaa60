/*
 * Puts one LogLines composer through the kinds of line a log holds and compares each result with
 * the program's own texts, so a change of wording there does not fail the test.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "log/log_lines.h"
#include "tests/support/test_texts.h"

namespace corvale {
namespace {

TEST(LogLines, EachLineFromItsPieces) {
    const Texts& t = testing::ProgramTexts();
    LogLines lines(t);
    // One composer for every line in turn, as a run uses it: nothing of a line may stay
    // behind in the next.
    const std::wstring longPath = L"C:\\" + std::wstring(1000, L'd') + L"\\file.bin";
    EXPECT_EQ(lines.Path(longPath), t.txtPathPrefix + longPath);
    EXPECT_EQ(lines.Size(L"1,048,576"), t.txtSizePrefix + L"1,048,576" + t.txtSizeSuffix);
    EXPECT_EQ(lines.PerRead(3, L"4,096"),
              t.txtReadPrefix + L"3" + t.txtSeparator + L"4,096" + t.txtReadSuffix);
    // The largest signed 32-bit number must come out whole and ungrouped: the composer turns the
    // read number into digits itself, while byte counts reach it already formatted.
    EXPECT_EQ(lines.PerRead(2147483647, L"1"),
              t.txtReadPrefix + L"2147483647" + t.txtSeparator + L"1" + t.txtReadSuffix);
    EXPECT_EQ(lines.ZeroRead(12), t.txtReadPrefix + L"12" + t.txtZeroReadSuffix);
    EXPECT_EQ(lines.ShortRead(L"6,144", L"8,192"),
              t.txtShortPrefix + L"6,144" + t.txtShortMiddle + L"8,192" + t.txtShortSuffix);
    EXPECT_EQ(lines.Failure(t.txtCodeLabelLong, 21, L"The device is not ready."),
              L"\t" + t.txtCodeLabelLong + L"21" + t.txtCodeSeparator +
                  L"The device is not ready.");
    EXPECT_EQ(lines.Failure(t.txtCodeLabelLong, 0, t.txtNoSystemText),
              L"\t" + t.txtCodeLabelLong + L"0" + t.txtCodeSeparator + t.txtNoSystemText);
    EXPECT_EQ(lines.Elapsed(L"153"), t.txtTimePrefix + L"153" + t.txtTimeSuffix);
    // A one-letter path after a line of over a thousand characters shows up a buffer that is not
    // cut back.
    EXPECT_EQ(lines.Path(L"a"), t.txtPathPrefix + L"a");
}

} // namespace
} // namespace corvale
