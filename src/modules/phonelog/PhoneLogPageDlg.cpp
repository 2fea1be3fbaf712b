/*
 * Lets a page find the Call dialog through its tab dialog and, from there, the call record, so
 * that a page holds no pointer of its own.
 */
#include "modules/phonelog/PhoneLogPageDlg.h"

#include "modules/phonelog/AddPhoneLogDlg.h"
#include "util/ErrorReport.h"

PhoneLogPageDlg::PhoneLogPageDlg(const DialogTemplate& tmpl) : PageTabDlg(tmpl) {}

AddPhoneLogDlg& PhoneLogPageDlg::Owner() const
{
    auto* owner = qobject_cast<AddPhoneLogDlg*>(GetTabDlg());
    if (!owner)
        ReportError(MakeErrorCode(kLibModules, 391, __LINE__), "%s",
                    "GetParent()->IsKindOf(RUNTIME_CLASS(AddPhoneLogDlg))");
    return *owner;
}

PhoneLogRec& PhoneLogPageDlg::Call() const { return Owner().GetCall(); }
