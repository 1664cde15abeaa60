#include <gtest/gtest.h>

#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

#include "run/log_copy.h"
#include "tests/support/clipboard.h"

namespace corvale {
namespace {

using testing::ClipboardText;
using testing::LeaveOnClipboard;

class Lines final : public LogLineSource {
  public:
    explicit Lines(std::vector<std::wstring> lines) : mLines(std::move(lines)) {}
    uint64_t LineCount() const override { return mLines.size(); }
    const std::wstring& LineText(uint64_t index) override { return mLines.at(index); }

  private:
    std::vector<std::wstring> mLines;
};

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

TEST(LogCopy, WholeLogGoesOnTheClipboardEachLineEndedByCrLf) {
    Owner owner;
    ASSERT_NE(owner.get(), nullptr);
    ASSERT_TRUE(LeaveOnClipboard(kHeld));
    Lines lines({L"ab", L"", L"c\u00e9"});
    const LogCopy copy = CopyLogToClipboard(owner.get(), lines, kLength);
    ASSERT_EQ(copy.result, CopyResult::Copied);
    EXPECT_EQ(ClipboardText(), std::wstring(L"ab\r\n\r\nc\u00e9\r\n"));
}

// One character over the limit: refused whole, and the clipboard keeps what it held.
TEST(LogCopy, LogOverTheLimitLeavesTheClipboardAlone) {
    Owner owner;
    ASSERT_NE(owner.get(), nullptr);
    ASSERT_TRUE(LeaveOnClipboard(kHeld));
    Lines lines({L"ab", L"", L"c\u00e9"});
    const LogCopy copy = CopyLogToClipboard(owner.get(), lines, kLength - 1);
    EXPECT_EQ(copy.result, CopyResult::TooLarge);
    EXPECT_EQ(ClipboardText(), std::wstring(kHeld));
}

TEST(LogCopy, OneLineGoesOnTheClipboardWithoutALineEnd) {
    Owner owner;
    ASSERT_NE(owner.get(), nullptr);
    ASSERT_TRUE(LeaveOnClipboard(kHeld));
    const LogCopy copy = CopyLineToClipboard(owner.get(), L"Read 3. 4,096 bytes");
    ASSERT_EQ(copy.result, CopyResult::Copied);
    EXPECT_EQ(ClipboardText(), std::wstring(L"Read 3. 4,096 bytes"));
}

// The limit the window uses is far below a log of sixteen million reads, and above a log of
// a few hundred thousand.
TEST(LogCopy, DefaultLimitLiesBetweenALargeLogAndAHugeOne) {
    const uint64_t perLine = sizeof("Read 16777216. 4,096 bytes\r\n") - 1;
    EXPECT_GT(kClipboardLimit, uint64_t{500000} * perLine);
    EXPECT_LT(kClipboardLimit, uint64_t{16777219} * perLine / 2);
}

} // namespace
} // namespace corvale
