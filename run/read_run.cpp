#include "run/read_run.h"

#include <windows.h>

#include <cstring>
#include <new>

#include "buffer/drive_geometry.h"
#include "run/log_sink.h"
#include "run/pacer.h"
#include "run/read_loop.h"
#include "win/nt5_functions.h"

namespace corvale {

namespace {

uint64_t LargeToCount(const LARGE_INTEGER& value) {
    uint64_t count;
    static_assert(sizeof count == sizeof value.QuadPart, "8-byte copy");
    memcpy(&count, &value.QuadPart, sizeof count);
    return count;
}

} // namespace

void ReadRun::ChooseTimer() {
    mClock = corvale::ChooseTimer(*mTime);
}

RunEnd ReadRun::Run(UniqueFile& file, const std::wstring& path, BufferState& buffer, const Texts& t,
                    LogModel& log, RunWindow& window) {
    RunEnd end;
    try {
        // Grown before timing starts.
        buffer.GrowToBufferSize();
        // What the program adds of its own (no second run, no new open meanwhile) is done and
        // painted before the clock starts. Disabling a control and painting it costs more than
        // reading a small file: the run's own controls go off first, so that the paint takes
        // them too and the timed span finds them off already.
        window.DisableForRun();
        window.PrepareForRun();

        mClock.Start();
        window.DisableForRun();

        const std::wstring letter = path.substr(0, 1);
        const std::optional<DriveGeometry> geometry = QueryDriveGeometry(letter, t);
        if (!geometry) {
            window.RefuseDrive(DriveRefusalMessage(t, letter));
            end.driveRefused = true;
            return end;
        }
        if (const std::optional<int32_t> fitted =
                buffer.FitToDrive(geometry->bytesPerSector, geometry->sectorsPerCluster))
            window.ShowBufferSize(*fitted);

        ReadAll(file.get(), path, buffer, t, log, window);
        file.reset();
    } catch (const RunTimeFault& caught) {
        end.fault = caught;
    } catch (const std::bad_alloc&) {
        end.fault = RunTimeFault(kFaultOutOfMemory);
    }
    // A run the fault cut short ends in the log where its lines end.
    if (end.fault)
        log.CutRun(*end.fault);
    return end;
}

void ReadRun::ReadAll(HANDLE file, const std::wstring& path, BufferState& buffer, const Texts& t,
                      LogModel& log, RunWindow& window) {
    SetFilePointer(file, 0, nullptr, FILE_BEGIN);
    LARGE_INTEGER sizeRecord{};
    uint64_t size = 0;
    if (FileSizeEx(file, &sizeRecord))
        size = LargeToCount(sizeRecord);

    log.BeginRun(path, size, buffer.BufferSize());

    // Repaints and events are spaced from the start of the timed span.
    unsigned char* data = buffer.Buffer().Data();
    const DWORD ask = static_cast<DWORD>(buffer.BufferSize());
    Pacer pacer(mClock.UnitsPerSecond(), mLastRepaintMs, mClock.Started(), ask, GetTickCount());
    LogSink sink(t, log, window, mClock, pacer);
    auto read = [file, data, ask]() -> ReadResult {
        DWORD got = 0;
        if (!ReadFile(file, data, ask, &got, nullptr))
            return {false, 0, GetLastError()};
        return {true, got, 0};
    };
    const ReadTally tally = RunReadLoop(read, sink, buffer.BufferSize(), size);
    const ElapsedTime elapsed = mClock.Elapsed();
    mLastRepaintMs = pacer.LastRepaintMs();

    log.EndRun(elapsed.ms, elapsed.seconds, tally.calls, tally.bytes);
    ShowLogOrFault(window);
}

} // namespace corvale
