// The runs side by side, end to end, with the user's own keys and mouse: three runs of two
// files at two sizes, their table copied from the log's menu and held field by field against
// the log's own lines, the same table saved through the system's save dialog, and Ctrl+Up and
// Ctrl+Down from run to run.
#include <gtest/gtest.h>

#include <cstdint>
#include <cwchar>
#include <cwctype>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "tests/e2e/devices.h"
#include "tests/e2e/driver.h"
#include "tests/e2e/expected_texts.h"
#include "tests/e2e/sparse_file.h"
#include "tests/e2e/steps.h"
#include "tests/support/clipboard.h"
#include "tests/support/temp_folder.h"

namespace corvale::testing {
namespace {

namespace dev = devices;

constexpr uint32_t kMegabyte = 1 << 20;

// The digits of a log's figure, its group separators left out.
uint64_t DigitsOf(const std::wstring& text) {
    uint64_t value = 0;
    for (wchar_t c : text)
        if (c >= L'0' && c <= L'9')
            value = value * 10 + static_cast<uint64_t>(c - L'0');
    return value;
}

// "Read 12. 4,096 bytes": the read's number and its bytes.
struct ReadLineFigures {
    uint64_t number = 0;
    uint64_t bytes = 0;
};
ReadLineFigures ReadFigures(const std::wstring& line) {
    const size_t dot = line.find(L". ");
    if (line.rfind(L"Read ", 0) != 0 || dot == std::wstring::npos)
        return {};
    return {DigitsOf(line.substr(0, dot)), DigitsOf(line.substr(dot))};
}

// One run of the log: where its lines begin, and how many it wrote.
struct RunLines {
    int first;
    int count;
};

class RunsTableTest : public ClusterProgramTest {
  protected:
    void SetUp() override {
        ClusterProgramTest::SetUp();
        if (HasFatalFailure())
            return;
        mSmall = std::make_unique<SparseFile>(mFolder, L"small.bin", uint64_t{16} * kMegabyte);
        mLarge = std::make_unique<SparseFile>(mFolder, L"large.bin", uint64_t{32} * kMegabyte);
        ASSERT_FALSE(mSmall->Path().empty());
        ASSERT_FALSE(mLarge->Path().empty());
        // A cluster at a time, then a megabyte at a time over both files.
        ASSERT_TRUE(Run(mSmall->Path()));
        ASSERT_TRUE(AcceptSize(P(), L"1M", kMegabyte));
        ASSERT_TRUE(Run(mLarge->Path()));
        ASSERT_TRUE(Run(mSmall->Path()));
        ASSERT_TRUE(dev::BringToFront(P()));
    }

    ::testing::AssertionResult Run(const std::wstring& path) {
        const int before = LogCount(P());
        ::testing::AssertionResult read = ReadThrough(P(), path);
        if (read)
            mRuns.push_back({before, LogCount(P()) - before});
        return read;
    }

    // The menu key on the keyboard, then an item's access key.
    ::testing::AssertionResult ChooseWithKeys(wchar_t accessKey) {
        dev::Press(VK_APPS);
        if (!P().WaitForMenu())
            return ::testing::AssertionFailure() << "no menu for the menu key";
        dev::Press(static_cast<WORD>(accessKey));
        if (!WaitUntil([&] { return P().WaitForMenu(0) == nullptr; }, 5000))
            return ::testing::AssertionFailure() << "the menu stayed open";
        return ::testing::AssertionSuccess();
    }

    // The selection after the keys have been handled, once it is the one expected; what it is
    // otherwise.
    LRESULT SelectionBecomes(LRESULT expected) {
        WaitUntil([&] { return SendTo(List(), LB_GETCURSEL) == expected; }, 5000);
        return SendTo(List(), LB_GETCURSEL);
    }

    int EndOf(size_t run) const { return mRuns[run].first + mRuns[run].count - 1; }

