// The log leaves the window, end to end: a line copied with the keys, the whole log copied
// from the context menu, the menu opened from the keyboard, each copy in place of all the
// clipboard held or, when another program holds it, refused with the clipboard as it was; and
// the log saved through the system's save dialog: as UTF-8 text, over an earlier file only
// when whole, past a file under the temporary's name without touching it, under a name as long
// as a name may be; refused, in words that say why, for a longer name, a read-only target or a
// folder full of unfinished saves, and onto a drive that is full or read-only, without harm to
// what was there; and not at all once an exit is asked.
#include <gtest/gtest.h>

#include <windows.h>

#include <psapi.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "tests/e2e/devices.h"
#include "tests/e2e/driver.h"
#include "tests/e2e/expected_texts.h"
#include "tests/e2e/mapped_drive.h"
#include "tests/e2e/sparse_file.h"
#include "tests/e2e/steps.h"
#include "tests/support/temp_folder.h"
#include "tests/support/unix_shell.h"
#include "win/handles.h"

namespace corvale::testing {
namespace {

const std::wstring kCrLf = L"\r\n";

// The log as the list answers for it, each line ended by CR LF.
std::wstring LogText(const Program& program) {
    std::wstring text;
    for (const std::wstring& line : program.Log())
        text += line + kCrLf;
    return text;
}

// The log as a saved file must hold it: the UTF-8 byte-order mark, then every line in UTF-8.
std::string SavedBytes(const Program& program) {
    return "\xEF\xBB\xBF" + Utf8(LogText(program));
}

// The clipboard's text once the program has done what it was asked. Read no sooner: the
// program copies after its menu has closed, and a read that held the clipboard open at that
// moment would make the copy fail as any other program holding it would.
std::optional<std::wstring> ClipboardAfterTheCommand(const Program& program) {
    if (!program.WaitIdle())
        return std::nullopt;
    return ClipboardText();
}

class LogOutTest : public ClusterProgramTest {
  protected:
    // Reads a file of clusters whole clusters of the drive; its log has clusters + 3 lines.
    ::testing::AssertionResult RunOver(const std::wstring& name, uint64_t clusters) {
        const std::wstring path = mFolder.WriteFile(name, clusters * mCluster);
        if (path.empty())
            return ::testing::AssertionFailure() << "the file could not be written";
        return ReadThrough(P(), path);
    }

    // Opens the menu with the menu key on a selected line, which must be in view.
    HWND MenuFromKeyboard(int line) {
        if (!ClickLine(P(), line))
            return nullptr;
        P().PressKey(VK_APPS);
        return P().WaitForMenu();
    }

