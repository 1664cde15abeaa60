#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "log/log_file.h"
#include "tests/support/stand_in_lines.h"
#include "tests/support/temp_folder.h"
#include "tests/support/test_texts.h"

namespace corvale {
namespace {

using testing::FileBytes;
using testing::Lines;
using testing::Names;
using testing::TempFolder;
using testing::WriteBytes;

// The log the save writes, and its bytes in the file: the mark, then each line and CR LF.
const std::vector<std::wstring> kLog = {L"ab", L"c\u00e9"};
const std::string kSaved = "\xEF\xBB\xBF"
                           "ab\r\nc\xC3\xA9\r\n";

// What a crashed save, or the user, left under the names a save writes to before the
// target's: files of the user's, however they are made, must come through untouched.
enum class Left { File, ReadOnlyFile, Folder };

struct BesideCase {
    const char* name;
    Left left;
    uint32_t taken; // temporary names taken, from the first: log.txt.1.tmp, log.txt.2.tmp, ...
    bool saved;     // false: no name was free
};

void PrintTo(const BesideCase& c, std::ostream* out) {
    *out << c.name;
}

class SaveBesideTest : public ::testing::TestWithParam<BesideCase> {};

// The faults a user would meet: the save refused every time a file of that name is there
// (the name passed over, yet its error reported), or the user's file written over and then
// taken away under the target's name (a temporary opened with anything but a new file's
// creation).
TEST_P(SaveBesideTest, FilesUnderTheTemporaryNamesAreLeftAsTheyAre) {
    const BesideCase& c = GetParam();
    TempFolder folder;
    ASSERT_FALSE(folder.Path().empty());
    const std::wstring target = folder.Path() + L"log.txt";
    const std::string earlier = "the earlier log, longer than the new one\r\n";
    ASSERT_TRUE(WriteBytes(target, earlier));
    std::vector<std::wstring> paths;
    for (uint32_t n = 1; n <= c.taken; ++n) {
        const std::wstring path = target + L"." + std::to_wstring(n) + L".tmp";
        const std::string users = "the user's own " + std::to_string(n);
        if (c.left == Left::Folder) {
            ASSERT_TRUE(CreateDirectoryW(path.c_str(), nullptr));
            ASSERT_TRUE(WriteBytes(path + L"\\inside.txt", users));
        } else {
            ASSERT_TRUE(WriteBytes(path, users));
            if (c.left == Left::ReadOnlyFile) {
                ASSERT_TRUE(SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_READONLY));
            }
        }
        paths.push_back(path);
    }
    const std::vector<std::wstring> before = Names(folder.Path());

    Lines lines(kLog);
    const LogSave save = SaveLogFile(target, lines, testing::ProgramTexts());

    if (c.saved) {
        EXPECT_TRUE(save.saved) << "refused with error " << save.error;
        EXPECT_EQ(FileBytes(target), kSaved);
    } else {
        EXPECT_FALSE(save.saved);
        EXPECT_EQ(save.error, static_cast<DWORD>(ERROR_FILE_EXISTS));
        EXPECT_EQ(FileBytes(target), earlier);
    }
    EXPECT_EQ(Names(folder.Path()), before) << "a name came or went beside the target";
    for (uint32_t n = 1; n <= c.taken; ++n) {
        const std::wstring& path = paths[n - 1];
        SCOPED_TRACE(::testing::Message() << "name " << n);
        const std::string users = "the user's own " + std::to_string(n);
        const DWORD attributes = GetFileAttributesW(path.c_str());
        ASSERT_NE(attributes, INVALID_FILE_ATTRIBUTES) << "the user's entry is gone";
        if (c.left == Left::Folder) {
            EXPECT_TRUE(attributes & FILE_ATTRIBUTE_DIRECTORY);
            EXPECT_EQ(FileBytes(path + L"\\inside.txt"), users);
        } else {
            EXPECT_EQ(FileBytes(path), users) << "the user's file was written over";
            EXPECT_EQ((attributes & FILE_ATTRIBUTE_READONLY) != 0, c.left == Left::ReadOnlyFile);
            // The folder goes after the test: a read-only file could not go with it.
            SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_NORMAL);
        }
    }
}

const BesideCase kBesideCases[] = {
    {"NothingBeside", Left::File, 0, true},
    {"FileUnderTheFirstName", Left::File, 1, true},
    {"ReadOnlyFileUnderTheFirstName", Left::ReadOnlyFile, 1, true},
    {"FolderUnderTheFirstName", Left::Folder, 1, true},
    {"FilesUnderTheFirstThreeNames", Left::File, 3, true},
    {"EveryNameTaken", Left::File, 100, false},
};

INSTANTIATE_TEST_SUITE_P(LogFile, SaveBesideTest, ::testing::ValuesIn(kBesideCases),
                         [](const ::testing::TestParamInfo<BesideCase>& info) {
                             return std::string(info.param.name);
                         });

// A save that fails on the way leaves the earlier file whole and nothing beside it: a target
// another program holds open without letting it be replaced (the system's code), or a machine
// with no memory left for a line's text halfway through the log (which must not end the
// program, and the log with it).
struct FailedSaveCase {
    const char* name;
    bool targetHeld;
    uint64_t outOfMemoryAt; // the call for a line's text that finds no memory
    DWORD error;            // 0: whatever the system says
};

void PrintTo(const FailedSaveCase& c, std::ostream* out) {
    *out << c.name;
}

class FailedSaveTest : public ::testing::TestWithParam<FailedSaveCase> {};

TEST_P(FailedSaveTest, LeavesTheTargetWholeAndNothingBeside) {
    const FailedSaveCase& c = GetParam();
    TempFolder folder;
    ASSERT_FALSE(folder.Path().empty());
    const std::wstring target = folder.Path() + L"log.txt";
    const std::string earlier = "the earlier log\r\n";
    ASSERT_TRUE(WriteBytes(target, earlier));
    const std::vector<std::wstring> before = Names(folder.Path());
    HANDLE held = INVALID_HANDLE_VALUE;
    if (c.targetHeld) {
        held = CreateFileW(target.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0,
                           nullptr);
        ASSERT_NE(held, INVALID_HANDLE_VALUE);
    }

    Lines lines(kLog, c.outOfMemoryAt);
    LogSave save;
    EXPECT_NO_THROW(save = SaveLogFile(target, lines, testing::ProgramTexts()));
    if (held != INVALID_HANDLE_VALUE)
        CloseHandle(held);

    EXPECT_FALSE(save.saved);
    if (c.error != 0)
        EXPECT_EQ(save.error, c.error);
    else
        EXPECT_NE(save.error, 0u);
    EXPECT_EQ(FileBytes(target), earlier);
    EXPECT_EQ(Names(folder.Path()), before) << "the save left a file behind";
}

const FailedSaveCase kFailedSaveCases[] = {
    {"TargetHeldOpenByAnother", true, UINT64_MAX, 0},
    {"NoMemoryForTheSecondLine", false, 1, ERROR_NOT_ENOUGH_MEMORY},
};

INSTANTIATE_TEST_SUITE_P(LogFile, FailedSaveTest, ::testing::ValuesIn(kFailedSaveCases),
                         [](const ::testing::TestParamInfo<FailedSaveCase>& info) {
                             return std::string(info.param.name);
                         });

} // namespace
} // namespace corvale
