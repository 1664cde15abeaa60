#include "errors/fault_report.h"

#include "text/decimal.h"

namespace corvale {

std::wstring ComposeFaultReport(const Texts& t, const RunTimeFault& fault) {
    switch (fault.Number()) {
    case kFaultOutOfMemory:
        return t.txtOutOfMemory;
    case kFaultOutOfStack:
        return t.txtOutOfStack;
    default:
        break;
    }
    std::wstring description = fault.Description();
    if (description.empty() && fault.Number() == kFaultOverflow)
        description = t.txtOverflow;
    if (description.empty() && fault.Number() == kFaultDivisionByZero)
        description = t.txtDivisionByZero;
    return t.txtErrorPrefix + Decimal(fault.Number()) + t.txtSeparator + description;
}

} // namespace corvale
