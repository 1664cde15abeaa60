#define NOMINMAX
#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include "gtest/internal/custom/gtest-port.h"

namespace testing {
namespace internal {

namespace {

// Some calls answer failure with a null handle, others with INVALID_HANDLE_VALUE.
bool Closeable(AutoHandle::Handle handle) {
    return handle != nullptr && handle != INVALID_HANDLE_VALUE;
}

} // namespace

AutoHandle::AutoHandle() : mHandle(INVALID_HANDLE_VALUE) {}

AutoHandle::AutoHandle(Handle handle) : mHandle(handle) {}

AutoHandle::~AutoHandle() { Reset(); }

AutoHandle::Handle AutoHandle::Get() const { return mHandle; }

void AutoHandle::Reset() { Reset(INVALID_HANDLE_VALUE); }

void AutoHandle::Reset(Handle handle) {
    if (handle == mHandle)
        return;
    if (Closeable(mHandle))
        CloseHandle(mHandle);
    mHandle = handle;
}

} // namespace internal
} // namespace testing
