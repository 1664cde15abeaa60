#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>

#include "lines_out/copy_outcome.h"
#include "tests/support/test_texts.h"

namespace corvale {
namespace {

const wchar_t kFailed[] = L"The log could not be put on the clipboard.";
const wchar_t kKept[] = L" The clipboard still holds what it held before.";
const wchar_t kEmptied[] = L" The clipboard had already been emptied, and what it held is lost.";

struct OutcomeCase {
    const char* name;
    ClipboardPut put;
    CopyResult result;
    const wchar_t* clipboard; // what a failure's message says of the clipboard
};

void PrintTo(const OutcomeCase& c, std::ostream* out) {
    *out << c.name;
}

class CopyOutcomeTest : public ::testing::TestWithParam<OutcomeCase> {};

// The faults a user would meet: a message that says the clipboard kept what it had already
// lost (or the other way round), or a copy without memory reported as a system failure.
TEST_P(CopyOutcomeTest, TellsWhatTheClipboardStillHolds) {
    const OutcomeCase& c = GetParam();
    const LinesCopy copy = CopyOutcome(c.put);
    EXPECT_EQ(copy.result, c.result);
    EXPECT_EQ(copy.error, c.put.error);
    EXPECT_EQ(copy.emptied, c.put.emptied);
    if (c.result != CopyResult::Copied) {
        const Texts& t = testing::ProgramTexts();
        EXPECT_EQ(CopyFailedHead(copy, t.txtCopyFailed, t), kFailed + std::wstring(c.clipboard));
    }
}

const OutcomeCase kOutcomeCases[] = {
    {"Copied", {true, false, false, 0}, CopyResult::Copied, L""},
    {"NoMemory", {false, true, false, 8}, CopyResult::TooLarge, kKept},
    {"HeldByAnotherProgram", {false, false, false, 5}, CopyResult::Failed, kKept},
    {"RefusedOnceEmptied", {false, false, true, 1418}, CopyResult::Failed, kEmptied},
};

INSTANTIATE_TEST_SUITE_P(LogCopyOutcome, CopyOutcomeTest, ::testing::ValuesIn(kOutcomeCases),
                         [](const ::testing::TestParamInfo<OutcomeCase>& info) {
                             return std::string(info.param.name);
                         });

} // namespace
} // namespace corvale
