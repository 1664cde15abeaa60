// Only a file on a disk is kept open for a run: devices, pipes and folders are refused by
// every open of the program, before anything reads from them.
#include <gtest/gtest.h>

#include <windows.h>

#include <cstdint>
#include <memory>
#include <string>

#include "open/dir_search.h"
#include "open/direct_open.h"
#include "open/disk_file.h"
#include "tests/support/silent_fifo.h"
#include "tests/open/open_test_support.h"
#include "tests/support/temp_folder.h"
#include "tests/support/test_texts.h"

namespace corvale {
namespace {

using corvale::testing::CallVariant;
using corvale::testing::kCallVariants;
using corvale::testing::ProgramTexts;
using corvale::testing::SilentFifo;
using corvale::testing::SizeOf;
using corvale::testing::TempFolder;

// What the test puts under the name in its folder.
enum class Made { File, EmptyFile, Nothing, Fifo, Folder };

// What the directory search does with the name.
enum class InSearch {
    Opened,
    Line,   // both opens refused: a line with the first one's code
    Nothing // a folder's entry is passed over before any open, without a word
};

struct KindCase {
    const char* label;
    const wchar_t* name;
    Made made;
    bool kept; // the direct open keeps the handle
    InSearch inSearch;
};

constexpr int64_t kFileBytes = 4321;

const KindCase kKindCases[] = {
    {"a file on a disk", L"plain file.bin", Made::File, true, InSearch::Opened},
    {"an empty file on a disk", L"empty.bin", Made::EmptyFile, true, InSearch::Opened},
    // The system's search reports an entry for a device name that is in no folder.
    {"the null device's name", L"NUL", Made::Nothing, false, InSearch::Line},
    {"a file named like the null device", L"nul.txt", Made::File, false, InSearch::Line},
    {"a FIFO whose writer writes nothing", L"silent fifo", Made::Fifo, false, InSearch::Line},
    {"a FIFO with an 8.3 name", L"FIFO", Made::Fifo, false, InSearch::Line},
    {"a folder", L"a folder", Made::Folder, false, InSearch::Nothing},
};

TEST(DiskFile, OnlyAFileOnADiskIsKeptByEveryOpen) {
    const Texts& t = ProgramTexts();
    for (const KindCase& c : kKindCases) {
        SCOPED_TRACE(c.label);
        TempFolder folder;
        const std::wstring path = folder.Path() + c.name;
        std::unique_ptr<SilentFifo> fifo;
        switch (c.made) {
        case Made::File:
        case Made::EmptyFile:
            ASSERT_FALSE(folder.WriteFile(c.name, c.made == Made::File ? kFileBytes : 0).empty());
            break;
        case Made::Fifo:
            fifo = std::make_unique<SilentFifo>(path);
            ASSERT_TRUE(fifo->Held()) << "cannot make the FIFO";
            break;
        case Made::Folder:
            ASSERT_TRUE(CreateDirectoryW(path.c_str(), nullptr));
            break;
        case Made::Nothing:
            break;
        }
        const int64_t size = c.made == Made::File ? kFileBytes : 0;

        for (const CallVariant& v : kCallVariants) {
            SCOPED_TRACE(v.name);
            const DirectOpen direct = OpenDirect(path, v.unicode, t);
            if (c.kept) {
                EXPECT_EQ(SizeOf(direct.file), size);
                EXPECT_EQ(direct.error, 0u);
            } else {
                EXPECT_FALSE(direct.file.valid()) << "kept a handle that is no file on a disk";
                EXPECT_EQ(direct.error, kNotADiskFile);
            }

            int pumps = 0;
            const SearchOpen searched =
                OpenByDirectorySearch(folder.Path(), c.name, v.unicode, t, [&] { ++pumps; });
            EXPECT_EQ(pumps, 1);
            switch (c.inSearch) {
            case InSearch::Opened:
                EXPECT_EQ(SizeOf(searched.file), size);
                EXPECT_EQ(searched.failureCode, 0u);
                break;
            case InSearch::Line:
                EXPECT_FALSE(searched.file.valid()) << "kept a handle that is no file on a disk";
                EXPECT_TRUE(searched.entryTaken);
                EXPECT_EQ(searched.failureCode, kNotADiskFile);
                break;
            case InSearch::Nothing:
                EXPECT_FALSE(searched.file.valid());
                EXPECT_FALSE(searched.entryTaken);
                EXPECT_EQ(searched.failureCode, 0u);
                break;
            }
        }
    }
}

// The refusal closes what the open reached: a folder the program let go can be removed, one
// it still held cannot.
TEST(DiskFile, RefusedFolderIsClosed) {
    TempFolder folder;
    const std::wstring path = folder.Path() + L"held folder";
    ASSERT_TRUE(CreateDirectoryW(path.c_str(), nullptr));
    {
        const UniqueFile held(CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                          OPEN_EXISTING, kOpenFlags, nullptr));
        ASSERT_TRUE(held.valid());
        ASSERT_FALSE(RemoveDirectoryW(path.c_str())) << "a held folder can be removed here";
    }
    const OpenedFile opened = OpenForReadingW(path);
    EXPECT_FALSE(opened.file.valid());
    EXPECT_EQ(opened.error, kNotADiskFile);
    EXPECT_TRUE(RemoveDirectoryW(path.c_str())) << "the refused folder is still held";
}

// What the stand-in type query answers, in place of the system's.
DWORD gAnsweredType = FILE_TYPE_UNKNOWN;

DWORD WINAPI AnsweredType(HANDLE) {
    return gAnsweredType;
}

// The type as a redirector, a device or a pipe gives it, for a real file and a real folder
// (this machine has no share to open them on): a file on a network drive, marked remote
// beside its disk type, is a file on a disk like any other, not refused as unsupported; the
// remote bit lets through nothing that is not one.
TEST(DiskFile, RemoteBitBesideTheTypeChangesNothing) {
    struct Case {
        const char* what;
        DWORD type;
        bool folder; // the handle is a folder's
        bool kept;
    };
    const Case cases[] = {
        {"a file on a local disk", FILE_TYPE_DISK, false, true},
        {"a file on a network drive", FILE_TYPE_DISK | FILE_TYPE_REMOTE, false, true},
        {"a folder on a network drive", FILE_TYPE_DISK | FILE_TYPE_REMOTE, true, false},
        {"a device on another machine", FILE_TYPE_CHAR | FILE_TYPE_REMOTE, false, false},
        {"a pipe on another machine", FILE_TYPE_PIPE | FILE_TYPE_REMOTE, false, false},
        {"a remote object of no known type", FILE_TYPE_REMOTE, false, false},
        {"a device", FILE_TYPE_CHAR, false, false},
        {"a pipe", FILE_TYPE_PIPE, false, false},
        {"an object of no known type", FILE_TYPE_UNKNOWN, false, false},
    };
    TempFolder folder;
    const std::wstring file = folder.WriteFile(L"shared.bin", kFileBytes);
    ASSERT_FALSE(file.empty());
    const std::wstring subfolder = folder.Path() + L"shared folder";
    ASSERT_TRUE(CreateDirectoryW(subfolder.c_str(), nullptr));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::wstring& path = c.folder ? subfolder : file;
        HANDLE handle = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                    OPEN_EXISTING, kOpenFlags, nullptr);
        ASSERT_NE(handle, INVALID_HANDLE_VALUE);
        gAnsweredType = c.type;
        const OpenedFile opened = TakeDiskFile(handle, &AnsweredType);
        if (c.kept) {
            EXPECT_EQ(SizeOf(opened.file), kFileBytes);
            EXPECT_EQ(opened.error, 0u);
        } else {
            EXPECT_FALSE(opened.file.valid()) << "kept a handle that is no file on a disk";
            EXPECT_EQ(opened.error, kNotADiskFile);
        }
    }
}

TEST(DiskFile, FailedOpenGivesTheSystemsCode) {
    TempFolder folder;
    const OpenedFile opened = OpenForReadingW(folder.Path() + L"missing.bin");
    EXPECT_FALSE(opened.file.valid());
    EXPECT_EQ(opened.error, static_cast<DWORD>(ERROR_FILE_NOT_FOUND));
}

} // namespace
} // namespace corvale
