// The one-character text table from which every text the program shows is composed.
#pragma once

#include <array>
#include <functional>
#include <string>

namespace corvale {

// Maps a byte of the ANSI code page to the character it denotes there.
using CodePageDecoder = std::function<wchar_t(unsigned char)>;

class CharTable {
  public:
    // Fills the table; codes outside the table's list stay unset.
    void Build(const CodePageDecoder& decode);

    // The entry for a listed character code. An unlisted code is a programming error.
    const std::wstring& operator()(int code) const;
    const std::wstring& Empty() const { return mEmpty; }
    bool Has(int code) const;

    // Concatenates the entries of the given codes, left to right.
    std::wstring Join(std::initializer_list<int> codes) const;

  private:
    std::array<std::wstring, 256> mEntries{};
    std::array<bool, 256> mPresent{};
    std::wstring mEmpty;
};

// The codes of the table in the order they are created.
const std::array<int, 99>& CharTableOrder();

// The module-level table, built once at start-up and read-only afterwards.
CharTable& CharText();
void BuildCharTable(const CodePageDecoder& decode);

} // namespace corvale
