// Choosing and opening a file through the real program and the system's open dialog.
#include <gtest/gtest.h>

#include <windows.h>

#include <commctrl.h>

#include <ostream>
#include <string>
#include <vector>

#include "tests/e2e/driver.h"
#include "tests/e2e/expected_texts.h"
#include "tests/e2e/steps.h"
#include "tests/support/temp_folder.h"

namespace corvale::testing {
namespace {

constexpr uint64_t kFileBytes = 100000;

// The prompt of a refused direct open, with the system's code and its own words for it.
std::wstring OpenFailedPrompt(DWORD code) {
    return expected::OpenFailedPrompt(code);
}

// The test holds a file open without sharing it, as another program might.
class HeldFile {
  public:
    explicit HeldFile(const std::wstring& path)
        : mHandle(CreateFileW(path.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr)) {}
    ~HeldFile() { Release(); }
    HeldFile(const HeldFile&) = delete;
    HeldFile& operator=(const HeldFile&) = delete;

    bool Held() const { return mHandle != INVALID_HANDLE_VALUE; }
    void Release() {
        if (Held())
            CloseHandle(mHandle);
        mHandle = INVALID_HANDLE_VALUE;
    }

  private:
    HANDLE mHandle;
};

// The code the system gives an open for reading, shared for reading, of a held file.
DWORD CodeOfOpenWhileHeld(const std::wstring& path) {
    HANDLE h = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0,
                           nullptr);
    const DWORD code = GetLastError();
    if (h != INVALID_HANDLE_VALUE) {
        CloseHandle(h);
        return 0;
    }
    return code;
}

// Reads the open file with btnReadFile and returns the log once the run has written its
// elapsed-time line.
std::vector<std::wstring> RunAndWait(const Program& program) {
    const size_t before = program.Log().size();
    program.Click(kBtnReadFile);
    const std::wstring prefix = expected::kTimePrefix;
    std::vector<std::wstring> log;
    WaitUntil([&] {
        log = program.Log();
        return log.size() > before && log.back().compare(0, prefix.size(), prefix) == 0;
    });
    return log;
}

// ---- A file chosen in the dialog, under each combination of the two options ----

struct OpenCase {
    const char* label;
    bool byPassErrors;
    bool unicode;
    const wchar_t* onDisk;   // the file's name in its folder
    const wchar_t* typed;    // the name typed into the dialog
    const wchar_t* reported; // the name the run's path line shows
};

// The directory search opens the file under the name its folder reports; the direct open
// keeps the typed one.
const OpenCase kOpenCases[] = {
    {"SearchWide", true, true, L"Mixed Case Name.dat", L"mixed case name.dat",
     L"Mixed Case Name.dat"},
    {"SearchAnsi", true, false, L"Mixed Case Name.dat", L"mixed case name.dat",
     L"Mixed Case Name.dat"},
    {"DirectWide", false, true, L"Mixed Case Name.dat", L"mixed case name.dat",
     L"mixed case name.dat"},
    {"DirectAnsi", false, false, L"Mixed Case Name.dat", L"mixed case name.dat",
     L"mixed case name.dat"},
};

void PrintTo(const OpenCase& c, std::ostream* os) {
    *os << c.label;
}

class OpenChosenFile : public ::testing::TestWithParam<OpenCase> {};

TEST_P(OpenChosenFile, EnablesReadingOfThatFile) {
    const OpenCase& c = GetParam();
    TempFolder folder;
    ASSERT_FALSE(folder.WriteFile(c.onDisk, kFileBytes).empty());
    Program program;
    ASSERT_TRUE(program.Started());
    ASSERT_FALSE(program.Enabled(kBtnReadFile));
    ASSERT_TRUE(SetOption(program, kChkByPassErrors, c.byPassErrors));
    ASSERT_TRUE(SetOption(program, kChkUnicode, c.unicode));

    HWND dialog = PressSelectFile(program);
    ASSERT_TRUE(dialog);
    EXPECT_EQ(Program::WindowTextOf(dialog), expected::kDialogTitle);
    Program::ChooseFile(dialog, folder.Path() + c.typed);
    EXPECT_EQ(WaitForOpenOrDialog(program), nullptr);
    EXPECT_TRUE(program.Enabled(kBtnReadFile));
    EXPECT_TRUE(CommandEndedWithoutDialog(program));
    EXPECT_TRUE(program.Log().empty());

    // The file opened is the one chosen, under the name the open used.
    const std::vector<std::wstring> log = RunAndWait(program);
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log.front(), expected::PathLine(folder.Path() + c.reported));
}

