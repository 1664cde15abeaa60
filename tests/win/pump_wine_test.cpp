#include <gtest/gtest.h>

#include <windows.h>

#include "win/pump.h"

namespace corvale {
namespace {

// Windows 2000's QS_ALLINPUT: every kind of queue event that system knows. It refuses the
// whole GetQueueStatus call for any other bit.
constexpr UINT kWindows2000Kinds = 0x00FF;

// The pump asks only what Windows 2000 answers, and still every kind a run's pause must
// let through.
TEST(PumpFlags, QueueKindsAreWindows2000sAndCoverWhatARunLetsThrough) {
    EXPECT_EQ(kPendingEventKinds & ~kWindows2000Kinds, 0u)
        << std::hex << "asks for 0x" << kPendingEventKinds;
    for (UINT kind :
         {QS_KEY, QS_MOUSEMOVE, QS_MOUSEBUTTON, QS_POSTMESSAGE, QS_TIMER, QS_PAINT, QS_SENDMESSAGE})
        EXPECT_EQ(kPendingEventKinds & kind, kind) << std::hex << "kind 0x" << kind;
}

// The call the program makes is answered: a posted message is seen waiting, and no longer
// once the pump has dispatched it.
TEST(PumpFlags, APostedMessageIsSeenWaitingUntilPumped) {
    MSG stale;
    while (PeekMessageW(&stale, nullptr, 0, 0, PM_REMOVE)) {
    }
    ASSERT_FALSE(EventsWaiting());
    ASSERT_TRUE(PostThreadMessageW(GetCurrentThreadId(), WM_APP + 7, 0, 0));
    EXPECT_TRUE(EventsWaiting());
    EXPECT_TRUE(PumpPendingEvents(nullptr));
    EXPECT_FALSE(EventsWaiting());
}

// A window of the program's shape: a parent that goes through the dialog manager, an exit
// button with an access key and a check box that holds the focus, as after a click on it.
class HeldKeyWindow {
  public:
    HeldKeyWindow() {
        WNDCLASSW wc{};
        wc.lpfnWndProc = &HeldKeyWindow::Proc;
        wc.hInstance = GetModuleHandleW(nullptr);
        wc.lpszClassName = L"CorvaleHeldKeyTest";
        RegisterClassW(&wc);
        mParent = CreateWindowExW(WS_EX_CONTROLPARENT, wc.lpszClassName, L"", WS_OVERLAPPED, 0, 0,
                                  300, 200, nullptr, nullptr, wc.hInstance, nullptr);
        SetWindowLongPtrW(mParent, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
        mExit = CreateWindowExW(0, L"BUTTON", L"E&xit", WS_CHILD | WS_VISIBLE | WS_TABSTOP, 0, 0,
                                80, 30, mParent, reinterpret_cast<HMENU>(1), wc.hInstance, nullptr);
        mBox = CreateWindowExW(0, L"BUTTON", L"&Check",
                               WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_CHECKBOX, 0, 40, 80, 30,
                               mParent, reinterpret_cast<HMENU>(2), wc.hInstance, nullptr);
        SetFocus(mBox);
    }
    ~HeldKeyWindow() { DestroyWindow(mParent); }

    HWND Parent() const { return mParent; }
    HWND Box() const { return mBox; }
    int ExitClicks() const { return mExitClicks; }
    int BoxClicks() const { return mBoxClicks; }

  private:
    static LRESULT CALLBACK Proc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
        auto* self = reinterpret_cast<HeldKeyWindow*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
        if (self && msg == WM_COMMAND && HIWORD(wParam) == BN_CLICKED)
            ++(LOWORD(wParam) == 1 ? self->mExitClicks : self->mBoxClicks);
        return DefWindowProcW(hwnd, msg, wParam, lParam);
    }

    HWND mParent = nullptr, mExit = nullptr, mBox = nullptr;
    int mExitClicks = 0, mBoxClicks = 0;
};

// A run's pause holds back the exit's letter typed without Alt: on a control that takes no
// characters the dialog manager would press the exit with it and end the run. Alt and the
// letter, and every other control's letter, still reach their controls.
TEST(PumpHeldKey, ALetterWithoutAltNeverPressesTheExit) {
    struct Case {
        const char* what;
        UINT message;
        wchar_t typed, held;
        int exitClicks, boxClicks;
    };
    const Case cases[] = {
        {"x without Alt, held", WM_CHAR, L'x', L'x', 0, 0},
        {"X (with Shift), held", WM_CHAR, L'X', L'x', 0, 0},
        {"x without Alt, nothing held", WM_CHAR, L'x', 0, 1, 0},
        {"Alt+x, held", WM_SYSCHAR, L'x', L'x', 1, 0},
        {"the check box's letter, held x", WM_CHAR, L'c', L'x', 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        HeldKeyWindow window;
        ASSERT_EQ(GetFocus(), window.Box());
        const LPARAM data = c.message == WM_SYSCHAR ? 0x20000001 : 1;
        ASSERT_TRUE(PostMessageW(window.Box(), c.message, c.typed, data));
        EXPECT_TRUE(PumpPendingEvents(window.Parent(), c.held));
        EXPECT_EQ(window.ExitClicks(), c.exitClicks);
        EXPECT_EQ(window.BoxClicks(), c.boxClicks);
    }
}

} // namespace
} // namespace corvale
