/*
 * Runs the program as a separate process and works it from outside with window messages. The
 * Program constructor starts it and keeps its handles in mPi and its main window in mMain, from
 * which the other methods look up controls by id. Texts and states are mostly read with
 * SendMessageTimeoutW, so a hanging program costs a bounded wait, while clicks, keys and commands
 * are posted, so a modal box they open does not block the test. A posted message is not yet
 * handled when the call returns, so a caller needs WaitIdle, WaitForDialog or WaitUntil before it
 * reads the outcome.
 */
#include "tests/e2e/driver.h"

#include "tests/e2e/expected_texts.h"
#include "tests/e2e/start_again.h"

#include <cstdio>
#include <cstring>
#include <map>

#include "tests/support/test_texts.h"

namespace corvale::testing {

// The constructor hands StartsAgain raw GetLastError codes, so the build stops if this constant
// ever differs from the system's.
static_assert(kInternalError == ERROR_INTERNAL_ERROR);

namespace {

// Each byte becomes one wide character of the same value, with no code page involved. The step
// through unsigned char matters where char is signed: byte 0xE9 would otherwise widen to 0xFFE9.
std::wstring Widen(const char* text) {
    std::wstring out;
    for (const char* p = text; *p; ++p)
        out += static_cast<wchar_t>(static_cast<unsigned char>(*p));
    return out;
}

// A path from the build, which under Wine is a Unix path on drive Z:.
std::wstring ToWindowsPath(const char* built) {
    // /build/app.exe becomes Z:\build\app.exe; a path that starts with a drive letter only has its
    // slashes turned.
    std::wstring path = Widen(built);
    if (!path.empty() && path[0] == L'/')
        path = L"Z:" + path;
    for (auto& c : path)
        if (c == L'/')
            c = L'\\';
    return path;
}

std::wstring ClassOf(HWND window) {
    // A class name longer than 63 characters is cut to fit. The zeroed buffer makes a failed call,
    // as for a window just destroyed, come back as an empty string.
    wchar_t name[64] = {};
    GetClassNameW(window, name, ARRAYSIZE(name));
    return name;
}

// A shown top-level window of the program's process, of one of the system's classes: dialogs
// and message boxes (#32770), popup menus (#32768).
struct SystemWindowSearch {
    DWORD pid;
    const wchar_t* className;
    HWND found;
};

BOOL CALLBACK FindSystemWindow(HWND window, LPARAM param) {
    auto* search = reinterpret_cast<SystemWindowSearch*>(param);
    DWORD pid = 0;
    GetWindowThreadProcessId(window, &pid);
    if (pid == search->pid && IsWindowVisible(window) && ClassOf(window) == search->className) {
        search->found = window;
        // FALSE ends the enumeration, so the first match is the one reported.
        return FALSE;
    }
    return TRUE;
}

// Enumerates afresh on each poll. A timeout of 0 still looks once, because WaitUntil tries its
// condition before the clock; NoDialog relies on that.
HWND WaitForSystemWindow(DWORD pid, const wchar_t* className, DWORD timeoutMs) {
    SystemWindowSearch search{pid, className, nullptr};
    WaitUntil(
        [&] {
            search.found = nullptr;
            EnumWindows(FindSystemWindow, reinterpret_cast<LPARAM>(&search));
            return search.found != nullptr;
        },
        timeoutMs);
    return search.found;
}

// Owns its copy of the class name, where SystemWindowSearch only points at the caller's.
struct MainSearch {
    DWORD pid;
    std::wstring className;
    HWND found;
};

BOOL CALLBACK FindMain(HWND window, LPARAM param) {
    auto* search = reinterpret_cast<MainSearch*>(param);
    DWORD pid = 0;
    GetWindowThreadProcessId(window, &pid);
    if (pid == search->pid && ClassOf(window) == search->className && IsWindowVisible(window)) {
        search->found = window;
        return FALSE;
    }
    return TRUE;
}

// Asks for the length, then the text. GetWindowTextW would not do, as it does not fetch the text
// of a control in another process, whereas the system carries the WM_GETTEXT buffer across. No
// answer gives an empty string.
std::wstring SentText(HWND window) {
    DWORD_PTR length = 0;
    if (!SendMessageTimeoutW(window, WM_GETTEXTLENGTH, 0, 0, SMTO_NORMAL, 5000, &length))
        return std::wstring();
    // WM_GETTEXT counts the closing zero in the buffer size but not in its result: for "64K" the
    // length is 3, the buffer 4, and 3 characters are copied and kept.
    std::wstring text(length + 1, L'\0');
    DWORD_PTR copied = 0;
    SendMessageTimeoutW(window, WM_GETTEXT, length + 1, reinterpret_cast<LPARAM>(text.data()),
                        SMTO_NORMAL, 5000, &copied);
    text.resize(copied);
    return text;
}

// The texts of a list's items, read with its count, length and text messages.
std::vector<std::wstring> ItemTexts(HWND list, UINT countMsg, UINT lengthMsg, UINT textMsg) {
    std::vector<std::wstring> items;
    // Stays 0 when the program does not answer in time, so an empty result alone does not prove an
    // empty list.
    DWORD_PTR count = 0;
    SendMessageTimeoutW(list, countMsg, 0, 0, SMTO_NORMAL, 5000, &count);
    for (DWORD_PTR i = 0; i < count; ++i) {
        DWORD_PTR length = 0;
        SendMessageTimeoutW(list, lengthMsg, i, 0, SMTO_NORMAL, 5000, &length);
        std::wstring item(length + 1, L'\0');
        DWORD_PTR copied = 0;
        SendMessageTimeoutW(list, textMsg, i, reinterpret_cast<LPARAM>(item.data()), SMTO_NORMAL,
                            5000, &copied);
        // LB_ERR and CB_ERR are both -1.
        item.resize(static_cast<LRESULT>(copied) < 0 ? 0 : copied);
        // An item whose text could not be read is still added, as an empty string, so positions in
        // the vector match those in the list.
        items.push_back(item);
    }
    return items;
}

BOOL CALLBACK CollectStatics(HWND child, LPARAM param) {
    auto* best = reinterpret_cast<std::wstring*>(param);
    if (ClassOf(child) == L"Static") {
        std::wstring text = SentText(child);
        // Strictly longer, so the first of two equally long texts wins. The prompt is thereby told
        // from an icon, which is also a static but has little or no text.
        if (text.size() > best->size())
            *best = text;
    }
    return TRUE;
}

// Says what the program shows when its main window has not appeared: a box of its own
// (another copy running, an old system) or nothing at all.
BOOL CALLBACK ListWindow(HWND window, LPARAM param) {
    DWORD pid = 0;
    GetWindowThreadProcessId(window, &pid);
    if (pid == static_cast<DWORD>(param))
        std::fwprintf(stderr, L"  window of class %ls, %ls, text \"%ls\"\n",
                      ClassOf(window).c_str(), IsWindowVisible(window) ? L"shown" : L"hidden",
                      SentText(window).c_str());
    return TRUE;
}

void ReportMissingWindow(DWORD pid) {
    std::fwprintf(stderr, L"the program runs, but its window did not appear; its windows:\n");
    EnumWindows(ListWindow, static_cast<LPARAM>(pid));
    // Each call continues after the box found last, and null starts from the first. This second
    // pass is needed because a box's own text is only its title; the prompt sits in a child
    // window, which DialogText reads.
    for (HWND box = nullptr; (box = FindWindowExW(nullptr, box, L"#32770", nullptr)) != nullptr;) {
        DWORD owner = 0;
        GetWindowThreadProcessId(box, &owner);
        if (owner == pid)
            std::fwprintf(stderr, L"  a box says \"%ls\"\n", Program::DialogText(box).c_str());
    }
}

} // namespace

bool WaitUntil(const std::function<bool()>& condition, DWORD timeoutMs) {
    // The deadline is checked only between calls of condition, so a slow condition can overrun it.
    // The condition gets one more try after the last sleep.
    const ULONGLONG end = GetTickCount64() + timeoutMs;
    for (;;) {
        if (condition())
            return true;
        if (GetTickCount64() >= end)
            return false;
        Sleep(10);
    }
}

bool WaitQueueHandled(HWND main, DWORD timeoutMs) {
    // A sent message is answered ahead of the posted ones, so the marker is posted: the limit
    // of the size box's edit part, which nothing else sets and typing never comes near. Two
    // rounds cover a message posted while the program handled an earlier one.
    HWND combo = GetDlgItem(main, kCmbBufferSize);
    // CB_LIMITTEXT goes to the combo box, which passes the limit on to this edit child, where it
    // can be read back. Posted messages are taken in order, so once the new limit shows, the
    // earlier ones have been taken too. If one of them opened a message box, the box's own message
    // loop delivers the marker.
    HWND edit = combo ? GetWindow(combo, GW_CHILD) : nullptr;
    if (!edit)
        return false;
    // One deadline covers both rounds and every send within them.
    const ULONGLONG end = GetTickCount64() + timeoutMs;
    auto left = [end] {
        const ULONGLONG now = GetTickCount64();
        // Clamped at 0, since the unsigned difference would otherwise wrap to a huge wait once the
        // deadline has passed.
        return static_cast<DWORD>(now < end ? end - now : 0);
    };
    auto limit = [&]() -> DWORD_PTR {
        // Wine waits without end on a timeout of 0 when the window does not answer.
        const DWORD ms = left();
        DWORD_PTR value = 0;
        if (ms == 0 || !SendMessageTimeoutW(edit, EM_GETLIMITTEXT, 0, 0, SMTO_NORMAL, ms, &value))
            return 0;
        return value;
    };
    for (int round = 0; round < 2; ++round) {
        // The marker must differ from the present limit, or the wait would succeed before the
        // message was handled. From any other limit the rounds set 4096 and then 4097; the next
        // call finds 4097 and again sets 4096 and then 4097.
        const DWORD_PTR marker = limit() == 4096 ? 4097 : 4096;
        if (!PostMessageW(combo, CB_LIMITTEXT, marker, 0))
            return false;
        // A window that has gone (the program ended or crashed) answers nothing ever again.
        bool gone = false;
        if (!WaitUntil(
                [&] {
                    gone = !IsWindow(main);
                    return gone || limit() == marker;
                },
                left()) ||
            gone)
            return false;
    }
    return true;
}

std::wstring ProgramPath() {
    return ToWindowsPath(CORVALE_EXE);
}

std::wstring OutputFolder() {
#ifdef CORVALE_SCREENSHOT_DIR
    // Ends in a backslash so that a caller can append a file name directly.
    return ToWindowsPath(CORVALE_SCREENSHOT_DIR) + L"\\";
#else
    return std::wstring();
#endif
}

Program::Program(const std::vector<std::wstring>& environment) {
    // The current environment with the extra entries in place of same-named ones.
    std::map<std::wstring, std::wstring> entries;
    // Keeps the entries in the order of the current block, which the map would lose by sorting
    // them. A replaced entry keeps its old place.
    std::vector<std::wstring> order;
    wchar_t* block = GetEnvironmentStringsW();
    for (const wchar_t* p = block; *p; p += wcslen(p) + 1) {
        std::wstring entry = p;
        // The search starts at 1 because Windows keeps entries such as "=C:=C:\work", whose name,
        // "=C:", itself begins with an equals sign.
        const size_t eq = entry.find(L'=', 1);
        entries[entry.substr(0, eq)] = entry;
        order.push_back(entry.substr(0, eq));
    }
    FreeEnvironmentStringsW(block);
    for (const std::wstring& entry : environment) {
        const std::wstring name = entry.substr(0, entry.find(L'='));
        // Names are compared exactly, so an entry replaces an existing one only if it is spelled
        // in the same case.
        if (!entries.count(name))
            order.push_back(name);
        entries[name] = entry;
    }
    // An environment block is a run of zero-terminated strings closed by one more zero, which is
    // added after the loop.
    std::wstring env;
    for (const std::wstring& name : order)
        env += entries[name] + L'\0';
    env += L'\0';

    std::wstring exe = ProgramPath();
    // Quoted so that a path with spaces stays one argument. It is a separate, writable string
    // because CreateProcessW may modify its command line.
    std::wstring commandLine = L"\"" + exe + L"\"";
    STARTUPINFOW si{};
    si.cb = sizeof si;
    // Wine's start of a new process now and then fails on a loaded machine before the program
    // has decided anything: CreateProcessW says ERROR_INTERNAL_ERROR (seen once in some two
    // thousand starts with every core busy), or the process ends before its window with exit
    // code 0, which the program never gives there (its own ends before the window follow a
    // message box, or give the system's code). Nothing the test does has happened yet, so the
    // start alone is tried again, at most twice, and each failure is reported.
    constexpr int kStarts = 3;
    for (int start = 1; start <= kStarts; ++start) {
        // The block holds wide characters, which the system only assumes when
        // CREATE_UNICODE_ENVIRONMENT is set.
        if (!CreateProcessW(exe.c_str(), commandLine.data(), nullptr, nullptr, FALSE,
                            CREATE_UNICODE_ENVIRONMENT, env.data(), nullptr, &si, &mPi)) {
            // Read before printing, which could overwrite the thread's last error.
            const DWORD error = GetLastError();
            std::fwprintf(stderr, L"the program could not be started: code %lu (start %d of %d)\n",
                          error, start, kStarts);
            // The first flag tells whether a process was created, the second whether its exit code
            // is known. Giving up here leaves mMain null, so Started() is false.
            if (!StartsAgain({false, false, error}, start, kStarts))
                return;
            continue;
        }
        MainSearch search{mPi.dwProcessId, ProgramTexts().txtWindowClass, nullptr};
        // Also stops when the process ends, so an early exit is not waited on for the full 20
        // seconds.
        WaitUntil(
            [&] {
                search.found = nullptr;
                EnumWindows(FindMain, reinterpret_cast<LPARAM>(&search));
                return search.found != nullptr || !Running();
            },
            20000);
        mMain = search.found;
        if (mMain)
            return;
        // Still running without a window: another start would leave two copies, so this one is
        // reported and kept in mPi for the destructor to end.
        if (Running()) {
            ReportMissingWindow(mPi.dwProcessId);
            return;
        }
        DWORD code = 0;
        const bool known = GetExitCodeProcess(mPi.hProcess, &code) != FALSE;
        std::fwprintf(stderr,
                      L"the program ended before its window appeared: exit code %lu (start %d of "
                      L"%d)\n",
                      known ? code : GetLastError(), start, kStarts);
        // On giving up, the handles stay open, so Process() still serves to ask for the exit code;
        // the destructor closes them.
        if (!StartsAgain({true, known, code}, start, kStarts))
            return;
        // Closed and zeroed before the next start overwrites them; if that start fails, the
        // destructor must not close them a second time.
        CloseHandle(mPi.hThread);
        CloseHandle(mPi.hProcess);
        mPi = PROCESS_INFORMATION{};
    }
}

Program::~Program() {
    if (mPi.hProcess) {
        if (Running()) {
            TerminateProcess(mPi.hProcess, 1);
            // TerminateProcess returns before the process is gone; the wait keeps a following
            // start from meeting this copy.
            WaitForSingleObject(mPi.hProcess, 10000);
        }
        CloseHandle(mPi.hThread);
        CloseHandle(mPi.hProcess);
    }
}

HWND Program::Control(ControlId id) const {
    return GetDlgItem(mMain, id);
}

std::wstring Program::Text(ControlId id) const {
    return SentText(Control(id));
}

bool Program::Enabled(ControlId id) const {
    // Reads the state without sending a message, so it does not depend on the program answering. A
    // missing control counts as disabled.
    return IsWindowEnabled(Control(id)) != FALSE;
}

bool Program::Checked(ControlId id) const {
    // Without an answer this stays 0, which reads as unchecked.
    DWORD_PTR state = 0;
    SendMessageTimeoutW(Control(id), BM_GETCHECK, 0, 0, SMTO_NORMAL, 5000, &state);
    return state == BST_CHECKED;
}

std::vector<std::wstring> Program::Log() const {
    return ItemTexts(Control(kLstTest), LB_GETCOUNT, LB_GETTEXTLEN, LB_GETTEXT);
}

std::vector<std::wstring> Program::ComboItems() const {
    return ItemTexts(Control(kCmbBufferSize), CB_GETCOUNT, CB_GETLBTEXTLEN, CB_GETLBTEXT);
}

int Program::ComboSelection() const {
    DWORD_PTR index = 0;
    SendMessageTimeoutW(Control(kCmbBufferSize), CB_GETCURSEL, 0, 0, SMTO_NORMAL, 5000, &index);
    // Passing through the signed LRESULT turns CB_ERR, given when no item is selected, into -1.
    return static_cast<int>(static_cast<LRESULT>(index));
}

// GetFocus would only see the calling thread's windows, so the program's thread is asked through
// GetGUIThreadInfo.
HWND Program::Focus() const {
    GUITHREADINFO info{};
    info.cbSize = sizeof info;
    if (!GetGUIThreadInfo(mPi.dwThreadId, &info))
        return nullptr;
    HWND focus = info.hwndFocus;
    HWND combo = Control(kCmbBufferSize);
    if (focus && GetParent(focus) == combo)
        return combo;
    return focus;
}

bool Program::FocusIs(ControlId id) const {
    return Focus() == Control(id);
}

void Program::Click(ControlId id) const {
    // BM_CLICK makes the button act out a mouse press, which also moves the focus to it;
    // PostCommand avoids that.
    PostMessageW(Control(id), BM_CLICK, 0, 0);
}

void Program::SetSizeText(const std::wstring& text) const {
    DWORD_PTR unused = 0;
    // Sent rather than posted, because the system carries the text into the other process only for
    // a sent message, and the string must live until it is read.
    SendMessageTimeoutW(Control(kCmbBufferSize), WM_SETTEXT, 0,
                        reinterpret_cast<LPARAM>(text.c_str()), SMTO_NORMAL, 5000, &unused);
}

void Program::PressKey(UINT virtualKey) const {
    HWND target = Focus();
    GUITHREADINFO info{};
    info.cbSize = sizeof info;
    // Focus() reports the combo box in place of its edit part, but keys must reach the edit
    // itself, so the raw focus window is preferred.
    if (GetGUIThreadInfo(mPi.dwThreadId, &info) && info.hwndFocus)
        target = info.hwndFocus;
    // Posted, so the keys pass through the program's message loop as real ones do. The key data is
    // a repeat count of 1; on release, bits 30 and 31 add that the key was down and is now going
    // up.
    PostMessageW(target, WM_KEYDOWN, virtualKey, 1);
    PostMessageW(target, WM_KEYUP, virtualKey, 0xC0000001);
}

void Program::PressAccessKey(wchar_t letter) const {
    GUITHREADINFO info{};
    info.cbSize = sizeof info;
    HWND target = mMain;
    if (GetGUIThreadInfo(mPi.dwThreadId, &info) && info.hwndFocus)
        target = info.hwndFocus;
    // Alt held: bit 29 of the key data.
    PostMessageW(target, WM_SYSCHAR, letter, 0x20000001);
}

bool Program::PressKeyWith(UINT modifier, UINT virtualKey, HWND target) const {
    // The program reads the modifier from its thread's key state: shared with this thread
    // while the input is attached, and set here until the program has handled the key.
    const DWORD self = GetCurrentThreadId();
    if (!AttachThreadInput(self, mPi.dwThreadId, TRUE))
        return false;
    BYTE saved[256] = {};
    GetKeyboardState(saved);
    BYTE held[256];
    memcpy(held, saved, sizeof held);
    // The high bit marks a key as down. The left-hand key is set along with the general one, for
    // code that asks for a particular side.
    held[modifier] = 0x80;
    if (modifier == VK_CONTROL)
        held[VK_LCONTROL] = 0x80;
    if (modifier == VK_SHIFT)
        held[VK_LSHIFT] = 0x80;
    SetKeyboardState(held);
    if (target) {
        PostMessageW(target, WM_KEYDOWN, virtualKey, 1);
        PostMessageW(target, WM_KEYUP, virtualKey, 0xC0000001);
    } else {
        PressKey(virtualKey);
    }
    // The modifier must stay down until the key has been handled, so the wait comes before the
    // restore. The restore runs even if the wait fails, and while still attached, so that the
    // shared state is the one put back.
    const bool handled = WaitIdle();
    SetKeyboardState(saved);
    AttachThreadInput(self, mPi.dwThreadId, FALSE);
    return handled;
}

HWND Program::WaitForMenu(DWORD timeoutMs) const {
    return WaitForSystemWindow(mPi.dwProcessId, L"#32768", timeoutMs);
}

HWND Program::WaitForDialog(DWORD timeoutMs) const {
    return WaitForSystemWindow(mPi.dwProcessId, L"#32770", timeoutMs);
}

bool Program::NoDialog() const {
    // Waiting first matters: a box that a queued click is about to open would otherwise be missed.
    // False can also mean that the program did not answer in time.
    return WaitIdle() && WaitForDialog(0) == nullptr;
}

void Program::PostCommand(ControlId id) const {
    PostMessageW(mMain, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED),
                 reinterpret_cast<LPARAM>(Control(id)));
}

