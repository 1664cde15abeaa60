// The log on screen, end to end: read back from outside through the list's own messages,
// scrolled to its last line, moved through with the keyboard and drawn with the selection
// highlighted; its menu and commands held off while a run reads; and a run whose log has more
// lines than a 32-bit program could keep as strings, too large to copy and saved whole.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <windows.h>
#include <psapi.h>

#include "log/log_menu.h"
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

class LogViewTest : public ClusterProgramTest {};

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
    // The vertical bar is there before the log overflows: the list's lines do not narrow, and
    // the list is not laid out and repainted whole, halfway through the first run.
    ASSERT_TRUE(GetWindowLongW(List(), GWL_STYLE) & WS_VSCROLL) << "no vertical bar at the start";
    RECT client{};
    ASSERT_TRUE(GetClientRect(List(), &client));
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run);
        if (run == 1) {
            P().Click(kChkRedo);
            ASSERT_TRUE(WaitUntil([&] { return P().Checked(kChkRedo); }, 5000));
        }
        ASSERT_TRUE(ReadThrough(P(), path));
        RECT now{};
        ASSERT_TRUE(GetClientRect(List(), &now));
        EXPECT_EQ(now.right, client.right) << "the list narrowed during the run";
        EXPECT_EQ(now.bottom, client.bottom) << "the list's height changed during the run";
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

// ---- The log during a run.

// A run that cannot end within the test, ended by the exit: while it reads, the log's menu,
// its copy key and its commands sent straight to the window do nothing.
TEST(LogViewDuringRun, MenuKeysAndCommandsWaitForTheRunToEnd) {
    TempFolder folder;
    const uint32_t cluster = ClusterSizeOf(folder.Path());
    ASSERT_GT(cluster, 0u);
    SparseFile file(folder, L"endless.bin", kEndlessRunBytes);
    ASSERT_FALSE(file.Path().empty());
    Program program;
    ASSERT_TRUE(program.Started());
    ASSERT_TRUE(AcceptSize(program, std::to_wstring(cluster), cluster));
    ASSERT_TRUE(OpenThroughDialog(program, file.Path()));
    program.Click(kBtnReadFile);
    ASSERT_TRUE(WaitUntil([&] { return LogCount(program) > 2; }, 10000));
    ASSERT_TRUE(LeaveOnClipboard(kHeldClipboardText));

    HWND list = program.Control(kLstTest);
    HWND main = program.Main();
    // A line to copy, selected from outside once the list has been shown the lines.
    ASSERT_TRUE(WaitUntil([&] { return SendTo(list, LB_SETCURSEL, 1) == 1; }, 10000));
    PostMessageW(list, WM_KEYDOWN, VK_APPS, 1);
    PostMessageW(list, WM_KEYUP, VK_APPS, 0xC0000001);
    PostMessageW(list, WM_RBUTTONDOWN, MK_RBUTTON, ItemMiddle(list, 1));
    PostMessageW(list, WM_RBUTTONUP, 0, ItemMiddle(list, 1));
    PostMessageW(list, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(list), -1);
    for (int command : {kCmdCopyLine, kCmdCopyAll, kCmdSaveLog})
        PostMessageW(main, WM_COMMAND, MAKEWPARAM(command, 0), 0);
    ASSERT_TRUE(program.PressKeyWith(VK_CONTROL, 'C', list));
    // The run's own pauses took them all before this marker.
    ASSERT_TRUE(program.WaitIdle());
    EXPECT_EQ(program.WaitForMenu(0), nullptr) << "a menu during the run";
    HWND dialog = program.WaitForDialog(0);
    EXPECT_EQ(dialog, nullptr) << ::testing::PrintToString(Program::WindowTextOf(dialog));
    EXPECT_EQ(ClipboardText(), std::wstring(kHeldClipboardText));
    ASSERT_FALSE(IsElapsedLine(LogLineAt(program, LogCount(program) - 1)))
        << "the run ended before the test was done";

    program.Click(kBtnByeBye);
    EXPECT_TRUE(program.WaitForExit());
}

// ---- A log of sixteen million lines.

// The program's peak working set, as the system counts it; nothing when it cannot be read,
// and the test says why.
std::optional<SIZE_T> PeakWorkingSet(const Program& program) {
    PROCESS_MEMORY_COUNTERS counters{};
    counters.cb = sizeof counters;
    if (!K32GetProcessMemoryInfo(program.Process(), &counters, sizeof counters)) {
        ADD_FAILURE() << "the program's memory figures cannot be read: code " << GetLastError();
        return std::nullopt;
    }
    return counters.PeakWorkingSetSize;
}

// A saved log, read back where its lines must stand.
class SavedLog {
  public:
    explicit SavedLog(const std::wstring& path)
        : mFile(CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0,
                            nullptr)) {}
    ~SavedLog() {
        if (mFile != INVALID_HANDLE_VALUE)
            CloseHandle(mFile);
    }
    SavedLog(const SavedLog&) = delete;
    SavedLog& operator=(const SavedLog&) = delete;

    bool Opened() const { return mFile != INVALID_HANDLE_VALUE; }
    uint64_t Size() const {
        LARGE_INTEGER size{};
        return GetFileSizeEx(mFile, &size) ? static_cast<uint64_t>(size.QuadPart) : 0;
    }
    // The file holds bytes at offset.
    bool Holds(uint64_t offset, const std::string& bytes) const {
        LARGE_INTEGER at;
        at.QuadPart = static_cast<LONGLONG>(offset);
        std::string found(bytes.size(), '\0');
        DWORD got = 0;
        return SetFilePointerEx(mFile, at, nullptr, FILE_BEGIN) &&
               ReadFile(mFile, found.data(), static_cast<DWORD>(found.size()), &got, nullptr) &&
               got == found.size() && found == bytes;
    }

  private:
    HANDLE mFile;
};

