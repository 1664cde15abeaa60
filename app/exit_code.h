// The program's exit code where it ends before its window.
#pragma once

#include <cstdint>

namespace corvale {

// The code when the system refuses to make the window: the system's own error, and where the
// system gave none, a general failure; never 0, which would say the program ran and ended well.
uint32_t ExitCodeWithoutWindow(uint32_t lastError);

} // namespace corvale
