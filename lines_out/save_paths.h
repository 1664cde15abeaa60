// Where lines being saved are written before it takes the name the user chose.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "text/catalogue.h"

namespace corvale {

// The most characters (UTF-16 units) one name may have on the system's file systems.
constexpr size_t kLongestName = 255;

// Whether the name path ends with (what follows its last separator) is within that limit.
bool NameFitsOneName(const std::wstring& path, const Texts& t);

// A temporary name beside target: its own name with a number and a suffix added, so that it
// is in the same folder (the rename onto target then moves no data between drives) and each
// attempt gives another name. Where the name leaves no room for them within one name's
// limit, its end gives way (never half of a surrogate pair), so that a name the system can
// make always has a temporary it can make too.
std::wstring TempPathBeside(const std::wstring& target, uint32_t attempt, const Texts& t);

} // namespace corvale
