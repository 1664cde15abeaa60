// The program composes its texts at run time: none of them sits in the built program as a
// plain run of ANSI or UTF-16 characters.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>
#include <tuple>

#include "tests/support/test_texts.h"

namespace corvale::testing {
namespace {

// The built program's bytes. Under Wine the build's path is a Unix path, on drive Z:.
std::string ProgramBytes() {
    std::string path = CORVALE_EXE;
    if (!path.empty() && path[0] == '/')
        path = "Z:" + path;
    for (char& c : path)
        if (c == '/')
            c = '\\';
    std::string bytes;
    HANDLE file = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                              0, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return bytes;
    LARGE_INTEGER size{};
    if (GetFileSizeEx(file, &size) && size.QuadPart > 0) {
        bytes.resize(static_cast<size_t>(size.QuadPart));
        DWORD read = 0;
        if (!ReadFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &read, nullptr))
            read = 0;
        bytes.resize(read);
    }
    CloseHandle(file);
    return bytes;
}

const std::string& Bytes() {
    static const std::string bytes = ProgramBytes();
    return bytes;
}

// The text in the ANSI code page, one byte a character.
std::string AsAnsi(const std::wstring& text) {
    const int n = WideCharToMultiByte(CP_ACP, 0, text.c_str(), static_cast<int>(text.size()),
                                      nullptr, 0, nullptr, nullptr);
    std::string out(static_cast<size_t>(n > 0 ? n : 0), '\0');
    if (n > 0)
        WideCharToMultiByte(CP_ACP, 0, text.c_str(), static_cast<int>(text.size()), out.data(), n,
                            nullptr, nullptr);
    return out;
}

// The text as UTF-16 little-endian bytes.
std::string AsUtf16(const std::wstring& text) {
    std::string out;
    for (wchar_t c : text) {
        out += static_cast<char>(c & 0xFF);
        out += static_cast<char>((c >> 8) & 0xFF);
    }
    return out;
}

// Strings of the C runtime that the static link brings along. Short texts of the program
// (" bytes", " error ", "Overflow") occur inside them by chance; an occurrence is forgiven
// only when the whole string around it is one of these.
const char* const kRuntimeStrings[] = {
    "Argument domain error (DOMAIN)", "Overflow range error (OVERFLOW)",
    "  VirtualQuery failed for %d bytes at address %p",
    "STRTOG_Overflow", // a name in the symbols of the number-parsing routines
};

bool IsRuntimeString(const std::string& run) {
    for (const char* known : kRuntimeStrings)
        if (run == known)
            return true;
    return false;
}

// The printable characters around a match: the whole string it sits in. unit is 1 for
// ANSI, 2 for UTF-16 (whose high bytes are zero for these strings).
std::string RunAround(size_t at, size_t length, size_t unit) {
    const std::string& bytes = Bytes();
    auto printable = [&](size_t i) {
        if (i + unit > bytes.size())
            return false;
        const unsigned char c = static_cast<unsigned char>(bytes[i]);
        return c >= 0x20 && c < 0x7F && (unit == 1 || bytes[i + 1] == '\0');
    };
    size_t begin = at;
    while (begin >= unit && printable(begin - unit))
        begin -= unit;
    size_t end = at + length;
    while (printable(end))
        end += unit;
    std::string run;
    for (size_t i = begin; i < end; i += unit)
        run += bytes[i];
    return run;
}

// Where the encoded text sits in the program outside the runtime's own strings; empty when
// it does not.
std::string FoundOutsideRuntime(const std::string& encoded, size_t unit) {
    if (encoded.empty())
        return std::string();
    const std::string& bytes = Bytes();
    for (size_t at = bytes.find(encoded); at != std::string::npos;
         at = bytes.find(encoded, at + 1)) {
        const std::string run = RunAround(at, encoded.size(), unit);
        if (!IsRuntimeString(run))
            return run;
    }
    return std::string();
}

bool HoldsAnsi(const std::wstring& text) {
    return Bytes().find(AsAnsi(text)) != std::string::npos;
}

bool HoldsUtf16(const std::wstring& text) {
    return Bytes().find(AsUtf16(text)) != std::string::npos;
}

std::string Narrow(const std::wstring& text) {
    std::string out;
    for (wchar_t c : text)
        out += c < 128 ? static_cast<char>(c) : '?';
    return out;
}

struct NamedText {
    const char* name;
    std::wstring Texts::*text;
};

#define CORVALE_TEXT(member)                                                                       \
    { #member, &Texts::member }

// Every text of the catalogue except txtFormCaption, the application's title, which the
// version record and the string table hold by design.
const NamedText kTexts[] = {
    CORVALE_TEXT(cptBufferSize),
    CORVALE_TEXT(cptFreeBuffer),
    CORVALE_TEXT(cptUpdateMemory),
    CORVALE_TEXT(cptSelectFile),
    CORVALE_TEXT(cptRedo),
    CORVALE_TEXT(cptUnicode),
    CORVALE_TEXT(cptByPassErrors),
    CORVALE_TEXT(cptExit),
    CORVALE_TEXT(cptReadButton),
    CORVALE_TEXT(cptCopyLine),
    CORVALE_TEXT(cptCopyAll),
    CORVALE_TEXT(cptSaveLog),
    CORVALE_TEXT(cptCopyRuns),
    CORVALE_TEXT(cptSaveRuns),
    CORVALE_TEXT(txtRunsToTheEnd),
    CORVALE_TEXT(txtRunsReadFailed),
    CORVALE_TEXT(txtRunsCopyFailed),
    CORVALE_TEXT(txtRunsTooLargeHead),
    CORVALE_TEXT(txtRunsSaveFailed),
    CORVALE_TEXT(txtRunsSaveDialogTitle),
    CORVALE_TEXT(txtRunsFilterName),
    CORVALE_TEXT(txtRunsFilterPattern),
    CORVALE_TEXT(txtRunsExtension),
    CORVALE_TEXT(txtRunsFileName),
    CORVALE_TEXT(txtAlreadyRunning),
    CORVALE_TEXT(txtAlreadyRunningTitle),
    CORVALE_TEXT(txtNeedsNewerSystem),
    CORVALE_TEXT(txtNeedsNewerSystemTitle),
    CORVALE_TEXT(txtMissingFunctionHead),
    CORVALE_TEXT(txtMissingFunctionTail),
    CORVALE_TEXT(txtMissingFunctionTitle),
    CORVALE_TEXT(txtBadSizeHead),
    CORVALE_TEXT(txtBadSizeDefault),
    CORVALE_TEXT(txtBadSizeExitHint),
    CORVALE_TEXT(txtBadSizeTail),
    CORVALE_TEXT(txtUseExitHead),
    CORVALE_TEXT(txtUseExitTail),
    CORVALE_TEXT(txtUseExitTitle),
    CORVALE_TEXT(txtFilterName),
    CORVALE_TEXT(txtFilterPattern),
    CORVALE_TEXT(txtDialogTitle),
    CORVALE_TEXT(txtNoFileChosen),
    CORVALE_TEXT(txtOpenFailed),
    CORVALE_TEXT(txtCodeLabel),
    CORVALE_TEXT(txtCodeLabelLong),
    CORVALE_TEXT(txtCodeSeparator),
    CORVALE_TEXT(txtNoSystemText),
    CORVALE_TEXT(txtBadDrive),
    CORVALE_TEXT(txtNoDiskInfo),
    CORVALE_TEXT(txtErrorPrefix),
    CORVALE_TEXT(txtOutOfMemory),
    CORVALE_TEXT(txtOutOfStack),
    CORVALE_TEXT(txtOverflow),
    CORVALE_TEXT(txtDivisionByZero),
    CORVALE_TEXT(txtSeparator),
    CORVALE_TEXT(txtLogTooLargeHead),
    CORVALE_TEXT(txtLogTooLargeTail),
    CORVALE_TEXT(txtCopyFailed),
    CORVALE_TEXT(txtClipboardKept),
    CORVALE_TEXT(txtClipboardEmptied),
    CORVALE_TEXT(txtSaveFailed),
    CORVALE_TEXT(txtSaveDialogTitle),
    CORVALE_TEXT(txtTextFilterName),
    CORVALE_TEXT(txtTextFilterPattern),
    CORVALE_TEXT(txtTextExtension),
    CORVALE_TEXT(txtTempSuffix),
    CORVALE_TEXT(txtNameTooLongHead),
    CORVALE_TEXT(txtNameTooLongTail),
    CORVALE_TEXT(txtTooManyUnfinished),
    CORVALE_TEXT(txtPathPrefix),
    CORVALE_TEXT(txtSizePrefix),
    CORVALE_TEXT(txtSizeSuffix),
    CORVALE_TEXT(txtReadPrefix),
    CORVALE_TEXT(txtReadSuffix),
    CORVALE_TEXT(txtZeroReadSuffix),
    CORVALE_TEXT(txtShortPrefix),
    CORVALE_TEXT(txtShortMiddle),
    CORVALE_TEXT(txtShortSuffix),
    CORVALE_TEXT(txtTimePrefix),
    CORVALE_TEXT(txtTimeSuffix),
    CORVALE_TEXT(txtTotalMemory),
    CORVALE_TEXT(txtAvailableMemory),
    CORVALE_TEXT(txtMemorySeparator),
    CORVALE_TEXT(txtKiloSuffix),
    CORVALE_TEXT(txtMegaSuffix),
    CORVALE_TEXT(fmtCount),
    CORVALE_TEXT(fmtElapsed),
    CORVALE_TEXT(txtIgnoredChar),
    CORVALE_TEXT(txtSelfEntry),
    CORVALE_TEXT(txtParentEntry),
    CORVALE_TEXT(txtWildcard),
    CORVALE_TEXT(txtPathSeparator),
    CORVALE_TEXT(txtDriveSeparator),
    CORVALE_TEXT(txtLongPathPrefix),
    CORVALE_TEXT(txtLongUncPrefix),
    CORVALE_TEXT(txtNul),
    CORVALE_TEXT(txtEmpty),
    CORVALE_TEXT(txtLineBreak),
    CORVALE_TEXT(txtTab),
    CORVALE_TEXT(txtWindowClass),
    CORVALE_TEXT(txtInstanceName),
    CORVALE_TEXT(txtSystemLibrary),
    CORVALE_TEXT(txtFileSizeFunction),
    CORVALE_TEXT(txtMemoryStatusFunction),
    CORVALE_TEXT(cptCompareRuns),
    CORVALE_TEXT(txtCompareTitle),
    CORVALE_TEXT(txtCompareFileColumn),
    CORVALE_TEXT(txtFastest),
    CORVALE_TEXT(txtTimesSlower),
    CORVALE_TEXT(txtMegabytesPerSecond),
    CORVALE_TEXT(txtCompareFileSize),
    CORVALE_TEXT(txtCompareFileSeparator),
    CORVALE_TEXT(txtCacheNote),
    CORVALE_TEXT(txtFirstRunHead),
    CORVALE_TEXT(txtFirstRunMiddle),
    CORVALE_TEXT(txtFirstRunLater),
    CORVALE_TEXT(txtFirstRunTail),
    CORVALE_TEXT(txtLeftOutOne),
    CORVALE_TEXT(txtLeftOutMany),
    CORVALE_TEXT(txtUntimedOne),
    CORVALE_TEXT(txtUntimedMany),
    CORVALE_TEXT(txtCompareCopyFailed),
    CORVALE_TEXT(cptReadEachSize),
    CORVALE_TEXT(txtRoundsLabel),
    CORVALE_TEXT(txtBadRounds),
    CORVALE_TEXT(txtNextRunHead),
    CORVALE_TEXT(txtNextRunOf),
    CORVALE_TEXT(txtNotReadHead),
    CORVALE_TEXT(txtNotReadRound),
    CORVALE_TEXT(txtNotReadRounds),
    CORVALE_TEXT(txtNotReadRoundsTo),
    CORVALE_TEXT(txtNotReadSizeSeparator),
    CORVALE_TEXT(txtNotReadTail),
    CORVALE_TEXT(fmtRate),
    CORVALE_TEXT(txtCompareClassSuffix),
    CORVALE_TEXT(txtWindowsLibrary),
    CORVALE_TEXT(txtClipboardListenerFunction),
};

#undef CORVALE_TEXT

// A text added to the catalogue needs its row above (the +1 is txtFormCaption).
static_assert(sizeof(Texts) == (sizeof kTexts / sizeof kTexts[0] + 1 +
                                std::tuple_size<decltype(Texts::txtPreset)>::value +
                                std::tuple_size<decltype(Texts::txtRunsColumns)>::value +
                                std::tuple_size<decltype(Texts::txtCompareColumns)>::value) *
                                   sizeof(std::wstring),
              "a text of the catalogue is missing from the table");

constexpr size_t kShortest = 6; // shorter runs occur by chance in any program

class BinaryText : public ::testing::Test {
  protected:
    void SetUp() override { ASSERT_FALSE(Bytes().empty()) << "cannot read " << CORVALE_EXE; }
};

// The search finds what is there: the title, exempt, sits in the manifest as ANSI and in
// the resources as UTF-16, and is reported as sitting outside the runtime's strings.
TEST_F(BinaryText, TheSearchFindsTheExemptTitleInBothForms) {
    const std::wstring& title = ProgramTexts().txtFormCaption;
    ASSERT_GE(title.size(), kShortest);
    EXPECT_TRUE(HoldsUtf16(title));
    EXPECT_TRUE(HoldsAnsi(title));
    EXPECT_NE(FoundOutsideRuntime(AsUtf16(title), 2), "");
    EXPECT_NE(FoundOutsideRuntime(AsAnsi(title), 1), "");
}

TEST_F(BinaryText, NoCatalogueTextSitsInTheProgram) {
    const Texts& t = ProgramTexts();
    size_t checked = 0;
    for (const NamedText& entry : kTexts) {
        const std::wstring& text = t.*entry.text;
        if (text.size() < kShortest)
            continue;
        ++checked;
        EXPECT_EQ(FoundOutsideRuntime(AsAnsi(text), 1), "")
            << entry.name << " \"" << Narrow(text) << "\" sits in the program as ANSI";
        EXPECT_EQ(FoundOutsideRuntime(AsUtf16(text), 2), "")
            << entry.name << " \"" << Narrow(text) << "\" sits in the program as UTF-16";
    }
    auto checkAll = [&](const char* name, const auto& texts) {
        for (size_t i = 0; i < texts.size(); ++i) {
            const std::wstring& text = texts[i];
            if (text.size() < kShortest)
                continue;
            ++checked;
            EXPECT_EQ(FoundOutsideRuntime(AsAnsi(text), 1), "") << name << "[" << i << "] as ANSI";
            EXPECT_EQ(FoundOutsideRuntime(AsUtf16(text), 2), "")
                << name << "[" << i << "] as UTF-16";
        }
    };
    checkAll("txtPreset", t.txtPreset);
    checkAll("txtRunsColumns", t.txtRunsColumns);
    checkAll("txtCompareColumns", t.txtCompareColumns);
    EXPECT_GT(checked, 0u);
}

} // namespace
} // namespace corvale::testing
