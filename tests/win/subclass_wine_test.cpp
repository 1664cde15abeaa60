#include <gtest/gtest.h>

#include <windows.h>

#include <optional>
#include <vector>

#include "win/subclass.h"

namespace corvale {
namespace {

constexpr UINT kTaken = WM_APP + 1;  // the handler answers it
constexpr UINT kPassed = WM_APP + 2; // the handler leaves it to the window
constexpr LRESULT kHandlerAnswer = 42;
constexpr LRESULT kWindowAnswer = 7;
constexpr LONG_PTR kUserData = 0x5EED;

BOOL CALLBACK CountProperty(HWND, LPWSTR, HANDLE, ULONG_PTR counted) {
    ++*reinterpret_cast<int*>(counted);
    return TRUE;
}

int PropertyCount(HWND window) {
    int count = 0;
    EnumPropsExW(window, &CountProperty, reinterpret_cast<LPARAM>(&count));
    return count;
}

// A window of a class of its own, whose procedure notes the messages that reach it and, as
// the window is destroyed, which procedure and how many properties the window has left.
class PlainWindow {
  public:
    PlainWindow() {
        WNDCLASSW wc{};
        wc.lpfnWndProc = &PlainWindow::Proc;
        wc.hInstance = GetModuleHandleW(nullptr);
        wc.lpszClassName = L"CorvaleSubclassTest";
        RegisterClassW(&wc);
        mWindow = CreateWindowExW(0, wc.lpszClassName, L"", WS_OVERLAPPED, 0, 0, 100, 100, nullptr,
                                  nullptr, wc.hInstance, nullptr);
        SetWindowLongPtrW(mWindow, GWLP_USERDATA, kUserData);
        Current() = this;
    }
    ~PlainWindow() {
        // A handler left behind by a fault would crash the rest of the run at the window's end.
        if (mWindow && ProcedureNow() != Procedure())
            SetWindowLongPtrW(mWindow, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(Procedure()));
        Destroy();
        Current() = nullptr;
    }

    HWND Window() const { return mWindow; }
    void Destroy() {
        if (mWindow)
            DestroyWindow(mWindow);
        mWindow = nullptr;
    }
    static WNDPROC Procedure() { return &PlainWindow::Proc; }
    WNDPROC ProcedureNow() const {
        return reinterpret_cast<WNDPROC>(GetWindowLongPtrW(mWindow, GWLP_WNDPROC));
    }

    std::vector<UINT> mSeen;                 // kTaken and kPassed, as they arrived
    std::optional<WNDPROC> mProcedureAtLast; // at WM_NCDESTROY
    std::optional<int> mPropertiesAtLast;    // at WM_NCDESTROY

  private:
    static PlainWindow*& Current() {
        static PlainWindow* current = nullptr;
        return current;
    }
    static LRESULT CALLBACK Proc(HWND window, UINT msg, WPARAM wParam, LPARAM lParam) {
        PlainWindow* self = Current();
        if (self && (msg == kTaken || msg == kPassed)) {
            self->mSeen.push_back(msg);
            return kWindowAnswer;
        }
        if (self && msg == WM_NCDESTROY) {
            self->mProcedureAtLast =
                reinterpret_cast<WNDPROC>(GetWindowLongPtrW(window, GWLP_WNDPROC));
            self->mPropertiesAtLast = PropertyCount(window);
        }
        return DefWindowProcW(window, msg, wParam, lParam);
    }

