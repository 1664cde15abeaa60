// Input as the user's keyboard and mouse give it: through the system's input queue
// (SendInput), to the window in front. Unlike posted messages, it reaches the system's own
// loops (the window menu, moving the window) and the dialog manager's keys as a user's does.
#pragma once

#include <windows.h>

#include "tests/e2e/driver.h"

namespace corvale::testing::devices {

// Puts the program's window in front, where the keyboard's input goes; false when it does
// not come to the front.
bool BringToFront(const Program& program);

void KeyDown(WORD virtualKey);
void KeyUp(WORD virtualKey);
// A key pressed and let go.
void Press(WORD virtualKey);
// A key pressed and let go while modifier (VK_MENU, VK_SHIFT, ...) is held.
void PressWith(WORD modifier, WORD virtualKey);

// The pointer moved to a point of the screen, and the left or right button pressed or let go
// there.
void MoveTo(POINT screen);
void Button(bool right, bool down);
// The wheel turned by notches where the pointer is: up (away from the user) when positive.
void Wheel(int notches);
// Moves there, then a left click.
void ClickAt(POINT screen);

// Points of the screen: the middle of a control, of the title bar (clear of its icon and
// box), of the window's icon at its left end and of the close box at its right end.
POINT MiddleOf(HWND window);
POINT TitleBarPoint(HWND main);
POINT IconPoint(HWND main);
POINT CloseBoxPoint(HWND main);

// The parts of a list box's scroll bars, which lie in its frame, right of its lines and below
// them.
enum class BarPart {
    VerticalThumb, // while the list shows its last line: the thumb at the foot of its track
    VerticalTrack, // the track at its head, above that thumb
    UpArrow,
    DownArrow,
    HorizontalThumb, // while the list shows its lines from their start: at the head of its track
    HorizontalTrack, // the track at its foot, right of that thumb
    RightArrow,
};
POINT BarPoint(HWND list, BarPart part);

} // namespace corvale::testing::devices
