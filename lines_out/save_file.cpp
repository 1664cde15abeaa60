#include "lines_out/save_file.h"

#include <algorithm>
#include <new>
#include <utility>

#include "errors/system_error_text.h"
#include "lines_out/save_paths.h"
#include "path/exact_path.h"
#include "text/decimal.h"
#include "win/handles.h"

namespace corvale {

namespace {

// Names a crashed save may have left beside the target are passed over, up to this many.
constexpr uint32_t kTempAttempts = 100;

class FileSink final : public ByteSink {
  public:
    FileSink(SaveCalls& calls, HANDLE file) : mCalls(calls), mFile(file) {}

    bool Write(const char* bytes, size_t size) override {
        while (size > 0) {
            const DWORD piece = static_cast<DWORD>(std::min<size_t>(size, 1u << 30));
            DWORD written = 0;
            if (!mCalls.Write(mFile, bytes, piece, &written)) {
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
    SaveCalls& mCalls;
    HANDLE mFile;
    DWORD mError = 0;
};

LinesSave Refused(SaveRefusal refusal, DWORD error = 0) {
    LinesSave save;
    save.refusal = refusal;
    save.error = error;
    return save;
}

LinesSave Failed(DWORD error) {
    return Refused(SaveRefusal::SystemError, error);
}

// A file of the save's own beside target, made new under the first free temporary name.
struct TempFile {
    HANDLE file = INVALID_HANDLE_VALUE;
    std::wstring path;
    LinesSave refusal; // no file: why
};

TempFile CreateTempBeside(const std::wstring& target, const Texts& t, SaveCalls& calls) {
    TempFile temp;
    for (uint32_t attempt = 1; attempt <= kTempAttempts; ++attempt) {
        temp.path = LongPathForm(TempPathBeside(target, attempt, t), t);
        // A new file only: never one of another save, nor a file of the user's.
        temp.file = calls.CreateNew(temp.path);
        if (temp.file != INVALID_HANDLE_VALUE)
            return temp;
        const DWORD error = GetLastError();
        if (error != ERROR_FILE_EXISTS && error != ERROR_ALREADY_EXISTS) {
            temp.refusal = Failed(error);
            return temp;
        }
    }
    temp.refusal = Refused(SaveRefusal::TooManyUnfinished);
    return temp;
}

// The lines written whole: 0, or the code of why not. No memory for a line's text fails the
// save like a full disk does, and leaves no part behind.
DWORD WriteLines(LineSource& lines, FileSink& sink, const Texts& t) {
    try {
        return WriteLinesUtf8(lines, sink, t) ? 0 : sink.Error();
    } catch (const std::bad_alloc&) {
        return ERROR_NOT_ENOUGH_MEMORY;
    }
}

// Windows refuses to rename onto a read-only file, but not every system does (Wine replaces
// it): the program looks itself, so that the file's protection holds everywhere.
bool IsReadOnlyFile(DWORD attributes) {
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY) != 0;
}

} // namespace

LinesSave SaveLinesFile(const std::wstring& target, LineSource& lines, const Texts& t) {
    SystemSaveCalls calls;
    return SaveLinesFile(target, lines, t, calls);
}

LinesSave SaveLinesFile(const std::wstring& target, LineSource& lines, const Texts& t,
                        SaveCalls& calls) {
    // No file can take the name: nothing is made, and the user is told why in plain words.
    if (!NameFitsOneName(target, t))
        return Refused(SaveRefusal::NameTooLong);
    TempFile temp = CreateTempBeside(target, t, calls);
    if (temp.file == INVALID_HANDLE_VALUE)
        return temp.refusal;

    // Whatever ends the save before the rename, an exception too, closes the new file and
    // removes it.
    HANDLE file = temp.file;
    auto unfinished = ScopeExit([&calls, &file, &temp] {
        if (file != INVALID_HANDLE_VALUE)
            calls.Close(file);
        calls.Delete(temp.path);
    });
    // The names passed over on the way are no failure of this save: its own errors start here.
    FileSink sink(calls, file);
    DWORD error = WriteLines(lines, sink, t);
    // On the disk before it takes the name, so that the name never stands for a part.
    if (error == 0 && !calls.Flush(file))
        error = GetLastError();
    if (!calls.Close(std::exchange(file, INVALID_HANDLE_VALUE)) && error == 0)
        error = GetLastError();
    const std::wstring targetPath = LongPathForm(target, t);
    if (error == 0 && IsReadOnlyFile(calls.Attributes(targetPath)))
        error = ERROR_ACCESS_DENIED;
    if (error == 0 && !calls.Replace(temp.path, targetPath))
        error = GetLastError();
    if (error != 0)
        return Failed(error);
    unfinished.release();
    LinesSave save;
    save.saved = true;
    return save;
}

std::wstring SaveFailedMessage(const std::wstring& head, const LinesSave& save, const Texts& t) {
    const std::wstring& crlf = t.txtLineBreak;
    switch (save.refusal) {
    case SaveRefusal::NameTooLong:
        return head + crlf + crlf + t.txtNameTooLongHead +
               Decimal(static_cast<int64_t>(kLongestName)) + t.txtNameTooLongTail;
    case SaveRefusal::TooManyUnfinished:
        return head + crlf + crlf + t.txtTooManyUnfinished;
    case SaveRefusal::None:
    case SaveRefusal::SystemError:
        break;
    }
    return SystemErrorMessage(head, save.error, t);
}

} // namespace corvale
