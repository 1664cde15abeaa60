// Owners for kernel handles; each knows its own empty value.
#pragma once

#include <windows.h>

#include <utility>

namespace corvale {

template <typename Traits> class UniqueHandleOf {
  public:
    using Handle = typename Traits::Handle;
    UniqueHandleOf() = default;
    explicit UniqueHandleOf(Handle h) : h_(h) {}
    UniqueHandleOf(const UniqueHandleOf&) = delete;
    UniqueHandleOf& operator=(const UniqueHandleOf&) = delete;
    UniqueHandleOf(UniqueHandleOf&& other) noexcept : h_(other.release()) {}
    UniqueHandleOf& operator=(UniqueHandleOf&& other) noexcept {
        if (this != &other)
            reset(other.release());
        return *this;
    }
    ~UniqueHandleOf() { reset(); }

    Handle get() const { return h_; }
    bool valid() const { return h_ != Traits::Empty(); }
    explicit operator bool() const { return valid(); }
    Handle release() { return std::exchange(h_, Traits::Empty()); }
    void reset(Handle h = Traits::Empty()) {
        if (h_ != Traits::Empty())
            Traits::Close(h_);
        h_ = h;
    }

  private:
    Handle h_ = Traits::Empty();
};

// File handles: INVALID_HANDLE_VALUE means no file.
struct FileTraits {
    using Handle = HANDLE;
    static Handle Empty() { return INVALID_HANDLE_VALUE; }
    static void Close(Handle h) { CloseHandle(h); }
};
// Directory searches: INVALID_HANDLE_VALUE, closed with FindClose.
struct FindTraits {
    using Handle = HANDLE;
    static Handle Empty() { return INVALID_HANDLE_VALUE; }
    static void Close(Handle h) { FindClose(h); }
};
// Other kernel objects (mutexes): null means none.
struct KernelTraits {
    using Handle = HANDLE;
    static Handle Empty() { return nullptr; }
    static void Close(Handle h) { CloseHandle(h); }
};
struct GdiTraits {
    using Handle = HGDIOBJ;
    static Handle Empty() { return nullptr; }
    static void Close(Handle h) { DeleteObject(h); }
};

using UniqueFile = UniqueHandleOf<FileTraits>;
using UniqueFind = UniqueHandleOf<FindTraits>;
using UniqueKernel = UniqueHandleOf<KernelTraits>;
using UniqueGdi = UniqueHandleOf<GdiTraits>;

} // namespace corvale
