// What the window must show, written out here rather than composed by the program's own
// catalogue or formatter: a fault in the program's composition of a line or a message then
// shows as a difference. Numbers are grouped with the user locale's separator, which the
// test reads from the system.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>

namespace corvale::testing::expected {

// Log lines of a read run.
inline const wchar_t kPathPrefix[] = L"File: ";
inline const wchar_t kTimePrefix[] = L"Elapsed: ";
inline const wchar_t kTimeSuffix[] = L" ms";
inline const wchar_t kLongCodeLabel[] = L"OS error ";
inline const wchar_t kCodeLabel[] = L" error ";
inline const wchar_t kCodeSeparator[] = L" - ";

// Captions of the controls, with their access-key markers, and the presets of the size box.
inline const wchar_t kCptBufferSize[] = L"Buffer size:";
inline const wchar_t kCptFreeBuffer[] = L"&Free buffer";
inline const wchar_t kCptUnicode[] = L"Unicode file &calls";
inline const wchar_t kCptByPassErrors[] = L"By&pass open errors";
inline const wchar_t kCptSelectFile[] = L"&Select file...";
inline const wchar_t kCptUpdateMemory[] = L"&Update memory figures";
inline const wchar_t kCptRedo[] = L"Re&do";
inline const wchar_t kCptExit[] = L"E&xit";
inline const wchar_t kCptReadButton[] = L"&Read file";
inline const wchar_t* const kPresets[] = {L"1",   L"4K",  L"64K", L"1M",  L"4M",
                                          L"16M", L"32M", L"64M", L"128M"};

// Messages and titles.
inline const wchar_t kCaption[] = L"Corvale";
inline const wchar_t kDialogTitle[] = L"Select the file to read";
inline const wchar_t kNoFileChosen[] = L"No file was chosen.";
inline const wchar_t kOpenFailed[] = L"The file could not be opened.";
inline const wchar_t kOverflowReport[] = L"Run-time error 6. Overflow";
inline const wchar_t kOutOfMemory[] = L"Out of memory: the buffer cannot be allocated.";
inline const wchar_t kUseExit[] = L"Please use the Exit button to close this program.";
inline const wchar_t kUseExitTitle[] = L"How to close";
inline const wchar_t kAlreadyRunning[] = L" is already running.";
inline const wchar_t kAlreadyRunningTitle[] = L"Already running";
inline const wchar_t kAvailableMemory[] = L"Available physical memory: ";
inline const wchar_t kTotalMemory[] = L"Total physical memory: ";

// A whole number with the user locale's digit grouping (groups of three).
inline std::wstring Grouped(uint64_t n) {
    wchar_t separator[8] = {};
    if (GetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_STHOUSAND, separator, ARRAYSIZE(separator)) <= 0)
        separator[0] = L',';
    const std::wstring digits = std::to_wstring(n);
    std::wstring out;
    for (size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0)
            out += separator;
        out += digits[i];
    }
    return out;
}

inline std::wstring PathLine(const std::wstring& path) {
    return kPathPrefix + path;
}

inline std::wstring SizeLine(uint64_t size) {
    return L"Size: " + Grouped(size) + L" bytes";
}

inline std::wstring ReadLine(int number, uint64_t bytes) {
    return L"Read " + std::to_wstring(number) + L". " + Grouped(bytes) + L" bytes";
}

inline std::wstring ZeroReadLine(int number) {
    return L"Read " + std::to_wstring(number) + L". No bytes before the end of the file";
}

inline std::wstring ShortReadLine(uint64_t total, uint64_t size) {
    return L"Short read: " + Grouped(total) + L" of " + Grouped(size) + L" bytes";
}

// The system's own text for a code, without its line end, asked of the system here.
inline std::wstring SystemText(DWORD code) {
    char buffer[256];
    DWORD n = FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr,
                             code, 0, buffer, 255, nullptr);
    if (n >= 2 && buffer[n - 2] == '\r' && buffer[n - 1] == '\n')
        n -= 2;
    std::wstring out;
    for (DWORD i = 0; i < n; ++i)
        out += static_cast<wchar_t>(static_cast<unsigned char>(buffer[i]));
    return out;
}

