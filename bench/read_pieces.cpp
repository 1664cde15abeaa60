// The program's own run code inside one process, against the bare read loop, over a file in
// the page cache a cluster at a time:
//
//   read_pieces --pieces PATH ROUNDS
//
// Each round makes passes over the whole file (a small one: rounds are short, so that a
// loaded machine disturbs the passes of one round alike), one after the other through one
// handle: the bare loop; the bare loop with a performance-counter reading after every read
// (what pacing from the counter would cost); with the log's append; with the pacer's look at
// the tick count; and the program's own loop (its read loop, log sink, pacer and clock) in a
// window that neither paints nor lets events run. One line per round, nanoseconds per call:
//   pieces <bare> <counter> <append> <look> <loop>
//
//   read_pieces --shown PATH ROUNDS
//
// Runs in a real window with the program's log list, the repaints and the pauses for
// events timed, two lines per run:
//   shown <elapsed ms> <log lines> <repaints> <repaint ms> <longest repaint ms> <pauses>
//         <pause ms> <longest gap between repaints, ms> <pauses that found nothing waiting>
//         <their ms>
//   repaints <ms of each repaint, in order>
// (the timed span only: not the repaint after the elapsed-time line). The first repaint of
// the first run is the first of the process.
//
//   read_pieces --table PATH ROUNDS
//
// One run of the program's run code over the file a cluster at a time, then its table of runs
// composed as Copy runs and Save runs as compose it, ROUNDS times, one line each:
//   table <log lines> <rows> <characters> <copy ms> <UTF-8 bytes> <save ms> <peak growth KiB>
// (the copy: the text's length measured, then the text written; the save: the UTF-8 bytes into
// a sink that only counts them; the peak growth: of the process's peak working set across both).
//
//   read_pieces --compare PATH ROUNDS
//
// The comparison of runs in its window over a log of a run of sixteen million lines and a
// thousand runs over twenty buffer sizes, composed from the log and painted, ROUNDS times,
// one line each:
//   compare <runs> <log lines> <rows> <compose and paint ms> <peak growth KiB>
// (the peak growth: of the process's peak working set from before the window was opened).
//
//   read_pieces --runs PATH SPARSE ROUNDS
//
// Runs of the program's run code over PATH (a file of one cluster), 4,000 in one log: its table
// of runs composed as Copy runs and Save runs as compose it, at 1,000 runs and at 4,000, ROUNDS
// times each, one line each:
//   runs <runs> <rows> <characters> <copy ms> <UTF-8 bytes> <save ms>
// Then runs over SPARSE a cluster at a time, one after the other in one log: while the log's
// text fits the clipboard, Copy all from a window of this process, the process's working set
// before it, once it returned, and once another program (this one started again with
// --take-clipboard) had put a text of its own there and this process had let go of its own, as
// the program's window does when told of the change:
//   kept <log lines> <characters> <copy ms> <working set KiB before> <after> <after taken over>
// and once it no longer fits, Copy all refused ROUNDS times:
//   refused <log lines> <ms>
#include <windows.h>
#include <psapi.h>

#include <cstdio>
#include <cstring>
#include <cwchar>
#include <string>
#include <vector>

#include "app/layout.h"
#include "bench/bare_loop.h"
#include "bench/thread_shape.h"
#include "buffer/buffer_state.h"
#include "compare/compare_window.h"
#include "compare/comparison.h"
#include "lines_out/lines_copy.h"
#include "lines_out/lines_writer.h"
#include "log/locale_numbers.h"
#include "log/log_model.h"
#include "log/log_text.h"
#include "log/log_view.h"
#include "log/runs_table.h"
#include "run/clock.h"
#include "run/log_sink.h"
#include "run/pacer.h"
#include "run/read_loop.h"
#include "run/read_run.h"
#include "run/system_time.h"
#include "tests/support/test_texts.h"
#include "text/number_format.h"
#include "win/clipboard.h"
#include "win/nt5_functions.h"
#include "win/pump.h"

