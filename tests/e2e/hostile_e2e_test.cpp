// The program as a hostile or unlucky user meets it: clicks sent to disabled controls during
// a run, a typed name that only looks like a file of the folder, a buffer the system cannot
// give, paths longer than MAX_PATH, memory figures of a large machine, and the drawing of
// overlapping controls.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "app/frm_corvale.h"
#include "errors/system_error_text.h"
#include "tests/e2e/driver.h"
#include "tests/e2e/expected_texts.h"
#include "tests/e2e/screen_density.h"
#include "tests/e2e/sparse_file.h"
#include "tests/e2e/steps.h"
#include "tests/support/temp_folder.h"
#include "tests/support/test_texts.h"

namespace corvale::testing {
namespace {

constexpr bool kIs32Bit = sizeof(void*) == 4;

const Texts& T() {
    return ProgramTexts();
}

// ---- The log lines a run writes, as literal texts.

using expected::Grouped;
using expected::IsElapsedLine;
using expected::PathLine;
using expected::ReadLine;
using expected::SizeLine;
using expected::ZeroReadLine;

// The pixels of a rectangle of the screen, as 0xRRGGBB, row by row from the top.
std::vector<DWORD> ScreenPixels(const RECT& r) {
    HDC screen = GetDC(nullptr);
    std::vector<DWORD> out = DcPixels(screen, r.left, r.top, r.right - r.left, r.bottom - r.top);
    ReleaseDC(nullptr, screen);
    return out;
}

// ---- 1. Nothing reaches a running read but the exit and the check boxes.

TEST(RunGuardTest, ClicksAndSizeChecksSentDuringTheRunChangeNothing) {
    ClusterRun run(kEndlessRunBytes);
    ASSERT_TRUE(run.Ready());
    Program& program = run.program;
    const SparseFile& file = run.file;
    const uint32_t cluster = run.cluster;
    ASSERT_TRUE(OpenThroughDialog(program, file.Path()));
    program.Click(kBtnReadFile);
    ASSERT_TRUE(WaitUntil([&] { return LogCount(program) >= 3; }));

    // As automation tools send them: a click to the disabled button, its command straight to
    // the window, a text set into the disabled box and the notice that the box lost the
    // focus, the check the window posts itself, and a click on the redo box, which stays
    // disabled until the first run has ended.
    HWND main = program.Main();
    HWND freeButton = program.Control(kBtnFreeBuffer);
    HWND combo = program.Control(kCmbBufferSize);
    ASSERT_FALSE(program.Enabled(kChkRedo));
    const std::wstring typed = L"abc";
    program.SetSizeText(typed);
    PostMessageW(freeButton, BM_CLICK, 0, 0);
    PostMessageW(main, WM_COMMAND, MAKEWPARAM(kBtnFreeBuffer, BN_CLICKED),
                 reinterpret_cast<LPARAM>(freeButton));
    PostMessageW(main, WM_COMMAND, MAKEWPARAM(kCmbBufferSize, CBN_KILLFOCUS),
                 reinterpret_cast<LPARAM>(combo));
    PostMessageW(main, kMsgCheckBufferSize, 0, 0);
    PostMessageW(main, WM_COMMAND, MAKEWPARAM(kBtnUpdateMemoryStats, BN_CLICKED),
                 reinterpret_cast<LPARAM>(program.Control(kBtnUpdateMemoryStats)));
    PostMessageW(main, WM_COMMAND, MAKEWPARAM(kChkRedo, BN_CLICKED),
                 reinterpret_cast<LPARAM>(program.Control(kChkRedo)));
    // The run's pauses take them all before this marker, and the run reads on.
    ASSERT_TRUE(program.WaitIdle());
    ASSERT_FALSE(IsElapsedLine(LogLineAt(program, LogCount(program) - 1))) << "the run ended";
    // Neither a check nor the free button touched the box: it shows what was typed into it.
    EXPECT_EQ(program.Text(kCmbBufferSize), typed);
    EXPECT_FALSE(program.Checked(kChkRedo));
    EXPECT_EQ(program.WaitForDialog(0), nullptr);

    // The length taken away, the run ends at its next read.
    ASSERT_TRUE(file.SetLength(0));
    ASSERT_TRUE(WaitForRunEnd(program, 0, 60000));
    EXPECT_TRUE(program.NoDialog());
    // path, size, one line per read, the empty read, the time.
    const int count = LogCount(program);
    const int reads = count - 4;
    ASSERT_GT(reads, 0);
    EXPECT_EQ(LogLineAt(program, 0), PathLine(file.Path()));
    EXPECT_EQ(LogLineAt(program, 1), SizeLine(kEndlessRunBytes));
    // Every read delivered a whole cluster into the buffer the run started with.
    for (int number = 1; number <= reads; number += reads / 64 + 1)
        EXPECT_EQ(LogLineAt(program, number + 1), ReadLine(number, cluster)) << number;
    EXPECT_EQ(LogLineAt(program, count - 3), ReadLine(reads, cluster));
    EXPECT_EQ(LogLineAt(program, count - 2), ZeroReadLine(reads + 1));
    EXPECT_TRUE(IsElapsedLine(LogLineAt(program, count - 1)));
    EXPECT_TRUE(program.Enabled(kBtnSelectFile));
    EXPECT_EQ(program.Text(kCmbBufferSize), typed);

    // The next run of the same file, three and a half clusters long now, reads with the same
    // buffer.
    ASSERT_TRUE(file.SetLength(uint64_t{cluster} * 7 / 2));
    ASSERT_TRUE(SetOption(program, kChkRedo, true));
    program.Click(kBtnSelectFile);
    ASSERT_TRUE(WaitUntil([&] { return program.Enabled(kBtnReadFile); }));
    program.Click(kBtnReadFile);
    ASSERT_TRUE(WaitForRunEnd(program, count));
    EXPECT_EQ(LogCount(program), count + 7);
    EXPECT_EQ(LogLineAt(program, count + 1), SizeLine(uint64_t{cluster} * 7 / 2));
    for (int number = 1; number <= 3; ++number)
        EXPECT_EQ(LogLineAt(program, count + 1 + number), ReadLine(number, cluster));
    EXPECT_EQ(LogLineAt(program, count + 5), ReadLine(4, cluster / 2));
}

// ---- 2. A typed name that does not exist opens nothing, not its look-alike.

struct LookAlikeCase {
    const char* name;
    std::vector<std::pair<std::wstring, uint64_t>> files;
    uint64_t openedSize; // 0: nothing opens
};

void PrintTo(const LookAlikeCase& c, std::ostream* out) {
    *out << c.name;
}

// U+0109, c with circumflex: outside the ANSI code page, best fit "c".
const std::wstring kLossyName = L"\u0109at.txt";

const LookAlikeCase kLookAlikeCases[] = {
    {"AbsentNameBesideItsLookAlikeOpensNothing", {{L"cat.txt", 1000}}, 0},
    {"PresentNameBesideItsLookAlikeOpensItself", {{L"cat.txt", 1000}, {kLossyName, 3000}}, 3000},
    {"PresentNameCreatedBeforeItsLookAlikeOpensItself",
     {{kLossyName, 5000}, {L"cat.txt", 1000}},
     5000},
};

class LookAlikeTest : public ::testing::TestWithParam<LookAlikeCase> {};

TEST_P(LookAlikeTest, AnsiDirectorySearchTakesOnlyTheChosenFile) {
    const LookAlikeCase& c = GetParam();
    TempFolder folder;
    for (const auto& [name, bytes] : c.files)
        ASSERT_FALSE(folder.WriteFile(name, bytes).empty());
    Program program;
    ASSERT_TRUE(program.Started());
    ASSERT_TRUE(SetOption(program, kChkUnicode, false));
    ASSERT_TRUE(SetOption(program, kChkByPassErrors, true));

    program.Click(kBtnSelectFile);
    HWND dialog = program.WaitForDialog();
    ASSERT_NE(dialog, nullptr);
    Program::ChooseFile(dialog, folder.Path() + kLossyName);
    if (c.openedSize == 0) {
        ASSERT_TRUE(program.WaitIdle());
        ASSERT_TRUE(program.WaitIdle());
        EXPECT_TRUE(program.NoDialog());
        EXPECT_FALSE(program.Enabled(kBtnReadFile)) << "a file was opened";
        EXPECT_EQ(LogCount(program), 0) << ::testing::PrintToString(LogLineAt(program, 0));
        return;
    }
    ASSERT_TRUE(WaitUntil([&] { return program.Enabled(kBtnReadFile); }, 10000));
    program.Click(kBtnReadFile);
    ASSERT_TRUE(WaitForRunEnd(program));
    EXPECT_EQ(LogLineAt(program, 0), PathLine(folder.Path() + kLossyName));
    EXPECT_EQ(LogLineAt(program, 1), SizeLine(c.openedSize));
}

INSTANTIATE_TEST_SUITE_P(Hostile, LookAlikeTest, ::testing::ValuesIn(kLookAlikeCases),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- 3. After a buffer the system cannot give, the box shows the size in force.

TEST(FailedAllocation, BoxShowsTheSizeInForceAndTheNextRunReadsWithIt) {
    if (!kIs32Bit)
        GTEST_SKIP() << "a 64-bit program can allocate any size the box takes";
    const uint32_t inForce = 512u << 20;
    TempFolder folder;
    const uint32_t cluster = ClusterSizeOf(folder.Path());
    ASSERT_GT(cluster, 0u);
    Program program;
    ASSERT_TRUE(program.Started());
    ASSERT_TRUE(AcceptSize(program, L"512" + T().txtMegaSuffix, inForce));
    // A second gigabyte-size piece beside the first does not fit 2 GiB of address space.
    ASSERT_TRUE(TypeSize(program, L"1024" + T().txtMegaSuffix));
    HWND report = program.WaitForDialog(15000);
    ASSERT_NE(report, nullptr) << "no fault report";
    EXPECT_EQ(Program::DialogText(report), T().txtOutOfMemory);
    Program::Answer(report, IDOK);
    ASSERT_TRUE(program.WaitIdle());
    EXPECT_EQ(program.Text(kCmbBufferSize), Grouped(inForce));

    const std::wstring path = folder.WriteFile(L"big.bin", uint64_t{inForce} + cluster);
    ASSERT_FALSE(path.empty());
    ASSERT_TRUE(OpenThroughDialog(program, path));
    program.Click(kBtnReadFile);
    ASSERT_TRUE(WaitForRunEnd(program, 0, 60000));
    ASSERT_EQ(LogCount(program), 5);
    EXPECT_EQ(LogLineAt(program, 2), ReadLine(1, inForce));
    EXPECT_EQ(LogLineAt(program, 3), ReadLine(2, cluster));
    EXPECT_EQ(program.Text(kCmbBufferSize), Grouped(inForce));
}

// ---- 4. Paths of MAX_PATH characters and more, through the open dialog.

// A file whose full path has exactly length characters, under a folder of its own.
std::wstring MakeFileOfPathLength(const TempFolder& folder, size_t length, uint64_t bytes) {
    const std::wstring base = folder.Path();
    if (length < base.size() + 20)
        return std::wstring();
    const size_t left = length - base.size();
    // A folder name, its separator, then the file name; no name over 255 characters.
    const size_t folderName = left / 2;
    const std::wstring sub = base + std::wstring(folderName, L'd');
    const std::wstring path = sub + L"\\" + std::wstring(left - folderName - 5, L'f') + L".bin";
    if (!CreateDirectoryW((L"\\\\?\\" + sub).c_str(), nullptr))
        return std::wstring();
    HANDLE h = CreateFileW((L"\\\\?\\" + path).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                           FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE)
        return std::wstring();
    std::vector<unsigned char> data(static_cast<size_t>(bytes), 0x5A);
    DWORD written = 0;
    const bool ok = ::WriteFile(h, data.data(), static_cast<DWORD>(data.size()), &written, nullptr);
    CloseHandle(h);
    return ok && written == bytes ? path : std::wstring();
}

// Removes what MakeFileOfPathLength made, which the folder's own clean-up cannot reach.
void RemoveFileOfPathLength(const std::wstring& path) {
    DeleteFileW((L"\\\\?\\" + path).c_str());
    RemoveDirectoryW((L"\\\\?\\" + path.substr(0, path.rfind(L'\\'))).c_str());
}

struct LongPathCase {
    size_t length;
    bool unicode;
    bool search; // chkByPassErrors
};

void PrintTo(const LongPathCase& c, std::ostream* out) {
    *out << c.length << (c.unicode ? " wide" : " ANSI") << (c.search ? " search" : " direct");
}

class LongPathTest : public ::testing::TestWithParam<LongPathCase> {};

TEST_P(LongPathTest, OpensOrShowsTheSystemsError) {
    const LongPathCase& c = GetParam();
    constexpr uint64_t kBytes = 1234;
    TempFolder folder;
    const std::wstring path = MakeFileOfPathLength(folder, c.length, kBytes);
    ASSERT_EQ(path.size(), c.length) << "cannot make the test file";
    struct Cleanup {
        std::wstring path;
        ~Cleanup() { RemoveFileOfPathLength(path); }
    } cleanup{path};

    // What the system says to the ANSI open of this path, asked here the same way.
    DWORD ansiError = 0;
    const std::string narrow(path.begin(), path.end());
    HANDLE probe = CreateFileA(narrow.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                               OPEN_EXISTING, 0, nullptr);
    if (probe == INVALID_HANDLE_VALUE)
        ansiError = GetLastError();
    else
        CloseHandle(probe);
    // The ANSI search falls back on the short name, which may be short enough.
    bool shortOpens = false;
    WIN32_FIND_DATAW entry{};
    HANDLE search = FindFirstFileW((L"\\\\?\\" + path).c_str(), &entry);
    if (search != INVALID_HANDLE_VALUE) {
        FindClose(search);
        const std::wstring shortPath =
            path.substr(0, path.rfind(L'\\') + 1) + entry.cAlternateFileName;
        const std::string shortNarrow(shortPath.begin(), shortPath.end());
        HANDLE byShort = CreateFileA(shortNarrow.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                     OPEN_EXISTING, 0, nullptr);
        shortOpens = entry.cAlternateFileName[0] != L'\0' && byShort != INVALID_HANDLE_VALUE;
        if (byShort != INVALID_HANDLE_VALUE)
            CloseHandle(byShort);
    }
    const bool opens = c.unicode || ansiError == 0 || (c.search && shortOpens);

    Program program;
    ASSERT_TRUE(program.Started());
    ASSERT_TRUE(SetOption(program, kChkUnicode, c.unicode));
    ASSERT_TRUE(SetOption(program, kChkByPassErrors, c.search));
    program.Click(kBtnSelectFile);
    HWND dialog = program.WaitForDialog();
    ASSERT_NE(dialog, nullptr);
    Program::ChooseFile(dialog, path);

    HWND message = nullptr;
    WaitUntil([&] {
        message = program.WaitForDialog(0);
        return message != nullptr || program.Enabled(kBtnReadFile) || !program.Running();
    });
    ASSERT_TRUE(program.Running()) << "the program ended";
    if (opens) {
        ASSERT_EQ(message, nullptr) << ::testing::PrintToString(Program::DialogText(message));
        ASSERT_TRUE(program.Enabled(kBtnReadFile));
        program.Click(kBtnReadFile);
        ASSERT_TRUE(WaitForRunEnd(program));
        EXPECT_EQ(LogLineAt(program, 0), PathLine(path));
        EXPECT_EQ(LogLineAt(program, 1), SizeLine(kBytes));
        EXPECT_EQ(LogLineAt(program, 2), ReadLine(1, kBytes));
        return;
    }
    if (c.search) {
        // The search reports nothing it cannot find: no file, no message.
        ASSERT_TRUE(program.WaitIdle());
        EXPECT_EQ(message, nullptr) << ::testing::PrintToString(Program::DialogText(message));
        EXPECT_FALSE(program.Enabled(kBtnReadFile));
        return;
    }
    ASSERT_NE(message, nullptr) << "no message";
    const std::wstring crlf = L"\r\n";
    EXPECT_EQ(Program::DialogText(message), T().txtOpenFailed + crlf + crlf + T().txtCodeLabelLong +
                                                std::to_wstring(ansiError) + T().txtCodeSeparator +
                                                SystemErrorText(ansiError, T()));
    Program::Answer(message, IDCANCEL);
    EXPECT_FALSE(program.Enabled(kBtnReadFile));
}

// Up to 263 characters: paths from 264 characters on crash Wine's own open dialog inside
// comdlg32, with a file buffer of any size; a bare program calling it does the same.
const LongPathCase kLongPathCases[] = {
    {259, true, false}, {259, false, false}, {259, true, true}, {259, false, true},
    {260, true, false}, {260, false, false}, {260, true, true}, {260, false, true},
    {261, true, false}, {261, false, false}, {261, true, true}, {261, false, true},
    {263, true, false}, {263, false, false}, {263, true, true}, {263, false, true},
};

INSTANTIATE_TEST_SUITE_P(Hostile, LongPathTest, ::testing::ValuesIn(kLongPathCases),
                         [](const auto& info) {
                             const LongPathCase& c = info.param;
                             return std::to_string(c.length) + (c.unicode ? "Wide" : "Ansi") +
                                    (c.search ? "Search" : "Direct");
                         });

// ---- 5. A memory figure up to 16 TiB is shown whole, at every screen density.

// What the label shows after its text was set to text. The paint reaches the screen after the
// program has handled its queue, later still on a loaded machine: the screen is read until it
// shows something else than before, for five seconds at most (a text that looks the same).
std::vector<DWORD> LabelShowing(const Program& program, ControlId label, const std::wstring& text) {
    RECT r{};
    GetWindowRect(program.Control(label), &r);
    const std::vector<DWORD> before = ScreenPixels(r);
    SendTo(program.Control(label), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()));
    program.WaitIdle();
    std::vector<DWORD> shown;
    WaitUntil(
        [&] {
            shown = ScreenPixels(r);
            return shown != before;
        },
        5000);
    return shown;
}

class MemoryLabelTest : public ::testing::TestWithParam<int> {};

TEST_P(MemoryLabelTest, FourteenDigitFigureIsDrawnWhole) {
    const int dpi = GetParam();
    ScreenDensity density(static_cast<DWORD>(dpi));
    Program program;
    ASSERT_TRUE(program.Started());
    RECT client{};
    GetClientRect(program.Main(), &client);
    ASSERT_EQ(client.right, TwipsToPixels(kClientWidthTwips, dpi)) << "not at " << dpi << " dpi";

    // 16 TiB, and the same figure with another last digit: if the end of the text is cut,
    // both look the same.
    const uint64_t sixteenTiB = uint64_t{16} << 40;
    for (ControlId label : {kLblTotalPhysicalMemory, kLblAvailablePhysicalMemory}) {
        SCOPED_TRACE(label);
        const std::wstring& lead =
            label == kLblTotalPhysicalMemory ? T().txtTotalMemory : T().txtAvailableMemory;
        const std::wstring figure = lead + T().txtMemorySeparator + Grouped(sixteenTiB);
        const std::wstring otherLast = lead + T().txtMemorySeparator + Grouped(sixteenTiB + 1);
        const std::vector<DWORD> shown = LabelShowing(program, label, figure);
        const std::vector<DWORD> changed = LabelShowing(program, label, otherLast);
        ASSERT_FALSE(shown.empty());
        EXPECT_TRUE(shown != changed) << "the last digit is not shown";

        // Still readable: the letters span at least seven pixels at 96 dpi.
        RECT r{};
        GetWindowRect(program.Control(label), &r);
        const int w = r.right - r.left, h = r.bottom - r.top;
        const DWORD background = shown[static_cast<size_t>(h / 2) * w + w / 2 + w / 4];
        int top = h, bottom = -1;
        for (int y = 1; y + 1 < h; ++y)
            for (int x = 1; x + 1 < w; ++x)
                if (shown[static_cast<size_t>(y) * w + x] != background) {
                    top = y < top ? y : top;
                    bottom = y;
                }
        EXPECT_GE(bottom - top + 1, MulDiv(7, dpi, 96)) << "text too small";
    }
}

INSTANTIATE_TEST_SUITE_P(Hostile, MemoryLabelTest, ::testing::Values(96, 144, 192),
                         [](const auto& info) { return std::to_string(info.param) + "Dpi"; });

// ---- 6. btnSelectFile shows its whole edge where chkRedo lies below it.

TEST(OverlappingControls, SelectFileShowsItsBottomEdge) {
    Program program;
    ASSERT_TRUE(program.Started());
    ASSERT_TRUE(program.WaitIdle());
    RECT button{};
    GetWindowRect(program.Control(kBtnSelectFile), &button);
    RECT redo{};
    GetWindowRect(program.Control(kChkRedo), &redo);
    ASSERT_LT(redo.top, button.bottom) << "the two do not overlap";
    // The button's last row and the row of the check box just below it, inside the corners.
    const int inset = 4;
    const RECT rows{button.left + inset, button.bottom - 1, button.right - inset,
                    button.bottom + 1};
    const std::vector<DWORD> pixels = ScreenPixels(rows);
    const size_t w = static_cast<size_t>(rows.right - rows.left);
    size_t edge = 0;
    for (size_t x = 0; x < w; ++x)
        if (pixels[x] != pixels[w + x])
            ++edge;
    EXPECT_GT(edge, w * 9 / 10) << "the bottom border row is not drawn";
    EXPECT_TRUE(program.SaveScreenshot(OutputFolder() + L"corvale-select-file-edge.bmp"));
}

// ---- The picture of the window for the README, after a real run (scripts/screenshot.sh).

TEST(WindowPicture, AfterARunWithItsElapsedLine) {
    TempFolder folder;
    const uint32_t cluster = ClusterSizeOf(folder.Path());
    ASSERT_GT(cluster, 0u);
    const std::wstring path = folder.WriteFile(L"sample.bin", uint64_t{cluster} * 7 / 2);
    ASSERT_FALSE(path.empty());
    Program program;
    ASSERT_TRUE(program.Started());
    ASSERT_TRUE(AcceptSize(program, std::to_wstring(cluster), cluster));
    ASSERT_TRUE(OpenThroughDialog(program, path));
    program.Click(kBtnReadFile);
    ASSERT_TRUE(WaitForRunEnd(program));
    ASSERT_EQ(LogCount(program), 7);
    EXPECT_EQ(LogLineAt(program, 5), ReadLine(4, cluster / 2));
    ASSERT_TRUE(program.WaitIdle());
    EXPECT_TRUE(program.SaveScreenshot(OutputFolder() + L"corvale-window-after-run.bmp"));
}

} // namespace
} // namespace corvale::testing
