#include <gtest/gtest.h>

#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

#include "errors/system_error_text.h"
#include "tests/support/test_texts.h"

namespace corvale {
namespace {

using corvale::testing::ProgramTexts;

// What the system itself returns for a code, with its inserts left as they are.
std::string RawSystemText(DWORD code) {
    char buffer[1024];
    const DWORD n = FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                                   nullptr, code, 0, buffer, ARRAYSIZE(buffer), nullptr);
    return std::string(buffer, n);
}

std::wstring Widen(const std::string& text) {
    std::wstring out(text.size(), L'\0');
    const int n = MultiByteToWideChar(CP_ACP, 0, text.data(), static_cast<int>(text.size()),
                                      out.data(), static_cast<int>(out.size()));
    out.resize(static_cast<size_t>(n > 0 ? n : 0));
    return out;
}

bool EndsWithLineBreak(const std::wstring& text) {
    return !text.empty() && (text.back() == L'\r' || text.back() == L'\n');
}

TEST(SystemErrorText, IsTheSystemsSentenceWithoutItsLineBreak) {
    const Texts& t = ProgramTexts();
    for (DWORD code :
         {ERROR_FILE_NOT_FOUND, ERROR_ACCESS_DENIED, ERROR_SHARING_VIOLATION, ERROR_INVALID_NAME}) {
        SCOPED_TRACE(code);
        const std::string raw = RawSystemText(code);
        ASSERT_GT(raw.size(), 2u);
        ASSERT_EQ(raw.substr(raw.size() - 2), "\r\n") << "the system's text ends otherwise";

        const std::wstring text = SystemErrorText(code, t);
        EXPECT_EQ(text, Widen(raw.substr(0, raw.size() - 2)));
        EXPECT_FALSE(EndsWithLineBreak(text));
    }
}

// Messages such as "%1 is not a valid Win32 application." read an argument for each insert
// unless inserts are ignored; with none passed, that reads memory that was never given.
TEST(SystemErrorText, MessagesWithInsertsComeBackWithTheInsertsUnfilled) {
    const Texts& t = ProgramTexts();
    std::vector<DWORD> withInserts;
    for (DWORD code = 0; code < 16000; ++code) {
        if (RawSystemText(code).find("%1") != std::string::npos)
            withInserts.push_back(code);
    }
    ASSERT_FALSE(withInserts.empty()) << "the system has no message with an insert";
    for (DWORD code : withInserts) {
        SCOPED_TRACE(code);
        const std::wstring text = SystemErrorText(code, t);
        EXPECT_NE(text, t.txtNoSystemText);
        EXPECT_NE(text.find(L"%1"), std::wstring::npos) << ::testing::PrintToString(text);
        EXPECT_FALSE(EndsWithLineBreak(text));
    }
}

TEST(SystemErrorText, UnassignedCodeGivesTheProgramsOwnText) {
    const Texts& t = ProgramTexts();
    for (DWORD code : {123456u, 0x7FFFFFFFu}) {
        SCOPED_TRACE(code);
        ASSERT_TRUE(RawSystemText(code).empty()) << "the code has a system text";
        EXPECT_EQ(SystemErrorText(code, t), t.txtNoSystemText);
    }
}

} // namespace
} // namespace corvale
