// What the window makes of a request that reaches it while a run reads. The system answers
// some requests with a modal loop of its own (the window menu, moving the window, a mouse
// button held on the title bar or the close box): inside a run's pause for events such a loop
// holds the reads, and its whole time would be counted in the run's figure.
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

} // namespace corvale
