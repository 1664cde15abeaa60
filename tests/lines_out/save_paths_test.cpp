#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "lines_out/save_paths.h"
#include "tests/support/test_texts.h"

namespace corvale {
namespace {

const std::wstring kFolder = L"Y:\\";

std::wstring Letters(size_t n) {
    return std::wstring(n, L'a');
}

// The two units of U+1F600, spelt out so that the host's 32-bit wchar_t holds them as Windows
// does.
const std::wstring kPair = {static_cast<wchar_t>(0xD83D), static_cast<wchar_t>(0xDE00)};

std::wstring Pairs(int n) {
    std::wstring pairs;
    for (int i = 0; i < n; ++i)
        pairs += kPair;
    return pairs;
}

TEST(SavePaths, TemporaryNameSitsBesideTheTargetAndDiffersEachAttempt) {
    const Texts& t = testing::ProgramTexts();
    for (const std::wstring target :
         {L"C:\\logs\\run.txt", L"C:\\run", L"\\\\server\\share\\a.b.txt", L"Z:\\x\\.txt"}) {
        SCOPED_TRACE(::testing::Message() << std::string(target.begin(), target.end()));
        const size_t folderEnd = target.rfind(L'\\') + 1;
        std::vector<std::wstring> names;
        for (uint32_t attempt : {1u, 2u, 10u, 100u}) {
            const std::wstring temp = TempPathBeside(target, attempt, t);
            EXPECT_EQ(temp.compare(0, target.size(), target), 0) << "not beside the target";
            EXPECT_EQ(temp.find(L'\\', folderEnd), std::wstring::npos) << "in another folder";
            EXPECT_NE(temp, target);
            EXPECT_EQ(temp.substr(temp.size() - 4), L".tmp");
            names.push_back(temp);
        }
        std::sort(names.begin(), names.end());
        EXPECT_EQ(std::unique(names.begin(), names.end()), names.end()) << "a name repeats";
    }
}

// The temporary's name for a target's name: whole with the number and suffix while they fit
// one name's 255 units, its end cut for them when they would not.
struct TempNameCase {
    const char* label;
    std::wstring name; // the target's, in kFolder
    uint32_t attempt;
    std::wstring temp; // the temporary's name, in kFolder
};

void PrintTo(const TempNameCase& c, std::ostream* out) {
    *out << c.label;
}

const TempNameCase kTempNameCases[] = {
    {"short name", L"run.txt", 1, L"run.txt.1.tmp"},
    {"short name without extension", L"run", 100, L"run.100.tmp"},
    {"240 with extension", Letters(236) + L".txt", 1, Letters(236) + L".txt.1.tmp"},
    {"249, first attempt: exactly 255", Letters(245) + L".txt", 1, Letters(245) + L".txt.1.tmp"},
    {"249, tenth attempt: one unit over", Letters(245) + L".txt", 10, Letters(245) + L".tx.10.tmp"},
    {"249, hundredth attempt", Letters(245) + L".txt", 100, Letters(245) + L".t.100.tmp"},
    {"250 with extension", Letters(246) + L".txt", 1, Letters(246) + L".tx.1.tmp"},
    {"250 without extension", Letters(250), 1, Letters(249) + L".1.tmp"},
    {"255 with extension", Letters(251) + L".txt", 1, Letters(249) + L".1.tmp"},
    {"255 with extension, hundredth attempt", Letters(251) + L".txt", 100,
     Letters(247) + L".100.tmp"},
    {"255 without extension", Letters(255), 7, Letters(249) + L".7.tmp"},
    {"255 of dots", std::wstring(255, L'.'), 1, std::wstring(249, L'.') + L".1.tmp"},
    // A character of two units at the cut: the pair goes whole, or stays whole.
    {"pair across the cut", Letters(248) + kPair + L".txt", 1, Letters(248) + L".1.tmp"},
    {"pair just inside the cut", Letters(247) + kPair + L"a.txt", 1,
     Letters(247) + kPair + L".1.tmp"},
    {"pair just past the cut", Letters(249) + kPair + L"txt", 1, Letters(249) + L".1.tmp"},
    {"pairs only", Pairs(127) + L"a", 1, Pairs(124) + L".1.tmp"},
};

class TempNameTest : public ::testing::TestWithParam<TempNameCase> {};

TEST_P(TempNameTest, FitsOneNameAndKeepsAllElseOfTheTarget) {
    const TempNameCase& c = GetParam();
    const std::wstring temp = TempPathBeside(kFolder + c.name, c.attempt, testing::ProgramTexts());
    EXPECT_EQ(temp, kFolder + c.temp);
    EXPECT_LE(temp.size() - kFolder.size(), kLongestName);
}

INSTANTIATE_TEST_SUITE_P(SavePaths, TempNameTest, ::testing::ValuesIn(kTempNameCases),
                         [](const ::testing::TestParamInfo<TempNameCase>& info) {
                             std::string name;
                             for (const char* p = info.param.label; *p; ++p)
                                 name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
                             return name;
                         });

// Every attempt at a long name: a name of its own within the limit, in the target's folder
// (however long the folder's path), so that passing over a taken name always finds another.
TEST(SavePaths, EveryAttemptAtALongNameIsAnotherNameWithinTheLimit) {
    const Texts& t = testing::ProgramTexts();
    const std::wstring longFolder = L"C:\\" + Letters(200) + L"\\" + Letters(200) + L"\\";
    for (const std::wstring& folder : {kFolder, longFolder}) {
        for (const std::wstring& name :
             {Letters(255), Letters(250) + L".txt", Letters(248) + kPair + L"ab"}) {
            SCOPED_TRACE(::testing::Message() << folder.size() << " + " << name.size());
            std::vector<std::wstring> temps;
            for (uint32_t attempt = 1; attempt <= 100; ++attempt) {
                const std::wstring temp = TempPathBeside(folder + name, attempt, t);
                ASSERT_EQ(temp.compare(0, folder.size(), folder), 0) << "in another folder";
                const std::wstring own = temp.substr(folder.size());
                EXPECT_LE(own.size(), kLongestName) << "attempt " << attempt;
                EXPECT_EQ(own.find(L'\\'), std::wstring::npos) << "attempt " << attempt;
                EXPECT_EQ(own.compare(0, 240, name, 0, 240), 0) << "not the target's name";
                temps.push_back(temp);
            }
            std::sort(temps.begin(), temps.end());
            EXPECT_EQ(std::unique(temps.begin(), temps.end()), temps.end()) << "a name repeats";
        }
    }
}

// The limit is on the last name alone, in units: a long folder is no matter, a pair counts two.
TEST(SavePaths, OnlyANameOfMoreThan255UnitsIsTooLong) {
    const Texts& t = testing::ProgramTexts();
    const std::wstring longFolder = L"C:\\" + Letters(300) + L"\\";
    struct Case {
        std::wstring path;
        bool fits;
    };
    const Case cases[] = {
        {kFolder + L"run.txt", true},
        {kFolder + Letters(255), true},
        {kFolder + Letters(256), false},
        {kFolder + Letters(251) + L".txt", true},
        {kFolder + Letters(252) + L".txt", false},
        {longFolder + L"run.txt", true},
        {longFolder + Letters(255), true},
        {kFolder + Letters(253) + kPair, true},
        {kFolder + Letters(254) + kPair, false},
        {Letters(255), true},
        {Letters(256), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.path.size() << " units in all");
        EXPECT_EQ(NameFitsOneName(c.path, t), c.fits);
    }
}

} // namespace
} // namespace corvale
