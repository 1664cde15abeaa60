#include <gtest/gtest.h>

#include "app/run_input.h"

namespace corvale {
namespace {

// During a run nothing the user or another program asks of the window's frame may start one
// of the system's loops (the reads would stand still and the figure count the wait), and a
// close must not be lost: it is answered after the run.
TEST(RunInput, WindowCommandsDuringARun) {
    struct Case {
        const char* what;
        unsigned long long wParam;
        DuringRun answer;
    };
    const Case cases[] = {
        {"F10 or Alt let go: the keyboard menu", kCommandKeyMenu, DuringRun::Ignore},
        {"Alt+Space: the keyboard menu with a space", kCommandKeyMenu, DuringRun::Ignore},
        {"a click on the window's icon", kCommandMouseMenu + kHitSystemMenu, DuringRun::Ignore},
        {"a press on the title bar", kCommandMove + kHitCaption, DuringRun::Ignore},
        {"Move from the window menu", kCommandMove, DuringRun::Ignore},
        {"a press on a sizing border", kCommandSize + 1, DuringRun::Ignore},
        {"the scroll bars' tracking", kCommandVScroll + 7, DuringRun::Ignore},
        {"the scroll bars' tracking", kCommandHScroll + 6, DuringRun::Ignore},
        {"the close box, Alt+F4 or Close", kCommandClose, DuringRun::AfterRun},
        {"a close sent with the low bits set", kCommandClose + 2, DuringRun::AfterRun},
        {"minimize from the task bar", 0xF020, DuringRun::Pass},
        {"restore", 0xF120, DuringRun::Pass},
        {"the screen saver", 0xF140, DuringRun::Pass},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.what << ", 0x" << std::hex << c.wParam);
        EXPECT_EQ(SystemCommandDuringRun(c.wParam), c.answer);
    }
}

TEST(RunInput, MousePressesOnTheFrameDuringARun) {
    constexpr unsigned kHitBorder = 18, kHitNowhere = 0, kHitLeftBorder = 10;
    struct Case {
        const char* what;
        bool right;
        unsigned hitTest;
        DuringRun answer;
    };
    const Case cases[] = {
        {"left press on the close box", false, kHitClose, DuringRun::AfterRun},
        {"right press on the close box", true, kHitClose, DuringRun::Pass},
        {"right press on the title bar: the window menu", true, kHitCaption, DuringRun::Ignore},
        {"right press on the icon: the window menu", true, kHitSystemMenu, DuringRun::Ignore},
        // These go to the window commands above, which the run holds to its rule.
        {"left press on the title bar", false, kHitCaption, DuringRun::Pass},
        {"left press on the icon", false, kHitSystemMenu, DuringRun::Pass},
        {"left press on the border", false, kHitBorder, DuringRun::Pass},
        {"left press on a sizing border", false, kHitLeftBorder, DuringRun::Pass},
        {"right press on the border", true, kHitBorder, DuringRun::Pass},
        {"a press nowhere", false, kHitNowhere, DuringRun::Pass},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(FramePressDuringRun(c.right, c.hitTest), c.answer);
    }
}

// The log's list is a child window: its scroll bars are its frame, and a left press or double
// click on either would be tracked in the system's loop for as long as the button is held.
TEST(RunInput, MousePressesOnTheLogsFrameDuringARun) {
    constexpr unsigned kPressRight = 0xA4, kPressRightDouble = 0xA6, kPressMiddle = 0xA7,
                       kPressMiddleDouble = 0xA9;
    constexpr unsigned kHitBorder = 18, kHitClient = 1, kHitNowhere = 0;
    struct Case {
        const char* what;
        unsigned press;
        unsigned hitTest;
        DuringRun answer;
    };
    const Case cases[] = {
        {"left press on the vertical bar", kPressLeft, kHitVerticalBar, DuringRun::Ignore},
        {"left press on the horizontal bar", kPressLeft, kHitHorizontalBar, DuringRun::Ignore},
        {"double click on the vertical bar", kPressLeftDouble, kHitVerticalBar, DuringRun::Ignore},
        {"double click on the horizontal bar", kPressLeftDouble, kHitHorizontalBar,
         DuringRun::Ignore},
        // No loop: the menu a right press asks for meets the run's rule for menus.
        {"right press on the vertical bar", kPressRight, kHitVerticalBar, DuringRun::Pass},
        {"right double click on the horizontal bar", kPressRightDouble, kHitHorizontalBar,
         DuringRun::Pass},
        {"middle press on the vertical bar", kPressMiddle, kHitVerticalBar, DuringRun::Pass},
        {"middle double click on the horizontal bar", kPressMiddleDouble, kHitHorizontalBar,
         DuringRun::Pass},
        {"left press on the list's border", kPressLeft, kHitBorder, DuringRun::Pass},
        {"left press on the lines", kPressLeft, kHitClient, DuringRun::Pass},
        {"double click nowhere", kPressLeftDouble, kHitNowhere, DuringRun::Pass},
        // The codes of the main window's frame are no bars of the list.
        {"left press on a caption", kPressLeft, kHitCaption, DuringRun::Pass},
        {"left press on a close box", kPressLeft, kHitClose, DuringRun::Pass},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(LogFramePressDuringRun(c.press, c.hitTest), c.answer);
    }
}

} // namespace
} // namespace corvale