    // Save log as, from the menu: the save dialog, once it is shown.
    HWND SaveDialog() {
        HWND menu = MenuFromKeyboard(static_cast<int>(SendTo(List(), LB_GETTOPINDEX)));
        if (!menu || !ChooseFromMenu(P(), menu, L's'))
            return nullptr;
        HWND dialog = P().WaitForDialog();

        return dialog && GetDlgItem(dialog, 1148) ? dialog : nullptr;
    }
};

// ---- Copy.

TEST_F(LogOutTest, CopyAllFromARightClickHoldsEveryLineOfBothRuns) {
    const std::wstring path = mFolder.WriteFile(L"twice.bin", uint64_t{mCluster} * 5 / 2);
    ASSERT_TRUE(ReadThrough(P(), path));
    P().Click(kChkRedo);
    ASSERT_TRUE(WaitUntil([&] { return P().Checked(kChkRedo); }, 5000));
    ASSERT_TRUE(ReadThrough(P(), path));
    const std::vector<std::wstring> log = P().Log();
    ASSERT_EQ(log.size(), 2u * (2 + 3 + 1));
    ASSERT_TRUE(LeaveOnClipboard(kHeldClipboardText));

    // A right click on the top line in view selects it and opens the menu there.
    const int top = static_cast<int>(SendTo(List(), LB_GETTOPINDEX));
    PostMessageW(List(), WM_RBUTTONDOWN, MK_RBUTTON, ItemMiddle(List(), top));
    PostMessageW(List(), WM_RBUTTONUP, 0, ItemMiddle(List(), top));
    HWND menu = P().WaitForMenu();
    ASSERT_NE(menu, nullptr) << "no menu for the right click";
    EXPECT_EQ(SendTo(List(), LB_GETCURSEL), top);
    ASSERT_TRUE(ChooseFromMenu(P(), menu, L'a'));

    const std::optional<std::wstring> copied = ClipboardAfterTheCommand(P());
    ASSERT_TRUE(copied.has_value());
    std::wstring expected;
    for (const std::wstring& line : log)
        expected += line + kCrLf;
    EXPECT_EQ(*copied, expected);
    EXPECT_TRUE(ClipboardHoldsOnlyTheText(expected)) << "an earlier owner's content is left";
    EXPECT_TRUE(CommandEndedWithoutDialog(P()));
    EXPECT_EQ(P().Log(), log) << "the log changed";
}

// The program's working set: the pages of its memory that the system has made.
SIZE_T WorkingSetOf(const Program& program) {
    PROCESS_MEMORY_COUNTERS counters{};
    counters.cb = sizeof counters;
    return K32GetProcessMemoryInfo(program.Process(), &counters, sizeof counters)
               ? counters.WorkingSetSize
               : 0;
}

// Copy all of a long log: once another program has put a text of its own on the clipboard,
// the program no longer keeps the memory of the text it copied, which Wine keeps in the
// owner's process until that process opens the clipboard again.
TEST_F(LogOutTest, CopyAllsMemoryGoesOnceAnotherProgramTakesTheClipboardOver) {
    // A million reads of a cluster: over 50 MiB of text.
    SparseFile file(mFolder, L"long.bin", uint64_t{1} << 32);
    ASSERT_FALSE(file.Path().empty());
    ASSERT_TRUE(ReadThrough(P(), file.Path(), 10 * 60 * 1000));
    constexpr SIZE_T kText = SIZE_T{48} << 20;
    const SIZE_T before = WorkingSetOf(P());
    ASSERT_GT(before, 0u);

    HWND menu = MenuFromKeyboard(static_cast<int>(SendTo(List(), LB_GETTOPINDEX)));
    ASSERT_NE(menu, nullptr);
    ASSERT_TRUE(ChooseFromMenu(P(), menu, L'a'));
    ASSERT_TRUE(P().WaitIdle(60000)) << "the copy did not end";
    ASSERT_TRUE(CommandEndedWithoutDialog(P()));
    const SIZE_T copied = WorkingSetOf(P());
    ASSERT_GT(copied, before + kText) << "the copy's memory is not where this test looks for it";

    ASSERT_TRUE(LeaveOnClipboard(kHeldClipboardText));
    EXPECT_TRUE(WaitUntil([&] { return WorkingSetOf(P()) + kText < copied; }, 15000))
        << "the program keeps the text it copied: " << WorkingSetOf(P()) << " bytes, " << before
        << " before the copy and " << copied << " after it";
    EXPECT_TRUE(ClipboardHoldsWhatWasLeft(kHeldClipboardText))
        << "the other program's text was touched";
}

// The copy keys, and the menu keys with the menu's Copy: each takes the line selected then,
// exactly, and leaves the selection and the log as they were.
TEST_F(LogOutTest, KeysCopyTheSelectedLineOrOpenTheMenuThatDoes) {
    struct Case {
        const char* name;
        UINT modifier; // 0: none
        UINT key;
        bool menu; // the key opens the menu, whose Copy is chosen
    };
    const Case cases[] = {
        {"Ctrl+C", VK_CONTROL, 'C', false},
        {"Ctrl+Insert", VK_CONTROL, VK_INSERT, false},
        {"menu key", 0, VK_APPS, true},
        {"Shift+F10", VK_SHIFT, VK_F10, true},
    };
    ASSERT_TRUE(RunOver(L"keys.bin", 5));
    const int count = LogCount(P());
    ASSERT_EQ(count, 8);
    int line = 2;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(ClickLine(P(), ++line));
        ASSERT_TRUE(LeaveOnClipboard(kHeldClipboardText));
        if (c.modifier)
            ASSERT_TRUE(P().PressKeyWith(c.modifier, c.key));
        else
            P().PressKey(c.key);
        if (c.menu) {
            HWND menu = P().WaitForMenu();
            ASSERT_NE(menu, nullptr) << "no menu";
            ASSERT_TRUE(ChooseFromMenu(P(), menu, L'c'));
        }
        const std::optional<std::wstring> copied = ClipboardAfterTheCommand(P());
        ASSERT_TRUE(copied.has_value());
        EXPECT_EQ(*copied, LogLineAt(P(), line)) << "not the selected line, or not it alone";
        EXPECT_EQ(*copied, expected::ReadLine(line - 1, mCluster));
        EXPECT_TRUE(ClipboardHoldsOnlyTheText(*copied)) << "an earlier owner's content is left";
        // Nothing else: no second menu, no message, the selection and the log as they were.
        EXPECT_TRUE(CommandEndedWithoutDialog(P()));
        EXPECT_EQ(P().WaitForMenu(0), nullptr);
        EXPECT_EQ(SendTo(List(), LB_GETCURSEL), line);
        EXPECT_EQ(LogCount(P()), count);
        EXPECT_TRUE(P().FocusIs(kLstTest));
    }
}

// Another program holds the clipboard open (as clipboard tools do for a moment after every
// copy): the copy fails before anything of the user's is touched, and the message says the
// clipboard still holds it, which it does, text and private format alike.
TEST_F(LogOutTest, CopyWhileAnotherProgramHoldsTheClipboardKeepsWhatItHeldAndSaysSo) {
    struct Case {
        const char* name;
        bool wholeLog; // from the menu's Copy all; otherwise Ctrl+C on a line
    };
    const Case cases[] = {{"Ctrl+C", false}, {"Copy all", true}};
    ASSERT_TRUE(RunOver(L"held.bin", 3));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(ClickLine(P(), 2));
        ASSERT_TRUE(LeaveOnClipboard(kHeldClipboardText));
        HWND box = nullptr;
        {
            ClipboardHolder holder;
            ASSERT_TRUE(holder.Holds());
            if (c.wholeLog) {
                P().PressKey(VK_APPS);
                HWND menu = P().WaitForMenu();
                ASSERT_NE(menu, nullptr) << "no menu";
                ASSERT_TRUE(ChooseFromMenu(P(), menu, L'a'));
            } else {
                ASSERT_TRUE(P().PressKeyWith(VK_CONTROL, 'C'));
            }
            box = P().WaitForDialog();
            ASSERT_NE(box, nullptr) << "no message for the failed copy";
            EXPECT_EQ(Program::DialogText(box),
                      expected::CopyFailedKeptPrompt(ERROR_ACCESS_DENIED));
        }
        Program::Answer(box, IDOK);
        EXPECT_TRUE(CommandEndedWithoutDialog(P()));
        EXPECT_TRUE(ClipboardHoldsWhatWasLeft(kHeldClipboardText)) << "the earlier content is lost";
    }
}

