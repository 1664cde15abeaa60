#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "open/dir_search.h"
#include "tests/open/open_test_support.h"
#include "tests/support/temp_folder.h"
#include "tests/support/test_texts.h"

namespace corvale {
namespace {

using corvale::testing::CallVariant;
using corvale::testing::kCallVariants;
using corvale::testing::kNothingOpen;
using corvale::testing::ProgramTexts;
using corvale::testing::SizeOf;
using corvale::testing::TempFolder;

std::wstring WithoutSeparator(const std::wstring& folder) {
    return folder.substr(0, folder.size() - 1);
}

// Under Wine a search handle keeps its folder open without delete sharing, so the folder
// cannot be renamed while a search in it is left open.
bool FolderCanBeRenamed(const std::wstring& folder) {
    const std::wstring from = WithoutSeparator(folder);
    const std::wstring to = from + L"-renamed";
    if (!MoveFileW(from.c_str(), to.c_str()))
        return false;
    return MoveFileW(to.c_str(), from.c_str()) != FALSE;
}

class DirectorySearch : public ::testing::Test {
  protected:
    SearchOpen Search(const std::wstring& folder, const std::wstring& name, bool unicode) {
        mPumps = 0;
        return OpenByDirectorySearch(folder, name, unicode, ProgramTexts(), [this] { ++mPumps; });
    }
    SearchOpen Search(const std::wstring& name, bool unicode) {
        return Search(mFolder.Path(), name, unicode);
    }
    void Write(const std::wstring& name, uint64_t bytes) {
        ASSERT_FALSE(mFolder.WriteFile(name, bytes).empty()) << "cannot create the test file";
    }

    // Nothing opened and nothing to report, the search closed.
    void ExpectNothingOpened(const SearchOpen& r, const std::wstring& folder) {
        EXPECT_FALSE(r.file.valid());
        EXPECT_FALSE(r.entryTaken);
        EXPECT_EQ(r.failureCode, 0u) << "a failure to log";
        EXPECT_TRUE(FolderCanBeRenamed(folder)) << "the search handle was left open";
    }