namespace {

using corvale::bench::BareBuffer;
using corvale::bench::CounterMs;

// A window for the run that does nothing: what is left is the run's own work per read.
class QuietWindow final : public corvale::RunWindow {
  public:
    void PrepareForRun() override {}
    void DisableForRun() override {}
    void RefuseDrive(const std::wstring&) override { mRefused = true; }
    void ShowBufferSize(int32_t) override {}
    bool RepaintLog() override { return true; }
    bool LetEventsRun() override { return true; }
    bool StopAsked() const override { return false; }
    bool mRefused = false;
};

// The program's log list in a window of the program's size, its repaints and pauses timed.
class ShownWindow final : public corvale::RunWindow {
  public:
    ShownWindow(const corvale::LogModel& log, const corvale::Texts& t) : mLog(log), mView(log, t) {}
    ~ShownWindow() {
        if (mWindow)
            DestroyWindow(mWindow);
    }
    ShownWindow(const ShownWindow&) = delete;
    ShownWindow& operator=(const ShownWindow&) = delete;

    bool Create(HINSTANCE instance);

    // Counted afresh for each run, from the start of its timed span; what waits is painted
    // first, as the program's window does.
    void PrepareForRun() override {
        mRepaints = mPauses = mQuietPauses = 0;
        mRepaintMs = mLongestRepaintMs = mPauseMs = mQuietPauseMs = mLongestGapMs = 0;
        mEachRepaintMs.clear();
        UpdateWindow(mWindow);
    }
    void DisableForRun() override { mSpanStart = mLastShown = CounterMs(); }
    void RefuseDrive(const std::wstring&) override { mRefused = true; }
    void ShowBufferSize(int32_t) override {}
    bool RepaintLog() override {
        // The repaint after the elapsed-time line is outside the timed span.
        const bool afterClock = mLog.Count() > 0 && mLog.RecordOf(mLog.Count() - 1).kind ==
                                                        corvale::LogModel::Kind::Elapsed;
        const double begin = CounterMs();
        const bool counted = mView.ShowAll();
        const double end = CounterMs();
        if (afterClock)
            return counted;
        ++mRepaints;
        mEachRepaintMs.push_back(end - begin);
        mRepaintMs += end - begin;
        if (end - begin > mLongestRepaintMs)
            mLongestRepaintMs = end - begin;
        const double gap = end - mLastShown;
        if (gap > mLongestGapMs)
            mLongestGapMs = gap;
        mLastShown = end;
        return counted;
    }
    bool LetEventsRun() override {
        const double begin = CounterMs();
        const bool waiting = corvale::EventsWaiting();
        const bool goOn = !waiting || corvale::PumpPendingEvents(mWindow);
        const double took = CounterMs() - begin;
        ++mPauses;
        mPauseMs += took;
        if (!waiting) {
            ++mQuietPauses;
            mQuietPauseMs += took;
        }
        return goOn;
    }
    bool StopAsked() const override { return false; }

    bool mRefused = false;
    long mRepaints = 0, mPauses = 0;
    double mRepaintMs = 0, mLongestRepaintMs = 0, mPauseMs = 0, mLongestGapMs = 0;
    long mQuietPauses = 0; // the pauses that found nothing waiting
    double mQuietPauseMs = 0;
    double mSpanStart = 0, mLastShown = 0;
    std::vector<double> mEachRepaintMs;

  private:
    static LRESULT CALLBACK Proc(HWND window, UINT msg, WPARAM wParam, LPARAM lParam);

