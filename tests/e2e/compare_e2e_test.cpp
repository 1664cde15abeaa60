// The runs compared by buffer size, end to end, with the user's own keys and mouse: three runs
// at each of three sizes, the comparison opened from the log's menu and its copy held field by
// field against the table of runs, its picture formats on the clipboard, a run that ends shown
// unasked, a clipboard another program holds; during a run its close box and its title bar do
// nothing while the run reads on, and Alt+X ends the program with it open; at 96, 144 and 192
// DPI it cuts no text.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "tests/e2e/devices.h"
#include "tests/e2e/driver.h"
#include "tests/e2e/expected_texts.h"
#include "tests/e2e/screen_density.h"
#include "tests/e2e/sparse_file.h"
#include "tests/e2e/steps.h"
#include "tests/support/clipboard.h"
#include "tests/support/temp_folder.h"

namespace corvale::testing {
namespace {

namespace dev = devices;

constexpr uint32_t kMegabyte = 1 << 20;
constexpr uint64_t kFileBytes = uint64_t{64} * kMegabyte;
const wchar_t kCompareClass[] = L"CorvaleMainWindowBySize";

struct ComparisonSearch {
    DWORD process;
    HWND found;
};

BOOL CALLBACK FindComparison(HWND window, LPARAM param) {
    auto* search = reinterpret_cast<ComparisonSearch*>(param);
    DWORD process = 0;
    GetWindowThreadProcessId(window, &process);
    wchar_t name[64] = {};
    GetClassNameW(window, name, ARRAYSIZE(name));
    if (process == search->process && std::wstring(name) == kCompareClass &&
        IsWindowVisible(window)) {
        search->found = window;
        return FALSE;
    }
    return TRUE;
}

// The program's comparison window, once it is shown; null after timeoutMs.
HWND WaitForComparison(const Program& program, DWORD timeoutMs = 10000) {
    ComparisonSearch search{program.ProcessId(), nullptr};
    WaitUntil(
        [&] {
            EnumWindows(FindComparison, reinterpret_cast<LPARAM>(&search));
            return search.found != nullptr;
        },
        timeoutMs);
    return search.found;
}

bool InFront(HWND window) {
    return WaitUntil(
        [&] {
            if (GetForegroundWindow() == window)
                return true;
            SetForegroundWindow(window);
            return GetForegroundWindow() == window;
        },
        5000);
}

// The log's menu from the keyboard, on its last line, and an item's access key.
::testing::AssertionResult ChooseFromLogMenu(const Program& program, wchar_t accessKey) {
    if (!dev::BringToFront(program))
        return ::testing::AssertionFailure() << "the main window did not come to the front";
    ::testing::AssertionResult clicked = ClickLine(program, LogCount(program) - 1);
    if (!clicked)
        return clicked;
    dev::Press(VK_APPS);
    if (!program.WaitForMenu())
        return ::testing::AssertionFailure() << "no menu for the menu key";
    dev::Press(static_cast<WORD>(accessKey));
    if (!WaitUntil([&] { return program.WaitForMenu(0) == nullptr; }, 5000))
        return ::testing::AssertionFailure() << "the menu stayed open";
    return ::testing::AssertionSuccess();
}

// Ctrl+C on the comparison, and the text it put on the clipboard.
std::optional<std::wstring> CopyComparison(const Program& program, HWND compare) {
    if (!LeaveOnClipboard(kHeldClipboardText) || !InFront(compare))
        return std::nullopt;
    dev::PressWith(VK_CONTROL, 'C');
    std::optional<std::wstring> text;
    WaitUntil(
        [&] {
            text = ClipboardText();
            return text && *text != kHeldClipboardText;
        },
        10000);
    program.WaitIdle();
    if (!text || *text == kHeldClipboardText)
        return std::nullopt;
    return text;
}

double Number(const std::wstring& text) {
    return std::wcstod(text.c_str(), nullptr);
}

class CompareTest : public ClusterProgramTest {
  protected:
    void SetUp() override {
        ClusterProgramTest::SetUp();
        if (HasFatalFailure())
            return;
        mFile = std::make_unique<SparseFile>(mFolder, L"compare.bin", kFileBytes);
        ASSERT_FALSE(mFile->Path().empty());
        // Three runs at each size, the sizes in turn, so that the rows cannot come from the
        // order the runs were made in.
        for (int round = 0; round < 3; ++round) {
            ASSERT_TRUE(AcceptSize(P(), L"1M", kMegabyte));
            ASSERT_TRUE(ReadThrough(P(), mFile->Path()));
            ASSERT_TRUE(AcceptSize(P(), std::to_wstring(mCluster), mCluster));
            ASSERT_TRUE(ReadThrough(P(), mFile->Path()));
            ASSERT_TRUE(AcceptSize(P(), L"64K", 65536));
            ASSERT_TRUE(ReadThrough(P(), mFile->Path()));
        }
    }

