/*
 * Routes an attached control's messages through the run guard first: one it answers ends there
 * with 0, any other goes on to the previous handler.
 */
#include "app/control_guard.h"

namespace corvale {

namespace {

struct ComboParts {
    HWND combo;
    std::vector<HWND> found;
};

BOOL CALLBACK CollectPart(HWND window, LPARAM param) {
    auto* parts = reinterpret_cast<ComboParts*>(param);
    // "ComboLBox" takes 9 characters and a null, so it fits; a longer class name is cut to 15 and
    // cannot match.
    wchar_t name[16] = {};
    GetClassNameW(window, name, ARRAYSIZE(name));
    // The drop-down list is the thread's only one of its class: the window holds one combo box.
    if (GetParent(window) == parts->combo || lstrcmpiW(name, L"ComboLBox") == 0)
        parts->found.push_back(window);
    return TRUE;
}

} // namespace

void ControlGuard::Attach(HWND control) {
    auto subclass = std::make_unique<Subclass>();
    // The handler keeps this raw pointer, which stays good because moving the unique_ptr into
    // mControls leaves the Subclass itself in place.
    Subclass* own = subclass.get();
    subclass->Attach(control, [this, own](UINT msg, WPARAM wParam, LPARAM lParam) -> LRESULT {
        if (mGuard.AnswerControlMessage(msg, wParam, false))
            return 0;
        return own->CallPrevious(msg, wParam, lParam);
    });
    mControls.push_back(std::move(subclass));
}

void ControlGuard::AttachComboParts(HWND combo) {
    ComboParts parts{combo, {}};
    EnumChildWindows(combo, CollectPart, reinterpret_cast<LPARAM>(&parts));
    EnumThreadWindows(GetCurrentThreadId(), CollectPart, reinterpret_cast<LPARAM>(&parts));
    for (HWND part : parts.found)
        Attach(part);
}

} // namespace corvale
