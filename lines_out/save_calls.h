// The file calls a save makes, behind an interface of their own, so that a test can stand in
// for the disk: see the order of the calls, and answers no disk gives on demand.
#pragma once

#include <windows.h>

#include <string>

namespace corvale {

// Each call answers as the kernel32 function it stands for, and leaves the thread's last
// error as that function does.
class SaveCalls {
  public:
    virtual ~SaveCalls() = default;
    // CreateFileW for writing, unshared, and only as a new file: never one that exists.
    virtual HANDLE CreateNew(const std::wstring& path) = 0;
    virtual BOOL Write(HANDLE file, const char* bytes, DWORD size, DWORD* written) = 0;
    virtual BOOL Flush(HANDLE file) = 0;
    virtual BOOL Close(HANDLE file) = 0;
    virtual DWORD Attributes(const std::wstring& path) = 0;
    // MoveFileExW in place of whatever file has the name to.
    virtual BOOL Replace(const std::wstring& from, const std::wstring& to) = 0;
    virtual BOOL Delete(const std::wstring& path) = 0;
};

// kernel32's own.
class SystemSaveCalls final : public SaveCalls {
  public:
    HANDLE CreateNew(const std::wstring& path) override;
    BOOL Write(HANDLE file, const char* bytes, DWORD size, DWORD* written) override;
    BOOL Flush(HANDLE file) override;
    BOOL Close(HANDLE file) override;
    DWORD Attributes(const std::wstring& path) override;
    BOOL Replace(const std::wstring& from, const std::wstring& to) override;
    BOOL Delete(const std::wstring& path) override;
};

} // namespace corvale
