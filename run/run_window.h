// What a read run needs of the window it runs in.
#pragma once

#include <cstdint>
#include <string>

namespace corvale {

class RunWindow {
  public:
    // The controls that must not act during a run are disabled and the focus leaves them:
    // before the clock starts, so that the timed span carries none of their repaint, and
    // again once it runs (when they are off already).
    virtual void DisableForRun() = 0;
    // Before the clock starts, after DisableForRun: the controls that could start a second run
    // or replace the file are disabled, the focus rests on the log, and everything waiting
    // (the controls just disabled too) is painted.
    virtual void PrepareForRun() = 0;
    // The drive cannot be queried: the message, and the run goes no further.
    virtual void RefuseDrive(const std::wstring& message) = 0;
    // The buffer was replaced by one of size bytes.
    virtual void ShowBufferSize(int32_t size) = 0;

    // The log shows every line it holds, its last line in view; false when the list cannot
    // count that many lines.
    virtual bool RepaintLog() = 0;

    // Lets pending window events run; false when the program is to end.
    virtual bool LetEventsRun() = 0;
    // An exit has been asked for: no further read call.
    virtual bool StopAsked() const = 0;

  protected:
    ~RunWindow() = default;
};

} // namespace corvale
