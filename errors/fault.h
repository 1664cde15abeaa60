// Run-time faults: the errors that only the read run catches, and 32-bit checked arithmetic.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>

#include "text/catalogue.h"

namespace corvale {

enum FaultNumber : int {
    kFaultOverflow = 6,
    kFaultOutOfMemory = 7,
    kFaultDivisionByZero = 11,
    kFaultOutOfStack = 28,
};

class RunTimeFault : public std::exception {
  public:
    // An empty description means the catalogue's text for the number.
    explicit RunTimeFault(int number, std::wstring description = std::wstring())
        : number_(number), description_(std::move(description)) {}
    int Number() const { return number_; }
    const std::wstring& Description() const { return description_; }
    const char* what() const noexcept override { return "run-time fault"; }

  private:
    int number_;
    std::wstring description_;
};

// 32-bit signed arithmetic that raises fault 6 where the result does not fit.
int32_t CheckedAdd(int32_t a, int32_t b);
int32_t CheckedMul(int32_t a, int32_t b);
// A double converted to 32 bits, fault 6 when it is outside the range (or not a number).
int32_t CheckedToInt32(double d);

// The prompt of the fault report: the whole text for 7 and 28, otherwise prefix, number,
// separator and description.
std::wstring ComposeFaultReport(const Texts& t, const RunTimeFault& fault);

} // namespace corvale