    std::unique_ptr<SparseFile> mFile;
};

TEST_F(CompareTest, ItsCopyGivesEachSizeAsTheTableOfRunsGivesItsRuns) {
    ASSERT_TRUE(LeaveOnClipboard(kHeldClipboardText));
    ASSERT_TRUE(ChooseFromLogMenu(P(), L'R'));
    ASSERT_TRUE(P().WaitIdle());
    const std::optional<std::wstring> table = ClipboardText();
    ASSERT_TRUE(table.has_value());

    ASSERT_TRUE(ChooseFromLogMenu(P(), L'O'));
    HWND compare = WaitForComparison(P());
    ASSERT_NE(compare, nullptr) << "Compare runs opened no window";
    EXPECT_EQ(GetWindow(compare, GW_OWNER), P().Main()) << "not owned by the main window";
    EXPECT_EQ(Program::WindowTextOf(compare), L"Corvale: runs compared by buffer size");
    // A second Compare runs brings the same window back.
    ASSERT_TRUE(ChooseFromLogMenu(P(), L'O'));
    EXPECT_TRUE(WaitUntil([&] { return GetForegroundWindow() == compare; }, 5000));
    EXPECT_EQ(WaitForComparison(P()), compare);

    ASSERT_TRUE(P().WaitIdle());
    EXPECT_TRUE(SaveWindowScreenshot(compare, OutputFolder() + L"corvale-compare.bmp"));
    const std::optional<std::wstring> copied = CopyComparison(P(), compare);
    ASSERT_TRUE(copied.has_value()) << "Ctrl+C copied nothing";
    const std::vector<UINT> formats = ClipboardFormats();
    for (const UINT format : {UINT{CF_ENHMETAFILE}, UINT{CF_DIB}, UINT{CF_UNICODETEXT}})
        EXPECT_NE(std::find(formats.begin(), formats.end(), format), formats.end())
            << "format " << format << " is missing";
    EXPECT_EQ(std::find(formats.begin(), formats.end(), EarlierOwnersFormat()), formats.end())
        << "an earlier owner's format is left";

    // The metafile plays back to the window's size.
    RECT client{};
    GetClientRect(compare, &client);
    ASSERT_TRUE(WaitUntil([] { return OpenClipboard(nullptr) != FALSE; }, 5000));
    ENHMETAHEADER header{};
    auto metafile = static_cast<HENHMETAFILE>(GetClipboardData(CF_ENHMETAFILE));
    const bool haveHeader = metafile && GetEnhMetaFileHeader(metafile, sizeof header, &header);
    CloseClipboard();
    ASSERT_TRUE(haveHeader);
    HDC screen = GetDC(nullptr);
    EXPECT_NEAR(MulDiv(header.rclFrame.right - header.rclFrame.left, GetDeviceCaps(screen, HORZRES),
                       GetDeviceCaps(screen, HORZSIZE) * 100),
                client.right, 2);
    ReleaseDC(nullptr, screen);
    EXPECT_NEAR(header.rclBounds.right + 1, client.right, 2);

    // Every size's row against the table's rows of its runs.
    std::vector<std::vector<std::wstring>> runs;
    for (const std::wstring& row : Split(*table, L"\r\n"))
        if (!row.empty() && row.rfind(L"Run\t", 0) != 0)
            runs.push_back(Split(row, L"\t"));
    ASSERT_EQ(runs.size(), 9u);
    const std::vector<std::wstring> lines = Split(*copied, L"\r\n");
    ASSERT_GE(lines.size(), 5u) << ::testing::PrintToString(*copied);
    EXPECT_EQ(lines[0], L"File\tBuffer size\tRuns\tMedian MB/s\tSlowest MB/s\tFastest MB/s\t"
                        L"Against the fastest");
    const std::vector<std::wstring> sizes = {std::to_wstring(mCluster), L"65536", L"1048576"};
    double best = 0;
    std::vector<double> medians;
    for (size_t s = 0; s < sizes.size(); ++s) {
        SCOPED_TRACE(::testing::Message() << "buffer " << sizes[s]);
        const std::vector<std::wstring> row = Split(lines[1 + s], L"\t");
        ASSERT_EQ(row.size(), 7u) << ::testing::PrintToString(lines[1 + s]);
        std::vector<std::wstring> rates;
        for (const auto& run : runs)
            if (run[3] == sizes[s]) {
                EXPECT_EQ(row[0], run[1]) << "the path";
                rates.push_back(run[6]);
            }
        ASSERT_EQ(rates.size(), 3u);
        std::sort(rates.begin(), rates.end(), [](const std::wstring& a, const std::wstring& b) {
            return Number(a) < Number(b);
        });
        EXPECT_EQ(row[1], sizes[s]);
        EXPECT_EQ(row[2], L"3");
        EXPECT_EQ(row[3], rates[1]) << "the median";
        EXPECT_EQ(row[4], rates[0]) << "the slowest";
        EXPECT_EQ(row[5], rates[2]) << "the fastest";
        medians.push_back(Number(row[3]));
        best = std::max(best, Number(row[3]));
    }
    for (size_t s = 0; s < sizes.size(); ++s) {
        const std::wstring against = Split(lines[1 + s], L"\t")[6];
        if (medians[s] == best)
            EXPECT_EQ(against, L"fastest");
        else
            EXPECT_NEAR(Number(against), best / medians[s], 0.011) << "times slower";
    }
    // The file is smaller than any machine's memory: the cache's note follows the rows.
    EXPECT_NE(copied->find(L"may have come from the system's file cache"), std::wstring::npos);

    // A run that ends is shown without being asked: a fourth at a megabyte.
    ASSERT_TRUE(dev::BringToFront(P()));
    ASSERT_TRUE(AcceptSize(P(), L"1M", kMegabyte));
    ASSERT_TRUE(ReadThrough(P(), mFile->Path()));
    const std::optional<std::wstring> after = CopyComparison(P(), compare);
    ASSERT_TRUE(after.has_value());
    const std::vector<std::wstring> rows = Split(*after, L"\r\n");
    ASSERT_GE(rows.size(), 4u);
    EXPECT_EQ(Split(rows[3], L"\t")[1], L"1048576");
    EXPECT_EQ(Split(rows[3], L"\t")[2], L"4") << "the run that ended is not shown";

    // Esc closes it; the program goes on.
    ASSERT_TRUE(InFront(compare));
    dev::Press(VK_ESCAPE);
    EXPECT_TRUE(WaitUntil([&] { return !IsWindow(compare); }, 5000)) << "Esc left it open";
    EXPECT_TRUE(P().Running());

    // Opened again and in front, Alt+X there ends the program as it does in the main window.
    ASSERT_TRUE(ChooseFromLogMenu(P(), L'O'));
    compare = WaitForComparison(P());
    ASSERT_NE(compare, nullptr);
    ASSERT_TRUE(InFront(compare));
    dev::PressWith(VK_MENU, 'X');
    EXPECT_TRUE(EndsWithoutAMessage(P()));
}

// Another program holds the clipboard open: the copy says so, and the clipboard keeps what
// it held.
TEST_F(CompareTest, ACopyWhileAnotherProgramHoldsTheClipboardSaysSoAndLeavesIt) {
    ASSERT_TRUE(ChooseFromLogMenu(P(), L'O'));
    HWND compare = WaitForComparison(P());
    ASSERT_NE(compare, nullptr);
    ASSERT_TRUE(LeaveOnClipboard(kHeldClipboardText));
    ASSERT_TRUE(InFront(compare));
    HWND box = nullptr;
    {
        ClipboardHolder holder;
        ASSERT_TRUE(holder.Holds());
        dev::PressWith(VK_CONTROL, 'C');
        box = P().WaitForDialog();
        ASSERT_NE(box, nullptr) << "no message for the failed copy";
        EXPECT_EQ(Program::DialogText(box),
                  L"The comparison could not be put on the clipboard. The clipboard still holds "
                  L"what it held before.\r\n\r\n" +
                      expected::CodeText(expected::kLongCodeLabel, ERROR_ACCESS_DENIED));
    }
    Program::Answer(box, IDOK);
    EXPECT_TRUE(CommandEndedWithoutDialog(P()));
    EXPECT_TRUE(ClipboardHoldsWhatWasLeft(kHeldClipboardText)) << "the earlier content is lost";
    EXPECT_TRUE(IsWindow(compare));
}

// The run has read something and has not ended.
bool RunInProgress(const Program& program, int linesBefore) {
    const int count = LogCount(program);
    return count >= linesBefore + 3 && !expected::IsElapsedLine(LogLineAt(program, count - 1));
}

// The program reads on, in none of the system's loops.
::testing::AssertionResult ReadsOnInNoLoop(const Program& program, int linesBefore,
                                           const char* what) {
    const int before = LogCount(program);
    if (!program.WaitIdle())
        return ::testing::AssertionFailure() << "no answer after " << what;
    if (!WaitUntil([&] { return LogCount(program) > before; }, 5000) ||
        !RunInProgress(program, linesBefore))
        return ::testing::AssertionFailure() << "the run stopped after " << what;
    GUITHREADINFO info{};
    info.cbSize = sizeof info;
    if (!GetGUIThreadInfo(program.ThreadId(), &info))
        return ::testing::AssertionFailure() << "no thread information";
    if (info.flags & (GUI_INMENUMODE | GUI_POPUPMENUMODE | GUI_SYSTEMMENUMODE | GUI_INMOVESIZE))
        return ::testing::AssertionFailure()
               << "in a loop of the system's after " << what << ", flags " << info.flags;
    return ::testing::AssertionSuccess();
}

// During a run the comparison is disabled: a click on its close box and a drag of its title
// bar, with the mouse, do nothing while the run reads on; Alt+X ends the program with it open.
TEST(CompareDuringARun, ItsFrameDoesNothingAndAltXEndsTheProgram) {
    ClusterRun run(8 * kMegabyte);
    ASSERT_TRUE(run.Ready());
    Program& program = run.program;
    ASSERT_TRUE(ReadThrough(program, run.file.Path()));
    ASSERT_TRUE(ChooseFromLogMenu(program, L'O'));
    HWND compare = WaitForComparison(program);
    ASSERT_NE(compare, nullptr);
    ASSERT_TRUE(IsWindowEnabled(compare));

    ASSERT_TRUE(run.file.SetLength(kEndlessRunBytes));
    const int before = LogCount(program);
    ASSERT_TRUE(OpenThroughDialog(program, run.file.Path()));
    program.Click(kBtnReadFile);
    ASSERT_TRUE(WaitUntil([&] { return RunInProgress(program, before); })) << "no run started";
    EXPECT_FALSE(IsWindowEnabled(compare)) << "enabled during a run";

    dev::ClickAt(dev::CloseBoxPoint(compare));
    ASSERT_TRUE(ReadsOnInNoLoop(program, before, "a click on its close box"));
    EXPECT_TRUE(IsWindow(compare)) << "closed during a run";

    RECT was{};
    GetWindowRect(compare, &was);
    const POINT title = dev::TitleBarPoint(compare);
    dev::MoveTo(title);
    dev::Button(false, true);
    dev::MoveTo({title.x + 60, title.y + 40});
    ASSERT_TRUE(ReadsOnInNoLoop(program, before, "a drag of its title bar"));
    dev::Button(false, false);
    RECT now{};
    GetWindowRect(compare, &now);
    EXPECT_TRUE(EqualRect(&was, &now)) << "moved during a run";

    ASSERT_TRUE(dev::BringToFront(program));
    dev::PressWith(VK_MENU, 'X');
    EXPECT_TRUE(EndsWithoutAMessage(program));
}

// The window's client area on the screen, as rows of pixels.
std::vector<COLORREF> ClientPixels(HWND window, SIZE& size) {
    RECT client{};
    GetClientRect(window, &client);
    POINT origin{0, 0};
    ClientToScreen(window, &origin);
    size = {client.right, client.bottom};
    std::vector<COLORREF> pixels;
    HDC screen = GetDC(nullptr);
    for (int y = 0; y < size.cy; ++y)
        for (int x = 0; x < size.cx; ++x)
            pixels.push_back(GetPixel(screen, origin.x + x, origin.y + y));
    ReleaseDC(nullptr, screen);
    return pixels;
}

// No text runs into the window's right or bottom edge: the strip along each is all
// background, at the size it opens with and at the smallest it can be made.
::testing::AssertionResult NothingCutAtTheEdges(HWND window, int strip) {
    SIZE size{};
    const std::vector<COLORREF> pixels = ClientPixels(window, size);
    if (size.cx <= strip || size.cy <= strip)
        return ::testing::AssertionFailure() << "a window of " << size.cx << " x " << size.cy;
    const COLORREF background = pixels[0];
    for (int y = 0; y < size.cy; ++y)
        for (int x = 0; x < size.cx; ++x)
            if ((x >= size.cx - strip || y >= size.cy - strip) &&
                pixels[static_cast<size_t>(y) * size.cx + x] != background)
                return ::testing::AssertionFailure()
                       << "drawn at (" << x << ", " << y << ") of " << size.cx << " x " << size.cy;
    return ::testing::AssertionSuccess();
}

class CompareAtDensity : public ::testing::TestWithParam<int> {};

TEST_P(CompareAtDensity, NoTextIsCut) {
    const int dpi = GetParam();
    ScreenDensity density(static_cast<DWORD>(dpi));
    ClusterRun run(8 * kMegabyte);
    ASSERT_TRUE(run.Ready());
    Program& program = run.program;
    ASSERT_TRUE(ReadThrough(program, run.file.Path()));
    ASSERT_TRUE(AcceptSize(program, L"64K", 65536));
    ASSERT_TRUE(ReadThrough(program, run.file.Path()));
    ASSERT_TRUE(ChooseFromLogMenu(program, L'O'));
    HWND compare = WaitForComparison(program);
    ASSERT_NE(compare, nullptr);
    ASSERT_TRUE(program.WaitIdle());
    const int strip = MulDiv(4, dpi, 96);
    EXPECT_TRUE(NothingCutAtTheEdges(compare, strip)) << "as it opens";

    // Made as small as another program can make it: it keeps the size that cuts nothing.
    SetWindowPos(compare, nullptr, 0, 0, 80, 60, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    ASSERT_TRUE(program.WaitIdle());
    RECT client{};
    GetClientRect(compare, &client);
    EXPECT_GT(client.right, 80);
    EXPECT_TRUE(NothingCutAtTheEdges(compare, strip)) << "at its smallest";

    EXPECT_TRUE(SaveWindowScreenshot(compare, OutputFolder() + L"corvale-compare-" +
                                                  std::to_wstring(dpi) + L"dpi.bmp"));
}

INSTANTIATE_TEST_SUITE_P(Compare, CompareAtDensity, ::testing::Values(96, 144, 192),
                         [](const auto& info) { return std::to_string(info.param) + "Dpi"; });

} // namespace
} // namespace corvale::testing

namespace corvale::testing {
namespace {

// ---- Each size again, in rounds.

// The comparison's controls: its button and its count of rounds.
HWND ReadEachSizeButton(HWND compare) {
    return FindWindowExW(compare, nullptr, L"Button", nullptr);
}
HWND RoundsBox(HWND compare) {
    return FindWindowExW(compare, nullptr, L"Edit", nullptr);
}

// The count typed into its box with the keyboard, after a click that gives it the focus.
::testing::AssertionResult TypeRounds(HWND compare, const std::wstring& count) {
    HWND box = RoundsBox(compare);
    if (!box || !InFront(compare))
        return ::testing::AssertionFailure() << "no count box in front";
    dev::ClickAt(dev::MiddleOf(box));
    if (!WaitUntil([&] {
            GUITHREADINFO info{};
            info.cbSize = sizeof info;
            return GetGUIThreadInfo(GetWindowThreadProcessId(box, nullptr), &info) &&
                   info.hwndFocus == box;
        }))
        return ::testing::AssertionFailure() << "the count box took no focus";
    dev::Press(VK_END);
    for (int i = 0; i < 4; ++i)
        dev::Press(VK_BACK);
    for (const wchar_t c : count)
        dev::Press(static_cast<WORD>(c));
    if (!WaitUntil([&] { return Program::WindowTextOf(box) == count; }, 5000))
        return ::testing::AssertionFailure()
               << "the box shows " << ::testing::PrintToString(Program::WindowTextOf(box));
    return ::testing::AssertionSuccess();
}

// The runs in the log, as their path lines.
int RunsIn(const std::vector<std::wstring>& log) {
    return static_cast<int>(std::count_if(log.begin(), log.end(), [](const std::wstring& line) {
        return line.rfind(expected::kPathPrefix, 0) == 0;
    }));
}

// The sequence has ended: the comparison is usable again and the log's last run has ended.
bool SequenceEnded(const Program& program, HWND compare, int runs) {
    if (!IsWindowEnabled(compare))
        return false;
    return RunsIn(program.Log()) >= runs;
}

const wchar_t kNotReadHead[] = L"Not read: ";

// What the log ends with, for a failure's message.
std::string LogTail(const Program& program) {
    const std::vector<std::wstring> log = program.Log();
    std::string tail = std::to_string(RunsIn(log)) + " runs;";
    for (size_t i = log.size() > 4 ? log.size() - 4 : 0; i < log.size(); ++i)
        tail += " " + ::testing::PrintToString(log[i]);
    return tail;
}

class RoundsTest : public ClusterProgramTest {
  protected:
    // The comparison opened over runs made by hand.
    HWND OpenComparison() {
        EXPECT_TRUE(ChooseFromLogMenu(P(), L'O'));
        HWND compare = WaitForComparison(P());
        EXPECT_NE(compare, nullptr);
        return compare;
    }
};

// Three sizes read once by hand, in no order; then the button with two rounds: six runs more,
// every size once, smallest first, then the next round, each with its size, the file and the
// read calls a whole read makes; the size box shows the last.
TEST_F(RoundsTest, TheButtonReadsEverySizeOnceARoundSmallestFirst) {
    SparseFile file(mFolder, L"rounds.bin", kFileBytes);
    ASSERT_FALSE(file.Path().empty());
    ASSERT_TRUE(AcceptSize(P(), L"1M", kMegabyte));
    ASSERT_TRUE(ReadThrough(P(), file.Path()));
    ASSERT_TRUE(AcceptSize(P(), std::to_wstring(mCluster), mCluster));
    ASSERT_TRUE(ReadThrough(P(), file.Path()));
    ASSERT_TRUE(AcceptSize(P(), L"64K", 65536));
    ASSERT_TRUE(ReadThrough(P(), file.Path()));
    HWND compare = OpenComparison();
    ASSERT_NE(compare, nullptr);
    HWND button = ReadEachSizeButton(compare);
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(Program::WindowTextOf(button), L"Read each size &again");
    EXPECT_EQ(Program::WindowTextOf(RoundsBox(compare)), L"3") << "the count at first";

    ASSERT_TRUE(TypeRounds(compare, L"2"));
    dev::ClickAt(dev::MiddleOf(button));
    ASSERT_TRUE(WaitUntil([&] { return SequenceEnded(P(), compare, 9); }, 120000))
        << "the sequence did not end: " << LogTail(P());
    ASSERT_TRUE(P().WaitIdle());
    const std::vector<std::wstring> log = P().Log();
    EXPECT_EQ(RunsIn(log), 9);
    EXPECT_TRUE(std::none_of(log.begin(), log.end(), [](const std::wstring& line) {
        return line.rfind(kNotReadHead, 0) == 0;
    })) << "a line of runs not read after a whole sequence";
    EXPECT_EQ(P().Text(kCmbBufferSize), L"1,048,576");

    ASSERT_TRUE(LeaveOnClipboard(kHeldClipboardText));
    ASSERT_TRUE(ChooseFromLogMenu(P(), L'R'));
    ASSERT_TRUE(P().WaitIdle());
    const std::optional<std::wstring> copied = ClipboardText();
    ASSERT_TRUE(copied.has_value());
    const std::vector<std::wstring> rows = Split(*copied, L"\r\n");
    ASSERT_EQ(rows.size(), 11u) << ::testing::PrintToString(*copied);
    const std::vector<std::wstring> byHand = Split(rows[1], L"\t");
    const uint32_t order[] = {mCluster, 65536, kMegabyte, mCluster, 65536, kMegabyte};
    for (size_t i = 0; i < 6; ++i) {
        SCOPED_TRACE(i + 4);
        const std::vector<std::wstring> row = Split(rows[i + 4], L"\t");
        ASSERT_EQ(row.size(), byHand.size());
        EXPECT_EQ(row[1], byHand[1]) << "the file";
        EXPECT_EQ(row[3], std::to_wstring(order[i])) << "the buffer size";
        // Every full read, and the one that found the end.
        EXPECT_EQ(row[4], std::to_wstring(kFileBytes / order[i] + 1)) << "the read calls";
        EXPECT_EQ(row[7], byHand[7]) << "how it ended";
    }
}

// A count out of bounds is refused as the size box refuses its entry: a message says why and
// the box shows 3 again; the button then reads nothing.
TEST_F(RoundsTest, ACountOutOfBoundsIsRefusedAndPutBack) {
    SparseFile file(mFolder, L"count.bin", kFileBytes);
    ASSERT_FALSE(file.Path().empty());
    ASSERT_TRUE(ReadThrough(P(), file.Path()));
    HWND compare = OpenComparison();
    ASSERT_NE(compare, nullptr);
    const int lines = LogCount(P());
    ASSERT_TRUE(TypeRounds(compare, L"21"));
    dev::ClickAt(dev::MiddleOf(ReadEachSizeButton(compare)));
    HWND box = P().WaitForDialog();
    ASSERT_NE(box, nullptr) << "no message";
    EXPECT_EQ(Program::DialogText(box),
              L"The number of rounds must be a whole number from 1 to 20. The box has been set "
              L"back to 3.");
    Program::Answer(box, IDOK);
    ASSERT_TRUE(WaitUntil([&] { return !IsWindow(box); }));
    EXPECT_EQ(Program::WindowTextOf(RoundsBox(compare)), L"3");
    ASSERT_TRUE(P().WaitIdle());
    EXPECT_EQ(LogCount(P()), lines) << "a refused count read something";
}

// The file renamed away before the sequence reopens it, the open's errors not bypassed: the
// reopen fails as Redo's does, with the open's message, and once it is cancelled one line
// says which sizes and rounds were not read.
TEST_F(RoundsTest, AFileGoneAtTheReopenEndsItAndSaysWhatWasNotRead) {
    SparseFile file(mFolder, L"gone.bin", kFileBytes);
    ASSERT_FALSE(file.Path().empty());
    ASSERT_TRUE(SetOption(P(), kChkByPassErrors, false));
    ASSERT_TRUE(ReadThrough(P(), file.Path()));
    ASSERT_TRUE(AcceptSize(P(), L"64K", 65536));
    ASSERT_TRUE(ReadThrough(P(), file.Path()));
    HWND compare = OpenComparison();
    ASSERT_NE(compare, nullptr);
    const std::wstring away = mFolder.Path() + L"away.bin";
    ASSERT_TRUE(MoveFileW(file.Path().c_str(), away.c_str()));
    const int lines = LogCount(P());
    dev::ClickAt(dev::MiddleOf(ReadEachSizeButton(compare)));
    HWND box = P().WaitForDialog();
    EXPECT_TRUE(IsRetryCancelBox(box, expected::OpenFailedPrompt(ERROR_FILE_NOT_FOUND)));
    EXPECT_FALSE(IsWindowEnabled(compare)) << "usable while the sequence waits on the reopen";
    ASSERT_NE(box, nullptr);
    Program::Answer(box, IDCANCEL);
    ASSERT_TRUE(WaitUntil([&] { return LogCount(P()) > lines && IsWindowEnabled(compare); }))
        << "the sequence did not end: " << LogTail(P());
    MoveFileW(away.c_str(), file.Path().c_str());
    const std::vector<std::wstring> log = P().Log();
    ASSERT_EQ(log.size(), static_cast<size_t>(lines + 1)) << LogTail(P());
    EXPECT_EQ(log.back(), std::wstring(kNotReadHead) + expected::Grouped(mCluster) +
                              L" bytes in rounds 1 to 3, 65,536 bytes in rounds 1 to 3.");
    EXPECT_FALSE(P().Enabled(kBtnReadFile)) << "no file is open";
    EXPECT_TRUE(P().NoDialog());
}

// Each file holds enough for every run over it to take a millisecond or more: a quicker run
// has no rate, and the comparison shows no row for it.

// A sequence over a file read once by hand, then made long by construction: its first run
// is caught in progress.
class RoundsInProgressTest : public RoundsTest {
  protected:
    void SetUp() override {
        RoundsTest::SetUp();
        if (HasFatalFailure())
            return;
        mFile = std::make_unique<SparseFile>(mFolder, L"long.bin", kFileBytes);
        ASSERT_FALSE(mFile->Path().empty());
        ASSERT_TRUE(ReadThrough(P(), mFile->Path()));
        mCompare = OpenComparison();
        ASSERT_NE(mCompare, nullptr);
        ASSERT_TRUE(TypeRounds(mCompare, L"2"));
        ASSERT_TRUE(mFile->SetLength(kEndlessRunBytes));
        mLines = LogCount(P());
        dev::ClickAt(dev::MiddleOf(ReadEachSizeButton(mCompare)));
        ASSERT_TRUE(WaitUntil([&] { return RunInProgressAfter(mLines); })) << "no run started";
        EXPECT_FALSE(IsWindowEnabled(mCompare)) << "enabled during a run";
    }

