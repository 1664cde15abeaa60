#include <gtest/gtest.h>

#include <windows.h>

#include <optional>
#include <string>
#include <vector>

#include "compare/compare_picture.h"
#include "compare/compare_window.h"
#include "compare/comparison.h"
#include "log/log_model.h"
#include "memory/memory_status.h"
#include "tests/support/clipboard.h"
#include "tests/support/test_texts.h"
#include "text/number_format.h"
#include "win/clipboard.h"
#include "win/nt5_functions.h"

namespace corvale {
namespace {

using testing::ClipboardFormats;
using testing::ClipboardHolder;
using testing::ClipboardHoldsWhatWasLeft;
using testing::ClipboardText;
using testing::LeaveOnClipboard;

// Three runs at each of three sizes, one of them short.
void AddRuns(LogModel& log) {
    const int32_t sizes[] = {4096, 65536, 1048576};
    for (int round = 0; round < 3; ++round) {
        for (const int32_t size : sizes) {
            log.BeginRun(L"Z:\\data\\compare.bin", 300000000, size);
            log.AddRead(1, static_cast<uint32_t>(size));
            log.EndRun(60 - size / 65536 - round, (60 - size / 65536 - round) / 1000.0, 2,
                       300000000);
        }
    }
    log.BeginRun(L"Z:\\data\\compare.bin", 300000000, 4096);
    log.AddRead(1, 4096);
    log.AddShortRead(4096, 300000000);
    log.EndRun(1, 0.001, 2, 4096);
}

// A plain top-level window of this thread to own the comparison.
class Owner {
  public:
    Owner()
        : mWindow(CreateWindowExW(0, L"STATIC", L"owner", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 10, 10,
                                  300, 200, nullptr, nullptr, nullptr, nullptr)) {}
    ~Owner() {
        if (mWindow)
            DestroyWindow(mWindow);
    }
    HWND get() const { return mWindow; }

  private:
    HWND mWindow;
};

void PumpAll() {
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
}

// Ctrl+C as the window's keys see it: Control down in this thread's keyboard state.
void PressCopy(HWND window) {
    BYTE keys[256] = {};
    GetKeyboardState(keys);
    const BYTE before = keys[VK_CONTROL];
    keys[VK_CONTROL] = 0x80;
    SetKeyboardState(keys);
    SendMessageW(window, WM_KEYDOWN, 'C', 0);
    keys[VK_CONTROL] = before;
    SetKeyboardState(keys);
}

class CompareWindowTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The machine's memory, which the cache's note is about.
        ASSERT_EQ(LoadNt5Functions(
                      {t.txtSystemLibrary, t.txtFileSizeFunction, t.txtMemoryStatusFunction}),
                  L"");
        AddRuns(log);
        compare.Show(owner.get(), GetModuleHandleW(nullptr));
        ASSERT_NE(compare.Window(), nullptr);
        PumpAll();
    }

    const Texts& t = testing::ProgramTexts();
    LogModel log;
    Owner owner;
    CompareWindow compare{t, log};
};

// Owned by the main window: above it, no taskbar button of its own, titled from the table; a
// second Show brings the same window back rather than a second one.
TEST_F(CompareWindowTest, OwnedTitledAndOneOnly) {
    HWND window = compare.Window();
    EXPECT_EQ(GetWindow(window, GW_OWNER), owner.get());
    EXPECT_EQ(GetWindowLongPtrW(window, GWL_EXSTYLE) & WS_EX_APPWINDOW, 0);
    EXPECT_NE(GetWindowLongPtrW(window, GWL_STYLE) & WS_THICKFRAME, 0) << "not resizable";
    wchar_t title[200] = {};
    GetWindowTextW(window, title, ARRAYSIZE(title));
    EXPECT_EQ(title, t.txtCompareTitle);
    compare.Show(owner.get(), GetModuleHandleW(nullptr));
    EXPECT_EQ(compare.Window(), window);
    // Esc closes it; its owner stays.
    SendMessageW(window, WM_KEYDOWN, VK_ESCAPE, 0);
    EXPECT_FALSE(IsWindow(window));
    EXPECT_EQ(compare.Window(), nullptr);
    EXPECT_TRUE(IsWindow(owner.get()));
}

