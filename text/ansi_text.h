// Texts converted to and from the ANSI code page for the program's ANSI file calls.
#pragma once

#include <string>

namespace corvale {

struct AnsiText {
    std::string text;
    bool exact; // converts back to the same wide text
};

// For the program's own ANSI calls: a character the code page lacks becomes the default
// character, never a look-alike, so the call cannot reach another file.
AnsiText ToAnsiExact(const std::wstring& text);

std::wstring FromAnsi(const std::string& text);

// Letter case ignored, as the file system compares names.
bool NamesEqualIgnoringCase(std::wstring a, std::wstring b);

} // namespace corvale
