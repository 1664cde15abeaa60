// The system's own one-line description of an error code.
#pragma once

#include <cstdint>
#include <string>

#include "text/catalogue.h"

namespace corvale {

// The text without the line break that ends it; txtNoSystemText when the system has
// nothing to say about the code.
std::wstring SystemErrorText(uint32_t code, const Texts& t);

// A system error as the program's message boxes show one: head, an empty line, then the code
// with its label and the system's text for it.
std::wstring SystemErrorMessage(const std::wstring& head, uint32_t code, const Texts& t);

} // namespace corvale