    std::unique_ptr<SparseFile> mSmall, mLarge;
    std::vector<RunLines> mRuns;
};

// Every field of a row as the log's lines of that run say it: the path and size lines, the
// buffer as its first read delivered it, its calls as its read lines number them (and the
// silent last call after a full read), the elapsed line's milliseconds, a rate that those bytes
// over those milliseconds allow, and the end.
::testing::AssertionResult RowSaysWhatTheLogSays(const Program& program, const RunLines& run,
                                                 size_t number, const std::wstring& row) {
    const std::vector<std::wstring> fields = Split(row, L"\t");
    if (fields.size() != 8)
        return ::testing::AssertionFailure()
               << fields.size() << " fields in " << ::testing::PrintToString(row);
    const std::wstring path = LogLineAt(program, run.first);
    const std::wstring size = LogLineAt(program, run.first + 1);
    const ReadLineFigures firstRead = ReadFigures(LogLineAt(program, run.first + 2));
    const ReadLineFigures lastRead = ReadFigures(LogLineAt(program, run.first + run.count - 2));
    const long long ms = expected::ElapsedMs(LogLineAt(program, run.first + run.count - 1));
    if (ms < 0 || firstRead.number != 1 || lastRead.number == 0)
        return ::testing::AssertionFailure() << "run " << number << " is not a whole run";
    const uint64_t calls = lastRead.number + (lastRead.bytes == firstRead.bytes ? 1 : 0);
    const uint64_t fileSize = DigitsOf(size);
    const std::vector<std::wstring> expected = {std::to_wstring(number),
                                                path.substr(std::wcslen(expected::kPathPrefix)),
                                                std::to_wstring(fileSize),
                                                std::to_wstring(firstRead.bytes),
                                                std::to_wstring(calls),
                                                std::to_wstring(ms),
                                                fields[6],
                                                L"Read to the end"};
    for (size_t i = 0; i < expected.size(); ++i)
        if (fields[i] != expected[i])
            return ::testing::AssertionFailure()
                   << "run " << number << ", field " << i + 1 << ": "
                   << ::testing::PrintToString(fields[i]) << ", the log says "
                   << ::testing::PrintToString(expected[i]);
    // The rate is the clock's, which the milliseconds round down: between the bytes over one
    // more millisecond and over those milliseconds, to the hundredth. None under a millisecond.
    if (ms == 0)
        return fields[6].empty() ? ::testing::AssertionSuccess()
                                 : ::testing::AssertionFailure()
                                       << "a rate for a run under a millisecond: "
                                       << ::testing::PrintToString(fields[6]);
    const std::vector<std::wstring> parts = Split(fields[6], L".");
    if (parts.size() != 2 || parts[1].size() != 2 || parts[0].empty())
        return ::testing::AssertionFailure()
               << "rate " << ::testing::PrintToString(fields[6]) << " has not two decimals";
    const double rate = static_cast<double>(DigitsOf(parts[0])) + DigitsOf(parts[1]) / 100.0;
    const double fastest = static_cast<double>(fileSize) / static_cast<double>(ms) / 1000;
    const double slowest = static_cast<double>(fileSize) / static_cast<double>(ms + 1) / 1000;
    if (rate > fastest + 0.005 || rate < slowest - 0.005)
        return ::testing::AssertionFailure() << "rate " << rate << " outside " << slowest << " to "
                                             << fastest << " for " << ms << " ms";
    return ::testing::AssertionSuccess();
}

TEST_F(RunsTableTest, CopyRunsAndSaveRunsAsGiveEachRunAsItsLinesSayIt) {
    ASSERT_EQ(mRuns.size(), 3u);
    ASSERT_TRUE(LeaveOnClipboard(kHeldClipboardText));
    ASSERT_TRUE(ClickLineWithMouse(P(), EndOf(2)));
    ASSERT_TRUE(ChooseWithKeys(L'R'));
    ASSERT_TRUE(P().WaitIdle());
    const std::optional<std::wstring> copied = ClipboardText();
    ASSERT_TRUE(copied.has_value());
    EXPECT_TRUE(ClipboardHoldsOnlyTheText(*copied)) << "an earlier owner's content is left";

    // A header, a row per run, each ended by CR LF.
    std::vector<std::wstring> rows = Split(*copied, L"\r\n");
    ASSERT_EQ(rows.size(), 5u) << ::testing::PrintToString(*copied);
    EXPECT_EQ(rows.back(), L"");
    EXPECT_EQ(rows[0], L"Run\tFile\tFile size (bytes)\tBuffer size (bytes)\tRead calls\tElapsed "
                       L"(ms)\tMB/s (1 MB = 1000000 bytes)\tEnded");
    for (size_t i = 0; i < mRuns.size(); ++i) {
        SCOPED_TRACE(i + 1);
        EXPECT_TRUE(RowSaysWhatTheLogSays(P(), mRuns[i], i + 1, rows[i + 1]));
    }
    // What the runs were: the small file a cluster at a time, then both a megabyte at a time.
    EXPECT_EQ(Split(rows[1], L"\t")[3], std::to_wstring(mCluster));
    EXPECT_EQ(Split(rows[2], L"\t")[3], std::to_wstring(kMegabyte));
    EXPECT_EQ(Split(rows[2], L"\t")[1].find(L"large.bin"), Split(rows[2], L"\t")[1].size() - 9);
    EXPECT_EQ(Split(rows[3], L"\t")[1].find(L"small.bin"), Split(rows[3], L"\t")[1].size() - 9);
    EXPECT_TRUE(CommandEndedWithoutDialog(P()));

    // Save runs as: the dialog suggests a name of its own kind, and the file holds the same
    // table as UTF-8 after its mark.
    ASSERT_TRUE(ChooseWithKeys(L'U'));
    HWND dialog = P().WaitForDialog();
    ASSERT_TRUE(IsOpenDialog(dialog)) << "no save dialog";
    EXPECT_EQ(Program::WindowTextOf(dialog), L"Save the runs as");
    EXPECT_EQ(Program::WindowTextOf(GetDlgItem(dialog, kFileNameBox)), L"runs.tsv");
    const std::wstring target = mFolder.Path() + L"timings.tsv";
    SendTo(GetDlgItem(dialog, kFileNameBox), WM_SETTEXT, 0,
           reinterpret_cast<LPARAM>(target.c_str()));
    ASSERT_TRUE(WaitUntil([&] { return GetForegroundWindow() == dialog; }, 5000));
    dev::Press(VK_RETURN);
    ASSERT_TRUE(WaitUntil([&] { return !IsWindow(dialog); }, 10000));
    EXPECT_TRUE(CommandEndedWithoutDialog(P()));
    EXPECT_EQ(FileBytes(target), "\xEF\xBB\xBF" + Utf8(*copied));
    EXPECT_EQ(LogCount(P()), EndOf(2) + 1) << "the log changed";
}

// The save dialog's box of file types, and its label.
constexpr int kFileTypeBox = 0x470;
constexpr int kFileTypeLabel = 0x441;

// A name typed without an extension is given the table's own, as the suggested name has it,
// not the log's: under the table's file type, and under all files, chosen with the keys of the
// type box's label and Down.
TEST_F(RunsTableTest, SaveRunsAsGivesANameTypedBareTheTablesExtension) {
    struct Case {
        const wchar_t* name;
        bool allFiles;
    };
    for (const Case& c : {Case{L"timings", false}, Case{L"everything", true}}) {
        SCOPED_TRACE(c.allFiles ? "all files" : "the table's files");
        ASSERT_TRUE(ClickLineWithMouse(P(), EndOf(2)));
        ASSERT_TRUE(ChooseWithKeys(L'U'));
        HWND dialog = P().WaitForDialog();
        ASSERT_TRUE(IsOpenDialog(dialog)) << "no save dialog";
        if (c.allFiles) {
            HWND types = GetDlgItem(dialog, kFileTypeBox);
            const std::wstring label = Program::WindowTextOf(GetDlgItem(dialog, kFileTypeLabel));
            const size_t mark = label.find(L'&');
            ASSERT_LT(mark + 1, label.size()) << "no access key in the file type's label";
            ASSERT_TRUE(WaitUntil([&] { return GetForegroundWindow() == dialog; }, 5000));
            dev::PressWith(VK_MENU, static_cast<WORD>(towupper(label[mark + 1])));
            dev::Press(VK_DOWN);
            ASSERT_TRUE(WaitUntil([&] { return SendTo(types, CB_GETCURSEL) == 1; }, 5000))
                << "all files was not chosen";
        }
        TypeIntoDialog(dialog, mFolder.Path() + c.name);
        ASSERT_TRUE(WaitUntil([&] { return !IsWindow(dialog); }, 10000));
        EXPECT_TRUE(CommandEndedWithoutDialog(P()));
        const std::wstring saved = mFolder.Path() + c.name;
        EXPECT_NE(GetFileAttributesW((saved + L".tsv").c_str()), INVALID_FILE_ATTRIBUTES)
            << "saved under another name";
        EXPECT_EQ(GetFileAttributesW((saved + L".txt").c_str()), INVALID_FILE_ATTRIBUTES)
            << "saved with the log's extension";
    }
}

// A copy of the runs that another program's hold refuses, and a save of them onto a read-only
// file: each message names the runs, not the log.
TEST_F(RunsTableTest, RunsThatCannotBeCopiedOrSavedAreNamedInTheMessage) {
    ASSERT_TRUE(ClickLineWithMouse(P(), EndOf(2)));
    ASSERT_TRUE(LeaveOnClipboard(kHeldClipboardText));
    {
        ClipboardHolder holder;
        ASSERT_TRUE(holder.Holds());
        ASSERT_TRUE(ChooseWithKeys(L'R'));
        HWND box = P().WaitForDialog();
        ASSERT_NE(box, nullptr) << "no message for the failed copy";
        EXPECT_EQ(Program::DialogText(box),
                  expected::RunsCopyFailedKeptPrompt(ERROR_ACCESS_DENIED));
        Program::Answer(box, IDOK);
    }
    EXPECT_TRUE(CommandEndedWithoutDialog(P()));
    EXPECT_TRUE(ClipboardHoldsWhatWasLeft(kHeldClipboardText));

    const std::wstring target = mFolder.WriteFile(L"locked.tsv", 10);
    ASSERT_FALSE(target.empty());
    ASSERT_TRUE(SetFileAttributesW(target.c_str(), FILE_ATTRIBUTE_READONLY));
    ASSERT_TRUE(ClickLineWithMouse(P(), EndOf(2)));
    ASSERT_TRUE(ChooseWithKeys(L'U'));
    HWND dialog = P().WaitForDialog();
    ASSERT_TRUE(IsOpenDialog(dialog)) << "no save dialog";
    ASSERT_TRUE(SaveOver(dialog, target));
    HWND box = P().WaitForDialog();
    SetFileAttributesW(target.c_str(), FILE_ATTRIBUTE_NORMAL);
    ASSERT_NE(box, nullptr) << "no message for the failed save";
    EXPECT_TRUE(IsRetryCancelBox(box, expected::RunsSaveFailedPrompt(ERROR_ACCESS_DENIED)));
    Program::Answer(box, IDCANCEL);
    EXPECT_TRUE(CommandEndedWithoutDialog(P()));
}

// Sets the user's decimal separator that programs started from now on use, and puts the old
// one back.
class UserDecimalSeparator {
  public:
    explicit UserDecimalSeparator(const std::wstring& separator) {
        if (RegCreateKeyExW(HKEY_CURRENT_USER, L"Control Panel\\International", 0, nullptr, 0,
                            KEY_QUERY_VALUE | KEY_SET_VALUE, nullptr, &mKey,
                            nullptr) != ERROR_SUCCESS) {
            mKey = nullptr;
            return;
        }
        DWORD size = sizeof mOld - sizeof(wchar_t);
        DWORD type = 0;
        mHadValue = RegQueryValueExW(mKey, kValue, nullptr, &type, reinterpret_cast<BYTE*>(mOld),
                                     &size) == ERROR_SUCCESS &&
                    type == REG_SZ;
        mOldSize = size;
        mSet = RegSetValueExW(
                   mKey, kValue, 0, REG_SZ, reinterpret_cast<const BYTE*>(separator.c_str()),
                   static_cast<DWORD>((separator.size() + 1) * sizeof(wchar_t))) == ERROR_SUCCESS;
    }
    ~UserDecimalSeparator() {
        if (!mKey)
            return;
        if (mHadValue)
            RegSetValueExW(mKey, kValue, 0, REG_SZ, reinterpret_cast<const BYTE*>(mOld), mOldSize);
        else
            RegDeleteValueW(mKey, kValue);
        RegCloseKey(mKey);
    }
    UserDecimalSeparator(const UserDecimalSeparator&) = delete;
    UserDecimalSeparator& operator=(const UserDecimalSeparator&) = delete;

