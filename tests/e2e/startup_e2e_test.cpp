#include <gtest/gtest.h>

#include "tests/e2e/driver.h"
#include "tests/support/test_texts.h"

namespace corvale::testing {
namespace {

TEST(StartupSmoke, WindowOpens) {
    Program program;
    ASSERT_TRUE(program.Started());
    EXPECT_EQ(program.Text(kBtnByeBye), ProgramTexts().cptExit);
    EXPECT_EQ(program.ComboItems().size(), 9u);
    EXPECT_TRUE(program.FocusIs(kBtnByeBye));
    program.Click(kBtnByeBye);
    EXPECT_TRUE(program.WaitForExit());
}

} // namespace
} // namespace corvale::testing
