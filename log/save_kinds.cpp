/*
 * Fills the save dialog's record from the catalogue's texts; the file name suggested for the runs
 * is joined from three of them.
 */
#include "log/save_kinds.h"

namespace corvale {

SaveDialogKind LogSaveKind(const Texts& t) {
    return {t.txtSaveDialogTitle, t.txtTextFilterName, t.txtTextFilterPattern, t.txtTextExtension,
            t.txtEmpty};
}

SaveDialogKind RunsSaveKind(const Texts& t) {
    return {t.txtRunsSaveDialogTitle, t.txtRunsFilterName, t.txtRunsFilterPattern,
            t.txtRunsExtension, t.txtRunsFileName + t.txtSelfEntry + t.txtRunsExtension};
}

} // namespace corvale
