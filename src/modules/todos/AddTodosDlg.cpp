/*
 * Adds and edits to-dos in a tabbed dialog. The description, priority and completed box are
 * handled here, while dates, reminder and notes live on pages added by both constructors.
 * RecordToControls fills the dialog from the record and ControlsToRecord writes it back, after
 * which SavePages lets the pages do their own saving. The pages can share one reminders table
 * through GetAlertsVol, which opens it on first use and keeps it until the dialog is destroyed.
 */
#include "modules/todos/AddTodosDlg.h"

#include "browser/dialog/NotesTabDlg.h"
#include "browser/view/BrowseView.h"
#include "modules/calendar/ActivityTimes.h"
#include "modules/reminders/AlertsVol.h"
#include "modules/reminders/ReminderChangeNotice.h"
#include "modules/todos/TodosFields.h"
#include "modules/todos/TodosPages.h"
#include "util/ErrorCode.h"
#include "util/ErrorReport.h"

#include <QComboBox>
#include <QLineEdit>

namespace {

using Dlg = AddTodosDlg;

// The last part is left at zero so that the source line can be merged in where an error is
// reported.
constexpr ErrorCode kSite = MakeErrorCode(kLibModules, 206, 0);
constexpr unsigned kPriorityFirstId = 4827;   // "High", "Medium", "Low"

// The contact picker comes with the record pickers; until then its button keeps its place, disabled.
constexpr CtrlSpec kControls[] = {
    {.id = 0, .kind = CtrlKind::Label, .caption = "De&scription:", .row = 0, .col = 0},
    {.id = Dlg::kIdDescription, .kind = CtrlKind::Combo, .limit = Dlg::kDescriptionLimit, .row = 0, .col = 1, .colSpan = 3},
    {.id = 0, .kind = CtrlKind::Label, .caption = "&Priority:", .row = 1, .col = 0},
    {.id = Dlg::kIdPriority, .kind = CtrlKind::DropList, .row = 1, .col = 1},
    {.id = Dlg::kIdCompleted, .kind = CtrlKind::CheckBox, .caption = "Completed", .row = 1, .col = 2},
    {.id = TabDlg::kTabAreaId, .kind = CtrlKind::Frame, .row = 2, .col = 0, .colSpan = 4},
    {.id = TabDlg::kPageAreaId, .kind = CtrlKind::Frame, .row = 3, .col = 0, .colSpan = 4},
    {.id = DbDialog::kIdTagBox, .kind = CtrlKind::CheckBox, .caption = "&Tag this To-Do for frequent access", .row = 4, .col = 0, .colSpan = 4},
    {.id = DbDialog::kIdFirst, .kind = CtrlKind::Button, .caption = "|<", .row = 5, .col = 0},
    {.id = DbDialog::kIdPrevious, .kind = CtrlKind::Button, .caption = "&,", .row = 5, .col = 1},
    {.id = DbDialog::kIdNext, .kind = CtrlKind::Button, .caption = "&.", .row = 5, .col = 2},
    {.id = DbDialog::kIdLast, .kind = CtrlKind::Button, .caption = ">|", .row = 5, .col = 3},
    {.id = 1, .kind = CtrlKind::DefButton, .caption = "OK", .row = 0, .col = 4},
    {.id = DbDialog::kIdClose, .kind = CtrlKind::Button, .caption = "Cancel", .row = 1, .col = 4},
    {.id = DbDialog::kIdAdd, .kind = CtrlKind::Button, .caption = "&Add", .row = 2, .col = 4},
    {.id = DbDialog::kIdDuplicate, .kind = CtrlKind::Button, .caption = "D&uplicate", .row = 3, .col = 4},
    {.id = DbDialog::kIdLinks, .kind = CtrlKind::Button, .caption = "Lin&ks...", .row = 4, .col = 4},
    {.id = Dlg::kIdContact, .kind = CtrlKind::Button, .caption = "Contact...", .style = kCtlDisabled, .row = 5, .col = 4},
    {.id = kIdHelpButton, .kind = CtrlKind::Button, .caption = "&Help", .row = 6, .col = 4},
};
constexpr DialogTemplate kTemplate{.id = Dlg::kTemplateId, .caption = "To-Do", .controls = kControls};

constexpr CtrlSpec kNotesControls[] = {
    {.id = NotesTabDlg::kIdNotesEdit, .kind = CtrlKind::MultiEdit, .style = kCtlWantReturn, .row = 0, .col = 0, .colSpan = 2},
    {.id = NotesTabDlg::kIdZoom, .kind = CtrlKind::Button, .caption = "&Zoom Notepad...", .row = 1, .col = 0},
    {.id = NotesTabDlg::kIdInsertDateTime, .kind = CtrlKind::Button, .caption = "&Insert Date and Time", .row = 1, .col = 1},
};
constexpr DialogTemplate kNotesTemplate{.id = 4747, .controls = kNotesControls};

const QString kDescriptionList = QStringLiteral("__To-Do Description__");

}  // namespace