    const corvale::LogModel& mLog;
    corvale::LogView mView;
    HWND mWindow = nullptr;
    HFONT mFont = nullptr;
};

LRESULT CALLBACK ShownWindow::Proc(HWND window, UINT msg, WPARAM wParam, LPARAM lParam) {
    auto* self = reinterpret_cast<ShownWindow*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    switch (msg) {
    case WM_MEASUREITEM:
        if (self)
            reinterpret_cast<MEASUREITEMSTRUCT*>(lParam)->itemHeight = self->mView.LineHeight();
        return TRUE;
    case WM_DRAWITEM:
        if (self)
            self->mView.DrawItem(*reinterpret_cast<const DRAWITEMSTRUCT*>(lParam));
        return TRUE;
    default:
        return DefWindowProcW(window, msg, wParam, lParam);
    }
}

bool ShownWindow::Create(HINSTANCE instance) {
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = Proc;
    wc.hInstance = instance;
    wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    wc.hbrBackground = GetSysColorBrush(COLOR_BTNFACE);
    wc.lpszClassName = L"read_pieces";
    if (!RegisterClassExW(&wc))
        return false;
    HDC screen = GetDC(nullptr);
    const int dpi = GetDeviceCaps(screen, LOGPIXELSX);
    ReleaseDC(nullptr, screen);
    using corvale::TwipsToPixels;
    RECT frame{0, 0, TwipsToPixels(corvale::kClientWidthTwips, dpi),
               TwipsToPixels(corvale::kClientHeightTwips, dpi)};
    const DWORD style = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN;
    AdjustWindowRectEx(&frame, style, FALSE, 0);
    mWindow =
        CreateWindowExW(0, wc.lpszClassName, L"read_pieces", style, 0, 0, frame.right - frame.left,
                        frame.bottom - frame.top, nullptr, nullptr, instance, nullptr);
    if (!mWindow)
        return false;
    SetWindowLongPtrW(mWindow, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    mFont = static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
    mView.UseFont(mFont, dpi);
    const corvale::ControlPlace& place = corvale::PlaceOf(corvale::kLstTest);
    HWND list = CreateWindowExW(WS_EX_CLIENTEDGE, L"ListBox", L"",
                                WS_CHILD | WS_VISIBLE | corvale::LogView::kListStyle,
                                TwipsToPixels(place.left, dpi), TwipsToPixels(place.top, dpi),
                                TwipsToPixels(place.width, dpi), TwipsToPixels(place.height, dpi),
                                mWindow, nullptr, instance, nullptr);
    if (!list)
        return false;
    SendMessageW(list, WM_SETFONT, reinterpret_cast<WPARAM>(mFont), FALSE);
    mView.Attach(list);
    SendMessageW(list, LB_SETHORIZONTALEXTENT,
                 static_cast<WPARAM>(corvale::LogHorizontalExtent(place.width, dpi)), 0);
    ShowWindow(mWindow, SW_SHOWNORMAL);
    UpdateWindow(mWindow);
    corvale::PumpPendingEvents(mWindow);
    return true;
}

// One whole run of the program's code: its milliseconds by the counter, or -1.
double ProgramRun(corvale::ReadRun& run, const std::wstring& path, corvale::BufferState& buffer,
                  const corvale::Texts& t, corvale::LogModel& log, corvale::RunWindow& window,
                  bool& refused) {
    corvale::UniqueFile file(CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                         OPEN_EXISTING, FILE_FLAG_SEQUENTIAL_SCAN, nullptr));
    if (!file) {
        std::fprintf(stderr, "read_pieces: CreateFileW failed, code %lu\n", GetLastError());
        return -1;
    }
    const double begin = CounterMs();
    const corvale::RunEnd end = run.Run(file, path, buffer, t, log, window);
    const double ms = CounterMs() - begin;
    if (end.driveRefused || end.fault || refused) {
        std::fprintf(stderr, "read_pieces: the run did not read the file\n");
        return -1;
    }
    return ms;
}

int Fail(const char* what) {
    std::fprintf(stderr, "read_pieces: %s\n", what);
    return 1;
}

// One pass over the open file from its start, the read loop of the bare benchmark with
// afterFullRead() after each full read: nanoseconds per read call, or -1.
template <typename AfterFullRead>
double PassNs(HANDLE file, void* data, DWORD size, AfterFullRead&& afterFullRead) {
    SetFilePointer(file, 0, nullptr, FILE_BEGIN);
    LARGE_INTEGER frequency, start, end;
    QueryPerformanceFrequency(&frequency);
    long calls = 0;
    QueryPerformanceCounter(&start);
    for (;;) {
        DWORD got = 0;
        ++calls;
        if (!ReadFile(file, data, size, &got, nullptr))
            return -1;
        if (got < size)
            break;
        afterFullRead();
    }
    QueryPerformanceCounter(&end);
    return static_cast<double>(end.QuadPart - start.QuadPart) * 1e9 /
           static_cast<double>(frequency.QuadPart) / calls;
}

// The program's own loop: its read loop, log sink, pacer and clock, as a run has them, in a
// window that neither paints nor lets events run: nanoseconds per read call, or -1.
double LoopNs(HANDLE file, unsigned char* data, DWORD size, uint64_t fileSize,
              const corvale::Texts& t) {
    corvale::LogModel log;
    QuietWindow quiet;
    corvale::SystemTime time;
    corvale::Clock clock = corvale::ChooseTimer(time);
    clock.Start();
    corvale::Pacer pacer(clock.UnitsPerSecond(), 30, clock.Started(), size, GetTickCount());
    corvale::LogSink sink(t, log, quiet, clock, pacer);
    bool failed = false;
    auto read = [file, data, size, &failed]() -> corvale::ReadResult {
        DWORD got = 0;
        if (!ReadFile(file, data, size, &got, nullptr)) {
            failed = true;
            return {false, 0, GetLastError()};
        }
        return {true, got, 0};
    };
    SetFilePointer(file, 0, nullptr, FILE_BEGIN);
    LARGE_INTEGER frequency, start, end;
    QueryPerformanceFrequency(&frequency);
    QueryPerformanceCounter(&start);
    corvale::RunReadLoop(read, sink, static_cast<int32_t>(size), fileSize);
    QueryPerformanceCounter(&end);
    if (failed)
        return -1;
    // One line per read that delivered bytes, and the silent last call.
    const double calls = static_cast<double>(log.Count() + 1);
    return static_cast<double>(end.QuadPart - start.QuadPart) * 1e9 /
           static_cast<double>(frequency.QuadPart) / calls;
}

int Pieces(const std::wstring& path, DWORD size, const corvale::Texts& t, long rounds) {
    corvale::UniqueFile file(CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                         OPEN_EXISTING, FILE_FLAG_SEQUENTIAL_SCAN, nullptr));
    if (!file)
        return Fail("the file did not open");
    LARGE_INTEGER sizeRecord{};
    if (!GetFileSizeEx(file.get(), &sizeRecord))
        return Fail("the file's size cannot be had");
    const auto fileSize = static_cast<uint64_t>(sizeRecord.QuadPart);
    const BareBuffer bare(size);
    unsigned char* data = static_cast<unsigned char*>(bare.Data());
    enum Variant { kBare, kCounter, kAppend, kLook, kLoop, kVariants };
    for (long round = 0; round < rounds; ++round) {
        double ns[kVariants] = {};
        // Each round starts with another variant, so that none always runs first.
        for (int k = 0; k < kVariants; ++k) {
            const int variant = static_cast<int>((k + round) % kVariants);
            if (variant == kBare) {
                ns[kBare] = PassNs(file.get(), data, size, [] {});
            } else if (variant == kCounter) {
                LARGE_INTEGER counter;
                ns[kCounter] = PassNs(file.get(), data, size,
                                      [&counter] { QueryPerformanceCounter(&counter); });
            } else if (variant == kAppend) {
                corvale::LogModel log;
                int32_t number = 0;
                ns[kAppend] = PassNs(file.get(), data, size,
                                     [&log, &number, size] { log.AddRead(++number, size); });
            } else if (variant == kLook) {
                corvale::Pacer pacer(1000, 1, 0, size, GetTickCount());
                long looks = 0;
                ns[kLook] = PassNs(file.get(), data, size, [&] {
                    if (pacer.LookDue(GetTickCount()))
                        ++looks;
                });
                if (looks == 0)
                    return Fail("the pacer never looked at the clock");
            } else {
                ns[kLoop] = LoopNs(file.get(), data, size, fileSize, t);
            }
            if (ns[variant] < 0)
                return Fail("a read failed");
        }
        std::printf("pieces %.2f %.2f %.2f %.2f %.2f\n", ns[kBare], ns[kCounter], ns[kAppend],
                    ns[kLook], ns[kLoop]);
    }
    std::fflush(stdout);
    return 0;
}

