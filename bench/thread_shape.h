// A bare pass run in a process of the program's thread shape. Under Wine on Linux a read in a
// process of more than one thread takes and drops a reference to the file and passes the C
// library's cancellation wrappers, which a process of one thread skips. The program has a
// second thread once its open dialog has been shown (the system's RPC server, idle until
// exit), so a bare pass in a process of one thread would charge the program with a cost a
// Windows user never meets. The bare process is given idle threads until it has as many as
// the program.
#pragma once

#include <windows.h>
#include <tlhelp32.h>

#include <vector>

namespace corvale::bench {

// The threads of a process now, or 0 when they cannot be counted.
inline DWORD ThreadsOf(DWORD processId) {
    HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPTHREAD, 0);
    if (snapshot == INVALID_HANDLE_VALUE)
        return 0;
    THREADENTRY32 entry{};
    entry.dwSize = sizeof entry;
    DWORD count = 0;
    for (BOOL more = Thread32First(snapshot, &entry); more; more = Thread32Next(snapshot, &entry))
        if (entry.th32OwnerProcessID == processId)
            ++count;
    CloseHandle(snapshot);
    return count;
}

// Threads of this process that wait, doing nothing, until they are let go.
class IdleThreads {
  public:
    IdleThreads() : mRelease(CreateEventW(nullptr, TRUE, FALSE, nullptr)) {}
    ~IdleThreads() {
        LetGo();
        CloseHandle(mRelease);
    }
    IdleThreads(const IdleThreads&) = delete;
    IdleThreads& operator=(const IdleThreads&) = delete;

    // Adds idle threads until this process has total threads (none when it has as many).
    // False when a thread could not be made or counted.
    bool GrowTo(DWORD total) {
        for (DWORD now = ThreadsOf(GetCurrentProcessId()); now != 0 && now < total; ++now) {
            HANDLE thread = CreateThread(nullptr, 64 * 1024, &Idle, mRelease,
                                         STACK_SIZE_PARAM_IS_A_RESERVATION, nullptr);
            if (!thread)
                return false;
            mThreads.push_back(thread);
        }
        return ThreadsOf(GetCurrentProcessId()) >= total;
    }
    // Ends every idle thread and waits until each has gone.
    void LetGo() {
        if (mThreads.empty())
            return;
        SetEvent(mRelease);
        for (HANDLE thread : mThreads) {
            WaitForSingleObject(thread, INFINITE);
            CloseHandle(thread);
        }
        mThreads.clear();
        ResetEvent(mRelease);
    }

  private:
    static DWORD WINAPI Idle(void* release) {
        WaitForSingleObject(static_cast<HANDLE>(release), INFINITE);
        return 0;
    }

    HANDLE mRelease;
    std::vector<HANDLE> mThreads;
};

} // namespace corvale::bench
