// The log on screen, end to end: read back from outside through the list's own messages,
// scrolled to its last line, moved through with the keyboard and drawn with the selection
// highlighted; and a run whose log has more lines than a 32-bit program could keep as
// strings.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "tests/e2e/driver.h"
#include "tests/e2e/expected_texts.h"
#include "tests/e2e/sparse_file.h"
#include "tests/e2e/steps.h"
#include "tests/support/temp_folder.h"

namespace corvale::testing {
namespace {

constexpr bool kIs32Bit = sizeof(void*) == 4;

using expected::Grouped;
using expected::IsElapsedLine;
using expected::ReadLine;

// The lines of one run over a file of size bytes read size-of-buffer at a time, without the
// elapsed-time line, whose figure varies.
std::vector<std::wstring> RunLines(const std::wstring& path, uint64_t size, uint32_t buffer) {
    std::vector<std::wstring> lines{expected::PathLine(path), expected::SizeLine(size)};
    uint64_t number = 0;
    for (uint64_t left = size; left > 0; left -= left < buffer ? left : buffer)
        lines.push_back(ReadLine(++number, left < buffer ? left : buffer));
    return lines;
}

// A run has ended when the log holds more than linesBefore lines, the last the elapsed time;
// a message from the program (a fault report) ends the wait at once.
::testing::AssertionResult RunEndsWithoutMessage(const Program& program, int linesBefore,
                                                 DWORD timeoutMs = 30000) {
    HWND dialog = nullptr;
    const bool ended = WaitUntil(
        [&] {
            dialog = program.WaitForDialog(0);
            if (dialog)
                return true;
            return RunEnded(program, linesBefore);
        },
        timeoutMs);
    if (dialog)
        return ::testing::AssertionFailure()
               << "a message: " << ::testing::PrintToString(Program::DialogText(dialog));
    if (!ended)
        return ::testing::AssertionFailure() << "no elapsed-time line";
    return ::testing::AssertionSuccess();
}

// Opens path through the dialog (or, with redo checked, without it) and reads it.
::testing::AssertionResult ReadThrough(Program& program, const std::wstring& path,
                                       DWORD timeoutMs = 30000) {
    const int before = LogCount(program);
    if (program.Checked(kChkRedo)) {
        program.Click(kBtnSelectFile);
        if (!WaitUntil([&] { return program.Enabled(kBtnReadFile); }, 10000))
            return ::testing::AssertionFailure() << "redo did not open the file again";
    } else if (!OpenThroughDialog(program, path)) {
        return ::testing::AssertionFailure() << "the file did not open";
    }
    program.Click(kBtnReadFile);
    return RunEndsWithoutMessage(program, before, timeoutMs);
}

RECT ItemRect(HWND list, int index) {
    RECT r{};
    SendTo(list, LB_GETITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&r));
    return r;
}

class LogViewTest : public ::testing::Test {
  protected:
    void SetUp() override {
        mCluster = ClusterSizeOf(mFolder.Path());
        ASSERT_GT(mCluster, 0u);
        mProgram = std::make_unique<Program>();
        ASSERT_TRUE(mProgram->Started());
        ASSERT_TRUE(AcceptSize(P(), std::to_wstring(mCluster), mCluster));
    }

    Program& P() { return *mProgram; }
    HWND List() { return P().Control(kLstTest); }

