#include <gtest/gtest.h>

#include <windows.h>

#include <string>
#include <utility>

#include "tests/support/test_texts.h"
#include "text/char_table.h"

namespace corvale {
namespace {

// The character a byte denotes in the ANSI code page, as the system decodes it.
std::wstring Decoded(int code) {
    const char c = static_cast<char>(code);
    wchar_t w = 0;
    if (MultiByteToWideChar(CP_ACP, 0, &c, 1, &w, 1) != 1)
        return std::wstring();
    return std::wstring(1, w);
}

class CharTableAnsi : public ::testing::Test {
  protected:
    void SetUp() override { corvale::testing::ProgramTexts(); }
    const CharTable& mTable = CharText();
};

TEST_F(CharTableAnsi, Code169IsTheCharacterOfTheAnsiCodePage) {
    ASSERT_TRUE(mTable.Has(169));
    const std::wstring expected = Decoded(169);
    ASSERT_EQ(expected.size(), 1u);
    EXPECT_EQ(mTable(169), expected) << "code page " << GetACP();
}

TEST_F(CharTableAnsi, EveryListedCodeIsItsCodePageCharacter) {
    for (int code : CharTableOrder()) {
        if (code <= 0)
            continue; // the empty-text marker and NUL
        SCOPED_TRACE(code);
        ASSERT_TRUE(mTable.Has(code));
        EXPECT_EQ(mTable(code), Decoded(code));
    }
}

TEST_F(CharTableAnsi, DigitsAndLettersAreThemselves) {
    for (const auto& [first, last] : {std::pair{'0', '9'}, {'a', 'z'}, {'A', 'Z'}}) {
        for (int c = first; c <= last; ++c) {
            SCOPED_TRACE(c);
            ASSERT_TRUE(mTable.Has(c));
            EXPECT_EQ(mTable(c), std::wstring(1, static_cast<wchar_t>(c)));
        }
    }
}

TEST_F(CharTableAnsi, NulIsOneCharacterAndTheEmptyTextIsEmpty) {
    ASSERT_TRUE(mTable.Has(0));
    ASSERT_EQ(mTable(0).size(), 1u);
    EXPECT_EQ(mTable(0)[0], L'\0');
    EXPECT_TRUE(mTable.Empty().empty());
    EXPECT_FALSE(mTable.Has(1));
    EXPECT_FALSE(mTable.Has(200));
}

} // namespace
} // namespace corvale
