// Drives timed runs of the real program through its window, as a user would, interleaved
// with passes of the bare read loop: types the buffer size, opens the file through the open
// dialog, presses the read button and reads the elapsed milliseconds from the log's last
// line; each later round reopens the same file with redo, in the same program instance, so
// that the log keeps every earlier run's lines.
//
//   drive_run PATH SIZE ROUNDS
//
// Prints, in the order they ran, a bare pass first and one after each program run:
//   bare <ms> <threads of the bare pass's process>
//   program <elapsed ms from the log> <peak working set of the program, bytes> <log lines>
//           <threads of the program's process>
// Each bare pass runs in this process, given idle threads until it has as many as the
// program has at that moment.
//
//   drive_run --latency PATH SIZE ROUNDS
//
// Sends the window a message again and again while each run reads, and prints each round
// trip that the run answered:
//   latency <ms>
//
//   drive_run --compared PATH SIZE ROUNDS
//
// As without an option, with the comparison of runs open from the start of the rounds and
// showing twenty runs by their end: untimed runs first, then the comparison opened from the
// log's menu, then the rounds.
//
//   drive_run --sequence PATH SIZE ROUNDS
//
// Each size again in rounds: the file read by hand at SIZE, 16 times and 256 times SIZE, the
// comparison opened, then its button with ROUNDS rounds; a bare pass at each size before the
// sequence and after it, in the sequence's order; then the span from the button to the end of
// the sequence less its runs' figures, over the gaps before and between its runs:
//   bare <size> <ms> <threads>
//   program <size> <elapsed ms from the log> <threads>
//   gap <mean ms outside the runs' figures, each gap>
//
//   drive_run --first PATH SIZE PAIRS
//
// In a new program instance for each pair, the first run after the size was taken and the
// run after it, over the same file:
//   first <elapsed ms of the first run> <elapsed ms of the second>
//
//   drive_run --scrolled PATH SIZE ROUNDS
//
// In one program instance, rounds of: a bare pass and a run left alone, then a bare pass and a
// run that another program scrolls for as long as it reads (a wheel turn posted every
// millisecond, a page up sent at every look at the queue: to the log, and to a window of the
// bare pass's process), each line as it ran:
//   bare <ms> <threads>          alone <elapsed ms>
//   barescrolled <ms> <messages> scrolled <elapsed ms> <messages>
#include <windows.h>
#include <psapi.h>

#include <algorithm>
#include <cstdio>
#include <cwchar>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "bench/bare_loop.h"
#include "bench/thread_shape.h"
#include "tests/e2e/driver.h"
#include "tests/support/test_texts.h"

using corvale::bench::CounterMs;
using corvale::testing::Program;
using corvale::testing::WaitUntil;

