#include <gtest/gtest.h>

#include <cwctype>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "buffer/size_rules.h"
#include "tests/support/test_texts.h"
#include "text/catalogue.h"
#include "text/char_table.h"

namespace corvale {
namespace {

bool IsCharCode(int code) {
    return code >= 0 && code <= 255;
}

TEST(CharTable, OrderOfCreation) {
    std::vector<int> listed;
    for (int c = 97; c <= 122; ++c)
        listed.push_back(c);
    for (int c : {38, 39, 42, 64, 124, 44, 169, 46, 36})
        listed.push_back(c);
    const size_t emptyAt = listed.size();
    listed.push_back(-1000); // the empty-text entry: any value that is not a character code
    for (int c : {61,  33, 62, 91, 123, 60, 40, 35,  0,  37, 43, 63, 34, 93,
                  125, 41, 96, 47, 32,  45, 94, 126, 95, 13, 10, 92, 58})
        listed.push_back(c);
    for (int c = 48; c <= 57; ++c)
        listed.push_back(c);
    for (int c = 65; c <= 90; ++c)
        listed.push_back(c);
    ASSERT_EQ(listed.size(), 99u);

    const auto& order = CharTableOrder();
    ASSERT_EQ(order.size(), 99u);
    for (size_t i = 0; i < order.size(); ++i) {
        SCOPED_TRACE(::testing::Message() << "entry " << i);
        if (i == emptyAt)
            EXPECT_FALSE(IsCharCode(order[i])) << "the empty-text entry must be here";
        else
            EXPECT_EQ(order[i], listed[i]);
    }
    std::set<int> codes(order.begin(), order.end());
    EXPECT_EQ(codes.size(), 99u) << "a code is listed twice";
}

TEST(CharTable, EachEntryIsTheDecodedCharacter) {
    // A decoder unlike Latin-1, so that an entry not taken from it shows.
    CharTable table;
    table.Build([](unsigned char code) { return static_cast<wchar_t>(0x400 + code); });
    for (int code : CharTableOrder()) {
        if (!IsCharCode(code))
            continue;
        SCOPED_TRACE(::testing::Message() << "code " << code);
        ASSERT_TRUE(table.Has(code));
        EXPECT_EQ(table(code), std::wstring(1, static_cast<wchar_t>(0x400 + code)));
    }
    EXPECT_TRUE(table.Empty().empty());
    for (int unlisted : {1, 9, 31, 127, 128, 168, 170, 200, 255, -1, 256})
        EXPECT_FALSE(table.Has(unlisted)) << "code " << unlisted;
    EXPECT_EQ(table.Join({'a', 0, 'Z'}), std::wstring({L'\u0461', L'\u0400', L'\u045a'}));
    EXPECT_EQ(table.Join({}), L"");
}

using TextField = std::wstring Texts::*;
struct NamedField {
    const char* name;
    TextField field;
};

#define CORVALE_FIELD(f)                                                                           \
    { #f, &Texts::f }
// Every text the user reads or the program compares with; txtNul and txtEmpty apart.
const NamedField kNonEmpty[] = {
    CORVALE_FIELD(txtFormCaption),
    CORVALE_FIELD(cptBufferSize),
    CORVALE_FIELD(cptFreeBuffer),
    CORVALE_FIELD(cptUpdateMemory),
    CORVALE_FIELD(cptSelectFile),
    CORVALE_FIELD(cptRedo),
    CORVALE_FIELD(cptUnicode),
    CORVALE_FIELD(cptByPassErrors),
    CORVALE_FIELD(cptExit),
    CORVALE_FIELD(cptReadButton),
    CORVALE_FIELD(cptCopyLine),
    CORVALE_FIELD(cptCopyAll),
    CORVALE_FIELD(cptSaveLog),
    CORVALE_FIELD(txtAlreadyRunning),
    CORVALE_FIELD(txtAlreadyRunningTitle),
    CORVALE_FIELD(txtNeedsNewerSystem),
    CORVALE_FIELD(txtNeedsNewerSystemTitle),
    CORVALE_FIELD(txtMissingFunctionHead),
    CORVALE_FIELD(txtMissingFunctionTail),
    CORVALE_FIELD(txtMissingFunctionTitle),
    CORVALE_FIELD(txtBadSizeHead),
    CORVALE_FIELD(txtBadSizeDefault),
    CORVALE_FIELD(txtBadSizeExitHint),
    CORVALE_FIELD(txtBadSizeTail),
    CORVALE_FIELD(txtUseExitHead),
    CORVALE_FIELD(txtUseExitTail),
    CORVALE_FIELD(txtUseExitTitle),
    CORVALE_FIELD(txtFilterName),
    CORVALE_FIELD(txtFilterPattern),
    CORVALE_FIELD(txtDialogTitle),
    CORVALE_FIELD(txtNoFileChosen),
    CORVALE_FIELD(txtOpenFailed),
    CORVALE_FIELD(txtCodeLabel),
    CORVALE_FIELD(txtCodeLabelLong),
    CORVALE_FIELD(txtCodeSeparator),
    CORVALE_FIELD(txtNoSystemText),
    CORVALE_FIELD(txtBadDrive),
    CORVALE_FIELD(txtNoDiskInfo),
    CORVALE_FIELD(txtErrorPrefix),
    CORVALE_FIELD(txtOutOfMemory),
    CORVALE_FIELD(txtOutOfStack),
    CORVALE_FIELD(txtOverflow),
    CORVALE_FIELD(txtDivisionByZero),
    CORVALE_FIELD(txtSeparator),
    CORVALE_FIELD(txtLogTooLargeHead),
    CORVALE_FIELD(txtLogTooLargeTail),
    CORVALE_FIELD(txtCopyFailed),
    CORVALE_FIELD(txtClipboardKept),
    CORVALE_FIELD(txtClipboardEmptied),
    CORVALE_FIELD(txtSaveFailed),
    CORVALE_FIELD(txtSaveDialogTitle),
    CORVALE_FIELD(txtTextFilterName),
    CORVALE_FIELD(txtTextFilterPattern),
    CORVALE_FIELD(txtTextExtension),
    CORVALE_FIELD(txtTempSuffix),
    CORVALE_FIELD(txtNameTooLongHead),
    CORVALE_FIELD(txtNameTooLongTail),
    CORVALE_FIELD(txtTooManyUnfinished),
    CORVALE_FIELD(txtPathPrefix),
    CORVALE_FIELD(txtSizePrefix),
    CORVALE_FIELD(txtSizeSuffix),
    CORVALE_FIELD(txtReadPrefix),
    CORVALE_FIELD(txtReadSuffix),
    CORVALE_FIELD(txtZeroReadSuffix),
    CORVALE_FIELD(txtShortPrefix),
    CORVALE_FIELD(txtShortMiddle),
    CORVALE_FIELD(txtShortSuffix),
    CORVALE_FIELD(txtTimePrefix),
    CORVALE_FIELD(txtTimeSuffix),
    CORVALE_FIELD(txtTotalMemory),
    CORVALE_FIELD(txtAvailableMemory),
    CORVALE_FIELD(txtMemorySeparator),
    CORVALE_FIELD(txtKiloSuffix),
    CORVALE_FIELD(txtMegaSuffix),
    CORVALE_FIELD(fmtCount),
    CORVALE_FIELD(fmtElapsed),
    CORVALE_FIELD(txtIgnoredChar),
    CORVALE_FIELD(txtSelfEntry),
    CORVALE_FIELD(txtParentEntry),
    CORVALE_FIELD(txtWildcard),
    CORVALE_FIELD(txtPathSeparator),
    CORVALE_FIELD(txtDriveSeparator),
    CORVALE_FIELD(txtLongPathPrefix),
    CORVALE_FIELD(txtLongUncPrefix),
    CORVALE_FIELD(txtWindowClass),
    CORVALE_FIELD(txtInstanceName),
    CORVALE_FIELD(txtSystemLibrary),
    CORVALE_FIELD(txtFileSizeFunction),
    CORVALE_FIELD(txtMemoryStatusFunction),
    CORVALE_FIELD(cptCompareRuns),
    CORVALE_FIELD(txtCompareTitle),
    CORVALE_FIELD(txtCompareFileColumn),
    CORVALE_FIELD(txtFastest),
    CORVALE_FIELD(txtTimesSlower),
    CORVALE_FIELD(txtMegabytesPerSecond),
    CORVALE_FIELD(txtCompareFileSize),
    CORVALE_FIELD(txtCompareFileSeparator),
    CORVALE_FIELD(txtCacheNote),
    CORVALE_FIELD(txtFirstRunHead),
    CORVALE_FIELD(txtFirstRunMiddle),
    CORVALE_FIELD(txtFirstRunLater),
    CORVALE_FIELD(txtFirstRunTail),
    CORVALE_FIELD(txtLeftOutOne),
    CORVALE_FIELD(txtLeftOutMany),
    CORVALE_FIELD(txtUntimedOne),
    CORVALE_FIELD(txtUntimedMany),
    CORVALE_FIELD(txtCompareCopyFailed),
    CORVALE_FIELD(txtCompareClassSuffix),
    CORVALE_FIELD(cptReadEachSize),
    CORVALE_FIELD(txtRoundsLabel),
    CORVALE_FIELD(txtBadRounds),
    CORVALE_FIELD(txtNextRunHead),
    CORVALE_FIELD(txtNextRunOf),
    CORVALE_FIELD(txtNotReadHead),
    CORVALE_FIELD(txtNotReadRound),
    CORVALE_FIELD(txtNotReadRounds),
    CORVALE_FIELD(txtNotReadRoundsTo),
    CORVALE_FIELD(txtNotReadSizeSeparator),
    CORVALE_FIELD(txtNotReadTail),
    CORVALE_FIELD(fmtRate),
};
#undef CORVALE_FIELD

TEST(Catalogue, EveryTextIsComposed) {
    const Texts& t = testing::ProgramTexts();
    for (const NamedField& f : kNonEmpty) {
        SCOPED_TRACE(f.name);
        const std::wstring& text = t.*f.field;
        EXPECT_FALSE(text.empty());
        EXPECT_EQ(text.find(L'\0'), std::wstring::npos);
    }
    for (size_t i = 0; i < t.txtPreset.size(); ++i)
        EXPECT_FALSE(t.txtPreset[i].empty()) << "preset " << i;
    for (const std::wstring& column : t.txtCompareColumns)
        EXPECT_FALSE(column.empty()) << "a comparison's column head";
    EXPECT_TRUE(t.txtEmpty.empty());
    EXPECT_EQ(t.txtNul, std::wstring(1, L'\0'));
}

TEST(Catalogue, EntryCountsTheProgramReliesOn) {
    const Texts& t = testing::ProgramTexts();
    EXPECT_EQ(t.txtSeparator.size(), 2u);
    EXPECT_EQ(t.txtCodeSeparator.size(), 3u);
    EXPECT_EQ(t.txtCodeLabelLong.size(), t.txtCodeLabel.size() + 2);
    EXPECT_EQ(t.txtCodeLabelLong.substr(2), t.txtCodeLabel);
    EXPECT_EQ(t.fmtCount.size(), 5u);
    EXPECT_EQ(t.fmtElapsed.size(), 1u);
    for (const std::wstring* single : {&t.txtIgnoredChar, &t.txtSelfEntry, &t.txtWildcard,
                                       &t.txtPathSeparator, &t.txtDriveSeparator})
        EXPECT_EQ(single->size(), 1u) << "\"" << *single << "\"";
    EXPECT_EQ(t.txtParentEntry, t.txtSelfEntry + t.txtSelfEntry);
}

// What the file system and the path syntax of Windows expect of the operand entries.
TEST(Catalogue, OperandEntriesAreTheSystemsCharacters) {
    const Texts& t = testing::ProgramTexts();
    EXPECT_EQ(t.txtSelfEntry, L".");
    EXPECT_EQ(t.txtParentEntry, L"..");
    EXPECT_EQ(t.txtWildcard, L"*");
    EXPECT_EQ(t.txtPathSeparator, L"\\");
    EXPECT_EQ(t.txtLineBreak, L"\r\n"); // a message box breaks its prompt's lines at CR LF
    EXPECT_EQ(t.txtDriveSeparator, L":");
    EXPECT_EQ(t.txtLongPathPrefix, L"\\\\?\\");
    EXPECT_EQ(t.txtLongUncPrefix, L"\\\\?\\UNC\\");
}

struct PresetShape {
    size_t digits;
    const std::wstring Texts::*suffix; // nullptr: none
};

TEST(Catalogue, PresetShapes) {
    const Texts& t = testing::ProgramTexts();
    const auto K = &Texts::txtKiloSuffix;
    const auto M = &Texts::txtMegaSuffix;
    const PresetShape shapes[9] = {{1, nullptr}, {1, K}, {2, K}, {1, M}, {1, M},
                                   {2, M},       {2, M}, {2, M}, {3, M}};
    for (size_t i = 0; i < 9; ++i) {
        const std::wstring& preset = t.txtPreset[i];
        SCOPED_TRACE(::testing::Message() << "preset " << i << " \"" << preset << "\"");
        const std::wstring suffix = shapes[i].suffix ? t.*shapes[i].suffix : std::wstring();
        ASSERT_EQ(preset.size(), shapes[i].digits + suffix.size());
        for (size_t d = 0; d < shapes[i].digits; ++d)
            EXPECT_TRUE(preset[d] >= L'0' && preset[d] <= L'9') << "position " << d;
        EXPECT_NE(preset[0], L'0') << "a leading zero";
        EXPECT_EQ(preset.substr(shapes[i].digits), suffix);
    }
}

// Presets hold plain digits; this reads them as any locale does.
std::optional<double> ParseDigits(const std::wstring& s) {
    if (s.empty())
        return std::nullopt;
    double v = 0;
    for (wchar_t c : s) {
        if (c < L'0' || c > L'9')
            return std::nullopt;
        v = v * 10 + (c - L'0');
    }
    return v;
}

TEST(Catalogue, EveryPresetIsAcceptedAsADistinctSize) {
    const Texts& t = testing::ProgramTexts();
    std::set<int32_t> sizes;
    for (size_t i = 0; i < t.txtPreset.size(); ++i) {
        SCOPED_TRACE(::testing::Message() << "preset " << i << " \"" << t.txtPreset[i] << "\"");
        const std::optional<int32_t> size = ParseBufferSize(t.txtPreset[i], t, ParseDigits);
        ASSERT_TRUE(size.has_value());
        EXPECT_GT(*size, 0);
        EXPECT_TRUE(sizes.insert(*size).second) << "same size as an earlier preset";
    }
}

std::wstring Folded(const std::wstring& s) {
    std::wstring out(s);
    for (auto& c : out)
        c = static_cast<wchar_t>(std::towlower(static_cast<wint_t>(c)));
    return out;
}

TEST(Catalogue, SuffixesSurviveTheSizeCheck) {
    const Texts& t = testing::ProgramTexts();
    const std::wstring k = Folded(t.txtKiloSuffix), m = Folded(t.txtMegaSuffix);
    // Found case-insensitively, so containment counts in either case.
    EXPECT_EQ(k.find(m), std::wstring::npos);
    EXPECT_EQ(m.find(k), std::wstring::npos);
    for (const std::wstring* suffix : {&t.txtKiloSuffix, &t.txtMegaSuffix}) {
        SCOPED_TRACE(::testing::Message() << "\"" << *suffix << "\"");
        EXPECT_EQ(suffix->find(t.txtIgnoredChar), std::wstring::npos);
        for (wchar_t c : *suffix) {
            EXPECT_FALSE(c >= L'0' && c <= L'9');
            EXPECT_NE(c, L' ');
        }
    }
}

TEST(Catalogue, IgnoredCharIsNoPartOfANumber) {
    const Texts& t = testing::ProgramTexts();
    ASSERT_EQ(t.txtIgnoredChar.size(), 1u);
    const wchar_t c = t.txtIgnoredChar[0];
    const auto w = static_cast<wint_t>(c);
    EXPECT_FALSE(std::iswdigit(w));
    EXPECT_FALSE(std::iswalpha(w));
    EXPECT_EQ(std::towupper(w), std::towlower(w)) << "a letter";
    // Signs, and the decimal and group separators that locales use.
    for (wchar_t forbidden :
         {L'+', L'-', L'.', L',', L' ', L'\'', L'\u00a0', L'\u2019', L'\u202f', L'\t'})
        EXPECT_NE(c, forbidden) << static_cast<int>(forbidden);
}

TEST(Catalogue, StripAccessKey) {
    testing::ProgramTexts(); // builds the character table it reads
    struct Case {
        std::wstring caption, shown;
    };
    const Case cases[] = {
        {L"&Read", L"Read"}, {L"a&&b", L"a&b"}, {L"E&xit", L"Exit"}, {L"Exit", L"Exit"},
        {L"", L""},          {L"&&&x", L"&x"},  {L"&&", L"&"},       {L"a&&&&b", L"a&&b"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "\"" << c.caption << "\"");
        EXPECT_EQ(StripAccessKey(c.caption), c.shown);
    }
}

// The key that presses a control: the dialog manager's rule, which a run's pause applies to
// the exit's letter.
TEST(Catalogue, AccessKeyOf) {
    testing::ProgramTexts(); // builds the character table it reads
    struct Case {
        std::wstring caption;
        wchar_t key;
    };
    const Case cases[] = {
        {L"E&xit", L'x'}, {L"&Read", L'R'}, {L"a&&b", 0}, {L"&&&x", L'x'},
        {L"Exit", 0},     {L"", 0},         {L"ab&", 0},  {L"a&&&&b&c", L'c'},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "\"" << c.caption << "\"");
        EXPECT_EQ(AccessKeyOf(c.caption), c.key);
    }
    EXPECT_NE(AccessKeyOf(testing::ProgramTexts().cptExit), 0) << "the exit has no access key";
}

// Each caption marks at most one access key, and no two controls share one.
TEST(Catalogue, AccessKeysOfTheCaptionsAreUnique) {
    const Texts& t = testing::ProgramTexts();
    std::set<wchar_t> keys;
    for (const std::wstring* caption :
         {&t.cptBufferSize, &t.cptFreeBuffer, &t.cptUpdateMemory, &t.cptSelectFile, &t.cptRedo,
          &t.cptUnicode, &t.cptByPassErrors, &t.cptExit, &t.cptReadButton}) {
        SCOPED_TRACE(::testing::Message() << "\"" << *caption << "\"");
        int marked = 0;
        for (size_t i = 0; i < caption->size(); ++i) {
            if ((*caption)[i] != L'&')
                continue;
            ASSERT_LT(i + 1, caption->size()) << "a marker at the end";
            const wchar_t next = (*caption)[++i];
            if (next == L'&')
                continue;
            ++marked;
            EXPECT_TRUE(keys.insert(static_cast<wchar_t>(std::towlower(next))).second)
                << "access key used twice";
        }
        EXPECT_LE(marked, 1);
        EXPECT_EQ(StripAccessKey(*caption).size(), caption->size() - marked);
    }
}

TEST(Catalogue, TrimBlanks) {
    testing::ProgramTexts(); // builds the character table it reads
    struct Case {
        std::wstring text, trimmed;
    };
    const Case cases[] = {
        {L"  ab  ", L"ab"}, {L"ab", L"ab"}, {L" a b ", L"a b"}, {L"    ", L""},
        {L"", L""},         {L" x", L"x"},  {L"x ", L"x"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "\"" << c.text << "\"");
        EXPECT_EQ(TrimBlanks(c.text), c.trimmed);
    }
}

// On a system that lacks one of the functions the program needs, the start-up message names
// it: without the name the user cannot tell what the system lacks.
TEST(Catalogue, MissingFunctionMessageNamesTheFunction) {
    const Texts& t = testing::ProgramTexts();
    struct Case {
        std::wstring function, message;
    };
    const Case cases[] = {
        {t.txtFileSizeFunction,
         L"This system lacks the function GetFileSizeEx, which the program needs."},
        {t.txtMemoryStatusFunction,
         L"This system lacks the function GlobalMemoryStatusEx, which the program needs."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "\"" << c.function << "\"");
        EXPECT_EQ(ComposeMissingFunctionMessage(t, c.function), c.message);
    }
}

} // namespace
} // namespace corvale
