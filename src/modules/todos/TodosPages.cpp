#include "modules/todos/TodosPages.h"

#include "folders/FolderVol.h"
#include "framework/base/NotifyCodes.h"
#include "modules/calendar/ActivityTimes.h"
#include "modules/reminders/AlertsVol.h"
#include "modules/todos/AddTodosDlg.h"
#include "modules/todos/TodosFields.h"
#include "modules/todos/TodosLabelsDlg.h"
#include "modules/todos/TodosRec.h"
#include "modules/todos/TodosVol.h"
#include "util/ErrorCode.h"
#include "util/ErrorReport.h"

#include <QCheckBox>
#include <QComboBox>

namespace {

constexpr ErrorCode kSite = MakeErrorCode(kLibModules, 207, 0);

// Stands for "no due date". The pages tell it from a blank field, which they read as today.
Date NullDate() { return Date(Date::kNullDayNumber); }

// A to-do has a due day but no time of day, so the reminder controls get this null time wherever
// they ask for a moment.
Time NoTime()
{
    Time t;
    t.SetNull();
    return t;
}

constexpr CtrlSpec kDatesControls[] = {
    {.id = 0, .kind = CtrlKind::GroupBox, .caption = "Due Date", .row = 0, .col = 0, .colSpan = 3},
    {.id = TodosDatesDlg::kIdDueOn, .kind = CtrlKind::Radio, .caption = "Due &On", .row = 1, .col = 0},
    {.id = TodosDatesDlg::kIdNoDueDate, .kind = CtrlKind::Radio, .caption = "No Du&e Date", .row = 2, .col = 0},
    {.id = TodosDatesDlg::kIdDate, .kind = CtrlKind::Combo, .row = 1, .col = 1},
    {.id = 0, .kind = CtrlKind::Label, .caption = "Entered On:", .row = 3, .col = 0},
    {.id = TodosDatesDlg::kIdEntered, .kind = CtrlKind::Label, .row = 3, .col = 1},
};
constexpr DialogTemplate kDatesTemplate{.id = TodosDatesDlg::kTemplateId, .controls = kDatesControls};

constexpr auto kReminderControls = ReminderCtls::Controls("Set re&minder on", "Set re&minder", 0);
constexpr DialogTemplate kReminderTemplate{.id = TodosReminderDlg::kTemplateId, .controls = kReminderControls};

// Id 2001 + n belongs to label n, 0 to 9. The first two are the check boxes, which carry their
// captions themselves; the others are labels whose edit or combo has the id ten higher, so label 4
// is caption 2005 and combo 2015.
constexpr CtrlSpec kCustomControls[] = {
    {.id = 2001, .kind = CtrlKind::CheckBox, .row = 0, .col = 0},
    {.id = 2002, .kind = CtrlKind::CheckBox, .row = 0, .col = 2},
    {.id = 2003, .kind = CtrlKind::Label, .row = 1, .col = 0},
    {.id = 2013, .kind = CtrlKind::Edit, .limit = TodosCustomDlg::kLimit, .row = 1, .col = 1},
    {.id = 2004, .kind = CtrlKind::Label, .row = 1, .col = 2},
    {.id = 2014, .kind = CtrlKind::Edit, .limit = TodosCustomDlg::kLimit, .row = 1, .col = 3},
    {.id = 2005, .kind = CtrlKind::Label, .row = 2, .col = 0},
    {.id = 2015, .kind = CtrlKind::Combo, .limit = TodosCustomDlg::kLimit, .row = 2, .col = 1},
    {.id = 2006, .kind = CtrlKind::Label, .row = 2, .col = 2},
    {.id = 2016, .kind = CtrlKind::Combo, .limit = TodosCustomDlg::kLimit, .row = 2, .col = 3},
    {.id = 2007, .kind = CtrlKind::Label, .row = 3, .col = 0},
    {.id = 2017, .kind = CtrlKind::Combo, .limit = TodosCustomDlg::kLimit, .row = 3, .col = 1},
    {.id = 2008, .kind = CtrlKind::Label, .row = 3, .col = 2},
    {.id = 2018, .kind = CtrlKind::Combo, .limit = TodosCustomDlg::kLimit, .row = 3, .col = 3},
    {.id = 2009, .kind = CtrlKind::Label, .row = 4, .col = 0},
    {.id = 2019, .kind = CtrlKind::Combo, .limit = TodosCustomDlg::kLimit, .row = 4, .col = 1},
    {.id = 2010, .kind = CtrlKind::Label, .row = 4, .col = 2},
    {.id = 2020, .kind = CtrlKind::Combo, .limit = TodosCustomDlg::kLimit, .row = 4, .col = 3},
    {.id = TodosCustomDlg::kIdSetup, .kind = CtrlKind::Button, .caption = "S&etup...", .row = 5, .col = 3},
};
constexpr DialogTemplate kCustomTemplate{.id = TodosCustomDlg::kTemplateId, .controls = kCustomControls};

}  // namespace

