#include <gtest/gtest.h>

#include <windows.h>

#include <cstdint>
#include <string>

#include "errors/system_error_text.h"
#include "open/direct_open.h"
#include "tests/open/open_test_support.h"
#include "tests/support/temp_folder.h"
#include "tests/support/test_texts.h"

namespace corvale {
namespace {

using corvale::testing::CallVariant;
using corvale::testing::kCallVariants;
using corvale::testing::ProgramTexts;
using corvale::testing::SizeOf;
using corvale::testing::TempFolder;

class DirectOpen : public ::testing::Test {
  protected:
    std::wstring Write(const std::wstring& name, uint64_t bytes) {
        const std::wstring path = mFolder.WriteFile(name, bytes);
        EXPECT_FALSE(path.empty()) << "cannot create the test file";
        return path;
    }
    TempFolder mFolder;
};

struct OpenCase {
    const char* label;
    std::wstring name;
    uint64_t bytes;
    bool unicode;
};

const OpenCase kOpenCases[] = {
    {"wide, name outside the code page", L"wide 日本 ł name.txt", 801, true},
    {"wide, 1252 name", L"café façade.txt", 802, true},
    {"ANSI, 1252 name", L"café façade.txt", 802, false},
    {"ANSI, plain name", L"plain name.txt", 803, false},
};

TEST_F(DirectOpen, OpensTheNamedFile) {
    for (const OpenCase& c : kOpenCases) {
        SCOPED_TRACE(c.label);
        const std::wstring path = Write(c.name, c.bytes);
        const corvale::DirectOpen r = OpenDirect(path, c.unicode, ProgramTexts());
        EXPECT_TRUE(r.file.valid());
        EXPECT_EQ(r.error, 0u);
        EXPECT_EQ(r.path, path);
        EXPECT_EQ(SizeOf(r.file), static_cast<int64_t>(c.bytes));
    }
}

// A character the code page lacks becomes '?', never a look-alike: the open fails with the
// system's code instead of reaching another file.
struct LostCase {
    const char* label;
    std::wstring chosen;
    std::wstring other; // a file a look-alike or a wild card would reach
    std::wstring ansiForm;
};

const LostCase kLostCases[] = {
    {"look-alike letter", L"ł.txt", L"l.txt", L"?.txt"},
    {"no look-alike", L"日本.txt", L"ab.txt", L"??.txt"},
};

TEST_F(DirectOpen, AnsiNameOutsideTheCodePageFailsWithoutReachingAnotherFile) {
    const Texts& t = ProgramTexts();
    for (const LostCase& c : kLostCases) {
        SCOPED_TRACE(c.label);
        TempFolder folder;
        const std::wstring chosen = folder.WriteFile(c.chosen, 901);
        ASSERT_FALSE(chosen.empty());
        ASSERT_FALSE(folder.WriteFile(c.other, 902).empty());

        const corvale::DirectOpen r = OpenDirect(chosen, false, ProgramTexts());
        EXPECT_FALSE(r.file.valid()) << "opened a file of size " << SizeOf(r.file);
        EXPECT_EQ(r.error, static_cast<DWORD>(ERROR_INVALID_NAME));
        EXPECT_EQ(r.path, folder.Path() + c.ansiForm);
        const std::wstring text = SystemErrorText(r.error, t);
        EXPECT_FALSE(text.empty());
        EXPECT_NE(text, t.txtNoSystemText);
    }
}

TEST_F(DirectOpen, RefusedOpensGiveTheSystemsCode) {
    const std::wstring locked = Write(L"locked file.txt", 1001);
    const UniqueFile lock(CreateFileW(locked.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING,
                                      FILE_ATTRIBUTE_NORMAL, nullptr));
    ASSERT_TRUE(lock.valid());
    const struct {
        const char* label;
        std::wstring path;
        DWORD code;
    } cases[] = {
        {"missing file", mFolder.Path() + L"missing file.txt", ERROR_FILE_NOT_FOUND},
        {"held without sharing", locked, ERROR_SHARING_VIOLATION},
    };
    for (const auto& c : cases) {
        for (const CallVariant& v : kCallVariants) {
            SCOPED_TRACE(::testing::Message() << c.label << ", " << v.name);
            const corvale::DirectOpen r = OpenDirect(c.path, v.unicode, ProgramTexts());
            EXPECT_FALSE(r.file.valid());
            EXPECT_EQ(r.error, c.code);
            EXPECT_EQ(r.path, c.path);
        }
    }
}

TEST_F(DirectOpen, HandleIsReadOnlyAndSharedForReadingOnly) {
    const std::wstring path = Write(L"read only.txt", 1101);
    for (const CallVariant& v : kCallVariants) {
        SCOPED_TRACE(v.name);
        const corvale::DirectOpen r = OpenDirect(path, v.unicode, ProgramTexts());
        ASSERT_TRUE(r.file.valid());

        const char byte = 'x';
        DWORD written = 0;
        const BOOL wrote = WriteFile(r.file.get(), &byte, 1, &written, nullptr);
        const DWORD writeError = GetLastError();
        EXPECT_FALSE(wrote);
        EXPECT_EQ(writeError, static_cast<DWORD>(ERROR_ACCESS_DENIED));
        EXPECT_EQ(SizeOf(r.file), 1101);

        const UniqueFile reader(CreateFileW(path.c_str(), GENERIC_READ,
                                            FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                            OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
        EXPECT_TRUE(reader.valid()) << "another reader was refused";
        const UniqueFile writer(CreateFileW(path.c_str(), GENERIC_WRITE,
                                            FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                            OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
        const DWORD writerError = GetLastError();
        EXPECT_FALSE(writer.valid()) << "a writer was let in while the file is read";
        EXPECT_EQ(writerError, static_cast<DWORD>(ERROR_SHARING_VIOLATION));
    }
}

} // namespace
} // namespace corvale
