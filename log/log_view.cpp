#include "log/log_view.h"

#include <windowsx.h>

#include <algorithm>
#include <cwchar>
#include <optional>
#include <utility>

#include "log/log_keys.h"
#include "log/log_menu.h"
#include "win/handles.h"

namespace corvale {

static_assert(kListError == LB_ERR, "the list's answer without a figure as the system gives it");

LogView::LogView(const LogModel& model, const Texts& t)
    : mModel(model), mNumbers(t), mText(model, t, mNumbers) {}

void LogView::UseFont(HFONT font, int dpiX) {
    mFont = font;
    mMargin = MulDiv(2, dpiX, 96);
}

void LogView::Attach(HWND list) {
    mList = list;
    // A list created with LBS_HASSTRINGS would not be owner-data. Added afterwards, the style
    // tells other programs (test drivers, screen readers) that LB_GETTEXT hands over text,
    // and the messages below then answer with it.
    const LONG_PTR style = GetWindowLongPtrW(list, GWL_STYLE);
    SetWindowLongPtrW(list, GWL_STYLE, style | LBS_HASSTRINGS);
    mSubclass.Attach(list, [this](UINT msg, WPARAM wParam, LPARAM lParam) {
        return HandleListMessage(msg, wParam, lParam);
    });
}

void LogView::DropMessagesWhen(std::function<bool(UINT msg, WPARAM wParam)> dropped) {
    mDropped = std::move(dropped);
}

UINT LogView::LineHeight() const {
    // On the screen's DC: the list box that asks is still being created.
    HDC dc = GetDC(nullptr);
    const auto release = ScopeExit([dc] { ReleaseDC(nullptr, dc); });
    const SelectedObject font(dc, mFont);
    TEXTMETRICW metrics{};
    GetTextMetricsW(dc, &metrics);
    return static_cast<UINT>(std::max<LONG>(1, metrics.tmHeight));
}

uint64_t LogView::Lines() const {
    return std::min<uint64_t>(mModel.Count(), LogModel::kListLimit);
}

bool LogView::ShowAll() {
    // Counted and scrolled while drawing is off, so that the list and its scroll bars are
    // drawn once, when drawing comes back on.
    SendMessageW(mList, WM_SETREDRAW, FALSE, 0);
    const LRESULT set = SendMessageW(mList, LB_SETCOUNT, static_cast<WPARAM>(Lines()), 0);
    const bool counted = set != LB_ERR && set != LB_ERRSPACE;
    if (counted)
        mShown = mModel.Count();
    const LRESULT count = SendMessageW(mList, LB_GETCOUNT, 0, 0);
    SendMessageW(mList, LB_SETTOPINDEX, static_cast<WPARAM>(count - 1), 0);
    SendMessageW(mList, WM_SETREDRAW, TRUE, 0);
    RedrawWindow(mList, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    return counted;
}

LRESULT LogView::HandleListMessage(UINT msg, WPARAM wParam, LPARAM lParam) {
    if (mDropped && mDropped(msg, wParam))
        return 0;
    switch (msg) {
    case LB_GETCOUNT:
        return static_cast<LRESULT>(Lines());
    case LB_GETTEXTLEN:
        if (wParam >= Lines())
            return LB_ERR;
        return static_cast<LRESULT>(mText.LineText(wParam).size());
    case LB_GETTEXT: {
        if (wParam >= Lines() || lParam == 0)
            return LB_ERR;
        const std::wstring& line = mText.LineText(wParam);
        // The caller's buffer holds LB_GETTEXTLEN characters and the closing NUL.
        wmemcpy(reinterpret_cast<wchar_t*>(lParam), line.c_str(), line.size() + 1);
        return static_cast<LRESULT>(line.size());
    }
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
        if (OnKeyDown(wParam, lParam))
            return 0;
        break;
    case WM_KEYUP:
    case WM_SYSKEYUP:
        // The release of the key that opened the menu: the system would open it again, or
        // for F10 go to the window's menu.
        if (mMenuKey != 0 && wParam == mMenuKey) {
            mMenuKey = 0;
            return 0;
        }
        break;
    case WM_CONTEXTMENU:
        // The window decides what the menu offers; over the scroll bars they keep their own.
        if ((GET_X_LPARAM(lParam) == -1 && GET_Y_LPARAM(lParam) == -1) ||
            mSubclass.CallPrevious(WM_NCHITTEST, 0, lParam) == HTCLIENT) {
            SendMessageW(GetParent(mList), WM_CONTEXTMENU, wParam, lParam);
            return 0;
        }
        break;
    default:
        break;
    }
    return mSubclass.CallPrevious(msg, wParam, lParam);
}

bool LogView::OnKeyDown(WPARAM key, LPARAM data) {
    mMenuKey = 0;
    auto held = [](int vk) { return GetKeyState(vk) < 0; };
    // Bit 29 of the key data: Alt was down when the key was pressed.
    const bool alt = (data & (LPARAM{1} << 29)) != 0 || held(VK_MENU);
    switch (LogKeyAction(static_cast<unsigned>(key), held(VK_CONTROL), held(VK_SHIFT), alt)) {
    case LogKey::CopyLine:
        // As an accelerator's command, so that the window's run guard sees it.
        SendMessageW(GetParent(mList), WM_COMMAND, MAKEWPARAM(kCmdCopyLine, 1), 0);
        return true;
    case LogKey::PreviousRun:
        // As commands too: a running read keeps its selection where it is.
        SendMessageW(GetParent(mList), WM_COMMAND, MAKEWPARAM(kCmdPreviousRun, 1), 0);
        return true;
    case LogKey::NextRun:
        SendMessageW(GetParent(mList), WM_COMMAND, MAKEWPARAM(kCmdNextRun, 1), 0);
        return true;
    case LogKey::Menu:
        mMenuKey = key;
        // Where the menu opens from the keyboard, the point is -1, -1.
        SendMessageW(GetParent(mList), WM_CONTEXTMENU, reinterpret_cast<WPARAM>(mList),
                     static_cast<LPARAM>(-1));
        return true;
    case LogKey::None:
        break;
    }
    return false;
}

void LogView::DrawItem(const DRAWITEMSTRUCT& item) {
    if (item.itemID == static_cast<UINT>(-1) || item.itemID >= Lines()) {
        // An empty list with the focus shows only the focus frame.
        if (item.itemState & ODS_FOCUS)
            DrawFocusRect(item.hDC, &item.rcItem);
        return;
    }
    if (item.itemAction == ODA_FOCUS) {
        DrawFocusRect(item.hDC, &item.rcItem);
        return;
    }
    const bool selected = (item.itemState & ODS_SELECTED) != 0;
    const int background = selected ? COLOR_HIGHLIGHT : COLOR_WINDOW;
    int foreground = selected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT;
    if ((item.itemState & ODS_DISABLED) && !selected)
        foreground = COLOR_GRAYTEXT;
    FillRect(item.hDC, &item.rcItem, GetSysColorBrush(background));

    const std::wstring& line = mText.LineText(item.itemID);
    RECT area = item.rcItem;
    area.left += mMargin;
    {
        // The DC has its mode, colour and font back before the focus frame is drawn.
        const int oldMode = SetBkMode(item.hDC, TRANSPARENT);
        const COLORREF oldColor = SetTextColor(item.hDC, GetSysColor(foreground));
        const auto restore = ScopeExit([&item, oldMode, oldColor] {
            SetTextColor(item.hDC, oldColor);
            SetBkMode(item.hDC, oldMode);
        });
        const SelectedObject font(item.hDC, mFont);
        DrawTextW(item.hDC, line.c_str(), static_cast<int>(line.size()), &area,
                  DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX | DT_EXPANDTABS | DT_NOCLIP);
    }
    if (item.itemState & ODS_FOCUS)
        DrawFocusRect(item.hDC, &item.rcItem);
}

POINT LogView::KeyboardMenuPoint() const {
    RECT client{};
    RECT item{};
    const LRESULT selected = SendMessageW(mList, LB_GETCURSEL, 0, 0);
    const bool shown = selected != LB_ERR && GetClientRect(mList, &client) &&
                       SendMessageW(mList, LB_GETITEMRECT, static_cast<WPARAM>(selected),
                                    reinterpret_cast<LPARAM>(&item)) != LB_ERR;
    const ListPoint at =
        KeyboardMenuPointIn(shown, item.left, item.bottom, client.top, client.bottom);
    POINT point{at.x, at.y};
    MapWindowPoints(mList, nullptr, &point, 1);
    return point;
}

void LogView::SelectRunEnd(bool previous) {
    const LRESULT selected = SendMessageW(mList, LB_GETCURSEL, 0, 0);
    std::optional<uint64_t> from;
    if (selected != LB_ERR)
        from = static_cast<uint64_t>(selected);
    const std::optional<uint64_t> target = RunEndToSelect(mModel, from, previous);
    if (target && *target < Lines())
        SendMessageW(mList, LB_SETCURSEL, static_cast<WPARAM>(*target), 0);
}

bool LogView::OverLines(POINT screenPoint) const {
    return mSubclass.CallPrevious(WM_NCHITTEST, 0, MAKELPARAM(screenPoint.x, screenPoint.y)) ==
           HTCLIENT;
}

void LogView::SelectLineAt(POINT screenPoint) {
    // The lines are of one height, so the line follows from the top line and the height.
    POINT point = screenPoint;
    MapWindowPoints(nullptr, mList, &point, 1);
    const LRESULT top = SendMessageW(mList, LB_GETTOPINDEX, 0, 0);
    const LRESULT height = SendMessageW(mList, LB_GETITEMHEIGHT, 0, 0);
    const LRESULT count = SendMessageW(mList, LB_GETCOUNT, 0, 0);
    if (const std::optional<uint64_t> line = LineAtClick(point.y, top, height, count))
        SendMessageW(mList, LB_SETCURSEL, static_cast<WPARAM>(*line), 0);
}

} // namespace corvale
