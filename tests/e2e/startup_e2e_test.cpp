// The program as it starts and ends, driven through its window: the start-up state, the
// layout, the tab order, the single-instance check, the refused and the accepted closes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cwctype>
#include <iterator>
#include <memory>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "tests/e2e/devices.h"
#include "tests/e2e/driver.h"
#include "tests/e2e/expected_texts.h"
#include "tests/support/temp_folder.h"
#include "tests/support/test_texts.h"
#include "tests/support/unix_shell.h"
#include "text/number_format.h"

namespace corvale::testing {
namespace {

const Texts& T() {
    return ProgramTexts();
}

const char* NameOf(ControlId id) {
    switch (id) {
    case kLstTest:
        return "lstTest";
    case kLblBufferSize:
        return "lblBufferSize";
    case kCmbBufferSize:
        return "cmbBufferSize";
    case kBtnFreeBuffer:
        return "btnFreeBuffer";
    case kChkUnicode:
        return "chkUnicode";
    case kChkByPassErrors:
        return "chkByPassErrors";
    case kLblTotalPhysicalMemory:
        return "lblTotalPhysicalMemory";
    case kLblAvailablePhysicalMemory:
        return "lblAvailablePhysicalMemory";
    case kBtnSelectFile:
        return "btnSelectFile";
    case kBtnUpdateMemoryStats:
        return "btnUpdateMemoryStats";
    case kChkRedo:
        return "chkRedo";
    case kBtnByeBye:
        return "btnByeBye";
    case kBtnReadFile:
        return "btnReadFile";
    }
    return "?";
}

std::string Narrow(const std::wstring& text) {
    std::string out;
    for (wchar_t c : text)
        out += c < 128 ? static_cast<char>(c) : '?';
    return out;
}

std::wstring ClassOf(HWND window) {
    wchar_t name[64] = {};
    GetClassNameW(window, name, ARRAYSIZE(name));
    return name;
}

struct Dpi {
    int x, y;
};

// The resolution the window is drawn at.
Dpi WindowDpi(HWND window) {
    HDC dc = GetDC(window);
    const Dpi dpi{GetDeviceCaps(dc, LOGPIXELSX), GetDeviceCaps(dc, LOGPIXELSY)};
    ReleaseDC(window, dc);
    return dpi;
}

// twips at dpi, to the nearest pixel.
int Pixels(int twips, int dpi) {
    return MulDiv(twips, dpi, 1440);
}

// Where each control belongs, in twips from the client area's top left corner.
struct Place {
    ControlId id;
    int left, top, width, height;
};

const Place kPlaces[] = {
    {kLstTest, 135, 120, 7935, 2595},
    {kLblBufferSize, 135, 3060, 1455, 255},
    {kCmbBufferSize, 1620, 3000, 2175, 315},
    {kBtnFreeBuffer, 3960, 3000, 1095, 375},
    {kChkUnicode, 5685, 2880, 2295, 375},
    {kChkByPassErrors, 5685, 3240, 2295, 375},
    {kLblTotalPhysicalMemory, 135, 3480, 3930, 255},
    {kLblAvailablePhysicalMemory, 135, 3840, 3930, 255},
    {kBtnSelectFile, 4320, 3840, 1095, 495},
    {kBtnUpdateMemoryStats, 953, 4200, 2295, 375},
    {kChkRedo, 4320, 4320, 1095, 375},
    {kBtnByeBye, 5760, 4200, 1095, 495},
    {kBtnReadFile, 6960, 4200, 1095, 495},
};
constexpr int kClientWidth = 8205, kClientHeight = 4845;

// A control's rectangle relative to the main window's client area.
RECT RectInClient(HWND main, HWND control) {
    RECT r{};
    GetWindowRect(control, &r);
    MapWindowPoints(nullptr, main, reinterpret_cast<POINT*>(&r), 2);
    return r;
}

// The letter after the access-key marker of a caption.
wchar_t AccessKeyOf(const std::wstring& caption) {
    const size_t marker = caption.find(L'&');
    return marker == std::wstring::npos || marker + 1 >= caption.size() ? L'\0'
                                                                        : caption[marker + 1];
}

// Presses Tab until the focus is on target (or every control has been passed).
bool TabTo(const Program& program, ControlId target) {
    for (int i = 0; i <= kControlCount && !program.FocusIs(target); ++i) {
        HWND before = program.Focus();
        program.PressKey(VK_TAB);
        WaitUntil([&] { return program.Focus() != before; }, 3000);
    }
    return program.FocusIs(target);
}

// The icon control of a message box.
HWND IconOf(HWND box) {
    for (HWND child = GetWindow(box, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        const LONG style = GetWindowLongW(child, GWL_STYLE);
        if (ClassOf(child) == L"Static" && (style & SS_TYPEMASK) == SS_ICON &&
            IsWindowVisible(child))
            return child;
    }
    return nullptr;
}

// Whether the message box shows the given system icon now: its icon control's pixels equal
// the icon drawn here on the control's background colour.
bool ShowsIconNow(HWND box, LPCWSTR iconName) {
    HWND control = IconOf(box);
    if (!control)
        return false;
    RECT r{};
    GetWindowRect(control, &r);
    const int w = r.right - r.left, h = r.bottom - r.top;
    if (w <= 0 || h <= 0)
        return false;
    HDC screen = GetDC(nullptr);
    const std::vector<DWORD> shown = DcPixels(screen, r.left, r.top, w, h);

    HDC memory = CreateCompatibleDC(screen);
    HBITMAP canvas = CreateCompatibleBitmap(screen, w, h);
    HGDIOBJ old = SelectObject(memory, canvas);
    const DWORD corner = shown[0];
    HBRUSH background =
        CreateSolidBrush(RGB(corner >> 16 & 0xFF, corner >> 8 & 0xFF, corner & 0xFF));
    RECT all{0, 0, w, h};
    FillRect(memory, &all, background);
    DeleteObject(background);
    DrawIconEx(memory, 0, 0, LoadIconW(nullptr, iconName), w, h, 0, nullptr, DI_NORMAL);
    const std::vector<DWORD> expected = DcPixels(memory, 0, 0, w, h);
    SelectObject(memory, old);
    DeleteObject(canvas);
    DeleteDC(memory);
    ReleaseDC(nullptr, screen);
    return shown == expected;
}

// The box's paint reaches the screen a moment after the box is shown, later on a loaded
// machine: the icon is looked for until it shows, for five seconds at most.
bool ShowsIcon(HWND box, LPCWSTR iconName) {
    return WaitUntil([&] { return ShowsIconNow(box, iconName); }, 5000);
}

// What a message box of the program shows, and how it sits over its window.
struct BoxSeen {
    std::wstring title, text;
    HWND owner = nullptr;
    bool hasOk = false, hasCancel = false, informationIcon = false;
};

BoxSeen Inspect(HWND box) {
    BoxSeen seen;
    seen.title = Program::WindowTextOf(box);
    seen.text = Program::DialogText(box);
    seen.owner = GetWindow(box, GW_OWNER);
    seen.hasOk = Program::HasButton(box, IDOK);
    seen.hasCancel = Program::HasButton(box, IDCANCEL);
    seen.informationIcon = ShowsIcon(box, IDI_INFORMATION);
    return seen;
}

// The state of the window that a user sees, to tell that nothing changed.
struct Snapshot {
    HWND main = nullptr;
    RECT frame{};
    std::wstring caption;
    std::vector<std::wstring> texts;
    std::vector<bool> enabled, checked;
    std::vector<std::wstring> presets, log;
    int selection = -1;
    bool mainEnabled = false;

    bool operator==(const Snapshot& o) const {
        return main == o.main && EqualRect(&frame, &o.frame) && caption == o.caption &&
               texts == o.texts && enabled == o.enabled && checked == o.checked &&
               presets == o.presets && log == o.log && selection == o.selection &&
               mainEnabled == o.mainEnabled;
    }
};

Snapshot Take(const Program& program) {
    Snapshot s;
    s.main = program.Main();
    GetWindowRect(s.main, &s.frame);
    s.caption = Program::WindowTextOf(s.main);
    for (const ControlPlace& place : ControlsInTabOrder()) {
        s.texts.push_back(program.Text(place.id));
        s.enabled.push_back(program.Enabled(place.id));
        s.checked.push_back(program.Checked(place.id));
    }
    s.presets = program.ComboItems();
    s.log = program.Log();
    s.selection = program.ComboSelection();
    s.mainEnabled = IsWindowEnabled(s.main) != FALSE;
    return s;
}

struct WindowSearch {
    DWORD pid;
    const std::wstring* className;
    bool visibleOnly;
    HWND found;
};

BOOL CALLBACK FindWindowOf(HWND window, LPARAM param) {
    auto* search = reinterpret_cast<WindowSearch*>(param);
    DWORD pid = 0;
    GetWindowThreadProcessId(window, &pid);
    if (pid == search->pid && ClassOf(window) == *search->className &&
        (!search->visibleOnly || IsWindowVisible(window))) {
        search->found = window;
        return FALSE;
    }
    return TRUE;
}

// A copy of the program started while another runs. It never shows its window, so the
// driver's Program (which waits for the window) does not fit.
class SecondCopy {
  public:
    SecondCopy() {
        std::wstring exe = ProgramPath();
        std::wstring commandLine = L"\"" + exe + L"\"";
        STARTUPINFOW si{};
        si.cb = sizeof si;
        mStarted = CreateProcessW(exe.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0,
                                  nullptr, nullptr, &si, &mPi) != FALSE;
    }
    ~SecondCopy() {
        if (!mStarted)
            return;
        if (WaitForSingleObject(mPi.hProcess, 0) == WAIT_TIMEOUT) {
            TerminateProcess(mPi.hProcess, 1);
            WaitForSingleObject(mPi.hProcess, 10000);
        }
        CloseHandle(mPi.hThread);
        CloseHandle(mPi.hProcess);
    }
    SecondCopy(const SecondCopy&) = delete;
    SecondCopy& operator=(const SecondCopy&) = delete;

    bool Started() const { return mStarted; }
    DWORD ProcessId() const { return mPi.dwProcessId; }

    // Its top-level window of the given class, visible or not.
    HWND WaitForWindow(const std::wstring& className, bool visibleOnly, DWORD timeoutMs) const {
        WindowSearch search{mPi.dwProcessId, &className, visibleOnly, nullptr};
        WaitUntil(
            [&] {
                search.found = nullptr;
                EnumWindows(FindWindowOf, reinterpret_cast<LPARAM>(&search));
                return search.found != nullptr;
            },
            timeoutMs);
        return search.found;
    }

    bool WaitForExit(DWORD timeoutMs, DWORD& exitCode) const {
        if (WaitForSingleObject(mPi.hProcess, timeoutMs) != WAIT_OBJECT_0)
            return false;
        return GetExitCodeProcess(mPi.hProcess, &exitCode) != FALSE;
    }

  private:
    PROCESS_INFORMATION mPi{};
    bool mStarted = false;
};

// The application's title, as the program's string table holds it.
std::wstring ApplicationTitle() {
    HMODULE exe = LoadLibraryExW(ProgramPath().c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
    if (!exe)
        return std::wstring();
    wchar_t title[128] = {};
    LoadStringW(exe, 101, title, ARRAYSIZE(title));
    FreeLibrary(exe);
    return title;
}

// The program started and its window shown with the focus where it starts.
class StartupState : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(program.Started()) << "the main window did not appear";
        ASSERT_TRUE(WaitUntil([&] { return program.FocusIs(kBtnByeBye); }, 5000))
            << "the focus is not on btnByeBye after start-up";
    }
    Program program;
};

TEST_F(StartupState, CaptionsPresetsChecksEnabledStatesAndMemory) {
    EXPECT_EQ(Program::WindowTextOf(program.Main()), expected::kCaption);

    const struct {
        ControlId id;
        const wchar_t* caption;
    } captions[] = {
        {kLblBufferSize, expected::kCptBufferSize},
        {kBtnFreeBuffer, expected::kCptFreeBuffer},
        {kChkUnicode, expected::kCptUnicode},
        {kChkByPassErrors, expected::kCptByPassErrors},
        {kBtnSelectFile, expected::kCptSelectFile},
        {kBtnUpdateMemoryStats, expected::kCptUpdateMemory},
        {kChkRedo, expected::kCptRedo},
        {kBtnByeBye, expected::kCptExit},
        {kBtnReadFile, expected::kCptReadButton},
    };
    for (const auto& c : captions)
        EXPECT_EQ(program.Text(c.id), c.caption) << NameOf(c.id);

    const std::vector<std::wstring> presets(std::begin(expected::kPresets),
                                            std::end(expected::kPresets));
    EXPECT_EQ(program.ComboItems(), presets);
    EXPECT_EQ(program.ComboSelection(), 3);
    EXPECT_EQ(program.Text(kCmbBufferSize), presets[3]);

    EXPECT_TRUE(program.Checked(kChkByPassErrors));
    EXPECT_TRUE(program.Checked(kChkUnicode));
    EXPECT_FALSE(program.Checked(kChkRedo));
    for (const ControlPlace& place : ControlsInTabOrder()) {
        const bool disabledAtStart = place.id == kBtnReadFile || place.id == kChkRedo;
        EXPECT_EQ(program.Enabled(place.id), !disabledAtStart) << NameOf(place.id);
        EXPECT_TRUE(IsWindowVisible(program.Control(place.id))) << NameOf(place.id);
    }
    EXPECT_TRUE(program.Log().empty());

    // The memory figures: the total is the system's, grouped the locale's way; the
    // available one is a grouped figure no larger than the total.
    MEMORYSTATUSEX status{};
    status.dwLength = sizeof status;
    ASSERT_TRUE(GlobalMemoryStatusEx(&status));
    EXPECT_EQ(program.Text(kLblTotalPhysicalMemory),
              expected::kTotalMemory +
                  expected::Grouped(static_cast<uint64_t>(status.ullTotalPhys)));
    const std::wstring lead = expected::kAvailableMemory;
    const std::wstring available = program.Text(kLblAvailablePhysicalMemory);
    ASSERT_EQ(available.substr(0, lead.size()), lead);
    const std::wstring figure = available.substr(lead.size());
    uint64_t value = 0;
    for (wchar_t c : figure)
        if (iswdigit(c))
            value = value * 10 + static_cast<uint64_t>(c - L'0');
    EXPECT_GT(value, 0u);
    EXPECT_LE(value, static_cast<uint64_t>(status.ullTotalPhys));
    EXPECT_EQ(figure, expected::Grouped(value)) << "not a grouped whole number";

    ASSERT_TRUE(program.WaitIdle());
    // Both labels are painted in the colour of title-bar text, inside their border (a spot
    // at the right end, which the figures do not reach).
    const DWORD captionText = GetSysColor(COLOR_CAPTIONTEXT);
    const DWORD expectedPixel =
        GetRValue(captionText) << 16 | GetGValue(captionText) << 8 | GetBValue(captionText);
    for (ControlId label : {kLblTotalPhysicalMemory, kLblAvailablePhysicalMemory}) {
        RECT r{};
        GetWindowRect(program.Control(label), &r);
        // Read until the paint has reached the screen, for five seconds at most.
        DWORD spot = 0;
        WaitUntil(
            [&] {
                HDC screen = GetDC(nullptr);
                spot = DcPixels(screen, r.right - 4, (r.top + r.bottom) / 2, 1, 1)[0];
                ReleaseDC(nullptr, screen);
                return spot == expectedPixel;
            },
            5000);
        EXPECT_EQ(spot, expectedPixel) << NameOf(label);
    }
    EXPECT_TRUE(program.SaveScreenshot(OutputFolder() + L"corvale-window.bmp"));
}

TEST_F(StartupState, ControlsSitAtTheirTwipsPositions) {
    HWND main = program.Main();
    const Dpi dpi = WindowDpi(main);

    RECT client{};
    GetClientRect(main, &client);
    EXPECT_EQ(client.right - client.left, Pixels(kClientWidth, dpi.x));
    EXPECT_EQ(client.bottom - client.top, Pixels(kClientHeight, dpi.y));

    ASSERT_EQ(ARRAYSIZE(kPlaces), static_cast<size_t>(kControlCount));
    for (const Place& place : kPlaces) {
        HWND control = program.Control(place.id);
        ASSERT_NE(control, nullptr) << NameOf(place.id);
        const RECT r = RectInClient(main, control);
        EXPECT_EQ(r.left, Pixels(place.left, dpi.x)) << NameOf(place.id);
        EXPECT_EQ(r.top, Pixels(place.top, dpi.y)) << NameOf(place.id);
        EXPECT_EQ(r.right - r.left, Pixels(place.width, dpi.x)) << NameOf(place.id);
        // A combo box reports only its edit part, whose height the system sets.
        if (place.id != kCmbBufferSize) {
            EXPECT_EQ(r.bottom - r.top, Pixels(place.height, dpi.y)) << NameOf(place.id);
        }
    }

    // Fixed single border, no minimise or maximise box, centred on the screen.
    const LONG style = GetWindowLongW(main, GWL_STYLE);
    EXPECT_TRUE(style & WS_CAPTION);
    EXPECT_TRUE(style & WS_SYSMENU);
    EXPECT_FALSE(style & WS_THICKFRAME);
    EXPECT_FALSE(style & WS_MINIMIZEBOX);
    EXPECT_FALSE(style & WS_MAXIMIZEBOX);
    RECT frame{};
    GetWindowRect(main, &frame);
    EXPECT_NEAR((frame.left + frame.right) / 2.0, GetSystemMetrics(SM_CXSCREEN) / 2.0, 1.0);
    EXPECT_NEAR((frame.top + frame.bottom) / 2.0, GetSystemMetrics(SM_CYSCREEN) / 2.0, 1.0);

    // The log keeps its lines in the order they come and scrolls sideways.
    HWND log = program.Control(kLstTest);
    const LONG logStyle = GetWindowLongW(log, GWL_STYLE);
    EXPECT_FALSE(logStyle & LBS_SORT);
    EXPECT_TRUE(logStyle & WS_HSCROLL);
    // Its width in pixels and 5000 more.
    const int extent = Pixels(7935, dpi.x) + 5000;
    DWORD_PTR got = 0;
    EXPECT_TRUE(WaitUntil(
        [&] {
            SendMessageTimeoutW(log, LB_GETHORIZONTALEXTENT, 0, 0, SMTO_NORMAL, 5000, &got);
            return static_cast<int>(got) == extent;
        },
        3000))
        << "horizontal extent " << got << ", expected " << extent;
}

TEST_F(StartupState, TabMovesThroughTheTabOrderSkippingDisabledControls) {
    const ControlId order[] = {kBtnSelectFile, kLstTest,       kChkByPassErrors,
                               kChkUnicode,    kBtnFreeBuffer, kBtnUpdateMemoryStats,
                               kCmbBufferSize, kBtnByeBye};
    for (ControlId next : order) {
        HWND before = program.Focus();
        program.PressKey(VK_TAB);
        ASSERT_TRUE(WaitUntil([&] { return program.Focus() != before; }, 3000))
            << "Tab did not move the focus towards " << NameOf(next);
        ASSERT_TRUE(program.FocusIs(next)) << "expected the focus on " << NameOf(next);
    }
    // Leaving the size box ran its check, which accepted the preset without a message.
    EXPECT_TRUE(program.NoDialog());
    EXPECT_TRUE(program.Running());
}

TEST(StartupSecondCopy, IsRefusedWithAMessageAndLeavesTheFirstUntouched) {
    Program first;
    ASSERT_TRUE(first.Started());
    ASSERT_TRUE(WaitUntil([&] { return first.FocusIs(kBtnByeBye); }, 5000));
    ASSERT_TRUE(first.WaitIdle());
    const Snapshot before = Take(first);

    const std::wstring title = ApplicationTitle();
    ASSERT_FALSE(title.empty()) << "the program holds no application title";

    SecondCopy second;
    ASSERT_TRUE(second.Started());
    HWND box = second.WaitForWindow(L"#32770", true, 20000);
    ASSERT_NE(box, nullptr) << "the second copy showed no message";
    const BoxSeen seen = Inspect(box);
    EXPECT_EQ(seen.text, title + expected::kAlreadyRunning);
    EXPECT_EQ(seen.title, expected::kAlreadyRunningTitle);
    EXPECT_TRUE(seen.hasOk);
    EXPECT_FALSE(seen.hasCancel);
    EXPECT_TRUE(seen.informationIcon);
    // Owned by the second copy's own (never shown) window.
    ASSERT_NE(seen.owner, nullptr);
    DWORD ownerPid = 0;
    GetWindowThreadProcessId(seen.owner, &ownerPid);
    EXPECT_EQ(ownerPid, second.ProcessId());
    EXPECT_EQ(ClassOf(seen.owner), T().txtWindowClass);
    EXPECT_FALSE(IsWindowVisible(seen.owner));

    // While the box shows, the first copy shows nothing and still answers.
    EXPECT_TRUE(first.NoDialog());

    Program::Answer(box, IDOK);
    DWORD exitCode = 1;
    ASSERT_TRUE(second.WaitForExit(10000, exitCode)) << "the second copy did not end";
    EXPECT_EQ(exitCode, 0u);

    EXPECT_TRUE(first.Running());
    EXPECT_TRUE(first.NoDialog());
    EXPECT_TRUE(Take(first) == before) << "the first copy's window changed";
}

// A refused copy lets go of the single-instance hold before its message: with its box still
// up and the first copy gone, a third copy starts as the only one.
TEST(StartupSecondCopy, RefusedCopyWithItsMessageUpLetsTheNextStart) {
    auto first = std::make_unique<Program>();
    ASSERT_TRUE(first->Started());
    SecondCopy second;
    ASSERT_TRUE(second.Started());
    HWND refusal = second.WaitForWindow(L"#32770", true, 20000);
    ASSERT_NE(refusal, nullptr) << "the second copy showed no message";

    first->Click(kBtnByeBye);
    ASSERT_TRUE(first->WaitForExit()) << "the first copy did not end";
    first.reset();
    ASSERT_TRUE(IsWindowVisible(refusal)) << "the second copy's message went";

    SecondCopy third;
    ASSERT_TRUE(third.Started());
    HWND main = nullptr, box = nullptr;
    WaitUntil(
        [&] {
            main = third.WaitForWindow(T().txtWindowClass, true, 0);
            box = third.WaitForWindow(L"#32770", true, 0);
            return main != nullptr || box != nullptr;
        },
        20000);
    EXPECT_EQ(box, nullptr) << "refused: " << ::testing::PrintToString(Program::DialogText(box));
    EXPECT_NE(main, nullptr) << "the third copy showed no window";
    EXPECT_TRUE(IsWindowVisible(refusal));

    Program::Answer(refusal, IDOK);
    DWORD exitCode = 1;
    ASSERT_TRUE(second.WaitForExit(10000, exitCode)) << "the second copy did not end";
    EXPECT_EQ(exitCode, 0u);
}

// A click on the close box, with the mouse as the user's hand moves it, in front. A click on
// the title bar comes first, so that two of these in a row are not one double click. The
// pointer is on the window before the clicks and the program has taken in what the display
// said of it: a window that appeared or went under the resting pointer (the window at its
// start, the message before) has the display report the pointer where it rested, and that
// report, taken in late, would move the pointer off the close box between its press and
// its release.
bool ClickTheCloseBox(const Program& p) {
    if (!devices::BringToFront(p))
        return false;
    const POINT title = devices::TitleBarPoint(p.Main());
    devices::MoveTo(title);
    if (!p.WaitIdle())
        return false;
    devices::ClickAt(title);
    devices::ClickAt(devices::CloseBoxPoint(p.Main()));
    return true;
}

// Closing the window other than through the exit button is refused with the message, each
// time it is asked; the box is owned by the window, and the focus comes back where it was
// (the cases run one after the other in the same window).
TEST_F(StartupState, CloseFromTheWindowIsRefusedAndTheFocusComesBack) {
    const struct {
        const char* how;
        ControlId focus;             // where the focus is moved before the close
        bool (*ask)(const Program&); // false: the request could not be made
    } cases[] = {
        // Pressed twice: a message for each press, and only one.
        {"close box", kBtnUpdateMemoryStats, ClickTheCloseBox},
        {"close box again", kChkUnicode, ClickTheCloseBox},
        {"close command", kBtnSelectFile,
         [](const Program& p) {
             return PostMessageW(p.Main(), WM_SYSCOMMAND, SC_CLOSE, 0) != FALSE;
         }},
        {"Alt+F4", kChkByPassErrors,
         [](const Program& p) {
             if (!devices::BringToFront(p))
                 return false;
             devices::PressWith(VK_MENU, VK_F4);
             return true;
         }},
    };
    const std::wstring expectedText = expected::kUseExit;
    HWND main = program.Main();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        ASSERT_TRUE(TabTo(program, c.focus)) << "could not move the focus to " << NameOf(c.focus);
        ASSERT_TRUE(program.WaitIdle());
        ASSERT_TRUE(c.ask(program)) << "the window did not come to the front";
        HWND box = program.WaitForDialog(5000);
        ASSERT_NE(box, nullptr) << "no message";
        const BoxSeen seen = Inspect(box);
        EXPECT_EQ(seen.text, expectedText) << Narrow(seen.text);
        EXPECT_EQ(seen.title, expected::kUseExitTitle);
        EXPECT_TRUE(seen.hasOk);
        EXPECT_FALSE(seen.hasCancel);
        EXPECT_TRUE(seen.informationIcon);
        EXPECT_EQ(seen.owner, main);
        EXPECT_FALSE(IsWindowEnabled(main)) << "the window is usable under its message";

        Program::Answer(box, IDOK);
        EXPECT_TRUE(program.Running());
        EXPECT_TRUE(IsWindow(main));
        EXPECT_TRUE(WaitUntil([&] { return IsWindowEnabled(main) != FALSE; }, 3000));
        EXPECT_TRUE(WaitUntil([&] { return program.FocusIs(c.focus); }, 3000))
            << "the focus did not come back to " << NameOf(c.focus);
        EXPECT_TRUE(program.NoDialog()) << "a second message followed";
    }
    EXPECT_TRUE(program.Checked(kChkByPassErrors));
    EXPECT_TRUE(program.Checked(kChkUnicode));
}

// The ways the program ends: its exit button (by mouse or access key), and the system's end of
// the session. A close another program asks for is refused as the close box is.
struct EndCase {
    const char* name;
    void (*ask)(const Program&);
};

const EndCase kEndCases[] = {
    {"ExitButton", [](const Program& p) { p.Click(kBtnByeBye); }},
    {"ExitAccessKey",
     [](const Program& p) {
         p.PressAccessKey(static_cast<wchar_t>(towlower(AccessKeyOf(expected::kCptExit))));
     }},
    {"EndOfSession",
     [](const Program& p) {
         DWORD_PTR mayEnd = 0;
         EXPECT_TRUE(
             SendMessageTimeoutW(p.Main(), WM_QUERYENDSESSION, 0, 0, SMTO_NORMAL, 5000, &mayEnd));
         EXPECT_NE(mayEnd, 0u) << "the program refused the end of the session";
         DWORD_PTR unused = 0;
         SendMessageTimeoutW(p.Main(), WM_ENDSESSION, TRUE, 0, SMTO_NORMAL, 5000, &unused);
     }},
};

void PrintTo(const EndCase& c, std::ostream* os) {
    *os << c.name;
}

class StartupExit : public ::testing::TestWithParam<EndCase> {};

TEST_P(StartupExit, EndsTheProgramWithoutAMessage) {
    ASSERT_NE(AccessKeyOf(expected::kCptExit), L'\0') << "the exit caption has no access key";
    Program program;
    ASSERT_TRUE(program.Started());
    ASSERT_TRUE(WaitUntil([&] { return program.FocusIs(kBtnByeBye); }, 5000));
    GetParam().ask(program);
    HWND box = nullptr;
    WaitUntil([&] { return !program.Running() || (box = program.WaitForDialog(0)) != nullptr; });
    ASSERT_EQ(box, nullptr) << "a message showed: " << Narrow(Program::DialogText(box));
    ASSERT_TRUE(program.WaitForExit(5000)) << "the program still runs";
    DWORD exitCode = 1;
    ASSERT_TRUE(GetExitCodeProcess(program.Process(), &exitCode));
    EXPECT_EQ(exitCode, 0u);
}

INSTANTIATE_TEST_SUITE_P(Ways, StartupExit, ::testing::ValuesIn(kEndCases),
                         [](const ::testing::TestParamInfo<EndCase>& info) {
                             return std::string(info.param.name);
                         });

// The Windows version Wine reports to the program alone (the prefix's per-program setting,
// so the test itself and other programs keep theirs), put back as it was when the test ends.
class ProgramSystemVersion {
  public:
    explicit ProgramSystemVersion(const wchar_t* version) {
        std::wstring exe = ProgramPath();
        mKeyPath = L"Software\\Wine\\AppDefaults\\" + exe.substr(exe.find_last_of(L"\\/") + 1);
        HKEY key = nullptr;
        DWORD disposition = 0;
        if (RegCreateKeyExW(HKEY_CURRENT_USER, mKeyPath.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS,
                            nullptr, &key, &disposition) != ERROR_SUCCESS)
            return;
        mCreatedKey = disposition == REG_CREATED_NEW_KEY;
        wchar_t old[64] = {};
        DWORD type = 0, size = sizeof old - sizeof old[0];
        mHadValue = RegQueryValueExW(key, L"Version", nullptr, &type, reinterpret_cast<BYTE*>(old),
                                     &size) == ERROR_SUCCESS &&
                    type == REG_SZ;
        if (mHadValue)
            mOldValue = old;
        const DWORD bytes = static_cast<DWORD>((wcslen(version) + 1) * sizeof(wchar_t));
        mSet = RegSetValueExW(key, L"Version", 0, REG_SZ, reinterpret_cast<const BYTE*>(version),
                              bytes) == ERROR_SUCCESS;
        RegCloseKey(key);
    }
    ~ProgramSystemVersion() {
        HKEY key = nullptr;
        if (RegOpenKeyExW(HKEY_CURRENT_USER, mKeyPath.c_str(), 0, KEY_ALL_ACCESS, &key) !=
            ERROR_SUCCESS)
            return;
        if (mHadValue)
            RegSetValueExW(key, L"Version", 0, REG_SZ,
                           reinterpret_cast<const BYTE*>(mOldValue.c_str()),
                           static_cast<DWORD>((mOldValue.size() + 1) * sizeof(wchar_t)));
        else
            RegDeleteValueW(key, L"Version");
        RegCloseKey(key);
        if (mCreatedKey)
            RegDeleteKeyW(HKEY_CURRENT_USER, mKeyPath.c_str());
    }
    ProgramSystemVersion(const ProgramSystemVersion&) = delete;
    ProgramSystemVersion& operator=(const ProgramSystemVersion&) = delete;