std::wstring Program::DialogText(HWND dialog) {
    std::wstring best;
    EnumChildWindows(dialog, CollectStatics, reinterpret_cast<LPARAM>(&best));
    return best;
}

std::wstring Program::WindowTextOf(HWND window) {
    return SentText(window);
}

bool Program::HasButton(HWND dialog, int id) {
    HWND button = GetDlgItem(dialog, id);
    // The id alone is not enough, since a control of another class or a hidden button could carry
    // it.
    return button && ClassOf(button) == L"Button" && IsWindowVisible(button);
}

void Program::Answer(HWND dialog, int buttonId) {
    PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(buttonId, BN_CLICKED),
                 reinterpret_cast<LPARAM>(GetDlgItem(dialog, buttonId)));
    // Hidden counts as closed. The outcome is not returned, so a caller that must know whether the
    // dialog went has to check for itself.
    WaitUntil([&] { return !IsWindow(dialog) || !IsWindowVisible(dialog); }, 10000);
}

void Program::ChooseFile(HWND dialog, const std::wstring& path) {
    HWND name = GetDlgItem(dialog, 1148);
    DWORD_PTR unused = 0;
    SendMessageTimeoutW(name, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(path.c_str()), SMTO_NORMAL,
                        5000, &unused);
    // The path is already in place, because the send above returns only after the box has taken it
    // or the time is up.
    Answer(dialog, IDOK);
}