// The record is built on the view's own table, so moving or saving it acts on the volume the
// browser shows. The pages come last, in the constructor body, when base and record exist.
AddTodosDlg::AddTodosDlg(BrowseView& view, bool bNew, const LinkInfo* linkHook, bool bStartOnReminder, QWidget* parent)
    : DbDialog(parent, view, bNew, kTemplate, linkHook, true),
      m_record(view.GetVolume()),
      m_bStartOnReminder(bStartOnReminder)
{
    AddPages();
}

// The form for callers without a browse view; the table must outlive the dialog, since the record
// works on it.
AddTodosDlg::AddTodosDlg(Volume& table, bool bNew, const LinkInfo* linkHook, bool bStartOnReminder, QWidget* parent)
    : DbDialog(parent, table, bNew, kTemplate, linkHook, true), m_record(table), m_bStartOnReminder(bStartOnReminder)
{
    AddPages();
}

AddTodosDlg::~AddTodosDlg()
{
    if (m_alerts)
        (void)m_alerts->Close();   // a short-lived cursor; a failure is reported inside
}

// The order is part of the contract: pages are fetched by index, and GetReminderPage expects the
// Reminder page at REMINDER_TAB. Inserting a page before it means changing that constant too.
void AddTodosDlg::AddPages()
{
    AddPage(std::make_unique<TodosDatesDlg>());
    AddPage(std::make_unique<TodosReminderDlg>());
    AddPage(std::make_unique<TodosCustomDlg>());
    AddPage(std::make_unique<NotesTabDlg>(kNotesTemplate));
}

// The volume is kept only once it has opened. After a failed open the member stays empty, so the
// caller gets null and a later call tries again. The pointer remains owned by the dialog and must
// not be closed or deleted by the caller.
AlertsVol* AddTodosDlg::GetAlertsVol()
{
    if (!m_alerts) {
        auto alerts = std::make_unique<AlertsVol>();
        if (!alerts->Open())
            return nullptr;
        m_alerts = std::move(alerts);
    }
    return m_alerts.get();
}

// A wrong page class is reported and answered with null, so the result has to be tested before
// use.
TodosReminderDlg* AddTodosDlg::GetReminderPage() const
{
    auto* page = qobject_cast<TodosReminderDlg*>(GetPage(REMINDER_TAB));
    if (!page)
        ReportError(kSite | __LINE__, "GetPage(REMINDER_TAB)->IsKindOf(RUNTIME_CLASS(TodosReminderDlg))");
    return page;
}

LinkInfo AddTodosDlg::GetLinkInfo() { return m_record.GetLinkInfo(); }

unsigned AddTodosDlg::InitControls()
{
    m_description.Attach(this, kIdDescription, kDescriptionList);
    // The limit is set on the line edit inside the combo, which exists only while the combo is
    // editable.
    if (QComboBox* box = m_description.Combo(); box && box->lineEdit())
        box->lineEdit()->setMaxLength(kDescriptionLimit);
    m_priority.Attach(this, kIdPriority, kPriorityFirstId, 3);
    m_completed.Attach(this, kIdCompleted);
    (void)DbDialog::InitControls();
    // The tab is chosen after the base class has set up its controls, so the request to start on
    // the reminder has the last word.
    if (m_bStartOnReminder)
        (void)GetTabControl().SetCurSel(REMINDER_TAB);
    return kIdDescription;
}

