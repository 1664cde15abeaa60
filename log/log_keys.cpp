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
    if (control && !shift && key == kKeyUp)
        return LogKey::PreviousRun;
    if (control && !shift && key == kKeyDown)
        return LogKey::NextRun;
    return LogKey::None;
}

bool MenuPointFromKeyboard(intptr_t at) {
    const uint32_t point = static_cast<uint32_t>(static_cast<uintptr_t>(at));
    return point == 0xFFFFFFFFu;
}

ListPoint KeyboardMenuPointIn(bool selected, int32_t itemLeft, int32_t itemBottom,
                              int32_t clientTop, int32_t clientBottom) {
    if (selected && itemBottom > clientTop && itemBottom <= clientBottom)
        return {itemLeft, itemBottom};
    return {0, 0};
}

std::optional<uint64_t> RunEndToSelect(const LogModel& log, std::optional<uint64_t> selected,
                                       bool previous) {
    if (previous)
        return log.RunEndBefore(selected ? *selected : log.Count());
    // No run ends on line 0: its path and size lines come first.
    return log.RunEndAfter(selected ? *selected : 0);
}

std::optional<uint64_t> LineAtClick(int64_t y, int64_t topLine, int64_t lineHeight,
                                    int64_t lineCount) {
    if (y < 0 || topLine == kListError || lineHeight <= 0 || lineCount == kListError)
        return std::nullopt;
    const int64_t line = topLine + y / lineHeight;
    if (line >= lineCount)
        return std::nullopt;
    return static_cast<uint64_t>(line);
}

} // namespace corvale
