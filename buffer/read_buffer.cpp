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
    b.data_ = static_cast<unsigned char*>(p);
    b.size_ = size;
    return b;
}

ReadBuffer::ReadBuffer(ReadBuffer&& other) noexcept
    : data_(std::exchange(other.data_, nullptr)), size_(std::exchange(other.size_, 0)) {}

ReadBuffer& ReadBuffer::operator=(ReadBuffer&& other) noexcept {
    if (this != &other) {
        Release();
        data_ = std::exchange(other.data_, nullptr);
        size_ = std::exchange(other.size_, 0);
    }
    return *this;
}

ReadBuffer::~ReadBuffer() {
    Release();
}

void ReadBuffer::Release() {
    if (data_)
        VirtualFree(data_, 0, MEM_RELEASE);
    data_ = nullptr;
    size_ = 0;
}

} // namespace corvale
