// The Activity dialog over an AGENDA table, driven by its control ids: a new
// activity with the defaults and its automatic reminder, the refusals, the
// length shown back, a new weekly series with a reminder for every
// occurrence, a series member edited alone, No Time switching the reminder
// controls; the reminder controls' actions; and the Reminder dialog.
#include "CalendarFixture.h"

#include "browser/dialog/DbDialog.h"
#include "browser/dialog/NotesTabDlg.h"
#include "framework/calendar/DateCombo.h"
#include "modules/calendar/ActivityContactPicker.h"
#include "modules/calendar/AddAgendaDlg.h"
#include "modules/calendar/AgendaDatesDlg.h"
#include "modules/calendar/AgendaReminderDlg.h"
#include "modules/calendar/ActivityReminders.h"
#include "modules/calendar/DeleteSeriesChoiceDlg.h"
#include "modules/calendar/ReminderCtls.h"
#include "modules/calendar/ReminderDlg.h"
#include "modules/recurrence/Recurrence.h"
#include "modules/reminders/ReminderSettings.h"
#include "modules/reminders/ReminderTimes.h"
#include "platform/shell/FakeShell.h"
#include "support/GuiDriver.h"
#include "util/Profile.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>

namespace {

using Dlg = AddAgendaDlg;
using Dates = AgendaDatesDlg;
using Ctls = ReminderCtls;

// Null when the dialog has no such control or it is of another class; SetText relies on this to
// tell an edit from a combo box.
QComboBox* ComboOf(Dialog* dlg, unsigned id) { return qobject_cast<QComboBox*>(dlg->Item(id)); }
QCheckBox* BoxOf(Dialog* dlg, unsigned id) { return qobject_cast<QCheckBox*>(dlg->Item(id)); }
// Tries a line edit first, then the edit part of a combo box, where the text is typed without
// choosing an item. Any other control fails the test, but the test goes on.
void SetText(Dialog* dlg, unsigned id, const QString& text)
{
    if (auto* edit = qobject_cast<QLineEdit*>(dlg->Item(id)))
        edit->setText(text);
    else if (auto* combo = ComboOf(dlg, id))
        combo->setEditText(text);
    else
        ADD_FAILURE() << "no edit " << id;
}
// A null combo box gives an empty list, so a missing control shows as a failed comparison and not
// as a crash.
QStringList Items(QComboBox* combo)
{
    QStringList items;
    for (int i = 0; combo && i < combo->count(); ++i)
        items << combo->itemText(i);
    return items;
}
// Picks by exact text. An unknown text fails the test but leaves only this helper.
void Choose(QComboBox* combo, const QString& text)
{
    ASSERT_NE(combo, nullptr);
    const int index = combo->findText(text);
    ASSERT_GE(index, 0) << text.toStdString();
    combo->setCurrentIndex(index);
    // Qt sends activated only for a choice by the user, not for setCurrentIndex, so code listening
    // for the pick would otherwise not run.
    emit combo->activated(index);   // as the user's pick
}

// The contact picker answers with the contact set (none: cancelled).
class FixedContact final : public ActivityContactPicker {
public:
    FixedContact() : m_scope(*this) {}
    bool IsAvailable() const override { return true; }
    std::optional<LinkInfo> PickContact(QWidget*) override
    {
        // Counted before the answer is given, so a cancelled pick counts too.
        ++asked;
        return contact;
    }
    std::optional<LinkInfo> contact;
    int asked = 0;

private:
    // Puts this object in place as the picker for as long as it lives. Declared last, it is set
    // after the other members are ready and taken back before they go.
    SeamScope<ActivityContactPicker> m_scope;
};

class ActivityDialogTest : public CalendarFixture {
protected:
    void SetUp() override
    {
        CalendarFixture::SetUp();
        // The call is static, so what it forgets belongs to no single dialog and could otherwise
        // carry over from an earlier test.
        DbDialog::ForgetConfirmDlgCancel();
    }
    // Turns to the page as the user would, so that page's controls can be used afterwards. A
    // failed turn is reported, yet the page is still returned.
    static Dialog* Page(Dlg& dlg, int page)
    {
        EXPECT_TRUE(dlg.GetTabControl().SetCurSel(page));
        return dlg.GetPage(page);
    }
    // A new activity with the text, ended with OK; true when the dialog closed.
    static bool Ok(Dlg& dlg)
    {
        // Called directly instead of through the button. A refusal leaves the dialog open with its
        // result not Accepted.
        dlg.OnOK();
        return dlg.result() == QDialog::Accepted;
    }
    // Gives the uid of the first activity whose description is exactly this text, or 0 when there
    // is none.
    std::int32_t Only(const QString& text)
    {
        AgendaRec rec(Agenda());
        for (const std::int32_t uid : Activities()) {
            if (Read(uid, rec) && rec.GetString(FID_AGENDA_DESCRIPTION) == text)
                return uid;
        }
        return 0;
    }
};

}  // namespace

