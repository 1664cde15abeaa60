#include <gtest/gtest.h>

#include <string>

#include "path/split_path.h"
#include "tests/support/test_texts.h"

namespace corvale {
namespace {

TEST(CutAtNulSplit, AtTheLastSeparator) {
    const wchar_t sep = testing::ProgramTexts().txtPathSeparator.at(0);
    struct Case {
        std::wstring path, folder, name;
    };
    const Case cases[] = {
        {L"C:\\data\\sub\\file.bin", L"C:\\data\\sub\\", L"file.bin"},
        {L"C:\\file.bin", L"C:\\", L"file.bin"},
        {L"C:\\data\\", L"C:\\data\\", L""},
        {L"\\file", L"\\", L"file"},
        {L"\\\\server\\share\\f", L"\\\\server\\share\\", L"f"},
        {L"file.bin", L"", L"file.bin"},
        {L"C:file.bin", L"", L"C:file.bin"},
        {L"", L"", L""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.path);
        const SplitPath split = SplitAtLastSeparator(c.path, sep);
        EXPECT_EQ(split.folder, c.folder);
        EXPECT_EQ(split.name, c.name);
    }
}

TEST(CutAtNulSplit, UsesTheGivenSeparatorOnly) {
    const SplitPath split = SplitAtLastSeparator(L"a\\b/c\\d", L'/');
    EXPECT_EQ(split.folder, L"a\\b/");
    EXPECT_EQ(split.name, L"c\\d");
    const SplitPath none = SplitAtLastSeparator(L"a\\b", L'/');
    EXPECT_EQ(none.folder, L"");
    EXPECT_EQ(none.name, L"a\\b");
}

} // namespace
} // namespace corvale
