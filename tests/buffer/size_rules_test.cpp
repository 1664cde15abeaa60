#include <gtest/gtest.h>

#include <cstdint>
#include <cwctype>
#include <optional>
#include <string>
#include <vector>

#include "buffer/size_rules.h"
#include "errors/fault.h"
#include "tests/support/test_texts.h"

namespace corvale {
namespace {

// Stands in for the locale's numeric parser on the host (en-US rules): an optional sign,
// digits with ',' between digit groups, and an optional '.' with a fraction.
std::optional<double> ParseEnglishNumber(const std::wstring& s) {
    size_t i = 0;
    if (i < s.size() && (s[i] == L'+' || s[i] == L'-'))
        ++i;
    std::string plain(s.begin(), s.begin() + static_cast<std::ptrdiff_t>(i));
    bool digits = false;
    for (; i < s.size(); ++i) {
        const wchar_t c = s[i];
        if (c >= L'0' && c <= L'9') {
            plain += static_cast<char>(c);
            digits = true;
        } else if (c == L',' && digits && i + 1 < s.size() && s[i + 1] >= L'0' &&
                   s[i + 1] <= L'9') {
            continue;
        } else {
            break;
        }
    }
    if (!digits)
        return std::nullopt;
    if (i < s.size() && s[i] == L'.') {
        plain += '.';
        for (++i; i < s.size() && s[i] >= L'0' && s[i] <= L'9'; ++i)
            plain += static_cast<char>(s[i]);
    }
    if (i != s.size())
        return std::nullopt;
    return std::stod(plain);
}

// The same text with every letter in the other case.
std::wstring OtherCase(const std::wstring& s) {
    std::wstring out(s);
    for (auto& c : out) {
        const auto w = static_cast<wint_t>(c);
        c = static_cast<wchar_t>(std::towupper(w) != w ? std::towupper(w) : std::towlower(w));
    }
    return out;
}

class SizeRules : public ::testing::Test {
  protected:
    const Texts& t = testing::ProgramTexts();
    const std::wstring K = t.txtKiloSuffix;
    const std::wstring M = t.txtMegaSuffix;
    const std::wstring U = t.txtIgnoredChar;
    std::vector<std::wstring> parsed; // what reached the numeric parser

