// Owners for kernel handles; each knows its own empty value.
#pragma once

#include <windows.h>

#include <utility>

namespace corvale {

template <typename Traits> class UniqueHandleOf {
  public:
    using Handle = typename Traits::Handle;
    UniqueHandleOf() = default;
    explicit UniqueHandleOf(Handle h) : mHandle(h) {}
    UniqueHandleOf(const UniqueHandleOf&) = delete;
    UniqueHandleOf& operator=(const UniqueHandleOf&) = delete;
    UniqueHandleOf(UniqueHandleOf&& other) noexcept : mHandle(other.release()) {}
    UniqueHandleOf& operator=(UniqueHandleOf&& other) noexcept {
        if (this != &other)
            reset(other.release());
        return *this;
    }
    ~UniqueHandleOf() { reset(); }

    Handle get() const { return mHandle; }
    bool valid() const { return mHandle != Traits::Empty(); }
    explicit operator bool() const { return valid(); }
    Handle release() { return std::exchange(mHandle, Traits::Empty()); }
    void reset(Handle h = Traits::Empty()) {
        if (mHandle != Traits::Empty())
            Traits::Close(mHandle);
        mHandle = h;
    }

  private:
    Handle mHandle = Traits::Empty();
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

// Popup menus: null means none.
struct MenuTraits {
    using Handle = HMENU;
    static Handle Empty() { return nullptr; }
    static void Close(Handle h) { DestroyMenu(h); }
};
// Global memory (as the clipboard takes it): null means none.
struct GlobalTraits {
    using Handle = HGLOBAL;
    static Handle Empty() { return nullptr; }
    static void Close(Handle h) { GlobalFree(h); }
};

using UniqueFile = UniqueHandleOf<FileTraits>;
using UniqueFind = UniqueHandleOf<FindTraits>;
using UniqueKernel = UniqueHandleOf<KernelTraits>;
using UniqueGdi = UniqueHandleOf<GdiTraits>;
using UniqueMenu = UniqueHandleOf<MenuTraits>;
using UniqueGlobal = UniqueHandleOf<GlobalTraits>;

} // namespace corvale
