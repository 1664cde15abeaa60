// What a run does between its read calls: the log's lines, and the repaints and pauses for
// events its pacer asks for.
#pragma once

#include <windows.h>

#include <cstdint>

#include "errors/fault.h"
#include "errors/system_error_text.h"
#include "log/log_model.h"
#include "run/clock.h"
#include "run/pacer.h"
#include "run/run_window.h"
#include "text/catalogue.h"

namespace corvale {

// A line the list cannot count is a fault, never a line lost without a word.
inline void ShowLogOrFault(RunWindow& window) {
    if (!window.RepaintLog())
        throw RunTimeFault(kFaultOutOfMemory);
}

// Turns the read loop's decisions into log records, and paces repaints and events.
class LogSink {
  public:
    LogSink(const Texts& t, LogModel& log, RunWindow& window, Clock& clock, Pacer& pacer)
        : mTexts(t), mLog(log), mWindow(window), mClock(clock), mPacer(pacer) {}

    void Failure(uint32_t code) {
        mLog.AddFailure(CodeLabel::Long, code, SystemErrorText(code, mTexts));
    }
    void ZeroRead(int32_t count) { mLog.AddZeroRead(count); }
    void PerRead(int32_t count, uint32_t bytes) { mLog.AddRead(count, bytes); }
    void ShortRead(uint64_t total, uint64_t size) { mLog.AddShortRead(total, size); }
    bool AfterFullRead() {
        // The tick count is all but free; the clock is read only when the pacer asks for it.
        return mPacer.AfterFullRead(
            GetTickCount(), [this] { return mClock.Now(); },
            [this] { return mWindow.LetEventsRun() && !mWindow.StopAsked(); },
            [this] { ShowLogOrFault(mWindow); });
    }

  private:
    const Texts& mTexts;
    LogModel& mLog;
    RunWindow& mWindow;
    Clock& mClock;
    Pacer& mPacer;
};

} // namespace corvale