TodosPageDlg::TodosPageDlg(const DialogTemplate& tmpl) : PageTabDlg(tmpl) {}

// Precondition: the page sits in an AddTodosDlg, whose record, volume and state the pages work on.
AddTodosDlg& TodosPageDlg::GetDlg() const
{
    auto* owner = qobject_cast<AddTodosDlg*>(GetTabDlg());
    if (!owner)
        ReportError(kSite | __LINE__, "GetParent()->IsKindOf(RUNTIME_CLASS(AddTodosDlg))");
    return *owner;
}

TodosRec& TodosPageDlg::GetRecord() const { return GetDlg().GetTodo(); }

std::int16_t TodosPageDlg::GetMode() const { return GetDlg().GetState(); }

// --- Dates ---------------------------------------------------------------

TodosDatesDlg::TodosDatesDlg() : TodosPageDlg(kDatesTemplate) {}

unsigned TodosDatesDlg::InitControls()
{
    m_date.Attach(this, kIdDate);
    m_due.Init(this, kIdDueOn, 2);
    return kIdDate;
}

bool TodosDatesDlg::IsDue() const { return m_due.GetCheckedId() == kIdDueOn; }

void TodosDatesDlg::LoadPage(bool /*bFirst*/)
{
    TodosRec& todo = GetRecord();
    // For display only: ValidatePage on this page does not store the entered date, so today's date
    // shown here for a blank field is not written by it.
    const Date entered = todo.IsBlank(FID_TODOS_ENTERED_DATE) ? GetToday() : todo.GetDate(FID_TODOS_ENTERED_DATE);
    SetItemText(kIdEntered, entered.Format());
    // A blank due date reads as today: a new to-do starts as due today.
    const Date due = todo.IsBlank(FID_TODOS_DUE_DATE) ? GetToday() : todo.GetDate(FID_TODOS_DUE_DATE);
    // A stored null date selects No Due Date and greys the date box; a blank one has become today
    // above and selects Due On.
    m_due.SetCheckedId(due.IsNull() ? kIdNoDueDate : kIdDueOn);
    m_date.SetDate(due);
    EnableItem(kIdDate, !due.IsNull());
}

// Choosing Due On starts from today again, not from the day shown before No Due Date was chosen:
// with the 20th entered, going to No Due Date and back on the 5th gives the 5th.
void TodosDatesDlg::OnUnhandledCommand(const CommandRecord& command)
{
    if ((command.id != kIdDueOn && command.id != kIdNoDueDate) || !IsClickedNotify(command.code))
        return;
    const bool bDue = command.id == kIdDueOn;
    const Date date = bDue ? GetToday() : NullDate();
    m_date.SetDate(date);
    EnableItem(kIdDate, bDue);
    // A Reminder page already in use has to follow the new day at once. One that is not active yet
    // needs nothing here, as its LoadPage fetches the day from this page.
    if (TodosReminderDlg* reminder = GetDlg().GetReminderPage(); reminder && reminder->IsActive())
        reminder->Controls().SetEventMoment(date, NoTime());
}

