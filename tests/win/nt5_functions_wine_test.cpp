#include <gtest/gtest.h>

#include <windows.h>

#include <cstdint>
#include <string>

#include "tests/support/temp_folder.h"
#include "tests/support/test_texts.h"
#include "win/handles.h"
#include "win/nt5_functions.h"

namespace corvale {
namespace {

using corvale::testing::ProgramTexts;
using corvale::testing::TempFolder;

Nt5FunctionNames ProgramNames() {
    const Texts& t = ProgramTexts();
    return {t.txtSystemLibrary, t.txtFileSizeFunction, t.txtMemoryStatusFunction};
}

// A real file of the given size in folder, open for reading.
UniqueFile SizedFile(const TempFolder& folder, uint64_t bytes) {
    const std::wstring path = folder.WriteFile(L"sized.bin", bytes);
    return UniqueFile(CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                  OPEN_EXISTING, 0, nullptr));
}

// Every test leaves the functions looked up as the program looks them up.
class Nt5Functions : public ::testing::Test {
  protected:
    void TearDown() override { LoadNt5Functions(ProgramNames()); }
};

// With the program's names the system's own functions answer: a real file's size and the
// machine's memory.
TEST_F(Nt5Functions, TheProgramsNamesFindBothAndTheyAnswer) {
    ASSERT_EQ(LoadNt5Functions(ProgramNames()), L"");

    TempFolder folder;
    UniqueFile file = SizedFile(folder, 123457);
    ASSERT_TRUE(file) << "cannot open the test file";
    LARGE_INTEGER size{};
    ASSERT_TRUE(FileSizeEx(file.get(), &size));
    EXPECT_EQ(size.QuadPart, 123457);

    MEMORYSTATUSEX status{};
    status.dwLength = sizeof status;
    ASSERT_TRUE(MemoryStatusEx(&status));
    EXPECT_GT(status.ullTotalPhys, 0u);
    EXPECT_LE(status.ullAvailPhys, status.ullTotalPhys);
}

struct LackCase {
    const char* name;
    // Which of the program's names is replaced by one no system exports.
    std::wstring Nt5FunctionNames::*replaced;
    // Which name the look-up must report.
    std::wstring Nt5FunctionNames::*reported;
    bool fileSizeWorks, memoryStatusWorks;
};

const LackCase kLackCases[] = {
    {"FileSize", &Nt5FunctionNames::fileSize, &Nt5FunctionNames::fileSize, false, true},
    {"MemoryStatus", &Nt5FunctionNames::memoryStatus, &Nt5FunctionNames::memoryStatus, true, false},
    // A library that is not loaded lacks them all: the first is named.
    {"Library", &Nt5FunctionNames::library, &Nt5FunctionNames::fileSize, false, false},
};

class Nt5FunctionsLacking : public Nt5Functions, public ::testing::WithParamInterface<LackCase> {};

// A function the system lacks is named, and calling it fails with a code instead of a crash,
// leaving the caller's record as it was.
TEST_P(Nt5FunctionsLacking, IsNamedAndItsCallFails) {
    const LackCase& c = GetParam();
    Nt5FunctionNames names = ProgramNames();
    names.*c.replaced += L"Absent";
    EXPECT_EQ(LoadNt5Functions(names), names.*c.reported);

    TempFolder folder;
    UniqueFile file = SizedFile(folder, 4097);
    ASSERT_TRUE(file) << "cannot open the test file";
    LARGE_INTEGER size{};
    size.QuadPart = -7;
    SetLastError(0);
    const BOOL sized = FileSizeEx(file.get(), &size);
    if (c.fileSizeWorks) {
        EXPECT_TRUE(sized);
        EXPECT_EQ(size.QuadPart, 4097);
    } else {
        EXPECT_FALSE(sized);
        EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_PROC_NOT_FOUND));
        EXPECT_EQ(size.QuadPart, -7);
    }

    MEMORYSTATUSEX status{};
    status.dwLength = sizeof status;
    SetLastError(0);
    const BOOL known = MemoryStatusEx(&status);
    if (c.memoryStatusWorks) {
        EXPECT_TRUE(known);
        EXPECT_GT(status.ullTotalPhys, 0u);
    } else {
        EXPECT_FALSE(known);
        EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_PROC_NOT_FOUND));
        EXPECT_EQ(status.ullTotalPhys, 0u);
    }
}

INSTANTIATE_TEST_SUITE_P(Lacks, Nt5FunctionsLacking, ::testing::ValuesIn(kLackCases),
                         [](const ::testing::TestParamInfo<LackCase>& info) {
                             return std::string(info.param.name);
                         });

} // namespace
} // namespace corvale
