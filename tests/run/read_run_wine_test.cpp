// The run itself, on a real file, with a stand-in for the window, for its clock and for the
// buffer's allocator: what it logs and what it asks of the window when the buffer cannot be
// had or the drive cannot be queried, and what it asks before the clock starts.
#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "buffer/buffer_state.h"
#include "errors/fault.h"
#include "log/log_model.h"
#include "run/read_run.h"
#include "run/run_window.h"
#include "run/system_time.h"
#include "tests/support/temp_folder.h"
#include "tests/support/test_texts.h"
#include "win/handles.h"
#include "win/nt5_functions.h"

namespace corvale {
namespace {

// A call of the run on its window or a reading of its clock.
enum class Step { Disable, Prepare, Repaint, ReadClock };

void PrintTo(Step step, std::ostream* out) {
    const char* const names[] = {"DisableForRun", "PrepareForRun", "RepaintLog", "a clock reading"};
    *out << names[static_cast<int>(step)];
}

// What the run asked of its window, and when.
struct FakeWindow final : RunWindow {
    std::vector<Step> steps;
    std::vector<std::wstring> refusals;
    std::vector<int32_t> shownSizes;
    bool Asked(Step step) const {
        return std::find(steps.begin(), steps.end(), step) != steps.end();
    }
    void DisableForRun() override { steps.push_back(Step::Disable); }
    void PrepareForRun() override { steps.push_back(Step::Prepare); }
    void RefuseDrive(const std::wstring& message) override { refusals.push_back(message); }
    void ShowBufferSize(int32_t size) override { shownSizes.push_back(size); }
    bool RepaintLog() override {
        steps.push_back(Step::Repaint);
        return true;
    }
    bool LetEventsRun() override { return true; }
    bool StopAsked() const override { return false; }
};

// The machine's clocks, each reading entered among the window's steps; with counter false, a
// machine without a performance counter.
struct RecordingTime final : TimeSource {
    SystemTime system;
    std::vector<Step>* steps = nullptr;
    bool counter = true;
    int64_t Counter() override {
        steps->push_back(Step::ReadClock);
        return system.Counter();
    }
    uint32_t Ticks() override {
        steps->push_back(Step::ReadClock);
        return system.Ticks();
    }
    int64_t CounterFrequency() override { return counter ? system.CounterFrequency() : 0; }
};

// The size the stand-in allocator refuses, as the system does when it has no room.
int32_t gRefusedSize = 0;

ReadBuffer AllocateUnlessRefused(int32_t size) {
    if (size == gRefusedSize)
        throw RunTimeFault(kFaultOutOfMemory);
    return ReadBuffer::Allocate(size);
}

UniqueFile OpenForReading(const std::wstring& path) {
    return UniqueFile(CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                  OPEN_EXISTING, FILE_FLAG_SEQUENTIAL_SCAN, nullptr));
}

constexpr uint64_t kFileBytes = 100;
constexpr int32_t kStartSize = 1048576; // what each read asks for after start-up

class ReadRunWithStandIns : public ::testing::Test {
  protected:
    void SetUp() override {
        mCluster = static_cast<int32_t>(testing::ClusterSizeOf(mFolder.Path()));
        ASSERT_GT(mCluster, 0);
        mPath = mFolder.WriteFile(L"small.bin", kFileBytes);
        ASSERT_FALSE(mPath.empty());
        mFile = OpenForReading(mPath);
        ASSERT_TRUE(mFile);
        // What the program's start-up does before any run: the file size comes through it.
        const Texts& t = testing::ProgramTexts();
        ASSERT_TRUE(
            LoadNt5Functions({t.txtSystemLibrary, t.txtFileSizeFunction, t.txtMemoryStatusFunction})
                .empty());
        mTime.steps = &mWindow.steps;
        mRun.ChooseTimer();
    }

    RunEnd Run(BufferState& buffer, const std::wstring& path) {
        return mRun.Run(mFile, path, buffer, testing::ProgramTexts(), mLog, mWindow);
    }

