#include <gtest/gtest.h>

#include <windows.h>

#include <psapi.h>

#include <cstdint>
#include <limits>
#include <utility>

#include "buffer/read_buffer.h"
#include "errors/fault.h"

namespace corvale {
namespace {

// The fault number Allocate raised, or 0 when it returned a buffer.
int FaultOfAllocating(int32_t size) {
    try {
        ReadBuffer b = ReadBuffer::Allocate(size);
        return 0;
    } catch (const RunTimeFault& fault) {
        return fault.Number();
    }
}

MEMORY_BASIC_INFORMATION RegionOf(const void* p) {
    MEMORY_BASIC_INFORMATION info{};
    VirtualQuery(p, &info, sizeof info);
    return info;
}

TEST(ReadBuffer, AllocateGivesZeroFilledPageAlignedBytes) {
    SYSTEM_INFO si;
    GetSystemInfo(&si);
    for (int32_t size : {1, 4095, 4096, 65537, 1 << 20}) {
        SCOPED_TRACE(size);
        ReadBuffer b = ReadBuffer::Allocate(size);
        ASSERT_NE(b.Data(), nullptr);
        EXPECT_EQ(b.Size(), size);
        EXPECT_EQ(reinterpret_cast<uintptr_t>(b.Data()) % si.dwPageSize, 0u);
        int32_t nonZero = 0;
        for (int32_t i = 0; i < size; ++i)
            nonZero += b.Data()[i] != 0;
        EXPECT_EQ(nonZero, 0);
        const MEMORY_BASIC_INFORMATION info = RegionOf(b.Data());
        EXPECT_EQ(info.State, static_cast<DWORD>(MEM_COMMIT));
        EXPECT_EQ(info.Protect, static_cast<DWORD>(PAGE_READWRITE));
        EXPECT_GE(info.RegionSize, static_cast<SIZE_T>(size));
        b.Data()[size - 1] = 0x5A; // the last byte is the buffer's own
    }
}

SIZE_T WorkingSet() {
    PROCESS_MEMORY_COUNTERS counters{};
    counters.cb = sizeof counters;
    return K32GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof counters)
               ? counters.WorkingSetSize
               : 0;
}

// A buffer's pages are made as it is allocated: a fresh buffer's first read would make them
// otherwise, and a run's figure would count the making.
TEST(ReadBuffer, PagesAreInMemoryOnceAllocated) {
    constexpr int32_t kSize = 64 << 20;
    const SIZE_T before = WorkingSet();
    ASSERT_NE(before, 0u);
    ReadBuffer b = ReadBuffer::Allocate(kSize);
    const SIZE_T after = WorkingSet();
    EXPECT_GE(after, before + kSize - (1 << 20))
        << "working set " << before << " bytes before, " << after << " after";
}

TEST(ReadBuffer, MovingTransfersOwnershipAndReplacingFreesTheOld) {
    ReadBuffer a = ReadBuffer::Allocate(4096);
    unsigned char* const first = a.Data();
    ASSERT_NE(first, nullptr);

    ReadBuffer b(std::move(a));
    EXPECT_EQ(a.Data(), nullptr);
    EXPECT_EQ(a.Size(), 0);
    EXPECT_EQ(b.Data(), first);
    EXPECT_EQ(b.Size(), 4096);
    EXPECT_EQ(RegionOf(first).State, static_cast<DWORD>(MEM_COMMIT));

    {
        ReadBuffer c = ReadBuffer::Allocate(8192);
        unsigned char* const second = c.Data();
        c = std::move(b);
        EXPECT_EQ(RegionOf(second).State, static_cast<DWORD>(MEM_FREE))
            << "the replaced buffer was not released";
        EXPECT_EQ(c.Data(), first);
        EXPECT_EQ(c.Size(), 4096);
        EXPECT_EQ(b.Data(), nullptr);
        EXPECT_EQ(b.Size(), 0);
    }
    EXPECT_EQ(RegionOf(first).State, static_cast<DWORD>(MEM_FREE))
        << "the buffer outlived its owner";
}

TEST(ReadBuffer, SizesBelowOneRaiseFault7) {
    for (int32_t size : {0, -1, std::numeric_limits<int32_t>::min()}) {
        SCOPED_TRACE(size);
        EXPECT_EQ(FaultOfAllocating(size), kFaultOutOfMemory);
    }
}

bool IsLargeAddressAware() {
    const auto* base = reinterpret_cast<const unsigned char*>(GetModuleHandleW(nullptr));
    const auto* dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(base);
    const auto* nt = reinterpret_cast<const IMAGE_NT_HEADERS*>(base + dos->e_lfanew);
    return (nt->FileHeader.Characteristics & IMAGE_FILE_LARGE_ADDRESS_AWARE) != 0;
}

TEST(ReadBuffer, MoreThanA32BitProcessCanHoldRaisesFault7) {
    if (sizeof(void*) != 4)
        GTEST_SKIP() << "a 64-bit process can commit 2 GiB";
    if (IsLargeAddressAware())
        GTEST_SKIP() << "this test program is large-address-aware, unlike the 32-bit program";
    EXPECT_EQ(FaultOfAllocating(std::numeric_limits<int32_t>::max()), kFaultOutOfMemory);
    EXPECT_EQ(FaultOfAllocating(1 << 16), 0) << "a small buffer is refused after the failure";
}

} // namespace
} // namespace corvale
