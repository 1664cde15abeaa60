#include "open/direct_open.h"

#include "open/cut_at_nul.h"
#include "text/ansi_text.h"

namespace corvale {

OpenedFile OpenForReadingW(const std::wstring& path) {
    return TakeDiskFile(CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                    OPEN_EXISTING, kOpenFlags, nullptr));
}

OpenedFile OpenForReadingA(const std::string& path) {
    return TakeDiskFile(CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                    OPEN_EXISTING, kOpenFlags, nullptr));
}

DirectOpen OpenDirect(const std::wstring& path, bool unicode, const Texts& t) {
    DirectOpen result;
    OpenedFile opened;
    if (unicode) {
        result.path = path;
        opened = OpenForReadingW(LongPathForm(path, t));
    } else {
        const AnsiText ansi = ToAnsiExact(path);
        result.path = FromAnsi(ansi.text);
        opened = OpenForReadingA(ansi.text);
    }
    result.file = std::move(opened.file);
    result.error = opened.error;
    return result;
}

} // namespace corvale
