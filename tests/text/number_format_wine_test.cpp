#include <gtest/gtest.h>

#include <windows.h>

#include <cstdint>
#include <cstring>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "tests/support/temp_folder.h"
#include "tests/support/test_texts.h"
#include "tests/support/unix_shell.h"
#include "text/number_format.h"

namespace corvale {
namespace {

using corvale::testing::ProgramTexts;

// The user locale of a Wine process comes from its Unix environment when it starts, so each
// locale is checked in a copy of this test program started with that locale; the copy runs
// only the case below, which does nothing in a normal run.
constexpr wchar_t kLocaleVariable[] = L"CORVALE_TEST_NUMBER_LOCALE";

struct CountCase {
    uint64_t value;
    std::wstring text;
};
struct ParseCase {
    std::wstring text;
    std::optional<double> value;
};
struct LocaleCase {
    const char* name; // as GetUserDefaultLocaleName gives it
    const char* unixLocale;
    std::vector<CountCase> counts; // fmtCount
    std::vector<ParseCase> parses;
};

const std::vector<LocaleCase>& LocaleCases() {
    static const std::vector<LocaleCase> cases = {
        {"en-US",
         "en_US.UTF-8",
         {{0, L"0"},
          {999, L"999"},
          {1000, L"1,000"},
          {1048576, L"1,048,576"},
          {25272987648, L"25,272,987,648"},
          {std::numeric_limits<uint64_t>::max(), L"18,446,744,073,709,551,615"}},
         {{L"1,048,576", 1048576},
          {L" 4 ", 4},
          {L"65536", 65536},
          {L"abc", std::nullopt},
          {L"", std::nullopt}}},
        {"de-DE",
         "de_DE.UTF-8",
         {{0, L"0"},
          {999, L"999"},
          {1000, L"1.000"},
          {1048576, L"1.048.576"},
          {25272987648, L"25.272.987.648"},
          {std::numeric_limits<uint64_t>::max(), L"18.446.744.073.709.551.615"}},
         {{L"1.048.576", 1048576},
          {L" 4 ", 4},
          {L"65536", 65536},
          {L"1,048,576", std::nullopt},
          {L"abc", std::nullopt},
          {L"", std::nullopt}}},
    };
    return cases;
}

std::string Narrow(const std::wstring& text) {
    return std::string(text.begin(), text.end()); // the names here are plain ASCII
}

TEST(NumberFormatInLocale, FormatsAndParsesAsTheUserLocaleDoes) {
    wchar_t wanted[LOCALE_NAME_MAX_LENGTH];
    if (GetEnvironmentVariableW(kLocaleVariable, wanted, ARRAYSIZE(wanted)) == 0)
        GTEST_SKIP() << "runs only in the copy started by NumberFormat.LocaleCopies";
    wchar_t actual[LOCALE_NAME_MAX_LENGTH];
    ASSERT_GT(GetUserDefaultLocaleName(actual, ARRAYSIZE(actual)), 0);
    ASSERT_EQ(std::wstring(actual), std::wstring(wanted)) << "the locale did not reach the copy";

    const LocaleCase* locale = nullptr;
    for (const LocaleCase& c : LocaleCases()) {
        if (Narrow(wanted) == c.name)
            locale = &c;
    }
    ASSERT_NE(locale, nullptr);
    const Texts& t = ProgramTexts();

    for (const CountCase& c : locale->counts) {
        SCOPED_TRACE(c.value);
        const std::wstring text = FormatByPattern(c.value, t.fmtCount);
        EXPECT_EQ(text, c.text);
        // The size box shows this text and must read it back as the same number.
        if (c.value <= (uint64_t{1} << 53)) {
            EXPECT_EQ(ParseLocaleNumber(text), std::optional<double>(static_cast<double>(c.value)));
        }
    }
    for (const ParseCase& c : locale->parses) {
        SCOPED_TRACE(::testing::PrintToString(c.text));
        EXPECT_EQ(ParseLocaleNumber(c.text), c.value);
    }
    // Elapsed milliseconds: whole numbers, never grouped.
    for (double ms : {0.0, 7.0, 1234.0, 1048576.0, 4294967296.0}) {
        SCOPED_TRACE(ms);
        EXPECT_EQ(FormatByPattern(ms, t.fmtElapsed),
                  std::to_wstring(static_cast<unsigned long long>(ms)));
    }
}

// The whole content of a file, empty when it cannot be read (yet).
std::string ReadAll(const std::wstring& path) {
    HANDLE h = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                           OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE)
        return std::string();
    std::string out;
    char chunk[4096];
    DWORD n = 0;
    while (ReadFile(h, chunk, sizeof chunk, &n, nullptr) && n > 0)
        out.append(chunk, n);
    CloseHandle(h);
    return out;
}

std::wstring Widen(const char* text) {
    return std::wstring(text, text + strlen(text)); // plain ASCII
}

class NumberFormat : public ::testing::TestWithParam<size_t> {};

// A copy of this program is started through a Unix shell with the locale in its
// environment. Wine gives a process started that way no handle to wait on, so the shell
// writes the copy's exit code to a file, and the copy writes its report.
TEST_P(NumberFormat, LocaleCopies) {
    if (!corvale::testing::UnderWine())
        GTEST_SKIP() << "the copy gets its locale through Wine's Unix environment";
    const LocaleCase& locale = LocaleCases()[GetParam()];
    const corvale::testing::TempFolder folder;
    const std::wstring exitFile = folder.Path() + L"exit-code";
    const std::wstring reportFile = folder.Path() + L"report.xml";

    wchar_t self[MAX_PATH];
    ASSERT_GT(GetModuleFileNameW(nullptr, self, ARRAYSIZE(self)), 0u);
    const std::wstring name = Widen(locale.name);
    const std::wstring unixLocale = Widen(locale.unixLocale);
    const std::wstring exitFileUnix = corvale::testing::UnixPath(exitFile);
    ASSERT_FALSE(exitFileUnix.empty());
    const std::wstring script = L"LC_ALL=" + unixLocale + L" LANG=" + unixLocale + L" " +
                                kLocaleVariable + L"=" + name + L" wine '" + self +
                                L"' '--gtest_filter=NumberFormatInLocale.*' '--gtest_output=xml:" +
                                reportFile + L"'; echo $? > '" + exitFileUnix + L"'";
    DWORD error = 0;
    ASSERT_TRUE(corvale::testing::StartUnixShell(script, &error)) << error;

    std::string exitCode;
    for (int i = 0; i < 600 && exitCode.find('\n') == std::string::npos; ++i) {
        Sleep(100);
        exitCode = ReadAll(exitFile);
    }
    ASSERT_NE(exitCode.find('\n'), std::string::npos) << "the copy did not finish in a minute";
    const std::string report = ReadAll(reportFile);
    EXPECT_EQ(exitCode, "0\n") << report;
    EXPECT_NE(report.find("result=\"completed\""), std::string::npos)
        << "the case did not run in the copy:\n"
        << report;
}

INSTANTIATE_TEST_SUITE_P(Locales, NumberFormat, ::testing::Values(size_t{0}, size_t{1}),
                         [](const ::testing::TestParamInfo<size_t>& info) {
                             std::string name = LocaleCases()[info.param].name;
                             for (char& c : name)
                                 if (c == '-')
                                     c = '_';
                             return name;
                         });

} // namespace
} // namespace corvale
