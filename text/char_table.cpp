#include "text/char_table.h"

#include <cstdlib>

namespace corvale {

namespace {

// Lower-case letters, a group of punctuation, the empty text (-1), more punctuation and
// control characters, digits, upper-case letters.
constexpr int kEmptyMarker = -1;

std::array<int, 99> MakeOrder() {
    std::array<int, 99> order{};
    size_t i = 0;
    for (int c = 97; c <= 122; ++c)
        order[i++] = c;
    for (int c : {38, 39, 42, 64, 124, 44, 169, 46, 36})
        order[i++] = c;
    order[i++] = kEmptyMarker;
    for (int c : {61,  33, 62, 91, 123, 60, 40, 35,  0,  37, 43, 63, 34, 93,
                  125, 41, 96, 47, 32,  45, 94, 126, 95, 13, 10, 92, 58})
        order[i++] = c;
    for (int c = 48; c <= 57; ++c)
        order[i++] = c;
    for (int c = 65; c <= 90; ++c)
        order[i++] = c;
    return order;
}

} // namespace

const std::array<int, 99>& CharTableOrder() {
    static const std::array<int, 99> order = MakeOrder();
    return order;
}

void CharTable::Build(const CodePageDecoder& decode) {
    for (int code : CharTableOrder()) {
        if (code == kEmptyMarker) {
            mEmpty.clear();
            continue;
        }
        mEntries[code] = std::wstring(1, decode(static_cast<unsigned char>(code)));
        mPresent[code] = true;
    }
}

bool CharTable::Has(int code) const {
    return code >= 0 && code < 256 && mPresent[code];
}

const std::wstring& CharTable::operator()(int code) const {
    if (!Has(code))
        std::abort();
    return mEntries[code];
}

std::wstring CharTable::Join(std::initializer_list<int> codes) const {
    std::wstring out;
    out.reserve(codes.size());
    for (int c : codes)
        out += (*this)(c);
    return out;
}

CharTable& CharText() {
    static CharTable table;
    return table;
}

void BuildCharTable(const CodePageDecoder& decode) {
    CharText().Build(decode);
}

} // namespace corvale
