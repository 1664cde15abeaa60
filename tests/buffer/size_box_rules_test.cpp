#include <gtest/gtest.h>

#include "buffer/size_box_rules.h"

namespace corvale {

namespace {

// Only the user's move of the focus to another control of the window checks the typed size: a
// move of the program's own, a move inside the box and a loss of the activation do not.
TEST(SizeBoxRules, WhenAFocusMoveChecksTheSize) {
    struct Case {
        const char* what;
        FocusLeavingBox move;
        bool due;
    };
    const Case cases[] = {
        {"the user tabs or clicks to another control", {false, true, false}, true},
        {"the program moves the focus to another control", {true, true, false}, false},
        {"the program moves it back into the box", {true, true, true}, false},
        {"into the box's own edit field", {false, true, true}, false},
        {"to another program or a message box", {false, false, false}, false},
        {"the program's own move away from the window", {true, false, false}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(SizeCheckDue(c.move), c.due);
    }
}

// What each outcome of a check leaves in the box, what it tells and where the focus goes.
TEST(SizeBoxRules, WhatEachOutcomeDoesToTheBoxAndTheFocus) {
    struct Case {
        const char* what;
        SizeCheck result;
        SizeCheckEffect effect;
    };
    const Case cases[] = {
        {"accepted: the size in force shows, the focus goes on",
         SizeCheck::Accepted,
         {BoxShows::AcceptedSize, false, false, false, false}},
        {"no buffer for it: the old size shows and the fault is reported",
         SizeCheck::Failed,
         {BoxShows::SizeInForce, false, true, false, false}},
        {"refused: the default shows, the rules are told, the box takes the focus back",
         SizeCheck::Refused,
         {BoxShows::DefaultSize, true, false, true, true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const SizeCheckEffect effect = SizeCheckEffectOf(c.result);
        EXPECT_EQ(effect.box, c.effect.box);
        EXPECT_EQ(effect.releaseMouse, c.effect.releaseMouse);
        EXPECT_EQ(effect.reportFault, c.effect.reportFault);
        EXPECT_EQ(effect.explainRefusal, c.effect.explainRefusal);
        EXPECT_EQ(effect.backToBox, c.effect.backToBox);
    }
}

} // namespace
} // namespace corvale
