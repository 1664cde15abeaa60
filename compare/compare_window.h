// The window that shows the runs compared by buffer size: owned by the main window, above it
// and without a taskbar button of its own, resizable, closed by its close box or Esc. It
// follows the log after every run; while a run reads it is disabled, starts no move, size,
// menu or close loop and paints nothing. Ctrl+C and its menu's Copy put it on the clipboard
// as a metafile, a bitmap and text in one opening. Above the picture, a button and a count
// ask for the last run's file to be read again at each size it shows, in rounds: the window
// checks the count and tells its owner, which makes the runs; between two of them it shows
// its rows so far and which run comes next.
#pragma once

#include <windows.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "compare/compare_picture.h"
#include "compare/comparison.h"
#include "log/log_model.h"
#include "text/catalogue.h"
#include "win/base_window.h"
#include "win/handles.h"

namespace corvale {

// Posted to the owner when the button asks for each size again, its count accepted: the owner
// takes what was asked with TakeRoundsAsked.
constexpr UINT kMsgReadEachSize = WM_APP + 2;

// Each size of a file again: the file, its sizes smallest first, and the count of rounds.
struct RoundsAsked {
    std::wstring path;
    std::vector<int32_t> sizes;
    int rounds = 0;
};

class CompareWindow : private BaseWindow<CompareWindow> {
  public:
    CompareWindow(const Texts& t, const LogModel& log) : mTexts(t), mLog(log), mPicture(t) {}
    CompareWindow(const CompareWindow&) = delete;
    CompareWindow& operator=(const CompareWindow&) = delete;
    ~CompareWindow() { Close(); }

    // Each control the window makes is handed to hold as it is made, so that the owner holds
    // its messages to the owner's rules.
    void HoldControlsWith(std::function<void(HWND)> hold) { mHold = std::move(hold); }
    // Opens it over owner, or brings the open one to the front.
    void Show(HWND owner, HINSTANCE instance);
    // A run begins: disabled, and nothing painted, before the clock starts.
    void BeginRun();
    // Between two runs of a sequence, still disabled: the rows so far and next, the run that
    // comes next, painted now.
    void ShowBetweenRuns(const std::wstring& next);
    // The run, or the sequence of runs, has ended: usable again, and showing it.
    void EndRun();
    // What the button last asked for, once; nothing when it asked for nothing since.
    std::optional<RoundsAsked> TakeRoundsAsked();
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
    // The button, its count and the run next, in a strip above the picture.
    void MakeControls(HINSTANCE instance);
    int MinClientWidth(HDC dc) const;
    // The button pressed: the count checked, then what it asks for told to the owner.
    void OnReadEachSize();
    // The count's text checked; a refused one is put back to the first count, and said.
    bool CheckCount();
    // The button asks only for a file the comparison shows rows for.
    std::vector<int32_t> SizesOfLastRun() const;

    const Texts& mTexts;
    const LogModel& mLog;
    ComparePicture mPicture;
    Comparison mComparison; // the log's runs when it last followed them
    UniqueGdi mFont;
    int mDpi = 96;
    bool mRunning = false;
    bool mUnpainted = false; // a run reads: nothing is painted
    std::function<void(HWND)> mHold;
    HWND mButton = nullptr, mCountLabel = nullptr, mCountBox = nullptr, mNextLabel = nullptr;
    int mStrip = 0;      // the controls' strip, above the picture
    int mStripWidth = 0; // as wide as its controls and their gaps
    bool mCountCheckPending = false;
    std::optional<RoundsAsked> mAsked;
};

} // namespace corvale
