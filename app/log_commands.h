// The log's commands: its context menu, the copy of a line, of the whole log or of the table
// of its runs onto the clipboard, Save log as and Save runs as, the runs compared, and the moves
// from run to run.
// The window hands them its log's messages; what they show, they show through the window.
#pragma once

#include <windows.h>

#include <string>

#include "app/run_guard.h"
#include "compare/compare_window.h"
#include "errors/fault.h"
#include "lines_out/copy_outcome.h"
#include "lines_out/save_dialog.h"
#include "log/log_model.h"
#include "log/log_text.h"
#include "log/log_view.h"
#include "text/catalogue.h"

namespace corvale {

class LogCommands {
  public:
    // What the commands need of the window: its message boxes and its report of a fault.
    class Window {
      public:
        virtual int ShowMessage(const std::wstring& prompt, const std::wstring& title,
                                UINT type) = 0;
        virtual void ReportRunTimeError(const RunTimeFault& fault) = 0;

      protected:
        ~Window() = default;
    };

    LogCommands(Window& window, RunGuard& guard, const Texts& t, const LogModel& log, LogView& view,
                CompareWindow& compare)
        : mWindow(window), mGuard(guard), mTexts(t), mLog(log), mView(view), mCompare(compare) {}
    LogCommands(const LogCommands&) = delete;
    LogCommands& operator=(const LogCommands&) = delete;

    // The window that owns the menu and the dialogs, its instance, and the log's list.
    void Attach(HWND owner, HINSTANCE instance, HWND list);

    // A context menu asked for at a point of the screen (or from the keyboard) on the window
    // from; false when from is not the log's list, or the point is on its scroll bars.
    bool OnContextMenu(HWND from, LPARAM at);
    // A command of the menu or of the log's keys. Nothing while another command is under way.
    void OnCommand(int id);
    // The clipboard changed, or the timer that tries again went off: once another program has
    // taken over a text a copy put there, the memory this process still keeps of it goes. Tried
    // again by the timer while another program holds the clipboard open, as programs that
    // follow the clipboard do when it changes, and while a run reads, whose figure it would
    // stretch, or a command is under way.
    void OnClipboardUpdate();
    // The timer's identifier on the window.
    static constexpr UINT_PTR kLetGoTimer = 1;

  private:
    void CopySelectedLine();
    // The whole log, or the table of its runs: lines, onto the clipboard. failed heads the
    // message when the copy fails; tooLarge, when it is too large, ahead of the save that keeps
    // it whole.
    void CopyLines(LineSource& lines, const std::wstring& failed, const std::wstring& tooLarge,
                   const std::wstring& saveCaption);
    // A copy that failed, and what it left on the clipboard.
    void ShowCopyFailed(const LinesCopy& copy, const std::wstring& failed);
    // Save log as, or Save runs as: the dialog of kind, then lines into the chosen file; failed
    // heads the message when a try fails. An exit asked meanwhile saves nothing more.
    void SaveLines(const SaveDialogKind& kind, LineSource& lines, const std::wstring& failed);

    Window& mWindow;
    RunGuard& mGuard;
    const Texts& mTexts;
    const LogModel& mLog;
    LogView& mView;
    CompareWindow& mCompare;
    HWND mOwner = nullptr;
    HINSTANCE mInstance = nullptr;
    HWND mList = nullptr;
    bool mCopyOnClipboard = false; // a copy's text that may still be kept in this process
};

} // namespace corvale
