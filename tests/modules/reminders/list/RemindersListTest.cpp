// The Reminders window: deleting one reminder after its question, one row or
// the rows ahead of a series, a whole series also without its first row;
// the reminder dialog's pages (the Custom page keeps the user's settings
// while the Dates page is shown, a new row never shown there takes its due
// moment from the default lead, a recurring row made once); the Activity
// List's deletion of a series; a calendar item dropped on the list gets its
// reminder.
#include "CalendarFixture.h"

#include "browser/layout/LayoutVol.h"
#include "browser/view/TableGrid.h"
#include "folders/MDIFolderBrowser.h"
#include "framework/base/CommandAction.h"
#include "framework/base/WinMessageEvent.h"
#include "framework/mdi/MDIChild.h"
#include "modules/calendar/ActivityListModule.h"
#include "modules/calendar/AgendaDoc.h"
#include "modules/calendar/AgendaView.h"
#include "modules/calendar/ActivityDelete.h"
#include "modules/calendar/DeleteSeriesChoiceDlg.h"
#include "modules/calendar/ReminderCtls.h"
#include "modules/calendar/ReminderDlg.h"
#include "modules/calendar/views/CalendarMessages.h"
#include "modules/recurrence/Recurrence.h"
#include "modules/reminders/ReminderSchedule.h"
#include "modules/reminders/ReminderSettings.h"
#include "modules/reminders/ReminderTimes.h"
#include "modules/reminders/ReminderTypes.h"
#include "modules/reminders/list/AddAlertsDlg.h"
#include "modules/reminders/list/AlertsCustomDlg.h"
#include "modules/reminders/list/AlertsDatesDlg.h"
#include "modules/reminders/list/AlertsDoc.h"
#include "modules/reminders/list/AlertsView.h"
#include "modules/reminders/list/RemindersListModule.h"
#include "support/GuiDriver.h"
#include "support/RecordingMessageBoxes.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTimer>

namespace {

// Adds helpers for rows of the alerts table. The table has one current row, shared by the tests,
// the helpers and the code under test: a deletion works on whatever row FindUid last reached.
// Rows() moves it, so a test must look its row up again afterwards.
class RemindersListTest : public CalendarFixture {
protected:
    // A plain reminder of its own on the day, at the hour; its uid.
    std::int32_t AddRow(const char* message, const Date& day, int hour, std::int16_t type = kReminderMiscAlert)
    {
        AlertsRec row(Alerts());
        row.Clear();
        EXPECT_EQ(row.SetString(AlertsVol::kMessage, QString::fromUtf8(message)), kDbOk);
        EXPECT_EQ(row.SetShort(AlertsVol::kType, type), kDbOk);
        EXPECT_EQ(row.SetShort(AlertsVol::kView, kOwnerNone), kDbOk);
        // A lead of 0 minutes makes the reminder due at the given day and hour themselves.
        EXPECT_TRUE(SetReminderTimes(row, kLeadMinutes, 0, day, TimeOf(hour)));
        EXPECT_EQ(row.Insert(false), 0);
        return row.GetUid();
    }
    // A daily series of the days from the first on; the uids in order.
    std::vector<std::int32_t> AddSeries(const Date& first, int days)
    {
        std::vector<std::int32_t> uids;
        for (int d = 0; d < days; ++d) {
            AlertsRec row(Alerts());
            row.Clear();
            EXPECT_EQ(row.SetString(AlertsVol::kMessage, QStringLiteral("Daily")), kDbOk);
            EXPECT_EQ(row.SetShort(AlertsVol::kRecurring, kRecurDaily), kDbOk);
            EXPECT_TRUE(SetReminderTimes(row, kLeadMinutes, 0, first + d, TimeOf(9)));
            EXPECT_EQ(row.Insert(false), 0);
            // A series is held together by the uid of its first row, which is read after that
            // row's insert. So each row is inserted first, then given the series uid and written
            // again with Modify; for the first row, uids.front() is its own uid.
            uids.push_back(row.GetUid());
            EXPECT_EQ(row.SetRecurringUid(uids.front()), kDbOk);
            EXPECT_EQ(row.Modify(), kDbOk);
        }
        return uids;
    }
    std::vector<std::int32_t> Rows()
    {
        std::vector<std::int32_t> uids;
        AlertsRec rec(Alerts());
        (void)Alerts().Refresh();
        // Rows with an empty message are left out, so a row that a test wants to see here needs a
        // text.
        for (DbResult r = Alerts().First(); r == kDbOk; r = Alerts().Next())
            if (rec.Read() == kDbOk && !rec.GetString(AlertsVol::kMessage).isEmpty())
                uids.push_back(rec.GetUid());
        // Sorting makes the result independent of the table's order. The expected lists are in
        // order of insertion, so they rely on later rows having higher uids.
        std::sort(uids.begin(), uids.end());
        return uids;
    }
    // The series choice of the next modal run.
    static void ChooseInSeriesDialog(unsigned choiceId)
    {
        // Call this just before the code that opens the dialog. The zero timer fires once an event
        // loop runs, which is then the dialog's own, so the lambda finds it as the active modal
        // widget, clicks the choice and accepts it while the caller is still waiting.
        QTimer::singleShot(0, [choiceId] {
            auto* choice = qobject_cast<DeleteSeriesChoiceDlg*>(QApplication::activeModalWidget());
            ASSERT_NE(choice, nullptr);
            Watchdog(choice);
            qobject_cast<QAbstractButton*>(choice->Item(choiceId))->click();
            choice->OnOK();
        });
    }