// The window's own menu stays where it was: a right click on the title bar, and its Close.
TEST_F(LogOutTest, TitleBarKeepsTheSystemsMenu) {
    RECT frame{};
    ASSERT_TRUE(GetWindowRect(P().Main(), &frame));
    const int x = (frame.left + frame.right) / 2;
    const int y = frame.top + GetSystemMetrics(SM_CYFRAME) + GetSystemMetrics(SM_CYCAPTION) / 2;
    ASSERT_EQ(SendTo(P().Main(), WM_NCHITTEST, 0, MAKELPARAM(x, y)), HTCAPTION);
    PostMessageW(P().Main(), WM_CONTEXTMENU, reinterpret_cast<WPARAM>(P().Main()),
                 MAKELPARAM(x, y));
    HWND menu = P().WaitForMenu();
    ASSERT_NE(menu, nullptr) << "no menu on the title bar";
    ASSERT_TRUE(ChooseFromMenu(P(), menu, L'c'));
    HWND box = P().WaitForDialog();
    ASSERT_NE(box, nullptr) << "Close did not ask to close";
    EXPECT_EQ(Program::DialogText(box), expected::kUseExit);
    Program::Answer(box, IDOK);
    EXPECT_TRUE(P().Running());
}

// The menu opened from the keyboard stands where the user is: its corner at the foot of the
// selected line, as a click there would put it, for the menu key and for Shift+F10 alike.
TEST_F(LogOutTest, KeyboardMenuOpensBelowTheSelectedLine) {
    struct Case {
        const char* name;
        WORD modifier; // 0: none
        WORD key;
        int line;
    };
    const Case cases[] = {{"menu key", 0, VK_APPS, 2}, {"Shift+F10", VK_SHIFT, VK_F10, 4}};
    ASSERT_TRUE(RunOver(L"menu.bin", 5));
    ASSERT_TRUE(devices::BringToFront(P()));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(ClickLineWithMouse(P(), c.line));
        if (c.modifier)
            devices::PressWith(c.modifier, c.key);
        else
            devices::Press(c.key);
        HWND menu = P().WaitForMenu();
        ASSERT_NE(menu, nullptr) << "no menu";
        const RECT item = ItemRect(List(), c.line);
        POINT foot{item.left, item.bottom};
        ClientToScreen(List(), &foot);
        RECT shown{};
        EXPECT_TRUE(GetWindowRect(menu, &shown));
        EXPECT_EQ(shown.left, foot.x);
        EXPECT_EQ(shown.top, foot.y);
        devices::Press(VK_ESCAPE);
        ASSERT_TRUE(WaitUntil([&] { return P().WaitForMenu(0) == nullptr; }, 5000));
    }
}

