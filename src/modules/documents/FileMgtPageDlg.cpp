/*
 * Gives the pages of the Document dialog their way to its shared state. Document and IsAdding both
 * go through Owner, so they may be called only while the page sits in an AddFileMgtDlg.
 */
#include "modules/documents/FileMgtPageDlg.h"

#include "modules/documents/AddFileMgtDlg.h"
#include "util/ErrorReport.h"

namespace {

constexpr ErrorCode kSite = MakeErrorCode(kLibModules, 161, 0);

}  // namespace

FileMgtPageDlg::FileMgtPageDlg(const DialogTemplate& tmpl, unsigned captionId) : PageTabDlg(tmpl, captionId) {}

AddFileMgtDlg& FileMgtPageDlg::Owner() const
{
    auto* owner = qobject_cast<AddFileMgtDlg*>(GetTabDlg());
    if (!owner)
        ReportError(kSite | __LINE__, "%s", "GetParent()->IsKindOf(RUNTIME_CLASS(AddFileMgtDlg))");
    return *owner;
}

FileMgtRec& FileMgtPageDlg::Document() const { return Owner().GetDocument(); }

// Every state other than kStateStored counts as adding.
bool FileMgtPageDlg::IsAdding() const { return Owner().GetState() != DbDialog::kStateStored; }
