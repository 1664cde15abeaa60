// The timed read: the whole file, call by call, one log line per call.
#include <algorithm>
#include <new>

#include "app/frm_corvale.h"
#include "errors/system_error_text.h"
#include "run/log_lines.h"
#include "text/number_format.h"

namespace corvale {

namespace {

// The log is repainted at most ten times a second, and events run every 20 ms: often
// enough for the eye and the hand, rarely enough not to be what the run measures.
constexpr int kRepaintsPerSecond = 10;
constexpr int kPumpsPerSecond = 50;
// Where painting is slow (under Wine a repaint with its scroll bars takes over 10 ms), the
// repaints are spaced so that they take at most a 25th of the run.
constexpr int kRepaintShareDivisor = 25;

uint64_t LargeToCount(const LARGE_INTEGER& value) {
    uint64_t count;
    static_assert(sizeof count == sizeof value.QuadPart, "8-byte copy");
    memcpy(&count, &value.QuadPart, sizeof count);
    return count;
}

} // namespace

void FrmCorvale::AppendLogLine(const std::wstring& line) {
    SendMessageW(mListHandle, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(line.c_str()));
}

void FrmCorvale::SetLogRedraw(bool on) {
    SendMessageW(mListHandle, WM_SETREDRAW, on ? TRUE : FALSE, 0);
    logRedrawOff_ = !on;
}

void FrmCorvale::RepaintLog() {
    // Scrolled while its drawing is still off, so that the scroll bars are drawn once, when
    // drawing comes back on; WM_SETREDRAW alone does not repaint the lines.
    const LRESULT count = SendMessageW(mListHandle, LB_GETCOUNT, 0, 0);
    SendMessageW(mListHandle, LB_SETTOPINDEX, static_cast<WPARAM>(count - 1), 0);
    SetLogRedraw(true);
    RedrawWindow(mListHandle, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

void FrmCorvale::SetRunControls(bool enabled) {
    EnableControl(kBtnUpdateMemoryStats, enabled);
    EnableControl(kLblAvailablePhysicalMemory, enabled);
    EnableControl(kLblTotalPhysicalMemory, enabled);
    EnableControl(kCmbBufferSize, enabled);
    EnableControl(kBtnFreeBuffer, enabled);
    EnableControl(kLblBufferSize, enabled);
}

void FrmCorvale::OnReadFile() {
    if (inRun_ || inSelectFile_ || !mFileHandle)
        return;
    mRedo = IsChecked(kChkRedo);
    inRun_ = true;
    stopRequested_ = false;

    const bool highRes = mHighResTimer;
    // Without the counter, the tick count extended to 64 bits keeps the spacing of repaints
    // right across a wrap; its low 32 bits stay the tick count the elapsed time comes from.
    uint32_t lastTick = GetTickCount();
    int64_t ticks = lastTick;
    auto now = [highRes, &lastTick, &ticks]() -> int64_t {
        if (highRes) {
            LARGE_INTEGER counter;
            QueryPerformanceCounter(&counter);
            return counter.QuadPart;
        }
        const uint32_t tick = GetTickCount();
        ticks += static_cast<uint32_t>(tick - lastTick);
        lastTick = tick;
        return ticks;
    };
    const int64_t unitsPerSecond = highRes ? mCounterFrequency : 1000;

    std::optional<RunTimeFault> fault;
    bool refused = false;
    try {
        // Grown before timing starts.
        if (mBuffer.Size() < mBufferSize)
            mBuffer = ReadBuffer::Allocate(mBufferSize);

        // Paint what is waiting (the area under a dialog just closed) before the clock starts.
        UpdateWindow(hwnd_);

        const int64_t start = now();

        // No read call may use a closed or replaced handle, and no run may start inside
        // this one.
        EnableControl(kBtnReadFile, false);
        EnableControl(kBtnSelectFile, false);
        SetRunControls(false);

        DWORD bytesPerSector = 0, freeClusters = 0, sectorsPerCluster = 0, totalClusters = 0;
        if (GetDriveGeometry(mFilePath.substr(0, 1), bytesPerSector, freeClusters,
                             sectorsPerCluster, totalClusters)) {
            SetRunControls(true);
            EnableControl(kBtnSelectFile, true);
            EnableControl(kBtnReadFile, true);
            MoveFocus(kBtnReadFile);
            refused = true;
        } else {
            FitBufferToCluster(bytesPerSector, sectorsPerCluster);

            HANDLE file = mFileHandle.get();
            SetFilePointer(file, 0, nullptr, FILE_BEGIN);
            LARGE_INTEGER sizeRecord{};
            uint64_t size = 0;
            if (GetFileSizeEx(file, &sizeRecord))
                size = LargeToCount(sizeRecord);

            LogLines lines(t_);
            SetLogRedraw(false);
            AppendLogLine(lines.Path(mFilePath));
            AppendLogLine(lines.Size(FormatByPattern(size, t_.fmtCount)));

            // Nearly every read delivers the same count: format it once.
            uint32_t formattedBytes = 0;
            std::wstring bytesText;
            int64_t lastRepaint = start;
            int64_t lastPump = start;
            const int64_t minRepaintInterval = unitsPerSecond / kRepaintsPerSecond;
            // Spaced by what a repaint cost in the last run (before the first, a cautious guess).
            const int64_t lastCost = lastRepaintMs_ * unitsPerSecond / 1000;
            int64_t repaintInterval = std::max(minRepaintInterval, lastCost * kRepaintShareDivisor);
            const int64_t pumpInterval = unitsPerSecond / kPumpsPerSecond;

            struct Sink {
                FrmCorvale& self;
                LogLines& lines;
                uint32_t& formattedBytes;
                std::wstring& bytesText;
                int64_t& lastRepaint;
                int64_t& lastPump;
                int64_t& repaintInterval;
                int64_t minRepaintInterval, pumpInterval;
                decltype(now)& clock;

                void Failure(uint32_t code) {
                    self.AppendLogLine(lines.Failure(self.t_.txtCodeLabelLong, code,
                                                     SystemErrorText(code, self.t_)));
                }
                void ZeroRead(int32_t count) { self.AppendLogLine(lines.ZeroRead(count)); }
                void PerRead(int32_t count, uint32_t bytes) {
                    if (bytesText.empty() || bytes != formattedBytes) {
                        bytesText = FormatByPattern(static_cast<uint64_t>(bytes), self.t_.fmtCount);
                        formattedBytes = bytes;
                    }
                    self.AppendLogLine(lines.PerRead(count, bytesText));
                }
                void ShortRead(uint64_t total, uint64_t size) {
                    self.AppendLogLine(lines.ShortRead(FormatByPattern(total, self.t_.fmtCount),
                                                       FormatByPattern(size, self.t_.fmtCount)));
                }
                bool AfterFullRead() {
                    const int64_t t = clock();
                    if (t - lastRepaint >= repaintInterval) {
                        self.RepaintLog();
                        self.SetLogRedraw(false);
                        lastRepaint = clock();
                        const int64_t cost = lastRepaint - t;
                        repaintInterval = std::max(minRepaintInterval, cost * kRepaintShareDivisor);
                        self.lastRepaintMs_ = std::max<int64_t>(
                            1, cost * 1000 / (self.mHighResTimer ? self.mCounterFrequency : 1000));
                    }
                    if (t - lastPump >= pumpInterval) {
                        self.PumpEvents();
                        lastPump = clock();
                    }
                    return !self.stopRequested_;
                }
            } sink{*this,    lines,           formattedBytes,     bytesText,    lastRepaint,
                   lastPump, repaintInterval, minRepaintInterval, pumpInterval, now};

            unsigned char* buffer = mBuffer.Data();
            const DWORD ask = static_cast<DWORD>(mBufferSize);
            auto read = [file, buffer, ask]() -> ReadResult {
                DWORD got = 0;
                if (!ReadFile(file, buffer, ask, &got, nullptr))
                    return {false, 0, GetLastError()};
                return {true, got, 0};
            };
            RunReadLoop(read, sink, mBufferSize, size);

            double ms;
            if (highRes) {
                LARGE_INTEGER end;
                QueryPerformanceCounter(&end);
                ms = ElapsedMsFromCounter(end.QuadPart - start, mTicksPerSecond);
            } else {
                ms = ElapsedMsFromTicks(static_cast<uint32_t>(start), GetTickCount());
            }
            AppendLogLine(lines.Elapsed(FormatByPattern(ms, t_.fmtElapsed)));
            RepaintLog();
            CloseFile();
        }
    } catch (const RunTimeFault& caught) {
        fault = caught;
    } catch (const std::bad_alloc&) {
        fault = RunTimeFault(kFaultOutOfMemory);
    }

    if (logRedrawOff_)
        RepaintLog();
    if (!refused) {
        // Wind-up: the window is usable again, whatever happened.
        if (fault)
            ReportRunTimeError(*fault);
        EnableControl(kChkRedo, true);
        SetRunControls(true);
        EnableControl(kBtnSelectFile, true);
        EnableControl(kBtnReadFile, false, kBtnSelectFile);
        if (!fault)
            MoveFocus(kBtnSelectFile);
    }
    inRun_ = false;
    if (exitRequested_)
        Exit();
}

} // namespace corvale