int Shown(corvale::ReadRun& run, const std::wstring& path, corvale::BufferState& buffer,
          const corvale::Texts& t, long rounds) {
    corvale::LogModel log;
    ShownWindow shown(log, t);
    if (!shown.Create(GetModuleHandleW(nullptr)))
        return Fail("the window did not open");
    for (long round = 0; round < rounds; ++round) {
        const uint64_t linesBefore = log.Count();
        const double ms = ProgramRun(run, path, buffer, t, log, shown, shown.mRefused);
        if (ms < 0)
            return 1;
        // The last stretch counts too: from the last repaint to the end of the timed span.
        const corvale::LogModel::Record& elapsed = log.RecordOf(log.Count() - 1);
        if (elapsed.kind != corvale::LogModel::Kind::Elapsed)
            return Fail("the run did not end with its elapsed time");
        const double tail = shown.mSpanStart + elapsed.ms - shown.mLastShown;
        if (tail > shown.mLongestGapMs)
            shown.mLongestGapMs = tail;
        std::printf("shown %.0f %llu %ld %.3f %.3f %ld %.3f %.3f %ld %.3f\n", elapsed.ms,
                    static_cast<unsigned long long>(log.Count() - linesBefore), shown.mRepaints,
                    shown.mRepaintMs, shown.mLongestRepaintMs, shown.mPauses, shown.mPauseMs,
                    shown.mLongestGapMs, shown.mQuietPauses, shown.mQuietPauseMs);
        std::printf("repaints");
        for (const double each : shown.mEachRepaintMs)
            std::printf(" %.3f", each);
        std::printf("\n");
        std::fflush(stdout);
    }
    return 0;
}

