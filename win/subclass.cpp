#include "win/subclass.h"

#include <utility>

namespace corvale {

namespace {

// The property's key is an integer atom: nothing to register or free, and no name to carry.
const wchar_t* const kProperty = MAKEINTATOM(0xB7C1);

} // namespace

void Subclass::Attach(HWND window, Handler handler) {
    Detach();
    mWindow = window;
    mHandler = std::move(handler);
    if (!SetPropW(window, kProperty, this))
        return;
    mPrevious = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&Subclass::Proc)));
    mAttached = mPrevious != nullptr;
    if (!mAttached)
        RemovePropW(window, kProperty);
}

void Subclass::Detach() {
    if (!mAttached)
        return;
    mAttached = false;
    SetWindowLongPtrW(mWindow, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(mPrevious));
    RemovePropW(mWindow, kProperty);
}

LRESULT CALLBACK Subclass::Proc(HWND window, UINT msg, WPARAM wParam, LPARAM lParam) {
    auto* self = static_cast<Subclass*>(GetPropW(window, kProperty));
    if (msg != WM_NCDESTROY)
        return self->mHandler(msg, wParam, lParam);
    // The window goes before its owner: undone now, the owner's end has nothing left to do.
    const WNDPROC previous = self->mPrevious;
    self->Detach();
    return CallWindowProcW(previous, window, msg, wParam, lParam);
}

} // namespace corvale
