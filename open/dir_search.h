// Opening a file under the name its folder reports, with the short name as a fallback.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "open/dir_listing.h"
#include "text/catalogue.h"
#include "win/handles.h"

namespace corvale {

struct SearchOpen {
    UniqueFile file;
    bool entryTaken = false;            // a file entry was found and its open tried
    std::wstring filePath;              // folder + the entry's name, when an entry was taken
    uint32_t failureCode = 0;           // the first open's error when both opens failed; 0 for none
    CodeLabel label = CodeLabel::Short; // the wide search's short one, the ANSI search's long one
};

// Looks the name up in the folder (which ends with the path separator) and opens the entry
// found. unicode picks the wide or the ANSI calls. pumpOnce lets window events run once,
// after the entry is found.
SearchOpen OpenByDirectorySearch(const std::wstring& folder, const std::wstring& name, bool unicode,
                                 const Texts& t, const std::function<void()>& pumpOnce);
// The same, with the entries taken from listing, which is closed before the call returns.
SearchOpen OpenByDirectorySearch(const std::wstring& folder, const std::wstring& name, bool unicode,
                                 const Texts& t, const std::function<void()>& pumpOnce,
                                 DirectoryListing& listing);

} // namespace corvale