// A sink that only counts what it is given.
class CountingSink final : public corvale::ByteSink {
  public:
    bool Write(const char*, size_t size) override {
        mBytes += size;
        return true;
    }
    uint64_t mBytes = 0;
};

SIZE_T PeakWorkingSet() {
    PROCESS_MEMORY_COUNTERS counters{};
    counters.cb = sizeof counters;
    return GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof counters)
               ? counters.PeakWorkingSetSize
               : 0;
}

int Table(corvale::ReadRun& run, const std::wstring& path, corvale::BufferState& buffer,
          const corvale::Texts& t, long rounds) {
    corvale::LogModel log;
    QuietWindow quiet;
    if (ProgramRun(run, path, buffer, t, log, quiet, quiet.mRefused) < 0)
        return 1;
    for (long round = 0; round < rounds; ++round) {
        const SIZE_T peakBefore = PeakWorkingSet();
        corvale::LocaleNumbers numbers(t);
        corvale::RunsTable table(log, t, numbers, corvale::LocaleDecimalSeparator());
        double begin = CounterMs();
        const uint64_t length = corvale::LinesTextLength(table, UINT64_MAX, t);
        std::wstring text(static_cast<size_t>(length) + 1, L'\0');
        if (!corvale::WriteLinesText(table, text.data(), text.size(), t))
            return Fail("the table did not fit its own length");
        const double copyMs = CounterMs() - begin;
        CountingSink sink;
        begin = CounterMs();
        if (!corvale::WriteLinesUtf8(table, sink, t))
            return Fail("the table could not be written");
        const double saveMs = CounterMs() - begin;
        const SIZE_T peakAfter = PeakWorkingSet();
        if (peakBefore == 0 || peakAfter < peakBefore)
            return Fail("the peak working set could not be read");
        std::printf("table %llu %llu %llu %.3f %llu %.3f %.1f\n",
                    static_cast<unsigned long long>(log.Count()),
                    static_cast<unsigned long long>(table.LineCount()),
                    static_cast<unsigned long long>(length), copyMs,
                    static_cast<unsigned long long>(sink.mBytes), saveMs,
                    static_cast<double>(peakAfter - peakBefore) / 1024);
    }
    std::fflush(stdout);
    return 0;
}

