/*
 * Asks for a field and a value, confirms them and has the grid write the value to the selected
 * rows. The selected field decides between the drop list and the text box, and UpdateControls
 * switches them whenever the selection in the field list changes. Go reads whichever input is
 * shown, keeps the grid's counts in m_count and closes the dialog. The user sees the counts only
 * when the table was neither locked nor failing, while GetCount has them in each case.
 */
#include "browser/find/GlobalUpdateDlg.h"

#include "browser/layout/FieldPickList.h"
#include "db/FieldDesc.h"
#include "db/Volume.h"
#include "framework/base/ControlId.h"
#include "framework/base/NotifyCodes.h"
#include "util/AppIdentity.h"
#include "util/Date.h"
#include "util/MessageBox.h"
#include "util/ResString.h"
#include "util/Time.h"

#include <QComboBox>
#include <QListWidget>

namespace {

constexpr unsigned kNoId = 16903;   // "No", then "Yes"

constexpr CtrlSpec kControls[] = {
    {.id = 0, .kind = CtrlKind::Label, .caption = "Fiel&ds:", .row = 0, .col = 0},
    {.id = GlobalUpdateDlg::kIdFields, .kind = CtrlKind::List, .row = 1, .col = 0, .rowSpan = 4},
    {.id = 0, .kind = CtrlKind::Label, .caption = "&Value:", .row = 0, .col = 1},
    {.id = GlobalUpdateDlg::kIdValue, .kind = CtrlKind::Combo, .limit = GlobalUpdateDlg::kValueLimit, .row = 1,
     .col = 1},
    {.id = GlobalUpdateDlg::kIdChoice, .kind = CtrlKind::DropList, .style = kCtlHidden, .row = 2, .col = 1},
    {.id = GlobalUpdateDlg::kIdGo, .kind = CtrlKind::DefButton, .caption = "&Go", .row = 5, .col = 0},
    {.id = 2, .kind = CtrlKind::Button, .caption = "Cancel", .row = 5, .col = 1},
    {.id = 998, .kind = CtrlKind::Button, .caption = "&Help", .row = 5, .col = 2},
};
constexpr DialogTemplate kTemplate{.id = GlobalUpdateDlg::kTemplateId, .caption = "Global Update",
                                   .controls = kControls};

}  // namespace

GlobalUpdateDlg::GlobalUpdateDlg(QWidget* parent, TableGrid& grid) : Dialog(parent, kTemplate), m_grid(grid) {}

std::uint16_t GlobalUpdateDlg::Field() const
{
    const auto* list = FindControlAs<QListWidget>(this, kIdFields);
    // Field numbers start at 1, so 0 serves as the answer for no list or no selection; Go and the
    // Go button both test for it.
    return list ? SelectedPickField(*list) : 0;
}

unsigned GlobalUpdateDlg::InitControls()
{
    if (auto* list = FindControlAs<QListWidget>(this, kIdFields)) {
        // A missing active column counts as the first one, and a layout without columns preselects
        // field 0.
        const int col = std::max(m_grid.GetActiveCol(), 0);
        const std::uint16_t current =
            col < m_grid.GetLayout().NumCols() ? static_cast<std::uint16_t>(m_grid.GetLayout().ColumnAt(col).field) : 0;
        FillFieldPickList(*list, BuildFieldPicks(m_grid.GetVolume(), m_grid.GetLayout(), FieldPickRule::kUpdate),
                          current);
    }
    m_value.AttachWithListId(this, kIdValue, kHistoryNameId);
    m_choice.AttachWithStringRange(this, kIdChoice, kNoId, 2);
    // Both inputs must be attached by now, as this call fills the choice box for the preselected
    // field.
    UpdateControls();
    return Item(kIdChoice)->isHidden() ? kIdValue : kIdChoice;
}

void GlobalUpdateDlg::UpdateControls()
{
    const QStringList choices = FieldChoiceTexts(m_grid.GetVolume(), Field());
    const bool bList = !choices.isEmpty();
    // The choices are refilled on each call, which resets the selection to the first entry; that
    // fits here because the method runs only at the start and when the field selection changes.
    if (bList) {
        m_choice.ResetContent();
        for (const QString& text : choices)
            m_choice.AddItem(text);
        m_choice.SetCurSel(0);
    }
    ShowItem(kIdChoice, bList);
    ShowItem(kIdValue, !bList);
    EnableItem(kIdGo, Field() != 0);
}

void GlobalUpdateDlg::OnUnhandledCommand(const CommandRecord& command)
{
    if (command.id == kIdFields && IsSelChangeNotify(command.code))
        UpdateControls();
}

bool GlobalUpdateDlg::OnDialogCommand(const CommandRecord& command)
{
    // Go is the only command taken here, and only once the controls are ready; other commands are
    // handed back as not handled.
    if (command.id != kIdGo || !AreControlsReady())
        return false;
    Go();
    return true;
}

void GlobalUpdateDlg::Go()
{
    const std::uint16_t field = Field();
    if (field == 0)
        return;
    Volume& table = m_grid.GetVolume();
    FieldDesc& desc = *table.GetField(field);
    QString value;
    QString shown;
    // The visible input decides what is stored. For a list field the value is the position of the
    // choice and the words serve the question only: with "No" and "Yes", the choice "Yes" is
    // stored as "1" and shown as "Yes".
    if (!Item(kIdChoice)->isHidden()) {
        const int index = std::max(m_choice.GetCurSel(), 0);
        value = QString::number(index);
        shown = m_choice.GetItemText(index);
    } else {
        QString text = m_value.GetEditText();
        // Dates and times are shown back in their standard form first.
        if (desc.GetDisplayKind() == kFieldDate)
            text = Date(text).Format();
        else if (desc.GetDisplayKind() == kFieldTime)
            text = Time(text, false).Format(false);
        // The box is rewritten only when the standard form differs from what was typed, and before
        // the text is learned, so that the history takes the standard form.
        if (text != m_value.GetEditText())
            SetItemText(kIdValue, text);
        m_value.LearnTypedText();
        value = shown = text;
    }
    const QString question = FormatResString(kQuestionId, shown.toUtf8().constData(),
                                             desc.GetDisplayName().toUtf8().constData());
    if (ShowMessageBox(MB_YESNO | MB_ICONEXCLAMATION, AppIdentity::Title(), question) == IDNO)
        return;
    m_count = m_grid.GlobalUpdate(field, value);
    // A locked table or a failed update gets no count report here, but the dialog still ends with
    // OK, so a caller has to look at both flags in GetCount.
    if (!m_count.bTableLocked && !m_count.bFailed) {
        QString report = FormatResString(kUpdatedId, static_cast<long>(m_count.updated));
        if (m_count.skipped > 0)
            report += QLatin1Char('\n') + FormatResString(kSkippedId, static_cast<long>(m_count.skipped));
        // One skipped record is enough to turn the information icon into a warning; with 8 updated
        // and 2 skipped the report has two lines.
        ShowMessageBox(MB_OK | (m_count.skipped > 0 ? MB_ICONEXCLAMATION : MB_ICONINFORMATION), AppIdentity::Title(),
                       report);
    }
    EndDialog(IDOK);
}
