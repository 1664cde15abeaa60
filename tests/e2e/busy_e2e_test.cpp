// What the user does while the program is busy, end to end: keys and check boxes during a
// run, a close asked during a run, an exit asked while the open dialog, one of its boxes or
// the directory search is under way, and an end of the session that is called off.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstdio>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "tests/e2e/devices.h"
#include "tests/e2e/driver.h"
#include "tests/e2e/expected_texts.h"
#include "tests/e2e/sparse_file.h"
#include "tests/e2e/steps.h"
#include "tests/support/temp_folder.h"

namespace corvale::testing {
namespace {

using expected::IsElapsedLine;

// The run has read something and has not ended.
bool RunInProgress(const Program& program, int linesBefore = 0) {
    const int count = LogCount(program);
    return count >= linesBefore + 3 && !IsElapsedLine(LogLineAt(program, count - 1));
}

// After a key: the program took it (its queue is handled) and reads on, its log growing.
::testing::AssertionResult ReadsOnAfter(const Program& program, const char* what) {
    const int before = LogCount(program);
    if (!program.WaitIdle() || !program.Running())
        return ::testing::AssertionFailure()
               << (program.Running() ? "no answer after " : "the program ended after ") << what;
    if (HWND box = program.WaitForDialog(0))
        return ::testing::AssertionFailure()
               << what << " showed " << ::testing::PrintToString(Program::DialogText(box));
    if (!WaitUntil([&] { return LogCount(program) > before; }, 5000))
        return ::testing::AssertionFailure() << "the log stopped growing after " << what;
    if (!RunInProgress(program))
        return ::testing::AssertionFailure() << "the run ended after " << what;
    return ::testing::AssertionSuccess();
}

// Tab until the focus is on id.
::testing::AssertionResult TabUntil(const Program& program, ControlId id) {
    for (int presses = 0; !program.FocusIs(id); ++presses) {
        if (presses == 13)
            return ::testing::AssertionFailure() << "Tab never reached control " << id;
        const HWND before = program.Focus();
        program.PressKey(VK_TAB);
        if (!WaitUntil([&] { return program.Focus() != before; }, 5000))
            return ::testing::AssertionFailure() << "Tab did not move the focus";
    }
    return ::testing::AssertionSuccess();
}

// The program's thread is in none of the system's loops: a menu, or moving the window.
::testing::AssertionResult NoSystemLoop(const Program& program) {
    GUITHREADINFO info{};
    info.cbSize = sizeof info;
    if (!GetGUIThreadInfo(program.ThreadId(), &info))
        return ::testing::AssertionFailure() << "no thread information";
    if (info.flags & (GUI_INMENUMODE | GUI_POPUPMENUMODE | GUI_SYSTEMMENUMODE | GUI_INMOVESIZE))
        return ::testing::AssertionFailure()
               << "in a loop of the system's, flags 0x" << std::hex << info.flags;
    if (program.WaitForMenu(0))
        return ::testing::AssertionFailure() << "a menu is shown";
    return ::testing::AssertionSuccess();
}

// After the user's input: the run reads on, and the system runs no loop of its own inside it.
::testing::AssertionResult ReadsOnInNoLoop(const Program& program, const char* what) {
    ::testing::AssertionResult reads = ReadsOnAfter(program, what);
    if (!reads)
        return reads;
    ::testing::AssertionResult noLoop = NoSystemLoop(program);
    if (!noLoop)
        return noLoop << " after " << what;
    return ::testing::AssertionSuccess();
}

// ---- Keys during a run.

// Enter on the read button starts the run; Enter and Space after it, on whatever holds the
// focus, leave the run reading: the focus waits on the log, and even on the exit button
// neither key presses it. After the run the focus goes where it always goes.
TEST(KeysDuringARun, EnterAndSpaceDoNotEndTheProgram) {
    ClusterRun run(kEndlessRunBytes);
    ASSERT_TRUE(run.Ready());
    Program& program = run.program;
    const SparseFile& file = run.file;
    ASSERT_TRUE(OpenThroughDialog(program, file.Path()));
    ASSERT_TRUE(WaitUntil([&] { return program.FocusIs(kBtnReadFile); }, 5000));

    program.PressKey(VK_RETURN);
    ASSERT_TRUE(WaitUntil([&] { return RunInProgress(program); })) << "Enter started no run";
    EXPECT_TRUE(program.FocusIs(kLstTest)) << "the focus is not on the log";
    for (const UINT key : {VK_RETURN, VK_RETURN, VK_SPACE}) {
        program.PressKey(key);
        ASSERT_TRUE(ReadsOnAfter(program, key == VK_SPACE ? "Space" : "Enter"));
    }

    // Tab goes on to the exit button, which neither key presses during the run.
    ASSERT_TRUE(TabUntil(program, kBtnByeBye));
    for (const UINT key : {VK_SPACE, VK_RETURN}) {
        program.PressKey(key);
        ASSERT_TRUE(ReadsOnAfter(program, key == VK_SPACE ? "Space on Exit" : "Enter on Exit"));
    }

    ASSERT_TRUE(file.SetLength(0));
    ASSERT_TRUE(WaitForRunEnd(program, 0, 60000));
    EXPECT_TRUE(WaitUntil([&] { return program.FocusIs(kBtnSelectFile); }, 5000));
    EXPECT_TRUE(program.NoDialog());
    // Space on the exit button ends the program again once the run is over.
    ASSERT_TRUE(TabUntil(program, kBtnByeBye));
    program.PressKey(VK_SPACE);
    EXPECT_TRUE(EndsWithoutAMessage(program));
}

// ---- Check boxes during a run.

// A click on an enabled check box during a run is taken at the run's next pause; it changes
// what the next open does, not the run.
struct CheckBoxCase {
    const char* name;
    bool secondRun; // redo is enabled only once a run has ended
};

void PrintTo(const CheckBoxCase& c, std::ostream* out) {
    *out << c.name;
}

class CheckBoxesDuringARun : public ::testing::TestWithParam<CheckBoxCase> {};

TEST_P(CheckBoxesDuringARun, TheClickCountsForTheNextOpen) {
    const CheckBoxCase& c = GetParam();
    ClusterRun run(0); // empty until the run that must last
    ASSERT_TRUE(run.Ready());
    Program& program = run.program;
    const SparseFile& file = run.file;
    // Two characters no ANSI code page holds: only the wide open reaches the file.
    const std::wstring wideOnly = run.folder.WriteFile(L"\u65e5\u672c.txt", 1000);
    ASSERT_FALSE(wideOnly.empty());
    if (c.secondRun) {
        ASSERT_TRUE(OpenThroughDialog(program, file.Path()));
        program.Click(kBtnReadFile);
        ASSERT_TRUE(WaitForRunEnd(program));
        ASSERT_TRUE(program.Enabled(kChkRedo));
    }
    ASSERT_TRUE(file.SetLength(kEndlessRunBytes));
    const int before = LogCount(program);
    ASSERT_TRUE(OpenThroughDialog(program, file.Path()));
    program.Click(kBtnReadFile);
    ASSERT_TRUE(WaitUntil([&] { return RunInProgress(program, before); }));

    const std::vector<ControlId> boxes =
        c.secondRun ? std::vector<ControlId>{kChkRedo}
                    : std::vector<ControlId>{kChkUnicode, kChkByPassErrors};
    for (ControlId box : boxes) {
        const bool was = program.Checked(box);
        program.Click(box);
        EXPECT_TRUE(WaitUntil([&] { return program.Checked(box) != was; }, 5000))
            << "the click on control " << box << " was dropped";
    }
    ASSERT_TRUE(RunInProgress(program, before)) << "the run ended before the clicks were seen";
    ASSERT_TRUE(file.SetLength(0));
    ASSERT_TRUE(WaitForRunEnd(program, before, 60000));
    EXPECT_TRUE(program.NoDialog());

    if (c.secondRun) {
        // Redo checked during the run: the next choice opens the same file without the dialog.
        program.Click(kBtnSelectFile);
        EXPECT_TRUE(WaitUntil([&] { return program.Enabled(kBtnReadFile); }, 5000));
        EXPECT_TRUE(program.NoDialog());
        const int lines = LogCount(program);
        program.Click(kBtnReadFile);
        ASSERT_TRUE(WaitForRunEnd(program, lines));
        EXPECT_EQ(LogLineAt(program, lines), expected::PathLine(file.Path()));
        return;
    }
    // Unicode and the search both off: the ANSI direct open of the name refuses it with the
    // system's code for a name with the default character in it.
    program.Click(kBtnSelectFile);
    HWND dialog = program.WaitForDialog();
    ASSERT_TRUE(IsOpenDialog(dialog));
    Program::ChooseFile(dialog, wideOnly);
    HWND box = nullptr;
    WaitUntil([&] {
        box = program.WaitForDialog(0);
        return box != nullptr || program.Enabled(kBtnReadFile);
    });
    ASSERT_NE(box, nullptr) << "the file opened: the clicks did not count";
    EXPECT_EQ(Program::DialogText(box), expected::OpenFailedPrompt(ERROR_INVALID_NAME));
    Program::Answer(box, IDCANCEL);
    EXPECT_TRUE(program.NoDialog());
}

const CheckBoxCase kCheckBoxCases[] = {
    {"UnicodeAndSearchTurnedOff", false},
    {"RedoTurnedOn", true},
};

INSTANTIATE_TEST_SUITE_P(Busy, CheckBoxesDuringARun, ::testing::ValuesIn(kCheckBoxCases),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- A close asked during a run.

// A program set to a megabyte and a file it reads in about a second: a run a test waits out and
// still catches in progress, timed beside runs of the same file left alone.
class WaitedRun : public ::testing::Test {
  protected:
    explicit WaitedRun(uint64_t bytes = kWaitedRunBytes) : mFile(mFolder, L"waited.bin", bytes) {}

    void SetUp() override {
        ASSERT_FALSE(mFile.Path().empty());
        ASSERT_TRUE(mProgram.Started());
        ASSERT_TRUE(AcceptSize(mProgram, std::to_wstring(kWaitedRunBuffer), kWaitedRunBuffer));
    }

    // The figure of a run of the file left alone, opened again with redo when it is checked;
    // -1 when the run did not end cleanly.
    long long PlainRunMs() {
        const int before = LogCount(mProgram);
        mProgram.Click(kBtnSelectFile);
        if (!mProgram.Checked(kChkRedo)) {
            HWND dialog = mProgram.WaitForDialog();
            if (!IsOpenDialog(dialog))
                return -1;
            Program::ChooseFile(dialog, mFile.Path());
        }
        if (!WaitUntil([&] { return mProgram.Enabled(kBtnReadFile); }))
            return -1;
        mProgram.Click(kBtnReadFile);
        if (!WaitForRunEnd(mProgram, before, 120000) || !mProgram.NoDialog())
            return -1;
        return expected::ElapsedMs(LogLineAt(mProgram, LogCount(mProgram) - 1));
    }

    TempFolder mFolder;
    SparseFile mFile;
    Program mProgram;
};

// A figure taken with something asked during the run is that of a run left alone: within twice
// the slower of the plain runs before and after it (the machine's load varies) and half a
// second.
::testing::AssertionResult LikeAPlainRun(long long figure, long long first, long long last,
                                         const char* with) {
    const long long plain = std::max(first, last);
    if (figure <= 2 * plain + 500)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "with " << with << " " << figure << " ms, without "
                                         << first << " and " << last << " ms";
}

// Alt+F4 and the close command during a run: no message inside the run, whose reads go on
// and whose figure counts no box; the refusal shows once after the run, however often the
// close was asked.
TEST_F(WaitedRun, CloseRefusalComesOnceAfterTheRunAndTheFigureCountsNoBox) {
    Program& program = mProgram;
    const long long first = PlainRunMs();
    ASSERT_GE(first, 0);
    ASSERT_TRUE(SetOption(program, kChkRedo, true));

    const int before = LogCount(program);
    program.Click(kBtnSelectFile);
    ASSERT_TRUE(WaitUntil([&] { return program.Enabled(kBtnReadFile); }));
    ASSERT_TRUE(WaitUntil([&] { return program.FocusIs(kBtnReadFile); }, 5000));
    // Asked right behind the click, the closes reach the run at its first pause.
    program.Click(kBtnReadFile);
    const HWND focus = program.Focus();
    const LPARAM altDown = 0x20000000 | (MapVirtualKeyW(VK_F4, 0) << 16) | 1;
    for (int i = 0; i < 2; ++i) {
        PostMessageW(focus, WM_SYSKEYDOWN, VK_F4, altDown);
        PostMessageW(focus, WM_SYSKEYUP, VK_F4, altDown | 0xC0000000);
        PostMessageW(program.Main(), WM_SYSCOMMAND, SC_CLOSE, 0);
    }
    ASSERT_TRUE(program.WaitIdle());
    ASSERT_TRUE(RunInProgress(program, before)) << "the run ended before the closes were seen";
    EXPECT_EQ(program.WaitForDialog(0), nullptr) << "a message inside the run";

    // The message comes after the run's last line, not before.
    HWND box = nullptr;
    ASSERT_TRUE(WaitUntil(
        [&] {
            box = program.WaitForDialog(0);
            return box != nullptr || RunEnded(program, before);
        },
        60000));
    EXPECT_TRUE(RunEnded(program, before)) << "the message came before the run's end";
    if (!box)
        box = program.WaitForDialog(5000);
    ASSERT_NE(box, nullptr) << "no message for the closes";
    EXPECT_EQ(Program::DialogText(box), expected::kUseExit);
    EXPECT_EQ(Program::WindowTextOf(box), expected::kUseExitTitle);
    EXPECT_EQ(GetWindow(box, GW_OWNER), program.Main());
    const long long closed = expected::ElapsedMs(LogLineAt(program, LogCount(program) - 1));
    Program::Answer(box, IDOK);
    EXPECT_TRUE(program.NoDialog()) << "a second message followed";
    EXPECT_TRUE(program.Running());

    const long long last = PlainRunMs();
    ASSERT_GE(last, 0);
    ASSERT_GE(closed, 0);
    EXPECT_TRUE(LikeAPlainRun(closed, first, last, "the closes"));
}

// ---- An exit asked while the open dialog or one of its boxes is up.

// The rule: an exit asked for while the dialog or a box of the choice is up ends the program
// when it closes, with no open and no further box.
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

// ---- The user's keyboard and mouse during a run.

// Input sent as the devices send it (SendInput), which reaches the system's own menu and move
// loops: each would run inside the run's pause for events, hold the reads and be counted in
// the figure. Nothing but the exit's click or Alt and its letter may end a run either.
namespace dev = devices;

// Tab, pressed on the keyboard, until the focus is on id.
::testing::AssertionResult TabWithKeysUntil(const Program& program, ControlId id) {
    for (int presses = 0; !program.FocusIs(id); ++presses) {
        if (presses == 13)
            return ::testing::AssertionFailure() << "Tab never reached control " << id;
        const HWND before = program.Focus();
        dev::Press(VK_TAB);
        if (!WaitUntil([&] { return program.Focus() != before; }, 5000))
            return ::testing::AssertionFailure() << "Tab did not move the focus";
    }
    return ::testing::AssertionSuccess();
}

// A click on a check box (which it takes, for the next open), then x without Alt.
::testing::AssertionResult PlainXOn(const Program& program, ControlId box) {
    dev::ClickAt(dev::MiddleOf(program.Control(box)));
    if (!WaitUntil([&] { return program.FocusIs(box); }, 5000))
        return ::testing::AssertionFailure() << "the click left no focus on control " << box;
    dev::Press('X');
    return ReadsOnInNoLoop(program, "x");
}

// The run has started over its file, and the program's window is in front, where the keyboard
// goes.
::testing::AssertionResult ReadingInFront(ClusterRun& run) {
    ::testing::AssertionResult ready = run.Ready();
    if (!ready)
        return ready;
    if (!OpenThroughDialog(run.program, run.file.Path()))
        return ::testing::AssertionFailure() << "the file did not open";
    run.program.Click(kBtnReadFile);
    if (!WaitUntil([&] { return RunInProgress(run.program); }))
        return ::testing::AssertionFailure() << "no run started";
    if (!dev::BringToFront(run.program))
        return ::testing::AssertionFailure() << "the window did not come to the front";
    return ::testing::AssertionSuccess();
}

// The point is on the part of the window's frame named by hitTest, as the window says.
::testing::AssertionResult Hits(HWND window, POINT at, LRESULT hitTest) {
    const LRESULT hit = SendTo(window, WM_NCHITTEST, 0, MAKELPARAM(at.x, at.y));
    if (hit != hitTest)
        return ::testing::AssertionFailure()
               << "(" << at.x << ", " << at.y << ") hits " << hit << ", not " << hitTest;
    return ::testing::AssertionSuccess();
}

// A mouse button held at a point of a window's frame: the run reads on while it is held.
::testing::AssertionResult HeldOnTheFrame(const Program& program, HWND window, POINT at,
                                          LRESULT hitTest, bool right) {
    ::testing::AssertionResult on = Hits(window, at, hitTest);
    if (!on)
        return on;
    dev::MoveTo(at);
    dev::Button(right, true);
    ::testing::AssertionResult held = ReadsOnInNoLoop(program, "a press held on the frame");
    dev::Button(right, false);
    return held;
}

// The run has repainted the log with more lines than it shows: its vertical bar has a thumb,
// at the foot of the track, since each repaint shows the last line.
::testing::AssertionResult LogShowsItsLastLine(const Program& program) {
    HWND list = program.Control(kLstTest);
    if (!WaitUntil([&] { return SendTo(list, LB_GETTOPINDEX) > 0; }))
        return ::testing::AssertionFailure() << "the log never showed more lines than fit";
    return ::testing::AssertionSuccess();
}

// How a button is held on the log's scroll bars: the left one as the user holds it to scroll,
// after a first click there (a double click), or the right one.
enum class BarPress { Left, LeftAfterAClick, Right };

// A button held on a part of the log's scroll bars: the run reads on while it is held.
::testing::AssertionResult HeldOnTheLogsBar(const Program& program, dev::BarPart part,
                                            LRESULT hitTest, BarPress press = BarPress::Left) {
    ::testing::AssertionResult shown = LogShowsItsLastLine(program);
    if (!shown)
        return shown;
    HWND list = program.Control(kLstTest);
    const POINT at = dev::BarPoint(list, part);
    if (press == BarPress::LeftAfterAClick)
        dev::ClickAt(at);
    return HeldOnTheFrame(program, list, at, hitTest, press == BarPress::Right);
}

struct DeviceCase {
    const char* name;
    ::testing::AssertionResult (*act)(const Program&);
};

void PrintTo(const DeviceCase& c, std::ostream* out) {
    *out << c.name;
}

const DeviceCase kDeviceCases[] = {
    {"F10ThenEscape",
     [](const Program& p) {
         dev::Press(VK_F10);
         ::testing::AssertionResult held = ReadsOnInNoLoop(p, "F10");
         dev::Press(VK_ESCAPE);
         return held;
     }},
    {"AltSpaceThenOneEscape",
     [](const Program& p) {
         dev::PressWith(VK_MENU, VK_SPACE);
         ::testing::AssertionResult held = ReadsOnInNoLoop(p, "Alt+Space");
         dev::Press(VK_ESCAPE);
         return held;
     }},
    {"AltPressedAndLetGo",
     [](const Program&) {
         dev::Press(VK_MENU);
         return ::testing::AssertionSuccess();
     }},
    {"LeftPressHeldOnTheTitleBar",
     [](const Program& p) {
         return HeldOnTheFrame(p, p.Main(), dev::TitleBarPoint(p.Main()), HTCAPTION, false);
     }},
    {"RightPressHeldOnTheTitleBar",
     [](const Program& p) {
         return HeldOnTheFrame(p, p.Main(), dev::TitleBarPoint(p.Main()), HTCAPTION, true);
     }},
    // The log's scroll bars: the system would track a press there in a loop of its own.
    {"LeftPressHeldOnTheLogsVerticalThumb",
     [](const Program& p) { return HeldOnTheLogsBar(p, dev::BarPart::VerticalThumb, HTVSCROLL); }},
    {"LeftPressHeldOnTheLogsVerticalTrack",
     [](const Program& p) { return HeldOnTheLogsBar(p, dev::BarPart::VerticalTrack, HTVSCROLL); }},
    {"LeftPressHeldOnTheLogsUpArrow",
     [](const Program& p) { return HeldOnTheLogsBar(p, dev::BarPart::UpArrow, HTVSCROLL); }},
    {"DoubleClickHeldOnTheLogsDownArrow",
     [](const Program& p) {
         return HeldOnTheLogsBar(p, dev::BarPart::DownArrow, HTVSCROLL, BarPress::LeftAfterAClick);
     }},
    {"LeftPressHeldOnTheLogsHorizontalThumb",
     [](const Program& p) {
         return HeldOnTheLogsBar(p, dev::BarPart::HorizontalThumb, HTHSCROLL);
     }},
    {"LeftPressHeldOnTheLogsHorizontalTrack",
     [](const Program& p) {
         return HeldOnTheLogsBar(p, dev::BarPart::HorizontalTrack, HTHSCROLL);
     }},
    {"LeftPressHeldOnTheLogsRightArrow",
     [](const Program& p) { return HeldOnTheLogsBar(p, dev::BarPart::RightArrow, HTHSCROLL); }},
    {"RightPressHeldOnTheLogsVerticalThumb",
     [](const Program& p) {
         return HeldOnTheLogsBar(p, dev::BarPart::VerticalThumb, HTVSCROLL, BarPress::Right);
     }},
    {"ClickOnTheWindowIcon",
     [](const Program& p) {
         const POINT icon = dev::IconPoint(p.Main());
         ::testing::AssertionResult on = Hits(p.Main(), icon, HTSYSMENU);
         if (!on)
             return on;
         dev::ClickAt(icon);
         return ::testing::AssertionSuccess();
     }},
    {"PlainXOnUnicode", [](const Program& p) { return PlainXOn(p, kChkUnicode); }},
    {"PlainXOnBypass", [](const Program& p) { return PlainXOn(p, kChkByPassErrors); }},
    {"PlainXOnRedo", [](const Program& p) { return PlainXOn(p, kChkRedo); }},
    {"PlainXOnExit",
     [](const Program& p) {
         ::testing::AssertionResult tabbed = TabWithKeysUntil(p, kBtnByeBye);
         if (!tabbed)
             return tabbed;
         dev::Press('X');
         return ReadsOnInNoLoop(p, "x on Exit");
     }},
    // Another program's requests are held to the same rule, and answered at the next pause.
    {"KeyMenuSentByAnotherProgram",
     [](const Program& p) {
         if (SendTo(p.Main(), WM_SYSCOMMAND, SC_KEYMENU, 0) == -2)
             return ::testing::AssertionFailure() << "the program did not answer";
         return ::testing::AssertionSuccess();
     }},
    {"MoveSentByAnotherProgram",
     [](const Program& p) {
         if (SendTo(p.Main(), WM_SYSCOMMAND, SC_MOVE, 0) == -2)
             return ::testing::AssertionFailure() << "the program did not answer";
         return ::testing::AssertionSuccess();
     }},
    {"ContextMenuAtTheTitleBarSentByAnotherProgram",
     [](const Program& p) {
         const POINT at = dev::TitleBarPoint(p.Main());
         ::testing::AssertionResult on = Hits(p.Main(), at, HTCAPTION);
         if (!on)
             return on;
         if (SendTo(p.Main(), WM_CONTEXTMENU, reinterpret_cast<WPARAM>(p.Main()),
                    MAKELPARAM(at.x, at.y)) == -2)
             return ::testing::AssertionFailure() << "the program did not answer";
         return ::testing::AssertionSuccess();
     }},
    {"MouseMenuSentByAnotherProgram",
     [](const Program& p) {
         const POINT icon = dev::IconPoint(p.Main());
         if (SendTo(p.Main(), WM_SYSCOMMAND, SC_MOUSEMENU + HTSYSMENU,
                    MAKELPARAM(icon.x, icon.y)) == -2)
             return ::testing::AssertionFailure() << "the program did not answer";
         return ::testing::AssertionSuccess();
     }},
};

class DevicesDuringARun : public ::testing::TestWithParam<DeviceCase> {};

TEST_P(DevicesDuringARun, TheRunReadsOnAndTheExitClickStillEndsIt) {
    const DeviceCase& c = GetParam();
    ClusterRun run(0); // empty for a first run, after which Redo can be clicked too
    ASSERT_TRUE(run.Ready());
    Program& program = run.program;
    ASSERT_TRUE(OpenThroughDialog(program, run.file.Path()));
    program.Click(kBtnReadFile);
    ASSERT_TRUE(WaitForRunEnd(program));
    ASSERT_TRUE(run.file.SetLength(kEndlessRunBytes));
    const int before = LogCount(program);
    ASSERT_TRUE(OpenThroughDialog(program, run.file.Path()));
    program.Click(kBtnReadFile);
    ASSERT_TRUE(WaitUntil([&] { return RunInProgress(program, before); }));
    ASSERT_TRUE(dev::BringToFront(program));

    ASSERT_TRUE(c.act(program));
    ASSERT_TRUE(ReadsOnInNoLoop(program, c.name));

    // The exit, clicked with the mouse, ends the run and the program at once.
    dev::ClickAt(dev::MiddleOf(program.Control(kBtnByeBye)));
    EXPECT_TRUE(EndsWithoutAMessage(program));
}

INSTANTIATE_TEST_SUITE_P(Busy, DevicesDuringARun, ::testing::ValuesIn(kDeviceCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Alt and the exit's letter, typed on the keyboard during a run, wherever the focus is and
// whatever the mouse holds: the run stops and the program ends at once.
TEST(DevicesDuringARun, AltXEndsTheRunWhereverTheFocusAndWhateverTheMouseHolds) {
    struct Case {
        const char* what;
        bool thumbHeld; // the left button held on the log's vertical thumb, else not pressed
        ::testing::AssertionResult (*before)(const Program&);
    };
    const Case cases[] = {
        {"the focus on the log", false,
         [](const Program& p) {
             return p.FocusIs(kLstTest) ? ::testing::AssertionSuccess()
                                        : ::testing::AssertionFailure() << "not on the log";
         }},
        {"the focus on a check box", false,
         [](const Program& p) {
             dev::ClickAt(dev::MiddleOf(p.Control(kChkByPassErrors)));
             if (!WaitUntil([&] { return p.FocusIs(kChkByPassErrors); }, 5000))
                 return ::testing::AssertionFailure() << "the click left the focus elsewhere";
             return ::testing::AssertionSuccess();
         }},
        {"the button held on the log's thumb", true,
         [](const Program& p) {
             ::testing::AssertionResult shown = LogShowsItsLastLine(p);
             if (!shown)
                 return shown;
             HWND list = p.Control(kLstTest);
             const POINT thumb = dev::BarPoint(list, dev::BarPart::VerticalThumb);
             ::testing::AssertionResult on = Hits(list, thumb, HTVSCROLL);
             if (!on)
                 return on;
             dev::MoveTo(thumb);
             dev::Button(false, true);
             if (!p.WaitIdle())
                 return ::testing::AssertionFailure() << "no answer after the press";
             return ::testing::AssertionSuccess();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ClusterRun run(kEndlessRunBytes);
        ASSERT_TRUE(ReadingInFront(run));
        Program& program = run.program;
        // Let go at the end of the case, whatever became of the program.
        struct LetGo {
            bool held;
            ~LetGo() {
                if (held)
                    dev::Button(false, false);
            }
        } letGo{c.thumbHeld};
        ASSERT_TRUE(c.before(program));
        dev::PressWith(VK_MENU, 'X');
        EXPECT_TRUE(EndsWithoutAMessage(program));
    }
}

// A close asked during the run that is ending: the message that points to the exit comes after
// the run's last line, once, and the program goes on.
::testing::AssertionResult CloseRefusedOnceAfterTheRun(const Program& program) {
    HWND box = nullptr;
    if (!WaitUntil(
            [&] {
                box = program.WaitForDialog(0);
                return box != nullptr || RunEnded(program);
            },
            60000))
        return ::testing::AssertionFailure() << "the run did not end";
    if (!RunEnded(program))
        return ::testing::AssertionFailure() << "the message came before the run's end";
    if (!box)
        box = program.WaitForDialog(5000);
    if (!box)
        return ::testing::AssertionFailure() << "the close was lost";
    const std::wstring text = Program::DialogText(box);
    Program::Answer(box, IDOK);
    if (text != expected::kUseExit)
        return ::testing::AssertionFailure()
               << "the message says " << ::testing::PrintToString(text);
    if (!program.NoDialog())
        return ::testing::AssertionFailure() << "a second message followed";
    if (!program.Running())
        return ::testing::AssertionFailure() << "the program ended";
    return ::testing::AssertionSuccess();
}

// The close box pressed and held during a run: the system would track the press in a loop of
// its own. The run reads on while it is held, and the close is answered after the run.
TEST(DevicesDuringARun, CloseBoxHeldIsAnsweredAfterTheRun) {
    ClusterRun run(kEndlessRunBytes);
    ASSERT_TRUE(ReadingInFront(run));
    Program& program = run.program;
    ASSERT_TRUE(HeldOnTheFrame(program, program.Main(), dev::CloseBoxPoint(program.Main()), HTCLOSE,
                               false));
    ASSERT_TRUE(ReadsOnInNoLoop(program, "the close box let go"));

    ASSERT_TRUE(run.file.SetLength(0));
    EXPECT_TRUE(CloseRefusedOnceAfterTheRun(program));
}

// A run a user times with F10 pressed at its start and the menu left for three seconds before
// Escape: its figure is that of a run left alone, within the bound the close test allows.
TEST_F(WaitedRun, KeyboardMenuHeldOpenIsNotInTheFigure) {
    Program& program = mProgram;
    const long long first = PlainRunMs();
    ASSERT_GE(first, 0);

    const int before = LogCount(program);
    ASSERT_TRUE(OpenThroughDialog(program, mFile.Path()));
    program.Click(kBtnReadFile);
    ASSERT_TRUE(WaitUntil([&] { return RunInProgress(program, before); }));
    ASSERT_TRUE(dev::BringToFront(program));
    dev::Press(VK_F10);
    // The user leaves it three seconds, or until the run has ended.
    WaitUntil([&] { return RunEnded(program, before); }, 3000);
    dev::Press(VK_ESCAPE);
    ASSERT_TRUE(WaitForRunEnd(program, before, 120000));
    ASSERT_TRUE(program.NoDialog());
    const long long withMenu = expected::ElapsedMs(LogLineAt(program, LogCount(program) - 1));
    ASSERT_GE(withMenu, 0);

    const long long last = PlainRunMs();
    ASSERT_GE(last, 0);
    EXPECT_TRUE(LikeAPlainRun(withMenu, first, last, "F10"));
}

// A run a user times with the left button pressed on the log's vertical thumb at its start
// and held until the run has ended (the system would track the press in a loop of its own
// until the button is let go): its figure is that of a run left alone, within the bound the
// close test allows. A run held in that loop would count the whole hold, which lasts longer
// than the bound leaves room for.
TEST_F(WaitedRun, LogsThumbHeldIsNotInTheFigure) {
    Program& program = mProgram;
    // Its lines fill the log past a page: the next run starts with the thumb at the foot of
    // the track, where each repaint keeps it.
    const long long first = PlainRunMs();
    ASSERT_GE(first, 0);
    HWND list = program.Control(kLstTest);
    ASSERT_GT(SendTo(list, LB_GETTOPINDEX), 0) << "the log shows all its lines";

    const int before = LogCount(program);
    ASSERT_TRUE(OpenThroughDialog(program, mFile.Path()));
    program.Click(kBtnReadFile);
    ASSERT_TRUE(WaitUntil([&] { return RunInProgress(program, before); }));
    ASSERT_TRUE(dev::BringToFront(program));
    const POINT thumb = dev::BarPoint(list, dev::BarPart::VerticalThumb);
    ASSERT_TRUE(Hits(list, thumb, HTVSCROLL));
    dev::MoveTo(thumb);
    dev::Button(false, true);
    WaitUntil([&] { return RunEnded(program, before); }, static_cast<DWORD>(3 * first + 1500));
    dev::Button(false, false);
    ASSERT_TRUE(WaitForRunEnd(program, before, 120000));
    ASSERT_TRUE(program.NoDialog());
    const long long withThumb = expected::ElapsedMs(LogLineAt(program, LogCount(program) - 1));
    ASSERT_GE(withThumb, 0);

    const long long last = PlainRunMs();
    ASSERT_GE(last, 0);
    EXPECT_TRUE(LikeAPlainRun(withThumb, first, last, "the thumb held"));
}

// ---- Scrolling the log during a run.

// Done over and over while a run reads, by the user's devices (the window in front, the pointer
// over the log, the focus on it) or by another program straight to the log's list, at the pace
// a hand or a program keeps.
struct ScrollCase {
    const char* name;
    void (*act)(const Program&);
    DWORD everyMs; // the pace: a fast hand on the wheel or a held key, a program's posts
};

void PrintTo(const ScrollCase& c, std::ostream* out) {
    *out << c.name;
}

LPARAM PointOnTheLog(const Program& p) {
    const POINT at = dev::MiddleOf(p.Control(kLstTest));
    return MAKELPARAM(at.x, at.y);
}

constexpr DWORD kHandMs = 10, kPostsMs = 1, kSendsMs = 0;

const ScrollCase kScrollCases[] = {
    {"WheelTurnedUp", [](const Program&) { dev::Wheel(1); }, kHandMs},
    {"PageUpPressed", [](const Program&) { dev::Press(VK_PRIOR); }, kHandMs},
    {"HomePressed", [](const Program&) { dev::Press(VK_HOME); }, kHandMs},
    {"UpArrowPressed", [](const Program&) { dev::Press(VK_UP); }, kHandMs},
    // The previous run's end, which the list would scroll to.
    {"CtrlUpPressed", [](const Program&) { dev::PressWith(VK_CONTROL, VK_UP); }, kHandMs},
    {"WheelPostedByAnotherProgram",
     [](const Program& p) {
         PostMessageW(p.Control(kLstTest), WM_MOUSEWHEEL, MAKEWPARAM(0, WHEEL_DELTA),
                      PointOnTheLog(p));
     },
     kPostsMs},
    {"PageUpSentByAnotherProgram",
     [](const Program& p) { SendTo(p.Control(kLstTest), WM_VSCROLL, SB_PAGEUP); }, kSendsMs},
    {"ThumbToTheTopSentByAnotherProgram",
     [](const Program& p) {
         SendTo(p.Control(kLstTest), WM_VSCROLL, MAKEWPARAM(SB_THUMBPOSITION, 0));
     },
     kSendsMs},
};

// Runs four times as long as a waited run, so that it is scrolled at a hundred of its pauses.
class ScrollDuringARun : public WaitedRun, public ::testing::WithParamInterface<ScrollCase> {
  protected:
    ScrollDuringARun() : WaitedRun(4 * kWaitedRunBytes) {}
};

// A scroll let through during a run would repaint the log inside its timed span, again and
// again, and buy nothing: the run shows its last lines at every repaint. So the log's top line
// only ever moves down while the run reads, the figure is that of a run left alone, and once
// the run has ended the log scrolls as always.
TEST_P(ScrollDuringARun, LeavesTheLogWhereTheRunPutsItAndTheFigureAlone) {
    const ScrollCase& c = GetParam();
    Program& program = mProgram;
    HWND list = program.Control(kLstTest);
    const long long first = PlainRunMs();
    ASSERT_GE(first, 0);
    ASSERT_GT(SendTo(list, LB_GETTOPINDEX), 0) << "the log shows all its lines";
    ASSERT_TRUE(SetOption(program, kChkRedo, true));

    const int before = LogCount(program);
    program.Click(kBtnSelectFile);
    ASSERT_TRUE(WaitUntil([&] { return program.Enabled(kBtnReadFile); }));
    program.Click(kBtnReadFile);
    ASSERT_TRUE(WaitUntil([&] { return RunInProgress(program, before); }));
    ASSERT_TRUE(dev::BringToFront(program));
    dev::MoveTo(dev::MiddleOf(list));
    ASSERT_TRUE(program.FocusIs(kLstTest));
    // The run only adds lines below those it starts with: its repaints never show a line above.
    const LRESULT startTop = SendTo(list, LB_GETTOPINDEX);
    ASSERT_GT(startTop, 0);

    // The hand, or the other program, at its own pace until the run has ended.
    std::atomic<bool> ended{false};
    std::atomic<long long> turns{0};
    std::thread hand([&] {
        while (!ended) {
            c.act(program);
            ++turns;
            Sleep(c.everyMs);
        }
    });
    // Meanwhile the log's top line, answered at the run's pauses: a sample counts when the run
    // still reads after it, as the log's last line then says.
    long long samples = 0;
    LRESULT lowest = startTop;
    for (;;) {
        const LRESULT top = SendTo(list, LB_GETTOPINDEX);
        if (RunEnded(program, before))
            break;
        ++samples;
        lowest = std::min(lowest, top);
    }
    ended = true;
    hand.join();
    ASSERT_TRUE(WaitForRunEnd(program, before, 120000));
    ASSERT_TRUE(program.NoDialog());
    ASSERT_GT(samples, 10) << "the run ended before it was scrolled";
    EXPECT_GE(lowest, startTop) << "the log was scrolled up during the run";
    const long long scrolled = expected::ElapsedMs(LogLineAt(program, LogCount(program) - 1));
    ASSERT_GE(scrolled, 0);

    // Once the run has ended the log scrolls as always.
    SendTo(list, WM_VSCROLL, SB_BOTTOM);
    const LRESULT end = SendTo(list, LB_GETTOPINDEX);
    ASSERT_GT(end, 0) << "the log did not scroll to its end after the run";
    SendTo(list, WM_VSCROLL, SB_PAGEUP);
    EXPECT_LT(SendTo(list, LB_GETTOPINDEX), end) << "the log did not scroll after the run";

    const long long last = PlainRunMs();
    ASSERT_GE(last, 0);
    std::printf("%s: %lld ms, plain %lld and %lld ms, %lld turns\n", c.name, scrolled, first, last,
                turns.load());
    EXPECT_TRUE(LikeAPlainRun(scrolled, first, last, c.name)) << turns << " turns";
}

INSTANTIATE_TEST_SUITE_P(Busy, ScrollDuringARun, ::testing::ValuesIn(kScrollCases),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- Another program's window commands sent to the controls during a run.

// The window's controls and the size box's own windows, as another program finds them.
struct ControlWindows {
    const char* what;
    HWND window;
};

struct ComboListSearch {
    DWORD pid;
    HWND found;
};

BOOL CALLBACK FindComboList(HWND window, LPARAM param) {
    auto* search = reinterpret_cast<ComboListSearch*>(param);
    DWORD pid = 0;
    GetWindowThreadProcessId(window, &pid);
    wchar_t name[16] = {};
    GetClassNameW(window, name, ARRAYSIZE(name));
    if (pid == search->pid && lstrcmpiW(name, L"ComboLBox") == 0) {
        search->found = window;
        return FALSE;
    }
    return TRUE;
}

std::vector<ControlWindows> WindowsOfTheControls(const Program& p) {
    HWND combo = p.Control(kCmbBufferSize);
    ComboListSearch search{p.ProcessId(), nullptr};
    EnumWindows(FindComboList, reinterpret_cast<LPARAM>(&search));
    return {
        {"the log", p.Control(kLstTest)},
        {"the size box", combo},
        {"the size box's edit part", FindWindowExW(combo, nullptr, L"Edit", nullptr)},
        {"the size box's drop-down list", search.found},
        {"Exit", p.Control(kBtnByeBye)},
        {"Read file, disabled", p.Control(kBtnReadFile)},
        {"Free buffer, disabled", p.Control(kBtnFreeBuffer)},
        {"a check box", p.Control(kChkUnicode)},
        {"a label", p.Control(kLblBufferSize)},
        {"a memory label", p.Control(kLblTotalPhysicalMemory)},
    };
}

// Each of them starts the system's loop for the window it is sent to, which holds the reads
// until the mouse is let go or a key ends it; the main window's handler never sees one sent to
// a control.
TEST(ControlsDuringARun, WindowCommandsFromAnotherProgramStartNoLoop) {
    const struct {
        const char* what;
        WPARAM command;
    } commands[] = {
        {"SC_VSCROLL", SC_VSCROLL}, {"SC_HSCROLL", SC_HSCROLL}, {"SC_MOVE", SC_MOVE},
        {"SC_SIZE", SC_SIZE},       {"SC_KEYMENU", SC_KEYMENU},
    };
    ClusterRun run(kEndlessRunBytes);
    ASSERT_TRUE(ReadingInFront(run));
    Program& program = run.program;
    const std::vector<ControlWindows> controls = WindowsOfTheControls(program);
    for (const ControlWindows& control : controls) {
        SCOPED_TRACE(control.what);
        ASSERT_NE(control.window, nullptr) << "not found";
        for (const auto& command : commands) {
            SCOPED_TRACE(command.what);
            for (const bool posted : {false, true}) {
                SCOPED_TRACE(posted ? "posted" : "sent");
                if (posted)
                    PostMessageW(control.window, WM_SYSCOMMAND, command.command, 0);
                else
                    ASSERT_NE(SendTo(control.window, WM_SYSCOMMAND, command.command), -2)
                        << "no answer";
                ASSERT_TRUE(ReadsOnInNoLoop(program, command.what));
            }
        }
    }
    // Every control is still there, and the exit ends the run and the program.
    for (const ControlWindows& control : controls)
        EXPECT_TRUE(IsWindow(control.window)) << control.what;
    dev::ClickAt(dev::MiddleOf(program.Control(kBtnByeBye)));
    EXPECT_TRUE(EndsWithoutAMessage(program));
}

// A close another program sends a control would destroy it: the log and its lines gone, or a
// button. No control closes, at any time.
TEST(ControlsDuringARun, CloseSentToAControlDestroysNothing) {
    Program program;
    ASSERT_TRUE(program.Started());
    const std::vector<ControlWindows> controls = WindowsOfTheControls(program);
    for (const ControlWindows& control : controls) {
        SCOPED_TRACE(control.what);
        ASSERT_NE(control.window, nullptr) << "not found";
        EXPECT_NE(SendTo(control.window, WM_CLOSE), -2) << "no answer";
        PostMessageW(control.window, WM_SYSCOMMAND, SC_CLOSE, 0);
        ASSERT_TRUE(program.WaitIdle());
        EXPECT_TRUE(IsWindow(control.window)) << "destroyed";
    }
    EXPECT_TRUE(program.NoDialog());
    EXPECT_TRUE(program.Running());
}

// ---- Closes from another program, and the window's end in a loop of the system's.

// A close asked by another program is taken as the close box is: the message that points to
// the exit, and the program goes on; during a run, once after it however often it came; while
// that message is up, the message is the answer.
TEST(CloseFromAnotherProgram, IsAnsweredByTheMessageAndTheProgramGoesOn) {
    ClusterRun run(kEndlessRunBytes);
    ASSERT_TRUE(run.Ready());
    Program& program = run.program;

    // Idle.
    PostMessageW(program.Main(), WM_CLOSE, 0, 0);
    HWND box = program.WaitForDialog(5000);
    ASSERT_NE(box, nullptr) << "no message";
    EXPECT_EQ(Program::DialogText(box), expected::kUseExit);
    // While it is up: no second box, and the program stays.
    PostMessageW(program.Main(), WM_CLOSE, 0, 0);
    EXPECT_NE(SendTo(program.Main(), WM_CLOSE), -2) << "no answer under the message";
    ASSERT_TRUE(program.WaitIdle());
    Program::Answer(box, IDOK);
    EXPECT_TRUE(program.NoDialog()) << "a second message followed";
    ASSERT_TRUE(program.Running());

    // During a run: nothing until it has ended, then one message.
    ASSERT_TRUE(OpenThroughDialog(program, run.file.Path()));
    program.Click(kBtnReadFile);
    ASSERT_TRUE(WaitUntil([&] { return RunInProgress(program); }));
    for (int i = 0; i < 3; ++i)
        PostMessageW(program.Main(), WM_CLOSE, 0, 0);
    EXPECT_NE(SendTo(program.Main(), WM_CLOSE), -2) << "no answer during the run";
    ASSERT_TRUE(ReadsOnAfter(program, "the closes"));
    ASSERT_TRUE(run.file.SetLength(0));
    EXPECT_TRUE(CloseRefusedOnceAfterTheRun(program));
    EXPECT_TRUE(IsWindowVisible(program.Main()));
}

// While the open dialog is up the window cannot be closed from its close box either: another
// program's close does nothing, and the choice goes on.
TEST(CloseFromAnotherProgram, UnderTheOpenDialogDoesNothing) {
    TempFolder folder;
    const std::wstring path = folder.WriteFile(L"chosen.bin", 1000);
    ASSERT_FALSE(path.empty());
    Program program;
    ASSERT_TRUE(program.Started());
    HWND dialog = PressSelectFile(program);
    ASSERT_TRUE(IsOpenDialog(dialog));
    PostMessageW(program.Main(), WM_CLOSE, 0, 0);
    ASSERT_TRUE(program.WaitIdle());
    ASSERT_TRUE(IsWindowVisible(dialog)) << "the dialog went";
    Program::ChooseFile(dialog, path);
    ASSERT_TRUE(WaitUntil([&] { return program.Enabled(kBtnReadFile); }));
    EXPECT_TRUE(CommandEndedWithoutDialog(program));
    EXPECT_TRUE(program.Running());
}

// The program's thread in the system's loop that moves the window.
bool InMoveLoop(const Program& program) {
    GUITHREADINFO info{};
    info.cbSize = sizeof info;
    return GetGUIThreadInfo(program.ThreadId(), &info) && (info.flags & GUI_INMOVESIZE);
}

// A move under way when another program closes the window: the window stays, with the
// message, or the program ends whole; a window's end inside the move ends the program, and a
// later copy starts.
TEST(MoveLoop, AClosedOrEndedWindowLeavesNoProcessBehind) {
    struct Case {
        const char* what;
        void (*ask)(const Program&);
        bool ends;
    };
    const Case cases[] = {
        {"a close another program posts",
         [](const Program& p) { PostMessageW(p.Main(), WM_CLOSE, 0, 0); }, false},
        {"the exit clicked by another program",
         [](const Program& p) { PostMessageW(p.Control(kBtnByeBye), BM_CLICK, 0, 0); }, true},
        {"the end of the session",
         [](const Program& p) {
             DWORD_PTR unused = 0;
             SendMessageTimeoutW(p.Main(), WM_ENDSESSION, TRUE, 0, SMTO_NORMAL, 5000, &unused);
         },
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Program program;
        ASSERT_TRUE(program.Started());
        ASSERT_TRUE(program.WaitIdle());
        PostMessageW(program.Main(), WM_SYSCOMMAND, SC_MOVE, 0);
        ASSERT_TRUE(WaitUntil([&] { return InMoveLoop(program); })) << "no move began";
        c.ask(program);
        if (c.ends) {
            EXPECT_TRUE(program.WaitForExit(10000)) << "the process stayed without its window";
            Program next;
            EXPECT_TRUE(next.Started()) << "a later copy did not start";
            continue;
        }
        HWND box = program.WaitForDialog(5000);
        ASSERT_NE(box, nullptr) << "no message";
        EXPECT_EQ(Program::DialogText(box), expected::kUseExit);
        Program::Answer(box, IDOK);
        EXPECT_TRUE(program.Running());
        EXPECT_TRUE(IsWindow(program.Main()));
    }
}

} // namespace
} // namespace corvale::testing