    // A run of the small file from the start, timed with the performance counter or with the
    // tick count, its steps in mWindow.
    ::testing::AssertionResult ReadsTheFileWith(bool counter) {
        mTime.counter = counter;
        mRun.ChooseTimer();
        mFile = OpenForReading(mPath);
        if (!mFile)
            return ::testing::AssertionFailure() << "the file does not open";
        mLog = LogModel();
        mWindow = FakeWindow();
        BufferState buffer;
        buffer.Load();
        const RunEnd end = Run(buffer, mPath);
        if (end.fault)
            return ::testing::AssertionFailure() << "fault " << end.fault->Number();
        if (mLog.Count() != 4u) // path, size, the one read, the time
            return ::testing::AssertionFailure() << "the file was not read";
        return ::testing::AssertionSuccess();
    }

    testing::TempFolder mFolder;
    int32_t mCluster = 0;
    std::wstring mPath;
    UniqueFile mFile;
    LogModel mLog;
    FakeWindow mWindow;
    RecordingTime mTime;
    ReadRun mRun{mTime};
};

// A buffer that cannot be had, before timing (the growth to the size each read asks for) or
// inside it (the fitting to whole clusters): fault 7 where it struck, nothing logged, the
// file still open; the growth's failure is reported before anything is timed.
TEST_F(ReadRunWithStandIns, BufferThatCannotBeAllocatedIsFault7WhereItStruck) {
    struct Case {
        const char* where;
        bool growthFails; // otherwise the fitting to the cluster fails
    };
    for (const Case& c : {Case{"growth", true}, Case{"fitting", false}}) {
        SCOPED_TRACE(c.where);
        gRefusedSize = c.growthFails ? kStartSize : mCluster;
        BufferState buffer(&AllocateUnlessRefused);
        buffer.Load();
        mWindow = FakeWindow();
        const RunEnd end = Run(buffer, mPath);
        gRefusedSize = 0;
        ASSERT_TRUE(end.fault.has_value()) << "the failed allocation was not reported";
        EXPECT_EQ(end.fault->Number(), kFaultOutOfMemory);
        EXPECT_FALSE(end.driveRefused);
        EXPECT_EQ(mWindow.Asked(Step::Prepare), !c.growthFails)
            << "the clock ran for a run that could not grow";
        EXPECT_TRUE(mWindow.shownSizes.empty());
        EXPECT_EQ(mLog.Count(), 0u);
        EXPECT_TRUE(mFile) << "the file was closed";
        // The buffer that was there stays, with the sizes in force.
        EXPECT_EQ(buffer.BufferSize(), kStartSize);
        EXPECT_EQ(buffer.Buffer().Size(), c.growthFails ? 1 : kStartSize);
    }
}

// The same run with an allocator that gives: the file is read, logged and closed.
TEST_F(ReadRunWithStandIns, BufferThatCanBeAllocatedReadsTheFile) {
    gRefusedSize = 0;
    BufferState buffer(&AllocateUnlessRefused);
    buffer.Load();
    const RunEnd end = Run(buffer, mPath);
    EXPECT_FALSE(end.fault.has_value());
    EXPECT_FALSE(end.driveRefused);
    EXPECT_TRUE(mWindow.Asked(Step::Prepare));
    EXPECT_EQ(mWindow.shownSizes, std::vector<int32_t>{mCluster});
    ASSERT_EQ(mLog.Count(), 4u); // path, size, the one read, the time
    EXPECT_EQ(mLog.RecordOf(1).kind, LogModel::Kind::Size);
    EXPECT_EQ(mLog.RecordOf(1).value, kFileBytes);
    EXPECT_EQ(mLog.RecordOf(2).kind, LogModel::Kind::Reads);
    EXPECT_EQ(mLog.RecordOf(2).bytes, kFileBytes);
    EXPECT_EQ(mLog.RecordOf(3).kind, LogModel::Kind::Elapsed);
    EXPECT_FALSE(mFile);
}

// A path whose drive cannot be queried: the message, nothing logged, the file left open. A
// path that begins with the ignored character has no drive letter to name.
TEST_F(ReadRunWithStandIns, DriveThatCannotBeQueriedIsRefusedWithItsMessage) {
    struct Case {
        std::wstring path;
        const wchar_t* message;
    };
    const Case cases[] = {
        {L"_" + mPath.substr(1), L"The file's drive cannot be used for a timed read."},
        {L"Q" + mPath.substr(1), L"Q: the cluster size of this drive cannot be read."},
    };
    ASSERT_EQ(GetDriveTypeW(L"Q:\\"), static_cast<UINT>(DRIVE_NO_ROOT_DIR)) << "Q: exists here";
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.path));
        BufferState buffer;
        buffer.Load();
        mWindow = FakeWindow();
        const RunEnd end = Run(buffer, c.path);
        EXPECT_TRUE(end.driveRefused);
        EXPECT_FALSE(end.fault.has_value());
        EXPECT_EQ(mWindow.refusals, std::vector<std::wstring>{c.message});
        EXPECT_EQ(mLog.Count(), 0u);
        EXPECT_TRUE(mFile) << "the file was closed";
    }
}

