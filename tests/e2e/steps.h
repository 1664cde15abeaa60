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

// The system's open dialog of the program (a message box has no file-name box).
bool IsOpenDialog(HWND dialog);
// Presses btnSelectFile and waits for the open dialog; nullptr when none appears.
HWND PressSelectFile(const Program& program);
// After a command that may or may not show a dialog: waits until btnReadFile is enabled or a
// dialog is shown, and returns the dialog (nullptr when none is shown).
HWND WaitForOpenOrDialog(const Program& program);
// The command has ended: its queue answers and no dialog of it is left.
::testing::AssertionResult CommandEndedWithoutDialog(const Program& program);
// The program's Retry/Cancel message box with the given prompt.
::testing::AssertionResult IsRetryCancelBox(HWND box, const std::wstring& prompt);

} // namespace corvale::testing