INSTANTIATE_TEST_SUITE_P(Options, OpenChosenFile, ::testing::ValuesIn(kOpenCases),
                         [](const ::testing::TestParamInfo<OpenCase>& info) {
                             return std::string(info.param.label);
                         });

// ---- Cancel in the dialog ----

TEST(OpenCancelled, RetryShowsTheDialogAgain) {
    TempFolder folder;
    const std::wstring path = folder.WriteFile(L"chosen.bin", kFileBytes);
    Program program;
    ASSERT_TRUE(program.Started());

    HWND dialog = PressSelectFile(program);
    ASSERT_TRUE(dialog);
    Program::Answer(dialog, IDCANCEL);
    HWND box = program.WaitForDialog();
    ASSERT_TRUE(IsRetryCancelBox(box, expected::kNoFileChosen));
    EXPECT_FALSE(program.Enabled(kBtnReadFile));

    Program::Answer(box, IDRETRY);
    dialog = program.WaitForDialog();
    ASSERT_TRUE(IsOpenDialog(dialog));
    Program::ChooseFile(dialog, path);
    EXPECT_EQ(WaitForOpenOrDialog(program), nullptr);
    EXPECT_TRUE(program.Enabled(kBtnReadFile));
    EXPECT_TRUE(CommandEndedWithoutDialog(program));
    EXPECT_TRUE(program.Log().empty());
}

TEST(OpenCancelled, CancelLeavesNothingOpen) {
    TempFolder folder;
    const std::wstring path = folder.WriteFile(L"first.bin", kFileBytes);
    Program program;
    ASSERT_TRUE(program.Started());
    // A file opened before: choosing again closes it, and cancelling opens nothing.
    ASSERT_TRUE(OpenThroughDialog(program, path));

    HWND dialog = PressSelectFile(program);
    ASSERT_TRUE(dialog);
    EXPECT_FALSE(program.Enabled(kBtnReadFile));
    Program::Answer(dialog, IDCANCEL);
    HWND box = program.WaitForDialog();
    ASSERT_TRUE(IsRetryCancelBox(box, expected::kNoFileChosen));
    Program::Answer(box, IDCANCEL);
    EXPECT_TRUE(CommandEndedWithoutDialog(program));
    EXPECT_FALSE(program.Enabled(kBtnReadFile));
    EXPECT_TRUE(program.Log().empty());
    // The earlier file was closed: the test can now take it without sharing.
    HeldFile held(path);
    EXPECT_TRUE(held.Held());
}

// ---- The dialog as shown ----

constexpr int kFileTypeBox = 1136; // the open dialog's list of file types

std::wstring ClassOf(HWND window) {
    wchar_t name[64] = {};
    GetClassNameW(window, name, ARRAYSIZE(name));
    return name;
}

BOOL CALLBACK FindFileList(HWND child, LPARAM param) {
    if (ClassOf(child) != L"SysListView32")
        return TRUE;
    *reinterpret_cast<HWND*>(param) = child;
    return FALSE;
}

// The list of files the dialog shows, inside its folder view.
HWND FileList(HWND dialog) {
    HWND found = nullptr;
    EnumChildWindows(dialog, FindFileList, reinterpret_cast<LPARAM>(&found));
    return found;
}

struct BoxSearch {
    DWORD pid;
    HWND besides, found;
};

