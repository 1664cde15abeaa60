// Run-time faults: the errors the program reports by their numbers, raised in a run and outside
// one (a size check, Free buffer, an open's record in the log, a copy of a line).
#pragma once

#include <exception>
#include <string>
#include <utility>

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
        : mNumber(number), mDescription(std::move(description)) {}
    int Number() const { return mNumber; }
    const std::wstring& Description() const { return mDescription; }
    const char* what() const noexcept override { return "run-time fault"; }

  private:
    int mNumber;
    std::wstring mDescription;
};

} // namespace corvale
