#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "path/exact_path.h"
#include "tests/support/test_texts.h"

namespace corvale {
namespace {

// Paths in both shapes the literal form has, with what the system would otherwise drop.
TEST(ExactPathForm, NamesEndingInADotOrASpaceTakeTheLiteralForm) {
    const Texts& t = testing::ProgramTexts();
    const std::wstring prefix = L"\\\\?\\";
    const std::wstring unc = L"\\\\?\\UNC\\";
    struct Case {
        std::wstring path;
        bool endsInDotOrSpace;
        std::wstring form;
    };
    const Case cases[] = {
        // The file's own name.
        {L"C:\\dir\\trail.", true, prefix + L"C:\\dir\\trail."},
        {L"C:\\dir\\trail ", true, prefix + L"C:\\dir\\trail "},
        {L"C:\\dir\\trail. .", true, prefix + L"C:\\dir\\trail. ."},
        {L"C:\\dir\\...", true, prefix + L"C:\\dir\\..."},
        {L"\\\\server\\share\\trail.", true, unc + L"server\\share\\trail."},
        // A folder's name on the way.
        {L"C:\\dir.\\file.txt", true, prefix + L"C:\\dir.\\file.txt"},
        {L"C:\\dir \\file.txt", true, prefix + L"C:\\dir \\file.txt"},
        // Nothing to drop: as it is.
        {L"C:\\dir\\trail", false, L"C:\\dir\\trail"},
        {L"C:\\dir\\.hidden", false, L"C:\\dir\\.hidden"},
        {L"C:\\dir\\a b.txt", false, L"C:\\dir\\a b.txt"},
        {L"C:\\dir\\", false, L"C:\\dir\\"},
        // Relative steps only the system resolves: as they are.
        {L"C:\\dir\\..\\trail.", false, L"C:\\dir\\..\\trail."},
        {L"C:\\dir\\.\\trail ", false, L"C:\\dir\\.\\trail "},
        // Paths with no literal form (a device path's dot reads as a relative step), and one
        // already literal: as they are.
        {L"trail.", true, L"trail."},
        {L"\\\\.\\COM1.", false, L"\\\\.\\COM1."},
        {prefix + L"C:\\dir\\trail.", true, prefix + L"C:\\dir\\trail."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.path));
        EXPECT_EQ(EndsANameWithDotOrSpace(c.path, t), c.endsInDotOrSpace);
        EXPECT_EQ(ExactPathForm(c.path, t), c.form);
    }
    // Long paths keep their literal form whatever their names end in.
    const std::wstring longPath = L"C:\\" + std::wstring(300, L'd');
    EXPECT_EQ(ExactPathForm(longPath, t), prefix + longPath);
    EXPECT_EQ(ExactPathForm(longPath + L".", t), prefix + longPath + L".");
}

TEST(WithoutStrayBlanks, TrailingBlanksStayOnlyForAnEntryThatHasThem) {
    testing::ProgramTexts(); // the character table, built as the program builds it at start
    struct Case {
        const char* label;
        std::wstring chosen;
        std::vector<std::wstring> entries; // what the folder holds
        std::wstring path;
    };
    const Case cases[] = {
        {"no blanks", L"C:\\d\\a.txt", {L"C:\\d\\a.txt"}, L"C:\\d\\a.txt"},
        {"blanks typed around", L"  C:\\d\\a.txt  ", {L"C:\\d\\a.txt"}, L"C:\\d\\a.txt"},
        {"a name that ends in a blank",
         L"C:\\d\\trail ",
         {L"C:\\d\\trail", L"C:\\d\\trail "},
         L"C:\\d\\trail "},
        {"leading blanks typed before it", L" C:\\d\\trail ", {L"C:\\d\\trail "}, L"C:\\d\\trail "},
        {"two trailing blanks, one in the name",
         L"C:\\d\\trail  ",
         {L"C:\\d\\trail "},
         L"C:\\d\\trail"},
        {"a blank typed after a name without one",
         L"C:\\d\\trail ",
         {L"C:\\d\\trail"},
         L"C:\\d\\trail"},
        {"blanks only", L"   ", {L"   "}, L""},
        {"nothing", L"", {}, L""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        std::vector<std::wstring> asked;
        const std::wstring path = WithoutStrayBlanks(c.chosen, [&](const std::wstring& p) {
            asked.push_back(p);
            for (const std::wstring& e : c.entries)
                if (e == p)
                    return true;
            return false;
        });
        EXPECT_EQ(path, c.path);
        // Only a path that keeps trailing blanks is worth asking about.
        for (const std::wstring& p : asked)
            EXPECT_EQ(p.back(), L' ') << ::testing::PrintToString(p);
    }
}

} // namespace
} // namespace corvale
