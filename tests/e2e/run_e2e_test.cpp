// The timed read run, end to end: real files opened through the window's own dialog, read
// with buffer sizes chosen from the drive's real cluster size, and the log read back.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "tests/e2e/driver.h"
#include "tests/e2e/expected_texts.h"
#include "tests/e2e/mapped_drive.h"
#include "tests/e2e/read_call_stop.h"
#include "tests/e2e/sparse_file.h"
#include "tests/e2e/steps.h"
#include "tests/support/temp_folder.h"
#include "tests/support/unix_shell.h"

namespace corvale::testing {
namespace {

constexpr bool kIs32Bit = sizeof(void*) == 4;

// ---- The log lines a run writes, as the tests expect them (not as the program composes them).

using expected::Grouped;
using expected::IsElapsedLine;
using expected::PathLine;
using expected::ReadLine;
using expected::ShortReadLine;
using expected::SizeLine;
using expected::ZeroReadLine;

// Milliseconds on the test's clock, the performance counter the program times with.
double NowMs() {
    LARGE_INTEGER counter, frequency;
    QueryPerformanceCounter(&counter);
    QueryPerformanceFrequency(&frequency);
    return static_cast<double>(counter.QuadPart) * 1000.0 / static_cast<double>(frequency.QuadPart);
}

// ---- Reading the log a line at a time (a long run's log is too big to fetch whole).

// The last count lines of the log, oldest first.
std::vector<std::wstring> LastLines(const Program& program, int count) {
    const int total = LogCount(program);
    std::vector<std::wstring> lines;
    for (int i = total - count < 0 ? 0 : total - count; i < total; ++i)
        lines.push_back(LogLineAt(program, i));
    return lines;
}

// The program holds no handle on the file: it can be opened for writing with no sharing.
bool FileIsClosed(const std::wstring& path) {
    HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return false;
    CloseHandle(file);
    return true;
}

// After a run that ended normally: a new open is needed, everything else is usable again,
// and the focus waits on the button a user presses next.
void ExpectWoundUpAfterNormalEnd(const Program& program) {
    EXPECT_FALSE(program.Enabled(kBtnReadFile));
    for (ControlId id :
         {kBtnSelectFile, kChkRedo, kBtnUpdateMemoryStats, kLblAvailablePhysicalMemory,
          kLblTotalPhysicalMemory, kCmbBufferSize, kBtnFreeBuffer, kLblBufferSize})
        EXPECT_TRUE(program.Enabled(id)) << "control " << id;
    EXPECT_TRUE(program.FocusIs(kBtnSelectFile));
}

// After a fault the run caught: the report, then the focus on the exit button and the window
// still usable.
void ExpectFaultReport(const Program& program, const std::wstring& prompt) {
    HWND dialog = program.WaitForDialog(15000);
    ASSERT_NE(dialog, nullptr) << "no fault report";
    EXPECT_EQ(Program::DialogText(dialog), prompt);
    EXPECT_EQ(Program::WindowTextOf(dialog), expected::kCaption);
    Program::Answer(dialog, IDOK);
    EXPECT_TRUE(program.NoDialog());
    EXPECT_TRUE(program.FocusIs(kBtnByeBye));
    EXPECT_TRUE(program.Enabled(kBtnSelectFile));
    EXPECT_TRUE(program.Enabled(kCmbBufferSize));
    EXPECT_FALSE(program.Enabled(kBtnReadFile));
}

class ReadRunTest : public ::testing::Test {
  protected:
    void SetUp() override {
        mCluster = ClusterSizeOf(mFolder.Path());
        ASSERT_GT(mCluster, 0u);
        mProgram = std::make_unique<Program>();
        ASSERT_TRUE(mProgram->Started());
    }

    Program& P() { return *mProgram; }

