// The composed texts of the program, each built once from the character table.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "text/char_table.h"

namespace corvale {

struct Texts {
    // Captions of the window and its controls.
    std::wstring txtFormCaption, cptBufferSize, cptFreeBuffer, cptUpdateMemory, cptSelectFile,
        cptRedo, cptUnicode, cptByPassErrors, cptExit, cptReadButton;
    // The log's context menu.
    std::wstring cptCopyLine, cptCopyAll, cptSaveLog;
    std::wstring cptCopyRuns, cptSaveRuns;

    // Message pieces and titles.
    std::wstring txtAlreadyRunning, txtAlreadyRunningTitle;
    std::wstring txtNeedsNewerSystem, txtNeedsNewerSystemTitle;
    std::wstring txtMissingFunctionHead, txtMissingFunctionTail, txtMissingFunctionTitle;
    std::wstring txtBadSizeHead, txtBadSizeDefault, txtBadSizeExitHint, txtBadSizeTail;
    std::wstring txtUseExitHead, txtUseExitTail, txtUseExitTitle;
    std::wstring txtFilterName, txtFilterPattern, txtDialogTitle;
    std::wstring txtNoFileChosen, txtOpenFailed;
    std::wstring txtCodeLabel, txtCodeLabelLong, txtCodeSeparator, txtNoSystemText;
    std::wstring txtBadDrive, txtNoDiskInfo;
    std::wstring txtErrorPrefix, txtOutOfMemory, txtOutOfStack, txtOverflow, txtDivisionByZero;
    std::wstring txtSeparator;
    // Taking the log out of the window: the clipboard, the save dialog and the saved file.
    std::wstring txtLogTooLargeHead, txtLogTooLargeTail, txtCopyFailed, txtSaveFailed;
    // What a failed copy did to the clipboard, told after txtCopyFailed.
    std::wstring txtClipboardKept, txtClipboardEmptied;
    std::wstring txtSaveDialogTitle, txtTextFilterName, txtTextFilterPattern, txtTextExtension;
    std::wstring txtTempSuffix;
    // Why a save could not be made, where the system's code would not say: the name with no
    // room for it (its limit between head and tail), every temporary name beside it taken.
    std::wstring txtNameTooLongHead, txtNameTooLongTail, txtTooManyUnfinished;

    // Log-line pieces.
    std::wstring txtPathPrefix, txtSizePrefix, txtSizeSuffix, txtReadPrefix, txtReadSuffix,
        txtZeroReadSuffix, txtShortPrefix, txtShortMiddle, txtShortSuffix, txtTimePrefix,
        txtTimeSuffix;

    // The table of the log's runs: its column heads, how a run ended, taking it out of the
    // window.
    std::array<std::wstring, 8> txtRunsColumns;
    std::wstring txtRunsToTheEnd, txtRunsReadFailed;
    std::wstring txtRunsCopyFailed, txtRunsTooLargeHead, txtRunsSaveFailed;
    std::wstring txtRunsSaveDialogTitle, txtRunsFilterName, txtRunsFilterPattern, txtRunsExtension,
        txtRunsFileName;

    // The runs compared by buffer size: its window, its column heads (the clipboard's text
    // starts with the file's), a row's stand against the fastest, the notes on the cache, the
    // runs left out.
    std::wstring cptCompareRuns, txtCompareTitle, txtCompareFileColumn;
    std::array<std::wstring, 6> txtCompareColumns;
    std::wstring txtFastest, txtTimesSlower, txtMegabytesPerSecond, txtCompareFileSize,
        txtCompareFileSeparator;
    std::wstring txtCacheNote, txtFirstRunHead, txtFirstRunMiddle, txtFirstRunLater,
        txtFirstRunTail;
    std::wstring txtLeftOutOne, txtLeftOutMany, txtUntimedOne, txtUntimedMany;
    std::wstring txtCompareCopyFailed;
    // Each size read again, in rounds: the button and its count, the count's refusal, the run
    // that comes next, the log's line for the runs not read.
    std::wstring cptReadEachSize, txtRoundsLabel, txtBadRounds, txtNextRunHead, txtNextRunOf;
    std::wstring txtNotReadHead, txtNotReadRound, txtNotReadRounds, txtNotReadRoundsTo,
        txtNotReadSizeSeparator, txtNotReadTail;

    // Memory labels.
    std::wstring txtTotalMemory, txtAvailableMemory, txtMemorySeparator;

    // Units, presets and number-format patterns.
    std::wstring txtKiloSuffix, txtMegaSuffix;
    std::array<std::wstring, 9> txtPreset;
    std::wstring fmtCount, fmtElapsed, fmtRate;

    // Single entries used as operands of program logic.
    std::wstring txtIgnoredChar, txtSelfEntry, txtParentEntry, txtWildcard, txtPathSeparator,
        txtDriveSeparator, txtNul, txtEmpty;
    // The line break of a message box's prompt and of the log's text outside the window: CR LF.
    std::wstring txtLineBreak;
    // The tab: a failure line's indent, and what parts a menu item from its shortcut.
    std::wstring txtTab;
    // The prefixes that let the wide file calls take a path of any length: a drive path's, and
    // the one that takes the place of a network path's two separators.
    std::wstring txtLongPathPrefix, txtLongUncPrefix;

    // Names only Windows reads, and the functions the program looks up in the system's library
    // (their names also appear in the report of one the system lacks).
    std::wstring txtWindowClass, txtCompareClassSuffix, txtInstanceName;
    std::wstring txtSystemLibrary, txtFileSizeFunction, txtMemoryStatusFunction;
    // The windows' library, and its function that has the clipboard's changes told to a window
    // (Windows Vista and later), looked up where the system has it.
    std::wstring txtWindowsLibrary, txtClipboardListenerFunction;
};

// Message texts, log-line pieces and operand entries.
void BuildTexts(Texts& t, const CharTable& table);
// Captions of the window and its controls.
void BuildCaptions(Texts& t, const CharTable& table);
// The nine presets of the buffer-size box; needs the unit suffixes of BuildTexts.
void BuildPresets(Texts& t, const CharTable& table);
// The number-format patterns.
void BuildFormatPatterns(Texts& t, const CharTable& table);

// Which label goes in front of a system error code: txtCodeLabel or txtCodeLabelLong.
enum class CodeLabel : uint8_t { Short, Long };
const std::wstring& CodeLabelText(const Texts& t, CodeLabel label);

// A caption as the user reads it: "&&" shows as "&", a lone "&" marks the access key and
// is not shown.
std::wstring StripAccessKey(const std::wstring& caption);
// The character a lone "&" marks as the caption's access key; 0 when it marks none.
wchar_t AccessKeyOf(const std::wstring& caption);

// Leading and trailing blanks removed.
std::wstring TrimBlanks(const std::wstring& text);

// The start-up message for a function the system lacks: its name between the message's head
// and tail, so that the user can tell which one.
std::wstring ComposeMissingFunctionMessage(const Texts& t, const std::wstring& function);

} // namespace corvale
