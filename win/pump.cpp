#include "win/pump.h"

namespace corvale {

namespace {

bool IsHeldKey(const MSG& msg, wchar_t heldKey) {
    if (heldKey == 0 || msg.message != WM_CHAR)
        return false;
    wchar_t letters[2] = {static_cast<wchar_t>(msg.wParam), heldKey};
    CharUpperBuffW(letters, ARRAYSIZE(letters));
    return letters[0] == letters[1];
}

} // namespace

bool PumpPendingEvents(HWND dialogWindow, wchar_t heldKey) {
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        if (msg.message == WM_QUIT) {
            PostQuitMessage(static_cast<int>(msg.wParam));
            return false;
        }
        if (IsHeldKey(msg, heldKey))
            continue;
        if (dialogWindow && IsDialogMessageW(dialogWindow, &msg))
            continue;
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
    return true;
}

// QS_ALLINPUT as Windows 2000 knows it: the headers' one adds raw input (and later kinds),
// which Windows 2000 does not support, and a call that asks for a kind it does not know may be
// refused whole.
extern const UINT kPendingEventKinds =
    QS_KEY | QS_MOUSE | QS_POSTMESSAGE | QS_TIMER | QS_PAINT | QS_SENDMESSAGE | QS_HOTKEY;

bool EventsWaiting() {
    // The high word: what is in the queue now, not only what came since the last look.
    return HIWORD(GetQueueStatus(kPendingEventKinds)) != 0;
}

} // namespace corvale
