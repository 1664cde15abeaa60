#include "errors/system_error_text.h"

#include <windows.h>

#include "text/ansi_text.h"

namespace corvale {

std::wstring SystemErrorText(uint32_t code, const Texts& t) {
    char buffer[256];
    // Insert sequences (%1) in some messages would otherwise make the call read arguments
    // that were never passed.
    const DWORD n = FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                                   nullptr, code, 0, buffer, 255, nullptr);
    if (n <= 2)
        return t.txtNoSystemText;
    DWORD length = n;
    if (buffer[length - 2] == '\r' && buffer[length - 1] == '\n')
        length -= 2;
    return FromAnsi(std::string(buffer, length));
}

} // namespace corvale