uint64_t Digits(uint64_t n) {
    uint64_t digits = 1;
    for (; n >= 10; n /= 10)
        ++digits;
    return digits;
}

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
    const std::wstring elapsed = LogLineAt(program, count - 1);

    // Copy all of it is refused with its own message: the clipboard keeps what it held and
    // the log stays as it was.
    ASSERT_TRUE(LeaveOnClipboard(kHeldClipboardText));
    ASSERT_TRUE(
        ClickLine(program, static_cast<int>(SendTo(program.Control(kLstTest), LB_GETTOPINDEX))));
    program.PressKey(VK_APPS);
    HWND menu = program.WaitForMenu();
    ASSERT_NE(menu, nullptr);
    ASSERT_TRUE(ChooseFromMenu(program, menu, L'a'));
    HWND box = program.WaitForDialog(60000);
    ASSERT_NE(box, nullptr) << "no message for a log too large to copy";
    EXPECT_EQ(Program::DialogText(box), expected::kLogTooLarge);
    Program::Answer(box, IDOK);
    EXPECT_EQ(ClipboardText(), std::wstring(kHeldClipboardText));
    EXPECT_EQ(LogCount(program), count);
    EXPECT_EQ(LogLineAt(program, 2), ReadLine(1, kBuffer));
    EXPECT_EQ(LogLineAt(program, count - 1), elapsed);

    // Save log as keeps it whole, a line at a time: the program's memory does not grow with
    // the text, which is over a thousand times the piece it writes at once.
    const std::optional<SIZE_T> peakBefore = PeakWorkingSet(program);
    ASSERT_TRUE(peakBefore.has_value());
    ASSERT_GT(*peakBefore, 0u);
    ASSERT_TRUE(
        ClickLine(program, static_cast<int>(SendTo(program.Control(kLstTest), LB_GETTOPINDEX))));
    program.PressKey(VK_APPS);
    menu = program.WaitForMenu();
    ASSERT_NE(menu, nullptr);
    ASSERT_TRUE(ChooseFromMenu(program, menu, L's'));
    HWND dialog = program.WaitForDialog();
    ASSERT_TRUE(dialog && GetDlgItem(dialog, 1148)) << "no save dialog";
    const std::wstring saved = folder.Path() + L"log.txt";
    Program::ChooseFile(dialog, saved);
    ASSERT_TRUE(program.WaitIdle(10 * 60 * 1000)) << "the save did not end";
    ASSERT_TRUE(program.NoDialog());
    const std::optional<SIZE_T> peakAfter = PeakWorkingSet(program);
    ASSERT_TRUE(peakAfter.has_value());
    // Under Wine the peak is Linux's high-water mark of the resident pages, which Linux counts
    // per processor for a process of several threads and adds up only roughly for a reader
    // outside it: a later reading can be a little smaller than an earlier one. The growth is
    // taken with its sign, so that such a reading counts as no growth and says so.
    const int64_t growth = static_cast<int64_t>(*peakAfter) - static_cast<int64_t>(*peakBefore);
    if (growth < 0)
        std::printf("the peak working set read %lld bytes smaller after the save (%llu, then "
                    "%llu)\n",
                    static_cast<long long>(-growth), static_cast<unsigned long long>(*peakBefore),
                    static_cast<unsigned long long>(*peakAfter));
    EXPECT_LT(growth, int64_t{64} << 20) << "the save held the log's text: peak " << *peakBefore
                                         << " bytes before the save, " << *peakAfter << " after";

    // Every line where the lengths of the lines before it put it: the mark and the first
    // lines, a line in every 64th part, the last ones, and nothing after them.
    SavedLog log(saved);
    ASSERT_TRUE(log.Opened()) << "no saved log";
    const std::string head = "\xEF\xBB\xBF" + Utf8(expected::PathLine(file.Path()) + L"\r\n") +
                             Utf8(expected::SizeLine(kSize) + L"\r\n");
    EXPECT_TRUE(log.Holds(0, head));
    // The byte count formatted once, not once a line.
    const std::string tail = Utf8(L". " + Grouped(kBuffer) + L" bytes\r\n");
    ASSERT_EQ("Read 1" + tail, Utf8(ReadLine(1, kBuffer) + L"\r\n"));
    uint64_t offset = head.size();
    for (uint64_t n = 1; n <= kReads; ++n) {
        if (n % (kReads / 64) == 1 || n == kReads) {
            EXPECT_TRUE(log.Holds(offset, "Read " + std::to_string(n) + tail)) << "read " << n;
        }
        offset += 5 + Digits(n) + tail.size();
    }
    const std::string last = Utf8(elapsed + L"\r\n");
    EXPECT_TRUE(log.Holds(offset, last));
    EXPECT_EQ(log.Size(), offset + last.size());
}

} // namespace
} // namespace corvale::testing