// The wait cursor shows only while a copy takes: once the log is on the clipboard the program's
// cursor is what it was before. GetCursorInfo tells the cursor the program in front last set.
// The pointer rests off the window: over it, the mouse move the system makes when the menu goes
// would set the list's own cursor after the copy, and hide a wait cursor left behind.
TEST_F(LogOutTest, CursorIsNoLongerTheWaitCursorAfterACopy) {
    ASSERT_TRUE(RunOver(L"cursor.bin", 5));
    ASSERT_TRUE(devices::BringToFront(P()));
    ASSERT_TRUE(ClickLineWithMouse(P(), 4));
    RECT frame{};
    ASSERT_TRUE(GetWindowRect(P().Main(), &frame));
    ASSERT_GT(frame.left, 0) << "no room left of the window";
    devices::MoveTo(POINT{frame.left / 2, frame.top / 2});
    ASSERT_TRUE(P().WaitIdle());
    CURSORINFO before{};
    before.cbSize = sizeof before;
    ASSERT_TRUE(GetCursorInfo(&before));
    ASSERT_NE(before.hCursor, nullptr);
    ASSERT_TRUE(LeaveOnClipboard(kHeldClipboardText));

    devices::Press(VK_APPS);
    ASSERT_NE(P().WaitForMenu(), nullptr) << "no menu";
    devices::Press('A');
    ASSERT_TRUE(WaitUntil([&] { return P().WaitForMenu(0) == nullptr; }, 5000));
    const std::optional<std::wstring> copied = ClipboardAfterTheCommand(P());
    ASSERT_TRUE(copied.has_value());
    EXPECT_EQ(*copied, LogText(P())) << "Copy all did not copy";
    CURSORINFO after{};
    after.cbSize = sizeof after;
    ASSERT_TRUE(GetCursorInfo(&after));
    EXPECT_EQ(after.hCursor, before.hCursor) << "the cursor did not come back";
}

// A right click on the log's scroll bar is the bar's own: the log's menu does not open, and the
// keys that follow reach the log, whose Ctrl+Insert copies the selected line. Wine's right click
// on a scroll bar sends no context-menu message; the one Windows sends, with the point on the
// bar, is sent as the system would.
TEST_F(LogOutTest, RightClickOnTheScrollBarOpensNoLogMenu) {
    ASSERT_TRUE(RunOver(L"bar.bin", 200));
    ASSERT_TRUE(devices::BringToFront(P()));
    const int top = static_cast<int>(SendTo(List(), LB_GETTOPINDEX));
    ASSERT_GT(top, 0) << "the log does not scroll";
    ASSERT_TRUE(ClickLineWithMouse(P(), top + 1));
    ASSERT_TRUE(LeaveOnClipboard(kHeldClipboardText));
    const POINT bar = devices::BarPoint(List(), devices::BarPart::VerticalTrack);
    devices::MoveTo(bar);
    devices::Button(true, true);
    devices::Button(true, false);
    PostMessageW(List(), WM_CONTEXTMENU, reinterpret_cast<WPARAM>(List()),
                 MAKELPARAM(bar.x, bar.y));
    devices::PressWith(VK_CONTROL, VK_INSERT);
    const std::optional<std::wstring> copied = ClipboardAfterTheCommand(P());
    const bool menu = P().WaitForMenu(0) != nullptr;
    if (menu)
        devices::Press(VK_ESCAPE);
    EXPECT_FALSE(menu) << "a menu over the scroll bar";
    ASSERT_TRUE(copied.has_value());
    EXPECT_EQ(*copied, LogLineAt(P(), top + 1)) << "the keys did not reach the log";
    EXPECT_EQ(SendTo(List(), LB_GETTOPINDEX), top) << "the right click scrolled the log";
}

// ---- Save log as.

TEST_F(LogOutTest, SaveLogAsWritesEveryLineAsUtf8WithItsMarkAndCrLf) {
    // Letters of two, three and four bytes in UTF-8 in the path line.
    ASSERT_TRUE(RunOver(L"r\u00e9sum\u00e9 \u20ac \u4e2d \U0001F600.bin", 4));
    P().Click(kChkRedo);
    ASSERT_TRUE(WaitUntil([&] { return P().Checked(kChkRedo); }, 5000));
    ASSERT_TRUE(ReadThrough(P(), std::wstring()));
    const std::vector<std::wstring> before = Names(mFolder.Path());

    HWND dialog = SaveDialog();
    ASSERT_NE(dialog, nullptr) << "no save dialog";
    EXPECT_EQ(Program::WindowTextOf(dialog), expected::kSaveDialogTitle);
    // Without an extension: the dialog gives the text one.
    TypeIntoDialog(dialog, mFolder.Path() + L"saved");
    const std::wstring saved = mFolder.Path() + L"saved.txt";
    ASSERT_TRUE(WaitUntil([&] { return !IsWindow(dialog); }, 10000));
    ASSERT_TRUE(P().NoDialog());

    const std::optional<std::string> bytes = FileBytes(saved);
    ASSERT_TRUE(bytes.has_value()) << "no saved.txt";
    EXPECT_EQ(*bytes, SavedBytes(P()));
    // The log as it was, and beside the run's file only the saved one: no temporary file.
    EXPECT_EQ(LogCount(P()), 2 * (2 + 4 + 1));
    std::vector<std::wstring> after = before;
    after.push_back(L"saved.txt");
    std::sort(after.begin(), after.end());
    EXPECT_EQ(Names(mFolder.Path()), after);
}

