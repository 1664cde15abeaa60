// Choosing the file to time and opening it: the open dialog until a path comes back or the user
// gives up, then the direct open (with Retry) or the open through a search of the file's folder,
// whose failures go into the log. What it shows, it shows through the window.
#pragma once

#include <windows.h>

#include <string>

#include "errors/fault.h"
#include "log/log_model.h"
#include "log/log_view.h"
#include "open/chosen_file.h"
#include "text/catalogue.h"

namespace corvale {

class Opening {
  public:
    // What opening needs of the window: its message boxes, its report of a fault, its events
    // run once, an exit asked for meanwhile, and the user's choices as they stand when an open
    // is tried.
    class Window {
      public:
        virtual int ShowMessage(const std::wstring& prompt, const std::wstring& title,
                                UINT type) = 0;
        virtual void ReportRunTimeError(const RunTimeFault& fault) = 0;
        virtual bool LetEventsRun() = 0;
        virtual bool ExitAsked() const = 0;
        virtual bool UnicodeCalls() const = 0;
        virtual bool BypassOpenErrors() const = 0;

      protected:
        ~Window() = default;
    };

    Opening(Window& window, const Texts& t, ChosenFile& file, LogModel& log, LogView& view)
        : mWindow(window), mTexts(t), mFile(file), mLog(log), mView(view) {}
    Opening(const Opening&) = delete;
    Opening& operator=(const Opening&) = delete;

    // The window that owns the dialog and the boxes, and its instance.
    void Attach(HWND owner, HINSTANCE instance);

    // Chooses the file (or takes the last one again, with redo) and opens it; true when a file
    // is open. An exit asked for while the dialog or a box is up opens nothing more.
    bool ChooseAndOpen();

  private:
    bool ChooseFile();
    void OpenDirectly();
    void OpenThroughSearch(const std::wstring& name);
    // A failure of the folder search, as the log's record of it.
    void RecordFailure(CodeLabel label, uint32_t code);

    Window& mWindow;
    const Texts& mTexts;
    ChosenFile& mFile;
    LogModel& mLog;
    LogView& mView;
    HWND mOwner = nullptr;
    HINSTANCE mInstance = nullptr;
};

} // namespace corvale
