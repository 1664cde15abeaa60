#include "text/ansi_decoder.h"

#include <windows.h>

namespace corvale {

wchar_t DecodeAnsiByte(unsigned char code) {
    const char c = static_cast<char>(code);
    wchar_t w = 0;
    if (code != 0 && MultiByteToWideChar(CP_ACP, MB_ERR_INVALID_CHARS, &c, 1, &w, 1) != 1)
        w = 0;
    return w;
}

} // namespace corvale