    // A test sets answers before the call that asks, and reads the questions afterwards from boxes
    // or LastText.
    RecordingMessageBoxes m_boxes;
};

TEST_F(RemindersListTest, APlainReminderIsDeletedOnlyOnYes)
{
    const std::int32_t uid = AddRow("Pay the rent", Date(3, 20, 2024), 9);
    // FindUid returns 0 when the row is found, which also makes it the current row for the call
    // below.
    ASSERT_EQ(Alerts().FindUid(uid), 0);
    m_boxes.answers = {IDNO};
    EXPECT_FALSE(DeleteReminderWithConfirm(Alerts(), false, nullptr));
    ASSERT_EQ(m_boxes.boxes.size(), 1);
    EXPECT_EQ(m_boxes.boxes[0].text, QStringLiteral("Delete this reminder?"));
    EXPECT_EQ(Rows(), std::vector<std::int32_t>{uid});
    ASSERT_EQ(Alerts().FindUid(uid), 0);
    m_boxes.answers = {IDYES};
    // With a flag passed, Yes deletes nothing: the call sets the flag, returns false and leaves
    // the row to the caller. With null it deletes the row itself and returns true. A false result
    // alone therefore doesn't tell No from a deferred Yes.
    bool bDeferred = false;
    EXPECT_FALSE(DeleteReminderWithConfirm(Alerts(), false, &bDeferred));
    EXPECT_TRUE(bDeferred);   // the view deletes the row through its grid
    ASSERT_EQ(Alerts().FindUid(uid), 0);
    m_boxes.answers = {IDYES};
    EXPECT_TRUE(DeleteReminderWithConfirm(Alerts(), false, nullptr));
    EXPECT_TRUE(Rows().empty());
}

TEST_F(RemindersListTest, TheQuestionNamesACallBackAndABirthday)
{
    const struct {
        std::int16_t type;
        const char* question;
    } cases[] = {{kReminderPhoneCall, "Delete this call back?"}, {kReminderBirthday, "Delete this birthday?"}};
    for (const auto& c : cases) {
        // AddRow gives the row no owner, so the wording of the question follows from the type
        // alone, unlike IsContactCallBack and IsContactBirthday, which also want a contact.
        const std::int32_t uid = AddRow("Ann", Date(3, 20, 2024), 9, c.type);
        ASSERT_EQ(Alerts().FindUid(uid), 0);
        m_boxes.answers = {IDNO};
        EXPECT_FALSE(DeleteReminderWithConfirm(Alerts(), false, nullptr));
        EXPECT_EQ(m_boxes.LastText(), QString::fromLatin1(c.question));
    }
}

TEST_F(RemindersListTest, ASeriesGoesWholeAheadOrOneRowAlsoWithoutItsFirstRow)
{
    // Today is 15 March 2024, 10:30: the rows of the 14th and 15th (09:00) have passed.
    const std::vector<std::int32_t> series = AddSeries(Date(3, 14, 2024), 5);
    // The selected row is that of the 17th, but upcoming is measured from the clock: the row of
    // the 16th goes too, although it comes before the selected one.
    ASSERT_EQ(Alerts().FindUid(series[3]), 0);
    ChooseInSeriesDialog(DeleteSeriesChoiceDlg::kIdAllUpcoming);
    EXPECT_TRUE(DeleteReminderWithConfirm(Alerts(), false, nullptr));
    EXPECT_EQ(Rows(), (std::vector<std::int32_t>{series[0], series[1]}));

    // The first row gone, "All Related" still finds the rest by the series uid.
    const std::vector<std::int32_t> other = AddSeries(Date(3, 20, 2024), 3);
    ASSERT_EQ(Alerts().FindUid(other[0]), 0);
    // The qualified name calls the base class version directly, past any override. Just the first
    // row goes, and the other two keep the uid of a row that is no longer there.
    ASSERT_EQ(Alerts().Volume::DeleteRecord(), kDbOk);
    ASSERT_EQ(Alerts().FindUid(other[2]), 0);
    ChooseInSeriesDialog(DeleteSeriesChoiceDlg::kIdAllRelated);
    EXPECT_TRUE(DeleteReminderWithConfirm(Alerts(), false, nullptr));
    EXPECT_EQ(Rows(), (std::vector<std::int32_t>{series[0], series[1]}));

    // This row's moment has already passed; a single row can still be chosen for deletion,
    // whatever its date.
    ASSERT_EQ(Alerts().FindUid(series[1]), 0);
    ChooseInSeriesDialog(DeleteSeriesChoiceDlg::kIdCurrentOnly);
    EXPECT_TRUE(DeleteReminderWithConfirm(Alerts(), false, nullptr));
    EXPECT_EQ(Rows(), std::vector<std::int32_t>{series[0]});
}

TEST_F(RemindersListTest, TheCustomPageKeepsTheUsersSettingsWhileTheDatesPageIsShown)
{
    AddAlertsDlg dlg(Alerts(), true, nullptr);
    dlg.Create();
    Watchdog(&dlg);
    ASSERT_TRUE(dlg.SelectPage(AddAlertsDlg::CUSTOM_TAB));
    PageTabDlg* custom = dlg.GetPage(AddAlertsDlg::CUSTOM_TAB);
    // This pointer is used again after both page changes, so the dialog must keep the page and its
    // controls instead of building them anew on each selection.
    auto* lead = qobject_cast<QLineEdit*>(custom->Item(ReminderCtls::kIdLead));
    ASSERT_NE(lead, nullptr);
    // 45 is unlike the default lead of 5, so a page refilled from the settings would show up in
    // the check below.
    lead->setText(QStringLiteral("45"));
    ASSERT_TRUE(dlg.SelectPage(AddAlertsDlg::DATES_TAB));
    ASSERT_TRUE(dlg.SelectPage(AddAlertsDlg::CUSTOM_TAB));
    EXPECT_EQ(lead->text(), QStringLiteral("45"));
    dlg.close();
}

TEST_F(RemindersListTest, ANewReminderNeverShownItsCustomPageIsDueByTheDefaultLead)
{
    // Stored before the dialog is built. The Custom page is never selected here, so the lead of 2
    // hours has to come from these settings.
    ASSERT_TRUE(SetDefaultLeadTime(2));
    ASSERT_TRUE(SetDefaultLeadUnit(kLeadHours));
    AddAlertsDlg dlg(Alerts(), true, nullptr);
    dlg.Create();
    // Without a message Rows() would skip the saved row.
    qobject_cast<QComboBox*>(dlg.Item(AddAlertsDlg::kIdMessage))->setEditText(QStringLiteral("Dentist"));
    PageTabDlg* dates = dlg.GetPage(AddAlertsDlg::DATES_TAB);
    // Controls carry the object name ctrl_ followed by their id. The test checks only that the
    // time control exists and leaves its value alone, so the row is saved with the time the dialog
    // proposes.
    auto* time = dates->findChild<QWidget*>(QStringLiteral("ctrl_%1").arg(AlertsDatesDlg::kIdTime));
    ASSERT_NE(time, nullptr);
    ASSERT_TRUE(dlg.SaveRecord(true));
    const std::vector<std::int32_t> rows = Rows();
    ASSERT_EQ(rows.size(), 1u);
    AlertsRec row(Alerts());
    ASSERT_TRUE(ReadRow(rows[0], row));
    EXPECT_EQ(row.GetString(AlertsVol::kMessage), QStringLiteral("Dentist"));
    EXPECT_EQ(row.GetShort(AlertsVol::kView), kOwnerNone);
    const Time alert = row.GetTime(AlertsVol::kAlertTime);
    ASSERT_FALSE(alert.IsNull());
    // The proposed time isn't fixed by the test, so the due moment is worked out from the saved
    // row. SubtractHours changes due in place and returns the shift in days for the date: 01:00
    // less 2 hours becomes 23:00 on the day before.
    Time due = alert;
    Date dueDate = row.GetDate(AlertsVol::kAlertDate);
    dueDate += due.SubtractHours(2);
    EXPECT_EQ(row.GetDate(AlertsVol::kNotifyDate), dueDate);
    EXPECT_EQ(row.GetTime(AlertsVol::kNotifyTime), due);
    dlg.close();
}

TEST_F(RemindersListTest, DeletingOneActivityOfASeriesOrAllOfIt)
{
    std::vector<std::int32_t> series;
    for (int d = 0; d < 3; ++d)
        series.push_back(Add({.text = "Run", .date = Date(3, 18, 2024) + d}));
    // Add makes separate activities, so a second pass ties them together: each gets the daily mark
    // and the uid of the first one, then is written back.
    for (std::int32_t uid : series) {
        AgendaRec rec(Agenda());
        ASSERT_TRUE(Read(uid, rec));
        ASSERT_EQ(rec.SetShort(FID_AGENDA_RECURRING, kRecurDaily), kDbOk);
        ASSERT_EQ(rec.SetLong(FID_AGENDA_RECURRING_UID, series.front()), kDbOk);
        ASSERT_EQ(rec.Modify(), kDbOk);
    }
    // Lies outside the series, to show that neither deletion below reaches beyond it.
    const std::int32_t plain = Add({.text = "Lunch", .start = TimeOf(12), .end = TimeOf(13)});
    AgendaRec rec(Agenda());
    ASSERT_TRUE(Read(plain, rec));
    m_boxes.answers = {IDYES};
    bool bDeferred = false;
    // The flag works as in DeleteReminderWithConfirm: Yes is handed back as deferred and nothing
    // is deleted, which is why plain is still in the lists expected below.
    EXPECT_FALSE(DeleteActivity(Agenda(), false, &bDeferred));
    EXPECT_TRUE(bDeferred);
    EXPECT_EQ(m_boxes.LastText(), QStringLiteral("Delete selected activity?"));

    ASSERT_TRUE(Read(series[1], rec));
    ChooseInSeriesDialog(DeleteSeriesChoiceDlg::kIdCurrentOnly);
    EXPECT_TRUE(DeleteActivity(Agenda(), false, nullptr));
    std::vector<std::int32_t> left = Activities();
    // Sorted so that the comparison doesn't hang on the order in which Activities returns the
    // uids; plain was added last and is expected at the end.
    std::sort(left.begin(), left.end());
    EXPECT_EQ(left, (std::vector<std::int32_t>{series[0], series[2], plain}));
    ASSERT_TRUE(Read(series[2], rec));
    ChooseInSeriesDialog(DeleteSeriesChoiceDlg::kIdAllRelated);
    EXPECT_TRUE(DeleteActivity(Agenda(), false, nullptr));
    EXPECT_EQ(Activities(), std::vector<std::int32_t>{plain});
}

}  // namespace

