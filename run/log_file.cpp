#include "run/log_file.h"

#include <algorithm>

#include "open/exact_path.h"
#include "run/save_paths.h"
#include "win/handles.h"

namespace corvale {

namespace {

// Names a crashed save may have left beside the target are passed over, up to this many.
constexpr uint32_t kTempAttempts = 100;

class FileSink final : public ByteSink {
  public:
    explicit FileSink(HANDLE file) : mFile(file) {}

    bool Write(const char* bytes, size_t size) override {
        while (size > 0) {
            const DWORD piece = static_cast<DWORD>(std::min<size_t>(size, 1u << 30));
            DWORD written = 0;
            if (!WriteFile(mFile, bytes, piece, &written, nullptr)) {
                mError = GetLastError();
                return false;
            }
            if (written == 0) {
                // A write that takes nothing and reports no failure has met a full disk.
                mError = ERROR_DISK_FULL;
                return false;
            }
            bytes += written;
            size -= written;
        }
        return true;
    }
    DWORD Error() const { return mError; }

  private:
    HANDLE mFile;
    DWORD mError = 0;
};

LogSave Failed(DWORD error) {
    LogSave save;
    save.error = error;
    return save;
}

} // namespace

LogSave SaveLogFile(const std::wstring& target, LogLineSource& lines, const Texts& t) {
    UniqueFile file;
    std::wstring temp;
    DWORD error = 0;
    for (uint32_t attempt = 1; attempt <= kTempAttempts && !file; ++attempt) {
        temp = LongPathForm(TempPathBeside(target, attempt, t), t);
        // A new file only: never one of another save, nor a file of the user's.
        file.reset(CreateFileW(temp.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                               FILE_ATTRIBUTE_NORMAL, nullptr));
        if (!file) {
            error = GetLastError();
            if (error != ERROR_FILE_EXISTS && error != ERROR_ALREADY_EXISTS)
                return Failed(error);
        }
    }
    if (!file)
        return Failed(error);

    FileSink sink(file.get());
    if (!WriteLogUtf8(lines, sink))
        error = sink.Error();
    // On the disk before it takes the name, so that the name never stands for a part.
    else if (!FlushFileBuffers(file.get()))
        error = GetLastError();
    if (!CloseHandle(file.release()) && error == 0)
        error = GetLastError();
    if (error == 0 &&
        !MoveFileExW(temp.c_str(), LongPathForm(target, t).c_str(), MOVEFILE_REPLACE_EXISTING))
        error = GetLastError();
    if (error != 0) {
        DeleteFileW(temp.c_str());
        return Failed(error);
    }
    LogSave save;
    save.saved = true;
    return save;
}

} // namespace corvale
