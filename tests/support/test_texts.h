// The program's texts, built the way the program builds them, for tests to compare with.
#pragma once

#include "text/catalogue.h"

namespace corvale::testing {

// Builds the character table once (with the ANSI code page on Windows, Latin-1 on the
// host) and returns the whole catalogue.
const Texts& ProgramTexts();

} // namespace corvale::testing