    HWND mWindow = nullptr;
};

// The handler takes kTaken and leaves the rest to the window; it counts what it is given.
Subclass::Handler Taking(Subclass& subclass, std::vector<UINT>& handled) {
    return [&subclass, &handled](UINT msg, WPARAM wParam, LPARAM lParam) -> LRESULT {
        if (msg == kTaken || msg == kPassed)
            handled.push_back(msg);
        if (msg == kTaken)
            return kHandlerAnswer;
        return subclass.CallPrevious(msg, wParam, lParam);
    };
}

TEST(Subclass, TheHandlerAnswersFirstAndTheWindowGetsTheRest) {
    PlainWindow plain;
    ASSERT_NE(plain.Window(), nullptr);
    const int propertiesBefore = PropertyCount(plain.Window());
    Subclass subclass;
    std::vector<UINT> handled;
    subclass.Attach(plain.Window(), Taking(subclass, handled));
    EXPECT_NE(plain.ProcedureNow(), PlainWindow::Procedure());

    EXPECT_EQ(SendMessageW(plain.Window(), kTaken, 0, 0), kHandlerAnswer);
    EXPECT_EQ(SendMessageW(plain.Window(), kPassed, 0, 0), kWindowAnswer);
    EXPECT_EQ(handled, (std::vector<UINT>{kTaken, kPassed}));
    EXPECT_EQ(plain.mSeen, (std::vector<UINT>{kPassed}));
    // The window's user data is the window's own still.
    EXPECT_EQ(GetWindowLongPtrW(plain.Window(), GWLP_USERDATA), kUserData);
    EXPECT_EQ(PropertyCount(plain.Window()), propertiesBefore + 1);
}

// Once the owner goes, the window answers alone, as before it was attached.
TEST(Subclass, AfterTheOwnerGoesTheWindowHasItsOwnProcedureAgain) {
    PlainWindow plain;
    ASSERT_NE(plain.Window(), nullptr);
    const int propertiesBefore = PropertyCount(plain.Window());
    std::vector<UINT> handled;
    {
        Subclass subclass;
        subclass.Attach(plain.Window(), Taking(subclass, handled));
        ASSERT_EQ(SendMessageW(plain.Window(), kTaken, 0, 0), kHandlerAnswer);
    }
    // Asserted: a message to a window still pointing at the gone handler would crash.
    ASSERT_EQ(plain.ProcedureNow(), PlainWindow::Procedure());
    EXPECT_EQ(PropertyCount(plain.Window()), propertiesBefore);
    handled.clear();
    EXPECT_EQ(SendMessageW(plain.Window(), kTaken, 0, 0), kWindowAnswer);
    EXPECT_TRUE(handled.empty());
    EXPECT_EQ(plain.mSeen, (std::vector<UINT>{kTaken}));
}

// A window destroyed before its owner has its own procedure back, and no property, by the
// time it goes, and the owner's later end finds nothing left to undo.
TEST(Subclass, AWindowDestroyedFirstLeavesNothingOfTheHandlerBehind) {
    PlainWindow plain;
    ASSERT_NE(plain.Window(), nullptr);
    const int propertiesBefore = PropertyCount(plain.Window());
    std::vector<UINT> handled;
    {
        Subclass subclass;
        subclass.Attach(plain.Window(), Taking(subclass, handled));
        plain.Destroy();
        ASSERT_TRUE(plain.mProcedureAtLast.has_value());
        EXPECT_EQ(*plain.mProcedureAtLast, PlainWindow::Procedure());
        EXPECT_EQ(plain.mPropertiesAtLast, propertiesBefore);
    }
    // A window made after takes a handler as the first did.
    PlainWindow next;
    Subclass subclass;
    handled.clear();
    subclass.Attach(next.Window(), Taking(subclass, handled));
    EXPECT_EQ(SendMessageW(next.Window(), kTaken, 0, 0), kHandlerAnswer);
    EXPECT_EQ(handled, (std::vector<UINT>{kTaken}));
}

// Attached again, to another window, the first one is undone.
TEST(Subclass, AttachingAgainLetsTheFirstWindowGo) {
    PlainWindow first;
    std::vector<UINT> handled;
    Subclass subclass;
    subclass.Attach(first.Window(), Taking(subclass, handled));
    const HWND other = CreateWindowExW(0, L"STATIC", L"", 0, 0, 0, 10, 10, nullptr, nullptr,
                                       GetModuleHandleW(nullptr), nullptr);
    ASSERT_NE(other, nullptr);
    subclass.Attach(other, Taking(subclass, handled));
    ASSERT_EQ(first.ProcedureNow(), PlainWindow::Procedure());
    EXPECT_EQ(SendMessageW(other, kTaken, 0, 0), kHandlerAnswer);
    subclass.Detach();
    DestroyWindow(other);
}

} // namespace
} // namespace corvale
