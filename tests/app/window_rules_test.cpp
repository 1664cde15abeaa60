#include <gtest/gtest.h>

#include "app/window_rules.h"

namespace corvale {
namespace {

// Every way a run ends gives the window back with the focus on a control that can take it, and
// Read file only where the same file may be read again.
TEST(WindowRules, ControlsAndFocusAfterEachWayARunEnds) {
    struct Case {
        const char* what;
        RunEnding ending;
        ControlsAfterRun after;
    };
    const Case cases[] = {
        {"read to the end: the next file is chosen next",
         RunEnding::Finished,
         {true, false, true, FocusAfterRun::SelectFile}},
        {"a fault: the report put the focus on the exit button",
         RunEnding::Fault,
         {true, false, true, FocusAfterRun::Stays}},
        {"the drive refused: the same file is read again, redo as it was",
         RunEnding::DriveRefused,
         {true, true, false, FocusAfterRun::ReadFile}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const ControlsAfterRun after = ControlsAfter(c.ending);
        EXPECT_EQ(after.selectFile, c.after.selectFile);
        EXPECT_EQ(after.readFile, c.after.readFile);
        EXPECT_EQ(after.offerRedo, c.after.offerRedo);
        EXPECT_EQ(after.focus, c.after.focus);
        // The focus never lands on a control that is disabled.
        if (after.focus == FocusAfterRun::ReadFile) {
            EXPECT_TRUE(after.readFile);
        }
        if (after.focus == FocusAfterRun::SelectFile) {
            EXPECT_TRUE(after.selectFile);
        }
    }
}

// While a run reads no key presses the exit button: Space is dropped, and the button never
// answers as the default button that Enter presses. The mouse and the access key still do.
TEST(WindowRules, ExitButtonKeysDuringARun) {
    constexpr unsigned kMsgChar = 0x0102, kMsgLeftDown = 0x0201;
    constexpr unsigned long long kKeyReturn = 0x0D, kKeyX = 0x58;
    constexpr long long kWantsChars = 0x0080, kOtherBits = kWantsChars | 0x0100;
    struct KeyCase {
        const char* what;
        bool runReads;
        unsigned msg;
        unsigned long long key;
        bool dropped;
    };
    const KeyCase keys[] = {
        {"Space down during a run", true, kMsgKeyDown, kKeySpace, true},
        {"Space up during a run", true, kMsgKeyUp, kKeySpace, true},
        {"Space's character during a run", true, kMsgChar, kKeySpace, false},
        {"Return down during a run", true, kMsgKeyDown, kKeyReturn, false},
        {"the letter X during a run", true, kMsgKeyDown, kKeyX, false},
        {"a mouse press during a run", true, kMsgLeftDown, kKeySpace, false},
        {"Space down outside a run", false, kMsgKeyDown, kKeySpace, false},
        {"Space up outside a run", false, kMsgKeyUp, kKeySpace, false},
    };
    for (const KeyCase& c : keys) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(ExitButtonDropsKey(c.runReads, c.msg, c.key), c.dropped);
    }

    struct CodeCase {
        const char* what;
        bool runReads;
        unsigned msg;
        long long code, answer;
    };
    const CodeCase codes[] = {
        {"the default button during a run answers as a plain one", true, kMsgGetDialogCode,
         kDialogCodeDefaultButton | kOtherBits, kDialogCodePlainButton | kOtherBits},
        {"a plain button during a run stays one", true, kMsgGetDialogCode, kDialogCodePlainButton,
         kDialogCodePlainButton},
        {"the default button outside a run stays one", false, kMsgGetDialogCode,
         kDialogCodeDefaultButton, kDialogCodeDefaultButton},
        {"another message's answer during a run is its own", true, kMsgKeyDown,
         kDialogCodeDefaultButton, kDialogCodeDefaultButton},
    };
    for (const CodeCase& c : codes) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(ExitButtonDialogCode(c.runReads, c.msg, c.code), c.answer);
    }
}

} // namespace
} // namespace corvale
