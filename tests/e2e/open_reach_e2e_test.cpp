// What an open reaches, through the real program and its open dialog: only a file on a disk
// is kept for a run. A device, a pipe, the console or a folder is refused as a failed open
// with the system's code, before anything reads from it, and the window goes on answering.
#include <gtest/gtest.h>

#include <windows.h>

#include <cstdint>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "tests/e2e/driver.h"
#include "tests/e2e/expected_texts.h"
#include "tests/e2e/steps.h"
#include "tests/support/silent_fifo.h"
#include "tests/support/temp_folder.h"

namespace corvale::testing {
namespace {

// The code a refused handle is reported with: the system's text says the request is not
// supported.
constexpr DWORD kNotADiskFile = ERROR_NOT_SUPPORTED;

struct Variant {
    const char* name;
    bool unicode;
    bool search; // chkByPassErrors
};
const Variant kVariants[] = {
    {"WideDirect", true, false},
    {"AnsiDirect", false, false},
    {"WideSearch", true, true},
    {"AnsiSearch", false, true},
};

// The window answers a message within 5 s: nothing holds its thread.
::testing::AssertionResult Answers(const Program& program) {
    if (SendTo(program.Main(), WM_NULL, 0, 0, 5000) == -2)
        return ::testing::AssertionFailure() << "the window did not answer within 5 s";
    return ::testing::AssertionSuccess();
}

// ---- Names and handles that are no file on a disk ----

enum class Target {
    SerialName,     // typed, no such file: the system's serial port
    ConsoleName,    // typed, no such file: the console's input
    NullName,       // typed, no such file: the null device
    DeviceLikeFile, // a regular file whose name is the null device's with an extension
    Fifo,           // a FIFO whose writer holds it open and writes nothing
    FolderByRedo,   // a folder that took the place of the file chosen, reopened by redo
};

struct NonDiskCase {
    const char* label;
    Target target;
};

void PrintTo(const NonDiskCase& c, std::ostream* os) {
    *os << c.label;
}

const NonDiskCase kNonDiskCases[] = {
    {"SerialName", Target::SerialName}, {"ConsoleName", Target::ConsoleName},
    {"NullName", Target::NullName},     {"DeviceLikeFile", Target::DeviceLikeFile},
    {"SilentFifo", Target::Fifo},       {"FolderByRedo", Target::FolderByRedo},
};

// The serial port of the system, asked here the way the program asks: without one, the open
// fails and the program must show the system's code for that instead.
DWORD SerialPortRefusal() {
    HANDLE port = CreateFileW(L"\\\\.\\COM1", GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                              0, nullptr);
    if (port == INVALID_HANDLE_VALUE)
        return GetLastError();
    CloseHandle(port);
    return kNotADiskFile;
}

class NonDiskOpen : public ::testing::TestWithParam<NonDiskCase> {
  protected:
    // Refused as the open path of the variant refuses a failed open: the message with Retry
    // and Cancel when the open is direct, the one log line when it goes through the search;
    // the search passes over a folder's entry without a word.
    void ExpectRefused(const Program& program, const Variant& v, int linesBefore,
                       const std::vector<DWORD>& codes) {
        const bool silent = v.search && GetParam().target == Target::FolderByRedo;
        if (!v.search) {
            HWND box = WaitForOpenOrDialog(program);
            ::testing::AssertionResult shown = ::testing::AssertionFailure() << "no code fits";
            for (DWORD code : codes)
                if ((shown = IsRetryCancelBox(box, expected::OpenFailedPrompt(code))))
                    break;
            EXPECT_TRUE(shown);
            if (box)
                Program::Answer(box, IDCANCEL);
            EXPECT_TRUE(CommandEndedWithoutDialog(program));
            EXPECT_EQ(LogCount(program), linesBefore);
        } else if (silent) {
            // The search lets events run once, where the queue marker can be taken early.
            ASSERT_TRUE(program.WaitIdle());
            ASSERT_TRUE(program.WaitIdle());
            EXPECT_TRUE(CommandEndedWithoutDialog(program));
            EXPECT_EQ(LogCount(program), linesBefore);
        } else {
            WaitUntil([&] {
                return LogCount(program) > linesBefore || program.WaitForDialog(0) != nullptr;
            });
            EXPECT_TRUE(CommandEndedWithoutDialog(program));
            ASSERT_EQ(LogCount(program), linesBefore + 1);
            const std::wstring line = LogLineAt(program, linesBefore);
            const wchar_t* label = v.unicode ? expected::kCodeLabel : expected::kLongCodeLabel;
            bool fits = false;
            for (DWORD code : codes)
                fits = fits || line == L"\t" + expected::CodeText(label, code);
            EXPECT_TRUE(fits) << ::testing::PrintToString(line);
        }
        EXPECT_FALSE(program.Enabled(kBtnReadFile));
        // A read asked for all the same finds nothing open: no run starts, and the window
        // answers.
        const int linesAfter = LogCount(program);
        program.PostCommand(kBtnReadFile);
        // Nothing more can be asked of a window that does not answer.
        ASSERT_TRUE(Answers(program));
        EXPECT_TRUE(program.WaitIdle(5000));
        EXPECT_EQ(LogCount(program), linesAfter) << "a run started";
    }
};

TEST_P(NonDiskOpen, IsRefusedBeforeAnyReadAndTheWindowAnswers) {
    const NonDiskCase& c = GetParam();
    TempFolder folder;
    std::wstring name;
    std::unique_ptr<SilentFifo> fifo;
    // The codes the refusal may carry.
    std::vector<DWORD> codes{kNotADiskFile};
    switch (c.target) {
    case Target::SerialName:
        name = L"COM1";
        codes = {SerialPortRefusal()};
        if (codes[0] != kNotADiskFile)
            RecordProperty("serial_port", "none here: its failed open is what is refused");
        break;
    case Target::ConsoleName:
        name = L"CONIN$";
        // A program without a console cannot open it: the system's code for that; with one,
        // the console is refused.
        codes.push_back(ERROR_INVALID_HANDLE);
        break;
    case Target::NullName:
        name = L"NUL";
        break;
    case Target::DeviceLikeFile:
        name = L"nul.txt";
        ASSERT_FALSE(folder.WriteFile(name, 1234).empty());
        break;
    case Target::Fifo:
        name = L"silent fifo";
        fifo = std::make_unique<SilentFifo>(folder.Path() + name);
        ASSERT_TRUE(fifo->Held()) << "cannot make the FIFO";
        break;
    case Target::FolderByRedo:
        name = L"again.bin";
        break;
    }
    const std::wstring path = folder.Path() + name;

    Program program;
    ASSERT_TRUE(program.Started());
    for (const Variant& v : kVariants) {
        SCOPED_TRACE(v.name);
        ASSERT_TRUE(SetOption(program, kChkUnicode, v.unicode));
        ASSERT_TRUE(SetOption(program, kChkByPassErrors, v.search));
        if (c.target == Target::FolderByRedo) {
            // A run of the file, then the folder in its place, reopened without the dialog.
            if (program.Enabled(kChkRedo)) {
                ASSERT_TRUE(SetOption(program, kChkRedo, false));
            }
            ASSERT_FALSE(folder.WriteFile(name, 4096).empty());
            ASSERT_TRUE(OpenThroughDialog(program, path));
            const int before = LogCount(program);
            program.Click(kBtnReadFile);
            ASSERT_TRUE(WaitForRunEnd(program, before));
            ASSERT_TRUE(WaitUntil([&] { return program.Enabled(kChkRedo); }));
            ASSERT_TRUE(SetOption(program, kChkRedo, true));
            ASSERT_TRUE(DeleteFileW(path.c_str()));
            ASSERT_TRUE(CreateDirectoryW(path.c_str(), nullptr));
            const int linesBefore = LogCount(program);
            program.Click(kBtnSelectFile);
            ExpectRefused(program, v, linesBefore, codes);
            if (HasFatalFailure())
                return;
            ASSERT_TRUE(RemoveDirectoryW(path.c_str())) << "the folder is still held";
            continue;
        }
        const int linesBefore = LogCount(program);
        HWND dialog = PressSelectFile(program);
        ASSERT_NE(dialog, nullptr);
        Program::ChooseFile(dialog, path);
        ExpectRefused(program, v, linesBefore, codes);
        if (HasFatalFailure())
            return;
    }
}

INSTANTIATE_TEST_SUITE_P(Targets, NonDiskOpen, ::testing::ValuesIn(kNonDiskCases),
                         [](const ::testing::TestParamInfo<NonDiskCase>& info) {
                             return std::string(info.param.label);
                         });

// ---- Names that end in a dot or a space ----

void PrintTo(const Variant& v, std::ostream* os) {
    *os << v.name;
}

// Files whose names differ only in a final dot or space, each of its own size: the one chosen
// is read and named by the path line, never its neighbour without the dot or the space.
class TrailingNameOpen : public ::testing::TestWithParam<Variant> {};

TEST_P(TrailingNameOpen, ReadsTheChosenFileAndNamesIt) {
    const Variant& v = GetParam();
    struct File {
        const wchar_t* name;
        uint64_t bytes;
    };
    const File files[] = {{L"trail.", 3}, {L"trail ", 7}, {L"trail", 5}};
    struct Choice {
        const wchar_t* typed;
        const wchar_t* read; // the file read, as its path line names it
    };
    const Choice choices[] = {
        {L"trail", L"trail"},
        {L"trail.", L"trail."},
        {L"trail ", L"trail "},
        // Blanks typed after a name that has none still go.
        {L"trail  ", L"trail"},
    };
    TempFolder folder;
    for (const File& f : files)
        ASSERT_FALSE(folder.WriteFile(f.name, f.bytes).empty());
    auto bytesOf = [&](const std::wstring& name) {
        for (const File& f : files)
            if (name == f.name)
                return f.bytes;
        return uint64_t{0};
    };
    Program program;
    ASSERT_TRUE(program.Started());
    ASSERT_TRUE(SetOption(program, kChkUnicode, v.unicode));
    ASSERT_TRUE(SetOption(program, kChkByPassErrors, v.search));
    auto run = [&](const std::wstring& read) {
        const int before = LogCount(program);
        program.Click(kBtnReadFile);
        ASSERT_TRUE(WaitForRunEnd(program, before));
        EXPECT_EQ(LogLineAt(program, before), expected::PathLine(folder.Path() + read));
        EXPECT_EQ(LogLineAt(program, before + 1), expected::SizeLine(bytesOf(read)));
    };
    for (const Choice& c : choices) {
        SCOPED_TRACE(::testing::PrintToString(std::wstring(c.typed)));
        ASSERT_TRUE(OpenThroughDialog(program, folder.Path() + c.typed));
        run(c.read);
    }
    // Reopened by redo, the same name once more.
    ASSERT_TRUE(OpenThroughDialog(program, folder.Path() + L"trail "));
    run(L"trail ");
    ASSERT_TRUE(SetOption(program, kChkRedo, true));
    program.Click(kBtnSelectFile);
    ASSERT_EQ(WaitForOpenOrDialog(program), nullptr);
    ASSERT_TRUE(program.Enabled(kBtnReadFile));
    run(L"trail ");
}

INSTANTIATE_TEST_SUITE_P(Variants, TrailingNameOpen, ::testing::ValuesIn(kVariants),
                         [](const ::testing::TestParamInfo<Variant>& info) {
                             return std::string(info.param.name);
                         });

} // namespace
} // namespace corvale::testing