bool TodosDatesDlg::ValidatePage()
{
    // No due date is stored as the null date and not left blank, since LoadPage would show a blank
    // field as due today.
    return GetRecord().SetDate(FID_TODOS_DUE_DATE, IsDue() ? m_date.GetDate() : NullDate()) == kDbOk;
}

// --- Reminder ------------------------------------------------------------

TodosReminderDlg::TodosReminderDlg() : TodosPageDlg(kReminderTemplate) {}

unsigned TodosReminderDlg::InitControls()
{
    // GetAlertsVol gives no table when the reminders table does not open, so the controls may be
    // handed a null pointer here.
    m_ctls.Init(this, GetDlg().GetAlertsVol());
    return 0;
}

void TodosReminderDlg::OnUnhandledCommand(const CommandRecord& command) { (void)m_ctls.OnCommand(command); }

void TodosReminderDlg::LoadPage(bool /*bFirst*/)
{
    TodosRec& todo = GetRecord();
    // Any state other than stored counts as new. Such a to-do has no reminder yet, so Load gets 0
    // in place of the Reminder field.
    const bool bNew = GetMode() != DbDialog::kStateStored;
    // The due day as the Dates page shows it now, when the user has been there.
    if (auto* dates = qobject_cast<TodosDatesDlg*>(GetDlg().GetPage(AddTodosDlg::DATES_TAB)); dates && dates->IsActive())
        (void)dates->ValidatePage();
    // The ValidatePage call above has put the day on the Dates page into the record, so this reads
    // the current choice. Blank falls back on today exactly as on the Dates page; otherwise the
    // reminder would be set against a different day from the one shown there.
    const Date due = todo.IsBlank(FID_TODOS_DUE_DATE) ? GetToday() : todo.GetDate(FID_TODOS_DUE_DATE);
    m_ctls.Load(due, NoTime(), bNew, bNew ? 0 : todo.GetLong(FID_TODOS_REMINDER), nullptr, TodosRec::kRecordType);
}

// Deals only with a reminder that is switched off: it is deleted and the to-do's Reminder field
// set to 0, so that the field does not go on naming a deleted row. A reminder that is set passes
// through untouched and is left to SavePage.
bool TodosReminderDlg::ValidatePage()
{
    if (m_ctls.IsReminderSet())
        return true;
    m_ctls.DeleteReminder();
    if (m_ctls.IsSaved())
        GetDlg().SetReminderChanged();
    return GetRecord().SetLong(FID_TODOS_REMINDER, 0) == kDbOk;
}

// Stores a reminder that is set; with none set there is nothing to do and the page counts as
// saved. The dialog is marked changed only after the reminder has been stored, so a failure leaves
// both flags as they were.
bool TodosReminderDlg::SavePage()
{
    if (!m_ctls.IsReminderSet())
        return true;
    TodosRec& todo = GetRecord();
    if (!m_ctls.SaveTodoReminder(todo, todo.GetLinkInfo()))
        return false;
    GetDlg().SetReminderChanged();
    // RunTodoReminderDialog goes by the dialog's changed state when it decides whether to send its
    // notices, so a change to the reminder alone has to count too.
    GetDlg().SetChanged();
    return true;
}

// --- Custom --------------------------------------------------------------

TodosCustomDlg::TodosCustomDlg() : TodosPageDlg(kCustomTemplate) {}

// Gives the caption of label nLabel, 0 to 9. The folder's own caption is used unless the folder is
// set to the defaults or has none for this label; a volume that is not a FolderVol also gets the
// default.
QString TodosCustomDlg::Caption(int nLabel) const
{
    auto* folder = dynamic_cast<FolderVol*>(&GetDlg().GetVolume());
    if (folder && !folder->bUseDefaultLabels) {
        const QString own = folder->GetCustomLabel(nLabel);
        if (!own.isEmpty())
            return own;
    }
    return TodosRec::GetUserLabel(nLabel);
}

