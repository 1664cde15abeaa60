#include "path/cut_at_nul.h"

namespace corvale {

namespace {

template <typename String> String Cut(const String& text) {
    const size_t nul = text.find(typename String::value_type(0));
    return nul == String::npos ? text : text.substr(0, nul);
}

} // namespace

std::wstring CutAtNul(const std::wstring& text) {
    return Cut(text);
}

std::string CutAtNul(const std::string& text) {
    return Cut(text);
}

} // namespace corvale
