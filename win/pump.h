// Letting pending window events run from inside a long command.
#pragma once

#include <windows.h>

namespace corvale {

// Dispatches every message waiting in this thread's queue, through the dialog manager for
// dialogWindow so that Tab and access keys work. A WM_QUIT met here is posted again for the
// main loop, and the call returns false. The character heldKey, in either case, typed
// without Alt is dropped: the dialog manager would take it for that access key whenever the
// focus is on a control that takes no characters.
bool PumpPendingEvents(HWND dialogWindow, wchar_t heldKey = 0);

// Whether anything waits in this thread's queue (input, posted or sent messages, timers,
// paint): a check much cheaper than a pass of the pump.
bool EventsWaiting();

// The kinds of event EventsWaiting asks the queue about.
extern const UINT kPendingEventKinds;

} // namespace corvale
