#include <gtest/gtest.h>

#include "app/log_keys.h"

namespace corvale {
namespace {

TEST(LogKeys, CopyAndMenuKeysAndNothingElse) {
    constexpr unsigned kKeyA = 0x41, kKeyDown = 0x28, kKeyF9 = 0x78;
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
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "key " << c.key << " control " << c.control
                                          << " shift " << c.shift << " alt " << c.alt);
        EXPECT_EQ(LogKeyAction(c.key, c.control, c.shift, c.alt), c.action);
    }
}

} // namespace
} // namespace corvale
