// The read buffer: zero-filled, page-aligned storage that is replaced whole, never resized.
#pragma once

#include <cstdint>

namespace corvale {

class ReadBuffer {
  public:
    ReadBuffer() = default;
    // Raises fault 7 when the system cannot supply size bytes.
    static ReadBuffer Allocate(int32_t size);

    ReadBuffer(const ReadBuffer&) = delete;
    ReadBuffer& operator=(const ReadBuffer&) = delete;
    ReadBuffer(ReadBuffer&& other) noexcept;
    ReadBuffer& operator=(ReadBuffer&& other) noexcept;
    ~ReadBuffer();

    unsigned char* Data() { return mData; }
    const unsigned char* Data() const { return mData; }
    int32_t Size() const { return mSize; }

  private:
    void Release();
    unsigned char* mData = nullptr;
    int32_t mSize = 0;
};

} // namespace corvale
