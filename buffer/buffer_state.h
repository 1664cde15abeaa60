// The read buffer and its three sizes: what each read call asks for, what the user asked
// for last, and what a refused entry falls back to.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "buffer/read_buffer.h"
#include "buffer/size_rules.h"
#include "errors/fault.h"
#include "text/catalogue.h"

namespace corvale {

enum class SizeCheck { Accepted, Refused, Failed };

struct SizeCheckOutcome {
    SizeCheck result = SizeCheck::Refused;
    int32_t size = 0;                  // the size now in force, when accepted
    std::optional<RunTimeFault> fault; // why the buffer could not be allocated, when failed
};

// What each read asks for until a size is accepted, and what a refused entry falls back to.
constexpr int32_t kDefaultBufferSize = 1048576;

// Where buffers come from: the system's pages, or a stand-in that fails when a test asks.
using BufferAllocator = ReadBuffer (*)(int32_t size);

class BufferState {
  public:
    explicit BufferState(BufferAllocator allocate = &ReadBuffer::Allocate) : mAllocate(allocate) {}

    // The buffer after start-up: one byte (left empty when even that cannot be had: the first
    // run grows it). Each read asks for kDefaultBufferSize until a size is accepted.
    void Load();

    int32_t BufferSize() const { return mBufferSize; }
    int32_t DefaultSize() const { return mDefaultSize; }
    const ReadBuffer& Buffer() const { return mBuffer; }
    // The buffer the reads fill.
    ReadBuffer& Buffer() { return mBuffer; }

    // A new zero-filled buffer of size bytes in place of the old one. Allocated before the old
    // one is dropped, so that fault 7 leaves the buffer and both sizes as they were.
    void Apply(int32_t size);

    // A size put in force as an accepted entry of the size box: the buffer made (fault 7 as
    // Apply's) and the size the next run fits to the drive.
    void Accept(int32_t size);

    // The size box's text checked and, when valid, put in force.
    SizeCheckOutcome Check(const std::wstring& text, const Texts& t, const NumericParser& parse);

    // Grows the buffer to the size asked of each read; a larger buffer stays.
    void GrowToBufferSize();

    // Rounds the requested size up to whole clusters; the new size when the buffer changed.
    std::optional<int32_t> FitToDrive(uint32_t bytesPerSector, uint32_t sectorsPerCluster);

  private:
    BufferAllocator mAllocate;
    ReadBuffer mBuffer;
    int32_t mBufferSize = kDefaultBufferSize;
    int32_t mRequestedSize = 0;
    int32_t mDefaultSize = kDefaultBufferSize;
};

} // namespace corvale
