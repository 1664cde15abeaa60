// The bare read loop the program's figure is compared with: the same open flags, the same
// read calls into one buffer, no window, no log.
//
//   bare_read --cluster PATH        prints the cluster size in bytes of PATH's drive
//   bare_read PATH SIZE REPEATS     prints one line per repetition: milliseconds read
#include <windows.h>

#include <cstdio>
#include <cwchar>
#include <string>

namespace {

int Usage() {
    std::fprintf(stderr, "usage: bare_read --cluster PATH | bare_read PATH SIZE REPEATS\n");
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

// One timed pass over the whole file. Returns a negative figure on failure.
double ReadOnce(const std::wstring& path, DWORD size, ULONGLONG& total) {
    HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                              FILE_FLAG_SEQUENTIAL_SCAN | FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        std::fprintf(stderr, "bare_read: CreateFileW failed, code %lu\n", GetLastError());
        return -1;
    }
    // A fresh buffer each pass, as the program allocates its own before it times.
    void* buffer = VirtualAlloc(nullptr, size, MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE);
    if (!buffer) {
        std::fprintf(stderr, "bare_read: VirtualAlloc failed, code %lu\n", GetLastError());
        CloseHandle(file);
        return -1;
    }
    LARGE_INTEGER frequency, start, end;
    QueryPerformanceFrequency(&frequency);
    total = 0;
    bool failed = false;
    QueryPerformanceCounter(&start);
    for (;;) {
        DWORD got = 0;
        if (!ReadFile(file, buffer, size, &got, nullptr)) {
            failed = true;
            break;
        }
        total += got;
        if (got < size)
            break;
    }
    QueryPerformanceCounter(&end);
    if (failed)
        std::fprintf(stderr, "bare_read: ReadFile failed, code %lu\n", GetLastError());
    VirtualFree(buffer, 0, MEM_RELEASE);
    CloseHandle(file);
    if (failed)
        return -1;
    return static_cast<double>(end.QuadPart - start.QuadPart) * 1000.0 /
           static_cast<double>(frequency.QuadPart);
}

} // namespace

int wmain(int argc, wchar_t** argv) {
    if (argc == 3 && std::wcscmp(argv[1], L"--cluster") == 0)
        return PrintCluster(argv[2]);
    if (argc != 4)
        return Usage();
    const std::wstring path = argv[1];
    const unsigned long size = std::wcstoul(argv[2], nullptr, 10);
    const long repeats = std::wcstol(argv[3], nullptr, 10);
    if (size == 0 || size > 0x7FFFFFFFul || repeats <= 0)
        return Usage();
    for (long i = 0; i < repeats; ++i) {
        ULONGLONG total = 0;
        const double ms = ReadOnce(path, static_cast<DWORD>(size), total);
        if (ms < 0)
            return 1;
        std::printf("%.3f %llu\n", ms, total);
        std::fflush(stdout);
    }
    return 0;
}
