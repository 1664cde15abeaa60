#include "errors/system_error_text.h"

#include <windows.h>

#include "text/ansi_text.h"
#include "text/decimal.h"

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

std::wstring SystemErrorMessage(const std::wstring& head, uint32_t code, const Texts& t) {
    const std::wstring& crlf = t.txtLineBreak;
    return head + crlf + crlf + t.txtCodeLabelLong + Decimal(code) + t.txtCodeSeparator +
           SystemErrorText(code, t);
}

} // namespace corvale