namespace {

// Opens Activity List windows on top of the calendar fixture and owns them until TearDown. The
// layout volume is opened in SetUp, before the first window.
class ActivityListTest : public RemindersListTest {
protected:
    void SetUp() override
    {
        RemindersListTest::SetUp();
        // The volume has to be given its table name before Open.
        GetLayoutVol().SetName(GetLayoutTableName(), LayoutVol::kUid, 0);
        ASSERT_TRUE(GetLayoutVol().Open());
    }
    void TearDown() override
    {
        // The windows are destroyed while the layout volume is still open, then the volume is
        // closed, and the base fixture comes last: the reverse of SetUp.
        m_windows.clear();
        EXPECT_EQ(GetLayoutVol().Close(), kDbOk);
        RemindersListTest::TearDown();
    }
    // Returns null when the frame fails to load or holds another kind of view. The view belongs to
    // its window, so the pointer is good only while m_windows keeps that window.
    AgendaView* Open()
    {
        auto window = std::make_unique<MDIFolderBrowser>();
        window->resize(800, 500);
        if (!window->LoadFrame(nullptr, std::make_unique<AgendaDoc>(), RegisterActivityListModule().makeView))
            return nullptr;
        window->show();
        // Fetched before the move below, which leaves window empty.
        auto* view = dynamic_cast<AgendaView*>(window->GetBrowseView());
        m_windows.push_back(std::move(window));
        return view;
    }
    std::vector<std::unique_ptr<MDIFolderBrowser>> m_windows;
};

}  // namespace

