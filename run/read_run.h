// The timed read: the whole file from its first byte, call by call, one log line per call,
// then the elapsed milliseconds.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "buffer/buffer_state.h"
#include "errors/fault.h"
#include "log/log_model.h"
#include "run/clock.h"
#include "run/run_window.h"
#include "run/system_time.h"
#include "text/catalogue.h"
#include "win/handles.h"

namespace corvale {

// How a run ended.
struct RunEnd {
    bool driveRefused = false;         // the drive could not be queried: nothing was read
    std::optional<RunTimeFault> fault; // a fault abandoned the run where it struck
};

class ReadRun {
  public:
    // Times with the machine's own clocks.
    ReadRun() = default;
    // Times with source in their place.
    explicit ReadRun(TimeSource& source) : mTime(&source) {}
    ReadRun(const ReadRun&) = delete;
    ReadRun& operator=(const ReadRun&) = delete;

    // The performance counter where the machine has one, the tick count otherwise.
    void ChooseTimer();

    // Fits the buffer to the drive of path, reads file to its end into log and closes it. A
    // drive refusal or a fault leaves the file open.
    RunEnd Run(UniqueFile& file, const std::wstring& path, BufferState& buffer, const Texts& t,
               LogModel& log, RunWindow& window);

  private:
    void ReadAll(HANDLE file, const std::wstring& path, BufferState& buffer, const Texts& t,
                 LogModel& log, RunWindow& window);

    SystemTime mSystemTime;
    TimeSource* mTime = &mSystemTime;
    Clock mClock{*mTime, 0};
    // What a repaint of the log cost in the last run; a cautious guess before the first.
    int64_t mLastRepaintMs = 30;
};

} // namespace corvale