    bool RunInProgressAfter(int lines) {
        const int count = LogCount(P());
        return count >= lines + 3 && !expected::IsElapsedLine(LogLineAt(P(), count - 1));
    }

    std::unique_ptr<SparseFile> mFile;
    HWND mCompare = nullptr;
    int mLines = 0;
};

TEST_F(RoundsInProgressTest, AltXDuringARunEndsTheProgram) {
    ASSERT_TRUE(dev::BringToFront(P()));
    dev::PressWith(VK_MENU, 'X');
    EXPECT_TRUE(EndsWithoutAMessage(P()));
}

// The close box clicked during the sequence: the run reads on, and the refusal comes once,
// after the sequence has ended, here by the run that read short.
TEST_F(RoundsInProgressTest, ACloseIsAnsweredOnceTheSequenceHasEnded) {
    dev::ClickAt(dev::CloseBoxPoint(P().Main()));
    ASSERT_TRUE(WaitQueueHandled(P().Main()));
    EXPECT_TRUE(P().NoDialog()) << "answered during the run";
    EXPECT_TRUE(RunInProgressAfter(mLines)) << "the run ended at the click";
    ASSERT_TRUE(mFile->SetLength(kMegabyte));
    HWND box = P().WaitForDialog(30000);
    ASSERT_NE(box, nullptr) << "the close was never answered";
    EXPECT_EQ(Program::DialogText(box), L"Please use the Exit button to close this program.");
    // By then the sequence has ended, and said what it did not read.
    EXPECT_EQ(LogLineAt(P(), LogCount(P()) - 1), std::wstring(kNotReadHead) +
                                                     expected::Grouped(mCluster) +
                                                     L" bytes in rounds 1 to 2.");
    EXPECT_TRUE(IsWindowEnabled(mCompare));
    Program::Answer(box, IDOK);
    ASSERT_TRUE(WaitUntil([&] { return !IsWindow(box); }));
    ASSERT_TRUE(P().WaitIdle());
    EXPECT_TRUE(P().NoDialog()) << "answered twice";
}

} // namespace
} // namespace corvale::testing