int Compare(const corvale::Texts& t, long rounds) {
    corvale::LogModel log;
    // One run of sixteen million reads, one record, as the log keeps equal reads.
    constexpr int32_t kCluster = 4096;
    constexpr int32_t kLongReads = 16 * 1024 * 1024;
    log.BeginRun(L"Z:\\bench\\long.bin", uint64_t{kLongReads} * kCluster, kCluster);
    for (int32_t n = 1; n <= kLongReads; ++n)
        log.AddRead(n, kCluster);
    log.EndRun(20000, 20.0, uint64_t{kLongReads} + 1, uint64_t{kLongReads} * kCluster);
    // A thousand runs over twenty sizes, their times spread as repeats spread.
    constexpr int kRuns = 1000, kSizes = 20;
    for (int r = 0; r < kRuns; ++r) {
        const int32_t size = kCluster * (1 + r % kSizes);
        const uint64_t bytes = uint64_t{1} << 30;
        const double seconds = 0.2 + 0.01 * (r % 7) + 0.3 / (1 + r % kSizes);
        log.BeginRun(L"Z:\\bench\\sizes.bin", bytes, size);
        log.AddRead(1, static_cast<uint32_t>(size));
        log.EndRun(seconds * 1000, seconds, bytes / static_cast<uint64_t>(size) + 1, bytes);
    }

    WNDCLASSW owner{};
    owner.lpfnWndProc = DefWindowProcW;
    owner.hInstance = GetModuleHandleW(nullptr);
    owner.lpszClassName = L"BenchCompareOwner";
    RegisterClassW(&owner);
    HWND main = CreateWindowExW(0, owner.lpszClassName, L"", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0,
                                400, 300, nullptr, nullptr, owner.hInstance, nullptr);
    if (!main)
        return Fail("no owner window");
    const SIZE_T peakBefore = PeakWorkingSet();
    corvale::CompareWindow compare(t, log);
    compare.Show(main, owner.hInstance);
    if (!compare.Window())
        return Fail("the comparison did not open");
    corvale::PumpPendingEvents(nullptr);
    size_t rows = 0;
    for (const corvale::FileRows& file : corvale::CompareRuns(log, 0).files)
        rows += file.rows.size();
    for (long round = 0; round < rounds; ++round) {
        // What a run's end asks of it: the rows composed from the log, then the paint.
        const double begin = CounterMs();
        compare.BeginRun();
        compare.EndRun();
        UpdateWindow(compare.Window());
        const double ms = CounterMs() - begin;
        const SIZE_T peakAfter = PeakWorkingSet();
        if (peakBefore == 0 || peakAfter < peakBefore)
            return Fail("the peak working set could not be read");
        std::printf(
            "compare %llu %llu %llu %.3f %.1f\n", static_cast<unsigned long long>(log.RunCount()),
            static_cast<unsigned long long>(log.Count()), static_cast<unsigned long long>(rows), ms,
            static_cast<double>(peakAfter - peakBefore) / 1024);
        corvale::PumpPendingEvents(nullptr);
    }
    std::fflush(stdout);
    compare.Close();
    DestroyWindow(main);
    return 0;
}

// The process's memory now: its working set (under Wine the private bytes read 0; memory the
// process gives back leaves its working set at once).
SIZE_T WorkingSet() {
    PROCESS_MEMORY_COUNTERS counters{};
    counters.cb = sizeof counters;
    return GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof counters)
               ? counters.WorkingSetSize
               : 0;
}

