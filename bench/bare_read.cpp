// The bare read loop on its own, and the cluster size the program fits its buffer to.
//
//   bare_read --cluster PATH        prints the cluster size in bytes of PATH's drive
//   bare_read PATH SIZE REPEATS     prints one line per repetition: milliseconds read
#include <windows.h>

#include <cstdio>
#include <cwchar>
#include <string>

#include "bench/bare_loop.h"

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
