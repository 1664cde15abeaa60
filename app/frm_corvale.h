// The program's one window: its controls, focus and enabled states, message boxes, and one
// handler per event. The work itself is done by the subsystems the window owns. Routing and
// the window's life are in frm_corvale.cpp, the controls' commands in frm_corvale_commands.cpp,
// the log's commands in frm_corvale_log.cpp, the memory labels in frm_corvale_memory.cpp.
#pragma once

#include <windows.h>

#include <array>
#include <cstdint>
#include <string>

#include "app/key_guard.h"
#include "app/layout.h"
#include "app/run_input.h"
#include "buffer/buffer_state.h"
#include "errors/fault.h"
#include "log/log_copy_outcome.h"
#include "log/log_model.h"
#include "log/log_view.h"
#include "log/save_log_dialog.h"
#include "memory/memory_status.h"
#include "open/chosen_file.h"
#include "run/read_run.h"
#include "run/run_window.h"
#include "text/catalogue.h"
#include "win/handles.h"

namespace corvale {

// Posted when the size box has lost the focus to another control of the window.
constexpr UINT kMsgCheckBufferSize = WM_APP + 1;

class FrmCorvale : private RunWindow {
  public:
    FrmCorvale() = default;
    FrmCorvale(const FrmCorvale&) = delete;
    FrmCorvale& operator=(const FrmCorvale&) = delete;

    // Creates the window and runs the load sequence; false when the program must end at once.
    bool Create(HINSTANCE instance, int showCommand);
    HWND Window() const { return mHwnd; }

  private:
    // What the window is doing: a command that lets events run must not be entered again,
    // and an exit or a refused close asked for meanwhile waits until it returns.
    enum class Busy { Idle, ChoosingFile, Running };

    static LRESULT CALLBACK WindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
    LRESULT HandleMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);

    // Window events.
    bool Load();
    void OnActivate(WPARAM wParam);
    // A window command, or a mouse press on the frame; true when the window has answered it.
    bool OnSysCommand(WPARAM command);
    bool OnFramePress(bool rightButton, WPARAM hitTest);
    // A mouse press on the log list's frame, its scroll bars; true when it is dropped.
    bool OnLogFramePress(UINT press, WPARAM hitTest);
    // What the run's rule makes of a request during a run; true when it has answered it.
    bool AnswerDuringRun(DuringRun answer);
    void RefuseClose();
    void OnCommand(int id, int code);
    // Whether a click on control id goes through while a run reads.
    bool ReachesRunningRead(int id) const;
    void OnEnterKey();
    void OnMeasureItem(MEASUREITEMSTRUCT& item);

    // Click handlers, one per control.
    void OnByeBye();
    void OnReadFile();
    void OnSelectFile();
    void OnRedo();
    void OnFreeBuffer();
    void OnUpdateMemoryStats();
    void ToggleCheck(ControlId id);
    // A click goes ahead once a size typed in the box has been accepted.
    bool Clicked(int code);

    // Start-up and exit.
    void CreateControls();
    void SetCaptions();
    bool AnotherInstanceRuns();
    void EndProgram();
    void Exit();

    // Size entry.
    void OnSizeBoxKillFocus();
    SizeCheck RunPendingSizeCheck();
    SizeCheck CheckBufferSize();

    // Opening.
    bool ChooseFile();
    void OpenDirectly();
    void OpenByDirectorySearch(const std::wstring& name);

    // The log's context menu and its commands. False when the menu asked for is not the
    // log's.
    bool OnContextMenu(HWND from, LPARAM at);
    void OnLogCommand(int id);
    void CopySelectedLine();
    // The whole log, or the table of its runs: lines, onto the clipboard. failed heads the
    // message when the copy fails; tooLarge, when it is too large, ahead of the save that keeps
    // it whole.
    void CopyLines(LogLineSource& lines, const std::wstring& failed, const std::wstring& tooLarge,
                   const std::wstring& saveCaption);
    // A copy that failed, and what it left on the clipboard.
    void ShowCopyFailed(const LogCopy& copy, const std::wstring& failed);
    // Save log as, or Save runs as: the dialog of kind, then lines into the chosen file; failed
    // heads the message when a try fails.
    void SaveLines(const SaveDialogKind& kind, LogLineSource& lines, const std::wstring& failed);

    // Memory labels: their figures, and their painting (the log's lines are drawn by its
    // list).
    void ShowTotalPhysicalMemory();
    void ShowAvailablePhysicalMemory();
    void ShowMemoryFigure(ControlId label, const std::wstring& lead, uint64_t bytes);
    void OnDrawItem(const DRAWITEMSTRUCT& item);
    // A smaller form of font in which text fits width pixels; empty when font fits as it is.
    UniqueGdi FontToFit(HDC dc, HGDIOBJ font, const std::wstring& text, int width) const;

    void ReportRunTimeError(const RunTimeFault& fault);
    void SetRunControls(bool enabled);

    // What a read run needs of the window.
    void PrepareForRun() override;
    void DisableForRun() override;
    void RefuseDrive(const std::wstring& message) override;
    void ShowBufferSize(int32_t size) override;
    bool RepaintLog() override;
    bool LetEventsRun() override;
    bool StopAsked() const override { return mExitPending; }

    // Helpers.
    HWND Control(ControlId id) const;
    bool IsChecked(ControlId id) const;
    void SetChecked(ControlId id, bool checked);
    // Before a control that holds the focus is disabled, the focus moves to fallback.
    void EnableControl(ControlId id, bool enabled, ControlId fallback = kBtnByeBye);
    void MoveFocus(ControlId id);
    // The focus moves to id, or comes back there when the window is next activated.
    void RestFocusOn(ControlId id);
    // A focus move of the program's own, which must not start a size check.
    void SetFocusQuietly(HWND target);
    std::wstring ControlText(ControlId id) const;
    void SetControlText(ControlId id, const std::wstring& text);
    int ShowMessage(const std::wstring& prompt, const std::wstring& title, UINT type);
    std::wstring Grouped(uint64_t value) const;

    HWND mHwnd = nullptr;
    HINSTANCE mInstance = nullptr;
    std::array<HWND, kControlCount> mControls{};
    UniqueGdi mFont;
    int mDpiX = 96, mDpiY = 96;
    UniqueKernel mInstanceMutex;
    KeyGuard mExitKeys;
    wchar_t mExitAccessKey = 0; // typed without Alt during a run, it presses nothing

    // The subsystems.
    Texts mTexts;
    BufferState mBufferState;
    ChosenFile mFile;
    MemoryStatus mMemoryStatus;
    ReadRun mRun;
    LogModel mLog;
    LogView mLogView{mLog, mTexts};

    // Focus and command bookkeeping.
    HWND mSavedFocus = nullptr;
    bool mSizeCheckPending = false;
    int mOwnFocusMoves = 0; // focus moves of the program's own under way
    Busy mBusy = Busy::Idle;
    bool mExitPending = false;
    bool mCloseRefusalPending = false;
};

} // namespace corvale