    bool Set() const { return mSet; }

  private:
    std::wstring mKeyPath, mOldValue;
    bool mCreatedKey = false, mHadValue = false, mSet = false;
};

// Below major version 5 the program says it needs a newer system and ends without showing
// its window.
TEST(StartupSystemVersion, Nt4IsRefusedWithAMessageAndTheProgramEnds) {
    ProgramSystemVersion version(L"nt40");
    ASSERT_TRUE(version.Set()) << "could not set the program's Windows version";
    SecondCopy program; // the only copy: it shows no window either
    ASSERT_TRUE(program.Started());
    HWND box = program.WaitForWindow(L"#32770", true, 20000);
    ASSERT_NE(box, nullptr) << "no message on a Windows NT 4.0 system";
    const BoxSeen seen = Inspect(box);
    EXPECT_EQ(seen.text, L"This program needs Windows NT 5.0 or later.");
    EXPECT_EQ(seen.title, L"System too old");
    EXPECT_TRUE(seen.hasOk);
    EXPECT_FALSE(seen.hasCancel);
    EXPECT_TRUE(seen.informationIcon);
    ASSERT_NE(seen.owner, nullptr);
    EXPECT_EQ(ClassOf(seen.owner), T().txtWindowClass);
    EXPECT_FALSE(IsWindowVisible(seen.owner)) << "the window showed on a system it refuses";

    Program::Answer(box, IDOK);
    DWORD exitCode = 1;
    ASSERT_TRUE(program.WaitForExit(10000, exitCode)) << "the program did not end";
    EXPECT_EQ(exitCode, 0u);
}

class StartupOnNt5 : public ::testing::TestWithParam<const wchar_t*> {};

// Windows 2000 and XP: the program starts as anywhere else.
TEST_P(StartupOnNt5, StartsNormally) {
    ProgramSystemVersion version(GetParam());
    ASSERT_TRUE(version.Set()) << "could not set the program's Windows version";
    Program program;
    ASSERT_TRUE(program.Started()) << "the main window did not appear";
    ASSERT_TRUE(WaitUntil([&] { return program.FocusIs(kBtnByeBye); }, 5000));
    EXPECT_EQ(Program::WindowTextOf(program.Main()), T().txtFormCaption);
    EXPECT_TRUE(program.NoDialog());
    EXPECT_EQ(program.ComboSelection(), 3);
    program.Click(kBtnByeBye);
    ASSERT_TRUE(program.WaitForExit(5000)) << "the program still runs";
}

INSTANTIATE_TEST_SUITE_P(Versions, StartupOnNt5, ::testing::Values(L"win2k", L"winxp"),
                         [](const ::testing::TestParamInfo<const wchar_t*>& info) {
                             return Narrow(info.param);
                         });

// The pixels of an icon drawn at its size on a white ground.
std::vector<DWORD> IconPixels(HICON icon, int size) {
    HDC screen = GetDC(nullptr);
    HDC memory = CreateCompatibleDC(screen);
    HBITMAP canvas = CreateCompatibleBitmap(screen, size, size);
    HGDIOBJ old = SelectObject(memory, canvas);
    RECT all{0, 0, size, size};
    FillRect(memory, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    DrawIconEx(memory, 0, 0, icon, size, size, 0, nullptr, DI_NORMAL);
    std::vector<DWORD> pixels = DcPixels(memory, 0, 0, size, size);
    SelectObject(memory, old);
    DeleteObject(canvas);
    DeleteDC(memory);
    ReleaseDC(nullptr, screen);
    return pixels;
}

// The program carries an icon of its own, drawn at 16, 32 and 48 pixels in full colour and at
// 16 and 32 in 256 colours, and not the system's plain application icon.
TEST(StartupIcon, TheProgramHoldsItsOwnIconAtThreeSizes) {
    HMODULE exe = LoadLibraryExW(ProgramPath().c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
    ASSERT_NE(exe, nullptr);
    HRSRC group = FindResourceW(exe, MAKEINTRESOURCEW(1), MAKEINTRESOURCEW(14)); // RT_GROUP_ICON
    ASSERT_NE(group, nullptr) << "no icon group 1 in the program";
    // The group: a 6-byte header, then one 14-byte entry per image (width first).
    const auto* bytes = static_cast<const BYTE*>(LockResource(LoadResource(exe, group)));
    ASSERT_NE(bytes, nullptr);
    const int count = bytes[4] | bytes[5] << 8;
    ASSERT_LE(static_cast<DWORD>(6 + 14 * count), SizeofResource(exe, group));
    // Width and bits a pixel of each image.
    std::vector<std::pair<int, int>> images;
    for (int i = 0; i < count; ++i)
        images.emplace_back(bytes[6 + 14 * i], bytes[6 + 14 * i + 6] | bytes[6 + 14 * i + 7] << 8);
    std::sort(images.begin(), images.end());
    EXPECT_EQ(images,
              (std::vector<std::pair<int, int>>{{16, 8}, {16, 32}, {32, 8}, {32, 32}, {48, 32}}));

    HICON system = LoadIconW(nullptr, IDI_APPLICATION);
    for (int size : {16, 32, 48}) {
        SCOPED_TRACE(size);
        HICON own = static_cast<HICON>(
            LoadImageW(exe, MAKEINTRESOURCEW(1), IMAGE_ICON, size, size, LR_DEFAULTCOLOR));
        ASSERT_NE(own, nullptr);
        const std::vector<DWORD> pixels = IconPixels(own, size);
        EXPECT_NE(pixels, IconPixels(system, size)) << "the system's application icon";
        EXPECT_NE(std::count(pixels.begin(), pixels.end(), 0x00FFFFFFu),
                  static_cast<std::ptrdiff_t>(pixels.size()))
            << "nothing drawn";
        DestroyIcon(own);
    }
    FreeLibrary(exe);
}

// The full-colour image of the program's icon group 1 of the given width, as the resources
// hold it: 32-bit pixels (0xAARRGGBB) from the top row down. Empty when there is none.
std::vector<DWORD> ResourceIconImage(HMODULE exe, int width) {
    HRSRC group = FindResourceW(exe, MAKEINTRESOURCEW(1), MAKEINTRESOURCEW(14)); // RT_GROUP_ICON
    if (!group)
        return {};
    const auto* entries = static_cast<const BYTE*>(LockResource(LoadResource(exe, group)));
    const int count = entries[4] | entries[5] << 8;
    for (int i = 0; i < count; ++i) {
        const BYTE* entry = entries + 6 + 14 * i;
        if (entry[0] != width)
            continue;
        const WORD id = static_cast<WORD>(entry[12] | entry[13] << 8);
        HRSRC image = FindResourceW(exe, MAKEINTRESOURCEW(id), MAKEINTRESOURCEW(3)); // RT_ICON
        if (!image)
            return {};
        const auto* header =
            static_cast<const BITMAPINFOHEADER*>(LockResource(LoadResource(exe, image)));
        if (header->biWidth != width)
            return {};
        if (header->biBitCount != 32)
            continue; // the 256-colour image of that width
        // The colour rows are stored from the bottom up, after the header.
        const auto* rows =
            reinterpret_cast<const DWORD*>(reinterpret_cast<const BYTE*>(header) + header->biSize);
        std::vector<DWORD> pixels;
        for (int y = width - 1; y >= 0; --y)
            pixels.insert(pixels.end(), rows + y * width, rows + (y + 1) * width);
        return pixels;
    }
    return {};
}

// The icons Wine handed to X for a top-level window (its _NET_WM_ICON property), read with
// xprop: width and pixels of each. Empty when it could not be read.
std::vector<std::pair<int, std::vector<DWORD>>> IconsGivenToX(HWND window) {
    const auto xid = reinterpret_cast<ULONG_PTR>(GetPropW(window, L"__wine_x11_whole_window"));
    TempFolder folder;
    const std::wstring out = UnixPath(folder.Path() + L"icon.txt");
    if (!xid || out.empty())
        return {};
    const std::wstring script = L"xprop -id " + std::to_wstring(xid) +
                                L" -notype 32c _NET_WM_ICON > '" + out + L".part' && mv '" + out +
                                L".part' '" + out + L"'";
    if (!StartUnixShell(script))
        return {};
    const std::wstring path = folder.Path() + L"icon.txt";
    if (!WaitUntil([&] { return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES; },
                   10000))
        return {};
    std::string text;
    HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                              0, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return {};
    char chunk[65536];
    DWORD got = 0;
    while (ReadFile(file, chunk, sizeof chunk, &got, nullptr) && got > 0)
        text.append(chunk, got);
    CloseHandle(file);

    // "_NET_WM_ICON = w, h, pixels..., w, h, pixels..."
    std::vector<DWORD> numbers;
    const size_t equals = text.find('=');
    if (equals == std::string::npos)
        return {};
    for (size_t i = equals + 1; i < text.size();) {
        if (!isdigit(static_cast<unsigned char>(text[i]))) {
            ++i;
            continue;
        }
        unsigned long long value = 0;
        while (i < text.size() && isdigit(static_cast<unsigned char>(text[i])))
            value = value * 10 + static_cast<unsigned>(text[i++] - '0');
        numbers.push_back(static_cast<DWORD>(value));
    }
    std::vector<std::pair<int, std::vector<DWORD>>> icons;
    for (size_t i = 0; i + 2 <= numbers.size();) {
        const size_t w = numbers[i], h = numbers[i + 1];
        if (w == 0 || w != h || i + 2 + w * h > numbers.size())
            return {};
        icons.emplace_back(
            static_cast<int>(w),
            std::vector<DWORD>(numbers.begin() + static_cast<std::ptrdiff_t>(i + 2),
                               numbers.begin() + static_cast<std::ptrdiff_t>(i + 2 + w * h)));
        i += 2 + w * h;
    }
    return icons;
}

// The window shows the program's own icon: the large and the small one that the system
// hands on (to X here) are the program's 32- and 16-pixel images, pixel for pixel.
TEST(StartupIcon, TheWindowShowsTheProgramsIcon) {
    Program program;
    ASSERT_TRUE(program.Started());
    const auto icons = IconsGivenToX(program.Main());
    ASSERT_FALSE(icons.empty()) << "could not read the window's icons";
    HMODULE exe = LoadLibraryExW(ProgramPath().c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
    ASSERT_NE(exe, nullptr);
    std::vector<int> widths;
    for (const auto& icon : icons) {
        SCOPED_TRACE(icon.first);
        widths.push_back(icon.first);
        const std::vector<DWORD> own = ResourceIconImage(exe, icon.first);
        ASSERT_FALSE(own.empty()) << "the program has no image of that size";
        EXPECT_TRUE(icon.second == own) << "the window's icon is not the program's";
    }
    FreeLibrary(exe);
    std::sort(widths.begin(), widths.end());
    EXPECT_EQ(widths, (std::vector<int>{16, 32}));
}

} // namespace
} // namespace corvale::testing