namespace {

constexpr DWORD kRunTimeoutMs = 10 * 60 * 1000;
// While the program reads, the driver looks rarely, so as not to take time from it.
constexpr DWORD kRunPollMs = 100;
constexpr DWORD kSequencePollMs = 20;

// Like WaitUntil, with a chosen pause between looks.
bool WaitRarely(const std::function<bool()>& condition, DWORD timeoutMs, DWORD pauseMs) {
    const ULONGLONG end = GetTickCount64() + timeoutMs;
    for (;;) {
        if (condition())
            return true;
        if (GetTickCount64() >= end)
            return false;
        Sleep(pauseMs);
    }
}

bool Fail(const char* what) {
    std::fprintf(stderr, "drive_run: %s\n", what);
    return false;
}

bool EndsWith(const std::wstring& text, const std::wstring& end) {
    return text.size() >= end.size() &&
           text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// The figure of an elapsed-time line, or -1 when the line is not one.
long long ElapsedMs(const std::wstring& line) {
    const auto& t = corvale::testing::ProgramTexts();
    if (line.compare(0, t.txtTimePrefix.size(), t.txtTimePrefix) != 0 ||
        !EndsWith(line, t.txtTimeSuffix) ||
        line.size() <= t.txtTimePrefix.size() + t.txtTimeSuffix.size())
        return -1;
    const std::wstring figure = line.substr(
        t.txtTimePrefix.size(), line.size() - t.txtTimePrefix.size() - t.txtTimeSuffix.size());
    long long ms = 0;
    for (wchar_t c : figure) {
        if (c < L'0' || c > L'9')
            return -1;
        ms = ms * 10 + (c - L'0');
    }
    return ms;
}

// The number of log lines a run over a file of this size writes: path, size, one line per
// read that delivered bytes, and the elapsed time.
unsigned long long ExpectedLines(unsigned long long fileSize, unsigned long bufferSize) {
    return 2 + fileSize / bufferSize + (fileSize % bufferSize ? 1 : 0) + 1;
}

size_t LinesOf(const Program& program) {
    const int count = corvale::testing::LogCount(program);
    return count < 0 ? 0 : static_cast<size_t>(count);
}

std::wstring LineOf(const Program& program, size_t index) {
    return corvale::testing::LogLineAt(program, static_cast<int>(index));
}

// Puts the keyboard focus into the size box with a click into its edit part.
bool FocusSizeBox(const Program& program) {
    HWND combo = program.Control(corvale::kCmbBufferSize);
    HWND edit = FindWindowExW(combo, nullptr, L"Edit", nullptr);
    if (!edit)
        edit = combo;
    PostMessageW(edit, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(2, 2));
    PostMessageW(edit, WM_LBUTTONUP, 0, MAKELPARAM(2, 2));
    return WaitUntil([&] { return program.FocusIs(corvale::kCmbBufferSize); }, 10000);
}

// A bare pass in this process, once it has the program's thread shape.
bool Bare(const Program& program, corvale::bench::IdleThreads& shape, const std::wstring& path,
          const corvale::bench::BareBuffer& buffer, unsigned long long fileSize,
          unsigned long bufferSize) {
    if (!shape.GrowTo(corvale::bench::ThreadsOf(program.ProcessId())))
        return Fail("the bare pass's process could not be given the program's threads");
    ULONGLONG total = 0;
    const double ms =
        corvale::bench::BareReadOnce(path, buffer.Data(), static_cast<DWORD>(bufferSize), total);
    if (ms < 0)
        return Fail("the bare loop failed");
    if (total != fileSize)
        return Fail("the bare loop did not read the whole file");
    std::printf("bare %.3f %lu\n", ms, corvale::bench::ThreadsOf(GetCurrentProcessId()));
    std::fflush(stdout);
    return true;
}

struct RunFigures {
    long long ms = -1;
    SIZE_T peak = 0; // the program's peak working set, bytes
    unsigned long long lines = 0;
};

// One run in a program already showing its window, the file already open.
bool RunOnce(const Program& program, unsigned long long fileSize, unsigned long bufferSize,
             RunFigures& figures) {
    const size_t before = LinesOf(program);
    program.Click(corvale::kBtnReadFile);
    // Watch the buttons (no message to the program while it reads): the read button goes
    // off at the start and stays off; the open button comes back at the wind-up.
    long long ms = -1;
    size_t after = before;
    const bool ended = WaitRarely(
        [&] {
            if (program.Enabled(corvale::kBtnReadFile) || !program.Enabled(corvale::kBtnSelectFile))
                return false;
            after = LinesOf(program);
            if (after <= before)
                return false;
            ms = ElapsedMs(LineOf(program, after - 1));
            return ms >= 0;
        },
        kRunTimeoutMs, kRunPollMs);
    if (!ended)
        return Fail("the run did not end with an elapsed-time line");
    if (!program.NoDialog()) {
        std::fwprintf(stderr, L"drive_run: the program showed a message during the run: %ls\n",
                      Program::DialogText(program.WaitForDialog(0)).c_str());
        return false;
    }

    PROCESS_MEMORY_COUNTERS counters{};
    counters.cb = sizeof counters;
    if (K32GetProcessMemoryInfo(program.Process(), &counters, sizeof counters))
        figures.peak = counters.PeakWorkingSetSize;

    figures.ms = ms;
    figures.lines = after - before;
    if (figures.lines != ExpectedLines(fileSize, bufferSize)) {
        std::fprintf(stderr, "drive_run: %llu log lines, expected %llu for this buffer size\n",
                     figures.lines, ExpectedLines(fileSize, bufferSize));
        return false;
    }
    return true;
}

// Starts the program, sets the size and opens the file through the dialog.
bool Prepare(Program& program, const std::wstring& path, unsigned long bufferSize) {
    if (!program.Started())
        return Fail("the program did not show its window");
    if (!program.WaitIdle())
        return Fail("the program does not answer");
    // The size takes effect when the focus leaves the box: the click on the open button
    // moves it, and the check runs before the button's command.
    if (!FocusSizeBox(program))
        return Fail("the size box did not take the focus");
    program.SetSizeText(std::to_wstring(bufferSize));
    if (!corvale::testing::OpenThroughDialog(program, path))
        return Fail("the file was not opened through the open dialog");
    if (!program.WaitIdle())
        return Fail("the program does not answer after the open");
    return true;
}

// The same file again without the dialog.
bool Reopen(const Program& program) {
    if (!program.Checked(corvale::kChkRedo)) {
        program.Click(corvale::kChkRedo);
        if (!WaitUntil([&] { return program.Checked(corvale::kChkRedo); }, 10000))
            return Fail("redo could not be checked");
    }
    program.Click(corvale::kBtnSelectFile);
    if (!WaitUntil([&] { return program.Enabled(corvale::kBtnReadFile); }, 10000))
        return Fail("redo did not open the file again");
    if (!program.WaitIdle())
        return Fail("the program does not answer after the reopen");
    return true;
}

struct WindowSearch {
    DWORD process;
    const std::wstring* className;
    HWND found;
};

BOOL CALLBACK FindWindowOfClass(HWND window, LPARAM param) {
    auto* search = reinterpret_cast<WindowSearch*>(param);
    DWORD process = 0;
    GetWindowThreadProcessId(window, &process);
    wchar_t name[64] = {};
    GetClassNameW(window, name, ARRAYSIZE(name));
    if (process != search->process || *search->className != name || !IsWindowVisible(window))
        return TRUE;
    search->found = window;
    return FALSE;
}

// Compare runs from the log's menu, and its window shown.
bool OpenComparison(const Program& program) {
    const corvale::Texts& t = corvale::testing::ProgramTexts();
    PostMessageW(program.Main(), WM_CONTEXTMENU,
                 reinterpret_cast<WPARAM>(program.Control(corvale::kLstTest)),
                 static_cast<LPARAM>(-1));
    HWND menu = program.WaitForMenu();
    if (!menu)
        return Fail("the log's menu did not open");
    PostMessageW(menu, WM_CHAR, static_cast<WPARAM>(corvale::AccessKeyOf(t.cptCompareRuns)), 1);
    const std::wstring className = t.txtWindowClass + t.txtCompareClassSuffix;
    WindowSearch search{program.ProcessId(), &className, nullptr};
    if (!WaitUntil(
            [&] {
                EnumWindows(FindWindowOfClass, reinterpret_cast<LPARAM>(&search));
                return search.found != nullptr;
            },
            10000))
        return Fail("the comparison did not open");
    return program.WaitIdle() || Fail("the program does not answer after the comparison");
}

bool Rounds(const std::wstring& path, unsigned long long fileSize, unsigned long bufferSize,
            long rounds, bool compared) {
    Program program;
    if (!Prepare(program, path, bufferSize))
        return false;
    // The runs the comparison shows besides the rounds', and at least one for it to open on.
    constexpr long kComparedRuns = 20;
    const long untimed = compared ? std::max(1L, kComparedRuns - rounds) : 0;
    for (long run = 0; run < untimed; ++run) {
        RunFigures figures;
        if ((run > 0 && !Reopen(program)) || !RunOnce(program, fileSize, bufferSize, figures))
            return false;
    }
    if (compared && !OpenComparison(program))
        return false;
    // Allocated as the program allocated its own when the size was taken, and kept.
    const corvale::bench::BareBuffer buffer(static_cast<DWORD>(bufferSize));
    corvale::bench::IdleThreads shape;
    if (!Bare(program, shape, path, buffer, fileSize, bufferSize))
        return false;
    for (long round = 0; round < rounds; ++round) {
        if ((round > 0 || untimed > 0) && !Reopen(program))
            return false;
        RunFigures run;
        if (!RunOnce(program, fileSize, bufferSize, run))
            return false;
        std::printf("program %lld %llu %llu %lu\n", run.ms,
                    static_cast<unsigned long long>(run.peak), run.lines,
                    corvale::bench::ThreadsOf(program.ProcessId()));
        std::fflush(stdout);
        if (!Bare(program, shape, path, buffer, fileSize, bufferSize))
            return false;
    }
    program.Click(corvale::kBtnByeBye);
    program.WaitForExit(10000);
    return true;
}

// The size box's text, taken by the check the next click starts.
bool TypeSize(const Program& program, unsigned long bufferSize) {
    if (!FocusSizeBox(program))
        return Fail("the size box did not take the focus");
    program.SetSizeText(std::to_wstring(bufferSize));
    return true;
}

bool SequenceRounds(const std::wstring& path, unsigned long long fileSize, unsigned long bufferSize,
                    long rounds) {
    const unsigned long sizes[] = {bufferSize, bufferSize * 16, bufferSize * 256};
    Program program;
    if (!Prepare(program, path, sizes[0]))
        return false;
    for (size_t i = 0; i < ARRAYSIZE(sizes); ++i) {
        RunFigures figures;
        if (i > 0 && (!TypeSize(program, sizes[i]) || !Reopen(program)))
            return false;
        if (!RunOnce(program, fileSize, sizes[i], figures))
            return false;
    }
    if (!OpenComparison(program))
        return false;
    const corvale::Texts& t = corvale::testing::ProgramTexts();
    const std::wstring className = t.txtWindowClass + t.txtCompareClassSuffix;
    WindowSearch search{program.ProcessId(), &className, nullptr};
    EnumWindows(FindWindowOfClass, reinterpret_cast<LPARAM>(&search));
    HWND button = search.found ? FindWindowExW(search.found, nullptr, L"Button", nullptr) : nullptr;
    HWND count = search.found ? FindWindowExW(search.found, nullptr, L"Edit", nullptr) : nullptr;
    if (!button || !count)
        return Fail("the comparison has no button or count");
    const std::wstring roundsText = std::to_wstring(rounds);
    SendMessageW(count, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(roundsText.c_str()));

    corvale::bench::IdleThreads shape;
    std::vector<std::unique_ptr<corvale::bench::BareBuffer>> buffers;
    for (const unsigned long size : sizes)
        buffers.push_back(std::make_unique<corvale::bench::BareBuffer>(static_cast<DWORD>(size)));
    auto barePasses = [&] {
        for (size_t i = 0; i < ARRAYSIZE(sizes); ++i) {
            std::printf("%lu ", sizes[i]);
            if (!Bare(program, shape, path, *buffers[i], fileSize, sizes[i]))
                return false;
        }
        return true;
    };
    if (!barePasses())
        return false;

    const size_t before = LinesOf(program);
    const size_t runs = ARRAYSIZE(sizes) * static_cast<size_t>(rounds);
    size_t lines = before;
    for (size_t i = 0; i < runs; ++i)
        lines += ExpectedLines(fileSize, sizes[i % ARRAYSIZE(sizes)]);
    const double start = CounterMs();
    PostMessageW(button, BM_CLICK, 0, 0);
    // Looks at the log's count every pause of the runs' own, so that the span is known to one
    // pause over all the gaps.
    if (!WaitRarely(
            [&] { return LinesOf(program) >= lines && ElapsedMs(LineOf(program, lines - 1)) >= 0; },
            kRunTimeoutMs, kSequencePollMs))
        return Fail("the sequence did not end with its runs' lines");
    const double span = CounterMs() - start;
    if (LinesOf(program) != lines)
        return Fail("the sequence wrote other lines than its runs'");

    long long inRuns = 0;
    size_t at = before;
    for (size_t i = 0; i < runs; ++i) {
        const unsigned long size = sizes[i % ARRAYSIZE(sizes)];
        at += ExpectedLines(fileSize, size);
        const long long ms = ElapsedMs(LineOf(program, at - 1));
        if (ms < 0)
            return Fail("a run of the sequence has no elapsed line");
        inRuns += ms;
        std::printf("program %lu %lld %lu\n", size, ms,
                    corvale::bench::ThreadsOf(program.ProcessId()));
    }
    std::printf("gap %.1f\n", (span - static_cast<double>(inRuns)) / static_cast<double>(runs));
    std::fflush(stdout);
    if (!program.WaitIdle() || !barePasses())
        return false;
    program.Click(corvale::kBtnByeBye);
    program.WaitForExit(10000);
    return true;
}

// The first run after a size was taken against the run after it: the buffer's making must be
// no part of either figure.
bool FirstRuns(const std::wstring& path, unsigned long long fileSize, unsigned long bufferSize,
               long pairs) {
    for (long pair = 0; pair < pairs; ++pair) {
        Program program;
        if (!Prepare(program, path, bufferSize))
            return false;
        RunFigures first, second;
        if (!RunOnce(program, fileSize, bufferSize, first) || !Reopen(program) ||
            !RunOnce(program, fileSize, bufferSize, second))
            return false;
        std::printf("first %lld %lld\n", first.ms, second.ms);
        std::fflush(stdout);
        program.Click(corvale::kBtnByeBye);
        if (!program.WaitForExit(10000))
            return Fail("the program did not end");
    }
    return true;
}

// Round trips of a message sent to the window while a run reads: from the send to the
// answer, which the program gives when its run next lets events through.
bool LatencyRounds(const std::wstring& path, unsigned long bufferSize, long rounds) {
    constexpr UINT kAnswerTimeoutMs = 1000;
    Program program;
    if (!Prepare(program, path, bufferSize))
        return false;
    for (long round = 0; round < rounds; ++round) {
        if (round > 0 && !Reopen(program))
            return false;
        program.Click(corvale::kBtnReadFile);
        // The read button goes off as the run starts; the open button comes back at its end.
        if (!WaitRarely(
                [&] {
                    return !program.Enabled(corvale::kBtnReadFile) &&
                           !program.Enabled(corvale::kBtnSelectFile);
                },
                10000, 1))
            return Fail("the run did not start");
        long answered = 0;
        for (unsigned pause = 0; !program.Enabled(corvale::kBtnSelectFile); ++pause) {
            const double sent = CounterMs();
            DWORD_PTR unused = 0;
            const bool answer = SendMessageTimeoutW(program.Main(), WM_NULL, 0, 0, SMTO_NORMAL,
                                                    kAnswerTimeoutMs, &unused) != 0;
            const double took = CounterMs() - sent;
            // Only a round trip the run answered counts, not one the idle window did.
            if (!answer || !program.Enabled(corvale::kBtnSelectFile)) {
                std::printf("latency %.3f\n",
                            answer ? took : static_cast<double>(kAnswerTimeoutMs));
                ++answered;
            }
            // Sent at points spread over the run's pacing, not just after the last answer.
            Sleep(pause * 13 % 41);
        }
        if (answered == 0)
            return Fail("the run ended before a message was sent");
        std::fflush(stdout);
    }
    program.Click(corvale::kBtnByeBye);
    program.WaitForExit(10000);
    return true;
}

// Another program scrolling a window for as long as a pass reads: the window, a point on it,
// and when to stop: once stop is set, or, for the program's log, once the open button, which
// goes off as the run starts, comes back at its end.
struct Scroller {
    HWND window;
    LPARAM at;
    HWND selectFile;
    volatile LONG stop;
    volatile LONG sent;
};

bool Stopped(const Scroller& s) {
    return s.stop || (s.selectFile && IsWindowEnabled(s.selectFile));
}

// Waits for the program's run to start; false when it has not within a minute.
bool RunStarted(const Scroller& s) {
    for (int waited = 0; s.selectFile && IsWindowEnabled(s.selectFile); ++waited) {
        if (waited == 60000 || s.stop)
            return false;
        Sleep(1);
    }
    return true;
}

// A wheel turn posted to the window every millisecond.
DWORD WINAPI PostWheelTurns(void* param) {
    auto* s = static_cast<Scroller*>(param);
    if (!RunStarted(*s))
        return 1;
    while (!Stopped(*s)) {
        PostMessageW(s->window, WM_MOUSEWHEEL, MAKEWPARAM(0, WHEEL_DELTA), s->at);
        InterlockedIncrement(&s->sent);
        Sleep(1);
    }
    return 0;
}

// A page up sent to the window, answered at the reader's next look at its queue, again and
// again.
DWORD WINAPI SendPageUps(void* param) {
    auto* s = static_cast<Scroller*>(param);
    if (!RunStarted(*s))
        return 1;
    while (!Stopped(*s)) {
        DWORD_PTR unused = 0;
        SendMessageTimeoutW(s->window, WM_VSCROLL, SB_PAGEUP, 0, SMTO_NORMAL, 1000, &unused);
        InterlockedIncrement(&s->sent);
    }
    return 0;
}

// Both scrolling threads, for as long as the pass reads.
class Scrolling {
  public:
    explicit Scrolling(Scroller& scroller)
        : mScroller(scroller),
          mPosts(CreateThread(nullptr, 0, PostWheelTurns, &scroller, 0, nullptr)),
          mSends(CreateThread(nullptr, 0, SendPageUps, &scroller, 0, nullptr)) {}
    ~Scrolling() { Join(); }
    Scrolling(const Scrolling&) = delete;
    Scrolling& operator=(const Scrolling&) = delete;
    bool Started() const { return mPosts && mSends; }
    // Stops both and waits for them.
    void Join() {
        InterlockedExchange(&mScroller.stop, 1);
        for (HANDLE* thread : {&mPosts, &mSends}) {
            if (*thread) {
                WaitForSingleObject(*thread, INFINITE);
                CloseHandle(*thread);
                *thread = nullptr;
            }
        }
    }

  private:
    Scroller& mScroller;
    HANDLE mPosts;
    HANDLE mSends;
};

// A bare pass whose process has a window that another program scrolls: every 20 ms of reads
// it looks at its queue and takes what waits there, as the program's run does; what the
// platform costs to hand a process such a stream of messages, without a program's handling.
bool ScrolledBare(const Program& program, corvale::bench::IdleThreads& shape,
                  const std::wstring& path, const corvale::bench::BareBuffer& buffer,
                  unsigned long long fileSize, unsigned long bufferSize) {
    HWND target = CreateWindowExW(0, L"Static", L"", WS_POPUP, 0, 0, 100, 100, nullptr, nullptr,
                                  GetModuleHandleW(nullptr), nullptr);
    if (!target)
        return Fail("the bare pass's window could not be made");
    // Its two scrolling threads stand for the program's idle ones.
    if (!shape.GrowTo(corvale::bench::ThreadsOf(program.ProcessId()) - 2))
        return Fail("the bare pass's process could not be given the program's threads");
    Scroller scroller{target, MAKELPARAM(50, 50), nullptr, 0, 0};
    ULONGLONG total = 0;
    DWORD lookedAt = GetTickCount();
    double ms = -1;
    {
        Scrolling scrolling(scroller);
        if (!scrolling.Started())
            return Fail("the scrolling threads could not be started");
        ms = corvale::bench::BareReadLoop(path, buffer.Data(), static_cast<DWORD>(bufferSize),
                                          total, [&lookedAt] {
                                              const DWORD now = GetTickCount();
                                              if (now - lookedAt < 20)
                                                  return;
                                              lookedAt = now;
                                              MSG msg;
                                              while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE))
                                                  DispatchMessageW(&msg);
                                          });
    }
    DestroyWindow(target);
    if (ms < 0)
        return Fail("the bare loop failed");
    if (total != fileSize)
        return Fail("the bare loop did not read the whole file");
    std::printf("barescrolled %.3f %ld\n", ms, static_cast<long>(scroller.sent));
    std::fflush(stdout);
    return true;
}