    TempFolder mFolder;
    uint32_t mCluster = 0;
    std::unique_ptr<Program> mProgram;
};

// ---- Files of whole and partial buffers.

struct BufferCase {
    const char* name;
    uint32_t bufferClusters;  // typed into the box; 0 leaves the box as the program started
    uint32_t fileHalfBuffers; // the file's size in half buffers
};

const BufferCase kBufferCases[] = {
    {"EmptyFileLogsPathSizeAndTimeOnly", 4, 0},
    {"ThreeWholeBuffersEndWithASilentRead", 4, 6},
    {"TwoAndAHalfBuffersEndWithAHalfRead", 4, 5},
    {"UntouchedBoxReadsOneClusterAtATime", 0, 5},
    {"EmptyFileWithUntouchedBoxFitsOneCluster", 0, 0},
};

void PrintTo(const BufferCase& c, std::ostream* out) {
    *out << c.name;
}

class BufferRunTest : public ReadRunTest, public ::testing::WithParamInterface<BufferCase> {};

TEST_P(BufferRunTest, LogsEveryReadThenTheTime) {
    const BufferCase& c = GetParam();
    const uint32_t buffer = (c.bufferClusters == 0 ? 1 : c.bufferClusters) * mCluster;
    if (c.bufferClusters != 0) {
        ASSERT_TRUE(AcceptSize(P(), std::to_wstring(buffer), buffer));
    }
    const uint64_t fileSize = uint64_t{buffer} * c.fileHalfBuffers / 2;
    const std::wstring path = mFolder.WriteFile(L"data.bin", fileSize);
    ASSERT_FALSE(path.empty());

    ASSERT_TRUE(OpenThroughDialog(P(), path));
    const double before = NowMs();
    P().Click(kBtnReadFile);
    ASSERT_TRUE(WaitForRunEnd(P()));
    const double wall = NowMs() - before;

    std::vector<std::wstring> lines{PathLine(path), SizeLine(fileSize)};
    int number = 0;
    for (uint64_t left = fileSize; left > 0; left -= left < buffer ? left : buffer)
        lines.push_back(ReadLine(++number, left < buffer ? left : buffer));
    std::vector<std::wstring> log = P().Log();
    ASSERT_FALSE(log.empty());
    // The run's own span lies inside the one measured here around it.
    const long long elapsed = expected::ElapsedMs(log.back());
    EXPECT_GE(elapsed, 0) << ::testing::PrintToString(log.back());
    EXPECT_LE(static_cast<double>(elapsed), wall) << ::testing::PrintToString(log.back());
    log.pop_back();
    EXPECT_EQ(log, lines);

    // The buffer in use, fitted to the cluster when the box was left alone.
    EXPECT_EQ(P().Text(kCmbBufferSize), Grouped(buffer));
    ExpectWoundUpAfterNormalEnd(P());
    EXPECT_TRUE(FileIsClosed(path));
    EXPECT_TRUE(P().NoDialog());
}

INSTANTIATE_TEST_SUITE_P(ReadRun, BufferRunTest, ::testing::ValuesIn(kBufferCases),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- A file that changes length while it is read.

struct ChangeCase {
    const char* name;
    int64_t changeInHalfClusters; // added to the length; a large negative value empties it
};

const ChangeCase kChangeCases[] = {
    {"ShortenedToHalfAClusterBeforeTheEndLogsTheShortRead", -1},
    {"EmptiedLogsTheEmptyRead", -1000000000},
    {"GrownByHalfAClusterLogsTheShortRead", 1},
};

void PrintTo(const ChangeCase& c, std::ostream* out) {
    *out << c.name;
}

// The number a line writes after marker, its group separators skipped; 0 when there is none.
uint64_t DigitsAfter(const std::wstring& line, const std::wstring& marker) {
    const size_t at = line.find(marker);
    uint64_t value = 0;
    if (at == std::wstring::npos)
        return 0;
    for (size_t i = at + marker.size(); i < line.size() && line[i] != L' '; ++i)
        if (line[i] >= L'0' && line[i] <= L'9')
            value = value * 10 + static_cast<uint64_t>(line[i] - L'0');
    return value;
}

class ChangingFileTest : public ReadRunTest, public ::testing::WithParamInterface<ChangeCase> {};

TEST_P(ChangingFileTest, RunReportsWhereTheReadsEnded) {
    const ChangeCase& c = GetParam();
    // Long enough that the run reads on well after its length has changed.
    const uint64_t size = kWaitedRunBytes;
    const uint32_t buffer = kWaitedRunBuffer;
    SparseFile file(mFolder, L"changing.bin", size);
    ASSERT_FALSE(file.Path().empty());
    const int64_t change = c.changeInHalfClusters * (mCluster / 2);
    const uint64_t newSize = change < 0 && static_cast<uint64_t>(-change) >= size
                                 ? 0
                                 : size + static_cast<uint64_t>(change);

    ASSERT_TRUE(AcceptSize(P(), std::to_wstring(buffer), buffer));
    ASSERT_TRUE(OpenThroughDialog(P(), file.Path()));
    P().Click(kBtnReadFile);
    // With a read logged, the size has been taken; the length changes then.
    ASSERT_TRUE(WaitUntil([&] { return LogCount(P()) >= 3 || P().WaitForDialog(0); }));
    // Counted before the change: an emptied file ends the run at its next read.
    const int linesAtChange = LogCount(P());
    const bool endedBefore = IsElapsedLine(LogLineAt(P(), linesAtChange - 1));
    const bool changed = file.SetLength(newSize);
    ASSERT_TRUE(changed) << GetLastError();
    ASSERT_GE(linesAtChange, 3) << "no read before the change";
    ASSERT_FALSE(endedBefore) << "the run ended before the change";
    ASSERT_TRUE(WaitForRunEnd(P(), 0, 120000));

    const int count = LogCount(P());
    const std::vector<std::wstring> tail = LastLines(P(), 3);
    ASSERT_EQ(tail.size(), 3u);
    EXPECT_EQ(LogLineAt(P(), 0), PathLine(file.Path()));
    EXPECT_EQ(LogLineAt(P(), 1), SizeLine(size));
    EXPECT_TRUE(IsElapsedLine(tail[2])) << ::testing::PrintToString(tail[2]);
    if (newSize == 0 && tail[1] == ZeroReadLine(count - 3)) {
        // path, size, reads 1..n, the empty read n + 1, time
        const int lastRead = count - 4;
        EXPECT_GE(lastRead, linesAtChange - 2);
        if (lastRead > 0) {
            EXPECT_EQ(tail[0], ReadLine(lastRead, buffer));
        }
    } else if (newSize == 0) {
        // Emptied while a read was copying: that read delivers what it had, and the run ends
        // on its short read. path, size, reads 1..n (the last one short), the short read, time
        const int lastRead = count - 4;
        EXPECT_GE(lastRead, linesAtChange - 2);
        const uint64_t partial = DigitsAfter(tail[0], L". ");
        EXPECT_GT(partial, 0u);
        EXPECT_LT(partial, buffer);
        EXPECT_EQ(tail[0], ReadLine(lastRead, partial));
        EXPECT_EQ(tail[1], ShortReadLine(uint64_t{buffer} * (lastRead - 1) + partial, size));
    } else {
        // Every read but the last fills the buffer; the last delivers what is left.
        const int reads = static_cast<int>((newSize + buffer - 1) / buffer);
        EXPECT_EQ(count, 2 + reads + 2);
        EXPECT_EQ(LogLineAt(P(), 2 + reads / 2), ReadLine(reads / 2 + 1, buffer));
        EXPECT_EQ(tail[0], ReadLine(reads, newSize - uint64_t{buffer} * (reads - 1)));
        EXPECT_EQ(tail[1], ShortReadLine(newSize, size));
    }
    ExpectWoundUpAfterNormalEnd(P());
}

INSTANTIATE_TEST_SUITE_P(ReadRun, ChangingFileTest, ::testing::ValuesIn(kChangeCases),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- Runs in a row, and the buffer between them.

TEST_F(ReadRunTest, RedoReadsTheSameFileAgainWithoutTheDialog) {
    const std::wstring path = mFolder.WriteFile(L"twice.bin", uint64_t{mCluster} * 3 / 2);
    ASSERT_TRUE(OpenThroughDialog(P(), path));
    P().Click(kBtnReadFile);
    ASSERT_TRUE(WaitForRunEnd(P()));
    const std::vector<std::wstring> first = P().Log();
    ASSERT_EQ(first.size(), 5u) << ::testing::PrintToString(first);

    P().Click(kChkRedo);
    ASSERT_TRUE(WaitUntil([&] { return P().Checked(kChkRedo); }, 5000));
    P().Click(kBtnSelectFile);
    ASSERT_TRUE(WaitUntil([&] { return P().Enabled(kBtnReadFile); }, 5000));
    EXPECT_TRUE(P().NoDialog());
    P().Click(kBtnReadFile);
    ASSERT_TRUE(WaitForRunEnd(P(), static_cast<int>(first.size())));

    std::vector<std::wstring> log = P().Log();
    ASSERT_EQ(log.size(), 10u) << ::testing::PrintToString(log);
    const std::vector<std::wstring> once{PathLine(path), SizeLine(mCluster * 3 / 2),
                                         ReadLine(1, mCluster), ReadLine(2, mCluster / 2)};
    for (size_t run = 0; run < 2; ++run) {
        SCOPED_TRACE(run);
        EXPECT_EQ(std::vector<std::wstring>(log.begin() + run * 5, log.begin() + run * 5 + 4),
                  once);
        EXPECT_TRUE(IsElapsedLine(log[run * 5 + 4]));
    }
    ExpectWoundUpAfterNormalEnd(P());
}

// Redo checked while no path is known (the choice after the first run was given up, Retry
// having cleared the path) cannot reopen anything: that choice shows the dialog. The run of
// the file chosen there takes the box as it finds it, so the next choice reopens that file
// without the dialog. A run that forgot the box would leave the user with the dialog again,
// redo checked.
TEST_F(ReadRunTest, RedoCheckedWithoutAPathHoldsFromTheNextRun) {
    const std::wstring path = mFolder.WriteFile(L"again.bin", mCluster);
    ASSERT_TRUE(OpenThroughDialog(P(), path));
    P().Click(kBtnReadFile);
    ASSERT_TRUE(WaitForRunEnd(P()));

    // The next choice given up: Retry, which clears the path, then Cancel.
    HWND dialog = PressSelectFile(P());
    ASSERT_TRUE(dialog);
    for (const int answer : {IDRETRY, IDCANCEL}) {
        Program::Answer(dialog, IDCANCEL);
        HWND box = P().WaitForDialog();
        ASSERT_TRUE(IsRetryCancelBox(box, expected::kNoFileChosen));
        Program::Answer(box, answer);
        if (answer == IDRETRY) {
            dialog = P().WaitForDialog();
            ASSERT_TRUE(IsOpenDialog(dialog));
        }
    }
    ASSERT_TRUE(CommandEndedWithoutDialog(P()));

    ASSERT_TRUE(SetOption(P(), kChkRedo, true));
    dialog = PressSelectFile(P());
    ASSERT_TRUE(dialog) << "no dialog for the choice without a path";
    Program::ChooseFile(dialog, path);
    ASSERT_EQ(WaitForOpenOrDialog(P()), nullptr);
    int before = LogCount(P());
    P().Click(kBtnReadFile);
    ASSERT_TRUE(WaitForRunEnd(P(), before));

    before = LogCount(P());
    P().Click(kBtnSelectFile);
    ASSERT_EQ(WaitForOpenOrDialog(P()), nullptr) << "the run forgot the redo box: the dialog again";
    EXPECT_TRUE(P().Enabled(kBtnReadFile));
    P().Click(kBtnReadFile);
    ASSERT_TRUE(WaitForRunEnd(P(), before));
    EXPECT_EQ(LogLineAt(P(), before), PathLine(path));
}

// Freeing the buffer leaves the requested size in force: the next run reads with it again,
// whether the file was opened before the click or after.
TEST_F(ReadRunTest, FreedBufferReadsWithTheRequestedSizeAgain) {
    const uint32_t requested = 16 * mCluster;
    const uint64_t size = uint64_t{requested} * 2 + mCluster;
    for (const bool openedFirst : {false, true}) {
        SCOPED_TRACE(openedFirst ? "opened before the click" : "opened after the click");
        ASSERT_TRUE(AcceptSize(P(), std::to_wstring(requested), requested));
        const std::wstring path =
            mFolder.WriteFile(openedFirst ? L"opened.bin" : L"freed.bin", size);
        if (openedFirst) {
            ASSERT_TRUE(OpenThroughDialog(P(), path));
        }
        P().Click(kBtnFreeBuffer);
        ASSERT_TRUE(WaitUntil([&] { return P().Text(kCmbBufferSize) == Grouped(1); }, 5000));
        EXPECT_TRUE(P().NoDialog());
        if (openedFirst) {
            EXPECT_TRUE(P().Enabled(kBtnReadFile)) << "freeing the buffer closed the file";
        } else {
            ASSERT_TRUE(OpenThroughDialog(P(), path));
        }
        const int before = LogCount(P());
        P().Click(kBtnReadFile);
        ASSERT_TRUE(WaitForRunEnd(P(), before));
        std::vector<std::wstring> log = P().Log();
        ASSERT_EQ(log.size(), before + 6u) << ::testing::PrintToString(log);
        EXPECT_EQ(log[before + 2], ReadLine(1, requested));
        EXPECT_EQ(log[before + 3], ReadLine(2, requested));
        EXPECT_EQ(log[before + 4], ReadLine(3, mCluster));
        EXPECT_EQ(P().Text(kCmbBufferSize), Grouped(requested));
    }
}

// The run takes the redo option as it finds it: unchecked, the next choice shows the dialog.
TEST_F(ReadRunTest, RunWithoutRedoLeavesTheNextChoiceToTheDialog) {
    const std::wstring path = mFolder.WriteFile(L"once.bin", mCluster);
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run);
        ASSERT_FALSE(P().Checked(kChkRedo));
        ASSERT_TRUE(OpenThroughDialog(P(), path)) << "no dialog for the choice";
        const int before = LogCount(P());
        P().Click(kBtnReadFile);
        ASSERT_TRUE(WaitForRunEnd(P(), before));
        EXPECT_TRUE(P().Enabled(kChkRedo));
    }
}

// ---- What the timed span holds.

BOOL CALLBACK AddWindow(HWND window, LPARAM windows) {
    reinterpret_cast<std::vector<HWND>*>(windows)->push_back(window);
    return TRUE;
}

// The windows of the program, the main one and every control in it, that have something left
// to paint: each by its class and control number.
std::vector<std::wstring> WindowsLeftToPaint(HWND main) {
    std::vector<HWND> windows{main};
    EnumChildWindows(main, AddWindow, reinterpret_cast<LPARAM>(&windows));
    std::vector<std::wstring> left;
    for (HWND window : windows) {
        RECT update{};
        if (!GetUpdateRect(window, &update, FALSE))
            continue;
        wchar_t name[64] = {};
        GetClassNameW(window, name, ARRAYSIZE(name));
        left.push_back(std::wstring(name) + L" " + std::to_wstring(GetDlgCtrlID(window)));
    }
    return left;
}

// What waits to be painted when a run is asked for (here the whole window, as when another
// window has just uncovered it) is painted before the clock starts, not inside the timed span.
// The program is held still at its first read call, which follows the clock's start with
// nothing between them that paints: none of its windows has anything left to paint there.
TEST_F(ReadRunTest, WhatWaitsToBePaintedIsPaintedBeforeTheClockStarts) {
    // A size no other read of the program asks for, whole clusters, so that the run fits
    // nothing and shows no new size inside the span.
    const uint32_t size = mCluster * 3;
    const std::wstring path = mFolder.WriteFile(L"painted.bin", uint64_t{size} * 2);
    ASSERT_FALSE(path.empty());
    ASSERT_TRUE(AcceptSize(P(), std::to_wstring(size), size));
    ASSERT_TRUE(OpenThroughDialog(P(), path));
    ASSERT_TRUE(P().WaitIdle());

    ReadCallStop stop(P(), size);
    ASSERT_TRUE(stop.Attached()) << "cannot hold the program at its reads";
    // Both wait in the program's queue while it stands still: the click is taken first, the
    // paint only when nothing else is waiting.
    ASSERT_TRUE(stop.RunUntilTheCall(
        [&] {
            RedrawWindow(P().Main(), nullptr, nullptr,
                         RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
            P().Click(kBtnReadFile);
        },
        30000));
    const std::vector<std::wstring> left = WindowsLeftToPaint(P().Main());
    stop.Release();
    EXPECT_TRUE(left.empty()) << "left to paint at the first read: "
                              << ::testing::PrintToString(left);

    ASSERT_TRUE(RunEndsWithoutMessage(P(), 0));
    EXPECT_EQ(LogCount(P()), 5); // path, size, two reads, the time
}

// ---- Reads and drives that fail.

// A read call that fails: the system's memory file of the program itself, through a link
// in an ordinary folder (the open dialog takes no path under /proc), opens with size 0 and
// fails its first read with 21. The failure line, then the time; the run ends as usual.
TEST_F(ReadRunTest, FailedReadLogsTheCodeThenTheTime) {
    ASSERT_TRUE(UnderWine()) << "the link needs the Unix side";
    const std::wstring link = mFolder.Path() + L"mem.bin";
    ASSERT_EQ(RunUnixScript(mFolder,
                            L"ln -s /proc/self/mem '" + UnixFolder(mFolder.Path()) + L"/mem.bin'"),
              0);
    ASSERT_TRUE(OpenThroughDialog(P(), link));
    P().Click(kBtnReadFile);
    ASSERT_TRUE(WaitForRunEnd(P()));
    std::vector<std::wstring> log = P().Log();
    ASSERT_EQ(log.size(), 4u) << ::testing::PrintToString(log);
    EXPECT_EQ(log[0], L"File: " + link);
    EXPECT_EQ(log[1], L"Size: 0 bytes");
    EXPECT_EQ(log[2], L"\tOS error 21 - Not ready.");
    EXPECT_TRUE(IsElapsedLine(log[3])) << ::testing::PrintToString(log[3]);
    ExpectWoundUpAfterNormalEnd(P());
    EXPECT_TRUE(P().NoDialog());
}

// The drive's geometry cannot be had once the folder behind drive Y: has gone, while the
// file opened there stays open: the run is refused with the message, nothing is logged,
// and the controls the run took are back. The same open file is read once the folder is back.
TEST_F(ReadRunTest, DriveThatCannotBeQueriedRefusesTheRun) {
    ASSERT_TRUE(UnderWine()) << "the drive is mapped on the Unix side";
    const std::wstring folder = mFolder.MakeFolder(L"drive");
    ASSERT_FALSE(folder.empty());
    const std::wstring unixFolder = UnixFolder(folder);
    ASSERT_FALSE(unixFolder.empty());
    MappedDrive drive(mFolder, folder);
    ASSERT_TRUE(drive.Mapped());
    // A cluster and a half, read with the box untouched: a cluster at a time.
    const uint32_t cluster = ClusterSizeOf(MappedDrive::kRoot);
    ASSERT_GT(cluster, 0u) << "drive Y: does not answer";
    const std::wstring name = L"data.bin";
    const uint64_t size = uint64_t{cluster} * 3 / 2;
    ASSERT_FALSE(mFolder.WriteFile(L"drive\\" + name, size).empty());
    const std::wstring path = MappedDrive::kRoot + name;
    ASSERT_NE(GetFileAttributesW(path.c_str()), INVALID_FILE_ATTRIBUTES)
        << "the file does not show on the mapped drive";

    ASSERT_TRUE(OpenThroughDialog(P(), path));
    ASSERT_EQ(RunUnixScript(mFolder, L"mv '" + unixFolder + L"' '" + unixFolder + L".away'"), 0);
    ASSERT_EQ(GetFileAttributesW(path.c_str()), INVALID_FILE_ATTRIBUTES);
    P().Click(kBtnReadFile);
    HWND box = P().WaitForDialog();
    ASSERT_NE(box, nullptr) << "no message";
    EXPECT_EQ(Program::DialogText(box), L"Y: the cluster size of this drive cannot be read.");
    EXPECT_EQ(Program::WindowTextOf(box), expected::kCaption);
    EXPECT_TRUE(Program::HasButton(box, IDOK));
    EXPECT_FALSE(Program::HasButton(box, IDCANCEL));
    Program::Answer(box, IDOK);
    EXPECT_TRUE(P().NoDialog());
    EXPECT_TRUE(P().Log().empty()) << ::testing::PrintToString(P().Log());
    for (ControlId id :
         {kBtnReadFile, kBtnSelectFile, kBtnUpdateMemoryStats, kLblAvailablePhysicalMemory,
          kLblTotalPhysicalMemory, kCmbBufferSize, kBtnFreeBuffer, kLblBufferSize})
        EXPECT_TRUE(P().Enabled(id)) << "control " << id;

    ASSERT_EQ(RunUnixScript(mFolder, L"mv '" + unixFolder + L".away' '" + unixFolder + L"'"), 0);
    P().Click(kBtnReadFile);
    ASSERT_TRUE(WaitForRunEnd(P()));
    std::vector<std::wstring> log = P().Log();
    ASSERT_EQ(log.size(), 5u) << ::testing::PrintToString(log);
    log.pop_back();
    EXPECT_EQ(log, (std::vector<std::wstring>{PathLine(path), SizeLine(size), ReadLine(1, cluster),
                                              ReadLine(2, cluster / 2)}));
}

// ---- Faults the run catches.

TEST_F(ReadRunTest, SizeThatOverflowsWhenFittedIsReportedAsFault6) {
    if (kIs32Bit)
        GTEST_SKIP() << "a 32-bit program cannot allocate the 2 GiB buffer the box asks for";
    const int32_t largest = 2147483647;
    ASSERT_TRUE(AcceptSize(P(), std::to_wstring(largest), static_cast<uint64_t>(largest)));
    const std::wstring path = mFolder.WriteFile(L"small.bin", mCluster);
    ASSERT_TRUE(OpenThroughDialog(P(), path));
    P().Click(kBtnReadFile);
    ExpectFaultReport(P(), expected::kOverflowReport);
    // The fault struck before the first line and before the close.
    EXPECT_TRUE(P().Log().empty());
    EXPECT_FALSE(FileIsClosed(path));
    // Usable: a new open and a run with a size that fits.
    ASSERT_TRUE(AcceptSize(P(), std::to_wstring(mCluster), mCluster));
    ASSERT_TRUE(OpenThroughDialog(P(), path));
    P().Click(kBtnReadFile);
    ASSERT_TRUE(WaitForRunEnd(P()));
    EXPECT_EQ(LogLineAt(P(), 2), ReadLine(1, mCluster));
}

TEST_F(ReadRunTest, BufferThatCannotBeAllocatedKeepsTheOldSize) {
    if (!kIs32Bit)
        GTEST_SKIP() << "a 64-bit program can allocate any size the box takes";
    const uint32_t old = 16 * mCluster;
    ASSERT_TRUE(AcceptSize(P(), std::to_wstring(old), old));
    // 2047 MiB: more than the 2 GiB address space of a 32-bit program can give in one piece.
    const std::wstring tooBig = L"2047M";
    P().Click(kBtnUpdateMemoryStats);
    ASSERT_TRUE(WaitUntil([&] { return P().FocusIs(kCmbBufferSize); }, 5000));
    P().SetSizeText(tooBig);
    P().PressKey(VK_TAB);
    ExpectFaultReport(P(), expected::kOutOfMemory);
    EXPECT_EQ(P().Text(kCmbBufferSize), Grouped(old));

    const std::wstring path = mFolder.WriteFile(L"kept.bin", uint64_t{old} * 2);
    ASSERT_TRUE(OpenThroughDialog(P(), path));
    P().Click(kBtnReadFile);
    ASSERT_TRUE(WaitForRunEnd(P()));
    std::vector<std::wstring> log = P().Log();
    ASSERT_EQ(log.size(), 5u) << ::testing::PrintToString(log);
    EXPECT_EQ(log[2], ReadLine(1, old));
    EXPECT_EQ(log[3], ReadLine(2, old));
}

TEST_F(ReadRunTest, BufferThatCannotBeAllocatedInsideTheRunIsReported) {
    if (!kIs32Bit)
        GTEST_SKIP() << "a 64-bit program can allocate any size the box takes";
    // Just over 1 GiB is taken by the box; the run's fitting to whole clusters then needs a
    // second buffer of that size while the first is still held, which 2 GiB cannot hold.
    const int32_t size = (1 << 30) + 1;
    ASSERT_TRUE(AcceptSize(P(), std::to_wstring(size), static_cast<uint64_t>(size)));
    const std::wstring path = mFolder.WriteFile(L"small.bin", mCluster);
    ASSERT_TRUE(OpenThroughDialog(P(), path));
    P().Click(kBtnReadFile);
    ExpectFaultReport(P(), expected::kOutOfMemory);
    EXPECT_TRUE(P().Log().empty());
    EXPECT_FALSE(FileIsClosed(path));
    EXPECT_EQ(P().Text(kCmbBufferSize), Grouped(static_cast<uint64_t>(size)));
}

// ---- Long runs.

class LongRunTest : public ReadRunTest {
  protected:
    // A run that cannot end on its own within the test, read a cluster at a time.
    void StartLongRun() {
        mFile = std::make_unique<SparseFile>(mFolder, L"long.bin", kEndlessRunBytes);
        ASSERT_FALSE(mFile->Path().empty());
        ASSERT_TRUE(AcceptSize(P(), std::to_wstring(mCluster), mCluster));
        ASSERT_TRUE(OpenThroughDialog(P(), mFile->Path()));
        P().Click(kBtnReadFile);
        ASSERT_TRUE(WaitUntil([&] { return LogCount(P()) > 2; }, 10000));
    }
    // The program goes before the file it may hold open.
    void TearDown() override { mProgram.reset(); }

    std::unique_ptr<SparseFile> mFile;
};

TEST_F(LongRunTest, WindowAnswersWhileTheRunReads) {
    StartLongRun();
    // Nothing can start a second run or replace the file under this one.
    for (ControlId id :
         {kBtnReadFile, kBtnSelectFile, kBtnUpdateMemoryStats, kLblAvailablePhysicalMemory,
          kLblTotalPhysicalMemory, kCmbBufferSize, kBtnFreeBuffer, kLblBufferSize})
        EXPECT_FALSE(P().Enabled(id)) << "control " << id;
    EXPECT_TRUE(P().Enabled(kBtnByeBye));
    int before = LogCount(P());
    for (int i = 0; i < 5; ++i) {
        const ULONGLONG start = GetTickCount64();
        DWORD_PTR unused = 0;
        const bool answer =
            SendMessageTimeoutW(P().Main(), WM_NULL, 0, 0, SMTO_NORMAL, 500, &unused) != 0;
        const ULONGLONG took = GetTickCount64() - start;
        EXPECT_TRUE(answer) << "no answer within 500 ms";
        EXPECT_LT(took, 500u);
        // Answered while the run reads on: the log grows after each answer. (Messages sent
        // back to back can all be answered in one pause, so the test waits for the growth.)
        int now = before;
        EXPECT_TRUE(WaitUntil([&] { return (now = LogCount(P())) > before; }, 5000))
            << "the log stopped growing";
        EXPECT_FALSE(IsElapsedLine(LogLineAt(P(), now - 1))) << "the run ended";
        before = now;
    }
    // The file's length taken away, the next read finds its end: the run ends as usual.
    ASSERT_TRUE(mFile->SetLength(0));
    ASSERT_TRUE(WaitForRunEnd(P(), 0, 60000));
    ExpectWoundUpAfterNormalEnd(P());
}

// The exit during a run, by the mouse or its access key: the program ends at once, not when
// the run would have ended, and without the run's last lines.
struct ExitCase {
    const char* name;
    void (*ask)(const Program&);
};

const ExitCase kExitCases[] = {
    {"Click", [](const Program& p) { p.Click(kBtnByeBye); }},
    {"AccessKey", [](const Program& p) { p.PressAccessKey(L'x'); }},
};

void PrintTo(const ExitCase& c, std::ostream* out) {
    *out << c.name;
}

class ExitDuringRunTest : public LongRunTest, public ::testing::WithParamInterface<ExitCase> {};

TEST_P(ExitDuringRunTest, EndsTheProgramPromptly) {
    StartLongRun();
    // Still reading: whatever ends the program now, it is not the run's end, which is more
    // than a minute of reads away here.
    ASSERT_FALSE(IsElapsedLine(LogLineAt(P(), LogCount(P()) - 1))) << "the run ended too soon";
    GetParam().ask(P());
    HWND dialog = nullptr;
    const bool ended = WaitUntil(
        [&] {
            dialog = P().WaitForDialog(0);
            return dialog != nullptr || !P().Running();
        },
        10000);
    ASSERT_TRUE(ended) << "still running after 10 s";
    ASSERT_EQ(dialog, nullptr) << ::testing::PrintToString(Program::DialogText(dialog));
    ASSERT_TRUE(P().WaitForExit(1000));
    DWORD code = 1;
    ASSERT_TRUE(GetExitCodeProcess(P().Process(), &code));
    EXPECT_EQ(code, 0u);
}

INSTANTIATE_TEST_SUITE_P(ReadRun, ExitDuringRunTest, ::testing::ValuesIn(kExitCases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace corvale::testing
