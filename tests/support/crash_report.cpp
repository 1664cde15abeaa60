// Linked into every test program: a crash ends the program at once and says so. Under Wine an
// unhandled exception otherwise starts the prefix's debugger, which holds the program until
// the test's time runs out, and the test's output never says what happened.
#include <windows.h>

#include <cstdio>

namespace {

LONG WINAPI ReportCrash(EXCEPTION_POINTERS* info) {
    const EXCEPTION_RECORD* record = info->ExceptionRecord;
    std::fprintf(stderr, "the test program crashed: exception 0x%08lX at address %p\n",
                 static_cast<unsigned long>(record->ExceptionCode), record->ExceptionAddress);
    if (record->ExceptionCode == EXCEPTION_ACCESS_VIOLATION && record->NumberParameters >= 2)
        std::fprintf(stderr, "(%s address %p)\n",
                     record->ExceptionInformation[0] == 0   ? "reading"
                     : record->ExceptionInformation[0] == 8 ? "executing"
                                                            : "writing",
                     reinterpret_cast<void*>(record->ExceptionInformation[1]));
    std::fflush(stderr);
    TerminateProcess(GetCurrentProcess(), record->ExceptionCode);
    return EXCEPTION_EXECUTE_HANDLER;
}

// Before any test, after the C runtime has set its own filter, which would pass the crash on.
__attribute__((constructor(102))) void CatchCrashes() {
    SetUnhandledExceptionFilter(ReportCrash);
}

} // namespace
