// A folder of real files for one test, removed with everything in it afterwards.
#pragma once

#include <windows.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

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

// A file's bytes; nothing when it cannot be read.
std::optional<std::string> FileBytes(const std::wstring& path);
// Writes a file of exactly these bytes, in place of any file of that name.
bool WriteBytes(const std::wstring& path, const std::string& bytes);
// The names in a folder (given with its closing separator), sorted.
std::vector<std::wstring> Names(const std::wstring& folder);

// The cluster size of the drive that holds path, from the system.
uint32_t ClusterSizeOf(const std::wstring& path);

} // namespace corvale::testing
