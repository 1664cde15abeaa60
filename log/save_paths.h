// Where a log being saved is written before it takes the name the user chose.
#pragma once

#include <cstdint>
#include <string>

#include "text/catalogue.h"

namespace corvale {

// A temporary name beside target: its own name with a number and a suffix added, so that it
// is in the same folder (the rename onto target then moves no data between drives) and each
// attempt gives another name.
std::wstring TempPathBeside(const std::wstring& target, uint32_t attempt, const Texts& t);

} // namespace corvale
