/*
 * Runs a tabbed dialog for adding, editing and deleting activities of an agenda table. The record
 * lives in one buffer, m_record: RecordToControls fills it for a new activity and shows its
 * description, ControlsToRecord takes the description back, and the Dates, Reminder and Notes
 * pages are saved through SavePages. Deleting a member of a series first asks how much of the
 * series should go. RunOnTable wraps a whole run and afterwards notifies the reminders and the
 * calendar according to two separate flags.
 */
#include "modules/calendar/AddAgendaDlg.h"

#include "browser/view/BrowseView.h"
#include "browser/dialog/NotesTabDlg.h"
#include "modules/calendar/ActivityContactPicker.h"
#include "modules/calendar/ActivitySeries.h"
#include "modules/calendar/ActivityTimes.h"
#include "modules/calendar/AgendaDatesDlg.h"
#include "modules/calendar/AgendaDoc.h"
#include "modules/calendar/AgendaFields.h"
#include "modules/calendar/AgendaReminderDlg.h"
#include "modules/calendar/AgendaVol.h"
#include "modules/calendar/CalendarSettings.h"
#include "modules/calendar/DeleteSeriesChoiceDlg.h"
#include "modules/reminders/ReminderChangeNotice.h"
#include "util/ErrorCode.h"
#include "util/ErrorReport.h"
#include "util/MessageBox.h"

#include <QComboBox>
#include <QLineEdit>

namespace {

using Dlg = AddAgendaDlg;

// The last part stays 0 because the reporting place ORs its __LINE__ into it.
constexpr ErrorCode kSite = MakeErrorCode(kLibModules, 74, 0);
constexpr unsigned kCannotBeBlankId = 5064;   // "Cannot be blank."

// The contact picker comes later: its button keeps its place, disabled.
constexpr CtrlSpec kControls[] = {
    {.id = 0, .kind = CtrlKind::Label, .caption = "De&scription:", .row = 0, .col = 0},
    {.id = Dlg::kIdDescription, .kind = CtrlKind::Combo, .limit = Dlg::kDescriptionLimit, .row = 0, .col = 1, .colSpan = 3},
    {.id = TabDlg::kTabAreaId, .kind = CtrlKind::Frame, .row = 1, .col = 0, .colSpan = 4},
    {.id = TabDlg::kPageAreaId, .kind = CtrlKind::Frame, .row = 2, .col = 0, .colSpan = 4},
    {.id = DbDialog::kIdTagBox, .kind = CtrlKind::CheckBox, .caption = "&Tag this Activity for frequent access", .row = 3, .col = 0, .colSpan = 4},
    {.id = DbDialog::kIdFirst, .kind = CtrlKind::Button, .caption = "|<", .row = 4, .col = 0},
    {.id = DbDialog::kIdPrevious, .kind = CtrlKind::Button, .caption = "&<", .row = 4, .col = 1},
    {.id = DbDialog::kIdNext, .kind = CtrlKind::Button, .caption = "&>", .row = 4, .col = 2},
    {.id = DbDialog::kIdLast, .kind = CtrlKind::Button, .caption = ">|", .row = 4, .col = 3},
    {.id = 1, .kind = CtrlKind::DefButton, .caption = "OK", .row = 0, .col = 4},
    {.id = DbDialog::kIdClose, .kind = CtrlKind::Button, .caption = "Cancel", .row = 1, .col = 4},
    {.id = DbDialog::kIdAdd, .kind = CtrlKind::Button, .caption = "&Add", .row = 2, .col = 4},
    {.id = DbDialog::kIdDelete, .kind = CtrlKind::Button, .caption = "Delete", .row = 3, .col = 4},
    {.id = DbDialog::kIdLinks, .kind = CtrlKind::Button, .caption = "Lin&ks...", .row = 4, .col = 4},
    {.id = Dlg::kIdContact, .kind = CtrlKind::Button, .caption = "Contact...", .style = kCtlDisabled, .row = 5, .col = 3},
    {.id = kIdHelpButton, .kind = CtrlKind::Button, .caption = "&Help", .row = 5, .col = 4},
};
constexpr DialogTemplate kTemplate{.id = Dlg::kTemplateId, .caption = "Activity", .controls = kControls};

constexpr CtrlSpec kNotesControls[] = {
    {.id = NotesTabDlg::kIdNotesEdit, .kind = CtrlKind::MultiEdit, .style = kCtlWantReturn, .row = 0, .col = 0, .colSpan = 2},
    {.id = NotesTabDlg::kIdZoom, .kind = CtrlKind::Button, .caption = "&Zoom Notepad...", .row = 1, .col = 0},
    {.id = NotesTabDlg::kIdInsertDateTime, .kind = CtrlKind::Button, .caption = "&Insert Date and Time", .row = 1, .col = 1},
};
constexpr unsigned kNotesTemplateId = 4751;
constexpr DialogTemplate kNotesTemplate{.id = kNotesTemplateId, .controls = kNotesControls};

const QString kDescriptionList = QStringLiteral("__Activity Description__");

}  // namespace

