#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <cstdint>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "lines_out/save_file.h"
#include "path/exact_path.h"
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
    const LinesSave save = SaveLinesFile(target, lines, testing::ProgramTexts());

    if (c.saved) {
        EXPECT_TRUE(save.saved) << "refused with error " << save.error;
        EXPECT_EQ(FileBytes(target), kSaved);
    } else {
        // Said in words of its own: the code of the last name passed over names a file the
        // user never chose.
        EXPECT_FALSE(save.saved);
        EXPECT_EQ(save.refusal, SaveRefusal::TooManyUnfinished);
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
    LinesSave save;
    EXPECT_NO_THROW(save = SaveLinesFile(target, lines, testing::ProgramTexts()));
    if (held != INVALID_HANDLE_VALUE)
        CloseHandle(held);

    EXPECT_FALSE(save.saved);
    EXPECT_EQ(save.refusal, SaveRefusal::SystemError);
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

// ---- The save's file calls, through a stand-in for the disk.

std::wstring Letters(size_t n) {
    return std::wstring(n, L'a');
}

// What the stand-in's disk answers.
struct Disk {
    uint32_t namesTaken = 0;    // the first creates find a file under the name
    DWORD createError = 0;      // then a create fails with this code
    bool writesNothing = false; // a write succeeds having taken no byte...
    DWORD staleError = 0;       // ...and leaves this code as the last error
    DWORD flushError = 0;
    DWORD targetAttributes = INVALID_FILE_ATTRIBUTES;
    DWORD replaceError = 0;
    bool writeThrows = false; // a write leaves with an exception
};

// The file calls of a save, each recorded by name in the order made, answering as the disk
// is set; a call on a handle that is not the open file it created is recorded with a '?'.
class RecordingCalls final : public SaveCalls {
  public:
    explicit RecordingCalls(const Disk& disk) : mDisk(disk) {}

    HANDLE CreateNew(const std::wstring& path) override {
        Record("create");
        mCreated = path;
        const DWORD error = mCreates++ < mDisk.namesTaken ? ERROR_FILE_EXISTS : mDisk.createError;
        if (error != 0) {
            Fail(error);
            return INVALID_HANDLE_VALUE;
        }
        mOpen = true;
        return kFile;
    }
    BOOL Write(HANDLE file, const char* bytes, DWORD size, DWORD* written) override {
        Record(Ours(file) ? "write" : "write?");
        if (mDisk.writeThrows)
            throw std::runtime_error("write");
        if (!mDisk.writesNothing) {
            mBytes.append(bytes, size);
            *written = size;
            return TRUE;
        }
        *written = 0;
        // A save that wrote on for ever would hang the test: it fails instead.
        if (++mEmptyWrites > kEmptyWritesTolerated)
            return Fail(ERROR_GEN_FAILURE);
        SetLastError(mDisk.staleError);
        return TRUE;
    }
    BOOL Flush(HANDLE file) override {
        Record(Ours(file) ? "flush" : "flush?");
        return mDisk.flushError != 0 ? Fail(mDisk.flushError) : TRUE;
    }
    BOOL Close(HANDLE file) override {
        Record(Ours(file) ? "close" : "close?");
        mOpen = false;
        return TRUE;
    }
    DWORD Attributes(const std::wstring& path) override {
        Record("attributes");
        mAskedAttributes = path;
        if (mDisk.targetAttributes == INVALID_FILE_ATTRIBUTES)
            Fail(ERROR_FILE_NOT_FOUND);
        return mDisk.targetAttributes;
    }
    BOOL Replace(const std::wstring& from, const std::wstring& to) override {
        Record(mOpen ? "replace?" : "replace");
        mReplacedFrom = from;
        mReplacedTo = to;
        return mDisk.replaceError != 0 ? Fail(mDisk.replaceError) : TRUE;
    }
    BOOL Delete(const std::wstring& path) override {
        Record(mOpen ? "delete?" : "delete");
        mDeleted = path;
        return TRUE;
    }

    const std::string& Calls() const { return mCalls; }
    const std::string& Bytes() const { return mBytes; }
    const std::wstring& Created() const { return mCreated; } // the last create's path
    const std::wstring& AskedAttributes() const { return mAskedAttributes; }
    const std::wstring& ReplacedFrom() const { return mReplacedFrom; }
    const std::wstring& ReplacedTo() const { return mReplacedTo; }
    const std::wstring& Deleted() const { return mDeleted; }

  private:
    static constexpr int kEmptyWritesTolerated = 100;

    static BOOL Fail(DWORD error) {
        SetLastError(error);
        return FALSE;
    }
    bool Ours(HANDLE file) const { return mOpen && file == kFile; }
    void Record(const char* call) {
        if (!mCalls.empty())
            mCalls += ' ';
        mCalls += call;
    }

    inline static const HANDLE kFile = reinterpret_cast<HANDLE>(static_cast<uintptr_t>(0x5a5a0));
    Disk mDisk;
    std::string mCalls;
    std::string mBytes;
    uint32_t mCreates = 0;
    int mEmptyWrites = 0;
    bool mOpen = false;
    std::wstring mCreated, mAskedAttributes, mReplacedFrom, mReplacedTo, mDeleted;
};

std::string Repeated(const std::string& call, int times) {
    std::string calls;
    for (int i = 0; i < times; ++i)
        calls += (i > 0 ? " " : "") + call;
    return calls;
}

struct CallsCase {
    const char* name;
    std::wstring targetName; // in kStandInFolder
    Disk disk;
    std::string calls; // the calls made, in order
    SaveRefusal refusal;
    DWORD error; // with SystemError
};

void PrintTo(const CallsCase& c, std::ostream* out) {
    *out << c.name;
}

const std::wstring kStandInFolder = L"C:\\logs\\";
const std::string kWhole = "create write flush close attributes replace";

Disk Taken(uint32_t names) {
    Disk disk;
    disk.namesTaken = names;
    return disk;
}

Disk WritingNothing(uint32_t namesTaken, DWORD staleError) {
    Disk disk = Taken(namesTaken);
    disk.writesNothing = true;
    disk.staleError = staleError;
    return disk;
}

Disk With(DWORD Disk::*field, DWORD value) {
    Disk disk;
    disk.*field = value;
    return disk;
}

const CallsCase kCallsCases[] = {
    // On the disk before it takes the name, closed before it is renamed.
    {"WholeLogIsFlushedAndClosedBeforeTheRename", L"log.txt", Disk{}, kWhole, SaveRefusal::None, 0},
    {"TakenNamesArePassedOver", L"log.txt", Taken(2), "create create " + kWhole, SaveRefusal::None,
     0},
    // A write that takes nothing and says nothing is a full disk, whatever code was left last.
    {"WriteOfNothingIsAFullDisk", L"log.txt", WritingNothing(0, 0), "create write close delete",
     SaveRefusal::SystemError, ERROR_DISK_FULL},
    {"WriteOfNothingAfterANamePassedOver", L"log.txt", WritingNothing(1, ERROR_FILE_EXISTS),
     "create create write close delete", SaveRefusal::SystemError, ERROR_DISK_FULL},
    {"FlushRefused", L"log.txt", With(&Disk::flushError, ERROR_IO_DEVICE),
     "create write flush close delete", SaveRefusal::SystemError, ERROR_IO_DEVICE},
    {"ReadOnlyTargetIsNotReplaced", L"log.txt",
     With(&Disk::targetAttributes, FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_ARCHIVE),
     "create write flush close attributes delete", SaveRefusal::SystemError, ERROR_ACCESS_DENIED},
    {"HiddenTargetIsReplaced", L"log.txt",
     With(&Disk::targetAttributes, FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_ARCHIVE), kWhole,
     SaveRefusal::None, 0},
    {"RenameRefused", L"log.txt", With(&Disk::replaceError, ERROR_SHARING_VIOLATION),
     kWhole + " delete", SaveRefusal::SystemError, ERROR_SHARING_VIOLATION},
    {"CreateRefused", L"log.txt", With(&Disk::createError, ERROR_ACCESS_DENIED), "create",
     SaveRefusal::SystemError, ERROR_ACCESS_DENIED},
    {"EveryNameTaken", L"log.txt", Taken(100), Repeated("create", 100),
     SaveRefusal::TooManyUnfinished, 0},
    {"NameOf255", Letters(251) + L".txt", Disk{}, kWhole, SaveRefusal::None, 0},
    // No file can have the name: nothing is made.
    {"NameOf256", Letters(252) + L".txt", Disk{}, "", SaveRefusal::NameTooLong, 0},
};

class SaveCallsTest : public ::testing::TestWithParam<CallsCase> {};

TEST_P(SaveCallsTest, CallsComeInTheirOrderAndFailuresAreTold) {
    const CallsCase& c = GetParam();
    const std::wstring target = kStandInFolder + c.targetName;
    RecordingCalls calls(c.disk);
    Lines lines(kLog);
    const LinesSave save = SaveLinesFile(target, lines, testing::ProgramTexts(), calls);

    EXPECT_EQ(calls.Calls(), c.calls);
    EXPECT_EQ(save.saved, c.refusal == SaveRefusal::None);
    EXPECT_EQ(save.refusal, c.refusal);
    if (c.refusal == SaveRefusal::SystemError) {
        EXPECT_EQ(save.error, c.error);
    }
    if (save.saved) {
        EXPECT_EQ(calls.Bytes(), kSaved);
    }
    // The target is asked about and replaced under its own name, by the file the save made,
    // and a file that fails is the save's own one that goes.
    if (calls.Calls().find("attributes") != std::string::npos) {
        EXPECT_EQ(calls.AskedAttributes(), LongPathForm(target, testing::ProgramTexts()));
    }
    if (calls.Calls().find("replace") != std::string::npos) {
        EXPECT_EQ(calls.ReplacedFrom(), calls.Created());
        EXPECT_EQ(calls.ReplacedTo(), LongPathForm(target, testing::ProgramTexts()));
    }
    if (calls.Calls().find("delete") != std::string::npos) {
        EXPECT_EQ(calls.Deleted(), calls.Created());
    }
}

INSTANTIATE_TEST_SUITE_P(LogFile, SaveCallsTest, ::testing::ValuesIn(kCallsCases),
                         [](const ::testing::TestParamInfo<CallsCase>& info) {
                             return std::string(info.param.name);
                         });

// Lines whose text cannot be composed for a reason other than memory.
class FailingLines final : public LineSource {
  public:
    uint64_t LineCount() const override { return 2; }
    const std::wstring& LineText(uint64_t) override { throw std::logic_error("line"); }
};

// An exception that leaves the save on its way still closes the new file, through the
// save's own close, and removes it: nothing is left open, and nothing beside the target.
struct ThrowCase {
    const char* name;
    bool linesThrow; // else the disk's write does
    std::string calls;
};

void PrintTo(const ThrowCase& c, std::ostream* out) {
    *out << c.name;
}

class SaveThrowTest : public ::testing::TestWithParam<ThrowCase> {};

TEST_P(SaveThrowTest, TheNewFileIsClosedAndRemovedOnTheWayOut) {
    const ThrowCase& c = GetParam();
    Disk disk;
    disk.writeThrows = !c.linesThrow;
    RecordingCalls calls(disk);
    Lines plain(kLog);
    FailingLines failing;
    LineSource& lines = c.linesThrow ? static_cast<LineSource&>(failing) : plain;
    EXPECT_ANY_THROW(
        SaveLinesFile(kStandInFolder + L"log.txt", lines, testing::ProgramTexts(), calls));
    EXPECT_EQ(calls.Calls(), c.calls);
    EXPECT_EQ(calls.Deleted(), calls.Created());
}

const ThrowCase kThrowCases[] = {
    {"FromALinesText", true, "create close delete"},
    {"FromTheWrite", false, "create write close delete"},
};

INSTANTIATE_TEST_SUITE_P(LogFile, SaveThrowTest, ::testing::ValuesIn(kThrowCases),
                         [](const ::testing::TestParamInfo<ThrowCase>& info) {
                             return std::string(info.param.name);
                         });

// ---- Targets at the edges, on real files.

struct EdgeCase {
    const char* name;
    std::wstring targetName;
    bool earlier;  // a file of that name is there before the save
    bool readOnly; // and it is read-only
    SaveRefusal refusal;
    DWORD error; // with SystemError
};

void PrintTo(const EdgeCase& c, std::ostream* out) {
    *out << c.name;
}

const EdgeCase kEdgeCases[] = {
    {"ReadOnlyTargetIsRefusedAndLeftAsItWas", L"log.txt", true, true, SaveRefusal::SystemError,
     ERROR_ACCESS_DENIED},
    {"NameOf255Saves", Letters(251) + L".txt", false, false, SaveRefusal::None, 0},
    {"NameOf255SavesOverAnEarlierFile", Letters(255), true, false, SaveRefusal::None, 0},
    {"NameOf250Saves", Letters(246) + L".txt", true, false, SaveRefusal::None, 0},
    {"NameOf256IsTooLong", Letters(256), false, false, SaveRefusal::NameTooLong, 0},
};

class SaveEdgeTest : public ::testing::TestWithParam<EdgeCase> {};

TEST_P(SaveEdgeTest, SavesWhereTheSystemCanAndLeavesAllElseAsItWas) {
    const EdgeCase& c = GetParam();
    TempFolder folder;
    ASSERT_FALSE(folder.Path().empty());
    // Past MAX_PATH in all: the literal form reaches it.
    const std::wstring target = L"\\\\?\\" + folder.Path() + c.targetName;
    const std::string earlier = "the earlier log\r\n";
    if (c.earlier) {
        ASSERT_TRUE(WriteBytes(target, earlier));
    }
    if (c.readOnly) {
        ASSERT_TRUE(SetFileAttributesW(target.c_str(), FILE_ATTRIBUTE_READONLY));
    }
    const std::vector<std::wstring> before = Names(folder.Path());

    Lines lines(kLog);
    const LinesSave save =
        SaveLinesFile(folder.Path() + c.targetName, lines, testing::ProgramTexts());
    const DWORD attributes = GetFileAttributesW(target.c_str());
    SetFileAttributesW(target.c_str(), FILE_ATTRIBUTE_NORMAL);

    EXPECT_EQ(save.refusal, c.refusal);
    if (c.refusal == SaveRefusal::SystemError) {
        EXPECT_EQ(save.error, c.error);
    }
    if (save.saved) {
        EXPECT_EQ(FileBytes(target), kSaved);
        EXPECT_EQ(Names(folder.Path()), std::vector<std::wstring>{c.targetName});
        return;
    }
    EXPECT_EQ(Names(folder.Path()), before) << "a name came or went beside the target";
    if (c.earlier) {
        EXPECT_EQ(FileBytes(target), earlier);
        EXPECT_EQ((attributes & FILE_ATTRIBUTE_READONLY) != 0, c.readOnly);
    }
}

INSTANTIATE_TEST_SUITE_P(LogFile, SaveEdgeTest, ::testing::ValuesIn(kEdgeCases),
                         [](const ::testing::TestParamInfo<EdgeCase>& info) {
                             return std::string(info.param.name);
                         });

} // namespace
} // namespace corvale
