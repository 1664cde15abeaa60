// lstTest on screen: an owner-data list box that keeps no strings of its own. It draws the
// lines of the log model, answers the list messages that read text from it, and learns the
// model's line count once per repaint instead of once per line. Its copy and menu keys, and
// its context menu, go to the window as commands.
#pragma once

#include <windows.h>

#include <cstdint>
#include <functional>

#include "log/locale_numbers.h"
#include "log/log_text.h"
#include "log/log_model.h"
#include "text/catalogue.h"
#include "win/subclass.h"

namespace corvale {

class LogView {
  public:
    // The list box's style (with WS_CHILD and WS_VISIBLE): owner-data, owner-drawn lines of
    // one height, scroll bars both ways: the horizontal one over the extent the window sets when
    // it is activated, the vertical one shown from the start (disabled while every line fits).
    // A vertical bar that appeared only once the lines overflow would change the list's frame:
    // under Wine that repaint, inside the first run of each program instance, cost far more than
    // any other (see the README's benchmark). Not LBS_STANDARD: it sorts, and the log must keep its
    // order.
    static constexpr DWORD kListStyle = WS_TABSTOP | WS_VSCROLL | WS_HSCROLL | LBS_NOTIFY |
                                        LBS_NOINTEGRALHEIGHT | LBS_NODATA | LBS_OWNERDRAWFIXED |
                                        LBS_DISABLENOSCROLL;

    LogView(const LogModel& model, const Texts& t);
    LogView(const LogView&) = delete;
    LogView& operator=(const LogView&) = delete;

    // The font the lines are drawn in, and the screen's DPI: set before the list box is
    // created, since its creation asks for the height of a line.
    void UseFont(HFONT font, int dpiX);
    // Takes over the list box, created with kListStyle, that shows the log.
    void Attach(HWND list);
    // Asked of each message to the list, whoever sends it, whether it is dropped: the window
    // knows when a scroll, a key or a press on the scroll bars must leave the list alone.
    void DropMessagesWhen(std::function<bool(UINT msg, WPARAM wParam)> dropped);

    // The height of a line in the font, for the list box's WM_MEASUREITEM.
    UINT LineHeight() const;

    // The list counts every line of the model, scrolls its last line into view and is drawn.
    // False when the list cannot count that many lines.
    bool ShowAll();
    // The list counts fewer lines than the model holds.
    bool Behind() const { return mShown != mModel.Count(); }

    void DrawItem(const DRAWITEMSTRUCT& item);

    // Where the menu opens from the keyboard, on the screen: under the selected line when it
    // is in view, at the list's top left otherwise.
    POINT KeyboardMenuPoint() const;
    // Whether a point of the screen is over the lines, clear of the scroll bars and the frame.
    bool OverLines(POINT screenPoint) const;
    // A right click selects the line under it, so that Copy takes the line the user pointed
    // at.
    void SelectLineAt(POINT screenPoint);
    // Selects the end line of the previous or the next run (RunEndToSelect), in view; nothing
    // moves where there is none.
    void SelectRunEnd(bool previous);

  private:
    LRESULT HandleListMessage(UINT msg, WPARAM wParam, LPARAM lParam);
    // True when the key was the log's own and has been acted on.
    bool OnKeyDown(WPARAM key, LPARAM data);
    // The lines the list answers for: the model's, up to what a list box can count.
    uint64_t Lines() const;

    const LogModel& mModel;
    LocaleNumbers mNumbers;
    LogText mText;
    HWND mList = nullptr;
    HFONT mFont = nullptr;
    std::function<bool(UINT, WPARAM)> mDropped;
    WPARAM mMenuKey = 0; // the key that opened the menu, until it is released
    int mMargin = 2;
    uint64_t mShown = 0;
    // Last, so that the list is let go before anything its messages use.
    Subclass mSubclass;
};

} // namespace corvale
