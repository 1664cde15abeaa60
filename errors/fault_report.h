// The words of the report of a run-time fault; the window shows them.
#pragma once

#include <string>

#include "errors/fault.h"
#include "text/catalogue.h"

namespace corvale {

// The whole text for 7 and 28, otherwise prefix, number, separator and description.
std::wstring ComposeFaultReport(const Texts& t, const RunTimeFault& fault);

// Prefix, number, separator and description for every fault, 7 and 28 included: how a table
// of runs names the fault that cut one short.
std::wstring ComposeNumberedFault(const Texts& t, const RunTimeFault& fault);

} // namespace corvale
