// The buffer-size box, end to end: what it takes and refuses when the focus leaves it, and
// what a refused text does to the click or key that tried to leave.
#include <gtest/gtest.h>

#include <windows.h>

#include <psapi.h>

#include <cstdint>
#include <cstring>
#include <ostream>
#include <string>
#include <vector>

#include "tests/e2e/driver.h"
#include "tests/e2e/expected_texts.h"
#include "tests/e2e/steps.h"
#include "tests/support/temp_folder.h"
#include "tests/support/test_texts.h"
#include "tests/support/unix_shell.h"

namespace corvale::testing {
namespace {

using expected::Grouped;

constexpr uint64_t kDefaultSize = 1048576;
constexpr int kMessageBoxIcon = 0x0440; // the icon control of the system's message box

const Texts& T() {
    return ProgramTexts();
}

bool HasIcon(HWND dialog) {
    HWND icon = GetDlgItem(dialog, kMessageBoxIcon);
    return icon && IsWindowVisible(icon) && SendTo(icon, STM_GETICON) != 0;
}

// The access key of a caption: the letter after its lone '&'.
wchar_t AccessKeyOf(const std::wstring& caption) {
    const size_t amp = caption.find(L'&');
    return amp == std::wstring::npos || amp + 1 >= caption.size() ? L'\0' : caption[amp + 1];
}

// Puts the focus into the size box (the memory button's command moves it there) and types.
// The helpers below drive a Program or a ProgramInLocale.
template <typename Driven>
::testing::AssertionResult TypeIntoBox(const Driven& program, const std::wstring& text) {
    if (!program.FocusIs(kCmbBufferSize)) {
        program.Click(kBtnUpdateMemoryStats);
        if (!WaitUntil([&] { return program.FocusIs(kCmbBufferSize); }, 5000))
            return ::testing::AssertionFailure() << "the size box did not get the focus";
    }
    program.SetSizeText(text);
    return ::testing::AssertionSuccess();
}

// Tab out of the box; the message box the check showed, if any.
template <typename Driven> HWND TabOut(const Driven& program) {
    program.PressKey(VK_TAB);
    WaitUntil([&] { return !program.FocusIs(kCmbBufferSize); }, 5000);
    if (!program.WaitIdle())
        return nullptr;
    return program.WaitForDialog(0);
}

// The box refused its text: the message, and after OK the default size back in the box,
// all of it selected, with the focus kept there.
template <typename Driven>
void ExpectRefusal(const Driven& program, HWND dialog, const std::wstring& defaultShown) {
    ASSERT_NE(dialog, nullptr) << "no message";
    EXPECT_EQ(Program::DialogText(dialog), expected::BadSizeMessage(defaultShown));
    EXPECT_EQ(Program::WindowTextOf(dialog), expected::kCaption);
    EXPECT_TRUE(Program::HasButton(dialog, IDOK));
    EXPECT_FALSE(Program::HasButton(dialog, IDCANCEL));
    EXPECT_FALSE(HasIcon(dialog));
    Program::Answer(dialog, IDOK);
    EXPECT_TRUE(program.NoDialog());
    EXPECT_EQ(program.Text(kCmbBufferSize), defaultShown);
    const LRESULT selection = SendTo(program.Control(kCmbBufferSize), CB_GETEDITSEL);
    EXPECT_EQ(LOWORD(selection), 0);
    EXPECT_EQ(HIWORD(selection), defaultShown.size());
    EXPECT_TRUE(program.FocusIs(kCmbBufferSize));
}

// A preset's byte count: its number times the worth of its unit.
uint64_t PresetBytes(const std::wstring& preset) {
    uint64_t worth = 1;
    std::wstring number = preset;
    if (number.size() > T().txtKiloSuffix.size() &&
        number.compare(number.size() - T().txtKiloSuffix.size(), std::wstring::npos,
                       T().txtKiloSuffix) == 0) {
        worth = 1024;
        number.resize(number.size() - T().txtKiloSuffix.size());
    } else if (number.size() > T().txtMegaSuffix.size() &&
               number.compare(number.size() - T().txtMegaSuffix.size(), std::wstring::npos,
                              T().txtMegaSuffix) == 0) {
        worth = 1048576;
        number.resize(number.size() - T().txtMegaSuffix.size());
    }
    return std::stoull(number) * worth;
}

struct SizeText {
    std::wstring text;
    uint64_t accepted; // the byte count the box then shows; 0 when refused
};

std::vector<SizeText> SizeTexts() {
    const std::wstring& k = T().txtKiloSuffix;
    const std::wstring& m = T().txtMegaSuffix;
    std::vector<SizeText> cases;
    for (const std::wstring& preset : T().txtPreset)
        cases.push_back({preset, PresetBytes(preset)});
    const std::vector<SizeText> typed{
        {L"64k", 65536},
        {L"1m", 1048576},
        {L" 8" + k + L" ", 8192},
        {L"12345", 12345},
        {L"1,048,576", 1048576}, // what the box shows of a size: taken unchanged
        {L"1" + k + m, 0},       // kilo first: the mega suffix is left in the number
        {L"1" + m + k, 0},       // mega first: neither is taken off
        {L"0", 0},
        {L"-5", 0},
        {L"1.5", 0},
        {L"abc", 0},
        {L"", 0},
        {L"2097152" + k, 0}, // the product does not fit 32 bits
        {L"2048" + m, 0},
        {L"2147483648", 0}, // the number itself does not
    };
    cases.insert(cases.end(), typed.begin(), typed.end());
    return cases;
}

TEST(SizeBox, TakesWholeSizesAndRefusesTheRest) {
    Program program;
    ASSERT_TRUE(program.Started());
    for (const SizeText& c : SizeTexts()) {
        SCOPED_TRACE(::testing::PrintToString(c.text));
        ASSERT_TRUE(TypeIntoBox(program, c.text));
        HWND dialog = TabOut(program);
        if (c.accepted != 0) {
            EXPECT_EQ(dialog, nullptr) << ::testing::PrintToString(Program::DialogText(dialog));
            if (dialog)
                Program::Answer(dialog, IDOK);
            EXPECT_EQ(program.Text(kCmbBufferSize), Grouped(c.accepted));
            EXPECT_FALSE(program.FocusIs(kCmbBufferSize));
        } else {
            ExpectRefusal(program, dialog, Grouped(kDefaultSize));
        }
    }
}

TEST(SizeBox, TypedSizeTakesEffectBeforeTheClickThatLeftTheBox) {
    TempFolder folder;
    const uint32_t cluster = ClusterSizeOf(folder.Path());
    ASSERT_GT(cluster, 0u);
    const uint32_t size = 2 * cluster;
    const std::wstring path = folder.WriteFile(L"data.bin", uint64_t{size} * 3 / 2);
    Program program;
    ASSERT_TRUE(program.Started());
    ASSERT_TRUE(OpenThroughDialog(program, path));
    ASSERT_TRUE(TypeIntoBox(program, std::to_wstring(size)));
    program.Click(kBtnReadFile);
    ASSERT_TRUE(WaitUntil([&] { return program.Log().size() >= 5; }, 10000));
    EXPECT_TRUE(program.NoDialog());
    const std::vector<std::wstring> log = program.Log();
    ASSERT_EQ(log.size(), 5u) << ::testing::PrintToString(log);
    EXPECT_EQ(log[2], expected::ReadLine(1, size));
    EXPECT_EQ(log[3], expected::ReadLine(2, size / 2));
    EXPECT_EQ(program.Text(kCmbBufferSize), Grouped(size));
}

// A refused text leaves the size accepted before it in force, although the box then shows
// the default: the run is started with the focus left in the box, so that nothing checks
// the shown default first.
TEST(SizeBox, RefusedTextKeepsTheSizeAcceptedBefore) {
    TempFolder folder;
    const uint32_t cluster = ClusterSizeOf(folder.Path());
    ASSERT_GT(cluster, 0u);
    const uint32_t size = 2 * cluster;
    const std::wstring path = folder.WriteFile(L"data.bin", uint64_t{size} * 3 / 2);
    Program program;
    ASSERT_TRUE(program.Started());
    ASSERT_TRUE(OpenThroughDialog(program, path));
    ASSERT_TRUE(TypeIntoBox(program, std::to_wstring(size)));
    HWND dialog = TabOut(program);
    ASSERT_EQ(dialog, nullptr) << ::testing::PrintToString(Program::DialogText(dialog));
    ASSERT_EQ(program.Text(kCmbBufferSize), Grouped(size));

    ASSERT_TRUE(TypeIntoBox(program, L"abc"));
    ExpectRefusal(program, TabOut(program), Grouped(kDefaultSize));
    ASSERT_TRUE(program.FocusIs(kCmbBufferSize));
    program.PostCommand(kBtnReadFile);
    ASSERT_TRUE(WaitUntil([&] {
        const std::vector<std::wstring> log = program.Log();
        return !log.empty() && expected::ElapsedMs(log.back()) >= 0;
    }));
    const std::vector<std::wstring> log = program.Log();
    ASSERT_EQ(log.size(), 5u) << ::testing::PrintToString(log);
    EXPECT_EQ(log[2], expected::ReadLine(1, size));
    EXPECT_EQ(log[3], expected::ReadLine(2, size / 2));
    EXPECT_TRUE(program.NoDialog());
}

// A refused text stops whatever took the focus from the box: no run starts.
TEST(SizeBox, RefusedTextDropsTheReadCommand) {
    TempFolder folder;
    const std::wstring path = folder.WriteFile(L"data.bin", 4096);
    Program program;
    ASSERT_TRUE(program.Started());
    ASSERT_TRUE(OpenThroughDialog(program, path));
    const wchar_t readKey = AccessKeyOf(T().cptReadButton);
    ASSERT_NE(readKey, L'\0');

    struct Way {
        const char* name;
        void (*leave)(const Program&, wchar_t key);
    };
    const Way ways[] = {
        {"click", [](const Program& p, wchar_t) { p.Click(kBtnReadFile); }},
        {"access key", [](const Program& p, wchar_t key) { p.PressAccessKey(key); }},
    };
    for (const Way& way : ways) {
        SCOPED_TRACE(way.name);
        ASSERT_TRUE(TypeIntoBox(program, L"abc"));
        way.leave(program, readKey);
        ExpectRefusal(program, program.WaitForDialog(5000), Grouped(kDefaultSize));
        EXPECT_TRUE(program.NoDialog());
        EXPECT_TRUE(program.Log().empty()) << ::testing::PrintToString(program.Log());
        EXPECT_TRUE(program.Enabled(kBtnReadFile));
    }
}

// Losing the activation is not leaving the box: the program's own close-refused message
// takes the activation, and the typed text waits unchecked.
TEST(SizeBox, LosingTheActivationDoesNotCheck) {
    Program program;
    ASSERT_TRUE(program.Started());
    ASSERT_TRUE(TypeIntoBox(program, L"abc"));
    PostMessageW(program.Main(), WM_SYSCOMMAND, SC_CLOSE, 0);
    HWND dialog = program.WaitForDialog(5000);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(Program::DialogText(dialog), expected::kUseExit);
    EXPECT_EQ(Program::WindowTextOf(dialog), expected::kUseExitTitle);
    EXPECT_TRUE(HasIcon(dialog)); // this one has an icon: the icon check can tell
    Program::Answer(dialog, IDOK);
    EXPECT_TRUE(program.NoDialog());
    EXPECT_EQ(program.Text(kCmbBufferSize), L"abc");
    EXPECT_TRUE(program.FocusIs(kCmbBufferSize));
    // Leaving the box for a control still checks.
    ExpectRefusal(program, TabOut(program), Grouped(kDefaultSize));
}

// ---- The available-memory figure after the buffer changes.

// The figure the available-memory label shows; 0 when the label is not its lead and a
// grouped whole number.
uint64_t AvailableShown(const Program& program) {
    const std::wstring text = program.Text(kLblAvailablePhysicalMemory);
    const std::wstring lead = expected::kAvailableMemory;
    if (text.size() <= lead.size() || text.compare(0, lead.size(), lead) != 0)
        return 0;
    uint64_t value = 0;
    for (size_t i = lead.size(); i < text.size(); ++i)
        if (text[i] >= L'0' && text[i] <= L'9')
            value = value * 10 + static_cast<uint64_t>(text[i] - L'0');
    return text.substr(lead.size()) == Grouped(value) ? value : 0;
}

// Memory this test takes from the system, every page of it written, until it gives it back:
// in pieces, which a 32-bit address space finds room for where one block of it would not.
class TakenMemory {
  public:
    explicit TakenMemory(uint64_t bytes) {
        for (uint64_t left = bytes; left > 0; left -= kPiece) {
            void* piece = VirtualAlloc(nullptr, kPiece, MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE);
            if (!piece)
                return;
            memset(piece, 1, kPiece);
            mPieces.push_back(piece);
        }
        mTaken = true;
    }
    ~TakenMemory() { GiveBack(); }
    TakenMemory(const TakenMemory&) = delete;
    TakenMemory& operator=(const TakenMemory&) = delete;
    bool Taken() const { return mTaken; }
    void GiveBack() {
        for (void* piece : mPieces)
            VirtualFree(piece, 0, MEM_RELEASE);
        mPieces.clear();
    }

