// A sparse file for runs that must last: tens of GiB that take no room, read at the speed of
// memory where the system keeps it in memory. Its length can be changed under a run, which
// ends the run where the test decides.
#pragma once

#include <cstdint>
#include <string>

#include "tests/support/temp_folder.h"

namespace corvale::testing {

// A file no run reads to its end within a test, read a cluster at a time: a quarter of a TiB,
// more than a minute of reads here (64 GiB took 20 s). Such a run ends by the exit or by the
// test taking the file's length away.
constexpr uint64_t kEndlessRunBytes = uint64_t{256} << 30;

// A run a test waits out but catches in progress: 16 GiB a megabyte at a time, about a
// second of reads here (holes read at the speed of copying memory) and more on a loaded
// machine, where the test's own steps slow down alike. A test acts on it at the run's first
// pauses, 20 ms apart.
constexpr uint64_t kWaitedRunBytes = uint64_t{16} << 30;
constexpr uint32_t kWaitedRunBuffer = 1 << 20;

class SparseFile {
  public:
    // A file of size bytes, chosen as name in folder. Path() is empty when it cannot be made.
    SparseFile(const TempFolder& folder, const std::wstring& name, uint64_t size);
    ~SparseFile();
    SparseFile(const SparseFile&) = delete;
    SparseFile& operator=(const SparseFile&) = delete;

    // The path to choose in the open dialog.
    const std::wstring& Path() const { return mPath; }

    // Sets the file's length, while the program holds it open for reading: through a handle
    // that asks only for attribute access, which its read-only sharing does not refuse.
    bool SetLength(uint64_t length) const;

  private:
    std::wstring mMemoryFolder;
    std::wstring mTarget; // the file in memory, when there
    std::wstring mPath;
};

} // namespace corvale::testing