    TempFolder mFolder;
    int mPumps = 0;
};

TEST_F(DirectorySearch, LongNameIsOpenedUnderTheLetterCaseOfTheFolder) {
    Write(L"abc long name.txt", 1111);
    Write(L"abc long name.txt.bak", 2222);
    Write(L"other.txt", 3333);
    for (const CallVariant& v : kCallVariants) {
        SCOPED_TRACE(v.name);
        const SearchOpen r = Search(L"ABC long name.TXT", v.unicode);
        EXPECT_TRUE(r.entryTaken);
        EXPECT_EQ(r.filePath, mFolder.Path() + L"abc long name.txt");
        EXPECT_EQ(SizeOf(r.file), 1111);
        EXPECT_EQ(r.failureCode, 0u);
        EXPECT_EQ(mPumps, 1);
        EXPECT_TRUE(FolderCanBeRenamed(mFolder.Path())) << "the search handle was left open";
    }
}

// Names the ANSI code page cannot hold. Wide searches find the name itself; ANSI searches
// see such names with '?' or a look-alike in place of the lost characters, so an entry is
// taken only when exactly one entry of the folder has that form.
struct NameCase {
    const char* label;
    std::vector<std::pair<std::wstring, uint64_t>> files; // created in this order
    std::wstring searched;
    int64_t wideSize; // size of the file opened, or kNothingOpen
    int64_t ansiSize;
};

const NameCase kNameCases[] = {
    {"outside the code page, alone", {{L"日本.txt", 301}}, L"日本.txt", 301, 301},
    {"beside a file its pattern matches, created first",
     {{L"ab.txt", 302}, {L"日本.txt", 303}},
     L"日本.txt",
     303,
     303},
    {"beside a file its pattern matches, created last",
     {{L"日本.txt", 304}, {L"ab.txt", 305}},
     L"日本.txt",
     304,
     304},
    {"look-alike letter, alone", {{L"ł.txt", 306}}, L"ł.txt", 306, 306},
    {"beside the file of its look-alike", {{L"ł.txt", 307}, {L"l.txt", 308}}, L"ł.txt", 307, 307},
    {"beside another name of the same ANSI form",
     {{L"日本.txt", 309}, {L"中国.txt", 310}},
     L"日本.txt",
     309,
     309},
    {"absent, beside its look-alike", {{L"l.txt", 312}}, L"ł.txt", kNothingOpen, kNothingOpen},
    {"absent, beside a file its pattern matches",
     {{L"ab.txt", 311}},
     L"日本.txt",
     kNothingOpen,
     kNothingOpen},
};

TEST_F(DirectorySearch, NamesOutsideTheCodePageOpenOnlyTheirOwnFile) {
    for (const NameCase& c : kNameCases) {
        SCOPED_TRACE(c.label);
        TempFolder folder;
        for (const auto& [name, bytes] : c.files)
            ASSERT_FALSE(folder.WriteFile(name, bytes).empty());
        for (const CallVariant& v : kCallVariants) {
            SCOPED_TRACE(v.name);
            const SearchOpen r = Search(folder.Path(), c.searched, v.unicode);
            const int64_t expected = v.unicode ? c.wideSize : c.ansiSize;
            if (expected == kNothingOpen) {
                ExpectNothingOpened(r, folder.Path());
                EXPECT_EQ(mPumps, 0);
                continue;
            }
            EXPECT_TRUE(r.entryTaken);
            EXPECT_EQ(SizeOf(r.file), expected);
            EXPECT_EQ(r.failureCode, 0u);
            EXPECT_EQ(mPumps, 1);
            EXPECT_EQ(r.filePath.substr(0, folder.Path().size()), folder.Path());
            if (v.unicode) {
                EXPECT_EQ(r.filePath, folder.Path() + c.searched);
            }
            EXPECT_TRUE(FolderCanBeRenamed(folder.Path())) << "the search handle was left open";
        }
    }
}

// Bytes in use on the process heap, where the system keeps the state of each search.
size_t ProcessHeapInUse() {
    PROCESS_HEAP_ENTRY entry{};
    size_t total = 0;
    HeapLock(GetProcessHeap());
    while (HeapWalk(GetProcessHeap(), &entry)) {
        if (entry.wFlags & PROCESS_HEAP_ENTRY_BUSY)
            total += entry.cbData;
    }
    HeapUnlock(GetProcessHeap());
    return total;
}

TEST_F(DirectorySearch, NameInNoEntryOpensNothingAndClosesTheSearch) {
    Write(L"present.txt", 401);
    Write(L"another present name.txt", 402);
    {
        // A listing that is still open holds its folder.
        WIN32_FIND_DATAW fd;
        UniqueFind held(FindFirstFileW((mFolder.Path() + L"*").c_str(), &fd));
        ASSERT_TRUE(held.valid());
        ASSERT_FALSE(FolderCanBeRenamed(mFolder.Path()));
    }
    // A listing read to its end lets its folder go even when it is never closed, but its
    // state (several KiB under Wine) stays on the heap: repeat the search and watch the heap.
    constexpr int kSearches = 64;
    for (const CallVariant& v : kCallVariants) {
        // The second name cannot be written in ANSI form: the ANSI search lists the folder.
        for (const wchar_t* name : {L"missing name.txt", L"日本 missing.txt"}) {
            SCOPED_TRACE(::testing::Message()
                         << v.name << " " << ::testing::PrintToString(std::wstring(name)));
            const SearchOpen r = Search(name, v.unicode);
            ExpectNothingOpened(r, mFolder.Path());
            EXPECT_EQ(mPumps, 0);

            const size_t before = ProcessHeapInUse();
            for (int i = 0; i < kSearches; ++i)
                Search(name, v.unicode);
            const size_t after = ProcessHeapInUse();
            EXPECT_LT(after, before + kSearches * 1024) << "the searches were not closed";
        }
    }
}

TEST_F(DirectorySearch, FolderOutsideTheCodePageIsNotSearchedInAnsiForm) {
    const std::wstring sub = mFolder.MakeFolder(L"日本 folder") + L"\\";
    ASSERT_FALSE(mFolder.WriteFile(L"日本 folder\\plain.txt", 501).empty());

    const SearchOpen wide = Search(sub, L"plain.txt", true);
    EXPECT_EQ(SizeOf(wide.file), 501);

    const SearchOpen ansi = Search(sub, L"plain.txt", false);
    ExpectNothingOpened(ansi, sub);
    EXPECT_EQ(mPumps, 0);
}

TEST_F(DirectorySearch, FolderEntriesAreNeverOpened) {
    mFolder.MakeFolder(L"subfolder");
    Write(L"file.txt", 601);
    for (const CallVariant& v : kCallVariants) {
        for (const wchar_t* name : {L"subfolder", L".", L".."}) {
            SCOPED_TRACE(::testing::Message()
                         << v.name << " " << ::testing::PrintToString(std::wstring(name)));
            const SearchOpen r = Search(name, v.unicode);
            ExpectNothingOpened(r, mFolder.Path());
            EXPECT_TRUE(r.filePath.empty());
            EXPECT_EQ(mPumps, 1); // the entry was found, then refused
        }
    }
}

// Both opens refused: one log line with the code of the first refusal. An 8.3 name has no
// short name, so nothing is tried in its place (its folder least of all).
struct LockedCase {
    const char* label;
    std::wstring name;
    bool unicode;
    DWORD firstCode;
};

const LockedCase kLockedCases[] = {
    {"long name, wide", L"a long locked name.txt", true, ERROR_SHARING_VIOLATION},
    {"long name, ANSI", L"a long locked name.txt", false, ERROR_SHARING_VIOLATION},
    {"8.3 name, wide", L"locked.txt", true, ERROR_SHARING_VIOLATION},
    {"8.3 name, ANSI", L"locked.txt", false, ERROR_SHARING_VIOLATION},
    // The long name cannot be written in ANSI form; the short name then meets the lock.
    {"name outside the code page, ANSI", L"日本 locked.txt", false, ERROR_INVALID_NAME},
};

TEST_F(DirectorySearch, BothOpensFailingGiveOneLineWithTheFirstCode) {
    for (const LockedCase& c : kLockedCases) {
        SCOPED_TRACE(c.label);
        const std::wstring path = mFolder.WriteFile(c.name, 701);
        ASSERT_FALSE(path.empty());
        const UniqueFile lock(CreateFileW(path.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING,
                                          FILE_ATTRIBUTE_NORMAL, nullptr));
        ASSERT_TRUE(lock.valid());

        const SearchOpen r = Search(c.name, c.unicode);
        EXPECT_FALSE(r.file.valid()) << "something was opened in place of the locked file";
        EXPECT_TRUE(r.entryTaken);
        EXPECT_EQ(mPumps, 1);

        // The first open's code, and the label of the variant that failed.
        EXPECT_EQ(r.failureCode, c.firstCode);
        EXPECT_EQ(r.label, c.unicode ? CodeLabel::Short : CodeLabel::Long);
    }
}

// The system's listing with every entry's short name replaced, as a volume reports them with
// short names off (none at all) or with ones outside the code page; Wine always makes plain
// ones, so only a stand-in shows what the search does without them.
class ShortNamesReplaced final : public DirectoryListing {
  public:
    explicit ShortNamesReplaced(const std::wstring& shortName) : mShortName(shortName) {}
    bool First(const std::wstring& pattern, WIN32_FIND_DATAW& entry) override {
        return Replace(mSystem.First(pattern, entry), entry);
    }
    bool First(const std::string& pattern, WIN32_FIND_DATAA& entry) override {
        return Replace(mSystem.First(pattern, entry), entry);
    }
    bool Next(WIN32_FIND_DATAW& entry) override { return Replace(mSystem.Next(entry), entry); }
    bool Next(WIN32_FIND_DATAA& entry) override { return Replace(mSystem.Next(entry), entry); }
    void Close() override {
        mSystem.Close();
        ++mCloses;
    }
    int Closes() const { return mCloses; }

