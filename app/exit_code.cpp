/*
 * Turns a last-error value into an exit code: 5 stays 5, 0 becomes 31.
 */
#include "app/exit_code.h"

namespace corvale {

namespace {

constexpr uint32_t kGeneralFailure = 31; // ERROR_GEN_FAILURE

} // namespace

uint32_t ExitCodeWithoutWindow(uint32_t lastError) {
    return lastError != 0 ? lastError : kGeneralFailure;
}

} // namespace corvale