// Runs of the program that another program scrolls for as long as they read (a wheel turn
// posted to the log every millisecond, a page up sent to it at every pause), each beside a bare
// pass scrolled the same way, and runs left alone beside bare passes left alone: the guard is
// to keep what the scrolls cost the program to what the platform costs any process they reach.
bool ScrolledRounds(const std::wstring& path, unsigned long long fileSize, unsigned long bufferSize,
                    long rounds) {
    Program program;
    if (!Prepare(program, path, bufferSize))
        return false;
    HWND list = program.Control(corvale::kLstTest);
    RECT r{};
    GetWindowRect(list, &r);
    const LPARAM at = MAKELPARAM((r.left + r.right) / 2, (r.top + r.bottom) / 2);
    const corvale::bench::BareBuffer buffer(static_cast<DWORD>(bufferSize));
    corvale::bench::IdleThreads shape;
    for (long round = 0; round < rounds; ++round) {
        for (const bool scrolled : {false, true}) {
            if (!(round == 0 && !scrolled) && !Reopen(program))
                return false;
            if (scrolled ? !ScrolledBare(program, shape, path, buffer, fileSize, bufferSize)
                         : !Bare(program, shape, path, buffer, fileSize, bufferSize))
                return false;
            Scroller scroller{list, at, program.Control(corvale::kBtnSelectFile), 0, 0};
            RunFigures run;
            bool ran = false;
            if (scrolled) {
                Scrolling scrolling(scroller);
                if (!scrolling.Started())
                    return Fail("the scrolling threads could not be started");
                ran = RunOnce(program, fileSize, bufferSize, run);
            } else {
                ran = RunOnce(program, fileSize, bufferSize, run);
            }
            if (!ran)
                return false;
            if (scrolled)
                std::printf("scrolled %lld %ld\n", run.ms, static_cast<long>(scroller.sent));
            else
                std::printf("alone %lld\n", run.ms);
            std::fflush(stdout);
        }
    }
    program.Click(corvale::kBtnByeBye);
    program.WaitForExit(10000);
    return true;
}

} // namespace

