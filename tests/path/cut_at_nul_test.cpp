#include <gtest/gtest.h>

#include <string>

#include "path/cut_at_nul.h"
#include "path/exact_path.h"
#include "tests/support/test_texts.h"

namespace corvale {
namespace {

struct CutCase {
    std::string text; // may hold NULs
    std::string cut;
};

// A 260-character buffer as the system fills it: the name, then NULs to the end.
std::string Padded(const std::string& name) {
    std::string buffer(260, '\0');
    buffer.replace(0, name.size(), name);
    return buffer;
}

const CutCase kCutCases[] = {
    {"name.txt", "name.txt"},
    {"", ""},
    {std::string("\0abc", 4), ""},
    {std::string(1, '\0'), ""},
    {std::string("ab\0cd", 5), "ab"},
    {std::string("ab\0cd\0ef", 8), "ab"},
    {std::string("abc\0", 4), "abc"},
    {Padded("C:\\data\\file.bin"), "C:\\data\\file.bin"},
    {Padded(""), ""},
    {Padded(std::string(259, 'x')), std::string(259, 'x')},
};

TEST(CutAtNul, Narrow) {
    for (const CutCase& c : kCutCases) {
        SCOPED_TRACE(::testing::Message() << "length " << c.text.size() << ", cut " << c.cut);
        EXPECT_EQ(CutAtNul(c.text), c.cut);
    }
}

TEST(CutAtNul, Wide) {
    for (const CutCase& c : kCutCases) {
        SCOPED_TRACE(::testing::Message() << "length " << c.text.size() << ", cut " << c.cut);
        const std::wstring wide(c.text.begin(), c.text.end());
        EXPECT_EQ(CutAtNul(wide), std::wstring(c.cut.begin(), c.cut.end()));
    }
    // Characters beyond one byte, as a Unicode name has them.
    const std::wstring name = L"\u0416\u00e9\u4e2d.txt";
    EXPECT_EQ(CutAtNul(name + std::wstring(260 - name.size(), L'\0')), name);
}

TEST(LongPathForm, PrefixesDrivePathsAndNetworkPathsFromMaxPathOn) {
    const Texts& t = testing::ProgramTexts();
    // A drive path of exactly length characters, and a network path of the same length.
    auto drive = [](size_t length) { return L"C:\\" + std::wstring(length - 3, L'd'); };
    auto network = [](size_t length) { return L"\\\\srv\\" + std::wstring(length - 6, L'n'); };
    struct Case {
        std::wstring path, form;
    };
    const Case cases[] = {
        {drive(259), drive(259)},
        {drive(260), L"\\\\?\\" + drive(260)},
        {drive(261), L"\\\\?\\" + drive(261)},
        {drive(300), L"\\\\?\\" + drive(300)},
        {network(259), network(259)},
        {network(260), L"\\\\?\\UNC\\" + network(260).substr(2)},
        // Already in long form, a device path, relative paths: as they are.
        {L"\\\\?\\" + drive(300), L"\\\\?\\" + drive(300)},
        {L"\\\\.\\" + std::wstring(300, L'x'), L"\\\\.\\" + std::wstring(300, L'x')},
        {L"C:" + std::wstring(300, L'r'), L"C:" + std::wstring(300, L'r')},
        {std::wstring(300, L'r'), std::wstring(300, L'r')},
        {L"\\" + std::wstring(300, L'r'), L"\\" + std::wstring(300, L'r')},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << c.path.size() << " characters: " << c.path.substr(0, 12));
        EXPECT_EQ(LongPathForm(c.path, t), c.form);
    }
}

} // namespace
} // namespace corvale
