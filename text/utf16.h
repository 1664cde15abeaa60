// The halves of a UTF-16 surrogate pair, which together stand for a character outside the
// basic plane.
#pragma once

#include <cstdint>

namespace corvale {

constexpr bool IsHighSurrogate(uint32_t unit) {
    return unit >= 0xD800 && unit <= 0xDBFF;
}

constexpr bool IsLowSurrogate(uint32_t unit) {
    return unit >= 0xDC00 && unit <= 0xDFFF;
}

} // namespace corvale
