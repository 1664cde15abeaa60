// A folder of real files for one test, removed with everything in it afterwards.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>

namespace corvale::testing {

class TempFolder {
  public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    // Ends with the path separator.
    const std::wstring& Path() const { return mPath; }

    // Writes a file of the given size (bytes follow a simple pattern) under exactly that name,
    // even one that ends in a dot or a space; returns its full path.
    std::wstring WriteFile(const std::wstring& name, uint64_t bytes) const;
    std::wstring MakeFolder(const std::wstring& name) const;

  private:
    std::wstring mPath;
};

// The cluster size of the drive that holds path, from the system.
uint32_t ClusterSizeOf(const std::wstring& path);

} // namespace corvale::testing
