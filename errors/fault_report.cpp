// The message box for a run-time fault that the read run caught.
#include "app/frm_corvale.h"

namespace corvale {

void FrmCorvale::ReportRunTimeError(const RunTimeFault& fault) {
    const std::wstring prompt = ComposeFaultReport(t_, fault);
    // Our own focus move: it must not start a size check.
    ++suppressSizeCheck_;
    MoveFocus(kBtnByeBye);
    --suppressSizeCheck_;
    ShowMessage(prompt, t_.txtFormCaption, MB_OK);
}

} // namespace corvale