TEST_F(ActivityListTest, RowsOfActivitiesAreRefusedAndOneRowIsDeletedAfterItsQuestion)
{
    AgendaView* list = Open();
    ASSERT_NE(list, nullptr);
    AgendaView* other = Open();
    ASSERT_NE(other, nullptr);
    // The second list serves only as the source of the offered rows.
    EXPECT_FALSE(list->CanAcceptRows(*other));
    // An activity of the list's own calendar, deleted through the grid after Yes.
    AgendaVol table(list->GetVolume().GetName());
    // This is a table object of the test's own, opened under the name of the list's volume. The
    // list and the test work through separate objects, so each refreshes before it looks for a
    // change made by the other.
    ASSERT_TRUE(table.Open());
    AgendaRec rec(table);
    rec.Clear();
    ASSERT_EQ(rec.SetString(FID_AGENDA_DESCRIPTION, QStringLiteral("Lunch")), kDbOk);
    ASSERT_EQ(rec.SetDate(FID_AGENDA_START_DATE, Date(3, 18, 2024)), kDbOk);
    ASSERT_EQ(rec.SetDate(FID_AGENDA_END_DATE, Date(3, 18, 2024)), kDbOk);
    ASSERT_EQ(rec.SetTime(FID_AGENDA_START_TIME, TimeOf(12)), kDbOk);
    ASSERT_EQ(rec.SetTime(FID_AGENDA_END_TIME, TimeOf(13)), kDbOk);
    ASSERT_EQ(rec.Insert(false), 0);
    const std::int32_t uid = rec.GetUid();
    list->Refresh();
    // The new row's position in the grid isn't known in advance, so it is found by its row data,
    // which holds the uid. It must be the active row, as OnDeleteActivities is given no row to
    // work on.
    for (std::int32_t row = 0; row < list->Grid().NumRows(); ++row) {
        if (static_cast<std::int32_t>(list->Grid().GetRowData(row, true)) == uid) {
            ASSERT_TRUE(list->Grid().SetActiveRow(row));
        }
    }
    m_boxes.answers = {IDNO};
    list->OnDeleteActivities();
    ASSERT_EQ(table.Refresh(), kDbOk);
    // After No the row must still be found.
    EXPECT_EQ(table.FindUid(uid), 0);
    m_boxes.answers = {IDYES, IDYES};
    list->OnDeleteActivities();
    ASSERT_EQ(table.Refresh(), kDbOk);
    // A result other than 0 means the uid was not found, so after Yes the row must be gone. The
    // text of the last box is printed if it is not.
    EXPECT_NE(table.FindUid(uid), 0) << m_boxes.LastText().toStdString();
    EXPECT_EQ(table.Close(), kDbOk);
}