    std::optional<int32_t> Parse(const std::wstring& text) {
        return ParseBufferSize(text, t, [this](const std::wstring& s) {
            parsed.push_back(s);
            return ParseEnglishNumber(s);
        });
    }
};

TEST_F(SizeRules, EachPresetGivesItsSize) {
    const int32_t sizes[9] = {1,        4096,     65536,    1048576,  4194304,
                              16777216, 33554432, 67108864, 134217728};
    for (size_t i = 0; i < t.txtPreset.size(); ++i) {
        SCOPED_TRACE(::testing::Message() << "preset " << i << " " << t.txtPreset[i]);
        EXPECT_EQ(Parse(t.txtPreset[i]), std::optional<int32_t>(sizes[i]));
        EXPECT_EQ(Parse(OtherCase(t.txtPreset[i])), std::optional<int32_t>(sizes[i]));
    }
}

TEST_F(SizeRules, TextsAcceptedAndRefused) {
    const std::wstring k = OtherCase(K), m = OtherCase(M);
    ASSERT_NE(k, K);
    ASSERT_NE(m, M);
    const std::optional<int32_t> refused;
    struct Case {
        std::wstring text;
        std::optional<int32_t> size;
    };
    const Case cases[] = {
        {L"4" + K, 4096},
        {L"4" + k, 4096},
        {L"3" + m, 3145728},
        {L"2" + K + k, 2048}, // every occurrence of the suffix goes
        {L"  64" + K + L"  ", 65536},
        {L"   7   ", 7},
        {L"1" + U + L"048" + U + L"576", 1048576},
        {L"6" + U + L"4" + U + K, 65536},
        {U + L"12" + U, 12},
        {L"1,048,576", 1048576},
        {L"+5", 5},
        {L"2.0" + K, 2048},             // a whole number written with a fraction part
        {L"1" + K + L"2" + M, refused}, // kilo first: the mega suffix stays and is not numeric
        {L"1" + K + M, refused},
        {L"1" + M + L"2" + K, refused}, // mega first: nothing is removed
        {L"1" + M + K, refused},
        {L"0", refused},
        {L"0" + K, refused},
        {L"-0", refused},
        {L"-5", refused},
        {L"-1" + M, refused},
        {L"1.5", refused},
        {L"1.5" + K, refused}, // 1,536 bytes, but not a whole number of kilobytes
        {L"abc", refused},
        {L"12x", refused},
        {L"", refused},
        {L"    ", refused},
        {U, refused},
        {K, refused},
        {L"2147483647", 2147483647},
        {L"2147483648", refused},
        {L"2147483647.5", refused},
        {L"99999999999", refused},
        {L"2097151" + K, 2147482624},
        {L"2097152" + K, refused}, // 2^31
        {L"2047" + M, 2146435072},
        {L"2048" + M, refused},
        {L"4194304" + k, refused},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "text \"" << c.text << "\"");
        EXPECT_EQ(Parse(c.text), c.size);
    }
}

TEST_F(SizeRules, KiloThenMegaFailsAsNotNumeric) {
    EXPECT_EQ(Parse(L"1" + K + L"2" + M), std::nullopt);
    ASSERT_EQ(parsed.size(), 1u);
    EXPECT_EQ(parsed[0], L"12" + M);
}

TEST_F(SizeRules, MegaThenKiloReachesTheParserUntouched) {
    const std::wstring text = L"1" + M + L"2" + OtherCase(K);
    EXPECT_EQ(Parse(text), std::nullopt);
    ASSERT_EQ(parsed.size(), 1u);
    EXPECT_EQ(parsed[0], text);
}

TEST_F(SizeRules, ParserSeesTheTrimmedNumberWithoutSuffixOrIgnoredChar) {
    EXPECT_EQ(Parse(L"  1" + U + L"6" + OtherCase(M) + L" "), std::optional<int32_t>(16777216));
    ASSERT_EQ(parsed.size(), 1u);
    EXPECT_EQ(parsed[0], L"16");
}

struct FitCase {
    uint32_t bytesPerSector, sectorsPerCluster;
    int32_t requested, fitted;
};

TEST(SizeRulesFit, RoundsUpToWholeClustersAndAtLeastOne) {
    const FitCase cases[] = {
        {512, 1, 0, 512},
        {512, 1, 1, 512},
        {512, 1, 511, 512},
        {512, 1, 512, 512},
        {512, 1, 513, 1024},
        {512, 1, 600, 1024},
        {512, 1, 1024, 1024},
        {512, 1, 1025, 1536},
        {512, 1, -5, 512},
        {512, 8, 1, 4096},
        {512, 8, 4096, 4096},
        {512, 8, 4097, 8192},
        {512, 8, 65536, 65536},
        {512, 8, 1048577, 1052672},
        {4096, 1, 100000, 102400},
        {512, 8, 2147479552, 2147479552}, // the largest multiple of 4,096 in range
        {2147483647, 1, 7, 2147483647},
        {1, 1, 2147483647, 2147483647},
    };
    for (const FitCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.bytesPerSector << " x " << c.sectorsPerCluster
                                          << ", want " << c.requested);
        EXPECT_EQ(FitToCluster(c.bytesPerSector, c.sectorsPerCluster, c.requested), c.fitted);
    }
}

TEST(SizeRulesFit, FaultsForOverflowAndZeroCluster) {
    struct Case {
        uint32_t bytesPerSector, sectorsPerCluster;
        int32_t requested;
        int fault;
    };
    const Case cases[] = {
        {512, 0, 4096, kFaultDivisionByZero}, {0, 8, 4096, kFaultDivisionByZero},
        {0, 0, 0, kFaultDivisionByZero},      {512, 8, 2147483647, kFaultOverflow},
        {512, 8, 2147479553, kFaultOverflow}, {65536, 32768, 1, kFaultOverflow}, // 2^31
        {65536, 65536, 1, kFaultOverflow}, // 2^32: zero in 32 bits
        {65536, 65537, 1, kFaultOverflow}, // 2^32 + 65,536: 65,536 in 32 bits
        {4294967295u, 2, 1, kFaultOverflow},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.bytesPerSector << " x " << c.sectorsPerCluster
                                          << ", want " << c.requested);
        try {
            const int32_t fitted = FitToCluster(c.bytesPerSector, c.sectorsPerCluster, c.requested);
            ADD_FAILURE() << "no fault, fitted to " << fitted;
        } catch (const RunTimeFault& f) {
            EXPECT_EQ(f.Number(), c.fault);
        }
    }
}

// The drive refusal names the drive by its letter; a path that begins with the ignored
// character has no drive to name and gets the message of its own.
TEST(SizeRulesDrive, RefusalMessageForEachFirstCharacter) {
    const Texts& t = testing::ProgramTexts();
    ASSERT_EQ(t.txtIgnoredChar, L"_");
    struct Case {
        const wchar_t* letter;
        const wchar_t* message;
    };
    const Case cases[] = {
        {L"_", L"The file's drive cannot be used for a timed read."},
        {L"Y", L"Y: the cluster size of this drive cannot be read."},
        {L"c", L"c: the cluster size of this drive cannot be read."},
        {L"\\", L"\\: the cluster size of this drive cannot be read."}, // a network path
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(std::wstring(c.letter)));
        EXPECT_EQ(DriveRefusalMessage(t, c.letter), c.message);
    }
}

} // namespace
} // namespace corvale
