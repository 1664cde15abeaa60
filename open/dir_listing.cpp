#include "open/dir_listing.h"

namespace corvale {

bool SystemListing::First(const std::wstring& pattern, WIN32_FIND_DATAW& entry) {
    mSearch.reset(FindFirstFileW(pattern.c_str(), &entry));
    return mSearch.valid();
}

bool SystemListing::First(const std::string& pattern, WIN32_FIND_DATAA& entry) {
    mSearch.reset(FindFirstFileA(pattern.c_str(), &entry));
    return mSearch.valid();
}

bool SystemListing::Next(WIN32_FIND_DATAW& entry) {
    return mSearch && FindNextFileW(mSearch.get(), &entry);
}

bool SystemListing::Next(WIN32_FIND_DATAA& entry) {
    return mSearch && FindNextFileA(mSearch.get(), &entry);
}

} // namespace corvale