  private:
    bool Replace(bool found, WIN32_FIND_DATAW& entry) const {
        std::fill(std::begin(entry.cAlternateFileName), std::end(entry.cAlternateFileName), 0);
        mShortName.copy(entry.cAlternateFileName, ARRAYSIZE(entry.cAlternateFileName) - 1);
        return found;
    }
    bool Replace(bool found, WIN32_FIND_DATAA& entry) const {
        // The ANSI form as the system would give it: what the code page lacks becomes '?'.
        char ansi[ARRAYSIZE(entry.cAlternateFileName)] = {};
        if (!mShortName.empty())
            WideCharToMultiByte(CP_ACP, 0, mShortName.c_str(), -1, ansi, ARRAYSIZE(ansi) - 1,
                                nullptr, nullptr);
        std::copy(std::begin(ansi), std::end(ansi), std::begin(entry.cAlternateFileName));
        return found;
    }

    SystemListing mSystem;
    std::wstring mShortName;
    int mCloses = 0;
};

struct NoShortNameCase {
    const char* label;
    std::wstring shortName; // what the stand-in reports for every entry
    std::wstring name;
    bool unicode;
    bool held;         // the file is held without sharing, so its long-name open fails
    int64_t size;      // of the file opened, or kNothingOpen
    DWORD failureCode; // of the line to log, or 0
};

constexpr int64_t kNoShortNameFile = 1201;

const NoShortNameCase kNoShortNameCases[] = {
    // The long name cannot be written in ANSI form, and no short name can stand in for it:
    // nothing opens, and the long-name open's refusal is logged.
    {"outside the code page, ANSI, no short name", L"", L"日本.txt", false, false, kNothingOpen,
     ERROR_INVALID_NAME},
    {"look-alike letter, ANSI, no short name", L"", L"ł.txt", false, false, kNothingOpen,
     ERROR_INVALID_NAME},
    {"outside the code page, ANSI, short name outside it too", L"日本~1.TXT", L"日本.txt", false,
     false, kNothingOpen, ERROR_INVALID_NAME},
    // Names the long-name open reaches need no short name.
    {"outside the code page, wide, no short name", L"", L"日本.txt", true, false, kNoShortNameFile,
     0},
    {"long name, ANSI, no short name", L"", L"a long plain name.txt", false, false,
     kNoShortNameFile, 0},
    // Held: the long-name open fails, with nothing to fall back to.
    {"held, wide, no short name", L"", L"a long held name.txt", true, true, kNothingOpen,
     ERROR_SHARING_VIOLATION},
    {"held, ANSI, no short name", L"", L"a long held name.txt", false, true, kNothingOpen,
     ERROR_SHARING_VIOLATION},
};

TEST_F(DirectorySearch, EntriesWithoutAUsableShortNameGiveTheLongNamesFailure) {
    for (const NoShortNameCase& c : kNoShortNameCases) {
        SCOPED_TRACE(c.label);
        TempFolder folder;
        const std::wstring path = folder.WriteFile(c.name, kNoShortNameFile);
        ASSERT_FALSE(path.empty());
        // Files that a look-alike or a lost character could reach instead.
        ASSERT_FALSE(folder.WriteFile(L"ab.txt", 1202).empty());
        ASSERT_FALSE(folder.WriteFile(L"l.txt", 1203).empty());
        UniqueFile lock;
        if (c.held) {
            lock.reset(CreateFileW(path.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING,
                                   FILE_ATTRIBUTE_NORMAL, nullptr));
            ASSERT_TRUE(lock.valid());
        }

        ShortNamesReplaced listing(c.shortName);
        mPumps = 0;
        const SearchOpen r = OpenByDirectorySearch(
            folder.Path(), c.name, c.unicode, ProgramTexts(), [this] { ++mPumps; }, listing);
        EXPECT_EQ(SizeOf(r.file), c.size);
        EXPECT_TRUE(r.entryTaken);
        EXPECT_EQ(r.filePath, path);
        EXPECT_EQ(r.failureCode, c.failureCode);
        EXPECT_EQ(r.label, c.unicode ? CodeLabel::Short : CodeLabel::Long);
        EXPECT_EQ(mPumps, 1);
        EXPECT_GE(listing.Closes(), 1) << "the search was left open";
    }
}

// One entry for every search, whatever its pattern: a long name no file has (as a volume
// reports a name that its own long-name lookup then refuses) and the short name of a real
// file. Only the short name can reach the file.
class LongNameRefused final : public DirectoryListing {
  public:
    LongNameRefused(const std::wstring& longName, const std::wstring& shortName)
        : mLongName(longName), mShortName(shortName) {}
    bool First(const std::wstring&, WIN32_FIND_DATAW& entry) override {
        entry = WIN32_FIND_DATAW{};
        entry.dwFileAttributes = FILE_ATTRIBUTE_ARCHIVE;
        mLongName.copy(entry.cFileName, ARRAYSIZE(entry.cFileName) - 1);
        mShortName.copy(entry.cAlternateFileName, ARRAYSIZE(entry.cAlternateFileName) - 1);
        return true;
    }
    bool First(const std::string&, WIN32_FIND_DATAA& entry) override {
        entry = WIN32_FIND_DATAA{};
        entry.dwFileAttributes = FILE_ATTRIBUTE_ARCHIVE;
        const std::string longName(mLongName.begin(), mLongName.end());
        const std::string shortName(mShortName.begin(), mShortName.end());
        longName.copy(entry.cFileName, ARRAYSIZE(entry.cFileName) - 1);
        shortName.copy(entry.cAlternateFileName, ARRAYSIZE(entry.cAlternateFileName) - 1);
        return true;
    }
    bool Next(WIN32_FIND_DATAW&) override { return false; }
    bool Next(WIN32_FIND_DATAA&) override { return false; }
    void Close() override { ++mCloses; }
    int Closes() const { return mCloses; }

