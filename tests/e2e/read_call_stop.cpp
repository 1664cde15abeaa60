#include "tests/e2e/read_call_stop.h"

#include <psapi.h>

#include <cwchar>

#include "win/handles.h"

namespace corvale::testing {

namespace {

constexpr unsigned char kBreakpoint = 0xCC;
constexpr DWORD kTrapFlag = 0x100;

// Where a function of a system DLL in this process lies in another process: at the same offset
// from the start of the same DLL there.
unsigned char* AddressInProcess(HANDLE process, const void* own) {
    HMODULE ownModule = nullptr;
    if (!GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS |
                                GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                            static_cast<LPCWSTR>(own), &ownModule))
        return nullptr;
    wchar_t ownName[MAX_PATH] = {};
    if (!GetModuleBaseNameW(GetCurrentProcess(), ownModule, ownName, ARRAYSIZE(ownName)))
        return nullptr;
    HMODULE modules[1024] = {};
    DWORD needed = 0;
    if (!EnumProcessModules(process, modules, sizeof modules, &needed))
        return nullptr;
    const DWORD count = needed / sizeof modules[0];
    for (DWORD i = 0; i < count && i < ARRAYSIZE(modules); ++i) {
        wchar_t name[MAX_PATH] = {};
        if (GetModuleBaseNameW(process, modules[i], name, ARRAYSIZE(name)) &&
            _wcsicmp(name, ownName) == 0)
            return reinterpret_cast<unsigned char*>(modules[i]) +
                   (static_cast<const unsigned char*>(own) -
                    reinterpret_cast<const unsigned char*>(ownModule));
    }
    return nullptr;
}

} // namespace

ReadCallStop::ReadCallStop(const Program& program, DWORD bytes)
    : mProcessId(program.ProcessId()), mProcess(program.Process()), mBytes(bytes) {
    // The program's import of ReadFile leads where this process's does.
    const auto readFile = reinterpret_cast<const void*>(
        GetProcAddress(GetModuleHandleW(L"kernel32.dll"), "ReadFile"));
    mAddress = readFile ? AddressInProcess(mProcess, readFile) : nullptr;
    if (!mAddress || !DebugActiveProcess(mProcessId))
        return;
    mAttached = true;
    // The test ends the program itself; a test that fails with the debugger attached must
    // not take the program down with it before then.
    DebugSetProcessKillOnExit(FALSE);
    // The attach ends with a breakpoint of its own; until it is answered, nothing of the
    // program runs.
    DEBUG_EVENT event{};
    while (NextEvent(event, 10000)) {
        if (event.dwDebugEventCode == EXCEPTION_DEBUG_EVENT &&
            event.u.Exception.ExceptionRecord.ExceptionCode == EXCEPTION_BREAKPOINT) {
            mHeld = event;
            mHolding = true;
            break;
        }
        Continue(event, DBG_CONTINUE);
    }
    if (!mHolding || !ReadProcessMemory(mProcess, mAddress, &mOriginal, 1, nullptr))
        return;
    mArmed = WriteCode(kBreakpoint);
}

ReadCallStop::~ReadCallStop() {
    if (mArmed)
        WriteCode(mOriginal);
    Release();
}

bool ReadCallStop::NextEvent(DEBUG_EVENT& event, DWORD timeoutMs) {
    if (!WaitForDebugEvent(&event, timeoutMs))
        return false;
    switch (event.dwDebugEventCode) {
    case CREATE_PROCESS_DEBUG_EVENT:
        if (event.u.CreateProcessInfo.hFile)
            CloseHandle(event.u.CreateProcessInfo.hFile);
        break;
    case LOAD_DLL_DEBUG_EVENT:
        if (event.u.LoadDll.hFile)
            CloseHandle(event.u.LoadDll.hFile);
        break;
    case EXIT_PROCESS_DEBUG_EVENT:
        Continue(event, DBG_CONTINUE);
        return false;
    default:
        break;
    }
    return true;
}

void ReadCallStop::Continue(const DEBUG_EVENT& event, DWORD status) {
    ContinueDebugEvent(event.dwProcessId, event.dwThreadId, status);
}

bool ReadCallStop::WriteCode(unsigned char byte) {
    DWORD old = 0;
    if (!VirtualProtectEx(mProcess, mAddress, 1, PAGE_EXECUTE_READWRITE, &old))
        return false;
    const bool written = WriteProcessMemory(mProcess, mAddress, &byte, 1, nullptr) != FALSE;
    VirtualProtectEx(mProcess, mAddress, 1, old, &old);
    FlushInstructionCache(mProcess, mAddress, 1);
    return written;
}

