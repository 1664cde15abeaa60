// Names and paths out of fixed-size system buffers.
#pragma once

#include <string>

namespace corvale {

// The text before its first NUL; the empty text when the NUL is first; the text unchanged
// when it has none.
std::wstring CutAtNul(const std::wstring& text);
std::string CutAtNul(const std::string& text);

} // namespace corvale
