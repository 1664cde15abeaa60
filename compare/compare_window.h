// The window that shows the runs compared by buffer size: owned by the main window, above it
// and without a taskbar button of its own, resizable, closed by its close box or Esc. It
// follows the log after every run; while a run reads it is disabled, starts no move, size,
// menu or close loop and paints nothing. Ctrl+C and its menu's Copy put it on the clipboard
// as a metafile, a bitmap and text in one opening.
#pragma once

#include <windows.h>

#include "compare/compare_picture.h"
#include "compare/comparison.h"
#include "log/log_model.h"
#include "text/catalogue.h"
#include "win/base_window.h"
#include "win/handles.h"

namespace corvale {

class CompareWindow : private BaseWindow<CompareWindow> {
  public:
    CompareWindow(const Texts& t, const LogModel& log) : mTexts(t), mLog(log), mPicture(t) {}
    CompareWindow(const CompareWindow&) = delete;
    CompareWindow& operator=(const CompareWindow&) = delete;
    ~CompareWindow() { Close(); }

    // Opens it over owner, or brings the open one to the front.
    void Show(HWND owner, HINSTANCE instance);
    // A run begins: disabled, and nothing painted, before the clock starts.
    void BeginRun();
    // The run has ended: usable again, and showing it.
    void EndRun();
    void Close();
    HWND Window() const { return mHwnd; }

  private:
    friend class BaseWindow<CompareWindow>;
    LRESULT HandleMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
    // The log's runs as they are now.
    void Follow();
    void Paint();
    void OnContextMenu(LPARAM at);
    void Copy();
    // The smallest window that cuts no text at the width it has.
    POINT MinimumSize() const;

    const Texts& mTexts;
    const LogModel& mLog;
    ComparePicture mPicture;
    Comparison mComparison; // the log's runs when it last followed them
    UniqueGdi mFont;
    int mDpi = 96;
    bool mRunning = false;
};

} // namespace corvale