// Disabling the run's own controls and painting them costs more than reading a small file:
// done once the clock runs, that work would count in the small file's figure. They go off,
// then the window is prepared and painted, and only then is the clock first read, whichever
// clock the machine has.
TEST_F(ReadRunWithStandIns, RunControlsAreOffAndPaintedBeforeTheClockStarts) {
    for (const bool counter : {true, false}) {
        SCOPED_TRACE(counter ? "performance counter" : "tick count");
        ASSERT_TRUE(ReadsTheFileWith(counter));

        const auto started = std::find(mWindow.steps.begin(), mWindow.steps.end(), Step::ReadClock);
        ASSERT_NE(started, mWindow.steps.end()) << "the clock was never read";
        EXPECT_EQ(std::vector<Step>(mWindow.steps.begin(), started),
                  (std::vector<Step>{Step::Disable, Step::Prepare}))
            << "what the run asks of the window before the clock starts";
    }
}

// The run's last repaint shows its elapsed line, and a repaint of the log costs more than a
// small file's reads: were the clock read after it, every figure would carry a repaint. The
// clock's last reading comes before that repaint, and nothing else follows it.
TEST_F(ReadRunWithStandIns, FigureIsTakenBeforeTheRunsLastRepaint) {
    for (const bool counter : {true, false}) {
        SCOPED_TRACE(counter ? "performance counter" : "tick count");
        ASSERT_TRUE(ReadsTheFileWith(counter));

        const std::vector<Step>& steps = mWindow.steps;
        const auto lastReading = std::find(steps.rbegin(), steps.rend(), Step::ReadClock);
        ASSERT_NE(lastReading, steps.rend()) << "the clock was never read";
        EXPECT_EQ(std::vector<Step>(lastReading.base(), steps.end()),
                  std::vector<Step>{Step::Repaint})
            << "what the run asks of the window after its clock's last reading";
    }
}

// A counter that stands at 0 when the run starts and at counts from then on: a run of a span
// the test chooses, whatever the machine's speed.
struct SpanTime final : TimeSource {
    int64_t counts = 0;
    bool started = false;
    int64_t Counter() override {
        const int64_t now = started ? counts : 0;
        started = true;
        return now;
    }
    uint32_t Ticks() override { return 0; }
    int64_t CounterFrequency() override { return 10000000; }
};

// A run's rate is its bytes over the seconds the clock read: a 1.9 ms run whose record kept
// the 1 ms its line shows would report nearly twice its rate.
TEST_F(ReadRunWithStandIns, RunKeepsTheClocksSecondsNotItsRoundedMilliseconds) {
    struct Case {
        int64_t counts; // at 10,000,000 a second
        double ms;
        double seconds;
    };
    for (const Case& c :
         {Case{19000, 1, 0.0019}, Case{9999, 0, 0.0009999}, Case{25000, 2, 0.0025}}) {
        SCOPED_TRACE(c.counts);
        SpanTime time;
        time.counts = c.counts;
        ReadRun run(time);
        run.ChooseTimer();
        mFile = OpenForReading(mPath);
        ASSERT_TRUE(mFile);
        mLog = LogModel();
        BufferState buffer;
        buffer.Load();
        const RunEnd end = run.Run(mFile, mPath, buffer, testing::ProgramTexts(), mLog, mWindow);
        ASSERT_FALSE(end.fault.has_value());
        ASSERT_EQ(mLog.RunCount(), 1u);
        EXPECT_EQ(mLog.RunAt(0).ms, c.ms);
        EXPECT_DOUBLE_EQ(mLog.RunAt(0).seconds, c.seconds);
    }
}

} // namespace
} // namespace corvale