TEST_F(LogOutTest, SavingOverAnEarlierFileAsksAndThenReplacesItWhole) {
    ASSERT_TRUE(RunOver(L"over.bin", 3));
    // Longer than the log: a save that wrote into it would leave its end behind.
    const std::wstring target = mFolder.Path() + L"earlier.txt";
    const std::string earlier(64 * 1024, 'e');
    ASSERT_TRUE(WriteBytes(target, earlier));
    const std::vector<std::wstring> before = Names(mFolder.Path());

    HWND dialog = SaveDialog();
    ASSERT_NE(dialog, nullptr);
    // No keeps the file and the dialog.
    TypeIntoDialog(dialog, target);
    HWND prompt = WaitForReplacePrompt(dialog);
    ASSERT_NE(prompt, nullptr) << "no question before the file is replaced";
    Program::Answer(prompt, IDNO);
    ASSERT_TRUE(IsWindow(dialog));
    EXPECT_EQ(FileBytes(target), earlier);

    ASSERT_TRUE(SaveOver(dialog, target));
    ASSERT_TRUE(P().NoDialog());
    EXPECT_EQ(FileBytes(target), SavedBytes(P()));
    EXPECT_EQ(Names(mFolder.Path()), before) << "a file left beside the saved one";
}

// A save cut short by a crash or a power loss leaves its temporary beside the target, and a
// file of the user's may have that name too. Save log as, through the menu and the system's
// dialog, saves under the target's name all the same, and the file under the temporary's name
// is as it was.
TEST_F(LogOutTest, SaveLogAsLeavesAFileUnderTheTemporarysNameAsItIs) {
    ASSERT_TRUE(RunOver(L"beside.bin", 3));
    const std::wstring target = mFolder.Path() + L"log.txt";
    const std::wstring temp = target + L".1.tmp";
    const std::string users = "a file of the user's, under the name a save writes to first\r\n";
    ASSERT_TRUE(WriteBytes(temp, users));
    const std::vector<std::wstring> before = Names(mFolder.Path());

    HWND dialog = SaveDialog();
    ASSERT_NE(dialog, nullptr) << "no save dialog";
    TypeIntoDialog(dialog, target);
    ASSERT_TRUE(WaitUntil([&] { return !IsWindow(dialog); }, 10000));
    EXPECT_TRUE(CommandEndedWithoutDialog(P())) << "the save failed";
    EXPECT_EQ(FileBytes(target), SavedBytes(P()));
    EXPECT_EQ(FileBytes(temp), users) << "the user's file was written over or taken away";
    std::vector<std::wstring> after = before;
    after.push_back(L"log.txt");
    std::sort(after.begin(), after.end());
    EXPECT_EQ(Names(mFolder.Path()), after);
}

// ---- A save at the edges of what a name and a folder allow.

// What stands beside the target before the save.
enum class Beside {
    Nothing,
    EarlierFile,         // a file of the target's name, replaced once the prompt says Yes
    ReadOnlyEarlierFile, // the same, read-only
    EveryTemporaryName,  // files under all the names a save writes to first
};

struct EdgeSaveCase {
    const char* name;
    std::wstring targetName;
    Beside beside;
    std::wstring prompt; // the failure box's; empty: saved
};

void PrintTo(const EdgeSaveCase& c, std::ostream* out) {
    *out << c.name;
}

std::wstring Letters(size_t n) {
    return std::wstring(n, L'a');
}

const EdgeSaveCase kEdgeSaveCases[] = {
    {"NameOf255Saves", Letters(251) + L".txt", Beside::Nothing, L""},
    {"NameOf255ReplacesAnEarlierFile", Letters(251) + L".txt", Beside::EarlierFile, L""},
    {"NameOf256IsTooLong", Letters(252) + L".txt", Beside::Nothing,
     expected::SaveRefusedPrompt(expected::kNameTooLong)},
    {"ReadOnlyTargetIsRefusedAndLeftAsItWas", L"log.txt", Beside::ReadOnlyEarlierFile,
     expected::SaveFailedPrompt(ERROR_ACCESS_DENIED)},
    {"EveryTemporaryNameTakenIsToldSo", L"log.txt", Beside::EveryTemporaryName,
     expected::SaveRefusedPrompt(expected::kTooManyUnfinished)},
};

class EdgeSaveTest : public LogOutTest, public ::testing::WithParamInterface<EdgeSaveCase> {};

