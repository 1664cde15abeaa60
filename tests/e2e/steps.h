// Steps the end-to-end tests take through the program's window, each an assertion that says
// where it went wrong.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "tests/e2e/driver.h"
#include "tests/e2e/sparse_file.h"
#include "tests/support/temp_folder.h"

namespace corvale::testing {

// Waits until the run has ended (RunEnded); a line it cannot read, or a message of the
// program while the run has no end (a fault report), ends the wait at once and says what it
// found.
::testing::AssertionResult WaitForRunEnd(const Program& program, int linesBefore = 0,
                                         DWORD timeoutMs = 30000);
// A run has ended when the log holds more than linesBefore lines, the last the elapsed time,
// and no message of the program is shown; WaitForRunEnd's findings end the wait at once.
::testing::AssertionResult RunEndsWithoutMessage(const Program& program, int linesBefore,
                                                 DWORD timeoutMs = 30000);
// Opens path through the dialog (or, with redo checked, without it) and reads it.
::testing::AssertionResult ReadThrough(Program& program, const std::wstring& path,
                                       DWORD timeoutMs = 30000);

// The UTF-8 bytes of a text, as a saved log holds them.
std::string Utf8(const std::wstring& text);

// A line of the log, in the list's client coordinates: its rectangle, and a point on it.
RECT ItemRect(HWND list, int index);
LPARAM ItemMiddle(HWND list, int index);
// A left click on a line in view: it takes the selection and the list the focus.
::testing::AssertionResult ClickLine(const Program& program, int index);
// A real click on a line in view, as the mouse gives it: the pointer rests on the line, which
// takes the selection, and the list holds the focus.
::testing::AssertionResult ClickLineWithMouse(const Program& program, int index);
// Chooses a command of the shown menu by its access key and waits for the menu to close.
::testing::AssertionResult ChooseFromMenu(const Program& program, HWND menu, wchar_t key);

// Puts a check box of the program into the wanted state, clicking it as the user would.
bool SetOption(const Program& program, ControlId id, bool checked);

// Types text into the size box and leaves it with Tab.
::testing::AssertionResult TypeSize(const Program& program, const std::wstring& text);
// A size the box takes without a message, shown afterwards as shownBytes with digit grouping.
::testing::AssertionResult AcceptSize(const Program& program, const std::wstring& text,
                                      uint64_t shownBytes);

// The open dialog's file-name box.
constexpr int kFileNameBox = 1148;
// The system's open dialog of the program (a message box has no file-name box).
bool IsOpenDialog(HWND dialog);
// Presses btnSelectFile and waits for the open dialog; nullptr when none appears.
HWND PressSelectFile(const Program& program);
// After a command that may or may not show a dialog: waits until btnReadFile is enabled or a
// dialog is shown, and returns the dialog (nullptr when none is shown).
HWND WaitForOpenOrDialog(const Program& program);
// The command has ended: its queue answers and no dialog of it is left.
::testing::AssertionResult CommandEndedWithoutDialog(const Program& program);
// Types a path into the save dialog's name box and presses Save, without waiting: a prompt
// about an existing file may follow.
void TypeIntoDialog(HWND dialog, const std::wstring& path);
// The dialog's question before it replaces a file: a box the dialog owns; nullptr when none
// comes.
HWND WaitForReplacePrompt(HWND dialog);
// The save dialog and the earlier file: the prompt comes, and Yes replaces.
::testing::AssertionResult SaveOver(HWND dialog, const std::wstring& path);
// The program's Retry/Cancel message box with the given prompt.
::testing::AssertionResult IsRetryCancelBox(HWND box, const std::wstring& prompt);
// An exit asked while the program waits on a dialog or a box of its own: the end of the
// session, or a click on the exit button.
struct ExitAskedCase {
    const char* name;
    void (*ask)(const Program&);
};
extern const ExitAskedCase kExitAskedCases[2];
// The program ends with no message on the way, and with exit code 0.
::testing::AssertionResult EndsWithoutAMessage(const Program& program);

// A started program whose size box holds one cluster of the test folder's drive, so that a
// run over a file of the folder logs a line for each of its clusters.
class ClusterProgramTest : public ::testing::Test {
  protected:
    void SetUp() override;

    Program& P() { return *mProgram; }
    HWND List() { return P().Control(kLstTest); }

    TempFolder mFolder;
    uint32_t mCluster = 0;
    std::unique_ptr<Program> mProgram;
};

// A program about to read a file of its own a cluster at a time. Members go in reverse order:
// the program first, so that it no longer holds the file when the file is removed.
struct ClusterRun {
    explicit ClusterRun(uint64_t size);
    // Everything was made, and the size box took the cluster.
    ::testing::AssertionResult Ready();

    TempFolder folder;
    uint32_t cluster;
    SparseFile file;
    Program program;
};

// Splits text at every occurrence of separator; the piece after the last one too.
std::vector<std::wstring> Split(const std::wstring& text, const std::wstring& separator);

} // namespace corvale::testing
