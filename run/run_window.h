// What a read run needs of the window it runs in.
#pragma once

#include <cstdint>
#include <string>

namespace corvale {

class RunWindow {
  public:
    // Paints what is waiting (the area under a dialog just closed), before the clock starts.
    virtual void PaintPending() = 0;
    // The controls that must not act during a run are disabled.
    virtual void DisableForRun() = 0;
    // The drive cannot be queried: the message, and the run goes no further.
    virtual void RefuseDrive(const std::wstring& message) = 0;
    // The buffer was replaced by one of size bytes.
    virtual void ShowBufferSize(int32_t size) = 0;

    virtual void AppendLogLine(const std::wstring& line) = 0;
    // Drawing of the log off, until the next repaint.
    virtual void HoldLog() = 0;
    // The log drawn again, its last line in view.
    virtual void RepaintLog() = 0;

    // Lets pending window events run; false when the program is to end.
    virtual bool LetEventsRun() = 0;
    // An exit has been asked for: no further read call.
    virtual bool StopAsked() const = 0;

  protected:
    ~RunWindow() = default;
};

} // namespace corvale