// The copy: a metafile drawn to the window's size, a bitmap of it, and the comparison's text,
// all in one opening, in place of what the clipboard held.
TEST_F(CompareWindowTest, CopyPutsThePictureAndTheText) {
    ASSERT_TRUE(LeaveOnClipboard(testing::kHeldClipboardText));
    PressCopy(compare.Window());

    const std::vector<UINT> formats = ClipboardFormats();
    for (const UINT format : {UINT{CF_ENHMETAFILE}, UINT{CF_DIB}, UINT{CF_UNICODETEXT}})
        EXPECT_NE(std::find(formats.begin(), formats.end(), format), formats.end())
            << "format " << format;
    EXPECT_EQ(std::find(formats.begin(), formats.end(), testing::EarlierOwnersFormat()),
              formats.end())
        << "an earlier owner's format left beside the copy";

    LocaleCompareNumbers numbers(t);
    MemoryStatus memory;
    memory.Refresh();
    const std::optional<std::wstring> copied = ClipboardText();
    EXPECT_EQ(copied, ComparisonText(CompareRuns(log, memory.TotalPhys()), t, numbers,
                                     LocaleDecimalSeparator()));
    // A file of 300 MB, below this machine's memory: the cache's note is there.
    EXPECT_NE(copied.value_or(L"").find(t.txtCacheNote), std::wstring::npos);

    RECT client{};
    GetClientRect(compare.Window(), &client);
    ASSERT_TRUE(OpenClipboard(nullptr));
    auto metafile = static_cast<HENHMETAFILE>(GetClipboardData(CF_ENHMETAFILE));
    ENHMETAHEADER header{};
    ASSERT_TRUE(metafile && GetEnhMetaFileHeader(metafile, sizeof header, &header));
    HDC screen = GetDC(nullptr);
    const int frameWidth =
        MulDiv(header.rclFrame.right - header.rclFrame.left, GetDeviceCaps(screen, HORZRES),
               GetDeviceCaps(screen, HORZSIZE) * 100);
    const int frameHeight =
        MulDiv(header.rclFrame.bottom - header.rclFrame.top, GetDeviceCaps(screen, VERTRES),
               GetDeviceCaps(screen, VERTSIZE) * 100);
    // Played back, it covers its frame and draws nothing outside it.
    EXPECT_NEAR(frameWidth, client.right, 2);
    EXPECT_GT(frameHeight, 0);
    EXPECT_EQ(header.rclBounds.left, 0);
    EXPECT_EQ(header.rclBounds.top, 0);
    EXPECT_NEAR(header.rclBounds.right + 1, client.right, 2);
    EXPECT_NEAR(header.rclBounds.bottom + 1, frameHeight, 2);
    HANDLE dib = GetClipboardData(CF_DIB);
    ASSERT_NE(dib, nullptr);
    const auto* info = static_cast<const BITMAPINFOHEADER*>(GlobalLock(dib));
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->biWidth, client.right);
    EXPECT_NEAR(info->biHeight, frameHeight, 2);
    GlobalUnlock(dib);
    CloseClipboard();
    ReleaseDC(nullptr, screen);
}

// Another program holds the clipboard open: nothing of it changes, and the copy says so.
TEST(CompareClipboard, AHeldClipboardIsLeftAsItWas) {
    ASSERT_TRUE(LeaveOnClipboard(testing::kHeldClipboardText));
    const Owner owner;
    ClipboardHolder holder;
    ASSERT_TRUE(holder.Holds());
    std::vector<ClipboardItem> items;
    items.push_back(TextItem(L"compared"));
    items.push_back(TextItem(L"again"));
    const ClipboardPut put = PutClipboardItems(owner.get(), items);
    EXPECT_FALSE(put.done);
    EXPECT_FALSE(put.emptied);
    EXPECT_NE(put.error, 0u);
    EXPECT_NE(items[0].Handle(), nullptr) << "an item the clipboard never took was lost";
}

TEST(CompareClipboard, HeldClipboardKeepsWhatWasLeft) {
    ASSERT_TRUE(LeaveOnClipboard(testing::kHeldClipboardText));
    const Owner owner;
    {
        ClipboardHolder holder;
        ASSERT_TRUE(holder.Holds());
        std::vector<ClipboardItem> items;
        items.push_back(TextItem(L"compared"));
        PutClipboardItems(owner.get(), items);
    }
    EXPECT_TRUE(ClipboardHoldsWhatWasLeft(testing::kHeldClipboardText));
}

// During a run: disabled, deaf to what would start a loop or close it, and painting nothing;
// after it, enabled and showing the run that ended.
TEST_F(CompareWindowTest, ARunLeavesItDisabledAndUnpaintedThenShowsTheRun) {
    HWND window = compare.Window();
    compare.BeginRun();
    EXPECT_FALSE(IsWindowEnabled(window));
    SendMessageW(window, WM_SYSCOMMAND, SC_CLOSE, 0);
    SendMessageW(window, WM_CLOSE, 0, 0);
    SendMessageW(window, WM_KEYDOWN, VK_ESCAPE, 0);
    EXPECT_TRUE(IsWindow(window)) << "closed during a run";

    // A paint during the run leaves the area as it was: here, a colour nothing else draws.
    HDC dc = GetDC(window);
    const RECT corner{0, 0, 4, 4};
    HBRUSH marker = CreateSolidBrush(RGB(1, 2, 3));
    FillRect(dc, &corner, marker);
    InvalidateRect(window, nullptr, TRUE);
    UpdateWindow(window);
    EXPECT_EQ(GetPixel(dc, 1, 1), RGB(1, 2, 3)) << "painted during a run";

    log.BeginRun(L"Z:\\data\\other.bin", 300000000, 4096);
    log.AddRead(1, 4096);
    log.EndRun(100, 0.1, 2, 300000000);
    compare.EndRun();
    EXPECT_TRUE(IsWindowEnabled(window));
    UpdateWindow(window);
    EXPECT_NE(GetPixel(dc, 1, 1), RGB(1, 2, 3)) << "not painted after the run";
    ReleaseDC(window, dc);
    DeleteObject(marker);

    PressCopy(window);
    const std::optional<std::wstring> text = ClipboardText();
    ASSERT_TRUE(text.has_value());
    EXPECT_NE(text->find(L"Z:\\data\\other.bin\t4096\t1\t"), std::wstring::npos)
        << "the run that ended is not shown";
}

} // namespace
} // namespace corvale
