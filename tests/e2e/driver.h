// Drives the real program from another process, as a user would: finds its window and
// controls, presses buttons, answers its message boxes and its open dialog.
#pragma once

#include <windows.h>

#include <functional>
#include <string>
#include <vector>

#include "app/layout.h"
#include "tests/support/clipboard.h"

namespace corvale::testing {

// Waits up to timeoutMs for condition, checking every few milliseconds.
bool WaitUntil(const std::function<bool()>& condition, DWORD timeoutMs = 10000);

// Waits until the thread that owns main has handled every message posted to it before the
// call, and what those posted in turn: a message box they opened is then on the screen.
bool WaitQueueHandled(HWND main, DWORD timeoutMs = 10000);

class Program {
  public:
    // Starts the program with extra environment entries ("NAME=value") and waits for its
    // main window. Started() tells whether it appeared.
    explicit Program(const std::vector<std::wstring>& environment = {});
    ~Program(); // ends the program if it still runs, and waits for it
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    bool Started() const { return mMain != nullptr; }
    HWND Main() const { return mMain; }
    HWND Control(ControlId id) const;
    DWORD ProcessId() const { return mPi.dwProcessId; }
    DWORD ThreadId() const { return mPi.dwThreadId; }
    HANDLE Process() const { return mPi.hProcess; }

    std::wstring Text(ControlId id) const;
    bool Enabled(ControlId id) const;
    bool Checked(ControlId id) const;
    std::vector<std::wstring> Log() const;
    std::vector<std::wstring> ComboItems() const;
    int ComboSelection() const;
    // The control that holds the keyboard focus in the program (a combo box's edit part
    // reports as the combo box).
    HWND Focus() const;
    bool FocusIs(ControlId id) const;

    // Presses a button or check box the way the mouse does (posted, so the call does not
    // wait for the command).
    void Click(ControlId id) const;
    // Types a text into the size box (replaces its text).
    void SetSizeText(const std::wstring& text) const;
    // A key pressed in the control that holds the focus.
    void PressKey(UINT virtualKey) const;
    // An access key: Alt and the letter, through the program's dialog manager.
    void PressAccessKey(wchar_t letter) const;
    // A key pressed with modifier (VK_CONTROL, VK_SHIFT) held, as the program's GetKeyState
    // sees it, in target or else the control that holds the focus; returns once the program
    // has handled it.
    bool PressKeyWith(UINT modifier, UINT virtualKey, HWND target = nullptr) const;

    // The program's popup menu while it is shown (class #32768), or null after timeoutMs.
    HWND WaitForMenu(DWORD timeoutMs = 10000) const;

    // A button's click notification posted straight to the window: the command runs with
    // the focus left where it is.
    void PostCommand(ControlId id) const;

    // Message boxes and dialogs of the program: top-level windows of its class #32770.
    HWND WaitForDialog(DWORD timeoutMs = 10000) const;
    // Once the program has handled everything sent its way, no dialog of it is shown.
    bool NoDialog() const;
    static std::wstring DialogText(HWND dialog); // the prompt (the static with the most text)
    static std::wstring WindowTextOf(HWND window);
    static bool HasButton(HWND dialog, int id);
    static void Answer(HWND dialog, int buttonId);
    // The open dialog: types the path into its file-name box and presses Open.
    static void ChooseFile(HWND dialog, const std::wstring& path);

    // The program ends within timeoutMs; its exit code then.
    bool WaitForExit(DWORD timeoutMs = 10000) const;
    bool Running() const;

    // Waits until the program has handled everything posted to it (WaitQueueHandled).
    bool WaitIdle(DWORD timeoutMs = 10000) const;

    // Saves a picture of the main window as a BMP file.
    bool SaveScreenshot(const std::wstring& path) const;

  private:
    PROCESS_INFORMATION mPi{};
    HWND mMain = nullptr;
};

// The path of the program under test, and a folder for test output.
std::wstring ProgramPath();
std::wstring OutputFolder();
// A top-level window as the screen shows it, saved as a bitmap file.
bool SaveWindowScreenshot(HWND window, const std::wstring& path);

// Opens a file through the program's open dialog and waits until the read button is enabled.
// Returns false when no open dialog appeared or the file did not open.
bool OpenThroughDialog(Program& program, const std::wstring& path);

} // namespace corvale::testing

namespace corvale::testing {

// A message sent to one of the program's windows and its answer; -2 when the program does not
// answer in time (told apart from LB_ERR and CB_ERR).
LRESULT SendTo(HWND window, UINT msg, WPARAM wParam = 0, LPARAM lParam = 0, DWORD timeoutMs = 5000);

// The log's line count (LB_GETCOUNT), or -1 when the program does not answer.
int LogCount(const Program& program);
// One line of the log, read with LB_GETTEXTLEN and LB_GETTEXT; empty when there is none.
std::wstring LogLineAt(const Program& program, int index);

// The pixels of a rectangle of a device context, as 0x00RRGGBB values, row by row from the
// top.
std::vector<DWORD> DcPixels(HDC source, int x, int y, int w, int h);

// Whether the log has grown past linesBefore and its last line is an elapsed-time line.
bool RunEnded(const Program& program, int linesBefore = 0);
// A line past linesBefore that no run writes (an elapsed-time line the test cannot read
// among them), said; empty while the last line is one a run writes.
std::wstring UnreadableRunLine(const Program& program, int linesBefore = 0);

// A window's client area as the screen shows it.
struct ScreenPicture {
    int width = 0;
    int height = 0;
    std::vector<COLORREF> pixels; // row by row from the top
    COLORREF At(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
};
ScreenPicture CaptureClient(HWND window);

} // namespace corvale::testing