// Only the description is typed. The date, the half hour from 11:30 to 12:00 and the view are what
// the dialog fills in by itself.
TEST_F(ActivityDialogTest, ANewActivityTakesTheDefaultsAndItsAutomaticReminder)
{
    Dlg dlg(Agenda(), true, nullptr, false);
    dlg.Create();
    EXPECT_EQ(dlg.windowTitle(), QStringLiteral("Activity"));
    SetText(&dlg, Dlg::kIdDescription, QStringLiteral("Call the bank"));
    ASSERT_TRUE(Ok(dlg)) << m_boxes.LastText().toStdString();
    AgendaRec rec(Agenda());
    ASSERT_TRUE(Read(Only(QStringLiteral("Call the bank")), rec));
    EXPECT_EQ(rec.GetDate(FID_AGENDA_START_DATE), Date(3, 15, 2024));
    EXPECT_EQ(rec.GetDate(FID_AGENDA_END_DATE), Date(3, 15, 2024));
    EXPECT_EQ(rec.GetTime(FID_AGENDA_START_TIME), TimeOf(11, 30));
    EXPECT_EQ(rec.GetTime(FID_AGENDA_END_TIME), TimeOf(12));
    EXPECT_EQ(rec.GetShort(FID_AGENDA_VIEW), 3);
    // The Reminder page was never opened: ReminderForNewEvents gave the default one.
    AlertsRec row(Alerts());
    // The activity keeps the uid of its reminder's row in the alerts table, and that row is read
    // here.
    ASSERT_TRUE(ReadRow(rec.GetLong(FID_AGENDA_REMINDER), row));
    EXPECT_EQ(row.GetTime(AlertsVol::kNotifyTime), TimeOf(11, 25));   // five minutes ahead
    EXPECT_TRUE(dlg.IsReminderChanged());
}

TEST_F(ActivityDialogTest, WithoutReminderForNewEventsANewActivityHasNone)
{
    // Written before the dialog is made, so the new activity is set up with the changed setting.
    WriteIniInt(QStringLiteral("Calendar"), QStringLiteral("ReminderForNewEvents"), 0);
    Dlg dlg(Agenda(), true, nullptr, false);
    dlg.Create();
    SetText(&dlg, Dlg::kIdDescription, QStringLiteral("Quiet"));
    ASSERT_TRUE(Ok(dlg));
    AgendaRec rec(Agenda());
    ASSERT_TRUE(Read(Only(QStringLiteral("Quiet")), rec));
    // 0 stands for no reminder. The empty list of owned rows shows in addition that no row was
    // left behind without a link to it.
    EXPECT_EQ(rec.GetLong(FID_AGENDA_REMINDER), 0);
    EXPECT_TRUE(OwnedRows().empty());
}

