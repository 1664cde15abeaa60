// Steps the end-to-end tests take through the program's window, each an assertion that says
// where it went wrong.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "tests/e2e/driver.h"
#include "tests/e2e/sparse_file.h"
#include "tests/support/temp_folder.h"

namespace corvale::testing {

// Puts a check box of the program into the wanted state, clicking it as the user would.
bool SetOption(const Program& program, ControlId id, bool checked);

// Types text into the size box and leaves it with Tab.
::testing::AssertionResult TypeSize(const Program& program, const std::wstring& text);
// A size the box takes without a message, shown afterwards as shownBytes with digit grouping.
::testing::AssertionResult AcceptSize(const Program& program, const std::wstring& text,
                                      uint64_t shownBytes);

// A program about to read a file of its own a cluster at a time. Members go in reverse order:
// the program first, so that it no longer holds the file when the file is removed.
struct ClusterRun {
    explicit ClusterRun(uint64_t size);
    // Everything was made, and the size box took the cluster.
    ::testing::AssertionResult Ready();

    TempFolder folder;
    uint32_t cluster;
    SparseFile file;
    Program program;
};

} // namespace corvale::testing
