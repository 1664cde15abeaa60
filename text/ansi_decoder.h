// What a byte of the ANSI code page stands for.
#pragma once

namespace corvale {

// The character the byte denotes in the system's ANSI code page; NUL for 0 and for a byte
// the code page leaves undefined.
wchar_t DecodeAnsiByte(unsigned char code);

} // namespace corvale
