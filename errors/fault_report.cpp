#include "errors/fault_report.h"

#include "text/decimal.h"

namespace corvale {

namespace {

// The fault's own description, or the catalogue's text for its number.
std::wstring DescriptionOf(const Texts& t, const RunTimeFault& fault) {
    if (!fault.Description().empty())
        return fault.Description();
    switch (fault.Number()) {
    case kFaultOverflow:
        return t.txtOverflow;
    case kFaultOutOfMemory:
        return t.txtOutOfMemory;
    case kFaultDivisionByZero:
        return t.txtDivisionByZero;
    case kFaultOutOfStack:
        return t.txtOutOfStack;
    default:
        return std::wstring();
    }
}

} // namespace

std::wstring ComposeFaultReport(const Texts& t, const RunTimeFault& fault) {
    switch (fault.Number()) {
    case kFaultOutOfMemory:
        return t.txtOutOfMemory;
    case kFaultOutOfStack:
        return t.txtOutOfStack;
    default:
        return ComposeNumberedFault(t, fault);
    }
}

std::wstring ComposeNumberedFault(const Texts& t, const RunTimeFault& fault) {
    return t.txtErrorPrefix + Decimal(fault.Number()) + t.txtSeparator + DescriptionOf(t, fault);
}

} // namespace corvale