    static constexpr uint64_t kPiece = uint64_t{256} << 20;

  private:
    std::vector<void*> mPieces;
    bool mTaken = false;
};

// Presses the mouse in the size box's edit part: the focus goes there and nothing else runs.
bool ClickIntoBox(const Program& program) {
    HWND edit = GetWindow(program.Control(kCmbBufferSize), GW_CHILD);
    if (!edit)
        return false;
    PostMessageW(edit, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(2, 2));
    PostMessageW(edit, WM_LBUTTONUP, 0, MAKELPARAM(2, 2));
    return WaitUntil([&] { return program.FocusIs(kCmbBufferSize); }, 5000);
}

struct MemoryAction {
    const char* name;
    // Does the action once; false when the window did not do what it should.
    bool (*act)(const Program&);
};

const MemoryAction kMemoryActions[] = {
    {"AcceptedSize",
     [](const Program& p) {
         if (!p.FocusIs(kCmbBufferSize) && !ClickIntoBox(p))
             return false;
         p.SetSizeText(L"64K");
         p.PressKey(VK_TAB);
         return WaitUntil([&] { return !p.FocusIs(kCmbBufferSize); }, 5000) && p.WaitIdle() &&
                p.WaitForDialog(0) == nullptr && p.Text(kCmbBufferSize) == Grouped(65536);
     }},
    {"FreeBuffer",
     [](const Program& p) {
         p.Click(kBtnFreeBuffer);
         return p.WaitIdle() && p.WaitForDialog(0) == nullptr &&
                p.Text(kCmbBufferSize) == Grouped(1);
     }},
    {"UpdateMemoryFigures",
     [](const Program& p) {
         p.Click(kBtnUpdateMemoryStats);
         return p.WaitIdle() && p.WaitForDialog(0) == nullptr;
     }},
};

void PrintTo(const MemoryAction& a, std::ostream* out) {
    *out << a.name;
}

// The machine's one turn at taking gigabytes: this test, run by other checkouts' suites side
// by side (each in a Wine prefix and under a Wine server of its own), would move the figure by
// as much as this one does. A byte range of a file that every checkout names the same, locked
// by the system for the one that holds it, ends with this object or with its process.
class MachineTurn {
  public:
    explicit MachineTurn(DWORD timeoutMs)
        : mFile(CreateFileW(L"Z:\\tmp\\corvale-available-memory-test.lock",
                            GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                            nullptr, OPEN_ALWAYS, 0, nullptr)) {
        if (mFile == INVALID_HANDLE_VALUE)
            return;
        mHeld = WaitUntil(
            [&] {
                OVERLAPPED at{};
                return LockFileEx(mFile, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 1,
                                  0, &at) != FALSE;
            },
            timeoutMs);
    }
    ~MachineTurn() {
        if (mFile == INVALID_HANDLE_VALUE)
            return;
        OVERLAPPED at{};
        if (mHeld)
            UnlockFileEx(mFile, 0, 1, 0, &at);
        CloseHandle(mFile);
    }
    MachineTurn(const MachineTurn&) = delete;
    MachineTurn& operator=(const MachineTurn&) = delete;
    bool Held() const { return mHeld; }

