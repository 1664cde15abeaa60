// The size box's decisions, as plain functions: when a move of the focus checks the box's text,
// and what each outcome of the check does to the box and the focus.
#pragma once

#include "buffer/buffer_state.h"

namespace corvale {

// Where the focus went as the size box lost it.
struct FocusLeavingBox {
    bool programsOwn;  // a move of the program's own (a control disabled, the activation kept)
    bool toThisWindow; // to a control of the window: not to another program or a message box
    bool toTheBox;     // to the box itself, or the edit field inside it
};

// Only the user's move to another control of the window checks the size.
bool SizeCheckDue(const FocusLeavingBox& move);

// What the box shows once it has been checked.
enum class BoxShows {
    AcceptedSize, // the size now in force, as the window shows it wherever it stands
    SizeInForce,  // the size that stays in force: the buffer for the new one could not be had
    DefaultSize,  // the default, in place of a refused text
};

struct SizeCheckEffect {
    BoxShows box;
    bool releaseMouse;   // the button pressed on the way out must not see its mouse-up as a click
    bool reportFault;    // the fault that kept the buffer from being made
    bool explainRefusal; // the message with the rules and the default
    bool backToBox;      // the focus comes back to the box, its text selected
};

SizeCheckEffect SizeCheckEffectOf(SizeCheck result);

} // namespace corvale
