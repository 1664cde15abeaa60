// What the user does while the program is busy, end to end: an exit asked while the open
// dialog, one of its boxes or the directory search is under way, and an end of the session
// that is called off.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "tests/e2e/driver.h"
#include "tests/e2e/expected_texts.h"
#include "tests/support/temp_folder.h"

namespace corvale::testing {
namespace {

constexpr int kFileNameBox = 1148; // the open dialog's file-name box

bool IsOpenDialog(HWND dialog) {
    return dialog && GetDlgItem(dialog, kFileNameBox) != nullptr;
}

// The program ends with no message on the way, and with exit code 0.
::testing::AssertionResult EndsWithoutAMessage(const Program& program) {
    HWND box = nullptr;
    WaitUntil([&] { return !program.Running() || (box = program.WaitForDialog(0)) != nullptr; });
    if (box)
        return ::testing::AssertionFailure()
               << "a message showed: " << ::testing::PrintToString(Program::DialogText(box));
    if (!program.WaitForExit(5000))
        return ::testing::AssertionFailure() << "the program still runs";
    DWORD code = 1;
    if (!GetExitCodeProcess(program.Process(), &code) || code != 0)
        return ::testing::AssertionFailure() << "exit code " << code;
    return ::testing::AssertionSuccess();
}

// ---- An exit asked while the open dialog or one of its boxes is up.

// The rule: an exit asked for while the dialog or a box of the choice is up ends the program
// when it closes, with no open and no further box.
struct ExitAskedCase {
    const char* name;
    void (*ask)(const Program&);
};

const ExitAskedCase kExitAskedCases[] = {
    {"CloseAskedByAnotherProgram",
     [](const Program& p) { PostMessageW(p.Main(), WM_CLOSE, 0, 0); }},
    {"ExitClicked", [](const Program& p) { p.Click(kBtnByeBye); }},
};

enum class Then { FileChosen, Cancelled, RetryAfterTheNoFileBox };

struct DialogExitCase {
    ExitAskedCase exit;
    Then then;
};

std::string NameOf(const DialogExitCase& c) {
    const char* then = c.then == Then::FileChosen  ? "ThenAFileIsChosen"
                       : c.then == Then::Cancelled ? "ThenTheDialogIsCancelled"
                                                   : "DuringTheNoFileBoxThenRetry";
    return std::string(c.exit.name) + then;
}

void PrintTo(const DialogExitCase& c, std::ostream* out) {
    *out << NameOf(c);
}

class ExitDuringTheChoice : public ::testing::TestWithParam<DialogExitCase> {};

TEST_P(ExitDuringTheChoice, EndsTheProgramWhenTheDialogCloses) {
    const DialogExitCase& c = GetParam();
    TempFolder folder;
    const std::wstring path = folder.WriteFile(L"chosen.bin", 1000);
    ASSERT_FALSE(path.empty());
    Program program;
    ASSERT_TRUE(program.Started());
    program.Click(kBtnSelectFile);
    HWND dialog = program.WaitForDialog();
    ASSERT_TRUE(IsOpenDialog(dialog));
    HWND asked = dialog; // the window up when the exit is asked
    if (c.then == Then::RetryAfterTheNoFileBox) {
        Program::Answer(dialog, IDCANCEL);
        asked = program.WaitForDialog();
        ASSERT_NE(asked, nullptr);
        ASSERT_EQ(Program::DialogText(asked), expected::kNoFileChosen);
    }
    c.exit.ask(program);
    // Taken by the dialog's own loop: the program waits for it to close.
    ASSERT_TRUE(program.WaitIdle());
    ASSERT_TRUE(program.Running());
    ASSERT_TRUE(IsWindowVisible(asked));

    switch (c.then) {
    case Then::FileChosen:
        Program::ChooseFile(dialog, path);
        break;
    case Then::Cancelled:
        Program::Answer(dialog, IDCANCEL);
        break;
    case Then::RetryAfterTheNoFileBox:
        Program::Answer(asked, IDRETRY);
        break;
    }
    EXPECT_TRUE(EndsWithoutAMessage(program));
}

std::vector<DialogExitCase> DialogExitCases() {
    std::vector<DialogExitCase> cases;
    for (const ExitAskedCase& exit : kExitAskedCases)
        for (Then then : {Then::FileChosen, Then::Cancelled, Then::RetryAfterTheNoFileBox})
            cases.push_back({exit, then});
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Busy, ExitDuringTheChoice, ::testing::ValuesIn(DialogExitCases()),
                         [](const auto& info) { return NameOf(info.param); });

// The exit clicked right behind the dialog's Open reaches the directory search, which lets
// events run once before it opens the file: the program ends as the search returns.
TEST(ExitDuringTheSearch, EndsTheProgramAfterTheSearch) {
    TempFolder folder;
    const std::wstring path = folder.WriteFile(L"searched.bin", 1000);
    ASSERT_FALSE(path.empty());
    Program program;
    ASSERT_TRUE(program.Started());
    ASSERT_TRUE(program.Checked(kChkByPassErrors)); // the search, as the program starts
    program.Click(kBtnSelectFile);
    HWND dialog = program.WaitForDialog();
    ASSERT_TRUE(IsOpenDialog(dialog));
    SendTo(GetDlgItem(dialog, kFileNameBox), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(path.c_str()));
    // Both in the queue at once: the dialog's loop ends with Open, and the click waits.
    PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED),
                 reinterpret_cast<LPARAM>(GetDlgItem(dialog, IDOK)));
    program.Click(kBtnByeBye);
    ASSERT_TRUE(WaitUntil([&] { return !IsWindow(dialog) || !IsWindowVisible(dialog); }));
    EXPECT_TRUE(EndsWithoutAMessage(program));
}

// ---- The end of the session, called off.

TEST(EndOfSessionCalledOff, LeavesTheProgramRunning) {
    Program program;
    ASSERT_TRUE(program.Started());
    ASSERT_TRUE(WaitUntil([&] { return program.FocusIs(kBtnByeBye); }, 5000));
    EXPECT_NE(SendTo(program.Main(), WM_QUERYENDSESSION), 0) << "the program refused the end";
    // Another program refused it: the session goes on, and so does this program.
    EXPECT_NE(SendTo(program.Main(), WM_ENDSESSION, FALSE), -2);
    EXPECT_TRUE(program.NoDialog());
    EXPECT_TRUE(program.Running());
    EXPECT_TRUE(IsWindowVisible(program.Main()));
    program.Click(kBtnByeBye);
    EXPECT_TRUE(EndsWithoutAMessage(program));
}

} // namespace
} // namespace corvale::testing
