// Entry point: the window and its message loop.
#include <windows.h>
#include <commctrl.h>

#include "app/frm_corvale.h"

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int showCommand) {
    // The program uses none of comctl32's own classes; loading it lets the manifest's version 6
    // draw the standard controls. This form takes no flags an older comctl32 could refuse, and
    // every system's comctl32 exports it.
    InitCommonControls();

    corvale::FrmCorvale window;
    if (!window.Create(instance, showCommand))
        return static_cast<int>(window.ExitCode());

    // The program ends with its window, however it went: a modal loop of the system's (moving
    // the window, a menu) takes the quit message the window's end posts as its own end, so the
    // loop asks for the window, not only for that message.
    MSG msg{};
    while (window.Window() && GetMessageW(&msg, nullptr, 0, 0) > 0) {
        // The dialog manager gives the window Tab order and access keys.
        HWND main = window.Window();
        if (main && IsDialogMessageW(main, &msg))
            continue;
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
    return 0;
}