    bool Set() const { return mSet; }

  private:
    static constexpr const wchar_t* kValue = L"sDecimal";
    HKEY mKey = nullptr;
    wchar_t mOld[16] = {};
    DWORD mOldSize = 0;
    bool mHadValue = false;
    bool mSet = false;
};

// The runs of a program started where the user's decimal separator is a comma: set before the
// program starts, and put back after it.
class RunsWithACommaTest : public RunsTableTest {
  protected:
    UserDecimalSeparator mSeparator{L","};
};

// The table's rates are written with the user's decimal separator, and no other.
TEST_F(RunsWithACommaTest, CopyRunsWritesEachRateWithTheUsersDecimalSeparator) {
    ASSERT_TRUE(mSeparator.Set());
    ASSERT_TRUE(ClickLineWithMouse(P(), EndOf(2)));
    ASSERT_TRUE(ChooseWithKeys(L'R'));
    ASSERT_TRUE(P().WaitIdle());
    const std::optional<std::wstring> copied = ClipboardText();
    ASSERT_TRUE(copied.has_value());
    const std::vector<std::wstring> rows = Split(*copied, L"\r\n");
    ASSERT_EQ(rows.size(), 5u) << ::testing::PrintToString(*copied);
    for (size_t i = 1; i <= mRuns.size(); ++i) {
        SCOPED_TRACE(i);
        const std::vector<std::wstring> fields = Split(rows[i], L"\t");
        ASSERT_EQ(fields.size(), 8u);
        const std::wstring& rate = fields[6];
        ASSERT_GT(expected::ElapsedMs(LogLineAt(P(), EndOf(i - 1))), 0) << "no rate to look at";
        ASSERT_GE(rate.size(), 4u) << ::testing::PrintToString(rate);
        EXPECT_EQ(rate[rate.size() - 3], L',') << ::testing::PrintToString(rate);
        EXPECT_EQ(rate.find(L'.'), std::wstring::npos) << ::testing::PrintToString(rate);
    }
}

TEST_F(RunsTableTest, CtrlUpAndCtrlDownGoFromRunToRunAndStopAtBothEnds) {
    ASSERT_EQ(mRuns.size(), 3u);
    // From the last run's end: Ctrl+Down has nowhere to go, Ctrl+Up goes to the run before.
    ASSERT_TRUE(ClickLineWithMouse(P(), EndOf(2)));
    dev::PressWith(VK_CONTROL, VK_DOWN);
    dev::PressWith(VK_CONTROL, VK_UP);
    EXPECT_EQ(SelectionBecomes(EndOf(1)), EndOf(1));
    // From inside a run, Ctrl+Up goes to the end of the run before it.
    dev::Press(VK_UP);
    EXPECT_EQ(SelectionBecomes(EndOf(1) - 1), EndOf(1) - 1);
    dev::PressWith(VK_CONTROL, VK_UP);
    EXPECT_EQ(SelectionBecomes(EndOf(0)), EndOf(0));
    // At the first run's end Ctrl+Up moves nothing: the next Ctrl+Down goes to the second run's
    // end, not back to the first's.
    dev::PressWith(VK_CONTROL, VK_UP);
    dev::PressWith(VK_CONTROL, VK_DOWN);
    EXPECT_EQ(SelectionBecomes(EndOf(1)), EndOf(1));
    // From inside a run, Ctrl+Down goes to its own end.
    dev::Press(VK_HOME);
    EXPECT_EQ(SelectionBecomes(0), 0) << "Home is the list's own";
    dev::PressWith(VK_CONTROL, VK_DOWN);
    EXPECT_EQ(SelectionBecomes(EndOf(0)), EndOf(0));
    // The list's own keys keep their meaning.
    dev::Press(VK_END);
    EXPECT_EQ(SelectionBecomes(EndOf(2)), EndOf(2)) << "End is the list's own";
    dev::Press(VK_PRIOR);
    WaitUntil([&] { return SendTo(List(), LB_GETCURSEL) < EndOf(2); }, 5000);
    EXPECT_LT(SendTo(List(), LB_GETCURSEL), EndOf(2)) << "Page Up is the list's own";
    EXPECT_TRUE(CommandEndedWithoutDialog(P()));
    EXPECT_EQ(LogCount(P()), EndOf(2) + 1) << "the log changed";
}

} // namespace
} // namespace corvale::testing
