#include <gtest/gtest.h>

#include <windows.h>

#include <commdlg.h>

#include <string>
#include <vector>

#include "win/file_dialog.h"

namespace corvale {
namespace {

FileDialogSetup PlainSetup(const std::wstring& initialName, size_t pathLength) {
    FileDialogSetup setup;
    setup.filter = std::wstring(L"Text\0*.txt\0All\0*.*\0\0", 21);
    setup.title = L"Title";
    setup.flags = OFN_PATHMUSTEXIST;
    setup.initialName = initialName;
    setup.pathLength = pathLength;
    return setup;
}

std::wstring BufferText(const std::vector<wchar_t>& file) {
    return std::wstring(file.data());
}

// The name the dialog starts with sits in the path buffer before a NUL, cut where the buffer
// has no room for both.
TEST(FileDialogRecord, TheInitialNameFitsBeforeItsNul) {
    struct Case {
        std::wstring name;
        size_t length;
        std::wstring inBuffer;
    };
    const Case cases[] = {
        {L"", 8, L""},
        {L"runs.tsv", 32768, L"runs.tsv"},
        {L"1234567", 8, L"1234567"},
        {L"12345678", 8, L"1234567"},
    };
    for (const Case& c : cases) {
        const FileDialogSetup setup = PlainSetup(c.name, c.length);
        std::vector<wchar_t> file;
        const OPENFILENAMEW record = FileDialogRecord(setup, file);
        EXPECT_EQ(file.size(), c.length);
        EXPECT_EQ(record.nMaxFile, c.length);
        EXPECT_EQ(record.lpstrFile, file.data());
        EXPECT_EQ(BufferText(file), c.inBuffer) << c.length;
    }
}

// The record the dialogs take on both architectures, which point into the setup.
TEST(FileDialogRecord, PointsIntoTheSetupAndAddsNoExtensionUnlessGiven) {
    FileDialogSetup setup = PlainSetup(L"", MAX_PATH);
    std::vector<wchar_t> file;
    OPENFILENAMEW record = FileDialogRecord(setup, file);
    EXPECT_EQ(record.lStructSize, DWORD{OPENFILENAME_SIZE_VERSION_400W});
    EXPECT_EQ(record.lpstrFilter, setup.filter.c_str());
    EXPECT_EQ(record.lpstrTitle, setup.title.c_str());
    EXPECT_EQ(record.Flags, DWORD{OFN_PATHMUSTEXIST});
    EXPECT_EQ(record.lpstrDefExt, nullptr);
    setup.defaultExtension = L"txt";
    record = FileDialogRecord(setup, file);
    EXPECT_EQ(record.lpstrDefExt, setup.defaultExtension.c_str());
}

// What the dialog showed once it was up: its name box, and whether it came up at all.
struct Shown {
    bool up = false;
    std::wstring name;
};
Shown* gShown = nullptr;

// Notes the name box once the dialog is ready, then cancels it, as its Cancel button would.
UINT_PTR CALLBACK CancelWhenUp(HWND child, UINT msg, WPARAM, LPARAM lParam) {
    if (msg == WM_NOTIFY && reinterpret_cast<const NMHDR*>(lParam)->code == CDN_INITDONE) {
        HWND dialog = GetParent(child);
        wchar_t name[MAX_PATH] = {};
        CommDlg_OpenSave_GetSpec(dialog, name, ARRAYSIZE(name));
        gShown->up = true;
        gShown->name = name;
        PostMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
    }
    return 0;
}

// Each dialog takes the record as the system of this architecture lays it out: it comes up,
// showing the initial name, and is cancelled without an error.
TEST(FileDialogRecord, BothDialogsTakeTheRecordAndShowTheInitialName) {
    for (const bool save : {false, true}) {
        FileDialogSetup setup = PlainSetup(L"start.txt", 32768);
        setup.flags |= OFN_EXPLORER | OFN_ENABLEHOOK;
        std::vector<wchar_t> file;
        OPENFILENAMEW record = FileDialogRecord(setup, file);
        record.lpfnHook = &CancelWhenUp;
        Shown shown;
        gShown = &shown;
        const BOOL chosen = save ? GetSaveFileNameW(&record) : GetOpenFileNameW(&record);
        gShown = nullptr;
        EXPECT_FALSE(chosen) << save;
        EXPECT_EQ(CommDlgExtendedError(), 0u) << save;
        EXPECT_TRUE(shown.up) << save;
        EXPECT_EQ(shown.name, L"start.txt") << save;
    }
}

} // namespace
} // namespace corvale