namespace {

class RemindersWindowTest : public ActivityListTest {
protected:
    void TearDown() override
    {
        // These windows go first because the base TearDown closes the layout volume.
        m_reminders.clear();
        ActivityListTest::TearDown();
    }
    // As with Open, null means that the frame did not load or the view is of another class, and
    // m_reminders keeps the window that owns the view.
    AlertsView* OpenReminders()
    {
        auto window = std::make_unique<MDIChild>();
        window->resize(800, 500);
        if (!window->LoadFrame(nullptr, std::make_unique<AlertsDoc>(), RegisterRemindersListModule().makeView))
            return nullptr;
        window->show();
        auto* view = dynamic_cast<AlertsView*>(window->GetActiveView());
        m_reminders.push_back(std::move(window));
        return view;
    }
    std::vector<std::unique_ptr<MDIChild>> m_reminders;
};

}  // namespace

TEST_F(RemindersWindowTest, ACalendarItemDroppedOnTheListGetsItsReminder)
{
    AlertsView* list = OpenReminders();
    ASSERT_NE(list, nullptr);
    // An activity without a reminder gets the default one, no dialog asked.
    const std::int32_t uid = Add({.text = "Dentist"});
    // The messages carry only a pointer to the table; the item meant is its current row, so the
    // activity is looked up before they are sent.
    ASSERT_EQ(Agenda().FindUid(uid), 0);
    // The third argument goes with the table passed: 0 for the activities, 1 for the reminders. An
    // answer of 1 means the item is taken, 0 that it is not.
    EXPECT_EQ(SendWinMessage(list, kMsgCalItemDragOver, 0, &Agenda()), 1);
    EXPECT_EQ(SendWinMessage(list, kMsgCalItemDropped, 0, &Agenda()), 1) << m_boxes.LastText().toStdString();
    AgendaRec activity(Agenda());
    ASSERT_TRUE(Read(uid, activity));
    // The link must hold both ways: the activity, read anew after the drop, names its reminder,
    // and that row names the activity as its owner.
    const std::int32_t reminder = activity.GetLong(FID_AGENDA_REMINDER);
    ASSERT_NE(reminder, 0);
    AlertsRec row(Alerts());
    ASSERT_TRUE(ReadRow(reminder, row));
    EXPECT_EQ(row.GetOwnerUid(), uid);

    // A call back opens the Reminder dialog on its row; Cancel makes nothing.
    const std::int32_t callBack = AddRow("Call Ann", Date(3, 20, 2024), 9, kReminderPhoneCall);
    ASSERT_EQ(Alerts().FindUid(callBack), 0);
    bool bShown = false;
    // Queued before the drop, because the call that sends it doesn't return until the dialog is
    // closed. The timer then fires inside the dialog's own event loop and presses Cancel.
    QTimer::singleShot(0, [&bShown] {
        auto* dialog = qobject_cast<ReminderDlg*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        Watchdog(dialog);
        bShown = true;
        qobject_cast<QAbstractButton*>(dialog->Item(IDCANCEL))->click();
    });
    EXPECT_EQ(SendWinMessage(list, kMsgCalItemDragOver, 1, &Alerts()), 1);
    // The item was acceptable during the drag, but the cancelled dialog turns the drop's answer
    // into 0. A refusal without a dialog would answer 0 as well, so bShown is needed to tell the
    // two apart.
    EXPECT_EQ(SendWinMessage(list, kMsgCalItemDropped, 1, &Alerts()), 0);
    EXPECT_TRUE(bShown);
    // Without the item's table nothing is taken.
    EXPECT_EQ(SendWinMessage(list, kMsgCalItemDragOver, 0, nullptr), 0);
}
