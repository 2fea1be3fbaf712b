/*
 * Gives the reminder pages typed access to their dialog and its row: Row goes through Owner, which
 * casts the tab dialog and reports a parent of another class.
 */
#include "modules/reminders/list/AlertsPageDlg.h"

#include "modules/reminders/list/AddAlertsDlg.h"
#include "util/ErrorCode.h"
#include "util/ErrorReport.h"

namespace {

constexpr ErrorCode kSite = MakeErrorCode(kLibModules, 201, 0);

}  // namespace

AlertsPageDlg::AlertsPageDlg(const DialogTemplate& tmpl) : PageTabDlg(tmpl) {}

AddAlertsDlg& AlertsPageDlg::Owner() const
{
    auto* owner = qobject_cast<AddAlertsDlg*>(GetTabDlg());
    if (!owner)
        ReportError(kSite | __LINE__, "GetParent()->IsKindOf(RUNTIME_CLASS(AddAlertsDlg))");
    return *owner;
}

AlertsRec& AlertsPageDlg::Row() const { return Owner().GetRow(); }
