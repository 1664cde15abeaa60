#include "tests/support/test_texts.h"

#ifdef _WIN32
#include "text/ansi_decoder.h"
#endif

#include "text/char_table.h"

namespace corvale::testing {

namespace {

wchar_t Decode(unsigned char code) {
#ifdef _WIN32
    return DecodeAnsiByte(code); // the program's own decoder
#else
    return static_cast<wchar_t>(code); // Latin-1 agrees with code page 1252 on every listed code
#endif
}

} // namespace

const Texts& ProgramTexts() {
    static const Texts texts = [] {
        BuildCharTable(Decode);
        // In the program's load order: the presets take the unit suffixes of the texts.
        Texts t;
        BuildTexts(t, CharText());
        BuildCaptions(t, CharText());
        BuildPresets(t, CharText());
        BuildFormatPatterns(t, CharText());
        return t;
    }();
    return texts;
}

} // namespace corvale::testing