bool ReadCallStop::AskedBytes(HANDLE thread, DWORD& bytes) const {
    CONTEXT context{};
    context.ContextFlags = CONTEXT_CONTROL | CONTEXT_INTEGER;
    if (!GetThreadContext(thread, &context))
        return false;
#ifdef _WIN64
    // The third argument, in its register.
    bytes = static_cast<DWORD>(context.R8);
    return true;
#else
    // The return address, then the arguments: the third is the count.
    DWORD stack[4] = {};
    if (!ReadProcessMemory(mProcess, reinterpret_cast<const void*>(context.Esp), stack,
                           sizeof stack, nullptr))
        return false;
    bytes = stack[3];
    return true;
#endif
}

bool ReadCallStop::Resume(HANDLE thread, bool atBreakpoint, bool singleStep) const {
    CONTEXT context{};
    context.ContextFlags = CONTEXT_CONTROL;
    if (!GetThreadContext(thread, &context))
        return false;
    if (atBreakpoint) {
#ifdef _WIN64
        context.Rip = reinterpret_cast<DWORD64>(mAddress);
#else
        context.Eip = reinterpret_cast<DWORD>(mAddress);
#endif
    }
    context.EFlags = singleStep ? context.EFlags | kTrapFlag : context.EFlags & ~kTrapFlag;
    return SetThreadContext(thread, &context) != FALSE;
}

::testing::AssertionResult ReadCallStop::RunUntilTheCall(const std::function<void()>& whileStill,
                                                         DWORD timeoutMs) {
    if (!mArmed || !mHolding)
        return ::testing::AssertionFailure() << "the program is not held at a breakpoint";
    whileStill();
    Continue(mHeld, DBG_CONTINUE);
    mHolding = false;

    const ULONGLONG end = GetTickCount64() + timeoutMs;
    DWORD steppingThread = 0; // a thread let through the call it made, one instruction on
    DEBUG_EVENT event{};
    for (;;) {
        const ULONGLONG now = GetTickCount64();
        if (now >= end || !NextEvent(event, static_cast<DWORD>(end - now)))
            return ::testing::AssertionFailure() << "no read call of " << mBytes << " bytes";
        if (event.dwDebugEventCode != EXCEPTION_DEBUG_EVENT) {
            Continue(event, DBG_CONTINUE);
            continue;
        }
        const EXCEPTION_RECORD& record = event.u.Exception.ExceptionRecord;
        const auto* at = static_cast<unsigned char*>(record.ExceptionAddress);
        const UniqueKernel thread(
            OpenThread(THREAD_GET_CONTEXT | THREAD_SET_CONTEXT, FALSE, event.dwThreadId));
        if (record.ExceptionCode == EXCEPTION_BREAKPOINT &&
            (at == mAddress || at == mAddress + 1)) {
            DWORD bytes = 0;
            const bool wanted = thread && AskedBytes(thread.get(), bytes) && bytes == mBytes;
            // The call goes on from its first instruction, as it would have; another call is
            // let through one instruction, and the breakpoint set again behind it.
            const bool resumed =
                WriteCode(mOriginal) && thread && Resume(thread.get(), true, !wanted);
            if (!resumed || wanted) {
                // Held here; Release lets it go.
                mArmed = !resumed;
                mHeld = event;
                mHolding = true;
                if (!resumed)
                    return ::testing::AssertionFailure()
                           << "the breakpoint could not be taken away";
                return ::testing::AssertionSuccess();
            }
            steppingThread = event.dwThreadId;
            Continue(event, DBG_CONTINUE);
            continue;
        }
        if (record.ExceptionCode == EXCEPTION_SINGLE_STEP && event.dwThreadId == steppingThread) {
            steppingThread = 0;
            if (!thread || !Resume(thread.get(), false, false) || !WriteCode(kBreakpoint)) {
                mHeld = event;
                mHolding = true;
                return ::testing::AssertionFailure() << "the breakpoint could not be set again";
            }
            Continue(event, DBG_CONTINUE);
            continue;
        }
        // Not the test's: the program's own handlers take it as they would without a debugger.
        Continue(event, event.u.Exception.dwFirstChance ? DBG_EXCEPTION_NOT_HANDLED : DBG_CONTINUE);
    }
}

void ReadCallStop::Release() {
    if (mHolding) {
        Continue(mHeld, DBG_CONTINUE);
        mHolding = false;
    }
    if (mAttached) {
        DebugActiveProcessStop(mProcessId);
        mAttached = false;
    }
}

} // namespace corvale::testing