BOOL CALLBACK FindBoxBesides(HWND window, LPARAM param) {
    auto* search = reinterpret_cast<BoxSearch*>(param);
    DWORD pid = 0;
    GetWindowThreadProcessId(window, &pid);
    if (pid == search->pid && window != search->besides && IsWindowVisible(window) &&
        ClassOf(window) == L"#32770") {
        search->found = window;
        return FALSE;
    }
    return TRUE;
}

// A window of the program's class #32770 other than dialog: the box the dialog showed.
HWND WaitForBoxBesides(const Program& program, HWND dialog) {
    BoxSearch search{program.ProcessId(), dialog, nullptr};
    WaitUntil([&] {
        search.found = nullptr;
        EnumWindows(FindBoxBesides, reinterpret_cast<LPARAM>(&search));
        return search.found != nullptr || !IsWindowVisible(dialog);
    });
    return search.found;
}

// Types a path into the dialog's file-name box and presses Open, without waiting.
void TypeAndOpen(HWND dialog, const std::wstring& path) {
    SendTo(GetDlgItem(dialog, kFileNameBox), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(path.c_str()));
    PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED),
                 reinterpret_cast<LPARAM>(GetDlgItem(dialog, IDOK)));
}

// The dialog offers its one file type by name and shows every file of a folder with it; a
// path in a folder that does not exist is refused by the dialog itself, which stays open.
TEST(OpenDialogShown, AllFilesByNameAndNoPathInAMissingFolder) {
    TempFolder folder;
    ASSERT_FALSE(folder.WriteFile(L"first.bin", kFileBytes).empty());
    ASSERT_FALSE(folder.WriteFile(L"second.txt", kFileBytes).empty());
    ASSERT_FALSE(folder.WriteFile(L"third", kFileBytes).empty());
    Program program;
    ASSERT_TRUE(program.Started());
    HWND dialog = PressSelectFile(program);
    ASSERT_TRUE(dialog);

    HWND types = GetDlgItem(dialog, kFileTypeBox);
    ASSERT_NE(types, nullptr);
    EXPECT_EQ(SendTo(types, CB_GETCOUNT), 1);
    std::wstring type(64, L'\0');
    const LRESULT length = SendTo(types, CB_GETLBTEXT, 0, reinterpret_cast<LPARAM>(type.data()));
    type.resize(length > 0 ? static_cast<size_t>(length) : 0);
    EXPECT_EQ(type, L"All files (*.*)");

    // The folder typed and opened: the dialog goes there and lists its three files.
    TypeAndOpen(dialog, folder.Path());
    HWND files = nullptr;
    EXPECT_TRUE(WaitUntil(
        [&] {
            files = FileList(dialog);
            return files && SendTo(files, LVM_GETITEMCOUNT) == 3;
        },
        5000))
        << "the dialog lists " << (files ? SendTo(files, LVM_GETITEMCOUNT) : -1) << " files";

    TypeAndOpen(dialog, folder.Path() + L"missing\\file.bin");
    HWND box = WaitForBoxBesides(program, dialog);
    ASSERT_NE(box, nullptr) << "the dialog took a path in a folder that does not exist";
    EXPECT_TRUE(IsWindowVisible(dialog));
    EXPECT_EQ(GetWindow(box, GW_OWNER), dialog);
    Program::Answer(box, IDOK);
    EXPECT_TRUE(IsWindowVisible(dialog));
    EXPECT_FALSE(program.Enabled(kBtnReadFile));

    Program::Answer(dialog, IDCANCEL);
    HWND noFile = program.WaitForDialog();
    ASSERT_TRUE(IsRetryCancelBox(noFile, expected::kNoFileChosen));
    Program::Answer(noFile, IDCANCEL);
    EXPECT_TRUE(CommandEndedWithoutDialog(program));
    EXPECT_TRUE(program.Log().empty());
}

// ---- An open the system refuses (direct open) ----

