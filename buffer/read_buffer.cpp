#include "buffer/read_buffer.h"

#include <windows.h>

#include <utility>

#include "errors/fault.h"

namespace corvale {

ReadBuffer ReadBuffer::Allocate(int32_t size) {
    if (size <= 0)
        throw RunTimeFault(kFaultOutOfMemory);
    // Committed pages come zero-filled.
    void* p =
        VirtualAlloc(nullptr, static_cast<SIZE_T>(size), MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE);
    if (!p)
        throw RunTimeFault(kFaultOutOfMemory);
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
