// The buffer-size box, end to end: what it takes and refuses when the focus leaves it, and
// what a refused text does to the click or key that tried to leave.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "tests/e2e/driver.h"
#include "tests/support/temp_folder.h"
#include "tests/support/test_texts.h"
#include "text/number_format.h"

namespace corvale::testing {
namespace {

constexpr uint64_t kDefaultSize = 1048576;
constexpr int kMessageBoxIcon = 0x0440; // the icon control of the system's message box

const Texts& T() {
    return ProgramTexts();
}

std::wstring Count(uint64_t n) {
    return FormatByPattern(n, T().fmtCount);
}

// The invalid-size message, with the default size as this locale writes it.
std::wstring BadSizeMessage(const std::wstring& defaultShown) {
    const std::wstring crlf = L"\r\n";
    return T().txtBadSizeHead + crlf + crlf + T().txtBadSizeDefault + defaultShown +
           T().txtSeparator + crlf + T().txtBadSizeExitHint + StripAccessKey(T().cptExit) +
           T().txtBadSizeTail;
}

LRESULT SendTo(HWND window, UINT msg, WPARAM wParam = 0, LPARAM lParam = 0) {
    DWORD_PTR result = 0;
    if (!SendMessageTimeoutW(window, msg, wParam, lParam, SMTO_NORMAL, 5000, &result))
        return -1;
    return static_cast<LRESULT>(result);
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
::testing::AssertionResult TypeIntoBox(const Program& program, const std::wstring& text) {
    if (!program.FocusIs(kCmbBufferSize)) {
        program.Click(kBtnUpdateMemoryStats);
        if (!WaitUntil([&] { return program.FocusIs(kCmbBufferSize); }, 5000))
            return ::testing::AssertionFailure() << "the size box did not get the focus";
    }
    program.SetSizeText(text);
    return ::testing::AssertionSuccess();
}

// Tab out of the box; the message box the check showed, if any.
HWND TabOut(const Program& program) {
    program.PressKey(VK_TAB);
    WaitUntil([&] { return !program.FocusIs(kCmbBufferSize); }, 5000);
    program.WaitIdle();
    program.WaitIdle();
    return program.WaitForDialog(300);
}

// The box refused its text: the message, and after OK the default size back in the box,
// all of it selected, with the focus kept there.
void ExpectRefusal(const Program& program, HWND dialog, const std::wstring& defaultShown) {
    ASSERT_NE(dialog, nullptr) << "no message";
    EXPECT_EQ(Program::DialogText(dialog), BadSizeMessage(defaultShown));
    EXPECT_EQ(Program::WindowTextOf(dialog), T().txtFormCaption);
    EXPECT_TRUE(Program::HasButton(dialog, IDOK));
    EXPECT_FALSE(Program::HasButton(dialog, IDCANCEL));
    EXPECT_FALSE(HasIcon(dialog));
    Program::Answer(dialog, IDOK);
    ASSERT_TRUE(program.WaitIdle());
    EXPECT_TRUE(program.NoDialogFor(200));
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
            EXPECT_EQ(program.Text(kCmbBufferSize), Count(c.accepted));
            EXPECT_FALSE(program.FocusIs(kCmbBufferSize));
        } else {
            ExpectRefusal(program, dialog, Count(kDefaultSize));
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
    EXPECT_TRUE(program.NoDialogFor(100));
    const std::vector<std::wstring> log = program.Log();
    ASSERT_EQ(log.size(), 5u) << ::testing::PrintToString(log);
    EXPECT_EQ(log[2],
              T().txtReadPrefix + L"1" + T().txtSeparator + Count(size) + T().txtReadSuffix);
    EXPECT_EQ(log[3],
              T().txtReadPrefix + L"2" + T().txtSeparator + Count(size / 2) + T().txtReadSuffix);
    EXPECT_EQ(program.Text(kCmbBufferSize), Count(size));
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
        ExpectRefusal(program, program.WaitForDialog(5000), Count(kDefaultSize));
        EXPECT_TRUE(program.NoDialogFor(300));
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
    EXPECT_EQ(Program::DialogText(dialog),
              T().txtUseExitHead + StripAccessKey(T().cptExit) + T().txtUseExitTail);
    EXPECT_EQ(Program::WindowTextOf(dialog), T().txtUseExitTitle);
    EXPECT_TRUE(HasIcon(dialog)); // this one has an icon: the icon check can tell
    Program::Answer(dialog, IDOK);
    ASSERT_TRUE(program.WaitIdle());
    EXPECT_TRUE(program.NoDialogFor(500));
    EXPECT_EQ(program.Text(kCmbBufferSize), L"abc");
    EXPECT_TRUE(program.FocusIs(kCmbBufferSize));
    // Leaving the box for a control still checks.
    ExpectRefusal(program, TabOut(program), Count(kDefaultSize));
}

// In a locale that groups digits with a dot, the box shows sizes that way and takes back
// what it shows.
TEST(SizeBox, GroupsInTheUserLocaleAndTakesItsOwnTextBack) {
    Program program({L"LANG=de_DE.UTF-8", L"LC_ALL=de_DE.UTF-8"});
    ASSERT_TRUE(program.Started());
    ASSERT_TRUE(TypeIntoBox(program, L"64" + T().txtKiloSuffix));
    HWND dialog = TabOut(program);
    ASSERT_EQ(dialog, nullptr) << ::testing::PrintToString(Program::DialogText(dialog));
    // The system takes the user locale from the environment only when that locale exists
    // on the machine (generated, or found through LOCPATH); otherwise it falls back to the
    // one the test runs in.
    if (program.Text(kCmbBufferSize) == Count(65536) && Count(65536) != L"65.536")
        GTEST_SKIP() << "the system does not provide de_DE.UTF-8 here (generate it, or set "
                        "LOCPATH to a folder holding it)";
    ASSERT_EQ(program.Text(kCmbBufferSize), L"65.536");

    // The same text once more: taken unchanged.
    ASSERT_TRUE(TypeIntoBox(program, program.Text(kCmbBufferSize)));
    dialog = TabOut(program);
    EXPECT_EQ(dialog, nullptr) << ::testing::PrintToString(Program::DialogText(dialog));
    EXPECT_EQ(program.Text(kCmbBufferSize), L"65.536");

    // A refusal shows the default size grouped the same way, in the box and the message.
    ASSERT_TRUE(TypeIntoBox(program, L"abc"));
    ExpectRefusal(program, TabOut(program), L"1.048.576");
}

} // namespace
} // namespace corvale::testing
