#include "log/log_file.h"

#include <algorithm>
#include <new>

#include "log/save_paths.h"
#include "open/exact_path.h"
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

// A file of the save's own beside target, made new under the first free temporary name.
struct TempFile {
    UniqueFile file;
    std::wstring path;
    DWORD error = 0; // no file: GetLastError of the last attempt
};

TempFile CreateTempBeside(const std::wstring& target, const Texts& t) {
    TempFile temp;
    for (uint32_t attempt = 1; attempt <= kTempAttempts; ++attempt) {
        temp.path = LongPathForm(TempPathBeside(target, attempt, t), t);
        // A new file only: never one of another save, nor a file of the user's.
        temp.file.reset(CreateFileW(temp.path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                    FILE_ATTRIBUTE_NORMAL, nullptr));
        if (temp.file)
            return temp;
        temp.error = GetLastError();
        if (temp.error != ERROR_FILE_EXISTS && temp.error != ERROR_ALREADY_EXISTS)
            return temp;
    }
    return temp;
}

// The lines written whole: 0, or the code of why not. No memory for a line's text fails the
// save like a full disk does, and leaves no part behind.
DWORD WriteLines(LogLineSource& lines, FileSink& sink, const Texts& t) {
    try {
        return WriteLogUtf8(lines, sink, t) ? 0 : sink.Error();
    } catch (const std::bad_alloc&) {
        return ERROR_NOT_ENOUGH_MEMORY;
    }
}

} // namespace

LogSave SaveLogFile(const std::wstring& target, LogLineSource& lines, const Texts& t) {
    TempFile temp = CreateTempBeside(target, t);
    if (!temp.file)
        return Failed(temp.error);

    // The names passed over on the way are no failure of this save: its own errors start here.
    FileSink sink(temp.file.get());
    DWORD error = WriteLines(lines, sink, t);
    // On the disk before it takes the name, so that the name never stands for a part.
    if (error == 0 && !FlushFileBuffers(temp.file.get()))
        error = GetLastError();
    if (!CloseHandle(temp.file.release()) && error == 0)
        error = GetLastError();
    if (error == 0 &&
        !MoveFileExW(temp.path.c_str(), LongPathForm(target, t).c_str(), MOVEFILE_REPLACE_EXISTING))
        error = GetLastError();
    if (error != 0) {
        DeleteFileW(temp.path.c_str());
        return Failed(error);
    }
    LogSave save;
    save.saved = true;
    return save;
}

} // namespace corvale
