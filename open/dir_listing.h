// A folder's entries as the directory calls report them. The search reads them only through
// this, so that a test can stand in for a volume that keeps no short names or other ones
// (those under Wine always make them).
#pragma once

#include <windows.h>

#include <string>

#include "win/handles.h"

namespace corvale {

class DirectoryListing {
  public:
    virtual ~DirectoryListing() = default;
    // Starts a search for pattern, closing any earlier one: false when nothing matches.
    virtual bool First(const std::wstring& pattern, WIN32_FIND_DATAW& entry) = 0;
    virtual bool First(const std::string& pattern, WIN32_FIND_DATAA& entry) = 0;
    // The search's next entry, in the system's order: false once there is none.
    virtual bool Next(WIN32_FIND_DATAW& entry) = 0;
    virtual bool Next(WIN32_FIND_DATAA& entry) = 0;
    // Ends the search.
    virtual void Close() = 0;
};

// The system's own listing: FindFirstFile, FindNextFile and FindClose.
class SystemListing final : public DirectoryListing {
  public:
    bool First(const std::wstring& pattern, WIN32_FIND_DATAW& entry) override;
    bool First(const std::string& pattern, WIN32_FIND_DATAA& entry) override;
    bool Next(WIN32_FIND_DATAW& entry) override;
    bool Next(WIN32_FIND_DATAA& entry) override;
    void Close() override { mSearch.reset(); }

  private:
    UniqueFind mSearch;
};

} // namespace corvale