// Another program takes the clipboard over with a text of its own: this one, started again.
bool TakeClipboardInAnotherProcess() {
    wchar_t self[MAX_PATH] = {};
    if (!GetModuleFileNameW(nullptr, self, MAX_PATH))
        return false;
    std::wstring command = L"\"" + std::wstring(self) + L"\" --take-clipboard";
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    if (!CreateProcessW(self, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                        &startup, &process))
        return false;
    CloseHandle(process.hThread);
    DWORD code = 1;
    const bool ended = WaitForSingleObject(process.hProcess, 30000) == WAIT_OBJECT_0 &&
                       GetExitCodeProcess(process.hProcess, &code);
    CloseHandle(process.hProcess);
    return ended && code == 0;
}

// What --take-clipboard does: a small text of its own on the clipboard, in place of all of it.
int TakeClipboard() {
    HWND owner =
        CreateWindowExW(0, L"STATIC", L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr);
    const wchar_t text[] = L"taken over";
    HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, sizeof text);
    if (!owner || !memory)
        return 1;
    std::memcpy(GlobalLock(memory), text, sizeof text);
    GlobalUnlock(memory);
    if (!OpenClipboard(owner))
        return 1;
    const bool given = EmptyClipboard() && SetClipboardData(CF_UNICODETEXT, memory);
    CloseClipboard();
    DestroyWindow(owner);
    return given ? 0 : 1;
}

// The table of runs of log composed for Copy runs (its length, then its text) and for Save runs
// as (its UTF-8), rounds times.
int TableOfRuns(const corvale::LogModel& log, const corvale::Texts& t, long rounds) {
    for (long round = 0; round < rounds; ++round) {
        corvale::LocaleNumbers numbers(t);
        corvale::RunsTable table(log, t, numbers, corvale::LocaleDecimalSeparator());
        double begin = CounterMs();
        const uint64_t length = corvale::LinesTextLength(table, UINT64_MAX, t);
        std::wstring text(static_cast<size_t>(length) + 1, L'\0');
        if (!corvale::WriteLinesText(table, text.data(), text.size(), t))
            return Fail("the table did not fit its own length");
        const double copyMs = CounterMs() - begin;
        CountingSink sink;
        begin = CounterMs();
        if (!corvale::WriteLinesUtf8(table, sink, t))
            return Fail("the table could not be written");
        const double saveMs = CounterMs() - begin;
        std::printf("runs %llu %llu %llu %.3f %llu %.3f\n",
                    static_cast<unsigned long long>(log.RunCount()),
                    static_cast<unsigned long long>(table.LineCount()),
                    static_cast<unsigned long long>(length), copyMs,
                    static_cast<unsigned long long>(sink.mBytes), saveMs);
    }
    std::fflush(stdout);
    return 0;
}

int Runs(corvale::ReadRun& run, const std::wstring& path, const std::wstring& sparse,
         corvale::BufferState& buffer, const corvale::Texts& t, long rounds) {
    {
        corvale::LogModel log;
        QuietWindow quiet;
        for (const size_t runs : {size_t{1000}, size_t{4000}}) {
            while (log.RunCount() < runs) {
                if (ProgramRun(run, path, buffer, t, log, quiet, quiet.mRefused) < 0)
                    return 1;
            }
            if (TableOfRuns(log, t, rounds) != 0)
                return 1;
        }
    }

    // The clipboard's owner, as the program's window is.
    HWND owner = CreateWindowExW(0, L"STATIC", L"read_pieces", WS_OVERLAPPED, 0, 0, 100, 100,
                                 nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
    if (!owner)
        return Fail("no window for the clipboard");
    corvale::LogModel log;
    QuietWindow quiet;
    for (;;) {
        if (ProgramRun(run, sparse, buffer, t, log, quiet, quiet.mRefused) < 0)
            return 1;
        corvale::LocaleNumbers numbers(t);
        corvale::LogText text(log, t, numbers);
        const uint64_t length = corvale::LinesTextLength(text, corvale::kClipboardLimit, t);
        if (length > corvale::kClipboardLimit)
            break;
        const SIZE_T before = WorkingSet();
        const double begin = CounterMs();
        const corvale::LinesCopy copy = corvale::CopyLinesToClipboard(owner, text, t);
        const double copyMs = CounterMs() - begin;
        if (copy.result != corvale::CopyResult::Copied)
            return Fail("Copy all failed");
        const SIZE_T after = WorkingSet();
        if (!TakeClipboardInAnotherProcess())
            return Fail("another program could not take the clipboard over");
        if (corvale::LetGoOfClipboardText(owner) != corvale::LetGo::Done)
            return Fail("the clipboard could not be let go of");
        const SIZE_T emptied = WorkingSet();
        std::printf(
            "kept %llu %llu %.3f %.0f %.0f %.0f\n", static_cast<unsigned long long>(log.Count()),
            static_cast<unsigned long long>(length), copyMs, static_cast<double>(before) / 1024,
            static_cast<double>(after) / 1024, static_cast<double>(emptied) / 1024);
        std::fflush(stdout);
    }
    for (long round = 0; round < rounds; ++round) {
        corvale::LocaleNumbers numbers(t);
        corvale::LogText text(log, t, numbers);
        const double begin = CounterMs();
        const corvale::LinesCopy copy = corvale::CopyLinesToClipboard(owner, text, t);
        const double ms = CounterMs() - begin;
        if (copy.result != corvale::CopyResult::TooLarge)
            return Fail("a log too large for the clipboard was not refused");
        std::printf("refused %llu %.3f\n", static_cast<unsigned long long>(log.Count()), ms);
    }
    std::fflush(stdout);
    DestroyWindow(owner);
    return 0;
}

} // namespace

