// Holds the Wine desktop open while the tests run. Wine closes a desktop a second after the
// last program on it has ended, and the next program then waits about a second for it to be
// made again: every end-to-end test would pay that. A message-only window keeps this program
// on the desktop without showing anything or taking the activation; it waits until the Wine
// server is stopped.
#include <windows.h>

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int) {
    if (!CreateWindowExW(0, L"STATIC", L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, instance,
                         nullptr))
        return 1;
    MSG msg;
    while (GetMessageW(&msg, nullptr, 0, 0) > 0)
        DispatchMessageW(&msg);
    return 0;
}
