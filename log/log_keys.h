// What a key pressed in the log asks for.
#pragma once

#include <cstdint>

namespace corvale {

// The virtual-key codes the log answers to.
constexpr unsigned kKeyC = 0x43;
constexpr unsigned kKeyInsert = 0x2D;
constexpr unsigned kKeyApps = 0x5D;
constexpr unsigned kKeyF10 = 0x79;

enum class LogKey { None, CopyLine, Menu };

// Ctrl+C and Ctrl+Insert copy the selected line; the menu key and Shift+F10 open the log's
// menu. With Alt held nothing is asked: Ctrl and Alt together are AltGr on many keyboards,
// which types a character.
LogKey LogKeyAction(unsigned key, bool control, bool shift, bool alt);

// Whether the point of a context-menu message (its lParam) says the menu was asked for from
// the keyboard: the system then sends both halves of the point as -1. Only the low 32 bits
// hold the point: on 64 bits the rest of the word is no part of it and is not set.
bool MenuPointFromKeyboard(intptr_t at);

} // namespace corvale