  private:
    std::wstring mLongName;
    std::wstring mShortName;
    int mCloses = 0;
};

struct RefusedLongNameCase {
    const char* label;
    bool unicode;
    bool shortNameFile; // a file has the short name
    int64_t size;       // of the file opened, or kNothingOpen
    DWORD failureCode;  // of the line to log, or 0
};

constexpr int64_t kShortNameFile = 1301;

const RefusedLongNameCase kRefusedLongNameCases[] = {
    {"wide, the short name opens", true, true, kShortNameFile, 0},
    {"ANSI, the short name opens", false, true, kShortNameFile, 0},
    // The short name reaches nothing either: the long name's refusal is the one logged.
    {"wide, no file under the short name", true, false, kNothingOpen, ERROR_FILE_NOT_FOUND},
    {"ANSI, no file under the short name", false, false, kNothingOpen, ERROR_FILE_NOT_FOUND},
};

TEST_F(DirectorySearch, LongNameTheSystemRefusesOpensByTheShortName) {
    const std::wstring longName = L"a long name no open reaches.txt";
    for (const RefusedLongNameCase& c : kRefusedLongNameCases) {
        SCOPED_TRACE(c.label);
        TempFolder folder;
        if (c.shortNameFile) {
            ASSERT_FALSE(folder.WriteFile(L"ALONGN~1.TXT", kShortNameFile).empty());
        }
        LongNameRefused listing(longName, L"ALONGN~1.TXT");
        mPumps = 0;
        const SearchOpen r = OpenByDirectorySearch(
            folder.Path(), longName, c.unicode, ProgramTexts(), [this] { ++mPumps; }, listing);
        EXPECT_EQ(SizeOf(r.file), c.size);
        EXPECT_TRUE(r.entryTaken);
        EXPECT_EQ(r.filePath, folder.Path() + longName);
        EXPECT_EQ(r.failureCode, c.failureCode);
        EXPECT_EQ(mPumps, 1);
        EXPECT_GE(listing.Closes(), 1) << "the search was left open";
    }
}

} // namespace
} // namespace corvale
