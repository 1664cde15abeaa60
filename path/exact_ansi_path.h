// The exact form of a path for the ANSI file calls.
#pragma once

#include <string>

#include "text/catalogue.h"

namespace corvale {

// The ANSI path for the ANSI calls, prefixed when a name in it ends in a dot or a space. The
// ANSI calls take the prefixed form only up to MAX_PATH and refuse it beyond: such a name then
// opens nothing rather than the entry without its dot or space.
std::string ExactAnsiPath(const std::string& path, const Texts& t);

} // namespace corvale
