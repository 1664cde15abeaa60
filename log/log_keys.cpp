#include "log/log_keys.h"

namespace corvale {

LogKey LogKeyAction(unsigned key, bool control, bool shift, bool alt) {
    if (alt)
        return LogKey::None;
    if (control && (key == kKeyC || key == kKeyInsert))
        return LogKey::CopyLine;
    if (key == kKeyApps && !control)
        return LogKey::Menu;
    if (key == kKeyF10 && shift && !control)
        return LogKey::Menu;
    return LogKey::None;
}

bool MenuPointFromKeyboard(intptr_t at) {
    const uint32_t point = static_cast<uint32_t>(static_cast<uintptr_t>(at));
    return point == 0xFFFFFFFFu;
}

} // namespace corvale
