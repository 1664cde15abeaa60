// What a key pressed in the log, a right click on it and its menu ask for.
#pragma once

#include <cstdint>
#include <optional>

#include "log/log_model.h"

namespace corvale {

// The virtual-key codes the log answers to.
constexpr unsigned kKeyC = 0x43;
constexpr unsigned kKeyInsert = 0x2D;
constexpr unsigned kKeyApps = 0x5D;
constexpr unsigned kKeyF10 = 0x79;
constexpr unsigned kKeyUp = 0x26;
constexpr unsigned kKeyDown = 0x28;

enum class LogKey { None, CopyLine, Menu, PreviousRun, NextRun };

// Ctrl+C and Ctrl+Insert copy the selected line; the menu key and Shift+F10 open the log's
// menu; Ctrl+Up and Ctrl+Down go to the previous and the next run's end. With Alt held nothing
// is asked: Ctrl and Alt together are AltGr on many keyboards, which types a character.
LogKey LogKeyAction(unsigned key, bool control, bool shift, bool alt);

// Whether the point of a context-menu message (its lParam) says the menu was asked for from
// the keyboard: the system then sends both halves of the point as -1. Only the low 32 bits
// hold the point: on 64 bits the rest of the word is no part of it and is not set.
bool MenuPointFromKeyboard(intptr_t at);

// A point of the list's client area.
struct ListPoint {
    int32_t x;
    int32_t y;
};

// Where the menu opened from the keyboard stands, in the list's client area: below the
// selected line, at its left, when there is one and its foot (itemLeft, itemBottom) is in view
// between clientTop and clientBottom; the list's top left corner otherwise.
ListPoint KeyboardMenuPointIn(bool selected, int32_t itemLeft, int32_t itemBottom,
                              int32_t clientTop, int32_t clientBottom);

// The line Ctrl+Up (previous) or Ctrl+Down selects from the selected one: the end line of the
// run that ends last before it, or first after it (with none selected, the last run's or the
// first run's); nothing where there is no such run.
std::optional<uint64_t> RunEndToSelect(const LogModel& log, std::optional<uint64_t> selected,
                                       bool previous);

// What the list answers where it has no figure to give (LB_ERR).
constexpr int64_t kListError = -1;

// The line a right click selects, at y pixels below the list's top, its lines of one height
// from the top line on; nothing above the list, below its last line, or where the list gives
// no figure.
std::optional<uint64_t> LineAtClick(int64_t y, int64_t topLine, int64_t lineHeight,
                                    int64_t lineCount);

} // namespace corvale
