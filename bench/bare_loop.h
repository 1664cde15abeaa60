// The bare read loop the program's figure is compared with: the same open flags, the same
// read calls into the same kind of buffer as the program's (committed by VirtualAlloc and
// kept from one pass to the next, as the program keeps its own between runs), no window, no
// log.
#pragma once

#include <windows.h>

#include <cstdio>
#include <string>

namespace corvale::bench {

// The performance counter now, in milliseconds.
inline double CounterMs() {
    LARGE_INTEGER counter, frequency;
    QueryPerformanceCounter(&counter);
    QueryPerformanceFrequency(&frequency);
    return static_cast<double>(counter.QuadPart) * 1000.0 / static_cast<double>(frequency.QuadPart);
}

// A buffer as the program allocates its own: fresh pages from VirtualAlloc, each written once
// as it is made, so that no pass counts their making.
class BareBuffer {
  public:
    explicit BareBuffer(DWORD size)
        : mData(VirtualAlloc(nullptr, size, MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE)) {
        volatile unsigned char* touch = static_cast<unsigned char*>(mData);
        for (DWORD offset = 0; mData && offset < size; offset += 4096)
            touch[offset] = 0;
    }
    ~BareBuffer() {
        if (mData)
            VirtualFree(mData, 0, MEM_RELEASE);
    }
    BareBuffer(const BareBuffer&) = delete;
    BareBuffer& operator=(const BareBuffer&) = delete;
    void* Data() const { return mData; }

  private:
    void* mData;
};

// One timed pass over the whole file, with afterFullRead() called after each read that filled
// the buffer: milliseconds, or a negative figure on failure.
template <typename AfterFullRead>
double BareReadLoop(const std::wstring& path, void* buffer, DWORD size, ULONGLONG& total,
                    AfterFullRead&& afterFullRead) {
    HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                              FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        std::fprintf(stderr, "bare loop: CreateFileW failed, code %lu\n", GetLastError());
        return -1;
    }
    if (!buffer) {
        std::fprintf(stderr, "bare loop: no buffer\n");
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
        afterFullRead();
    }
    QueryPerformanceCounter(&end);
    if (failed)
        std::fprintf(stderr, "bare loop: ReadFile failed, code %lu\n", GetLastError());
    CloseHandle(file);
    if (failed)
        return -1;
    return static_cast<double>(end.QuadPart - start.QuadPart) * 1000.0 /
           static_cast<double>(frequency.QuadPart);
}

// The bare loop itself: nothing between the reads.
inline double BareReadOnce(const std::wstring& path, void* buffer, DWORD size, ULONGLONG& total) {
    return BareReadLoop(path, buffer, size, total, [] {});
}

} // namespace corvale::bench
