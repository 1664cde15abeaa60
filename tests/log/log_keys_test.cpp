#include <gtest/gtest.h>

#include <cstdint>

#include "log/log_keys.h"

namespace corvale {
namespace {

TEST(LogKeys, CopyMenuAndRunKeysAndNothingElse) {
    constexpr unsigned kKeyA = 0x41, kKeyF9 = 0x78;
    struct Case {
        unsigned key;
        bool control, shift, alt;
        LogKey action;
    };
    const Case cases[] = {
        {kKeyC, true, false, false, LogKey::CopyLine},
        {kKeyC, true, true, false, LogKey::CopyLine},
        {kKeyInsert, true, false, false, LogKey::CopyLine},
        {kKeyC, false, false, false, LogKey::None},      // typing c
        {kKeyC, false, true, false, LogKey::None},       // typing C
        {kKeyC, true, false, true, LogKey::None},        // AltGr and c: a character
        {kKeyInsert, false, false, false, LogKey::None}, // Insert alone
        {kKeyInsert, false, true, false, LogKey::None},  // Shift+Insert pastes elsewhere
        {kKeyA, true, false, false, LogKey::None},
        {kKeyApps, false, false, false, LogKey::Menu},
        {kKeyApps, false, true, false, LogKey::Menu},
        {kKeyApps, true, false, false, LogKey::None},
        {kKeyF10, false, true, false, LogKey::Menu},
        {kKeyF10, false, false, false, LogKey::None}, // F10 alone goes to the window's menu
        {kKeyF10, true, true, false, LogKey::None},
        {kKeyF10, false, true, true, LogKey::None},
        {kKeyF9, false, true, false, LogKey::None},
        {kKeyDown, false, false, false, LogKey::None}, // the list's own keys stay its own
        {kKeyUp, false, false, false, LogKey::None},
        {kKeyUp, true, false, false, LogKey::PreviousRun},
        {kKeyDown, true, false, false, LogKey::NextRun},
        {kKeyDown, true, true, false, LogKey::None}, // Ctrl+Shift: not a run key
        {kKeyUp, true, true, false, LogKey::None},
        {kKeyUp, false, true, false, LogKey::None},
        {kKeyUp, true, false, true, LogKey::None}, // AltGr
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "key " << c.key << " control " << c.control
                                          << " shift " << c.shift << " alt " << c.alt);
        EXPECT_EQ(LogKeyAction(c.key, c.control, c.shift, c.alt), c.action);
    }
}

// The menu opened from the keyboard stands below the selected line while its foot is in view,
// and at the list's corner, never the screen's, otherwise.
TEST(LogKeys, KeyboardMenuStandsBelowTheSelectedLineInView) {
    constexpr int32_t kTop = 0, kBottom = 160;
    struct Case {
        const char* what;
        bool selected;
        int32_t left, bottom;
        ListPoint at;
    };
    const Case cases[] = {
        {"the first line", true, 0, 16, {0, 16}},
        {"a line in the middle", true, 0, 96, {0, 96}},
        {"the last line in view, its foot on the edge", true, 0, 160, {0, 160}},
        {"a line scrolled sideways", true, -40, 48, {-40, 48}},
        {"a line below the view", true, 0, 176, {0, 0}},
        {"a line above the view", true, 0, -16, {0, 0}},
        {"a line whose foot is the view's top", true, 0, 0, {0, 0}},
        {"no line selected", false, 0, 96, {0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const ListPoint at = KeyboardMenuPointIn(c.selected, c.left, c.bottom, kTop, kBottom);
        EXPECT_EQ(at.x, c.at.x);
        EXPECT_EQ(at.y, c.at.y);
    }
}

// The menu key and Shift+F10 send the point as two halves of -1. Read as the whole word, the
// 64-bit program would take that for a click at the screen's top left and open the menu
// there, away from the log and its selected line; a real click that far up and left, on a
// screen beside the main one, is a click.
TEST(LogKeys, MenuPointFromTheKeyboardIsBothHalvesAtMinusOne) {
    struct Case {
        const char* what;
        uint64_t at; // the message's lParam; a 32-bit program sees its low half
        bool fromKeyboard;
    };
    const Case cases[] = {
        {"the keyboard's point on 64 bits", 0x00000000FFFFFFFFull, true},
        {"the keyboard's point on 32 bits, or sign-extended", 0xFFFFFFFFFFFFFFFFull, true},
        {"the keyboard's point, the upper half left over", 0x12345678FFFFFFFFull, true},
        {"a click at (0, 0)", 0, false},
        {"a click at (-1, 0)", 0x000000000000FFFFull, false},
        {"a click at (0, -1)", 0x00000000FFFF0000ull, false},
        {"a click at (-2, -1)", 0x00000000FFFFFFFEull, false},
        {"a click at (-1, -2)", 0x00000000FFFEFFFFull, false},
        {"a click at (0, 0), the upper half set", 0xFFFFFFFF00000000ull, false},
        {"a click at (200, 100)", 0x00000000006400C8ull, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto at = static_cast<intptr_t>(static_cast<uintptr_t>(c.at));
        EXPECT_EQ(MenuPointFromKeyboard(at), c.fromKeyboard);
    }
}

} // namespace
} // namespace corvale