bool Program::WaitForExit(DWORD timeoutMs) const {
    return WaitForSingleObject(mPi.hProcess, timeoutMs) == WAIT_OBJECT_0;
}

bool Program::Running() const {
    // A process handle is signalled once the process has ended, so a zero wait that times out
    // means it still runs.
    return mPi.hProcess && WaitForSingleObject(mPi.hProcess, 0) == WAIT_TIMEOUT;
}

bool Program::WaitIdle(DWORD timeoutMs) const {
    return WaitQueueHandled(mMain, timeoutMs);
}

bool Program::SaveScreenshot(const std::wstring& path) const {
    return SaveWindowScreenshot(mMain, path);
}

// Copies from the screen rather than from the window, so whatever covers the window appears in the
// picture.
bool SaveWindowScreenshot(HWND window, const std::wstring& path) {
    RECT r;
    if (!GetWindowRect(window, &r))
        return false;
    const int w = r.right - r.left, h = r.bottom - r.top;
    HDC screen = GetDC(nullptr);
    HDC memory = CreateCompatibleDC(screen);
    BITMAPINFO bi{};
    bi.bmiHeader.biSize = sizeof bi.bmiHeader;
    bi.bmiHeader.biWidth = w;
    // A positive height stores the bottom row first, as a BMP file expects, so the bits can be
    // written as they are.
    bi.bmiHeader.biHeight = h;
    bi.bmiHeader.biPlanes = 1;
    bi.bmiHeader.biBitCount = 24;
    bi.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(screen, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
    HGDIOBJ old = SelectObject(memory, bitmap);
    BitBlt(memory, 0, 0, w, h, screen, r.left, r.top, SRCCOPY);
    SelectObject(memory, old);
    // Each row is padded to a multiple of 4 bytes: a width of 101 needs 303 bytes and takes 304.
    const DWORD stride = ((w * 3 + 3) / 4) * 4;
    const DWORD imageSize = stride * h;
    BITMAPFILEHEADER fh{};
    fh.bfType = 0x4D42;
    // The pixels follow the two headers directly: 14 + 40 = 54 bytes.
    fh.bfOffBits = sizeof fh + sizeof bi.bmiHeader;
    fh.bfSize = fh.bfOffBits + imageSize;
    bool ok = false;
    HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    if (file != INVALID_HANDLE_VALUE) {
        DWORD written = 0;
        // Stops at the first write that fails, which can leave a partial file behind with a result
        // of false.
        ok = ::WriteFile(file, &fh, sizeof fh, &written, nullptr) &&
             ::WriteFile(file, &bi.bmiHeader, sizeof bi.bmiHeader, &written, nullptr) &&
             ::WriteFile(file, bits, imageSize, &written, nullptr);
        CloseHandle(file);
    }
    DeleteObject(bitmap);
    DeleteDC(memory);
    ReleaseDC(nullptr, screen);
    return ok;
}

bool OpenThroughDialog(Program& program, const std::wstring& path) {
    program.Click(kBtnSelectFile);
    HWND dialog = program.WaitForDialog();
    // Message boxes share the dialog class, so the file-name box is what identifies the open
    // dialog.
    if (!dialog || !GetDlgItem(dialog, 1148))
        return false;
    Program::ChooseFile(dialog, path);
    return WaitUntil([&] { return program.Enabled(kBtnReadFile); }, 10000);
}

} // namespace corvale::testing

