// What the tests of the program's opens share: the size of what a handle opened, and the two
// variants of the file calls.
#pragma once

#include <windows.h>

#include <cstdint>

#include "win/handles.h"

namespace corvale::testing {

constexpr int64_t kNothingOpen = -1;

// The size of the file behind a handle; each test file has its own size, so the size tells
// which file was opened. kNothingOpen when no file is.
inline int64_t SizeOf(const UniqueFile& file) {
    LARGE_INTEGER size;
    if (!file || !GetFileSizeEx(file.get(), &size))
        return kNothingOpen;
    return size.QuadPart;
}

struct CallVariant {
    bool unicode;
    const char* name;
};
constexpr CallVariant kCallVariants[] = {{true, "wide"}, {false, "ANSI"}};

} // namespace corvale::testing
