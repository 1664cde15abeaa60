// Owners for kernel handles, GDI objects, menus and global memory, each knowing its own empty
// value; a scope guard; a GDI object selected into a device context for a scope.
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

// Runs its function once, when it goes, unless released before. Moved, the new owner runs it
// and the old one no longer does.
template <typename Fn> class ScopeGuard {
  public:
    explicit ScopeGuard(Fn fn) : mFn(std::move(fn)) {}
    ScopeGuard(const ScopeGuard&) = delete;
    ScopeGuard& operator=(const ScopeGuard&) = delete;
    ScopeGuard(ScopeGuard&& other) noexcept
        : mFn(std::move(other.mFn)), mArmed(std::exchange(other.mArmed, false)) {}
    ScopeGuard& operator=(ScopeGuard&&) = delete;
    ~ScopeGuard() {
        if (mArmed)
            mFn();
    }

    // The function will not run.
    void release() { mArmed = false; }

  private:
    Fn mFn;
    bool mArmed = true;
};

template <typename Fn> [[nodiscard]] ScopeGuard<Fn> ScopeExit(Fn fn) {
    return ScopeGuard<Fn>(std::move(fn));
}

// A pen, brush, font or bitmap selected into a device context while the owner lives; when it
// goes, the object it replaced is selected back, so that the DC is left as it was found. A
// null object selects nothing. Not for regions, which SelectObject copies rather than swaps.
class SelectedObject {
  public:
    SelectedObject(HDC dc, HGDIOBJ object)
        : mDc(dc), mPrevious(object ? SelectObject(dc, object) : nullptr) {}
    SelectedObject(const SelectedObject&) = delete;
    SelectedObject& operator=(const SelectedObject&) = delete;
    ~SelectedObject() {
        if (mPrevious)
            SelectObject(mDc, mPrevious);
    }

  private:
    HDC mDc;
    HGDIOBJ mPrevious;
};

} // namespace corvale
