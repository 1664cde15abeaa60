#include <gtest/gtest.h>

#include "app/layout.h"
#include "app/run_guard.h"

namespace corvale {
namespace {

// During a run nothing the user or another program asks of the window's frame may start one
// of the system's loops (the reads would stand still and the figure count the wait), and a
// close must not be lost: it is answered after the run.
TEST(RunGuard, WindowCommandsDuringARun) {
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

TEST(RunGuard, MousePressesOnTheFrameDuringARun) {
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
TEST(RunGuard, MousePressesOnTheLogsFrameDuringARun) {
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

// A message another program sends straight to a control, or the user's wheel and keys on the
// log, during a run. What the user would meet: the log scrolled and repainted inside the timed
// span (the figure grows with every notch), a control's move or scroll loop that holds the
// reads until the mouse is let go, a menu that does the same.
TEST(RunGuard, MessagesToTheControlsDuringARun) {
    constexpr unsigned kMsgKeyUp = 0x0101, kMsgSysKeyDown = 0x0104, kMsgSetText = 0x000C,
                       kMsgLeftUp = 0x0202, kMsgRightDown = 0x0204, kMsgPaint = 0x000F,
                       kMsgNcRightDown = 0x00A4;
    constexpr unsigned kKeyPageUp = 0x21, kKeyDown = 0x28, kKeyTab = 0x09, kKeySpace = 0x20,
                       kKeyF1 = 0x70, kKeyDelete = 0x2E, kKeyX = 0x58;
    constexpr unsigned long long kThumbTrack = 5, kPageUp = 2, kHitClient = 1;
    struct Case {
        const char* what;
        unsigned msg;
        unsigned long long wParam;
        DuringRun log;   // to the log's list
        DuringRun other; // to any other control
    };
    const Case cases[] = {
        {"a scroll bar's page up", kMsgVScroll, kPageUp, DuringRun::Ignore, DuringRun::Ignore},
        {"a scroll bar's thumb dragged", kMsgVScroll, kThumbTrack, DuringRun::Ignore,
         DuringRun::Ignore},
        {"a sideways scroll", kMsgHScroll, kPageUp, DuringRun::Ignore, DuringRun::Ignore},
        {"the wheel", kMsgMouseWheel, 0xFF880000ull, DuringRun::Ignore, DuringRun::Ignore},
        {"the sideways wheel", kMsgMouseHWheel, 0x00780000ull, DuringRun::Ignore,
         DuringRun::Ignore},
        {"a menu asked for", kMsgContextMenu, 0, DuringRun::Ignore, DuringRun::Ignore},
        {"a move", kMsgSysCommand, kCommandMove, DuringRun::Ignore, DuringRun::Ignore},
        {"a move by the mouse", kMsgSysCommand, kCommandMove + kHitCaption, DuringRun::Ignore,
         DuringRun::Ignore},
        {"a size", kMsgSysCommand, kCommandSize, DuringRun::Ignore, DuringRun::Ignore},
        {"the bars' tracking", kMsgSysCommand, kCommandVScroll + 7, DuringRun::Ignore,
         DuringRun::Ignore},
        {"the sideways bar's tracking", kMsgSysCommand, kCommandHScroll, DuringRun::Ignore,
         DuringRun::Ignore},
        {"the keyboard menu", kMsgSysCommand, kCommandKeyMenu, DuringRun::Ignore,
         DuringRun::Ignore},
        {"the mouse menu", kMsgSysCommand, kCommandMouseMenu, DuringRun::Ignore, DuringRun::Ignore},
        {"a close command", kMsgSysCommand, kCommandClose, DuringRun::AfterRun,
         DuringRun::AfterRun},
        {"restore", kMsgSysCommand, 0xF120, DuringRun::Pass, DuringRun::Pass},
        {"a press on a bar", kPressLeft, kHitVerticalBar, DuringRun::Ignore, DuringRun::Ignore},
        {"a double click on a bar", kPressLeftDouble, kHitHorizontalBar, DuringRun::Ignore,
         DuringRun::Ignore},
        {"a press on the client", kPressLeft, kHitClient, DuringRun::Pass, DuringRun::Pass},
        {"a right press on a bar", kMsgNcRightDown, kHitVerticalBar, DuringRun::Pass,
         DuringRun::Pass},
        {"Page Up", kMsgKeyDown, kKeyPageUp, DuringRun::Ignore, DuringRun::Pass},
        {"the down arrow", kMsgKeyDown, kKeyDown, DuringRun::Ignore, DuringRun::Pass},
        {"Tab, for the dialog manager", kMsgKeyDown, kKeyTab, DuringRun::Pass, DuringRun::Pass},
        {"Space", kMsgKeyDown, kKeySpace, DuringRun::Pass, DuringRun::Pass},
        {"F1", kMsgKeyDown, kKeyF1, DuringRun::Pass, DuringRun::Pass},
        {"Delete, past the moving keys", kMsgKeyDown, kKeyDelete, DuringRun::Pass, DuringRun::Pass},
        {"Page Up let go", kMsgKeyUp, kKeyPageUp, DuringRun::Pass, DuringRun::Pass},
        {"Alt and the exit's letter", kMsgSysKeyDown, kKeyX, DuringRun::Pass, DuringRun::Pass},
        {"a character, which looks a line up", kMsgChar, 'a', DuringRun::Ignore, DuringRun::Pass},
        {"a left press on a line", kMsgLeftDown, 0, DuringRun::Ignore, DuringRun::Pass},
        {"a double click on a line", kMsgLeftDouble, 0, DuringRun::Ignore, DuringRun::Pass},
        {"a left button let go", kMsgLeftUp, 0, DuringRun::Pass, DuringRun::Pass},
        {"a right press, whose menu meets the rule for menus", kMsgRightDown, 0, DuringRun::Pass,
         DuringRun::Pass},
        {"a paint", kMsgPaint, 0, DuringRun::Pass, DuringRun::Pass},
        {"a text set", kMsgSetText, 0, DuringRun::Pass, DuringRun::Pass},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(ControlMessageDuringRun(c.msg, c.wParam, true), c.log);
        EXPECT_EQ(ControlMessageDuringRun(c.msg, c.wParam, false), c.other);
    }
}

// What the guard lets reach the window in each of its states. The faults a user would meet: a
// second run or a new open started inside a run's pause, a window menu or a move loop that holds
// the reads, a check box that no longer answers during a run, or a close lost.
TEST(RunGuard, WhatReachesTheWindowInEachState) {
    using Busy = RunGuard::Busy;
    enum Ask { Click, Command, Frame, LogMessage, ControlMessage, Menu };
    struct Case {
        const char* what;
        Busy state;
        Ask ask;
        unsigned long long a; // the control, the command, the message
        unsigned long long b; // enabled, the hit-test code, or the message's wParam
        bool answer;          // reaches (Click), or answered by the guard (the others)
    };
    constexpr unsigned long long kRight = 1, kLeft = 0, kHitClient = 1;
    const Case cases[] = {
        {"idle: Read file", Busy::Idle, Click, kBtnReadFile, 1, true},
        {"idle: the size box", Busy::Idle, Click, kCmbBufferSize, 1, true},
        {"idle: a close, for the window to refuse", Busy::Idle, Command, kCommandClose, 0, false},
        {"idle: the keyboard menu", Busy::Idle, Command, kCommandKeyMenu, 0, false},
        {"idle: the close box pressed", Busy::Idle, Frame, kLeft, kHitClose, false},
        {"idle: the log's bar pressed", Busy::Idle, LogMessage, kPressLeft, kHitVerticalBar, false},
        {"idle: the log scrolled", Busy::Idle, LogMessage, kMsgVScroll, 2, false},
        {"idle: the log's wheel", Busy::Idle, LogMessage, kMsgMouseWheel, 0, false},
        {"idle: a move sent to a button", Busy::Idle, ControlMessage, kMsgSysCommand, kCommandMove,
         false},
        {"idle: a close sent to the log", Busy::Idle, LogMessage, kMsgClose, 0, true},
        {"idle: a close sent to a button", Busy::Idle, ControlMessage, kMsgClose, 0, true},
        {"choosing: a close sent to a control", Busy::Command, ControlMessage, kMsgClose, 0,
         true},
        {"choosing: the log scrolled", Busy::Command, LogMessage, kMsgVScroll, 2, false},
        {"idle: a menu", Busy::Idle, Menu, 0, 0, false},
        {"choosing: the keyboard menu", Busy::Command, Command, kCommandKeyMenu, 0, false},
        {"choosing: a menu", Busy::Command, Menu, 0, 0, false},
        {"running: Exit", Busy::Running, Click, kBtnByeBye, 1, true},
        {"running: Exit, disabled", Busy::Running, Click, kBtnByeBye, 0, true},
        {"running: Read file", Busy::Running, Click, kBtnReadFile, 1, false},
        {"running: Select file", Busy::Running, Click, kBtnSelectFile, 1, false},
        {"running: Free buffer", Busy::Running, Click, kBtnFreeBuffer, 1, false},
        {"running: the size box", Busy::Running, Click, kCmbBufferSize, 1, false},
        {"running: Update memory", Busy::Running, Click, kBtnUpdateMemoryStats, 1, false},
        {"running: Redo, enabled", Busy::Running, Click, kChkRedo, 1, true},
        {"running: Redo, disabled", Busy::Running, Click, kChkRedo, 0, false},
        {"running: Unicode", Busy::Running, Click, kChkUnicode, 1, true},
        {"running: Bypass, disabled", Busy::Running, Click, kChkByPassErrors, 0, false},
        {"running: the keyboard menu", Busy::Running, Command, kCommandKeyMenu, 0, true},
        {"running: a move", Busy::Running, Command, kCommandMove + kHitCaption, 0, true},
        {"running: a close", Busy::Running, Command, kCommandClose, 0, true},
        {"running: minimize", Busy::Running, Command, 0xF020, 0, false},
        {"running: right press on the title bar", Busy::Running, Frame, kRight, kHitCaption, true},
        {"running: the close box pressed", Busy::Running, Frame, kLeft, kHitClose, true},
        {"running: left press on the title bar", Busy::Running, Frame, kLeft, kHitCaption, false},
        {"running: the log's bar pressed", Busy::Running, LogMessage, kPressLeft, kHitVerticalBar,
         true},
        {"running: the log's bar double-clicked", Busy::Running, LogMessage, kPressLeftDouble,
         kHitHorizontalBar, true},
        {"running: the log's frame pressed off its bars", Busy::Running, LogMessage, kPressLeft,
         kHitClient, false},
        {"running: the log scrolled", Busy::Running, LogMessage, kMsgVScroll, 2, true},
        {"running: Page Down in the log", Busy::Running, LogMessage, kMsgKeyDown, 0x22, true},
        {"running: a move sent to the log", Busy::Running, LogMessage, kMsgSysCommand, kCommandMove,
         true},
        {"running: a move sent to a button", Busy::Running, ControlMessage, kMsgSysCommand,
         kCommandMove, true},
        {"running: a close sent to a button", Busy::Running, ControlMessage, kMsgClose, 0, true},
        {"running: a key on a button", Busy::Running, ControlMessage, kMsgKeyDown, 0x22, false},
        {"running: a menu", Busy::Running, Menu, 0, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RunGuard guard;
        guard.SetExitLetter(L'x');
        if (c.state != Busy::Idle) {
            ASSERT_TRUE(guard.Begin(c.state));
        }
        bool answer = false;
        switch (c.ask) {
        case Click:
            answer = guard.Reaches(static_cast<int>(c.a), c.b != 0);
            break;
        case Command:
            answer = guard.AnswerSystemCommand(c.a);
            break;
        case Frame:
            answer = guard.AnswerFramePress(c.a == kRight, c.b);
            break;
        case LogMessage:
        case ControlMessage:
            answer =
                guard.AnswerControlMessage(static_cast<unsigned>(c.a), c.b, c.ask == LogMessage);
            break;
        case Menu:
            answer = guard.RefusesMenus();
            break;
        }
        EXPECT_EQ(answer, c.answer);
    }
}

// What waits for a command to end: an exit asked meanwhile ends the program once it returns,
// a close asked during a run is answered once after it, and no command starts inside another.
TEST(RunGuard, ExitAndCloseAskedDuringACommandWaitForItsEnd) {
    using Busy = RunGuard::Busy;
    RunGuard guard;
    guard.SetExitLetter(L'x');
    EXPECT_TRUE(guard.AskExit()) << "idle, an exit ends the program at once";
    EXPECT_FALSE(guard.ExitPending());
    EXPECT_EQ(guard.HeldLetter(), 0);

    ASSERT_TRUE(guard.Begin(Busy::Running));
    EXPECT_FALSE(guard.Begin(Busy::Command)) << "a command began inside a run";
    EXPECT_FALSE(guard.Begin(Busy::Running)) << "a second run began inside the first";
    EXPECT_EQ(guard.HeldLetter(), L'x');
    // Asked twice: answered once, and only after the run.
    EXPECT_TRUE(guard.AnswerSystemCommand(kCommandClose));
    EXPECT_TRUE(guard.AnswerFramePress(false, kHitClose));
    EXPECT_FALSE(guard.TakeCloseRefusal()) << "a message inside the run";
    guard.End();
    EXPECT_TRUE(guard.TakeCloseRefusal());
    EXPECT_FALSE(guard.TakeCloseRefusal()) << "the close answered twice";
    EXPECT_FALSE(guard.ExitPending());

    // A close another program asks while the folder search lets events run: once, after it.
    ASSERT_TRUE(guard.Begin(Busy::Command));
    guard.AskCloseRefusal();
    guard.AskCloseRefusal();
    EXPECT_FALSE(guard.TakeCloseRefusal()) << "a message inside the search";
    guard.End();
    EXPECT_TRUE(guard.TakeCloseRefusal());
    EXPECT_FALSE(guard.TakeCloseRefusal()) << "the close answered twice";

    ASSERT_TRUE(guard.Begin(Busy::Command));
    EXPECT_EQ(guard.HeldLetter(), 0) << "the letter held outside a run";
    EXPECT_FALSE(guard.AskExit()) << "the window ended under its dialog";
    EXPECT_TRUE(guard.ExitPending());
    guard.End();
    EXPECT_TRUE(guard.ExitPending()) << "the exit asked during the dialog was lost";
    EXPECT_FALSE(guard.TakeCloseRefusal());
}

} // namespace
} // namespace corvale