namespace corvale::testing {

LRESULT SendTo(HWND window, UINT msg, WPARAM wParam, LPARAM lParam, DWORD timeoutMs) {
    DWORD_PTR result = 0;
    if (!SendMessageTimeoutW(window, msg, wParam, lParam, SMTO_NORMAL, timeoutMs, &result))
        return -2;
    return static_cast<LRESULT>(result);
}

int LogCount(const Program& program) {
    DWORD_PTR count = 0;
    if (!SendMessageTimeoutW(program.Control(kLstTest), LB_GETCOUNT, 0, 0, SMTO_NORMAL, 5000,
                             &count))
        return -1;
    return static_cast<int>(static_cast<LRESULT>(count));
}

std::wstring LogLineAt(const Program& program, int index) {
    HWND list = program.Control(kLstTest);
    DWORD_PTR length = 0;
    // An index outside the list gives LB_ERR, -1, which as an unsigned length plus 1 would make a
    // buffer of 0 characters, so the sign is checked first.
    if (!SendMessageTimeoutW(list, LB_GETTEXTLEN, static_cast<WPARAM>(index), 0, SMTO_NORMAL, 5000,
                             &length) ||
        static_cast<LRESULT>(length) < 0)
        return std::wstring();
    std::wstring line(length + 1, L'\0');
    DWORD_PTR copied = 0;
    if (!SendMessageTimeoutW(list, LB_GETTEXT, static_cast<WPARAM>(index),
                             reinterpret_cast<LPARAM>(line.data()), SMTO_NORMAL, 5000, &copied) ||
        static_cast<LRESULT>(copied) < 0)
        return std::wstring();
    line.resize(copied);
    return line;
}

bool RunEnded(const Program& program, int linesBefore) {
    const int count = LogCount(program);
    return count > linesBefore && expected::IsElapsedLine(LogLineAt(program, count - 1));
}

std::wstring UnreadableRunLine(const Program& program, int linesBefore) {
    const int count = LogCount(program);
    if (count <= linesBefore)
        return std::wstring();
    // Only the newest line is judged; an odd line with a normal one after it goes unreported.
    const std::wstring last = LogLineAt(program, count - 1);
    if (expected::IsElapsedLine(last) || expected::IsLineBeforeTheEnd(last))
        return std::wstring();
    // An empty line here is one the list did not give.
    return last.empty() ? L"(no text)" : last;
}

std::vector<DWORD> DcPixels(HDC source, int x, int y, int w, int h) {
    HDC memory = CreateCompatibleDC(source);
    BITMAPINFO bi{};
    bi.bmiHeader.biSize = sizeof bi.bmiHeader;
    bi.bmiHeader.biWidth = w;
    // The negative height makes the rows run from the top, unlike the bottom-up picture in
    // SaveWindowScreenshot.
    bi.bmiHeader.biHeight = -h; // top row first
    bi.bmiHeader.biPlanes = 1;
    // At 32 bits a row needs no padding, so the picture is exactly w * h DWORDs in one run.
    bi.bmiHeader.biBitCount = 32;
    bi.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    std::vector<DWORD> out;
    HBITMAP bitmap = CreateDIBSection(source, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (bitmap && bits) {
        HGDIOBJ old = SelectObject(memory, bitmap);
        BitBlt(memory, 0, 0, w, h, source, x, y, SRCCOPY);
        // GDI may batch its drawing; the flush makes sure the copy is done before the bits are
        // read directly from memory.
        GdiFlush();
        out.assign(static_cast<const DWORD*>(bits),
                   static_cast<const DWORD*>(bits) + static_cast<size_t>(w) * h);
        // The top byte of a 32-bit pixel has no defined content here, so it is cleared to let
        // equal colours compare equal.
        for (DWORD& p : out)
            p &= 0x00FFFFFF;
        SelectObject(memory, old);
    }
    if (bitmap)
        DeleteObject(bitmap);
    DeleteDC(memory);
    return out;
}

ScreenPicture CaptureClient(HWND window) {
    ScreenPicture picture;
    RECT client;
    if (!GetClientRect(window, &client))
        return picture;
    POINT origin{0, 0};
    ClientToScreen(window, &origin);
    HDC screen = GetDC(nullptr);
    // A client rectangle starts at 0, 0, so its right and bottom are the width and height.
    const std::vector<DWORD> shown =
        DcPixels(screen, origin.x, origin.y, client.right, client.bottom);
    ReleaseDC(nullptr, screen);
    if (shown.empty())
        return picture;
    // Set only once pixels were obtained, so a failed capture stays 0 by 0 with no pixels.
    picture.width = client.right;
    picture.height = client.bottom;
    picture.pixels.reserve(shown.size());
    // The bitmap keeps red in the high byte while COLORREF keeps it in the low one: 0x00FF8000
    // becomes RGB(255, 128, 0), which is 0x000080FF.
    for (DWORD p : shown)
        picture.pixels.push_back(RGB(p >> 16 & 0xFF, p >> 8 & 0xFF, p & 0xFF));
    return picture;
}

} // namespace corvale::testing