int wmain(int argc, wchar_t** argv) {
    const bool latency = argc == 5 && std::wcscmp(argv[1], L"--latency") == 0;
    const bool firstRuns = argc == 5 && std::wcscmp(argv[1], L"--first") == 0;
    const bool scrolled = argc == 5 && std::wcscmp(argv[1], L"--scrolled") == 0;
    const bool compared = argc == 5 && std::wcscmp(argv[1], L"--compared") == 0;
    const bool sequence = argc == 5 && std::wcscmp(argv[1], L"--sequence") == 0;
    if (argc != 4 && !latency && !firstRuns && !scrolled && !compared && !sequence) {
        std::fprintf(stderr, "usage: drive_run [--latency | --first | --scrolled | --compared | "
                             "--sequence] PATH SIZE ROUNDS\n");
        return 2;
    }
    const int first = argc == 5 ? 2 : 1;
    const std::wstring path = argv[first];
    const unsigned long size = std::wcstoul(argv[first + 1], nullptr, 10);
    const long repeats = std::wcstol(argv[first + 2], nullptr, 10);
    if (size == 0 || size > 0x7FFFFFFFul || repeats <= 0) {
        std::fprintf(stderr, "drive_run: bad size or round count\n");
        return 2;
    }
    WIN32_FILE_ATTRIBUTE_DATA data{};
    if (!GetFileAttributesExW(path.c_str(), GetFileExInfoStandard, &data)) {
        std::fprintf(stderr, "drive_run: cannot see the file, code %lu\n", GetLastError());
        return 1;
    }
    if (latency)
        return LatencyRounds(path, size, repeats) ? 0 : 1;
    const unsigned long long fileSize =
        (static_cast<unsigned long long>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
    if (firstRuns)
        return FirstRuns(path, fileSize, size, repeats) ? 0 : 1;
    if (scrolled)
        return ScrolledRounds(path, fileSize, size, repeats) ? 0 : 1;
    if (sequence)
        return SequenceRounds(path, fileSize, size, repeats) ? 0 : 1;
    return Rounds(path, fileSize, size, repeats, compared) ? 0 : 1;
}