// Through the save dialog, on a drive of its own (Wine's dialog fails on a path of about 269
// characters, so a long name needs a short folder): a name as long as a name may be saves, and
// what the save refuses it says in words that name the cause, with nothing beside the target
// changed, the target's content and its read-only mark least of all.
TEST_P(EdgeSaveTest, SavesOrSaysWhyAndLeavesEverythingAsItWas) {
    const EdgeSaveCase& c = GetParam();
    ASSERT_TRUE(UnderWine()) << "the drive is mapped on the Unix side";
    const std::wstring folder = mFolder.MakeFolder(L"drive");
    ASSERT_FALSE(folder.empty());
    MappedDrive drive(mFolder, folder);
    ASSERT_TRUE(drive.Mapped());
    const std::wstring root = MappedDrive::kRoot;
    ASSERT_TRUE(WaitUntil([&] { return Names(root).empty(); })) << "drive Y: does not answer";
    ASSERT_TRUE(RunOver(L"edge.bin", 3));

    const std::wstring target = root + c.targetName;
    const std::string earlier = "the earlier log, longer than the new one\r\n";
    const bool hasEarlier =
        c.beside == Beside::EarlierFile || c.beside == Beside::ReadOnlyEarlierFile;
    if (hasEarlier) {
        ASSERT_TRUE(WriteBytes(target, earlier));
    }
    if (c.beside == Beside::ReadOnlyEarlierFile) {
        ASSERT_TRUE(SetFileAttributesW(target.c_str(), FILE_ATTRIBUTE_READONLY));
    }
    if (c.beside == Beside::EveryTemporaryName) {
        for (int n = 1; n <= 100; ++n)
            ASSERT_TRUE(WriteBytes(target + L"." + std::to_wstring(n) + L".tmp", "unfinished"));
    }
    const std::vector<std::wstring> before = Names(root);

    HWND dialog = SaveDialog();
    ASSERT_NE(dialog, nullptr) << "no save dialog";
    if (hasEarlier) {
        ASSERT_TRUE(SaveOver(dialog, target));
    } else {
        TypeIntoDialog(dialog, target);
        ASSERT_TRUE(WaitUntil([&] { return !IsWindow(dialog); }, 10000)) << "the dialog stayed";
    }

    if (c.prompt.empty()) {
        EXPECT_TRUE(CommandEndedWithoutDialog(P())) << "the save failed";
        EXPECT_EQ(FileBytes(target), SavedBytes(P()));
        std::vector<std::wstring> after = before;
        if (!hasEarlier)
            after.push_back(c.targetName);
        std::sort(after.begin(), after.end());
        EXPECT_EQ(Names(root), after) << "a file left beside the saved one";
        return;
    }
    // With no message, what the save did to the files is still looked at.
    HWND box = P().WaitForDialog();
    EXPECT_NE(box, nullptr) << "no message";
    if (box) {
        EXPECT_TRUE(IsRetryCancelBox(box, c.prompt));
        Program::Answer(box, IDCANCEL);
        EXPECT_TRUE(P().NoDialog());
    }
    const DWORD attributes = GetFileAttributesW(target.c_str());
    SetFileAttributesW(target.c_str(), FILE_ATTRIBUTE_NORMAL);
    EXPECT_EQ(Names(root), before) << "a name came or went beside the target";
    if (hasEarlier) {
        EXPECT_EQ(FileBytes(target), earlier);
        ASSERT_NE(attributes, INVALID_FILE_ATTRIBUTES);
        EXPECT_EQ((attributes & FILE_ATTRIBUTE_READONLY) != 0,
                  c.beside == Beside::ReadOnlyEarlierFile);
    }
    if (c.beside == Beside::EveryTemporaryName) {
        EXPECT_EQ(FileBytes(target + L".1.tmp"), std::string("unfinished"));
        EXPECT_EQ(FileBytes(target + L".100.tmp"), std::string("unfinished"));
    }
}

INSTANTIATE_TEST_SUITE_P(LogOut, EdgeSaveTest, ::testing::ValuesIn(kEdgeSaveCases),
                         [](const ::testing::TestParamInfo<EdgeSaveCase>& info) {
                             return std::string(info.param.name);
                         });

// ---- An exit asked while the save dialog or its failure box is up.

enum class SaveThen { NameChosen, Cancelled, RetryAfterTheFailureBox };

struct SaveExitCase {
    ExitAskedCase exit;
    SaveThen then;
};

std::string NameOf(const SaveExitCase& c) {
    const char* then = c.then == SaveThen::NameChosen  ? "ThenANameIsChosen"
                       : c.then == SaveThen::Cancelled ? "ThenTheDialogIsCancelled"
                                                       : "DuringTheFailureBoxThenRetry";
    return std::string(c.exit.name) + then;
}

void PrintTo(const SaveExitCase& c, std::ostream* out) {
    *out << NameOf(c);
}

class ExitDuringTheSave : public LogOutTest, public ::testing::WithParamInterface<SaveExitCase> {};

