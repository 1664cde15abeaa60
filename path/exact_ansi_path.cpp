#include "path/exact_ansi_path.h"

#include "path/exact_path.h"
#include "text/ansi_text.h"

namespace corvale {

std::string ExactAnsiPath(const std::string& path, const Texts& t) {
    const std::wstring wide = FromAnsi(path);
    if (!EndsANameWithDotOrSpace(wide, t))
        return path;
    // What the prefix replaces is a path's leading separators, one byte each in any code page.
    const LiteralPrefix literal = LiteralPrefixOf(wide, t);
    return ToAnsiExact(literal.prefix).text + path.substr(literal.replaced);
}

} // namespace corvale