    TempFolder mFolder;
    uint32_t mCluster = 0;
    std::unique_ptr<Program> mProgram;
};

TEST_F(LogViewTest, EveryLineReadsBackThroughTheListAndEarlierRunsStay) {
    const uint64_t size = uint64_t{mCluster} * 5 / 2;
    const std::wstring path = mFolder.WriteFile(L"twice.bin", size);
    ASSERT_TRUE(ReadThrough(P(), path));
    P().Click(kChkRedo);
    ASSERT_TRUE(WaitUntil([&] { return P().Checked(kChkRedo); }, 5000));
    ASSERT_TRUE(ReadThrough(P(), path));

    std::vector<std::wstring> expected;
    for (int run = 0; run < 2; ++run) {
        const std::vector<std::wstring> once = RunLines(path, size, mCluster);
        expected.insert(expected.end(), once.begin(), once.end());
        expected.push_back(std::wstring()); // the elapsed-time line
    }
    const LRESULT count = SendTo(List(), LB_GETCOUNT);
    ASSERT_EQ(count, static_cast<LRESULT>(expected.size()));
    for (int i = 0; i < count; ++i) {
        SCOPED_TRACE(i);
        const LRESULT length = SendTo(List(), LB_GETTEXTLEN, static_cast<WPARAM>(i));
        ASSERT_GT(length, 0);
        // One character more than the text, to see the text ends where its length says.
        std::wstring line(static_cast<size_t>(length) + 2, L'#');
        const LRESULT copied = SendTo(List(), LB_GETTEXT, static_cast<WPARAM>(i),
                                      reinterpret_cast<LPARAM>(line.data()));
        ASSERT_EQ(copied, length);
        EXPECT_EQ(line[static_cast<size_t>(length)], L'\0');
        line.resize(static_cast<size_t>(copied));
        if (expected[i].empty())
            EXPECT_TRUE(IsElapsedLine(line)) << ::testing::PrintToString(line);
        else
            EXPECT_EQ(line, expected[i]);
    }
    // No line past the end.
    EXPECT_EQ(SendTo(List(), LB_GETTEXTLEN, static_cast<WPARAM>(count)), LB_ERR);
    wchar_t unused[8] = {};
    EXPECT_EQ(
        SendTo(List(), LB_GETTEXT, static_cast<WPARAM>(count), reinterpret_cast<LPARAM>(unused)),
        LB_ERR);
}

TEST_F(LogViewTest, LastLineIsInViewAfterEachRun) {
    const uint64_t size = uint64_t{mCluster} * 300;
    const std::wstring path = mFolder.WriteFile(L"many.bin", size);
    RECT client{};
    ASSERT_TRUE(GetClientRect(List(), &client));
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run);
        if (run == 1) {
            P().Click(kChkRedo);
            ASSERT_TRUE(WaitUntil([&] { return P().Checked(kChkRedo); }, 5000));
        }
        ASSERT_TRUE(ReadThrough(P(), path));
        const int count = LogCount(P());
        ASSERT_EQ(count, (run + 1) * (2 + 300 + 1));
        const LRESULT top = SendTo(List(), LB_GETTOPINDEX);
        ASSERT_GT(top, 0) << "the list was not scrolled";
        const RECT last = ItemRect(List(), count - 1);
        EXPECT_GE(last.top, client.top);
        EXPECT_LE(last.bottom, client.bottom) << "the last line is cut off or out of view";
        // The line before the top one is out of view: the list shows the end, not more.
        EXPECT_LT(ItemRect(List(), static_cast<int>(top) - 1).bottom, client.top + 1);
    }
}

// Whether most of an item's row, across its middle, shows colour.
bool RowShows(const ScreenPicture& picture, const RECT& item, COLORREF colour) {
    const int y = (item.top + item.bottom) / 2;
    int matching = 0, total = 0;
    for (int x = item.left; x < item.right && x < picture.width; ++x, ++total)
        if (picture.At(x, y) == colour)
            ++matching;
    return total > 0 && matching * 2 > total;
}

