/*
 * Gives the pages of the activity dialog access to the dialog and its single activity buffer, so
 * that what one page writes the others read.
 */
#include "modules/calendar/AgendaPageDlg.h"

#include "modules/calendar/AddAgendaDlg.h"
#include "util/ErrorCode.h"
#include "util/ErrorReport.h"

namespace {

constexpr ErrorCode kSite = MakeErrorCode(kLibModules, 73, 0);

}  // namespace

AgendaPageDlg::AgendaPageDlg(const DialogTemplate& tmpl) : PageTabDlg(tmpl) {}

AddAgendaDlg& AgendaPageDlg::Owner() const
{
    auto* owner = qobject_cast<AddAgendaDlg*>(GetTabDlg());
    if (!owner)
        ReportError(kSite | __LINE__, "GetParent()->IsKindOf(RUNTIME_CLASS(AddAgendaDlg))");
    return *owner;
}

AgendaRec& AgendaPageDlg::Activity() const { return Owner().GetActivity(); }

// The page is selected before the focus is set, because a control on a page behind another tab
// cannot show it.
void AgendaPageDlg::ShowRefused(QWidget* control)
{
    for (int i = 0; i < Owner().GetPageCount(); ++i) {
        if (Owner().GetPage(i) == this) {
            (void)Owner().SelectPage(i);
            break;
        }
    }
    if (control)
        control->setFocus();
}
