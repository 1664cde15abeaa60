#include "open/dir_search.h"

#include <windows.h>

#include <type_traits>

#include "path/cut_at_nul.h"
#include "open/direct_open.h"
#include "path/exact_ansi_path.h"
#include "path/exact_path.h"
#include "text/ansi_text.h"
#include "win/handles.h"

namespace corvale {

namespace {

// The wide and ANSI forms of the file calls, so that both variants run the same steps.
template <typename Char> struct FindCalls;

template <> struct FindCalls<wchar_t> {
    using Data = WIN32_FIND_DATAW;
    using Text = std::wstring;
    static OpenedFile Open(const Text& path) { return OpenForReadingW(path); }
    static std::wstring Wide(const Text& text) { return text; }
    // The wide calls take a long path, and a name that ends in a dot or a space, in the
    // prefixed form.
    static Text Exact(const Text& path, const Texts& t) { return ExactPathForm(path, t); }
};

template <> struct FindCalls<char> {
    using Data = WIN32_FIND_DATAA;
    using Text = std::string;
    static OpenedFile Open(const Text& path) { return OpenForReadingA(path); }
    static std::wstring Wide(const Text& text) { return FromAnsi(text); }
    // The ANSI calls have no long form: a path over MAX_PATH fails as the system decides. A
    // name that ends in a dot or a space takes the prefixed form while it fits.
    static Text Exact(const Text& path, const Texts& t) { return ExactAnsiPath(path, t); }
};

template <typename Data> auto EntryName(const Data& fd) {
    using Char = std::remove_const_t<std::remove_reference_t<decltype(fd.cFileName[0])>>;
    return CutAtNul(std::basic_string<Char>(fd.cFileName, ARRAYSIZE(fd.cFileName)));
}

template <typename Data> auto ShortName(const Data& fd) {
    using Char = std::remove_const_t<std::remove_reference_t<decltype(fd.cAlternateFileName[0])>>;
    return CutAtNul(
        std::basic_string<Char>(fd.cAlternateFileName, ARRAYSIZE(fd.cAlternateFileName)));
}

// The search by name, then the listing of the whole folder compared exactly.
template <typename Char>
bool FindExact(const std::basic_string<Char>& folder, const std::basic_string<Char>& name,
               const std::basic_string<Char>& wild, const Texts& t, DirectoryListing& listing,
               typename FindCalls<Char>::Data& fd) {
    using Calls = FindCalls<Char>;
    if (listing.First(Calls::Exact(folder + name, t), fd))
        return true;
    if (!listing.First(Calls::Exact(folder + wild, t), fd))
        return false;
    do {
        if (EntryName(fd) == name)
            return true;
    } while (listing.Next(fd));
    return false;
}

// The entry opened by its long name, else by its short name (openShort opens nothing where the
// entry has none the calls can take); when both fail, the long name's refusal is the failure.
template <typename OpenLong, typename OpenShort>
void OpenLongThenShort(SearchOpen& result, const OpenLong& openLong, const OpenShort& openShort) {
    OpenedFile first = openLong();
    if (first.file) {
        result.file = std::move(first.file);
        return;
    }
    result.file = openShort().file;
    if (!result.file)
        result.failureCode = first.error;
}

// The entry found: events run once, then its long name is opened, then its short name.
template <typename Char>
SearchOpen OpenEntry(const std::basic_string<Char>& folder,
                     const typename FindCalls<Char>::Data& fd, CodeLabel label, const Texts& t,
                     const std::function<void()>& pumpOnce) {
    using Calls = FindCalls<Char>;
    SearchOpen result;
    result.label = label;
    pumpOnce();
    const std::basic_string<Char> entry = EntryName(fd);
    const std::wstring wideEntry = Calls::Wide(entry);
    if (wideEntry == t.txtSelfEntry || wideEntry == t.txtParentEntry ||
        (fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0)
        return result;
    result.entryTaken = true;
    const std::basic_string<Char> longPath = folder + entry;
    result.filePath = Calls::Wide(longPath);
    const std::basic_string<Char> shortName = ShortName(fd);
    OpenLongThenShort(
        result, [&] { return Calls::Open(Calls::Exact(longPath, t)); },
        [&] {
            return shortName.empty() ? OpenedFile()
                                     : Calls::Open(Calls::Exact(folder + shortName, t));
        });
    return result;
}

SearchOpen SearchWide(const std::wstring& folder, const std::wstring& name, const Texts& t,
                      const std::function<void()>& pumpOnce, DirectoryListing& listing) {
    WIN32_FIND_DATAW fd{};
    if (!FindExact(folder, name, t.txtWildcard, t, listing, fd))
        return SearchOpen();
    return OpenEntry(folder, fd, CodeLabel::Short, t, pumpOnce);
}

// A name the code page cannot hold: its converted form can name another entry (a look-alike,
// or a wild card where a character was lost). The wide search makes sure an entry of exactly
// that name exists, and the ANSI open goes through that entry's own short name; without one
// that the code page holds, no ANSI call can name it: nothing opens, and the long name's
// refusal is the failure reported.
SearchOpen SearchAnsiLossy(const std::wstring& folder, const std::string& folderA,
                           const std::wstring& name, const Texts& t,
                           const std::function<void()>& pumpOnce, DirectoryListing& listing) {
    WIN32_FIND_DATAW fd{};
    if (!FindExact(folder, name, t.txtWildcard, t, listing, fd) ||
        !NamesEqualIgnoringCase(EntryName(fd), name))
        return SearchOpen();
    SearchOpen result;
    result.label = CodeLabel::Long;
    pumpOnce();
    if ((fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0)
        return result;
    result.entryTaken = true;
    // The wide name, so that a reopen takes this same way to this entry again.
    result.filePath = folder + EntryName(fd);
    // The long name with the default character for what the code page lacks: no file can
    // have that name, and the system's error for it is the one reported.
    OpenLongThenShort(
        result,
        [&] {
            return OpenForReadingA(ExactAnsiPath(folderA + ToAnsiExact(EntryName(fd)).text, t));
        },
        [&] {
            const AnsiText shortName = ToAnsiExact(ShortName(fd));
            if (shortName.text.empty() || !shortName.exact)
                return OpenedFile();
            return OpenForReadingA(ExactAnsiPath(folderA + shortName.text, t));
        });
    return result;
}

SearchOpen SearchAnsi(const std::wstring& folder, const std::wstring& name, const Texts& t,
                      const std::function<void()>& pumpOnce, DirectoryListing& listing) {
    const AnsiText folderA = ToAnsiExact(folder);
    if (!folderA.exact)
        return SearchOpen(); // the folder itself cannot be named in ANSI form
    const AnsiText nameA = ToAnsiExact(name);
    if (!nameA.exact)
        return SearchAnsiLossy(folder, folderA.text, name, t, pumpOnce, listing);
    const std::string wild = ToAnsiExact(t.txtWildcard).text;

    WIN32_FIND_DATAA fd{};
    if (!FindExact(folderA.text, nameA.text, wild, t, listing, fd))
        return SearchOpen();
    return OpenEntry(folderA.text, fd, CodeLabel::Long, t, pumpOnce);
}

} // namespace

SearchOpen OpenByDirectorySearch(const std::wstring& folder, const std::wstring& name, bool unicode,
                                 const Texts& t, const std::function<void()>& pumpOnce,
                                 DirectoryListing& listing) {
    // The search ends once its entry is opened or given up, whichever way out is taken.
    const auto closeAtEnd = ScopeExit([&listing] { listing.Close(); });
    return unicode ? SearchWide(folder, name, t, pumpOnce, listing)
                   : SearchAnsi(folder, name, t, pumpOnce, listing);
}

SearchOpen OpenByDirectorySearch(const std::wstring& folder, const std::wstring& name, bool unicode,
                                 const Texts& t, const std::function<void()>& pumpOnce) {
    SystemListing listing;
    return OpenByDirectorySearch(folder, name, unicode, t, pumpOnce, listing);
}

} // namespace corvale
