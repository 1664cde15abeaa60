#include "log/log_menu.h"

#include "win/handles.h"

namespace corvale {

namespace {

UINT Enabled(bool enabled) {
    return MF_STRING | (enabled ? MF_ENABLED : MF_GRAYED);
}

} // namespace

int TrackLogMenu(HWND owner, POINT at, const Texts& t, const LogMenuState& state) {
    UniqueMenu menu(CreatePopupMenu());
    if (!menu.get())
        return 0;
    AppendMenuW(menu.get(), Enabled(state.lineSelected), kCmdCopyLine, t.cptCopyLine.c_str());
    AppendMenuW(menu.get(), Enabled(state.hasLines), kCmdCopyAll, t.cptCopyAll.c_str());
    AppendMenuW(menu.get(), Enabled(state.hasRuns), kCmdCopyRuns, t.cptCopyRuns.c_str());
    AppendMenuW(menu.get(), MF_SEPARATOR, 0, nullptr);
    AppendMenuW(menu.get(), Enabled(state.hasLines), kCmdSaveLog, t.cptSaveLog.c_str());
    AppendMenuW(menu.get(), Enabled(state.hasRuns), kCmdSaveRuns, t.cptSaveRuns.c_str());
    AppendMenuW(menu.get(), Enabled(state.hasRunToTheEnd), kCmdCompareRuns,
                t.cptCompareRuns.c_str());
    // The choice comes back here rather than as a posted command, so that the caller acts on
    // it while the state it showed still holds.
    return static_cast<int>(TrackPopupMenu(
        menu.get(), TPM_LEFTALIGN | TPM_TOPALIGN | TPM_RIGHTBUTTON | TPM_RETURNCMD | TPM_NONOTIFY,
        at.x, at.y, 0, owner, nullptr));
}

} // namespace corvale
