// Paths in the form the file calls take to reach the entry they name and no other.
#pragma once

#include <cstddef>
#include <functional>
#include <string>

#include "text/catalogue.h"

namespace corvale {

// The longest path the wide file calls accept, in characters with its closing NUL.
constexpr size_t kLongestPath = 32768;

// What turns a path into the form the system takes literally, dropping nothing from it: a
// drive path (letter, drive separator, path separator) gains the long-path prefix in front; a
// network path's two leading separators give way to the network form of that prefix. Other
// paths (relative ones, device paths, paths already prefixed) have none: the prefix is empty.
struct LiteralPrefix {
    size_t replaced = 0; // leading characters of the path the prefix takes the place of
    std::wstring prefix;
};
LiteralPrefix LiteralPrefixOf(const std::wstring& path, const Texts& t);

// The path as the wide file calls take it at any length: from MAX_PATH characters on, a drive
// path or a network path in its literal form; shorter paths, other paths and paths that
// already carry a prefix stay as they are.
std::wstring LongPathForm(const std::wstring& path, const Texts& t);

// Whether a name in the path ends in a dot or a space: the system drops those from a path
// in its ordinary form, so that "a." and "a " reach "a". A path with a relative step ("." or
// "..") is left to the system, which alone can resolve it.
bool EndsANameWithDotOrSpace(const std::wstring& path, const Texts& t);

// The path as the wide file calls take it to reach exactly that entry: the literal form when
// it is MAX_PATH characters or longer, or when a name in it ends in a dot or a space; as it
// is otherwise.
std::wstring ExactPathForm(const std::wstring& path, const Texts& t);

// The path the dialog returned without the blanks typed around it. Only an entry whose name
// really ends in blanks (they exist on Unix and network shares) keeps its trailing ones:
// hasEntry is asked whether the path with them names an entry.
std::wstring WithoutStrayBlanks(const std::wstring& chosen,
                                const std::function<bool(const std::wstring&)>& hasEntry);

} // namespace corvale