int wmain(int argc, wchar_t** argv) {
    const bool pieces = argc == 4 && std::wcscmp(argv[1], L"--pieces") == 0;
    const bool shownRuns = argc == 4 && std::wcscmp(argv[1], L"--shown") == 0;
    const bool tableRuns = argc == 4 && std::wcscmp(argv[1], L"--table") == 0;
    const bool compared = argc == 4 && std::wcscmp(argv[1], L"--compare") == 0;
    const bool manyRuns = argc == 5 && std::wcscmp(argv[1], L"--runs") == 0;
    if (argc == 2 && std::wcscmp(argv[1], L"--take-clipboard") == 0)
        return TakeClipboard();
    if (!pieces && !shownRuns && !tableRuns && !compared && !manyRuns) {
        std::fprintf(stderr, "usage: read_pieces --pieces|--shown|--table|--compare PATH ROUNDS\n"
                             "       read_pieces --runs PATH SPARSE ROUNDS\n");
        return 2;
    }
    const std::wstring path = argv[2];
    const long rounds = std::wcstol(argv[argc - 1], nullptr, 10);
    if (rounds <= 0)
        return Fail("bad round count");

    // The program's process holds a second thread once its open dialog has been shown (the
    // system's RPC server, idle): so does this one, so that its reads cost what the
    // program's do.
    corvale::bench::IdleThreads shape;
    if (!shape.GrowTo(2))
        return Fail("no idle thread could be made");

    const corvale::Texts& t = corvale::testing::ProgramTexts();
    // As the program does at start-up: without GetFileSizeEx a run takes every file for empty.
    if (!corvale::LoadNt5Functions(
             {t.txtSystemLibrary, t.txtFileSizeFunction, t.txtMemoryStatusFunction})
             .empty())
        return Fail("a function of Windows 2000 is missing");
    corvale::ReadRun run;
    run.ChooseTimer();
    // As the program starts: the first run fits its buffer to one cluster of the drive.
    corvale::BufferState buffer;
    buffer.Load();
    {
        corvale::LogModel log;
        QuietWindow quiet;
        if (ProgramRun(run, path, buffer, t, log, quiet, quiet.mRefused) < 0)
            return 1;
    }
    if (pieces)
        return Pieces(path, static_cast<DWORD>(buffer.BufferSize()), t, rounds);
    if (tableRuns)
        return Table(run, path, buffer, t, rounds);
    if (compared)
        return Compare(t, rounds);
    if (manyRuns)
        return Runs(run, path, argv[3], buffer, t, rounds);
    return Shown(run, path, buffer, t, rounds);
}
