// The bare read loop on its own, and the cluster size the program fits its buffer to.
//
//   bare_read --cluster PATH        prints the cluster size in bytes of PATH's drive
//   bare_read PATH SIZE REPEATS     prints one line per repetition: milliseconds read
//   bare_read --threads PATH SIZE ROUNDS
//                                   what the platform charges a read for a second thread in
//                                   the process: per round a pass in this process alone and a
//                                   pass with one idle thread beside it, in turns, each line
//                                   "<threads> <ms>"
//   bare_read --look GAP_MS COUNT   what one look at this thread's window queue costs after
//                                   GAP_MS of work, as a run's pause looks after its reads:
//                                   one line per look, microseconds
#include <windows.h>

#include <cstdio>
#include <cwchar>
#include <string>

#include "bench/bare_loop.h"
#include "bench/thread_shape.h"
#include "win/pump.h"

namespace {

int Usage() {
    std::fprintf(stderr, "usage: bare_read --cluster PATH | bare_read [--threads] PATH SIZE "
                         "REPEATS | bare_read --look GAP_MS COUNT\n");
    return 2;
}

// The root of the drive a full path sits on ("Z:\").
std::wstring DriveRoot(const std::wstring& path) {
    return path.substr(0, 2) + L"\\";
}

int PrintCluster(const std::wstring& path) {
    DWORD sectorsPerCluster = 0, bytesPerSector = 0, freeClusters = 0, totalClusters = 0;
    if (!GetDiskFreeSpaceW(DriveRoot(path).c_str(), &sectorsPerCluster, &bytesPerSector,
                           &freeClusters, &totalClusters)) {
        std::fprintf(stderr, "bare_read: GetDiskFreeSpaceW failed, code %lu\n", GetLastError());
        return 1;
    }
    std::printf("%lu\n", sectorsPerCluster * bytesPerSector);
    return 0;
}

// One pass, printed with the threads this process had meanwhile: false on failure.
bool Pass(const std::wstring& path, const corvale::bench::BareBuffer& buffer, DWORD size) {
    ULONGLONG total = 0;
    const double ms = corvale::bench::BareReadOnce(path, buffer.Data(), size, total);
    if (ms < 0)
        return false;
    std::printf("%lu %.3f\n", corvale::bench::ThreadsOf(GetCurrentProcessId()), ms);
    std::fflush(stdout);
    return true;
}

// Rounds of a pass alone and a pass beside an idle thread, which goes again before the next
// round: the one-thread pass of each round goes first in even rounds, second in odd ones.
int ThreadRounds(const std::wstring& path, DWORD size, long rounds) {
    const corvale::bench::BareBuffer buffer(size);
    corvale::bench::IdleThreads idle;
    if (corvale::bench::ThreadsOf(GetCurrentProcessId()) != 1) {
        std::fprintf(stderr, "bare_read: this process does not start with one thread\n");
        return 1;
    }
    for (long round = 0; round < rounds; ++round) {
        for (int turn = 0; turn < 2; ++turn) {
            const bool beside = (turn + round) % 2 == 1;
            if (beside && !idle.GrowTo(2)) {
                std::fprintf(stderr, "bare_read: no idle thread could be made\n");
                return 1;
            }
            if (!beside)
                idle.LetGo();
            if (!Pass(path, buffer, size))
                return 1;
        }
    }
    return 0;
}

// Under Wine a look at the queue is a round trip to the Wine server, whose cost depends on
// where that server runs: the program's own look, timed alone, after as long a stretch of
// work as a run's reads between two pauses.
int Looks(long gapMs, long count) {
    // A window, so that the thread has a queue with something behind it, as the program's.
    HWND window = CreateWindowExW(0, L"STATIC", L"", WS_OVERLAPPED, 0, 0, 10, 10, nullptr, nullptr,
                                  GetModuleHandleW(nullptr), nullptr);
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE))
        DispatchMessageW(&msg);
    using corvale::bench::CounterMs;
    for (long look = 0; look < count; ++look) {
        for (const double busyUntil = CounterMs() + static_cast<double>(gapMs);
             CounterMs() < busyUntil;) {
        }
        const double begin = CounterMs();
        corvale::EventsWaiting();
        std::printf("%.1f\n", (CounterMs() - begin) * 1000.0);
    }
    std::fflush(stdout);
    if (window)
        DestroyWindow(window);
    return 0;
}

} // namespace

int wmain(int argc, wchar_t** argv) {
    if (argc == 3 && std::wcscmp(argv[1], L"--cluster") == 0)
        return PrintCluster(argv[2]);
    if (argc == 4 && std::wcscmp(argv[1], L"--look") == 0) {
        const long gapMs = std::wcstol(argv[2], nullptr, 10);
        const long count = std::wcstol(argv[3], nullptr, 10);
        if (gapMs < 0 || count <= 0)
            return Usage();
        return Looks(gapMs, count);
    }
    const bool threads = argc == 5 && std::wcscmp(argv[1], L"--threads") == 0;
    if (argc != 4 && !threads)
        return Usage();
    const int first = threads ? 2 : 1;
    const std::wstring path = argv[first];
    const unsigned long size = std::wcstoul(argv[first + 1], nullptr, 10);
    const long repeats = std::wcstol(argv[first + 2], nullptr, 10);
    if (size == 0 || size > 0x7FFFFFFFul || repeats <= 0)
        return Usage();
    if (threads)
        return ThreadRounds(path, static_cast<DWORD>(size), repeats);
    const corvale::bench::BareBuffer buffer(static_cast<DWORD>(size));
    for (long i = 0; i < repeats; ++i) {
        ULONGLONG total = 0;
        const double ms =
            corvale::bench::BareReadOnce(path, buffer.Data(), static_cast<DWORD>(size), total);
        if (ms < 0)
            return 1;
        std::printf("%.3f %llu\n", ms, total);
        std::fflush(stdout);
    }
    return 0;
}