AddAgendaDlg::AddAgendaDlg(BrowseView& view, bool bNew, const LinkInfo* linkHook, bool bStartOnReminder,
                           QWidget* parent)
    : DbDialog(parent, view, bNew, kTemplate, linkHook, true),
      m_record(view.GetVolume()),
      m_bStartOnReminder(bStartOnReminder)
{
    AddPages();
}

AddAgendaDlg::AddAgendaDlg(Volume& table, bool bNew, const LinkInfo* linkHook, bool bStartOnReminder,
                           const Record* startRecord, QWidget* parent)
    : DbDialog(parent, table, bNew, kTemplate, linkHook, true),
      m_record(table),
      m_startRecord(startRecord),
      m_bStartOnReminder(bStartOnReminder)
{
    AddPages();
}

// No start record is passed, so a new activity here begins with the default moment, on the tab the
// base dialog opens with.
bool AddAgendaDlg::RunOnTable(Volume& table, bool bNew, const LinkInfo* linkHook, QWidget* parent)
{
    AddAgendaDlg dlg(table, bNew, linkHook, false, nullptr, parent);
    (void)dlg.Execute();   // Cancel may follow saves of other activities: the flags tell
    if (dlg.IsReminderChanged())
        NotifyAlertsChanged();
    if (dlg.IsChanged())
        NotifyAgendaChanged(nullptr);
    return dlg.IsChanged();
}

void AddAgendaDlg::AddPages()
{
    // The order of these calls gives the pages their indexes, which must agree with DATES_TAB,
    // REMINDER_TAB and NOTES_TAB: GetPage and SetCurSel are called with those constants.
    AddPage(std::make_unique<AgendaDatesDlg>());
    AddPage(std::make_unique<AgendaReminderDlg>());
    AddPage(std::make_unique<NotesTabDlg>(kNotesTemplate));
}

// Null, after an error report, when the page at REMINDER_TAB is absent or of another class;
// callers have to check the result.
AgendaReminderDlg* AddAgendaDlg::GetReminderPage() const
{
    auto* page = qobject_cast<AgendaReminderDlg*>(GetPage(REMINDER_TAB));
    if (!page)
        ReportError(kSite | __LINE__, "GetPage(REMINDER_TAB)->IsKindOf(RUNTIME_CLASS(AgendaReminderDlg))");
    return page;
}

LinkInfo AddAgendaDlg::GetLinkInfo() { return m_record.GetLinkInfo(); }

unsigned AddAgendaDlg::InitControls()
{
    // lineEdit() is null for a combo box that is not editable, hence the second test before the
    // length limit is set.
    m_description.Attach(this, kIdDescription, kDescriptionList);
    if (QComboBox* box = m_description.Combo(); box && box->lineEdit())
        box->lineEdit()->setMaxLength(kDescriptionLimit);
    (void)DbDialog::InitControls();
    // The template creates the button disabled; it becomes usable only if the registered picker
    // says it is available.
    EnableItem(kIdContact, Seam<ActivityContactPicker>::Get().IsAvailable());
    if (m_bStartOnReminder)
        (void)GetTabControl().SetCurSel(REMINDER_TAB);
    return kIdDescription;
}

void AddAgendaDlg::OnUnhandledCommand(const CommandRecord& command)
{
    // The command ends here even when no contact was picked; the link hook then stays as it was.
    if (command.id == kIdContact) {
        if (const std::optional<LinkInfo> contact = Seam<ActivityContactPicker>::Get().PickContact(this))
            SetLinkHook(&*contact);   // the activities added from now on are linked to it
        return;
    }
    DbDialog::OnUnhandledCommand(command);
}

