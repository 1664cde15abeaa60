#include "open/dir_search.h"

#include <windows.h>

#include "errors/system_error_text.h"
#include "open/ansi_path.h"
#include "open/cut_at_nul.h"
#include "open/direct_open.h"
#include "run/log_lines.h"

namespace corvale {

namespace {

std::wstring EntryName(const WIN32_FIND_DATAW& fd) {
    return CutAtNul(std::wstring(fd.cFileName, ARRAYSIZE(fd.cFileName)));
}
std::wstring ShortName(const WIN32_FIND_DATAW& fd) {
    return CutAtNul(std::wstring(fd.cAlternateFileName, ARRAYSIZE(fd.cAlternateFileName)));
}
std::string EntryName(const WIN32_FIND_DATAA& fd) {
    return CutAtNul(std::string(fd.cFileName, ARRAYSIZE(fd.cFileName)));
}
std::string ShortName(const WIN32_FIND_DATAA& fd) {
    return CutAtNul(std::string(fd.cAlternateFileName, ARRAYSIZE(fd.cAlternateFileName)));
}

// The search by name, then the listing of the whole folder compared exactly.
bool FindWide(const std::wstring& folder, const std::wstring& name, const Texts& t,
              UniqueFind& search, WIN32_FIND_DATAW& fd) {
    search.reset(FindFirstFileW((folder + name).c_str(), &fd));
    if (search)
        return true;
    search.reset(FindFirstFileW((folder + t.txtWildcard).c_str(), &fd));
    if (!search)
        return false;
    do {
        if (EntryName(fd) == name)
            return true;
    } while (FindNextFileW(search.get(), &fd));
    return false;
}

bool FindAnsiExact(const std::string& folder, const std::string& name, const std::string& wild,
                   UniqueFind& search, WIN32_FIND_DATAA& fd) {
    search.reset(FindFirstFileA((folder + name).c_str(), &fd));
    if (search)
        return true;
    search.reset(FindFirstFileA((folder + wild).c_str(), &fd));
    if (!search)
        return false;
    do {
        if (EntryName(fd) == name)
            return true;
    } while (FindNextFileA(search.get(), &fd));
    return false;
}

// A name the code page cannot hold: searching for its converted form would be a wild-card
// search, so list the folder and take the one entry the system reports under that form.
bool FindAnsiUnique(const std::string& folder, const std::string& systemName,
                    const std::string& wild, UniqueFind& search, WIN32_FIND_DATAA& fd) {
    WIN32_FIND_DATAA entry;
    search.reset(FindFirstFileA((folder + wild).c_str(), &entry));
    if (!search)
        return false;
    int matches = 0;
    do {
        if (AnsiNamesEqualIgnoringCase(EntryName(entry), systemName)) {
            if (++matches > 1)
                return false;
            fd = entry;
        }
    } while (FindNextFileA(search.get(), &entry));
    return matches == 1;
}

bool IsDotOrDirectory(const std::wstring& name, DWORD attributes, const Texts& t) {
    return name == t.txtSelfEntry || name == t.txtParentEntry ||
           (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

void AddFailureLine(SearchOpen& result, const std::wstring& label, DWORD code, const Texts& t) {
    if (code == 0)
        return;
    LogLines lines(t);
    result.logLine = lines.Failure(label, code, SystemErrorText(code, t));
}

SearchOpen SearchWide(const std::wstring& folder, const std::wstring& name, const Texts& t,
                      const std::function<void()>& pumpOnce) {
    SearchOpen result;
    UniqueFind search;
    WIN32_FIND_DATAW fd{};
    if (!FindWide(folder, name, t, search, fd))
        return result;
    pumpOnce();
    const std::wstring entry = EntryName(fd);
    if (IsDotOrDirectory(entry, fd.dwFileAttributes, t))
        return result;
    result.entryTaken = true;
    result.filePath = folder + entry;
    const std::wstring shortName = ShortName(fd);
    result.file.reset(OpenForReadingW(result.filePath));
    if (result.file)
        return result;
    const DWORD code = GetLastError();
    if (!shortName.empty())
        result.file.reset(OpenForReadingW(folder + shortName));
    if (!result.file)
        AddFailureLine(result, t.txtCodeLabel, code, t);
    return result;
}

SearchOpen SearchAnsi(const std::wstring& folder, const std::wstring& name, const Texts& t,
                      const std::function<void()>& pumpOnce) {
    SearchOpen result;
    const AnsiText folderA = ToAnsiExact(folder);
    if (!folderA.exact)
        return result; // the folder itself cannot be named in ANSI form
    const AnsiText nameA = ToAnsiExact(name);
    const std::string wild = ToAnsiExact(t.txtWildcard).text;

    UniqueFind search;
    WIN32_FIND_DATAA fd{};
    const bool found = nameA.exact
                           ? FindAnsiExact(folderA.text, nameA.text, wild, search, fd)
                           : FindAnsiUnique(folderA.text, ToAnsiAsSystem(name), wild, search, fd);
    if (!found)
        return result;
    pumpOnce();
    const std::string entry = EntryName(fd);
    if (IsDotOrDirectory(FromAnsi(entry), fd.dwFileAttributes, t))
        return result;
    result.entryTaken = true;
    const std::string longPath = folderA.text + entry;
    result.filePath = FromAnsi(longPath);
    const std::string shortName = ShortName(fd);
    result.file.reset(OpenForReadingA(longPath));
    if (result.file)
        return result;
    const DWORD code = GetLastError();
    if (!shortName.empty())
        result.file.reset(OpenForReadingA(folderA.text + shortName));
    if (!result.file)
        AddFailureLine(result, t.txtCodeLabelLong, code, t);
    return result;
}

} // namespace

SearchOpen OpenByDirectorySearch(const std::wstring& folder, const std::wstring& name,
                                 bool unicode, const Texts& t,
                                 const std::function<void()>& pumpOnce) {
    return unicode ? SearchWide(folder, name, t, pumpOnce) : SearchAnsi(folder, name, t, pumpOnce);
}

} // namespace corvale
