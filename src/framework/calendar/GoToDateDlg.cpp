/*
 * Lays out and runs a small dialog that yields a date from either a check box or a date edit.
 * InitControls fills the edit with the start date, OnUnhandledCommand enables the edit only while
 * the box is clear, and CheckOK settles m_date, which GetChosenDate returns. Until OK, m_date is
 * still the start date.
 */
#include "framework/calendar/GoToDateDlg.h"

#include "framework/base/ControlId.h"
#include "framework/base/NotifyCodes.h"
#include "framework/calendar/MonthCalendar.h"

#include <QCheckBox>

namespace {

constexpr CtrlSpec kControls[] = {
    {.id = GoToDateDlg::kIdToday, .kind = CtrlKind::CheckBox, .caption = "&Today's Date", .row = 0, .col = 0,
     .colSpan = 2},
    {.id = kStaticId, .kind = CtrlKind::Label, .caption = "&Date:", .row = 1, .col = 0},
    {.id = GoToDateDlg::kIdDate, .kind = CtrlKind::Edit, .limit = 50, .row = 1, .col = 1},
    {.id = 1, .kind = CtrlKind::DefButton, .caption = "OK", .row = 0, .col = 2},
    {.id = 2, .kind = CtrlKind::Button, .caption = "Cancel", .row = 1, .col = 2},
    {.id = 998, .kind = CtrlKind::Button, .caption = "&Help", .row = 2, .col = 2},
};
constexpr DialogTemplate kTemplate {.id = GoToDateDlg::kTemplateId, .caption = "Go To Date", .controls = kControls};

} // namespace

GoToDateDlg::GoToDateDlg(QWidget* parent, const Date& start) : Dialog(parent, kTemplate), m_date(start) {}

unsigned GoToDateDlg::InitControls()
{
    m_edit.Attach(this, kIdDate, 50);
    m_edit.SetDate(m_date, false);
    return kIdDate;   // a typed date goes straight into the edit
}

void GoToDateDlg::OnUnhandledCommand(const CommandRecord& command)
{
    if (command.id == kIdToday && IsClickedNotify(command.code)) {
        auto* box = FindControlAs<QCheckBox>(this, kIdToday);
        EnableItem(kIdDate, !(box && box->isChecked()));
    }
}

bool GoToDateDlg::CheckOK()
{
    auto* box = FindControlAs<QCheckBox>(this, kIdToday);
    // The ticked box wins over whatever the disabled edit still shows, and today is read from the
    // clock at OK, not when the dialog opened.
    m_date = box && box->isChecked() ? MonthCalendar::Today() : m_edit.GetDate();
    return true;
}
