#include "win/pump.h"

namespace corvale {

bool PumpPendingEvents(HWND dialogWindow) {
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        if (msg.message == WM_QUIT) {
            PostQuitMessage(static_cast<int>(msg.wParam));
            return false;
        }
        if (dialogWindow && IsDialogMessageW(dialogWindow, &msg))
            continue;
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
    return true;
}

bool EventsWaiting() {
    // The high word: what is in the queue now, not only what came since the last look.
    return HIWORD(GetQueueStatus(QS_ALLINPUT)) != 0;
}

} // namespace corvale
