#include "buffer/read_buffer.h"

#include <windows.h>

#include <utility>

#include "errors/fault.h"

namespace corvale {

namespace {

// The system makes a committed page only when it is first touched, and the first read into a
// fresh buffer touches every page of it: a cost of the allocation, which must not be counted
// in a run's figure. Each page is written once here, as the buffer is made.
void MakePages(unsigned char* data, SIZE_T size) {
    // The page of x86 and x64 Windows; a larger page would only be written more than once.
    constexpr SIZE_T kPage = 4096;
    volatile unsigned char* touch = data;
    for (SIZE_T offset = 0; offset < size; offset += kPage)
        touch[offset] = 0;
}

} // namespace

ReadBuffer ReadBuffer::Allocate(int32_t size) {
    if (size <= 0)
        throw RunTimeFault(kFaultOutOfMemory);
    // Committed pages come zero-filled.
    void* p =
        VirtualAlloc(nullptr, static_cast<SIZE_T>(size), MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE);
    if (!p)
        throw RunTimeFault(kFaultOutOfMemory);
    MakePages(static_cast<unsigned char*>(p), static_cast<SIZE_T>(size));
    ReadBuffer b;
    b.mData = static_cast<unsigned char*>(p);
    b.mSize = size;
    return b;
}

ReadBuffer::ReadBuffer(ReadBuffer&& other) noexcept
    : mData(std::exchange(other.mData, nullptr)), mSize(std::exchange(other.mSize, 0)) {}

ReadBuffer& ReadBuffer::operator=(ReadBuffer&& other) noexcept {
    if (this != &other) {
        Release();
        mData = std::exchange(other.mData, nullptr);
        mSize = std::exchange(other.mSize, 0);
    }
    return *this;
}

ReadBuffer::~ReadBuffer() {
    Release();
}

void ReadBuffer::Release() {
    if (mData)
        VirtualFree(mData, 0, MEM_RELEASE);
    mData = nullptr;
    mSize = 0;
}

} // namespace corvale
