#include "tests/support/test_texts.h"

#ifdef _WIN32
#include <windows.h>
#endif

#include "text/char_table.h"

namespace corvale::testing {

namespace {

wchar_t Decode(unsigned char code) {
#ifdef _WIN32
    const char c = static_cast<char>(code);
    wchar_t w = 0;
    if (code != 0 && MultiByteToWideChar(CP_ACP, 0, &c, 1, &w, 1) != 1)
        w = 0;
    return w;
#else
    return static_cast<wchar_t>(code); // Latin-1 agrees with code page 1252 on every listed code
#endif
}

} // namespace

const Texts& ProgramTexts() {
    static const Texts texts = [] {
        BuildCharTable(Decode);
        return BuildAllTexts(CharText());
    }();
    return texts;
}

} // namespace corvale::testing