void AddAgendaDlg::RecordToControls(std::int16_t state)
{
    // Outside of a save a failed write is shown by the table layer; the
    // controls then show the buffer as it stands.
    const auto write = [](DbResult) {};
    if (m_description.Widget())
        m_description.Widget()->setFocus();
    // A start record takes precedence over the defaults, whatever the state. Clearing the pointer
    // lets the next new activity of the same run fall through to the default branch.
    if (m_startRecord) {
        m_record.Assign(*m_startRecord);
        m_startRecord = nullptr;   // used once
    } else if (state == kStateNew) {
        // Both dates can be the same because an activity never crosses midnight. With a length of
        // 60 minutes, 23:30 now gives 00:30 to 01:30 on the next day, while 22:15 gives 23:15 to
        // 24:00 today, cut short.
        const ActivityMoment moment = NewActivityMoment(GetDefaultActivityLength());
        write(m_record.SetShort(FID_AGENDA_VIEW, AgendaVol::kViewType));
        write(m_record.SetDate(FID_AGENDA_START_DATE, moment.date));
        write(m_record.SetDate(FID_AGENDA_END_DATE, moment.date));
        write(m_record.SetTime(FID_AGENDA_START_TIME, moment.start));
        write(m_record.SetTime(FID_AGENDA_END_TIME, moment.end));
    }
    if (QComboBox* box = m_description.Combo())
        box->setEditText(m_record.GetString(FID_AGENDA_DESCRIPTION));
}

bool AddAgendaDlg::ControlsToRecord(bool /*bNew*/)
{
    const QString text = m_description.GetEditText();
    // Trimming serves the test only: a text of nothing but blanks is refused, but an accepted one
    // is stored untrimmed.
    if (text.trimmed().isEmpty()) {
        (void)WarningBox(kCannotBeBlankId);
        if (m_description.Widget())
            m_description.Widget()->setFocus();
        return false;
    }
    // Comes after the blank check, so a refused text is not learned.
    m_description.LearnTypedText();
    return m_record.SetString(FID_AGENDA_DESCRIPTION, text) == kDbOk;
}

bool AddAgendaDlg::SavePages()
{
    // A page the user never opened is made now, unseen, so that a new
    // activity gets the reminder [Calendar] ReminderForNewEvents asks for.
    if (PageTabDlg* reminder = GetPage(REMINDER_TAB); reminder && !reminder->IsActive())
        (void)reminder->ShowPage(false);
    // Runs Notes, Reminder, Dates, and stops at the first page that fails, so the pages with lower
    // indexes are then not saved. An inactive page is skipped and does not count as a failure.
    for (int i = GetPageCount() - 1; i >= 0; --i) {
        PageTabDlg* page = GetPage(i);
        if (page->IsActive() && !page->SavePage())
            return false;
    }
    return true;
}

// True only when something was deleted from a series, or what the base returns for a single
// activity; declining the choice deletes nothing and gives false.
bool AddAgendaDlg::DeleteCurrentRecord()
{
    // Zero marks an activity outside any series, which needs no question.
    const std::int32_t series = m_record.GetLong(FID_AGENDA_RECURRING_UID);
    if (series == 0)
        return DbDialog::DeleteCurrentRecord();
    DeleteSeriesChoiceDlg choice(this, DeleteSeriesChoiceDlg::kActivitiesTemplateId);
    if (!choice.Execute())
        return false;
    if (choice.GetChoice() == DeleteSeriesChoiceDlg::kCurrentOnly)
        return DbDialog::DeleteCurrentRecord();
    // Whatever is neither the current one nor the upcoming ones means the whole series, past
    // activities included.
    const bool bUpcoming = choice.GetChoice() == DeleteSeriesChoiceDlg::kAllUpcoming;
    const int deleted = DeleteRecurringActivities(GetVolume(), series, bUpcoming);
    // The series went through a cursor of its own: this table sees it again
    // and stands on a record that is still there.
    Volume& table = GetVolume();
    (void)table.Refresh();
    // A uid of 0 means the cursor has no record to stand on, as when the current activity went
    // with the series; the first record is taken instead.
    if (table.ReadCurrentUid() == 0)
        (void)table.First();
    // A partial deletion counts as success: if the third of five members is held by another user,
    // two are gone and the result is true.
    return deleted > 0;
}
