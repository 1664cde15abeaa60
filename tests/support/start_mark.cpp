// Linked into every test program: its first act, before any test is registered, is to create
// the file named by CORVALE_TEST_STARTED, which tells the script that started it
// (tests/support/start_test_program.sh) that the program really ran. Without the mark that
// script knows the platform never started the program, and only then starts it again.
#include <windows.h>

#include <cstdio>

namespace {

// Priority 101 is the first the toolchain lets a program's code have.
__attribute__((constructor(101))) void MarkStarted() {
    wchar_t path[MAX_PATH];
    const DWORD length = GetEnvironmentVariableW(L"CORVALE_TEST_STARTED", path, ARRAYSIZE(path));
    if (length == 0)
        return;
    // The programs a test starts inherit the variable; only this one answers for its start.
    SetEnvironmentVariableW(L"CORVALE_TEST_STARTED", nullptr);
    HANDLE mark = length < ARRAYSIZE(path) ? CreateFileW(path, GENERIC_WRITE, 0, nullptr,
                                                         CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr)
                                           : INVALID_HANDLE_VALUE;
    if (mark == INVALID_HANDLE_VALUE) {
        // Nothing has run yet: ending here leaves no test half done for a start again.
        std::fprintf(stderr, "the start mark could not be written: code %lu\n", GetLastError());
        std::fflush(stderr);
        ExitProcess(3);
    }
    CloseHandle(mark);
}

} // namespace
