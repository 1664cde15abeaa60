// Names that end in a dot or a space reach their own file, or none: never the file without
// the dot or the space, which the system reaches when it reads such a path in its ordinary form.
#include <gtest/gtest.h>

#include <windows.h>

#include <cstdint>
#include <string>

#include "open/dir_search.h"
#include "open/direct_open.h"
#include "tests/open/open_test_support.h"
#include "tests/support/temp_folder.h"
#include "tests/support/test_texts.h"

namespace corvale {
namespace {

using corvale::testing::CallVariant;
using corvale::testing::kCallVariants;
using corvale::testing::ProgramTexts;
using corvale::testing::SizeOf;
using corvale::testing::TempFolder;

struct TrailCase {
    const wchar_t* name;
    int64_t bytes;
};
const TrailCase kTrailCases[] = {{L"trail.", 3}, {L"trail ", 7}, {L"trail", 5}};

TEST(ExactName, TrailingDotOrSpaceOpensThatFileInEveryVariant) {
    const Texts& t = ProgramTexts();
    TempFolder folder;
    for (const TrailCase& c : kTrailCases)
        ASSERT_FALSE(folder.WriteFile(c.name, static_cast<uint64_t>(c.bytes)).empty());
    for (const TrailCase& c : kTrailCases) {
        for (const CallVariant& v : kCallVariants) {
            SCOPED_TRACE(::testing::Message()
                         << ::testing::PrintToString(std::wstring(c.name)) << " " << v.name);
            const std::wstring path = folder.Path() + c.name;
            const DirectOpen direct = OpenDirect(path, v.unicode, t);
            EXPECT_EQ(SizeOf(direct.file), c.bytes);
            EXPECT_EQ(direct.path, path);

            const SearchOpen searched =
                OpenByDirectorySearch(folder.Path(), c.name, v.unicode, t, [] {});
            EXPECT_EQ(SizeOf(searched.file), c.bytes);
            EXPECT_EQ(searched.filePath, path);
        }
    }
}

// A folder whose own name ends in a dot, beside the one without it.
TEST(ExactName, FolderNameEndingInADotIsTheFolderSearched) {
    const Texts& t = ProgramTexts();
    TempFolder folder;
    folder.MakeFolder(L"box.");
    folder.MakeFolder(L"box");
    ASSERT_FALSE(folder.WriteFile(L"box.\\inside.bin", 11).empty());
    ASSERT_FALSE(folder.WriteFile(L"box\\inside.bin", 22).empty());
    const std::wstring sub = folder.Path() + L"box.\\";
    for (const CallVariant& v : kCallVariants) {
        SCOPED_TRACE(v.name);
        EXPECT_EQ(SizeOf(OpenDirect(sub + L"inside.bin", v.unicode, t).file), 11);
        EXPECT_EQ(SizeOf(OpenByDirectorySearch(sub, L"inside.bin", v.unicode, t, [] {}).file), 11);
    }
}

// Beyond MAX_PATH in its literal form, the ANSI open of such a name is refused by the system
// instead of reaching the file without the dot; the ANSI search reaches the right file by its
// short name, and the wide calls by the long one.
TEST(ExactName, AnsiPathTooLongForItsLiteralFormOpensNothingElse) {
    const Texts& t = ProgramTexts();
    TempFolder folder;
    const size_t nameLength = 257 - folder.Path().size();
    ASSERT_LT(nameLength, 250u);
    const std::wstring dotted = std::wstring(nameLength, L'n') + L".";
    const std::wstring plain = std::wstring(nameLength, L'n');
    ASSERT_FALSE(folder.WriteFile(dotted, 31).empty());
    ASSERT_FALSE(folder.WriteFile(plain, 32).empty());
    const std::wstring path = folder.Path() + dotted;
    ASSERT_EQ(path.size(), 258u); // fits MAX_PATH as it is, not with the prefix

    const DirectOpen ansi = OpenDirect(path, false, t);
    EXPECT_FALSE(ansi.file.valid()) << "opened a file of size " << SizeOf(ansi.file);
    EXPECT_EQ(ansi.error, static_cast<DWORD>(ERROR_FILENAME_EXCED_RANGE));
    EXPECT_EQ(SizeOf(OpenByDirectorySearch(folder.Path(), dotted, false, t, [] {}).file), 31);

    EXPECT_EQ(SizeOf(OpenDirect(path, true, t).file), 31);
    EXPECT_EQ(SizeOf(OpenByDirectorySearch(folder.Path(), dotted, true, t, [] {}).file), 31);
}

} // namespace
} // namespace corvale