void AddTodosDlg::OnUnhandledCommand(const CommandRecord& command)
{
    if (command.id == kIdContact)
        return;   // no contact picker yet: the button stays disabled
    DbDialog::OnUnhandledCommand(command);
}

void AddTodosDlg::RecordToControls(std::int16_t state)
{
    // Swallows the result of a field write: this method returns nothing, so a failed write does
    // not stop the controls from being filled.
    const auto write = [](DbResult) {};
    QComboBox* box = m_description.Combo();
    if (box)
        box->setFocus();
    const LinkInfo* hook = GetLinkHook();
    if (state == kStateDuplicate) {
        // A duplicate never shares its reminder.
        write(m_record.SetLong(FID_TODOS_REMINDER, 0));
    } else if (box) {
        // A new to-do started from a linked record takes that record's description as its first
        // text. A hook with uid 0 counts as no link, and the record's own description is shown.
        const bool bLinked = state == kStateNew && hook && hook->uid != 0;
        box->setEditText(bLinked ? hook->description : m_record.GetString(FID_TODOS_DESCRIPTION));
    }
    // The text of a duplicate or a linked to-do is only a proposal, so it is selected and the
    // first key typed replaces it.
    if (box && box->lineEdit() && (state == kStateDuplicate || (state == kStateNew && hook && hook->uid != 0)))
        box->lineEdit()->selectAll();
    // A stored priority that no entry carries would leave the list without a selection; the first
    // entry is taken instead.
    if (m_priority.FindItemData(static_cast<std::uint32_t>(m_record.GetShort(FID_TODOS_PRIORITY)), true) < 0)
        m_priority.SetCurSel(0);
    m_completed.SetTriState(true, m_record.GetShort(FID_TODOS_STATUS) == kTodoCompleted);
    // Only a new to-do is stamped with today's date; showing a stored one leaves its entered date
    // alone.
    if (state == kStateNew)
        write(m_record.SetDate(FID_TODOS_ENTERED_DATE, GetToday()));
}

// The writes form a chain that stops at the first failure, so false can leave the earlier fields
// already set in the record. A priority list without a selection is stored as 0, and any box that
// is not checked gives the pending status.
bool AddTodosDlg::ControlsToRecord(bool /*bNew*/)
{
    m_description.LearnTypedText();
    const auto priority = static_cast<std::int16_t>(m_priority.GetCurSel() >= 0 ? m_priority.GetItemData() : 0);
    const bool bCompleted = m_completed.Box() && m_completed.Box()->isChecked();
    return m_record.SetString(FID_TODOS_DESCRIPTION, m_description.GetEditText()) == kDbOk
           && m_record.SetShort(FID_TODOS_PRIORITY, priority) == kDbOk
           && m_record.SetShort(FID_TODOS_STATUS, bCompleted ? kTodoCompleted : kTodoPending) == kDbOk;
}

bool AddTodosDlg::SavePages()
{
    // The Reminder page is made now, unseen, when the user never opened it.
    if (PageTabDlg* reminder = GetPage(REMINDER_TAB); reminder && !reminder->IsActive())
        if (!reminder->ShowPage(false))
            return false;
    // Pages that are still inactive are skipped, since they have no edits to store. The first page
    // that fails ends the save, and pages saved before it are not undone here.
    for (int i = 0; i < GetPageCount(); ++i) {
        PageTabDlg* page = GetPage(i);
        if (page->IsActive() && !page->SavePage())
            return false;
    }
    // Tested after the loop, so that a reminder change noted while the pages were saving is
    // included, and one notice covers them all.
    if (m_bReminderChanged)
        NotifyAlertsChanged();
    return true;
}