TEST(OpenRefused, RetryOpensOnceTheFileIsReleased) {
    TempFolder folder;
    const std::wstring path = folder.WriteFile(L"held by another.bin", kFileBytes);
    HeldFile held(path);
    ASSERT_TRUE(held.Held());
    const DWORD code = CodeOfOpenWhileHeld(path);
    ASSERT_EQ(code, static_cast<DWORD>(ERROR_SHARING_VIOLATION));
    Program program;
    ASSERT_TRUE(program.Started());
    ASSERT_TRUE(SetOption(program, kChkByPassErrors, false));

    HWND dialog = PressSelectFile(program);
    ASSERT_TRUE(dialog);
    Program::ChooseFile(dialog, path);
    HWND box = WaitForOpenOrDialog(program);
    ASSERT_TRUE(IsRetryCancelBox(box, OpenFailedPrompt(code)));
    EXPECT_FALSE(program.Enabled(kBtnReadFile));

    // Retry while the file is still held: the same open, refused the same way.
    Program::Answer(box, IDRETRY);
    box = WaitForOpenOrDialog(program);
    ASSERT_TRUE(IsRetryCancelBox(box, OpenFailedPrompt(code)));

    held.Release();
    Program::Answer(box, IDRETRY);
    EXPECT_EQ(WaitForOpenOrDialog(program), nullptr);
    EXPECT_TRUE(program.Enabled(kBtnReadFile));
    EXPECT_TRUE(CommandEndedWithoutDialog(program));
    EXPECT_TRUE(program.Log().empty());
}

TEST(OpenRefused, CancelLeavesNothingOpen) {
    TempFolder folder;
    const std::wstring path = folder.WriteFile(L"held.bin", kFileBytes);
    HeldFile held(path);
    ASSERT_TRUE(held.Held());
    Program program;
    ASSERT_TRUE(program.Started());
    ASSERT_TRUE(SetOption(program, kChkByPassErrors, false));

    HWND dialog = PressSelectFile(program);
    ASSERT_TRUE(dialog);
    Program::ChooseFile(dialog, path);
    HWND box = WaitForOpenOrDialog(program);
    ASSERT_TRUE(IsRetryCancelBox(box, OpenFailedPrompt(CodeOfOpenWhileHeld(path))));
    held.Release();
    Program::Answer(box, IDCANCEL);
    EXPECT_TRUE(CommandEndedWithoutDialog(program));
    EXPECT_FALSE(program.Enabled(kBtnReadFile));
    EXPECT_TRUE(program.Log().empty());
}

// A name the ANSI code page cannot hold is opened by the ANSI call under a name with the
// code page's default character, which the system refuses as a name; it never reaches a
// file whose name merely looks alike.
TEST(OpenRefused, AnsiNameOutsideTheCodePage) {
    struct Case {
        const wchar_t* chosen;
        const wchar_t* neighbour; // another file the converted name could reach
    };
    const Case cases[] = {
        {L"\u65e5\u672c.txt", L"ab.txt"}, // two characters without any ANSI form
        {L"\u0142.txt", L"l.txt"},        // a character whose look-alike is in the code page
    };
    TempFolder folder;
    Program program;
    ASSERT_TRUE(program.Started());
    ASSERT_TRUE(SetOption(program, kChkByPassErrors, false));
    ASSERT_TRUE(SetOption(program, kChkUnicode, false));
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(std::wstring(c.chosen)));
        const std::wstring path = folder.WriteFile(c.chosen, kFileBytes);
        ASSERT_FALSE(path.empty());
        ASSERT_FALSE(folder.WriteFile(c.neighbour, kFileBytes).empty());

        HWND dialog = PressSelectFile(program);
        ASSERT_TRUE(dialog);
        Program::ChooseFile(dialog, path);
        HWND box = WaitForOpenOrDialog(program);
        ASSERT_TRUE(IsRetryCancelBox(box, OpenFailedPrompt(ERROR_INVALID_NAME)));
        Program::Answer(box, IDCANCEL);
        EXPECT_TRUE(CommandEndedWithoutDialog(program));
        EXPECT_FALSE(program.Enabled(kBtnReadFile));
    }
    EXPECT_TRUE(program.Log().empty());
}

// ---- A refused open with the directory search: one log line, no message ----

struct SearchFailureCase {
    const char* label;
    bool unicode;
    const wchar_t* name;
};

