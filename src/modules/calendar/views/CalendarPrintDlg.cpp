/*
 * Asks for the dates, margins and page size of a calendar print job and whether to print blank
 * forms. The view decides what a whole period is: NormaliseRange widens the two dates to its
 * periods at the start and whenever a date combo loses the focus. On OK the choices are read into
 * members, and the inherited page setup then stores the margins and page size.
 */
#include "modules/calendar/views/CalendarPrintDlg.h"

#include "framework/base/ControlId.h"
#include "framework/base/NotifyCodes.h"
#include "framework/print/PrintSetup.h"
#include "modules/calendar/views/CalendarWnd.h"
#include "util/MessageBox.h"

#include <QCheckBox>
#include <QLabel>

namespace {

constexpr unsigned kEndBeforeStartId = 5102;   // "Ending date must be greater than start date."

// The page size list and its button keep the ids of CalendarPageSetupDlg, so its InitControls,
// EditPageSize and CheckOK work on this template unchanged.
constexpr CtrlSpec kControls[] = {
    {.id = CalendarPrintDlg::kIdPrinter, .kind = CtrlKind::Label, .caption = "%s on %s", .row = 0, .col = 0,
     .colSpan = 4},
    {.id = kStaticId, .kind = CtrlKind::Label, .caption = "&From:", .row = 1, .col = 0},
    {.id = CalendarPrintDlg::kIdFrom, .kind = CtrlKind::Combo, .row = 1, .col = 1},
    {.id = kStaticId, .kind = CtrlKind::Label, .caption = "&To:", .row = 1, .col = 2},
    {.id = CalendarPrintDlg::kIdTo, .kind = CtrlKind::Combo, .row = 1, .col = 3},
    {.id = CalendarPrintDlg::kIdBlankForms, .kind = CtrlKind::CheckBox, .caption = "Print Blank F&orms", .row = 2,
     .col = 0, .colSpan = 4},
    {.id = kStaticId, .kind = CtrlKind::GroupBox, .caption = "Margins (inches)", .row = 3, .col = 0, .colSpan = 4},
    {.id = PageSetupDlg::kIdLeft, .kind = CtrlKind::Edit, .limit = 5, .row = 4, .col = 1},
    {.id = kStaticId, .kind = CtrlKind::Label, .caption = "&Left:", .row = 4, .col = 0},
    {.id = kStaticId, .kind = CtrlKind::Label, .caption = "&Right:", .row = 4, .col = 2},
    {.id = PageSetupDlg::kIdRight, .kind = CtrlKind::Edit, .limit = 5, .row = 4, .col = 3},
    {.id = kStaticId, .kind = CtrlKind::Label, .caption = "To&p:", .row = 5, .col = 0},
    {.id = PageSetupDlg::kIdTop, .kind = CtrlKind::Edit, .limit = 5, .row = 5, .col = 1},
    {.id = kStaticId, .kind = CtrlKind::Label, .caption = "&Bottom:", .row = 5, .col = 2},
    {.id = PageSetupDlg::kIdBottom, .kind = CtrlKind::Edit, .limit = 5, .row = 5, .col = 3},
    {.id = kStaticId, .kind = CtrlKind::Label, .caption = "Page si&ze:", .row = 6, .col = 0},
    {.id = CalendarPageSetupDlg::kIdPageSize, .kind = CtrlKind::DropList, .style = kCtlSort, .row = 6, .col = 1,
     .colSpan = 3},
    {.id = CalendarPrintDlg::kIdPrint, .kind = CtrlKind::DefButton, .caption = "&Print", .row = 0, .col = 4},
    {.id = 2, .kind = CtrlKind::Button, .caption = "Cancel", .row = 1, .col = 4},
    {.id = CalendarPrintDlg::kIdPrintSetup, .kind = CtrlKind::Button, .caption = "Print &Setup...", .row = 2,
     .col = 4},
    {.id = CalendarPageSetupDlg::kIdPageSizeButton, .kind = CtrlKind::Button, .caption = "Page Si&ze...", .row = 3,
     .col = 4},
    {.id = 998, .kind = CtrlKind::Button, .caption = "&Help", .row = 4, .col = 4},
};
constexpr DialogTemplate kTemplate{.id = CalendarPrintDlg::kTemplateId, .caption = "Print", .controls = kControls};

} // namespace

