// The program's one window: its controls, focus and enabled states, message boxes, and one
// handler per event. The work is done by the objects the window owns: opening, the size box,
// the log's list and commands, the runs compared, the memory labels, the run's guard, and the
// subsystems below.
// Routing and the window's life are in frm_corvale.cpp, the controls' commands in
// frm_corvale_commands.cpp.
#pragma once

#include <windows.h>

#include <array>
#include <cstdint>
#include <string>

#include "app/control_guard.h"
#include "app/key_guard.h"
#include "app/layout.h"
#include "app/log_commands.h"
#include "app/run_guard.h"
#include "buffer/buffer_state.h"
#include "buffer/size_box.h"
#include "compare/compare_window.h"
#include "compare/rounds.h"
#include "errors/fault.h"
#include "log/log_model.h"
#include "log/log_view.h"
#include "memory/memory_labels.h"
#include "open/chosen_file.h"
#include "open/opening.h"
#include "run/read_run.h"
#include "run/run_window.h"
#include "text/catalogue.h"
#include "win/base_window.h"
#include "win/handles.h"

namespace corvale {

class FrmCorvale : private BaseWindow<FrmCorvale>,
                   private RunWindow,
                   private LogCommands::Window,
                   private Opening::Window,
                   private SizeBox::Window {
  public:
    FrmCorvale() = default;
    FrmCorvale(const FrmCorvale&) = delete;
    FrmCorvale& operator=(const FrmCorvale&) = delete;

    // Creates the window and runs the load sequence; false when the program must end at once,
    // with ExitCode() as its exit code.
    bool Create(HINSTANCE instance, int showCommand);
    // 0 after a refusal the user was shown; the system's code when the window could not be made.
    DWORD ExitCode() const { return mExitCode; }
    HWND Window() const { return mHwnd; }

  private:
    friend class BaseWindow<FrmCorvale>;
    LRESULT HandleMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);

    // Window events.
    bool Load();
    void OnActivate(WPARAM wParam);
    // A window command, or a mouse press on the frame; true when the window has answered it.
    bool OnSysCommand(WPARAM command);
    bool OnFramePress(bool rightButton, WPARAM hitTest);
    void OnCommand(int id, int code);
    // A command of the log's menu or keys, which the log's commands take.
    void OnLogCommand(int id);
    void OnEnterKey();
    void OnMeasureItem(MEASUREITEMSTRUCT& item);
    void OnDrawItem(const DRAWITEMSTRUCT& item);
    // A close asked by another program, or by the window's own close command: refused with
    // the message that points to the exit, once whatever the window was doing has ended.
    void OnClose();
    void RefuseClose();

    // Click handlers, one per control.
    void OnByeBye();
    void OnReadFile();
    void OnSelectFile();
    void OnRedo();
    void OnFreeBuffer();
    void OnUpdateMemoryStats();
    // The comparison's button: each size of the last run's file again, in rounds.
    void OnReadEachSize();
    // One run of those rounds: its size put in force, the file reopened as Redo reopens it,
    // then the run; true when it read to the end.
    bool ReadRoundRun(const RoundRun& run, const std::wstring& path);
    // The run of the open file, and the window usable again after it.
    RunEnd ReadOpenFile();
    void ToggleCheck(ControlId id);
    // A click goes ahead once a size typed in the box has been accepted.
    bool Clicked(int code);

    // Start-up and exit.
    void CreateControls();
    void SetCaptions();
    bool AnotherInstanceRuns();
    bool NoWindow();
    void EndProgram();
    // Once a command that let events run has returned: the exit, or else the refused close,
    // asked meanwhile.
    void AfterCommand();
    void Exit();

    // The size box's check that a focus move asked for.
    SizeCheck RunPendingSizeCheck();

    void SetRunControls(bool enabled);

    // What a read run needs of the window.
    void PrepareForRun() override;
    void DisableForRun() override;
    void RefuseDrive(const std::wstring& message) override;
    void ShowBufferSize(int32_t size) override;
    bool RepaintLog() override;
    bool LetEventsRun() override;
    bool StopAsked() const override { return mGuard.ExitPending(); }

    // What the log's commands, opening and the size box need of the window.
    int ShowMessage(const std::wstring& prompt, const std::wstring& title, UINT type) override;
    void ReportRunTimeError(const RunTimeFault& fault) override;
    bool ExitAsked() const override { return mGuard.ExitPending(); }
    bool UnicodeCalls() const override { return IsChecked(kChkUnicode); }
    bool BypassOpenErrors() const override { return IsChecked(kChkByPassErrors); }
    std::wstring ExitCaption() const override { return ControlText(kBtnByeBye); }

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

    HINSTANCE mInstance = nullptr;
    DWORD mExitCode = 0;
    std::array<HWND, kControlCount> mControls{};
    UniqueGdi mFont;
    int mDpiX = 96, mDpiY = 96;
    UniqueKernel mInstanceMutex;

    // The subsystems, and the window's own objects.
    Texts mTexts;
    BufferState mBufferState;
    ChosenFile mFile;
    ReadRun mRun;
    LogModel mLog;
    RunGuard mGuard;
    ControlGuard mControlGuard{mGuard};
    KeyGuard mExitKeys;
    LogView mLogView{mLog, mTexts};
    CompareWindow mCompare{mTexts, mLog};
    LogCommands mLogCommands{*this, mGuard, mTexts, mLog, mLogView, mCompare};
    MemoryLabels mMemoryLabels{mTexts};
    Opening mOpening{*this, mTexts, mFile, mLog, mLogView};
    SizeBox mSizeBox{*this, mBufferState, mTexts};

    // The focus to come back to when the window is next activated.
    HWND mSavedFocus = nullptr;
};

} // namespace corvale