  private:
    HANDLE mFile;
    bool mHeld = false;
};

class AvailableMemoryTest : public ::testing::TestWithParam<MemoryAction> {};

// The label shows a reading taken by the action: with memory the test takes, far more than
// other programs move the figure by, the figure falls by about that much, and with the memory
// given back it rises by about as much. The system answers from a reading up to a second
// old, so the action is repeated until the program's figure has moved by half the amount;
// it may then be off the amount by no more than half of it.
TEST_P(AvailableMemoryTest, ActionShowsTheMemoryTakenAndGivenBack) {
    constexpr uint64_t kTaken = uint64_t{3} << 30;
    const MachineTurn turn(60000);
    ASSERT_TRUE(turn.Held()) << "another suite's test held the machine's memory for a minute";
    const MemoryAction& action = GetParam();
    Program program;
    ASSERT_TRUE(program.Started());
    const std::wstring total = program.Text(kLblTotalPhysicalMemory);
    ASSERT_TRUE(action.act(program)) << "the window did not do what was asked";
    const uint64_t before = AvailableShown(program);
    ASSERT_NE(before, 0u) << ::testing::PrintToString(program.Text(kLblAvailablePhysicalMemory));

    // The figure once the action shows it moved by half the amount or more (down when the
    // test took the memory, up when it gave it back), or as it was after 15 s.
    auto shownOnceMoved = [&](uint64_t from, bool down, bool& acted) {
        uint64_t shown = from;
        acted = true;
        WaitUntil(
            [&] {
                acted = action.act(program);
                shown = AvailableShown(program);
                return !acted || (down ? shown + kTaken / 2 <= from : shown >= from + kTaken / 2);
            },
            15000);
        return shown;
    };

    TakenMemory taken(kTaken);
    ASSERT_TRUE(taken.Taken()) << "the test could not take " << kTaken << " bytes";
    bool acted = true;
    const uint64_t low = shownOnceMoved(before, true, acted);
    ASSERT_TRUE(acted) << "the window did not do what was asked";
    ASSERT_NE(low, 0u) << ::testing::PrintToString(program.Text(kLblAvailablePhysicalMemory));
    ASSERT_LE(low + kTaken / 2, before) << "the figure did not fall with " << kTaken
                                        << " bytes taken: " << before << ", then " << low;
    EXPECT_LE(before - low, kTaken + kTaken / 2) << before << ", then " << low;

    taken.GiveBack();
    const uint64_t high = shownOnceMoved(low, false, acted);
    ASSERT_TRUE(acted) << "the window did not do what was asked";
    ASSERT_GE(high, low + kTaken / 2) << "the figure did not rise with " << kTaken
                                      << " bytes given back: " << low << ", then " << high;
    EXPECT_LE(high - low, kTaken + kTaken / 2) << low << ", then " << high;
    EXPECT_EQ(program.Text(kLblTotalPhysicalMemory), total);
}

INSTANTIATE_TEST_SUITE_P(SizeBox, AvailableMemoryTest, ::testing::ValuesIn(kMemoryActions),
                         [](const auto& info) { return std::string(info.param.name); });

// The program's working set: the pages of its memory that the system has made.
SIZE_T WorkingSetOf(const Program& program) {
    PROCESS_MEMORY_COUNTERS counters{};
    counters.cb = sizeof counters;
    return K32GetProcessMemoryInfo(program.Process(), &counters, sizeof counters)
               ? counters.WorkingSetSize
               : 0;
}

// A size the box takes has its buffer's pages made there and then, outside any run: otherwise
// the first read of the next run makes them, and the first run after a change of size counts
// in its figure what the second does not (a 128 MiB buffer under a small file: 124 ms against
// 2 ms). So too after Free buffer, when a size is taken again.
TEST(SizeBox, AcceptedSizeHasItsBufferInMemory) {
    constexpr SIZE_T kBuffer = SIZE_T{128} << 20;
    for (const bool freedFirst : {false, true}) {
        SCOPED_TRACE(freedFirst ? "after Free buffer" : "the first size typed");
        Program program;
        ASSERT_TRUE(program.Started());
        if (freedFirst) {
            ASSERT_TRUE(AcceptSize(program, std::to_wstring(kBuffer), kBuffer));
            program.Click(kBtnFreeBuffer);
            ASSERT_TRUE(WaitUntil([&] { return program.Text(kCmbBufferSize) == Grouped(1); }));
        }
        const SIZE_T before = WorkingSetOf(program);
        ASSERT_NE(before, 0u);
        ASSERT_TRUE(AcceptSize(program, L"128" + T().txtMegaSuffix, kBuffer));
        const SIZE_T after = WorkingSetOf(program);
        EXPECT_GE(after, before + kBuffer - (SIZE_T{1} << 20))
            << "working set " << before << " bytes before the size, " << after << " after";
    }
}

std::wstring ClassOf(HWND window) {
    wchar_t name[64] = {};
    GetClassNameW(window, name, ARRAYSIZE(name));
    return name;
}

struct TopLevelSearch {
    std::wstring className;
    DWORD pid; // 0: any process
    HWND found;
};

BOOL CALLBACK MatchTopLevel(HWND window, LPARAM param) {
    auto* search = reinterpret_cast<TopLevelSearch*>(param);
    DWORD owner = 0;
    GetWindowThreadProcessId(window, &owner);
    if ((search->pid == 0 || owner == search->pid) && IsWindowVisible(window) &&
        ClassOf(window) == search->className) {
        search->found = window;
        return FALSE;
    }
    return TRUE;
}

// The first visible top-level window of a class, of one process (or of any when pid is 0).
HWND FindTopLevel(const std::wstring& className, DWORD pid) {
    TopLevelSearch search{className, pid, nullptr};
    EnumWindows(MatchTopLevel, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

// The program started in another user locale. Wine takes a process's user locale from its
// Unix environment (LC_ALL) when it starts, and an environment block handed to
// CreateProcessW does not reach that, so the program is started by a Unix shell that sets
// the locale and runs it through wine. That start gives no handle: the program is found by
// its main window (one copy per Wine prefix), and the destructor ends it whatever the test
// did, since a copy left behind would make every later start refuse.
class ProgramInLocale {
  public:
    explicit ProgramInLocale(const std::wstring& unixLocale) {
        if (FindWindowW(T().txtWindowClass.c_str(), nullptr)) {
            mProblem = "a copy of the program already runs";
            return;
        }
        const std::wstring exe = UnixPath(ProgramPath());
        if (exe.empty()) {
            mProblem = "no Unix path for the program";
            return;
        }
        const std::wstring script = L"LC_ALL=" + unixLocale + L" LANG=" + unixLocale +
                                    L" exec wine '" + exe + L"' </dev/null >/dev/null 2>&1";
        DWORD error = 0;
        if (!StartUnixShell(script, &error)) {
            mProblem = "the shell did not start: " + std::to_string(error);
            return;
        }
        WaitUntil(
            [&] {
                mMain = FindTopLevel(T().txtWindowClass, 0);
                return mMain != nullptr;
            },
            20000);
        if (!mMain) {
            mProblem = "no main window appeared in 20 s";
            return;
        }
        mTid = GetWindowThreadProcessId(mMain, &mPid);
        mProcess = OpenProcess(SYNCHRONIZE | PROCESS_TERMINATE, FALSE, mPid);
    }

    ~ProgramInLocale() { End(); }
    ProgramInLocale(const ProgramInLocale&) = delete;
    ProgramInLocale& operator=(const ProgramInLocale&) = delete;

    ::testing::AssertionResult Started() const {
        if (mMain)
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << mProblem;
    }
    HWND Control(ControlId id) const { return GetDlgItem(mMain, id); }
    std::wstring Text(ControlId id) const { return Program::WindowTextOf(Control(id)); }

    HWND Focus() const {
        GUITHREADINFO info{};
        info.cbSize = sizeof info;
        if (!GetGUIThreadInfo(mTid, &info))
            return nullptr;
        HWND combo = Control(kCmbBufferSize);
        return info.hwndFocus && GetParent(info.hwndFocus) == combo ? combo : info.hwndFocus;
    }
    bool FocusIs(ControlId id) const { return Focus() == Control(id); }

    void Click(ControlId id) const { PostMessageW(Control(id), BM_CLICK, 0, 0); }
    void SetSizeText(const std::wstring& text) const {
        SendTo(Control(kCmbBufferSize), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()));
    }
    void PressKey(UINT virtualKey) const {
        GUITHREADINFO info{};
        info.cbSize = sizeof info;
        const HWND target =
            GetGUIThreadInfo(mTid, &info) && info.hwndFocus ? info.hwndFocus : mMain;
        PostMessageW(target, WM_KEYDOWN, virtualKey, 1);
        PostMessageW(target, WM_KEYUP, virtualKey, 0xC0000001);
    }

    HWND WaitForDialog(DWORD timeoutMs) const {
        HWND dialog = nullptr;
        WaitUntil(
            [&] {
                dialog = FindTopLevel(L"#32770", mPid);
                return dialog != nullptr;
            },
            timeoutMs);
        return dialog;
    }
    bool WaitIdle(DWORD timeoutMs = 10000) const { return WaitQueueHandled(mMain, timeoutMs); }
    bool NoDialog() const { return WaitIdle() && WaitForDialog(0) == nullptr; }

    // Ends the program: its exit button (after answering any message box it shows), else the
    // process is terminated. True when it ended through the exit button.
    bool End() {
        if (!mMain)
            return true;
        bool clean = false;
        for (int attempt = 0; attempt < 3 && !clean; ++attempt) {
            AnswerDialogs();
            Click(kBtnByeBye);
            clean = WaitGone(5000);
        }
        if (!clean && mProcess)
            TerminateProcess(mProcess, 1);
        // The window may go before the process does, and the process holds the one-copy lock.
        if (mProcess) {
            if (WaitForSingleObject(mProcess, 10000) != WAIT_OBJECT_0)
                TerminateProcess(mProcess, 1);
            WaitForSingleObject(mProcess, 10000);
            CloseHandle(mProcess);
            mProcess = nullptr;
        }
        mMain = nullptr;
        return clean;
    }

  private:
    bool WaitGone(DWORD timeoutMs) const {
        return WaitUntil([&] { return !IsWindow(mMain); }, timeoutMs);
    }
    void AnswerDialogs() const {
        for (int i = 0; i < 5; ++i) {
            HWND dialog = FindTopLevel(L"#32770", mPid);
            if (!dialog)
                return;
            Program::Answer(dialog, Program::HasButton(dialog, IDOK) ? IDOK : IDCANCEL);
        }
    }

    HWND mMain = nullptr;
    DWORD mPid = 0, mTid = 0;
    HANDLE mProcess = nullptr;
    std::string mProblem;
};

// In a locale that groups digits with a dot, the box shows sizes that way and takes back
// what it shows.
TEST(SizeBox, GroupsInTheUserLocaleAndTakesItsOwnTextBack) {
    if (!UnderWine())
        GTEST_SKIP() << "the program gets its locale through Wine's Unix environment";
    ProgramInLocale program(L"de_DE.UTF-8");
    ASSERT_TRUE(program.Started());
    ASSERT_TRUE(TypeIntoBox(program, L"64" + T().txtKiloSuffix));
    HWND dialog = TabOut(program);
    ASSERT_EQ(dialog, nullptr) << ::testing::PrintToString(Program::DialogText(dialog));
    // An accepted size shows in the program's user locale: grouped with dots only in de-DE.
    ASSERT_EQ(program.Text(kCmbBufferSize), L"65.536") << "the program did not run in de-DE";

    // The same text once more: taken unchanged.
    ASSERT_TRUE(TypeIntoBox(program, program.Text(kCmbBufferSize)));
    dialog = TabOut(program);
    EXPECT_EQ(dialog, nullptr) << ::testing::PrintToString(Program::DialogText(dialog));
    EXPECT_EQ(program.Text(kCmbBufferSize), L"65.536");

    // A refusal shows the default size grouped the same way, in the box and the message.
    ASSERT_TRUE(TypeIntoBox(program, L"abc"));
    ExpectRefusal(program, TabOut(program), L"1.048.576");

    // The exit button ends it.
    EXPECT_TRUE(program.End()) << "the program did not end through its exit button";
}

} // namespace
} // namespace corvale::testing
