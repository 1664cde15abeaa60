// What the window is doing, and what it lets through meanwhile. A command that lets events run
// (a dialog, its messages, the folder search, a run's pauses) must not be entered again, and an
// exit or a refused close asked for meanwhile waits until it returns. While a run reads, only
// what cannot hold its reads gets through: the system answers some requests with a modal loop
// of its own (the window menu, moving the window, a mouse button held on the title bar, the
// close box or a scroll bar), and inside a run's pause for events such a loop would hold the
// reads and its whole time be counted in the run's figure.
#pragma once

namespace corvale {

enum class DuringRun {
    Pass,     // handled as at any other time
    Ignore,   // does nothing: the run reads on
    AfterRun, // answered once the run has ended, as a close is
};

// The window commands of WM_SYSCOMMAND (its wParam with the low four bits cleared), the
// hit-test codes of the frame and the mouse presses on it that matter here, as the system
// numbers them.
constexpr unsigned kCommandSize = 0xF000;
constexpr unsigned kCommandMove = 0xF010;
constexpr unsigned kCommandClose = 0xF060;
constexpr unsigned kCommandVScroll = 0xF070;
constexpr unsigned kCommandHScroll = 0xF080;
constexpr unsigned kCommandMouseMenu = 0xF090;
constexpr unsigned kCommandKeyMenu = 0xF100;
constexpr unsigned kHitCaption = 2;
constexpr unsigned kHitSystemMenu = 3;
constexpr unsigned kHitHorizontalBar = 6;
constexpr unsigned kHitVerticalBar = 7;
constexpr unsigned kHitClose = 20;
constexpr unsigned kPressLeft = 0x00A1;       // WM_NCLBUTTONDOWN
constexpr unsigned kPressLeftDouble = 0x00A3; // WM_NCLBUTTONDBLCLK

// The messages to a control that matter here, and the keys that move through the log's lines,
// as the system numbers them.
constexpr unsigned kMsgClose = 0x0010;       // WM_CLOSE
constexpr unsigned kMsgContextMenu = 0x007B; // WM_CONTEXTMENU
constexpr unsigned kMsgKeyDown = 0x0100;     // WM_KEYDOWN
constexpr unsigned kMsgChar = 0x0102;        // WM_CHAR
constexpr unsigned kMsgSysCommand = 0x0112;  // WM_SYSCOMMAND
constexpr unsigned kMsgHScroll = 0x0114;     // WM_HSCROLL
constexpr unsigned kMsgVScroll = 0x0115;     // WM_VSCROLL
constexpr unsigned kMsgLeftDown = 0x0201;    // WM_LBUTTONDOWN
constexpr unsigned kMsgLeftDouble = 0x0203;  // WM_LBUTTONDBLCLK
constexpr unsigned kMsgMouseWheel = 0x020A;  // WM_MOUSEWHEEL
constexpr unsigned kMsgMouseHWheel = 0x020E; // WM_MOUSEHWHEEL
constexpr unsigned kFirstMoveKey = 0x21;     // VK_PRIOR, then VK_NEXT, VK_END, VK_HOME,
constexpr unsigned kLastMoveKey = 0x28;      // VK_LEFT, VK_UP, VK_RIGHT and VK_DOWN

// A window command during a run, from the user's keys and mouse or from another program: the
// menus and the loops that move, size or scroll the window do nothing, a close is answered
// after the run, anything else goes ahead.
DuringRun SystemCommandDuringRun(unsigned long long wParam);

// A mouse button pressed on the window's frame during a run. The system would track a left
// press on the close box, and a right press on the title bar or its icon, in a loop of its own
// until the button is let go: the close box's press is taken as the close at once, the right
// press does nothing. Every other press goes ahead (its commands meet the rule above).
DuringRun FramePressDuringRun(bool rightButton, unsigned long long hitTest);

// A mouse press on the frame of the log's list during a run, as its message (a button down or
// a double click) and hit-test code: the list is a child window, and its scroll bars are its
// frame. The system would track a left press or double click on either bar (its arrows, track
// or thumb) in a loop of its own until the button is let go: it does nothing. Every other press
// goes ahead: no other button starts a loop there, and the menu the right one asks for meets
// the run's rule for menus.
DuringRun LogFramePressDuringRun(unsigned press, unsigned long long hitTest);

// A message to one of the window's controls during a run (the log's list, the size box and its
// parts, a button, a check box, a label), from the user's devices or sent by another program
// straight to that control, which the window's own handler never sees: its window commands
// meet the rule above; a scroll, a turn of the wheel, a menu and a press on a scroll bar do
// nothing. The log, which shows the run's last lines at every repaint, also takes no key that
// moves through its lines, no character (which would look a line up) and no left press on a
// line (whose tracking scrolls when the mouse leaves it): each would repaint it inside the
// timed span and buy nothing.
DuringRun ControlMessageDuringRun(unsigned msg, unsigned long long wParam, bool log);

// The window's guard: what it is doing, what waits for that to end, and the rules above.
class RunGuard {
  public:
    // Command: a command that lets events run (a dialog, its messages, the folder search).
    enum class Busy { Idle, Command, Running };

    // The exit button's access key: typed without Alt while a run reads, it presses nothing.
    void SetExitLetter(wchar_t letter) { mExitLetter = letter; }

    bool Idle() const { return mBusy == Busy::Idle; }
    bool Running() const { return mBusy == Busy::Running; }
    // A command that lets events run begins (false, and nothing changes, while another one is
    // under way), and ends.
    bool Begin(Busy what);
    void End() { mBusy = Busy::Idle; }

    // Whether a click on a control reaches the window: while a run reads, only the exit and the
    // enabled check boxes, whatever the controls look like (a disabled control can still be sent
    // a click); a check box changes only what the next open or run does.
    bool Reaches(int controlId, bool enabled) const;
    // A window command, a press on the window's frame, a message to one of its controls: true
    // when the guard has answered it, and the window or the control is to do nothing more with
    // it. A control is never closed, at any time: its close would destroy it, and only the
    // window ends.
    bool AnswerSystemCommand(unsigned long long command);
    bool AnswerFramePress(bool rightButton, unsigned long long hitTest);
    bool AnswerControlMessage(unsigned msg, unsigned long long wParam, bool log);
    // While a run reads no menu opens, the system's own included.
    bool RefusesMenus() const { return Running(); }

    // An exit asked for: true when the program may end now; otherwise it ends once the command
    // under way has returned.
    bool AskExit();
    bool ExitPending() const { return mExitPending; }
    // A close asked for while a command lets events run: refused once the command has ended.
    void AskCloseRefusal() { mCloseRefusalPending = true; }
    // Once the command under way has ended: whether a close was asked during it, to be answered
    // now, once however often it was asked.
    bool TakeCloseRefusal();
    // The letter that presses nothing: the exit's access key while a run reads, 0 otherwise.
    wchar_t HeldLetter() const { return Running() ? mExitLetter : 0; }

  private:
    bool Answer(DuringRun answer);

    Busy mBusy = Busy::Idle;
    bool mExitPending = false;
    bool mCloseRefusalPending = false;
    wchar_t mExitLetter = 0;
};

} // namespace corvale
