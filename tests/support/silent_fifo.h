// A FIFO in a test's folder with a writer that holds it open and writes nothing: a read from
// it waits for as long as the writer stays.
#pragma once

#include <windows.h>

#include <string>

namespace corvale::testing {

class SilentFifo {
  public:
    // Made through the Unix shell (Windows has no call that makes one); the writer is this
    // process's own handle, so it goes at the latest when the test process ends.
    explicit SilentFifo(const std::wstring& path);
    ~SilentFifo(); // the writer goes first, so that a read still waiting sees the end
    SilentFifo(const SilentFifo&) = delete;
    SilentFifo& operator=(const SilentFifo&) = delete;

    // The FIFO exists and is held by the writer.
    bool Held() const { return mWriter != INVALID_HANDLE_VALUE; }
    const std::wstring& Path() const { return mPath; }

  private:
    std::wstring mPath;
    std::wstring mUnixPath; // set once the FIFO is asked for: it is removed through the shell too
    HANDLE mWriter = INVALID_HANDLE_VALUE;
};

} // namespace corvale::testing
