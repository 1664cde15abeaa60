// GoogleTest reads this header before it settles how it is built; the Windows builds of the
// tests put this folder ahead of its own include folder.
#ifndef CORVALE_TESTS_GTEST_PORT_H
#define CORVALE_TESTS_GTEST_PORT_H

#ifdef _WIN32

// The tests run on one thread. Built thread-safe, GoogleTest starts a thread to watch the first
// thread that asserts, and under 32-bit Wine 8.0 a test process that ends while that thread is
// still starting dies of a segmentation fault after its tests passed.
#define GTEST_IS_THREADSAFE 0

namespace testing {
namespace internal {

// Owns a kernel handle for the Windows death tests, which GoogleTest builds in any case but
// gives an owner only when it is built thread-safe. Defined in tests/support/auto_handle.cpp.
class AutoHandle {
  public:
    typedef void* Handle;
    AutoHandle();
    explicit AutoHandle(Handle handle);
    ~AutoHandle();
    AutoHandle(const AutoHandle&) = delete;
    AutoHandle& operator=(const AutoHandle&) = delete;

    Handle Get() const;
    void Reset();
    void Reset(Handle handle);

  private:
    Handle mHandle;
};

} // namespace internal
} // namespace testing

#endif // _WIN32

#endif // CORVALE_TESTS_GTEST_PORT_H
