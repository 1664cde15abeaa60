// The program held still at one of its read calls, as a debugger holds it: a breakpoint on the
// system's ReadFile in the program's process, taken only by a call that asks for a given number
// of bytes. While it stands there none of its threads runs, so what the test then sees of its
// windows is what they were at that call, however fast or slow the machine.
#pragma once

#include <gtest/gtest.h>

#include <windows.h>

#include <functional>

#include "tests/e2e/driver.h"

namespace corvale::testing {

class ReadCallStop {
  public:
    // Attaches to the program as its debugger and sets the breakpoint; Attached() tells
    // whether both were done. The program stands still at the attach until RunUntilTheCall.
    ReadCallStop(const Program& program, DWORD bytes);
    // Lets the program go on, without the breakpoint and without a debugger.
    ~ReadCallStop();
    ReadCallStop(const ReadCallStop&) = delete;
    ReadCallStop& operator=(const ReadCallStop&) = delete;

    bool Attached() const { return mArmed; }

    // Runs whileStill with every thread of the program still (posted messages then wait in its
    // queue, to be taken in their order once it goes on), lets the program go on and waits
    // until one of its threads calls ReadFile for the number of bytes given. The program then
    // stands still at that call until Release.
    ::testing::AssertionResult RunUntilTheCall(const std::function<void()>& whileStill,
                                               DWORD timeoutMs);
    // The program goes on from the call, which reads as it would have.
    void Release();

  private:
    // Waits for the next debug event; false after timeoutMs or when the program ended.
    bool NextEvent(DEBUG_EVENT& event, DWORD timeoutMs);
    void Continue(const DEBUG_EVENT& event, DWORD status);
    bool WriteCode(unsigned char byte);
    // The bytes the call at the breakpoint asks for, read from the stopped thread.
    bool AskedBytes(HANDLE thread, DWORD& bytes) const;
    // How the stopped thread goes on: from the breakpoint's address or where it stands, for
    // one instruction or on.
    bool Resume(HANDLE thread, bool atBreakpoint, bool singleStep) const;

    DWORD mProcessId;
    HANDLE mProcess;
    DWORD mBytes;
    unsigned char* mAddress = nullptr; // ReadFile in the program's process
    unsigned char mOriginal = 0;
    bool mAttached = false;
    bool mArmed = false;
    DEBUG_EVENT mHeld{}; // the event the program stands still at
    bool mHolding = false;
};

} // namespace corvale::testing
