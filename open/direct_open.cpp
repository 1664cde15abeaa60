#include "open/direct_open.h"

#include "path/exact_ansi_path.h"
#include "path/exact_path.h"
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
        opened = OpenForReadingW(ExactPathForm(path, t));
    } else {
        const AnsiText ansi = ToAnsiExact(path);
        result.path = FromAnsi(ansi.text);
        opened = OpenForReadingA(ExactAnsiPath(ansi.text, t));
    }
    result.file = std::move(opened.file);
    result.error = opened.error;
    return result;
}

} // namespace corvale