TEST_F(LogViewTest, KeyboardMovesTheSelectionAndTheSelectedLineIsHighlighted) {
    const uint64_t size = uint64_t{mCluster} * 100;
    ASSERT_TRUE(ReadThrough(P(), mFolder.WriteFile(L"keys.bin", size)));
    const int count = LogCount(P());
    ASSERT_EQ(count, 103);

    // A click into the top visible line selects it and gives the list the focus.
    const int top = static_cast<int>(SendTo(List(), LB_GETTOPINDEX));
    const RECT topRect = ItemRect(List(), top);
    const LPARAM at = MAKELPARAM(10, (topRect.top + topRect.bottom) / 2);
    PostMessageW(List(), WM_LBUTTONDOWN, MK_LBUTTON, at);
    PostMessageW(List(), WM_LBUTTONUP, 0, at);
    ASSERT_TRUE(WaitUntil([&] { return P().FocusIs(kLstTest); }, 5000));
    ASSERT_TRUE(WaitUntil([&] { return SendTo(List(), LB_GETCURSEL) == top; }, 5000));

    // Each key moves the selection: wait for it to move, then see where it went. (A sent
    // message can overtake the posted key, so waiting for the program to be idle is not
    // enough.)
    int selection = top;
    auto selectionAfter = [&](UINT key) {
        const int from = selection;
        P().PressKey(key);
        WaitUntil(
            [&] {
                selection = static_cast<int>(SendTo(List(), LB_GETCURSEL));
                return selection != from;
            },
            5000);
        return selection;
    };
    EXPECT_EQ(selectionAfter(VK_HOME), 0);
    EXPECT_EQ(selectionAfter(VK_DOWN), 1);
    EXPECT_EQ(selectionAfter(VK_END), count - 1);
    const int afterPageUp = selectionAfter(VK_PRIOR);
    EXPECT_LT(afterPageUp, count - 2) << "Page Up moved by less than a page";
    EXPECT_GT(afterPageUp, 0);
    EXPECT_GT(selectionAfter(VK_NEXT), afterPageUp);
    EXPECT_EQ(selectionAfter(VK_HOME), 0);
    ASSERT_EQ(selectionAfter(VK_DOWN), 1);
    ASSERT_TRUE(WaitUntil([&] { return SendTo(List(), LB_GETTOPINDEX) == 0; }, 5000));

    // Line 1 is drawn in the system's selection colour, lines 0 and 2 in the window's.
    const COLORREF highlight = GetSysColor(COLOR_HIGHLIGHT);
    const COLORREF window = GetSysColor(COLOR_WINDOW);
    ASSERT_NE(highlight, window);
    ScreenPicture picture;
    const bool drawn = WaitUntil(
        [&] {
            picture = CaptureClient(List());
            return picture.width > 0 && RowShows(picture, ItemRect(List(), 1), highlight);
        },
        5000);
    if (!drawn)
        P().SaveScreenshot(OutputFolder() + L"log-selection.bmp");
    EXPECT_TRUE(drawn) << "the selected line is not highlighted";
    EXPECT_TRUE(RowShows(picture, ItemRect(List(), 0), window));
    EXPECT_FALSE(RowShows(picture, ItemRect(List(), 0), highlight));
    EXPECT_TRUE(RowShows(picture, ItemRect(List(), 2), window));
    // The text is drawn too: the selected row holds pixels of the selection's text colour.
    const RECT selected = ItemRect(List(), 1);
    int textPixels = 0;
    for (int y = selected.top; y < selected.bottom; ++y)
        for (int x = selected.left; x < selected.right && x < picture.width; ++x)
            if (picture.At(x, y) == GetSysColor(COLOR_HIGHLIGHTTEXT))
                ++textPixels;
    EXPECT_GT(textPixels, 10);
}

// ---- A log of sixteen million lines.

TEST(LogViewLongRun, SixtyFourGiBAtFourKiBKeepsItsWholeLogIn32Bits) {
    if (!kIs32Bit)
        GTEST_SKIP() << "the log's memory matters where the address space is 2 GiB";
    constexpr uint32_t kBuffer = 4096;
    constexpr uint64_t kSize = uint64_t{64} << 30;
    constexpr uint64_t kReads = kSize / kBuffer;
    TempFolder folder;
    SparseFile file(folder, L"sparse-64GiB.bin", kSize);
    ASSERT_FALSE(file.Path().empty());
    Program program;
    ASSERT_TRUE(program.Started());
    ASSERT_TRUE(AcceptSize(program, std::to_wstring(kBuffer), kBuffer));
    ASSERT_TRUE(ReadThrough(program, file.Path(), 20 * 60 * 1000));

    // path, size, every read, the elapsed time; the last read found the end and wrote nothing.
    const int count = LogCount(program);
    ASSERT_EQ(static_cast<uint64_t>(count), 2 + kReads + 1);
    EXPECT_EQ(LogLineAt(program, 0), expected::PathLine(file.Path()));
    EXPECT_EQ(LogLineAt(program, 1), expected::SizeLine(kSize));
    EXPECT_EQ(LogLineAt(program, 2), ReadLine(1, kBuffer));
    EXPECT_EQ(LogLineAt(program, count / 2),
              ReadLine(static_cast<uint64_t>(count / 2 - 1), kBuffer));
    EXPECT_EQ(LogLineAt(program, count - 2), ReadLine(kReads, kBuffer));
    EXPECT_TRUE(IsElapsedLine(LogLineAt(program, count - 1)));
    // No fault report: nothing was lost on the way.
    EXPECT_EQ(program.WaitForDialog(0), nullptr);
    EXPECT_TRUE(program.Enabled(kBtnSelectFile));
}

} // namespace
} // namespace corvale::testing
