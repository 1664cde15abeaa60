#include "open/direct_open.h"

#include "open/cut_at_nul.h"
#include "text/ansi_text.h"

namespace corvale {

HANDLE OpenForReadingW(const std::wstring& path) {
    return CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                       kOpenFlags, nullptr);
}

HANDLE OpenForReadingA(const std::string& path) {
    return CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                       kOpenFlags, nullptr);
}

DirectOpen OpenDirect(const std::wstring& path, bool unicode, const Texts& t) {
    DirectOpen result;
    if (unicode) {
        result.path = path;
        result.file.reset(OpenForReadingW(LongPathForm(path, t)));
    } else {
        const AnsiText ansi = ToAnsiExact(path);
        result.path = FromAnsi(ansi.text);
        result.file.reset(OpenForReadingA(ansi.text));
    }
    if (!result.file)
        result.error = GetLastError();
    return result;
}

} // namespace corvale
