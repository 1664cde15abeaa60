#include "buffer/buffer_state.h"

#include <new>
#include <utility>

namespace corvale {

void BufferState::Load() {
    try {
        mBuffer = mAllocate(1);
    } catch (const RunTimeFault&) {
        // Left empty: the first run grows it before reading.
    }
}

void BufferState::Apply(int32_t size) {
    ReadBuffer fresh = mAllocate(size);
    mBuffer = std::move(fresh);
    mBufferSize = size;
}

SizeCheckOutcome BufferState::Check(const std::wstring& text, const Texts& t,
                                    const NumericParser& parse) {
    SizeCheckOutcome outcome;
    const std::optional<int32_t> size = ParseBufferSize(text, t, parse);
    if (!size)
        return outcome;
    try {
        Accept(*size);
    } catch (const RunTimeFault& fault) {
        outcome.result = SizeCheck::Failed;
        outcome.fault = fault;
        return outcome;
    }
    outcome.result = SizeCheck::Accepted;
    outcome.size = *size;
    return outcome;
}

void BufferState::Accept(int32_t size) {
    Apply(size);
    mRequestedSize = size;
}

void BufferState::GrowToBufferSize() {
    if (mBuffer.Size() < mBufferSize)
        mBuffer = mAllocate(mBufferSize);
}

std::optional<int32_t> BufferState::FitToDrive(uint32_t bytesPerSector,
                                               uint32_t sectorsPerCluster) {
    const int32_t fitted = FitToCluster(bytesPerSector, sectorsPerCluster, mRequestedSize);
    if (fitted == mBufferSize)
        return std::nullopt;
    Apply(fitted);
    mRequestedSize = fitted;
    return fitted;
}

} // namespace corvale