// "OS error 21 - Not ready." and the like (a log line puts a tab in front).
inline std::wstring CodeText(const wchar_t* label, DWORD code) {
    return label + std::to_wstring(code) + kCodeSeparator + SystemText(code);
}

inline std::wstring OpenFailedPrompt(DWORD code) {
    return kOpenFailed + std::wstring(L"\r\n\r\n") + CodeText(kLongCodeLabel, code);
}

// Taking the log out of the window.
inline const wchar_t kSaveDialogTitle[] = L"Save the log as";
inline const wchar_t kLogTooLarge[] =
    L"The log is too large for the clipboard. Save log as... keeps it whole.";

inline const wchar_t kSaveFailed[] = L"The log could not be saved.";

inline std::wstring SaveFailedPrompt(DWORD code) {
    return kSaveFailed + std::wstring(L"\r\n\r\n") + CodeText(kLongCodeLabel, code);
}

// A save refused for a reason the system's code would not tell.
inline const wchar_t kNameTooLong[] =
    L"The name is too long: a file name can have at most 255 characters.";
inline const wchar_t kTooManyUnfinished[] = L"The folder holds too many unfinished saves of this "
                                            L"file (files beside it whose names end in .tmp).";

inline std::wstring SaveRefusedPrompt(const wchar_t* why) {
    return kSaveFailed + std::wstring(L"\r\n\r\n") + why;
}

// A copy refused before the clipboard was emptied: it says the clipboard kept its content.
inline std::wstring CopyFailedKeptPrompt(DWORD code) {
    return L"The log could not be put on the clipboard. The clipboard still holds what it held "
           L"before.\r\n\r\n" +
           CodeText(kLongCodeLabel, code);
}

// The same failures of Copy runs and Save runs as, in the runs' own words.
inline std::wstring RunsCopyFailedKeptPrompt(DWORD code) {
    return L"The runs could not be put on the clipboard. The clipboard still holds what it held "
           L"before.\r\n\r\n" +
           CodeText(kLongCodeLabel, code);
}

inline std::wstring RunsSaveFailedPrompt(DWORD code) {
    return L"The runs could not be saved.\r\n\r\n" + CodeText(kLongCodeLabel, code);
}

// The refused-size message, with the default size as the box shows it.
inline std::wstring BadSizeMessage(const std::wstring& defaultShown) {
    return L"The buffer size must be a whole number of bytes, at least 1, optionally followed "
           L"by K (times 1,024) or M (times 1,048,576), and at most 2,147,483,647 bytes in "
           L"all.\r\n\r\nThe box has been set back to the default size, " +
           defaultShown + L". \r\nEnter a valid size, or click Exit to quit.";
}

// The milliseconds of an elapsed-time line; -1 when the line is not one (a minus sign or
// anything but digits between prefix and suffix included).
inline long long ElapsedMs(const std::wstring& line) {
    const std::wstring prefix = kTimePrefix, suffix = kTimeSuffix;
    if (line.size() <= prefix.size() + suffix.size() || line.compare(0, prefix.size(), prefix) ||
        line.compare(line.size() - suffix.size(), suffix.size(), suffix))
        return -1;
    const std::wstring digits =
        line.substr(prefix.size(), line.size() - prefix.size() - suffix.size());
    if (digits.size() > 15)
        return -1;
    long long ms = 0;
    for (wchar_t c : digits) {
        if (c < L'0' || c > L'9')
            return -1;
        ms = ms * 10 + (c - L'0');
    }
    return ms;
}

// Whether a line is an elapsed-time line.
inline bool IsElapsedLine(const std::wstring& line) {
    return ElapsedMs(line) >= 0;
}

// Whether a line is one a run writes before its elapsed-time line: the file's path and size,
// a read (one that found nothing included), a short read, a failed call.
inline bool IsLineBeforeTheEnd(const std::wstring& line) {
    auto startsWith = [&](const std::wstring& lead) {
        return line.size() > lead.size() && line.compare(0, lead.size(), lead) == 0;
    };
    return startsWith(kPathPrefix) || startsWith(L"Size: ") || startsWith(L"Read ") ||
           startsWith(L"Short read: ") || startsWith(L"\t" + std::wstring(kLongCodeLabel));
}

} // namespace corvale::testing::expected