// The rule of the open dialog holds for the save: an exit asked while the dialog or the failure
// box is up ends the program as it closes, with no save begun and no further box. The faults a
// user would meet: a save of minutes that begins after they asked to quit, or a Retry that
// saves, or fails and asks again, instead of ending.
TEST_P(ExitDuringTheSave, EndsTheProgramWhenTheDialogCloses) {
    const SaveExitCase& c = GetParam();
    ASSERT_TRUE(RunOver(L"exit.bin", 3));
    const std::wstring target = mFolder.Path() + L"log.txt";
    const std::string earlier = "the earlier log\r\n";
    UniqueFile held;
    if (c.then == SaveThen::RetryAfterTheFailureBox) {
        // Held open by another program, which does not let it be replaced: the save fails.
        ASSERT_TRUE(WriteBytes(target, earlier));
        held.reset(CreateFileW(target.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                               OPEN_EXISTING, 0, nullptr));
        ASSERT_TRUE(held);
    }
    const std::vector<std::wstring> before = Names(mFolder.Path());
    HWND dialog = SaveDialog();
    ASSERT_NE(dialog, nullptr) << "no save dialog";
    HWND asked = dialog; // the window up when the exit is asked
    if (c.then == SaveThen::RetryAfterTheFailureBox) {
        ASSERT_TRUE(SaveOver(dialog, target));
        asked = P().WaitForDialog();
        ASSERT_NE(asked, nullptr) << "no failure box";
        ASSERT_TRUE(Program::HasButton(asked, IDRETRY));
        ASSERT_EQ(Program::DialogText(asked).rfind(expected::kSaveFailed, 0), 0u);
    }
    c.exit.ask(P());
    // Taken by the dialog's or the box's own loop: the program waits for it to close.
    ASSERT_TRUE(P().WaitIdle());
    ASSERT_TRUE(P().Running());
    ASSERT_TRUE(IsWindowVisible(asked));

    switch (c.then) {
    case SaveThen::NameChosen:
        Program::ChooseFile(dialog, target);
        break;
    case SaveThen::Cancelled:
        Program::Answer(dialog, IDCANCEL);
        break;
    case SaveThen::RetryAfterTheFailureBox:
        // Let go, so that a save begun anyway would now succeed and show.
        held.reset();
        Program::Answer(asked, IDRETRY);
        break;
    }
    EXPECT_TRUE(EndsWithoutAMessage(P()));
    EXPECT_EQ(Names(mFolder.Path()), before) << "a save began after the exit was asked";
    if (c.then == SaveThen::RetryAfterTheFailureBox) {
        EXPECT_EQ(FileBytes(target), earlier);
    }
}

std::vector<SaveExitCase> SaveExitCases() {
    std::vector<SaveExitCase> cases;
    for (const ExitAskedCase& exit : kExitAskedCases)
        for (SaveThen then :
             {SaveThen::NameChosen, SaveThen::Cancelled, SaveThen::RetryAfterTheFailureBox})
            cases.push_back({exit, then});
    return cases;
}

INSTANTIATE_TEST_SUITE_P(LogOut, ExitDuringTheSave, ::testing::ValuesIn(SaveExitCases()),
                         [](const auto& info) { return NameOf(info.param); });

// ---- A drive that cannot take the log.

uint64_t TotalBytes(const std::wstring& folder) {
    ULARGE_INTEGER available{}, total{}, free{};
    if (!GetDiskFreeSpaceExW(folder.c_str(), &available, &total, &free))
        return 0;
    return total.QuadPart;
}

uint64_t FreeBytes(const std::wstring& folder) {
    ULARGE_INTEGER available{}, total{}, free{};
    if (!GetDiskFreeSpaceExW(folder.c_str(), &available, &total, &free))
        return 0;
    return available.QuadPart;
}

// A small drive of the test's own: a memory file system of kSize bytes mounted on a folder, so
// that a save meets a full disk, or a read-only one, as the system reports them. Mounting
// needs root, or sudo without a password. A watcher started with the mount unmounts it when
// the test lets it go, or when the test process ends in any other way.
class SmallDrive {
  public:
    static constexpr uint64_t kSize = 256 * 1024;