unsigned TodosCustomDlg::InitControls()
{
    for (int n = 0; n < 2; ++n) {
        m_checks[static_cast<std::size_t>(n)].Attach(this, static_cast<unsigned>(kIdCaptionFirst + n));
        m_texts[static_cast<std::size_t>(n)].Attach(this, static_cast<unsigned>(kIdText1 + n), kLimit);
    }
    // The six lists are labels 4 to 9, hence n + 4. The caption doubles as the name of the user
    // list that supplies the combo's entries.
    for (int n = 0; n < 6; ++n)
        m_lists[static_cast<std::size_t>(n)].Attach(this, static_cast<unsigned>(kIdList1 + n), Caption(n + 4));
    RelabelControls();
    return kIdText1;
}

// Runs when the page is made and again after Setup. A new caption also moves its combo to the user
// list of that name, so the entries have to be filled again.
void TodosCustomDlg::RelabelControls()
{
    for (int n = 0; n < TodosRec::USER_LABELS_COUNT; ++n)
        SetItemText(static_cast<unsigned>(kIdCaptionFirst + n), Caption(n));
    for (int n = 0; n < 6; ++n) {
        ComboBox& list = m_lists[static_cast<std::size_t>(n)];
        // Taken before the refill and put back after it, so that a value the user has not saved
        // yet survives a visit to Setup.
        const QString text = list.GetEditText();
        list.SetUserList(Caption(n + 4));
        list.FillFromUserList();
        if (QComboBox* box = list.Combo())
            box->setEditText(text);
    }
}

void TodosCustomDlg::LoadPage(bool /*bFirst*/)
{
    TodosRec& todo = GetRecord();
    for (int n = 0; n < 2; ++n) {
        m_texts[static_cast<std::size_t>(n)].SetText(todo.GetString(static_cast<std::uint16_t>(FID_TODOS_USER_TEXT1 + n)));
        m_checks[static_cast<std::size_t>(n)].SetTriState(
            true, todo.GetShort(static_cast<std::uint16_t>(FID_TODOS_USER_CHECKBOX1 + n)) != 0);
    }
    for (int n = 0; n < 6; ++n)
        if (QComboBox* box = m_lists[static_cast<std::size_t>(n)].Combo())
            box->setEditText(todo.GetString(static_cast<std::uint16_t>(FID_TODOS_USER_LIST1 + n)));
}

// Writes the controls into the record and stops at the first field that is refused; fields set
// before that one keep their new values in the record.
bool TodosCustomDlg::ValidatePage()
{
    TodosRec& todo = GetRecord();
    for (int n = 0; n < 2; ++n) {
        const auto text = static_cast<std::uint16_t>(FID_TODOS_USER_TEXT1 + n);
        const auto check = static_cast<std::uint16_t>(FID_TODOS_USER_CHECKBOX1 + n);
        // A check box that is not there is stored as 0, the same as an unchecked one.
        QCheckBox* box = m_checks[static_cast<std::size_t>(n)].Box();
        if (todo.SetString(text, m_texts[static_cast<std::size_t>(n)].GetText()) != kDbOk
            || todo.SetShort(check, box && box->isChecked() ? 1 : 0) != kDbOk)
            return false;
    }
    for (int n = 0; n < 6; ++n) {
        ComboBox& list = m_lists[static_cast<std::size_t>(n)];
        list.LearnTypedText();
        if (todo.SetString(static_cast<std::uint16_t>(FID_TODOS_USER_LIST1 + n), list.GetEditText()) != kDbOk)
            return false;
    }
    return true;
}

void TodosCustomDlg::OnUnhandledCommand(const CommandRecord& command)
{
    if (command.id != kIdSetup)
        return;
    auto* todos = dynamic_cast<TodosVol*>(&GetDlg().GetVolume());
    if (!todos)
        return;
    TodosLabelsDlg labels(*todos, this);
    (void)labels.Execute();
    // Asks IsChanged and not the result of Execute, because Save as Default followed by Cancel
    // also changes the captions this page may be showing.
    if (labels.IsChanged())
        RelabelControls();
}
