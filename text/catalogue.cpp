#include "text/catalogue.h"

namespace corvale {

void BuildTexts(Texts& t, const CharTable& table) {
    auto J = [&table](std::initializer_list<int> codes) { return table.Join(codes); };

    t.txtEmpty = table.Empty();
    t.txtNul = table(0);
    t.txtKiloSuffix = J({'K'});
    t.txtMegaSuffix = J({'M'});
    t.txtAlreadyRunning = J({' ', 'i', 's', ' ', 'a', 'l', 'r', 'e', 'a', 'd',
                             'y', ' ', 'r', 'u', 'n', 'n', 'i', 'n', 'g', '.'});
    t.txtAlreadyRunningTitle =
        J({'A', 'l', 'r', 'e', 'a', 'd', 'y', ' ', 'r', 'u', 'n', 'n', 'i', 'n', 'g'});
    t.txtNeedsNewerSystem =
        J({'T', 'h', 'i', 's', ' ', 'p', 'r', 'o', 'g', 'r', 'a', 'm', ' ', 'n', 'e',
           'e', 'd', 's', ' ', 'W', 'i', 'n', 'd', 'o', 'w', 's', ' ', 'N', 'T', ' ',
           '5', '.', '0', ' ', 'o', 'r', ' ', 'l', 'a', 't', 'e', 'r', '.'});
    t.txtNeedsNewerSystemTitle =
        J({'S', 'y', 's', 't', 'e', 'm', ' ', 't', 'o', 'o', ' ', 'o', 'l', 'd'});
    t.txtMissingFunctionHead =
        J({'T', 'h', 'i', 's', ' ', 's', 'y', 's', 't', 'e', 'm', ' ', 'l', 'a', 'c', 'k',
           's', ' ', 't', 'h', 'e', ' ', 'f', 'u', 'n', 'c', 't', 'i', 'o', 'n', ' '});
    t.txtMissingFunctionTail = J({',', ' ', 'w', 'h', 'i', 'c', 'h', ' ', 't', 'h', 'e', ' ', 'p',
                                  'r', 'o', 'g', 'r', 'a', 'm', ' ', 'n', 'e', 'e', 'd', 's', '.'});
    t.txtMissingFunctionTitle = J({'S', 'y', 's', 't', 'e', 'm', ' ', 'f', 'u', 'n', 'c', 't',
                                   'i', 'o', 'n', ' ', 'm', 'i', 's', 's', 'i', 'n', 'g'});
    t.txtBadSizeHead =
        J({'T', 'h', 'e', ' ', 'b', 'u', 'f', 'f', 'e', 'r', ' ', 's', 'i', 'z', 'e', ' ', 'm',
           'u', 's', 't', ' ', 'b', 'e', ' ', 'a', ' ', 'w', 'h', 'o', 'l', 'e', ' ', 'n', 'u',
           'm', 'b', 'e', 'r', ' ', 'o', 'f', ' ', 'b', 'y', 't', 'e', 's', ',', ' ', 'a', 't',
           ' ', 'l', 'e', 'a', 's', 't', ' ', '1', ',', ' ', 'o', 'p', 't', 'i', 'o', 'n', 'a',
           'l', 'l', 'y', ' ', 'f', 'o', 'l', 'l', 'o', 'w', 'e', 'd', ' ', 'b', 'y', ' '}) +
        t.txtKiloSuffix +
        J({' ', '(', 't', 'i', 'm', 'e', 's', ' ', '1', ',', '0', '2', '4', ')', ' ', 'o', 'r',
           ' '}) +
        t.txtMegaSuffix +
        J({' ', '(', 't', 'i', 'm', 'e', 's', ' ', '1', ',', '0', '4', '8', ',', '5',
           '7', '6', ')', ',', ' ', 'a', 'n', 'd', ' ', 'a', 't', ' ', 'm', 'o', 's',
           't', ' ', '2', ',', '1', '4', '7', ',', '4', '8', '3', ',', '6', '4', '7',
           ' ', 'b', 'y', 't', 'e', 's', ' ', 'i', 'n', ' ', 'a', 'l', 'l', '.'});
    t.txtBadSizeDefault =
        J({'T', 'h', 'e', ' ', 'b', 'o', 'x', ' ', 'h', 'a', 's', ' ', 'b', 'e', 'e', 'n',
           ' ', 's', 'e', 't', ' ', 'b', 'a', 'c', 'k', ' ', 't', 'o', ' ', 't', 'h', 'e',
           ' ', 'd', 'e', 'f', 'a', 'u', 'l', 't', ' ', 's', 'i', 'z', 'e', ',', ' '});
    t.txtBadSizeExitHint =
        J({'E', 'n', 't', 'e', 'r', ' ', 'a', ' ', 'v', 'a', 'l', 'i', 'd', ' ', 's',
           'i', 'z', 'e', ',', ' ', 'o', 'r', ' ', 'c', 'l', 'i', 'c', 'k', ' '});
    t.txtBadSizeTail = J({' ', 't', 'o', ' ', 'q', 'u', 'i', 't', '.'});
    t.txtUseExitHead =
        J({'P', 'l', 'e', 'a', 's', 'e', ' ', 'u', 's', 'e', ' ', 't', 'h', 'e', ' '});
    t.txtUseExitTail =
        J({' ', 'b', 'u', 't', 't', 'o', 'n', ' ', 't', 'o', ' ', 'c', 'l', 'o', 's',
           'e', ' ', 't', 'h', 'i', 's', ' ', 'p', 'r', 'o', 'g', 'r', 'a', 'm', '.'});
    t.txtUseExitTitle = J({'H', 'o', 'w', ' ', 't', 'o', ' ', 'c', 'l', 'o', 's', 'e'});
    t.txtFilterName =
        J({'A', 'l', 'l', ' ', 'f', 'i', 'l', 'e', 's', ' ', '(', '*', '.', '*', ')'});
    t.txtFilterPattern = J({'*', '.', '*'});
    t.txtDialogTitle = J({'S', 'e', 'l', 'e', 'c', 't', ' ', 't', 'h', 'e', ' ', 'f',
                          'i', 'l', 'e', ' ', 't', 'o', ' ', 'r', 'e', 'a', 'd'});
    t.txtNoFileChosen = J({'N', 'o', ' ', 'f', 'i', 'l', 'e', ' ', 'w', 'a', 's', ' ', 'c', 'h',
                           'o', 's', 'e', 'n', '.'});
    t.txtOpenFailed = J({'T', 'h', 'e', ' ', 'f', 'i', 'l', 'e', ' ', 'c', 'o', 'u', 'l', 'd', ' ',
                         'n', 'o', 't', ' ', 'b', 'e', ' ', 'o', 'p', 'e', 'n', 'e', 'd', '.'});
    t.txtCodeLabel = J({' ', 'e', 'r', 'r', 'o', 'r', ' '});
    t.txtCodeSeparator = J({' ', '-', ' '});
    t.txtNoSystemText = J({'(', 't', 'h', 'e', ' ', 's', 'y', 's', 't', 'e', 'm', ' ', 'h',
                           'a', 's', ' ', 'n', 'o', ' ', 't', 'e', 'x', 't', ' ', 'f', 'o',
                           'r', ' ', 't', 'h', 'i', 's', ' ', 'c', 'o', 'd', 'e', ')'});
    t.txtBadDrive =
        J({'T', 'h', 'e', ' ', 'f', 'i', 'l', 'e', '\'', 's', ' ', 'd', 'r', 'i', 'v', 'e', ' ',
           'c', 'a', 'n', 'n', 'o', 't', ' ', 'b', 'e',  ' ', 'u', 's', 'e', 'd', ' ', 'f', 'o',
           'r', ' ', 'a', ' ', 't', 'i', 'm', 'e', 'd',  ' ', 'r', 'e', 'a', 'd', '.'});
    t.txtNoDiskInfo =
        J({':', ' ', 't', 'h', 'e', ' ', 'c', 'l', 'u', 's', 't', 'e', 'r', ' ', 's', 'i',
           'z', 'e', ' ', 'o', 'f', ' ', 't', 'h', 'i', 's', ' ', 'd', 'r', 'i', 'v', 'e',
           ' ', 'c', 'a', 'n', 'n', 'o', 't', ' ', 'b', 'e', ' ', 'r', 'e', 'a', 'd', '.'});
    t.txtErrorPrefix =
        J({'R', 'u', 'n', '-', 't', 'i', 'm', 'e', ' ', 'e', 'r', 'r', 'o', 'r', ' '});
    t.txtOutOfMemory =
        J({'O', 'u', 't', ' ', 'o', 'f', ' ', 'm', 'e', 'm', 'o', 'r', 'y', ':', ' ', 't',
           'h', 'e', ' ', 'b', 'u', 'f', 'f', 'e', 'r', ' ', 'c', 'a', 'n', 'n', 'o', 't',
           ' ', 'b', 'e', ' ', 'a', 'l', 'l', 'o', 'c', 'a', 't', 'e', 'd', '.'});
    t.txtOutOfStack = J({'O', 'u', 't', ' ', 'o', 'f', ' ', 's', 't', 'a', 'c', 'k', ' ', 's', 'p',
                         'a', 'c', 'e', '.'});
    t.txtOverflow = J({'O', 'v', 'e', 'r', 'f', 'l', 'o', 'w'});
    t.txtDivisionByZero =
        J({'D', 'i', 'v', 'i', 's', 'i', 'o', 'n', ' ', 'b', 'y', ' ', 'z', 'e', 'r', 'o'});
    t.txtSeparator = J({'.', ' '});
    t.txtLineBreak = J({13, 10});
    // The table has no tab: it is the one text written out here.
    t.txtTab = L"\t";
    t.txtLogTooLargeHead = J({'T', 'h', 'e', ' ', 'l', 'o', 'g', ' ', 'i', 's', ' ', 't', 'o', 'o',
                              ' ', 'l', 'a', 'r', 'g', 'e', ' ', 'f', 'o', 'r', ' ', 't', 'h', 'e',
                              ' ', 'c', 'l', 'i', 'p', 'b', 'o', 'a', 'r', 'd', '.', ' '});
    t.txtLogTooLargeTail =
        J({' ', 'k', 'e', 'e', 'p', 's', ' ', 'i', 't', ' ', 'w', 'h', 'o', 'l', 'e', '.'});
    t.txtCopyFailed = J({'T', 'h', 'e', ' ', 'l', 'o', 'g', ' ', 'c', 'o', 'u', 'l', 'd', ' ',
                         'n', 'o', 't', ' ', 'b', 'e', ' ', 'p', 'u', 't', ' ', 'o', 'n', ' ',
                         't', 'h', 'e', ' ', 'c', 'l', 'i', 'p', 'b', 'o', 'a', 'r', 'd', '.'});
    t.txtClipboardKept =
        J({' ', 'T', 'h', 'e', ' ', 'c', 'l', 'i', 'p', 'b', 'o', 'a', 'r', 'd', ' ', 's',
           't', 'i', 'l', 'l', ' ', 'h', 'o', 'l', 'd', 's', ' ', 'w', 'h', 'a', 't', ' ',
           'i', 't', ' ', 'h', 'e', 'l', 'd', ' ', 'b', 'e', 'f', 'o', 'r', 'e', '.'});
    t.txtClipboardEmptied =
        J({' ', 'T', 'h', 'e', ' ', 'c', 'l', 'i', 'p', 'b', 'o', 'a', 'r', 'd', ' ', 'h', 'a',
           'd', ' ', 'a', 'l', 'r', 'e', 'a', 'd', 'y', ' ', 'b', 'e', 'e', 'n', ' ', 'e', 'm',
           'p', 't', 'i', 'e', 'd', ',', ' ', 'a', 'n', 'd', ' ', 'w', 'h', 'a', 't', ' ', 'i',
           't', ' ', 'h', 'e', 'l', 'd', ' ', 'i', 's', ' ', 'l', 'o', 's', 't', '.'});
    t.txtSaveFailed = J({'T', 'h', 'e', ' ', 'l', 'o', 'g', ' ', 'c', 'o', 'u', 'l', 'd', ' ',
                         'n', 'o', 't', ' ', 'b', 'e', ' ', 's', 'a', 'v', 'e', 'd', '.'});
    t.txtSaveDialogTitle =
        J({'S', 'a', 'v', 'e', ' ', 't', 'h', 'e', ' ', 'l', 'o', 'g', ' ', 'a', 's'});
    t.txtTextFilterName = J(
        {'T', 'e', 'x', 't', ' ', 'f', 'i', 'l', 'e', 's', ' ', '(', '*', '.', 't', 'x', 't', ')'});
    t.txtTextExtension = J({'t', 'x', 't'});
    t.txtTempSuffix = J({'.', 't', 'm', 'p'});
    t.txtNameTooLongHead =
        J({'T', 'h', 'e', ' ', 'n', 'a', 'm', 'e', ' ', 'i', 's', ' ', 't', 'o', 'o', ' ', 'l',
           'o', 'n', 'g', ':', ' ', 'a', ' ', 'f', 'i', 'l', 'e', ' ', 'n', 'a', 'm', 'e', ' ',
           'c', 'a', 'n', ' ', 'h', 'a', 'v', 'e', ' ', 'a', 't', ' ', 'm', 'o', 's', 't', ' '});
    t.txtNameTooLongTail = J({' ', 'c', 'h', 'a', 'r', 'a', 'c', 't', 'e', 'r', 's', '.'});
    t.txtTooManyUnfinished =
        J({'T', 'h', 'e', ' ', 'f', 'o', 'l', 'd', 'e', 'r', ' ', 'h', 'o', 'l', 'd', 's',
           ' ', 't', 'o', 'o', ' ', 'm', 'a', 'n', 'y', ' ', 'u', 'n', 'f', 'i', 'n', 'i',
           's', 'h', 'e', 'd', ' ', 's', 'a', 'v', 'e', 's', ' ', 'o', 'f', ' ', 't', 'h',
           'i', 's', ' ', 'f', 'i', 'l', 'e', ' ', '(', 'f', 'i', 'l', 'e', 's', ' ', 'b',
           'e', 's', 'i', 'd', 'e', ' ', 'i', 't', ' ', 'w', 'h', 'o', 's', 'e', ' ', 'n',
           'a', 'm', 'e', 's', ' ', 'e', 'n', 'd', ' ', 'i', 'n', ' '}) +
        t.txtTempSuffix + J({')', '.'});
    // The table of runs.
    t.txtRunsColumns = {
        J({'R', 'u', 'n'}),
        J({'F', 'i', 'l', 'e'}),
        J({'F', 'i', 'l', 'e', ' ', 's', 'i', 'z', 'e', ' ', '(', 'b', 'y', 't', 'e', 's', ')'}),
        J({'B', 'u', 'f', 'f', 'e', 'r', ' ', 's', 'i', 'z', 'e', ' ', '(', 'b', 'y', 't', 'e', 's',
           ')'}),
        J({'R', 'e', 'a', 'd', ' ', 'c', 'a', 'l', 'l', 's'}),
        J({'E', 'l', 'a', 'p', 's', 'e', 'd', ' ', '(', 'm', 's', ')'}),
        J({'M', 'B', '/', 's', ' ', '(', '1', ' ', 'M', 'B', ' ', '=', ' ', '1',
           '0', '0', '0', '0', '0', '0', ' ', 'b', 'y', 't', 'e', 's', ')'}),
        J({'E', 'n', 'd', 'e', 'd'}),
    };
    t.txtRunsToTheEnd =
        J({'R', 'e', 'a', 'd', ' ', 't', 'o', ' ', 't', 'h', 'e', ' ', 'e', 'n', 'd'});
    t.txtRunsReadFailed = J({'R', 'e', 'a', 'd', ' ', 'f', 'a', 'i', 'l', 'e', 'd', ':', ' '});
    t.txtRunsCopyFailed =
        J({'T', 'h', 'e', ' ', 'r', 'u', 'n', 's', ' ', 'c', 'o', 'u', 'l', 'd', ' ',
           'n', 'o', 't', ' ', 'b', 'e', ' ', 'p', 'u', 't', ' ', 'o', 'n', ' ', 't',
           'h', 'e', ' ', 'c', 'l', 'i', 'p', 'b', 'o', 'a', 'r', 'd', '.'});
    t.txtRunsTooLargeHead =
        J({'T', 'h', 'e', ' ', 't', 'a', 'b', 'l', 'e', ' ', 'o', 'f', ' ', 'r', 'u', 'n', 's',
           ' ', 'i', 's', ' ', 't', 'o', 'o', ' ', 'l', 'a', 'r', 'g', 'e', ' ', 'f', 'o', 'r',
           ' ', 't', 'h', 'e', ' ', 'c', 'l', 'i', 'p', 'b', 'o', 'a', 'r', 'd', '.', ' '});
    t.txtRunsSaveFailed = J({'T', 'h', 'e', ' ', 'r', 'u', 'n', 's', ' ', 'c', 'o', 'u', 'l', 'd',
                             ' ', 'n', 'o', 't', ' ', 'b', 'e', ' ', 's', 'a', 'v', 'e', 'd', '.'});
    t.txtRunsSaveDialogTitle =
        J({'S', 'a', 'v', 'e', ' ', 't', 'h', 'e', ' ', 'r', 'u', 'n', 's', ' ', 'a', 's'});
    t.txtRunsFilterName = J({'T', 'a', 'b', '-', 's', 'e', 'p', 'a', 'r', 'a', 't', 'e', 'd', ' ',
                             'v', 'a', 'l', 'u', 'e', 's', ' ', '(', '*', '.', 't', 's', 'v', ')'});
    t.txtRunsExtension = J({'t', 's', 'v'});
    t.txtRunsFileName = J({'r', 'u', 'n', 's'});
    t.txtPathPrefix = J({'F', 'i', 'l', 'e', ':', ' '});
    t.txtSizePrefix = J({'S', 'i', 'z', 'e', ':', ' '});
    t.txtSizeSuffix = J({' ', 'b', 'y', 't', 'e', 's'});
    t.txtReadPrefix = J({'R', 'e', 'a', 'd', ' '});
    t.txtReadSuffix = J({' ', 'b', 'y', 't', 'e', 's'});
    t.txtZeroReadSuffix = J({'.', ' ', 'N', 'o', ' ', 'b', 'y', 't', 'e', 's', ' ', 'b', 'e',
                             'f', 'o', 'r', 'e', ' ', 't', 'h', 'e', ' ', 'e', 'n', 'd', ' ',
                             'o', 'f', ' ', 't', 'h', 'e', ' ', 'f', 'i', 'l', 'e'});
    t.txtShortPrefix = J({'S', 'h', 'o', 'r', 't', ' ', 'r', 'e', 'a', 'd', ':', ' '});
    t.txtShortMiddle = J({' ', 'o', 'f', ' '});
    t.txtShortSuffix = J({' ', 'b', 'y', 't', 'e', 's'});
    t.txtTimePrefix = J({'E', 'l', 'a', 'p', 's', 'e', 'd', ':', ' '});
    t.txtTimeSuffix = J({' ', 'm', 's'});
    t.txtTotalMemory = J({'T', 'o', 't', 'a', 'l', ' ', 'p', 'h', 'y', 's', 'i',
                          'c', 'a', 'l', ' ', 'm', 'e', 'm', 'o', 'r', 'y'});
    t.txtAvailableMemory = J({'A', 'v', 'a', 'i', 'l', 'a', 'b', 'l', 'e', ' ', 'p', 'h', 'y',
                              's', 'i', 'c', 'a', 'l', ' ', 'm', 'e', 'm', 'o', 'r', 'y'});
    t.txtMemorySeparator = J({':', ' '});
    t.txtCompareTitle = J({'C', 'o', 'r', 'v', 'a', 'l', 'e', ':', ' ', 'r', 'u', 'n', 's',
                           ' ', 'c', 'o', 'm', 'p', 'a', 'r', 'e', 'd', ' ', 'b', 'y', ' ',
                           'b', 'u', 'f', 'f', 'e', 'r', ' ', 's', 'i', 'z', 'e'});
    t.txtCompareFileColumn = J({'F', 'i', 'l', 'e'});
    t.txtFastest = J({'f', 'a', 's', 't', 'e', 's', 't'});
    t.txtTimesSlower = J({' ', 't', 'i', 'm', 'e', 's', ' ', 's', 'l', 'o', 'w', 'e', 'r'});
    t.txtMegabytesPerSecond = J({'M', 'B', '/', 's'});
    t.txtCompareFileSize = J({' ', 'b', 'y', 't', 'e', 's'});
    t.txtCompareFileSeparator = J({',', ' '});
    t.txtCacheNote = J(
        {'T', 'h', 'i', 's',  ' ',  'f', 'i', 'l', 'e', ' ', 'i', 's', ' ', 'n', 'o', ' ', 'l', 'a',
         'r', 'g', 'e', 'r',  ' ',  't', 'h', 'a', 'n', ' ', 't', 'h', 'e', ' ', 'm', 'a', 'c', 'h',
         'i', 'n', 'e', '\'', 's',  ' ', 'p', 'h', 'y', 's', 'i', 'c', 'a', 'l', ' ', 'm', 'e', 'm',
         'o', 'r', 'y', ':',  ' ',  'a', 'f', 't', 'e', 'r', ' ', 'i', 't', 's', ' ', 'f', 'i', 'r',
         's', 't', ' ', 'r',  'e',  'a', 'd', ' ', 'i', 't', ' ', 'm', 'a', 'y', ' ', 'h', 'a', 'v',
         'e', ' ', 'c', 'o',  'm',  'e', ' ', 'f', 'r', 'o', 'm', ' ', 't', 'h', 'e', ' ', 's', 'y',
         's', 't', 'e', 'm',  '\'', 's', ' ', 'f', 'i', 'l', 'e', ' ', 'c', 'a', 'c', 'h', 'e', ',',
         ' ', 'n', 'o', 't',  ' ',  'f', 'r', 'o', 'm', ' ', 't', 'h', 'e', ' ', 'd', 'i', 's', 'k',
         '.', ' ', 'T', 'o',  ' ',  't', 'i', 'm', 'e', ' ', 't', 'h', 'e', ' ', 'd', 'i', 's', 'k',
         ',', ' ', 'r', 'e',  'a',  'd', ' ', 'a', ' ', 'f', 'i', 'l', 'e', ' ', 'l', 'a', 'r', 'g',
         'e', 'r', ' ', 't',  'h',  'a', 'n', ' ', 't', 'h', 'e', ' ', 'm', 'e', 'm', 'o', 'r', 'y',
         ',', ' ', 'o', 'r',  ' ',  'r', 'e', 'a', 'd', ' ', 't', 'h', 'i', 's', ' ', 'o', 'n', 'e',
         ' ', 'f', 'i', 'r',  's',  't', ' ', 'a', 'f', 't', 'e', 'r', ' ', 't', 'h', 'e', ' ', 'm',
         'a', 'c', 'h', 'i',  'n',  'e', ' ', 's', 't', 'a', 'r', 't', 's', ' ', '(', 's', 'e', 'e',
         ' ', 't', 'h', 'e',  ' ',  'R', 'E', 'A', 'D', 'M', 'E', ')', '.'});
    t.txtFirstRunHead = J({'A', 't', ' '});
    t.txtFirstRunMiddle =
        J({',', ' ', 't', 'h', 'e', ' ', 'f', 'i', 'r', 's', 't', ' ', 'r', 'u', 'n', ' ', '('});
    t.txtFirstRunLater =
        J({' ', 'M', 'B', '/', 's', ')', ' ',  'w', 'a', 's', ' ', 'm', 'o', 'r', 'e', ' ', 't',
           'h', 'a', 'n', ' ', 'a', ' ', 'q',  'u', 'a', 'r', 't', 'e', 'r', ' ', 's', 'l', 'o',
           'w', 'e', 'r', ' ', 't', 'h', 'a',  'n', ' ', 't', 'h', 'e', ' ', 'l', 'a', 't', 'e',
           'r', ' ', 'r', 'u', 'n', 's', '\'', ' ', 'm', 'e', 'd', 'i', 'a', 'n', ' ', '('});
    t.txtFirstRunTail =
        J({' ', 'M', 'B', '/', 's', ')', ':', ' ', 'i', 't', ' ', 'p', 'r', 'o', 'b',
           'a', 'b', 'l', 'y', ' ', 'r', 'e', 'a', 'd', ' ', 'f', 'r', 'o', 'm', ' ',
           't', 'h', 'e', ' ', 'd', 'i', 's', 'k', ',', ' ', 'a', 'n', 'd', ' ', 't',
           'h', 'e', ' ', 'l', 'a', 't', 'e', 'r', ' ', 'o', 'n', 'e', 's', ' ', 'f',
           'r', 'o', 'm', ' ', 't', 'h', 'e', ' ', 'c', 'a', 'c', 'h', 'e', '.'});
    t.txtLeftOutOne =
        J({'1', ' ', 'r', 'u', 'n', ' ', 'd', 'i', 'd', ' ', 'n', 'o', 't', ' ', 'r', 'e',
           'a', 'd', ' ', 't', 'o', ' ', 't', 'h', 'e', ' ', 'e', 'n', 'd', ' ', 'a', 'n',
           'd', ' ', 'i', 's', ' ', 'l', 'e', 'f', 't', ' ', 'o', 'u', 't', '.'});
    t.txtLeftOutMany =
        J({' ', 'r', 'u', 'n', 's', ' ', 'd', 'i', 'd', ' ', 'n', 'o', 't', ' ', 'r', 'e',
           'a', 'd', ' ', 't', 'o', ' ', 't', 'h', 'e', ' ', 'e', 'n', 'd', ' ', 'a', 'n',
           'd', ' ', 'a', 'r', 'e', ' ', 'l', 'e', 'f', 't', ' ', 'o', 'u', 't', '.'});
    t.txtUntimedOne =
        J({'1', ' ', 'r', 'u', 'n', ' ', 't', 'o', 'o', 'k', ' ', 'u', 'n', 'd', 'e',
           'r', ' ', 'a', ' ', 'm', 'i', 'l', 'l', 'i', 's', 'e', 'c', 'o', 'n', 'd',
           ',', ' ', 'h', 'a', 's', ' ', 'n', 'o', ' ', 'r', 'a', 't', 'e', ' ', 'a',
           'n', 'd', ' ', 'i', 's', ' ', 'l', 'e', 'f', 't', ' ', 'o', 'u', 't', '.'});
    t.txtUntimedMany =
        J({' ', 'r', 'u', 'n', 's', ' ', 't', 'o', 'o', 'k', ' ', 'u', 'n', 'd', 'e', 'r',
           ' ', 'a', ' ', 'm', 'i', 'l', 'l', 'i', 's', 'e', 'c', 'o', 'n', 'd', ',', ' ',
           'h', 'a', 'v', 'e', ' ', 'n', 'o', ' ', 'r', 'a', 't', 'e', ' ', 'a', 'n', 'd',
           ' ', 'a', 'r', 'e', ' ', 'l', 'e', 'f', 't', ' ', 'o', 'u', 't', '.'});
    t.txtCompareCopyFailed =
        J({'T', 'h', 'e', ' ', 'c', 'o', 'm', 'p', 'a', 'r', 'i', 's', 'o', 'n', ' ', 'c', 'o',
           'u', 'l', 'd', ' ', 'n', 'o', 't', ' ', 'b', 'e', ' ', 'p', 'u', 't', ' ', 'o', 'n',
           ' ', 't', 'h', 'e', ' ', 'c', 'l', 'i', 'p', 'b', 'o', 'a', 'r', 'd', '.'});
    t.txtRoundsLabel = J({'R', 'o', 'u', 'n', 'd', 's', ':'});
    t.txtBadRounds =
        J({'T', 'h', 'e', ' ', 'n', 'u', 'm', 'b', 'e', 'r', ' ', 'o', 'f', ' ', 'r', 'o', 'u', 'n',
           'd', 's', ' ', 'm', 'u', 's', 't', ' ', 'b', 'e', ' ', 'a', ' ', 'w', 'h', 'o', 'l', 'e',
           ' ', 'n', 'u', 'm', 'b', 'e', 'r', ' ', 'f', 'r', 'o', 'm', ' ', '1', ' ', 't', 'o', ' ',
           '2', '0', '.', ' ', 'T', 'h', 'e', ' ', 'b', 'o', 'x', ' ', 'h', 'a', 's', ' ', 'b', 'e',
           'e', 'n', ' ', 's', 'e', 't', ' ', 'b', 'a', 'c', 'k', ' ', 't', 'o', ' ', '3', '.'});
    t.txtNextRunHead = J({'N', 'e', 'x', 't', ':', ' ', 'r', 'u', 'n', ' '});
    t.txtNextRunOf = J({' ', 'o', 'f', ' '});
    t.txtNotReadHead = J({'N', 'o', 't', ' ', 'r', 'e', 'a', 'd', ':', ' '});
    t.txtNotReadRound =
        J({' ', 'b', 'y', 't', 'e', 's', ' ', 'i', 'n', ' ', 'r', 'o', 'u', 'n', 'd', ' '});
    t.txtNotReadRounds =
        J({' ', 'b', 'y', 't', 'e', 's', ' ', 'i', 'n', ' ', 'r', 'o', 'u', 'n', 'd', 's', ' '});
    t.txtNotReadRoundsTo = J({' ', 't', 'o', ' '});
    t.txtNotReadSizeSeparator = J({',', ' '});
    t.txtNotReadTail = J({'.'});
    t.txtCompareColumns = {
        J({'B', 'u', 'f', 'f', 'e', 'r', ' ', 's', 'i', 'z', 'e'}),
        J({'R', 'u', 'n', 's'}),
        J({'M', 'e', 'd', 'i', 'a', 'n', ' ', 'M', 'B', '/', 's'}),
        J({'S', 'l', 'o', 'w', 'e', 's', 't', ' ', 'M', 'B', '/', 's'}),
        J({'F', 'a', 's', 't', 'e', 's', 't', ' ', 'M', 'B', '/', 's'}),
        J({'A', 'g', 'a', 'i', 'n', 's', 't', ' ', 't', 'h', 'e', ' ', 'f', 'a', 's', 't', 'e', 's',
           't'}),
    };
    t.txtIgnoredChar = J({'_'});
    t.txtSelfEntry = J({'.'});
    t.txtWildcard = J({'*'});
    t.txtPathSeparator = J({'\\'});
    t.txtDriveSeparator = J({':'});
    t.txtWindowClass =
        J({'C', 'o', 'r', 'v', 'a', 'l', 'e', 'M', 'a', 'i', 'n', 'W', 'i', 'n', 'd', 'o', 'w'});
    t.txtCompareClassSuffix = J({'B', 'y', 'S', 'i', 'z', 'e'});
    t.txtInstanceName = J({'C', 'o', 'r', 'v', 'a', 'l', 'e', '.', 'S', 'i', 'n',
                           'g', 'l', 'e', 'I', 'n', 's', 't', 'a', 'n', 'c', 'e'});
    t.txtSystemLibrary = J({'k', 'e', 'r', 'n', 'e', 'l', '3', '2'});
    t.txtFileSizeFunction = J({'G', 'e', 't', 'F', 'i', 'l', 'e', 'S', 'i', 'z', 'e', 'E', 'x'});
    t.txtMemoryStatusFunction = J({'G', 'l', 'o', 'b', 'a', 'l', 'M', 'e', 'm', 'o',
                                   'r', 'y', 'S', 't', 'a', 't', 'u', 's', 'E', 'x'});
    t.txtWindowsLibrary = J({'u', 's', 'e', 'r', '3', '2'});
    t.txtClipboardListenerFunction =
        J({'A', 'd', 'd', 'C', 'l', 'i', 'p', 'b', 'o', 'a', 'r', 'd', 'F',
           'o', 'r', 'm', 'a', 't', 'L', 'i', 's', 't', 'e', 'n', 'e', 'r'});
    t.txtParentEntry = t.txtSelfEntry + t.txtSelfEntry;
    t.txtLongPathPrefix = J({'\\', '\\', '?', '\\'});
    t.txtLongUncPrefix = t.txtLongPathPrefix + J({'U', 'N', 'C', '\\'});
    t.txtCodeLabelLong = J({'O', 'S'}) + t.txtCodeLabel;
    t.txtTextFilterPattern = t.txtWildcard + t.txtSelfEntry + t.txtTextExtension;
    t.txtRunsFilterPattern = t.txtWildcard + t.txtSelfEntry + t.txtRunsExtension;
}

void BuildCaptions(Texts& t, const CharTable& table) {
    auto J = [&table](std::initializer_list<int> codes) { return table.Join(codes); };

    t.txtFormCaption = J({'C', 'o', 'r', 'v', 'a', 'l', 'e'});
    t.cptBufferSize = J({'B', 'u', 'f', 'f', 'e', 'r', ' ', 's', 'i', 'z', 'e', ':'});
    t.cptFreeBuffer = J({'&', 'F', 'r', 'e', 'e', ' ', 'b', 'u', 'f', 'f', 'e', 'r'});
    t.cptUpdateMemory = J({'&', 'U', 'p', 'd', 'a', 't', 'e', ' ', 'm', 'e', 'm',
                           'o', 'r', 'y', ' ', 'f', 'i', 'g', 'u', 'r', 'e', 's'});
    t.cptSelectFile =
        J({'&', 'S', 'e', 'l', 'e', 'c', 't', ' ', 'f', 'i', 'l', 'e', '.', '.', '.'});
    t.cptRedo = J({'R', 'e', '&', 'd', 'o'});
    t.cptUnicode = J({'U', 'n', 'i', 'c', 'o', 'd', 'e', ' ', 'f', 'i', 'l', 'e', ' ', '&', 'c',
                      'a', 'l', 'l', 's'});
    t.cptByPassErrors = J({'B', 'y', '&', 'p', 'a', 's', 's', ' ', 'o', 'p', 'e', 'n', ' ', 'e',
                           'r', 'r', 'o', 'r', 's'});
    t.cptExit = J({'E', '&', 'x', 'i', 't'});
    t.cptReadButton = J({'&', 'R', 'e', 'a', 'd', ' ', 'f', 'i', 'l', 'e'});
    // The shortcut beside Copy, as menus show it after a tab.
    t.cptCopyLine = J({'&', 'C', 'o', 'p', 'y'}) + t.txtTab + J({'C', 't', 'r', 'l', '+', 'C'});
    t.cptCopyAll = J({'C', 'o', 'p', 'y', ' ', '&', 'a', 'l', 'l'});
    t.cptSaveLog = J({'&', 'S', 'a', 'v', 'e', ' ', 'l', 'o', 'g', ' ', 'a', 's', '.', '.', '.'});
    t.cptCopyRuns = J({'C', 'o', 'p', 'y', ' ', '&', 'r', 'u', 'n', 's'});
    t.cptSaveRuns =
        J({'S', 'a', 'v', 'e', ' ', 'r', '&', 'u', 'n', 's', ' ', 'a', 's', '.', '.', '.'});
    t.cptCompareRuns = J({'C', '&', 'o', 'm', 'p', 'a', 'r', 'e', ' ', 'r', 'u', 'n', 's'});
    t.cptReadEachSize = J({'R', 'e', 'a', 'd', ' ', 'e', 'a', 'c', 'h', ' ', 's',
                           'i', 'z', 'e', ' ', '&', 'a', 'g', 'a', 'i', 'n'});
}

void BuildPresets(Texts& t, const CharTable& table) {
    auto J = [&table](std::initializer_list<int> codes) { return table.Join(codes); };

    t.txtPreset = {
        J({'1'}),
        J({'4'}) + t.txtKiloSuffix,
        J({'6', '4'}) + t.txtKiloSuffix,
        J({'1'}) + t.txtMegaSuffix,
        J({'4'}) + t.txtMegaSuffix,
        J({'1', '6'}) + t.txtMegaSuffix,
        J({'3', '2'}) + t.txtMegaSuffix,
        J({'6', '4'}) + t.txtMegaSuffix,
        J({'1', '2', '8'}) + t.txtMegaSuffix,
    };
}

void BuildFormatPatterns(Texts& t, const CharTable& table) {
    // Whole numbers with the locale's digit grouping, plain whole milliseconds, and rates with
    // the grouping and two decimals.
    t.fmtCount = table.Join({'#', ',', '#', '#', '0'});
    t.fmtElapsed = table.Join({'0'});
    t.fmtRate = table.Join({'#', ',', '#', '#', '0', '.', '0', '0'});
}

const std::wstring& CodeLabelText(const Texts& t, CodeLabel label) {
    return label == CodeLabel::Long ? t.txtCodeLabelLong : t.txtCodeLabel;
}

std::wstring StripAccessKey(const std::wstring& caption) {
    const wchar_t marker = CharText()('&')[0];
    std::wstring out;
    out.reserve(caption.size());
    for (size_t i = 0; i < caption.size(); ++i) {
        if (caption[i] == marker) {
            if (i + 1 < caption.size() && caption[i + 1] == marker) {
                out += marker;
                ++i;
            }
            continue;
        }
        out += caption[i];
    }
    return out;
}

wchar_t AccessKeyOf(const std::wstring& caption) {
    const wchar_t marker = CharText()('&')[0];
    for (size_t i = 0; i + 1 < caption.size(); ++i) {
        if (caption[i] != marker)
            continue;
        if (caption[i + 1] != marker)
            return caption[i + 1];
        ++i; // "&&" is a shown "&"
    }
    return 0;
}

std::wstring TrimBlanks(const std::wstring& text) {
    const wchar_t blank = CharText()(' ')[0];
    size_t b = 0, e = text.size();
    while (b < e && text[b] == blank)
        ++b;
    while (e > b && text[e - 1] == blank)
        --e;
    return text.substr(b, e - b);
}

std::wstring ComposeMissingFunctionMessage(const Texts& t, const std::wstring& function) {
    return t.txtMissingFunctionHead + function + t.txtMissingFunctionTail;
}

} // namespace corvale