CalendarPrintDlg::CalendarPrintDlg(QWidget* parent, CalendarWnd& view)
    : CalendarPageSetupDlg(parent, &kTemplate), m_view(view)
{
}

unsigned CalendarPrintDlg::InitControls()
{
    m_fromCombo.Attach(this, kIdFrom);
    m_toCombo.Attach(this, kIdTo);
    m_blankForms.Attach(this, kIdBlankForms);
    if (auto* printer = qobject_cast<QLabel*>(Item(kIdPrinter))) {
        SetItemFont(kIdPrinter, nullptr);
        // The label's text is kept as the pattern before ShowPrinter overwrites it, so the label
        // can be filled again after Print Setup.
        m_printerFormat = printer->text();
    }
    ShowPrinter();
    m_from = m_view.GetFirstDate();
    // Both dates start on the view's first day; NormaliseRange below then moves the To date to the
    // end of that period.
    m_to = m_from;
    m_fromCombo.SetDate(m_from);
    m_toCombo.SetDate(m_to);
    NormaliseRange();
    return CalendarPageSetupDlg::InitControls();
}

void CalendarPrintDlg::ShowPrinter()
{
    QString text = m_printerFormat;
    text.replace(text.indexOf(QStringLiteral("%s")), 2, GetDefaultPrinterName());
    // Searched only now, when the first mark is gone and the name has shifted the rest: "%s on %s"
    // with the name Laser has become "Laser on %s". A pattern with a single mark shows no port.
    const int second = text.indexOf(QStringLiteral("%s"));
    if (second >= 0)
        text.replace(second, 2, GetDefaultPrinterPort());
    SetItemText(kIdPrinter, text);
}

void CalendarPrintDlg::NormaliseRange()
{
    m_from = m_view.GetPeriodStart(m_fromCombo.GetDate());
    // The end is worked out from the start just normalised, because the view may count its periods
    // from there; the two lines can't be swapped.
    m_to = m_view.GetPeriodEnd(m_toCombo.GetDate(), m_from);
    // A combo is rewritten only if its date moved or its text can't be read as a date. The second
    // test replaces bad text even when GetDate already equals the result.
    if (m_fromCombo.GetDate() != m_from || !m_fromCombo.IsReadable())
        m_fromCombo.SetDate(m_from);
    if (m_toCombo.GetDate() != m_to || !m_toCombo.IsReadable())
        m_toCombo.SetDate(m_to);
}

bool CalendarPrintDlg::OnDialogCommand(const CommandRecord& command)
{
    switch (command.id) {
    case kIdPrint:
        if (command.code != kNotifyClicked)
            return false;
        // Print has its own id instead of the usual 1 for OK, so its click is turned into an OK
        // here.
        PostOKCancel(true);
        return true;
    case kIdPrintSetup:
        if (command.code != kNotifyClicked)
            return false;
        RunPrintSetup(this);
        // The default printer may be another one after the setup dialog, so the label is filled
        // again.
        ShowPrinter();
        return true;
    case kIdFrom:
    case kIdTo:
        // The range is adjusted only once the user leaves the combo, so a half-typed date isn't
        // changed under the cursor. The command is still reported as not handled.
        if (command.code == kNotifyListSetFocus)   // the combo lost the focus
            NormaliseRange();
        return false;
    default:
        // The page size list and its button are served by the base dialog.
        return CalendarPageSetupDlg::OnDialogCommand(command);
    }
}

bool CalendarPrintDlg::CheckOK()
{
    m_bBlankForms = m_blankForms.Box() && m_blankForms.Box()->isChecked();
    // Read again from the combos, as NormaliseRange last ran when one of them lost the focus and a
    // date may have been changed since.
    m_from = m_fromCombo.GetDate();
    m_to = m_toCombo.GetDate();
    // Equal dates pass and give a range of one day. On a refusal the focus goes to the To date for
    // correction.
    if (m_to < m_from) {
        WarningBox(kEndBeforeStartId);
        m_toCombo.Widget()->setFocus();
        return false;
    }
    // Comes last because it stores the margins and page size; a refused range must leave those
    // settings untouched.
    return CalendarPageSetupDlg::CheckOK();
}