// Each case spoils one entry and leaves the rest acceptable, so the message can be traced to it.
// With the default start of 11:30 a length of 15 hours would end at 2:30 on the next day.
TEST_F(ActivityDialogTest, TheDialogRefusesWhatItCannotStore)
{
    struct Case {
        const char* name;
        const char* description;
        const char* duration;
        const char* unit;
        const char* message;
    };
    const Case cases[] = {
        {"a blank description", "   ", "30", "Minute(s)", "Cannot be blank."},
        {"a negative length", "Lunch", "-30", "Minute(s)", "The duration of an activity cannot be negative."},
        {"an end on the next day", "Lunch", "15", "Hour(s)", "The ending time for this activity will be on a different day."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Dlg dlg(Agenda(), true, nullptr, false);
        dlg.Create();
        SetText(&dlg, Dlg::kIdDescription, QString::fromLatin1(c.description));
        Dialog* dates = Page(dlg, Dlg::DATES_TAB);
        SetText(dates, Dates::kIdDuration, QString::fromLatin1(c.duration));
        Choose(ComboOf(dates, Dates::kIdUnit), QString::fromLatin1(c.unit));
        EXPECT_FALSE(Ok(dlg));
        EXPECT_EQ(m_boxes.LastText(), QString::fromLatin1(c.message));
        dlg.close();
    }
    // Looked at after all cases: no refusal may have stored an activity.
    EXPECT_TRUE(Activities().empty());
}

// Every activity starts at 9:00. An end at 10:30 is 90 minutes and no whole number of hours, so it
// stays in minutes; 11:00 is 120 minutes and becomes 2 hours. No length at all is shown as 0
// minutes, not 0 hours, and the end of the day counts as 24:00, which gives 15 hours.
TEST_F(ActivityDialogTest, TheLengthLoadsBackInMinutesOrWholeHours)
{
    struct Case {
        Time end;
        const char* duration;
        const char* unit;
    };
    const Case cases[] = {{TimeOf(10, 30), "90", "Minute(s)"}, {TimeOf(11), "2", "Hour(s)"},
                          {TimeOf(9), "0", "Minute(s)"}, {Time(Time::kEndOfDay), "15", "Hour(s)"}};
    for (const Case& c : cases) {
        const std::int32_t uid = Add({.start = TimeOf(9), .end = c.end});
        // Makes the added activity the table's current record; a dialog opened with false as its
        // second argument edits that record.
        ASSERT_EQ(Agenda().FindUid(uid), 0);
        Dlg dlg(Agenda(), false, nullptr, false);
        dlg.Create();
        Dialog* dates = Page(dlg, Dlg::DATES_TAB);
        EXPECT_EQ(qobject_cast<QLineEdit*>(dates->Item(Dates::kIdDuration))->text(), QString::fromLatin1(c.duration));
        EXPECT_EQ(ComboOf(dates, Dates::kIdUnit)->currentText(), QString::fromLatin1(c.unit));
        EXPECT_EQ(Items(ComboOf(dates, Dates::kIdUnit)), (QStringList{"Minute(s)", "Hour(s)"}));
        dlg.close();
    }
}

TEST_F(ActivityDialogTest, AWeeklySeriesForFourWeeksGivesEveryOccurrenceItsReminder)
{
    Dlg dlg(Agenda(), true, nullptr, false);
    dlg.Create();
    SetText(&dlg, Dlg::kIdDescription, QStringLiteral("Team meeting"));
    Dialog* dates = Page(dlg, Dlg::DATES_TAB);
    Choose(ComboOf(dates, Dates::kIdRecurrence), QStringLiteral("Weekly"));
    Choose(ComboOf(dates, Dates::kIdSpan), QStringLiteral("Four Weeks"));
    Dialog* reminder = Page(dlg, Dlg::REMINDER_TAB);
    // The box is already checked when the page is first opened, because a new activity gets a
    // reminder by default.
    EXPECT_TRUE(BoxOf(reminder, Ctls::kIdSet)->isChecked());
    ASSERT_TRUE(Ok(dlg)) << m_boxes.LastText().toStdString();
    const std::vector<std::int32_t> all = Activities();
    ASSERT_EQ(all.size(), 4u);
    // A set, so occurrences sharing one reminder would leave fewer than four entries.
    std::set<std::int32_t> rows;
    AgendaRec rec(Agenda());
    for (const std::int32_t uid : all) {
        ASSERT_TRUE(Read(uid, rec));
        // The occurrences are tied together by the uid of the first one, which also carries its
        // own uid here.
        EXPECT_EQ(rec.GetLong(FID_AGENDA_RECURRING_UID), all.front());
        rows.insert(rec.GetLong(FID_AGENDA_REMINDER));
    }
    EXPECT_EQ(rows.size(), 4u);
    // Four rows in the table as well: none was added beyond those the occurrences point to.
    EXPECT_EQ(OwnedRows().size(), 4u);
}

TEST_F(ActivityDialogTest, ASeriesMemberIsEditedAloneWithoutAFrequency)
{
    Dlg make(Agenda(), true, nullptr, false);
    make.Create();
    SetText(&make, Dlg::kIdDescription, QStringLiteral("Yoga"));
    Choose(ComboOf(Page(make, Dlg::DATES_TAB), Dates::kIdRecurrence), QStringLiteral("Daily"));
    Choose(ComboOf(Page(make, Dlg::DATES_TAB), Dates::kIdSpan), QStringLiteral("Three Days"));
    ASSERT_TRUE(Ok(make));
    const std::vector<std::int32_t> all = Activities();
    ASSERT_EQ(all.size(), 3u);

    // The middle one of the three is taken, so a change that reached either neighbour or only the
    // first would be noticed.
    ASSERT_EQ(Agenda().FindUid(all[1]), 0);
    Dlg dlg(Agenda(), false, nullptr, false);
    dlg.Create();
    Dialog* dates = Page(dlg, Dlg::DATES_TAB);
    // A stored member offers no way to set up a repetition again, so the controls for it are
    // hidden and not merely disabled.
    for (unsigned id : {Dates::kIdFrequency, Dates::kIdRecurrence, Dates::kIdWeekday, Dates::kIdSpan})
        EXPECT_TRUE(dates->Item(id)->isHidden()) << id;
    SetText(&dlg, Dlg::kIdDescription, QStringLiteral("Yoga outside"));
    ASSERT_TRUE(Ok(dlg));
    EXPECT_EQ(Activities().size(), 3u);
    // The uid is unchanged and there are still three activities, so the member was changed in
    // place and not replaced by a new one.
    EXPECT_EQ(Only(QStringLiteral("Yoga outside")), all[1]);
}

TEST_F(ActivityDialogTest, NoTimeTurnsTheReminderToTheDayUnitsWithATime)
{
    Dlg dlg(Agenda(), true, nullptr, false);
    dlg.Create();
    Dialog* reminder = Page(dlg, Dlg::REMINDER_TAB);
    // isHidden asks about the control's own state, so the answer does not depend on whether the
    // windows around it are shown.
    EXPECT_TRUE(reminder->Item(Ctls::kIdTime)->isHidden());
    EXPECT_EQ(Items(ComboOf(reminder, Ctls::kIdUnit)).size(), 5);
    Dialog* dates = Page(dlg, Dlg::DATES_TAB);
    // click toggles the box and sends its signals, as the user's click does.
    BoxOf(dates, Dates::kIdNoTime)->click();
    EXPECT_FALSE(dates->Item(Dates::kIdTime)->isEnabled());
    // The change is made on the Dates page and has to show when the user comes back to this one.
    // Of the five units only the three of a day or longer remain, and a time of day is offered
    // instead.
    reminder = Page(dlg, Dlg::REMINDER_TAB);
    EXPECT_FALSE(reminder->Item(Ctls::kIdTime)->isHidden());
    EXPECT_FALSE(reminder->Item(Ctls::kIdAt)->isHidden());
    EXPECT_FALSE(reminder->Item(Ctls::kIdSet)->isHidden());
    EXPECT_TRUE(reminder->Item(Ctls::kIdSetOn)->isHidden());
    EXPECT_EQ(Items(ComboOf(reminder, Ctls::kIdUnit)), (QStringList{"Day(s)", "Week(s)", "Month(s)"}));
    dlg.close();
}

// Builds by hand a record the dialog would not offer: a lead of 20 minutes on an activity without
// a time.
TEST_F(ActivityDialogTest, AStoredMinuteLeadOfAnUntimedActivityLoadsAsDays)
{
    Time none;
    none.SetNull();
    const std::int32_t uid = Add({.start = none, .end = none});
    AgendaRec rec(Agenda());
    ASSERT_TRUE(Read(uid, rec));
    AlertsRec row(Alerts());
    row.Clear();
    // The row names the activity as its owner, and below the activity takes the row's uid, so the
    // two point at each other. The row is inserted first because its uid is needed for the second
    // step.
    ASSERT_TRUE(FillOwnedRow(row, QStringLiteral("Standup"), uid, Agenda().GetName(), kOwnerActivity));
    ASSERT_EQ(row.SetShort(AlertsVol::kLeadUnit, kLeadMinutes), kDbOk);
    ASSERT_EQ(row.SetShort(AlertsVol::kLeadTime, 20), kDbOk);
    ASSERT_EQ(row.Insert(false), 0);
    ASSERT_EQ(rec.SetLong(FID_AGENDA_REMINDER, row.GetUid()), kDbOk);
    ASSERT_EQ(rec.Modify(), kDbOk);
    // True as the last argument opens the dialog on the Reminder page, so the page is taken
    // without turning to it.
    Dlg dlg(Agenda(), false, nullptr, true);
    dlg.Create();
    Dialog* reminder = dlg.GetPage(Dlg::REMINDER_TAB);
    ASSERT_TRUE(reminder->IsActive());
    // Minutes are no choice for an untimed activity, so the unit falls to days and the 20 minutes
    // show as a lead of 0.
    EXPECT_EQ(ComboOf(reminder, Ctls::kIdUnit)->currentText(), QStringLiteral("Day(s)"));
    EXPECT_EQ(qobject_cast<QLineEdit*>(reminder->Item(Ctls::kIdLead))->text(), QStringLiteral("0"));
    dlg.close();
}

TEST_F(ActivityDialogTest, TheActionsOfferedFollowTheMailSystemAndKeepWhatWasTyped)
{
    FakeShell shell;
    for (const bool bMail : {false, true}) {
        // The mail program is added for the second pass only and before the dialog is made, since
        // the list of actions depends on it.
        if (bMail)
            shell.installed.insert(QStringLiteral("xdg-email"), QStringLiteral("/usr/bin/xdg-email"));
        Dlg dlg(Agenda(), true, nullptr, true);
        dlg.Create();
        Dialog* page = dlg.GetPage(Dlg::REMINDER_TAB);
        QComboBox* actions = ComboOf(page, Ctls::kIdAction);
        const QStringList offered = bMail ? QStringList{"Run a Program", "Send Mail", "Send Message to Pager"}
                                          : QStringList{"Run a Program", "Send Message to Pager"};
        EXPECT_EQ(Items(actions), offered);
        EXPECT_TRUE(actions->isHidden());
        // The action controls stay hidden until this box is checked.
        BoxOf(page, Ctls::kIdOther)->click();
        EXPECT_FALSE(actions->isHidden());
        EXPECT_FALSE(page->Item(Ctls::kIdRun)->isHidden());
        EXPECT_FALSE(page->Item(Ctls::kIdBrowse)->isHidden());
        SetText(page, Ctls::kIdRun, QStringLiteral("/usr/bin/backup --now"));
        // The pager has no command to run, so the command and its browse button disappear. Going
        // back must bring the typed command with it.
        Choose(actions, QStringLiteral("Send Message to Pager"));
        EXPECT_TRUE(page->Item(Ctls::kIdRun)->isHidden());
        EXPECT_TRUE(page->Item(Ctls::kIdBrowse)->isHidden());
        Choose(actions, QStringLiteral("Run a Program"));
        EXPECT_EQ(ComboOf(page, Ctls::kIdRun)->currentText(), QStringLiteral("/usr/bin/backup --now"));
        // The command is already remembered here, although the dialog has not been ended with OK.
        EXPECT_EQ(GetLastRunAction(), QStringLiteral("/usr/bin/backup --now"));
        // A blank action text keeps the dialog open.
        SetText(page, Ctls::kIdRun, QStringLiteral("  "));
        // With the description filled in, the blank action is the only thing left to refuse.
        SetText(&dlg, Dlg::kIdDescription, QStringLiteral("Backup"));
        EXPECT_FALSE(Ok(dlg));
        EXPECT_EQ(m_boxes.LastText(), QStringLiteral("Action info cannot be blank."));
        dlg.close();
    }
}

TEST_F(ActivityDialogTest, TheReminderDialogKeepsAnUncheckedReminderSilenced)
{
    AlertsRec row(Alerts());
    row.Clear();
    ASSERT_EQ(row.SetString(AlertsVol::kMessage, QStringLiteral("Call back")), kDbOk);
    ASSERT_EQ(row.SetDate(AlertsVol::kAlertDate, Date(3, 20, 2024)), kDbOk);
    ASSERT_EQ(row.SetTime(AlertsVol::kAlertTime, TimeOf(9)), kDbOk);
    ASSERT_EQ(row.SetShort(AlertsVol::kShowPopup, 1), kDbOk);
    ASSERT_EQ(row.SetString(AlertsVol::kSoundName, QStringLiteral("Ding")), kDbOk);
    ASSERT_EQ(row.Insert(false), 0);
    const std::int32_t uid = row.GetUid();
    {
        // The dialog has its own block, so it is gone before the row is read again.
        ReminderDlg dlg(nullptr, Alerts(), uid);
        dlg.Create();
        ASSERT_TRUE(BoxOf(&dlg, Ctls::kIdSet)->isChecked());
        BoxOf(&dlg, Ctls::kIdSet)->click();
        EXPECT_FALSE(dlg.Item(Ctls::kIdLead)->isEnabled());
        dlg.OnOK();
        EXPECT_EQ(dlg.result(), QDialog::Accepted);
        EXPECT_TRUE(dlg.IsChanged());
    }
    ASSERT_TRUE(ReadRow(uid, row));
    // Unchecking does not delete the reminder: the row stays, with its popup switched off and its
    // sound name emptied.
    EXPECT_EQ(row.GetShort(AlertsVol::kShowPopup), 0);
    EXPECT_TRUE(row.GetString(AlertsVol::kSoundName).isEmpty());

    // No row has this uid. The message appears on Create, before anything is entered.
    ReminderDlg missing(nullptr, Alerts(), uid + 1000);
    missing.Create();
    EXPECT_EQ(m_boxes.LastText(), QStringLiteral("Unable to find reminder %1.").arg(uid + 1000));
}

TEST_F(ActivityDialogTest, DeleteSeriesChoiceOffersItsThreeAnswers)
{
    struct Case {
        unsigned tmpl;
        const char* caption;
        const char* all;
    };
    // One dialog class serves three templates that differ in caption and wording. The "&" marks
    // the keyboard shortcut and is part of the text a Qt button returns.
    const Case cases[] = {
        {DeleteSeriesChoiceDlg::kActivitiesTemplateId, "Delete Recurring Activities", "&All Related Activities"},
        {DeleteSeriesChoiceDlg::kRemindersTemplateId, "Delete Recurring Reminders", "&All Related Reminders"},
        {DeleteSeriesChoiceDlg::kBirthdaysTemplateId, "Delete Birthdays", "&All Related Birthdays"},
    };
    for (const Case& c : cases) {
        DeleteSeriesChoiceDlg dlg(nullptr, c.tmpl);
        dlg.Create();
        EXPECT_EQ(dlg.windowTitle(), QString::fromLatin1(c.caption));
        EXPECT_EQ(qobject_cast<QAbstractButton*>(dlg.Item(DeleteSeriesChoiceDlg::kIdAllRelated))->text(),
                  QString::fromLatin1(c.all));
        EXPECT_TRUE(qobject_cast<QAbstractButton*>(dlg.Item(DeleteSeriesChoiceDlg::kIdCurrentOnly))->isChecked());
        // An answer other than the preselected one is clicked, so a dialog that just returned its
        // default would fail.
        qobject_cast<QAbstractButton*>(dlg.Item(DeleteSeriesChoiceDlg::kIdAllUpcoming))->click();
        dlg.OnOK();
        EXPECT_EQ(dlg.GetChoice(), DeleteSeriesChoiceDlg::kAllUpcoming);
    }
}

TEST_F(ActivityDialogTest, DeletingASeriesMemberThroughTheDialogTakesTheSeriesChosen)
{
    Dlg make(Agenda(), true, nullptr, false);
    make.Create();
    SetText(&make, Dlg::kIdDescription, QStringLiteral("Run"));
    Choose(ComboOf(Page(make, Dlg::DATES_TAB), Dates::kIdRecurrence), QStringLiteral("Daily"));
    Choose(ComboOf(Page(make, Dlg::DATES_TAB), Dates::kIdSpan), QStringLiteral("Four Days"));
    ASSERT_TRUE(Ok(make));
    ASSERT_EQ(Activities().size(), 4u);
    // The third of four is opened, so that deleting the whole series has to reach members before
    // and after it.
    ASSERT_EQ(Agenda().FindUid(Activities()[2]), 0);
    Dlg dlg(Agenda(), false, nullptr, false);
    dlg.Create();
    // Answers the message box that asks for confirmation.
    m_boxes.answers = {IDYES};
    // Queued before the command, because the choice dialog is modal and holds OnCommand in its own
    // event loop until it is answered. The timer runs inside that loop and finds it as the active
    // modal widget.
    QTimer::singleShot(0, [] {
        auto* choice = qobject_cast<DeleteSeriesChoiceDlg*>(QApplication::activeModalWidget());
        ASSERT_NE(choice, nullptr);
        Watchdog(choice);
        qobject_cast<QAbstractButton*>(choice->Item(DeleteSeriesChoiceDlg::kIdAllRelated))->click();
        choice->OnOK();
    });
    dlg.OnCommand(CommandRecord{.id = DbDialog::kIdDelete});
    (void)Agenda().Refresh();
    EXPECT_TRUE(Activities().empty());
    // The reminders of all four must go with them.
    EXPECT_TRUE(OwnedRows().empty());
    dlg.close();
}

TEST_F(ActivityDialogTest, ContactIsOfferedWithAPickerAndTheChosenOneBecomesTheLinkHook)
{
    {
        // No picker is in place yet, so the button is there but cannot be used. The block ends
        // this dialog before the picker is set up.
        Dlg without(Agenda(), true, nullptr, false);
        without.Create();
        EXPECT_FALSE(without.Item(Dlg::kIdContact)->isEnabled());
        without.OnCancel();
    }
    // Must exist before the dialog is made for the button to be enabled. It has no contact yet, so
    // the first pick counts as cancelled.
    FixedContact picker;
    Dlg dlg(Agenda(), true, nullptr, false);
    dlg.Create();
    EXPECT_TRUE(dlg.Item(Dlg::kIdContact)->isEnabled());
    dlg.OnCommand(CommandRecord{.id = Dlg::kIdContact});   // cancelled: nothing changes
    EXPECT_EQ(dlg.GetLinkHook(), nullptr);
    LinkInfo contact;
    contact.tableFile = QStringLiteral("/data/CONTACT.DB");
    contact.viewType = 0;
    contact.uid = 77;
    contact.description = QStringLiteral("Lovelace, Ada");
    picker.contact = contact;
    dlg.OnCommand(CommandRecord{.id = Dlg::kIdContact});
    // Both commands reached the picker, so the missing link after the first came from the
    // cancelled answer and not from a picker that was never asked.
    EXPECT_EQ(picker.asked, 2);
    ASSERT_NE(dlg.GetLinkHook(), nullptr);
    EXPECT_EQ(dlg.GetLinkHook()->uid, 77);
    EXPECT_TRUE(dlg.windowTitle().contains(QStringLiteral("Lovelace, Ada"))) << dlg.windowTitle().toStdString();
    dlg.OnCancel();
}
