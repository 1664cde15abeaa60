// Unix commands for what only the Unix side can set up: a script run to its end, and a drive
// letter of the Wine prefix given to a folder.
#pragma once

#include <string>

#include "tests/support/temp_folder.h"

namespace corvale::testing {

// A Unix path without its trailing separator.
std::wstring UnixFolder(const std::wstring& windowsFolder);

// Runs a shell script (no double quotes in it) and waits for its end: its exit status, or -1
// when it did not start or end. A shell started from here gives no handle to wait on, so it
// leaves its status in a file of scratch, which appears whole once the script has ended.
int RunUnixScript(const TempFolder& scratch, const std::wstring& script);

// Drive Y: of the Wine prefix as a link to a folder, for one test: the link goes whatever
// the test did. A short folder for a long name: Wine's dialogs fail on long paths.
class MappedDrive {
  public:
    static constexpr wchar_t kRoot[] = L"Y:\\";

    MappedDrive(const TempFolder& scratch, const std::wstring& windowsFolder);
    ~MappedDrive();
    MappedDrive(const MappedDrive&) = delete;
    MappedDrive& operator=(const MappedDrive&) = delete;

    bool Mapped() const { return mMapped; }

  private:
    const TempFolder& mScratch;
    bool mMapped = false;
};

} // namespace corvale::testing