    explicit SmallDrive(const TempFolder& folder) {
        mPath = folder.MakeFolder(L"drive");
        const std::wstring unixPath = UnixPath(mPath);
        const std::wstring pid = UnixProcessId();
        if (mPath.empty() || unixPath.empty() || pid.empty())
            return;
        mDone = mPath + L".done";
        mPath += L"\\";
        const std::wstring dir = L"'" + unixPath + L"'";
        const std::wstring done = L"'" + unixPath + L".done'";
        const std::wstring script = std::wstring(kAsRoot) + L"mount -t tmpfs -o size=" +
                                    std::to_wstring(kSize / 1024) + L"k,mode=0777 corvale " + dir +
                                    L" || exit 1; while [ ! -e " + done + L" ] && kill -0 " + pid +
                                    L" 2>/dev/null; do sleep 0.2; done; $s umount -l " + dir +
                                    L"; rm -f " + done;
        mStarted = StartUnixShell(script);
        mMounted = mStarted && WaitUntil([&] { return TotalBytes(mPath) == kSize; }, 10000);
    }
    ~SmallDrive() {
        if (!mStarted)
            return;
        HANDLE marker = CreateFileW(mDone.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
        if (marker != INVALID_HANDLE_VALUE)
            CloseHandle(marker);
        // The watcher removes the marker once the drive is gone.
        WaitUntil([&] { return GetFileAttributesW(mDone.c_str()) == INVALID_FILE_ATTRIBUTES; },
                  10000);
    }
    SmallDrive(const SmallDrive&) = delete;
    SmallDrive& operator=(const SmallDrive&) = delete;

    bool Mounted() const { return mMounted; }
    const std::wstring& Path() const { return mPath; } // ends with the separator

    // Mounted again read-only; true once a new file can no longer be made there.
    bool MakeReadOnly() const {
        if (!StartUnixShell(std::wstring(kAsRoot) + L"mount -o remount,ro '" + UnixPath(mPath) +
                            L"'"))
            return false;
        const std::wstring probe = mPath + L"probe";
        return WaitUntil(
            [&] {
                HANDLE file = CreateFileW(probe.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                          FILE_ATTRIBUTE_NORMAL, nullptr);
                if (file == INVALID_HANDLE_VALUE)
                    return true;
                CloseHandle(file);
                DeleteFileW(probe.c_str());
                return false;
            },
            10000);
    }

  private:
    // Sets $s to what runs a command as root (nothing for root, sudo that asks no password for
    // anyone else) and runs the command after it; no double quotes, as the shell's own command
    // line is in them.
    static constexpr wchar_t kAsRoot[] =
        L"if [ $(id -u) -eq 0 ]; then s=; else s='sudo -n'; fi; $s ";

    std::wstring mPath;
    std::wstring mDone;
    bool mStarted = false;
    bool mMounted = false;
};

struct UnwritableCase {
    const char* name;
    bool readOnly; // false: full
    DWORD code;    // the system's code for it
};

void PrintTo(const UnwritableCase& c, std::ostream* out) {
    *out << c.name;
}

class UnwritableDriveTest : public LogOutTest,
                            public ::testing::WithParamInterface<UnwritableCase> {};

TEST_P(UnwritableDriveTest, ShowsTheErrorAndKeepsTheEarlierFileWithNothingBeside) {
    const UnwritableCase& c = GetParam();
    SmallDrive drive(mFolder);
    if (!drive.Mounted())
        GTEST_SKIP() << "no small drive could be mounted: it needs root or sudo without a password";
    const std::wstring target = drive.Path() + L"log.txt";
    const std::string earlier = "the earlier log\r\n";
    ASSERT_TRUE(WriteBytes(target, earlier));
    const std::wstring filler = drive.Path() + L"filler.bin";
    if (c.readOnly) {
        ASSERT_TRUE(drive.MakeReadOnly());
    } else {
        // Room for a part of the log, not for all of it.
        const uint64_t room = FreeBytes(drive.Path());
        ASSERT_GT(room, 8u * 1024);
        ASSERT_TRUE(WriteBytes(filler, std::string(room - 8 * 1024, 'f')));
    }
    const std::vector<std::wstring> before = Names(drive.Path());
    // About 17,000 bytes of log.
    ASSERT_TRUE(RunOver(L"long.bin", 600));
    ASSERT_GT(SavedBytes(P()).size(), 12u * 1024);

    HWND dialog = SaveDialog();
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(SaveOver(dialog, target));
    HWND box = P().WaitForDialog();
    ASSERT_NE(box, nullptr) << "no message";
    EXPECT_EQ(Program::DialogText(box), expected::SaveFailedPrompt(c.code));
    EXPECT_TRUE(Program::HasButton(box, IDRETRY));
    EXPECT_EQ(FileBytes(target), earlier);
    EXPECT_EQ(Names(drive.Path()), before) << "the save left a file behind";

    if (c.readOnly) {
        Program::Answer(box, IDCANCEL);
        ASSERT_TRUE(P().NoDialog());
        EXPECT_EQ(FileBytes(target), earlier);
    } else {
        // Given room, Retry saves the whole log over the earlier file.
        ASSERT_TRUE(DeleteFileW(filler.c_str()));
        Program::Answer(box, IDRETRY);
        ASSERT_TRUE(P().NoDialog());
        EXPECT_EQ(FileBytes(target), SavedBytes(P()));
        EXPECT_EQ(Names(drive.Path()), std::vector<std::wstring>{L"log.txt"});
    }
}

const UnwritableCase kUnwritableCases[] = {
    {"FullDrive", false, ERROR_DISK_FULL},
    {"ReadOnlyDrive", true, ERROR_ACCESS_DENIED},
};

INSTANTIATE_TEST_SUITE_P(LogOut, UnwritableDriveTest, ::testing::ValuesIn(kUnwritableCases),
                         [](const ::testing::TestParamInfo<UnwritableCase>& info) {
                             return std::string(info.param.name);
                         });

} // namespace
} // namespace corvale::testing
