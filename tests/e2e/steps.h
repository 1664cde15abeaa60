// Steps the end-to-end tests take through the program's window, each an assertion that says
// where it went wrong.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "tests/e2e/driver.h"

namespace corvale::testing {

// Puts a check box of the program into the wanted state, clicking it as the user would.
bool SetOption(const Program& program, ControlId id, bool checked);

// Types text into the size box and leaves it with Tab.
::testing::AssertionResult TypeSize(const Program& program, const std::wstring& text);
// A size the box takes without a message, shown afterwards as shownBytes with digit grouping.
::testing::AssertionResult AcceptSize(const Program& program, const std::wstring& text,
                                      uint64_t shownBytes);

} // namespace corvale::testing