const SearchFailureCase kSearchFailureCases[] = {
    {"Wide", true, L"held while searched.bin"},
    {"Ansi", false, L"held while searched.bin"},
    {"WideShortName", true, L"HELD.BIN"}, // already 8.3: no short name to fall back to
};

void PrintTo(const SearchFailureCase& c, std::ostream* os) {
    *os << c.label;
}

class SearchOpenRefused : public ::testing::TestWithParam<SearchFailureCase> {};

TEST_P(SearchOpenRefused, WritesOneLogLineWithTheCode) {
    const SearchFailureCase& c = GetParam();
    TempFolder folder;
    const std::wstring path = folder.WriteFile(c.name, kFileBytes);
    HeldFile held(path);
    ASSERT_TRUE(held.Held());
    const DWORD code = CodeOfOpenWhileHeld(path);
    ASSERT_EQ(code, static_cast<DWORD>(ERROR_SHARING_VIOLATION));
    Program program;
    ASSERT_TRUE(program.Started());
    ASSERT_TRUE(program.Checked(kChkByPassErrors)); // the start-up state
    ASSERT_TRUE(SetOption(program, kChkUnicode, c.unicode));

    HWND dialog = PressSelectFile(program);
    ASSERT_TRUE(dialog);
    Program::ChooseFile(dialog, path);
    const std::wstring line =
        L"\t" +
        expected::CodeText(c.unicode ? expected::kCodeLabel : expected::kLongCodeLabel, code);
    std::vector<std::wstring> log;
    WaitUntil([&] {
        log = program.Log();
        return !log.empty() || program.WaitForDialog(0) != nullptr;
    });
    EXPECT_TRUE(CommandEndedWithoutDialog(program));
    EXPECT_EQ(program.Log(), std::vector<std::wstring>{line});
    EXPECT_FALSE(program.Enabled(kBtnReadFile));
}

INSTANTIATE_TEST_SUITE_P(Options, SearchOpenRefused, ::testing::ValuesIn(kSearchFailureCases),
                         [](const ::testing::TestParamInfo<SearchFailureCase>& info) {
                             return std::string(info.param.label);
                         });

// ---- Redo: the last path reopened without the dialog ----

TEST(OpenRedo, ReopensTheLastPathWithoutTheDialog) {
    TempFolder folder;
    const std::wstring path = folder.WriteFile(L"again.bin", kFileBytes);
    Program program;
    ASSERT_TRUE(program.Started());
    EXPECT_FALSE(program.Enabled(kChkRedo));
    ASSERT_TRUE(OpenThroughDialog(program, path));
    const std::vector<std::wstring> first = RunAndWait(program);
    ASSERT_FALSE(first.empty());
    ASSERT_TRUE(WaitUntil([&] { return program.Enabled(kChkRedo); }));
    EXPECT_FALSE(program.Enabled(kBtnReadFile)); // the run closed the file

    ASSERT_TRUE(SetOption(program, kChkRedo, true));
    program.Click(kBtnSelectFile);
    EXPECT_EQ(WaitForOpenOrDialog(program), nullptr);
    EXPECT_TRUE(program.Enabled(kBtnReadFile));
    EXPECT_TRUE(CommandEndedWithoutDialog(program));

    // The same file again: the second run starts with the same path line.
    const std::vector<std::wstring> both = RunAndWait(program);
    ASSERT_GT(both.size(), first.size());
    EXPECT_EQ(both[first.size()], first.front());

    // Unchecked, the next choice shows the dialog again.
    ASSERT_TRUE(SetOption(program, kChkRedo, false));
    HWND dialog = PressSelectFile(program);
    ASSERT_TRUE(dialog);
    Program::Answer(dialog, IDCANCEL);
    HWND box = program.WaitForDialog();
    ASSERT_TRUE(IsRetryCancelBox(box, expected::kNoFileChosen));
    Program::Answer(box, IDCANCEL);
    EXPECT_TRUE(CommandEndedWithoutDialog(program));
}

} // namespace
} // namespace corvale::testing
