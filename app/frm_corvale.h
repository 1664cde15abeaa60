// The program's one window: its controls, its state and one handler per event.
#pragma once

#include <windows.h>

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "app/layout.h"
#include "buffer/read_buffer.h"
#include "errors/fault.h"
#include "text/catalogue.h"
#include "win/handles.h"

namespace corvale {

// Posted when the size box has lost the focus to another control of the window.
constexpr UINT kMsgCheckBufferSize = WM_APP + 1;

class FrmCorvale {
  public:
    FrmCorvale() = default;
    FrmCorvale(const FrmCorvale&) = delete;
    FrmCorvale& operator=(const FrmCorvale&) = delete;

    // Creates the window and runs the load sequence; false when the program must end at once.
    bool Create(HINSTANCE instance, int showCommand);
    HWND Window() const { return hwnd_; }

  private:
    static LRESULT CALLBACK WindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
    LRESULT HandleMessage(UINT msg, WPARAM wParam, LPARAM lParam);

    // Window events.
    bool Load();
    void OnActivate(WPARAM wParam);
    void OnSysCommandClose();
    void OnClose();
    void OnEndSession();
    void OnCommand(int id, int code);
    void OnEnterKey();
    void OnDrawItem(const DRAWITEMSTRUCT& item);

    // Click handlers, one per control.
    void OnByeBye();
    void OnReadFile();
    void OnSelectFile();
    void OnRedo();
    void OnFreeBuffer();
    void OnUpdateMemoryStats();
    void ToggleCheck(ControlId id);

    // Start-up and exit.
    void CreateControls();
    void SetCaptions();
    bool AnotherInstanceRuns();
    void EndProgram();
    void Exit();

    // Size entry.
    void OnSizeBoxKillFocus();
    enum class SizeCheck { Accepted, Refused, Failed };
    SizeCheck RunPendingSizeCheck();
    SizeCheck CheckBufferSize();

    // Buffer.
    void ApplyBufferSize(int32_t size);
    bool GetDriveGeometry(const std::wstring& letter, DWORD& bytesPerSector, DWORD& freeClusters,
                          DWORD& sectorsPerCluster, DWORD& totalClusters);
    void FitBufferToCluster(DWORD bytesPerSector, DWORD sectorsPerCluster);

    // Opening.
    void OpenByDirectorySearch(const std::wstring& folder, const std::wstring& name);
    void CloseFile();

    // Memory labels.
    void ShowTotalPhysicalMemory();
    void ShowAvailablePhysicalMemory();
    void ShowMemoryFigure(ControlId label, const std::wstring& lead, uint64_t bytes);

    // Errors.
    void ReportRunTimeError(const RunTimeFault& fault);

    // Read run.
    void AppendLogLine(const std::wstring& line);
    void RepaintLog();
    void SetLogRedraw(bool on);
    void SetRunControls(bool enabled);

    // Helpers.
    HWND Control(ControlId id) const;
    bool IsChecked(ControlId id) const;
    void SetChecked(ControlId id, bool checked);
    // Before a control that holds the focus is disabled, the focus moves to fallback.
    void EnableControl(ControlId id, bool enabled, ControlId fallback = kBtnByeBye);
    void MoveFocus(ControlId id);
    std::wstring ControlText(ControlId id) const;
    void SetControlText(ControlId id, const std::wstring& text);
    int ShowMessage(const std::wstring& prompt, const std::wstring& title, UINT type);
    std::wstring Grouped(uint64_t value) const;
    bool PumpEvents();

    HWND hwnd_ = nullptr;
    HINSTANCE instance_ = nullptr;
    std::array<HWND, kControlCount> controls_{};
    UniqueGdi font_;
    int dpiX_ = 96, dpiY_ = 96;
    UniqueKernel instanceMutex_;

    // The window's state.
    Texts t_;
    ReadBuffer mBuffer;
    int32_t mBufferSize = 1048576;
    int32_t mRequestedSize = 0;
    int32_t mDefaultSize = 1048576;
    UniqueFile mFileHandle;
    HWND mListHandle = nullptr;
    bool mHighResTimer = false;
    int64_t mCounterFrequency = 0;
    double mTicksPerSecond = 0;
    bool mRedo = false;
    std::wstring mFilePath;
    std::wstring mFolderPath;
    MEMORYSTATUSEX mMemoryStatus{};
    std::wstring mBadSizeMessage;

    // Focus and command bookkeeping.
    HWND savedFocus_ = nullptr;
    bool sizeCheckPending_ = false;
    int suppressSizeCheck_ = 0; // focus moves of our own that must not start the check
    bool inSelectFile_ = false;
    bool inRun_ = false;
    bool stopRequested_ = false;
    bool exitRequested_ = false;
    bool logRedrawOff_ = false;
    int64_t lastRepaintMs_ = 30; // what a repaint of the log cost in the last run
};

} // namespace corvale
