// The ALERTS table: its schema, the owner bookkeeping of deleted and retired
// rows, recurring series deleted by their series uid, and the due rows read
// as a range of the due-moment order.
#include "DbFixture.h"

#include "db/DbProgress.h"
#include "db/RecordLock.h"
#include "platform/dbengine/DbSession.h"
#include "db/FieldDesc.h"
#include "db/formatters/FieldFmtr.h"

#include "modules/reminders/AlertsRec.h"
#include "modules/reminders/AlertsVol.h"
#include "modules/reminders/ReminderOwners.h"
#include "modules/reminders/ReminderRows.h"
#include "modules/reminders/ReminderTypes.h"
#include "util/Date.h"
#include "util/Directories.h"
#include "util/Time.h"

#include "support/FakeClock.h"
#include "support/HoldRecordLock.h"
#include "util/ChildProcess.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sys/stat.h>

#include <algorithm>
#include <iostream>
#include <string>
#include <vector>

namespace {

// Environment variable that carries the uid of the row to hold from the parent test to the child
// process. An unset variable would read as 0 there.
constexpr const char* kHeldRowVar = "TESSARY_HELD_REMINDER";

// One call made to the owners. The defaulted equality lets whole lists be compared, so a missing
// call, an extra call or a different order fails a test.
struct OwnerCall {
    QString what;
    std::int16_t ownerType;
    std::int32_t ownerUid;
    friend bool operator==(const OwnerCall&, const OwnerCall&) = default;
};

// Takes the place of the reminder owners while the fixture's scope lives. It only notes the calls
// and answers kDbOk, so no owner's own table is needed. The two contact calls are given no owner
// type and are noted with 0.
class RecordingOwners final : public ReminderOwners {
public:
    DbResult ClearContactCallBack(const QString&, std::int32_t uid) override { return Note("callback", 0, uid); }
    DbResult ClearContactBirthday(const QString&, std::int32_t uid) override { return Note("birthday", 0, uid); }
    DbResult ClearReminderField(std::int16_t owner, const QString&, std::int32_t uid) override
    {
        return Note("reminder", owner, uid);
    }
    std::vector<OwnerCall> calls;

private:
    DbResult Note(const char* what, std::int16_t owner, std::int32_t uid)
    {
        calls.push_back({QString::fromLatin1(what), owner, uid});
        return kDbOk;
    }
};

// Cancel is pressed once the dialog has counted its steps.
class CancellingProgress final : public DbProgress {
public:
    explicit CancellingProgress(int steps) : m_steps(steps) {}
    std::unique_ptr<Busy> BeginBusy(const QString& text) override
    {
        texts.push_back(text);
        return std::make_unique<CountedBusy>(m_steps);
    }
    // Kept in the outer object because the Busy belongs to the caller and may be gone by the time
    // the test looks.
    std::vector<QString> texts;

private:
    class CountedBusy final : public Busy {
    public:
        explicit CountedBusy(int steps) : m_left(steps) {}
        void Step() override { --m_left; }
        // With 2 steps this is false at 2 and 1 left and true from 0 on, so a caller that steps
        // once for each row gets two rows done.
        bool IsCancelled() override { return m_left <= 0; }

    private:
        int m_left;
    };
    int m_steps;
};

// An aggregate, so the tests give its values by position: message, type, owner, owner uid, alert
// date, alert hour, series uid. The moment held here is the Alert one; the Notify date and hour
// are separate arguments of Add.
struct Row {
    const char* message;
    std::int16_t type = kReminderMiscAlert;
    std::int16_t owner = kOwnerNone;
    std::int32_t ownerUid = 0;
    Date alertDate = Date(3, 15, 2024);
    int alertHour = -1;   // -1: no time
    std::int32_t seriesUid = 0;   // -1: the row's own uid
};

// The base class sets up first because the table is opened in its directory, and the table is
// closed before the base class tears down. Recorded owner calls gather for the length of a test,
// so tests clear them before the step they want to check.
class AlertsTableTest : public DbFixture {
protected:
    void SetUp() override
    {
        DbFixture::SetUp();
        ASSERT_TRUE(m_alerts.Open());
    }
    void TearDown() override
    {
        EXPECT_EQ(m_alerts.Close(), kDbOk);
        DbFixture::TearDown();
    }

    // A negative hour gives the null time, which is not midnight: TimeAt(0) is 00:00, while
    // TimeAt(-1) is no time at all.
    static Time TimeAt(int hour)
    {
        Time t(0u);
        if (hour < 0)
            t.SetNull();
        else
            t.Set(static_cast<unsigned>(hour), 0, 0);
        return t;
    }

    // Inserts one row and returns its uid. The series uid has three cases: above 0 it is stored as
    // given, 0 leaves the row in no series, and below 0 the row becomes the first of its own
    // series.
    std::int32_t Add(const Row& r, const Date& notifyDate = Date(3, 15, 2024), int notifyHour = -1)
    {
        AlertsRec rec(m_alerts);
        rec.Clear();
        EXPECT_EQ(rec.SetString(AlertsVol::kMessage, QString::fromUtf8(r.message)), kDbOk);
        EXPECT_EQ(rec.SetDate(AlertsVol::kNotifyDate, notifyDate), kDbOk);
        EXPECT_EQ(rec.SetTime(AlertsVol::kNotifyTime, TimeAt(notifyHour)), kDbOk);
        EXPECT_EQ(rec.SetDate(AlertsVol::kAlertDate, r.alertDate), kDbOk);
        EXPECT_EQ(rec.SetTime(AlertsVol::kAlertTime, TimeAt(r.alertHour)), kDbOk);
        EXPECT_EQ(rec.SetShort(AlertsVol::kType, r.type), kDbOk);
        EXPECT_EQ(rec.SetShort(AlertsVol::kView, r.owner), kDbOk);
        EXPECT_EQ(rec.SetLong(AlertsVol::kObjectUid, r.ownerUid), kDbOk);
        EXPECT_EQ(rec.SetShort(AlertsVol::kShowPopup, 1), kDbOk);
        EXPECT_EQ(rec.SetString(AlertsVol::kSoundName, QStringLiteral("Chimes")), kDbOk);
        if (r.seriesUid > 0) {
            EXPECT_EQ(rec.SetRecurringUid(r.seriesUid), kDbOk);
        }
        EXPECT_EQ(rec.Insert(false), kDbOk);
        const std::int32_t uid = rec.GetUid();
        // A row can name its own uid only after Insert has given it one, so the first row of a
        // series is written twice. It is found and read again before the change, so that Modify
        // works on the stored row.
        if (r.seriesUid < 0) {
            EXPECT_EQ(m_alerts.FindUid(uid), 0);
            EXPECT_EQ(rec.Read(), kDbOk);
            EXPECT_EQ(rec.SetRecurringUid(uid), kDbOk);
            EXPECT_EQ(rec.Modify(), kDbOk);
        }
        return uid;
    }

    // FindUid answers 0 when it finds the row. A hit also makes that row the current one, and the
    // tests lean on this: DeleteRecord, Read and RetireReminder act on the row that the last
    // successful Exists found.
    bool Exists(std::int32_t uid) { return m_alerts.FindUid(uid) == 0; }

    // Declared before the scope that refers to it, so it is built first and destroyed last.
    RecordingOwners m_owners;
    SeamScope<ReminderOwners> m_ownersScope{m_owners};
    AlertsVol m_alerts;
};

}  // namespace

TEST_F(AlertsTableTest, TheTableLivesInThePrivateDirectoryWithItsSchema)
{
    EXPECT_EQ(QFileInfo(m_alerts.GetName()).fileName(), QStringLiteral("ALERTS.DB"));
    // The added "x" stands for a file name, so that absolutePath drops it and leaves the private
    // directory itself to compare with.
    EXPECT_EQ(QFileInfo(m_alerts.GetName()).absolutePath(), QFileInfo(GetPrivateDir() + "x").absolutePath());
    EXPECT_EQ(m_alerts.NumFields(), 21);
    EXPECT_TRUE(m_alerts.IsValidTable());
    EXPECT_EQ(m_alerts.GetViewType(), 2);
    std::uint16_t fields[5] = {};
    ASSERT_EQ(m_alerts.GetDuplicateFields(fields, 5), 3);
    EXPECT_EQ(fields[0], AlertsVol::kAlertDate);
    EXPECT_EQ(fields[1], AlertsVol::kAlertTime);
    EXPECT_EQ(fields[2], AlertsVol::kObjectUid);
    // With room for only two fields the count stops at two, though the table has three to give.
    EXPECT_EQ(m_alerts.GetDuplicateFields(fields, 2), 2);
}

// A umask of 022 alone would leave new directories at 0755 and new files at 0644, so the 0700 and
// 0600 expected here can only come from the code that makes them. The second half gives both other
// modes and opens the table again, to show that opening does not set them anew.
TEST_F(AlertsTableTest, APrivateDirectoryAndAlertsTableMadeNowAreTheUsersAlone)
{
    // Under the usual umask, in a home whose directories are all still to be made.
    const mode_t savedMask = ::umask(022);
    const QByteArray savedHome = qgetenv("XDG_DATA_HOME");
    qputenv("XDG_DATA_HOME", m_dir.filePath(QStringLiteral("fresh")).toUtf8());
    // Has to come after the variable is changed and before GetPrivateDir, so that the directory is
    // worked out from the new home.
    ForgetDirectories();
    const QString dir = GetPrivateDir();
    {
        AlertsVol alerts;
        ASSERT_TRUE(alerts.Open());
        EXPECT_EQ(QFileInfo(alerts.GetName()).absolutePath() + u'/', dir);
        ASSERT_EQ(alerts.AddEmptyRecord(), kDbOk);   // whatever a write makes, too
        ASSERT_EQ(alerts.LockTable(DbLockType::Write), kDbOk);
        EXPECT_EQ(alerts.Close(), kDbOk);
    }
    // Keeps the permission bits and drops the file type. A failed stat gives 01000, which matches
    // none of the modes expected below, so a missing file fails the comparison instead of passing
    // by chance.
    const auto mode = [](const QString& path) {
        struct stat info {};
        return ::stat(QFile::encodeName(path).constData(), &info) == 0 ? info.st_mode & 07777 : 01000u;
    };
    EXPECT_EQ(mode(dir), 0700u);
    const QStringList files = QDir(dir).entryList(QDir::Files);
    EXPECT_TRUE(files.contains(QStringLiteral("ALERTS.DB"))) << files.join(u' ').toStdString();
    EXPECT_TRUE(files.contains(QStringLiteral("ALERTS.UID")));
    EXPECT_TRUE(files.contains(QStringLiteral("ALERTS.LCK")));
    for (const QString& file : files)
        EXPECT_EQ(mode(dir + file), 0600u) << file.toStdString();

    // What stands already keeps its mode.
    ASSERT_EQ(::chmod(QFile::encodeName(dir).constData(), 0750), 0);
    // 0750 and 0640 differ from the modes that creation gives, so an open that set the modes again
    // would show.
    ASSERT_EQ(::chmod(QFile::encodeName(dir + "ALERTS.DB").constData(), 0640), 0);
    ForgetDirectories();
    {
        AlertsVol alerts;
        ASSERT_TRUE(alerts.Open());
        EXPECT_EQ(alerts.Close(), kDbOk);
    }
    EXPECT_EQ(mode(dir), 0750u);
    EXPECT_EQ(mode(dir + "ALERTS.DB"), 0640u);

    qputenv("XDG_DATA_HOME", savedHome);
    ForgetDirectories();
    ::umask(savedMask);
}

TEST_F(AlertsTableTest, TypeAndRecurringShowTheirTextsAndBitmaps)
{
    struct Case { std::int16_t type; std::int16_t recurring; const char* typeText; const char* recurringText; };
    const Case cases[] = {
        {kReminderPhoneCall, 0, "Phone Call", "No"},
        {kReminderBirthday, 5, "Birthday", "Yes"},
        {kReminderAction, 1, "Action", "Yes"},
        {99, -1, "Action", "Yes"},   // out of range: the last choice
    };
    const FieldFmtr* type = m_alerts.GetField(AlertsVol::kType)->GetFmtr();
    const FieldFmtr* recurring = m_alerts.GetField(AlertsVol::kRecurring)->GetFmtr();
    ASSERT_NE(type, nullptr);
    ASSERT_NE(recurring, nullptr);
    EXPECT_TRUE(type->HasBitmap());
    EXPECT_TRUE(recurring->HasBitmap());
    EXPECT_EQ(type->GetWidth(), 15);
    EXPECT_EQ(recurring->GetWidth(), 3);
    // The formatters take their values from the record buffer, so no row has to be inserted for
    // these cases.
    AlertsRec rec(m_alerts);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        rec.Clear();
        ASSERT_EQ(rec.SetShort(AlertsVol::kType, c.type), kDbOk);
        ASSERT_EQ(rec.SetShort(AlertsVol::kRecurring, c.recurring), kDbOk);
        EXPECT_EQ(type->GetText(rec, AlertsVol::kType), QString::fromLatin1(c.typeText));
        EXPECT_EQ(recurring->GetText(rec, AlertsVol::kRecurring), QString::fromLatin1(c.recurringText));
        // The type 99 is held to 16, so its bitmap is the base plus 16, in line with its text
        // falling back to the last choice.
        EXPECT_EQ(type->GetBitmapId(rec, AlertsVol::kType), kReminderTypeCaptionBase + std::min<unsigned>(c.type, 16));
    }
}

TEST_F(AlertsTableTest, MessageTextAndSeriesUidReadSafely)
{
    // The tab, the carriage return and the line feed each become one space, and nothing is
    // trimmed, so the text read back ends in two spaces.
    const std::int32_t uid = Add({"Call\tHome\r\n"});
    ASSERT_TRUE(Exists(uid));
    AlertsRec rec(m_alerts);
    ASSERT_EQ(rec.Read(), kDbOk);
    EXPECT_EQ(rec.GetMessageText(), QStringLiteral("Call Home  "));
    EXPECT_EQ(rec.GetRecurringUid(), 0);   // empty: in no series
    // From here on only the buffer changes; nothing is written back. An empty message reads as
    // "None", and the series uid is kept as text, so 4711 is stored as "4711".
    ASSERT_EQ(rec.SetString(AlertsVol::kMessage, QString()), kDbOk);
    EXPECT_EQ(rec.GetMessageText(), QStringLiteral("None"));
    ASSERT_EQ(rec.SetRecurringUid(4711), kDbOk);
    EXPECT_EQ(rec.GetString(AlertsVol::kRecurringUid), QStringLiteral("4711"));
    EXPECT_EQ(rec.GetRecurringUid(), 4711);
}

TEST_F(AlertsTableTest, DeletingARowKeepsItsOwnerInStep)
{
    // The owner, its uid, the type and the place in the series decide together which call is
    // expected. A series uid of -1 makes the birthday row name itself, so it counts as the first
    // of its series, while 999 makes the row a later one.
    struct Case { Row row; std::vector<OwnerCall> expected; };
    const Case cases[] = {
        {{"call back", kReminderPhoneCall, kOwnerContact, 7}, {{"callback", 0, 7}}},
        {{"birthday, first row", kReminderBirthday, kOwnerContact, 8, Date(3, 15, 2024), -1, -1}, {{"birthday", 0, 8}}},
        // A later row of a birthday series leaves the contact's birthday shown.
        {{"birthday, later row", kReminderBirthday, kOwnerContact, 8, Date(3, 15, 2025), -1, 999}, {}},
        // Only the birthday type is a birthday: another contact reminder leaves it alone.
        {{"a contact's meeting", 6, kOwnerContact, 9, Date(3, 15, 2024), -1, -1}, {}},
        {{"to-do", kReminderMiscAlert, kOwnerTodo, 10}, {{"reminder", kOwnerTodo, 10}}},
        {{"activity", kReminderMiscAlert, kOwnerActivity, 11}, {{"reminder", kOwnerActivity, 11}}},
        {{"activity also", kReminderMiscAlert, kOwnerActivityAlso, 12}, {{"reminder", kOwnerActivityAlso, 12}}},
        {{"no owner uid", kReminderPhoneCall, kOwnerContact, 0}, {}},
        {{"own reminder", kReminderMiscAlert, kOwnerNone, 13}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row.message);
        m_owners.calls.clear();
        const std::int32_t uid = Add(c.row);
        // Besides checking the insert, this makes the new row current for DeleteRecord.
        ASSERT_TRUE(Exists(uid));
        ASSERT_EQ(m_alerts.DeleteRecord(), kDbOk);
        EXPECT_FALSE(Exists(uid));
        EXPECT_EQ(m_owners.calls, c.expected);
    }
}

TEST_F(AlertsTableTest, RetiringSilencesAContactsRowAndDeletesAnyOther)
{
    // The earlier Notify date puts this row ahead of the activity's, so First lands on it.
    const std::int32_t callBack = Add({"call back", kReminderPhoneCall, kOwnerContact, 7}, Date(3, 14, 2024));
    const std::int32_t activity = Add({"activity", kReminderMiscAlert, kOwnerActivity, 11}, Date(3, 15, 2024));

    ASSERT_EQ(m_alerts.First(), kDbOk);
    ASSERT_EQ(RetireReminder(m_alerts), kDbOk);
    // The call back stays for the calendar, silenced; its contact keeps its call back.
    EXPECT_TRUE(m_owners.calls.empty());
    AlertsRec rec(m_alerts);
    // Read comes without a find, so it shows where RetireReminder left the table.
    ASSERT_EQ(rec.Read(), kDbOk);
    EXPECT_EQ(rec.GetUid(), activity);   // moved on to the next row
    ASSERT_TRUE(Exists(callBack));
    ASSERT_EQ(rec.Read(), kDbOk);
    // Silenced means no popup and no sound; the row itself stays.
    EXPECT_EQ(rec.GetShort(AlertsVol::kShowPopup), 0);
    EXPECT_TRUE(rec.GetString(AlertsVol::kSoundName).isEmpty());

    // The activity's row goes, and the activity no longer names it.
    ASSERT_TRUE(Exists(activity));
    ASSERT_EQ(RetireReminder(m_alerts), kDbOk);
    EXPECT_FALSE(Exists(activity));
    EXPECT_EQ(m_owners.calls, (std::vector<OwnerCall>{{"reminder", kOwnerActivity, 11}}));
}

TEST_F(AlertsTableTest, ASeriesIsDeletedWholeEvenWithoutItsFirstRow)
{
    const std::int32_t first = Add({"weekly", kReminderMiscAlert, kOwnerNone, 0, Date(3, 1, 2024), -1, -1});
    std::vector<std::int32_t> later;
    for (int week = 1; week <= 3; ++week)
        later.push_back(Add({"weekly", kReminderMiscAlert, kOwnerNone, 0, Date(3, 1 + 7 * week, 2024), -1, first}));
    // This row's series uid belongs to none of the rows added here, so deleting the weekly series
    // must pass it by.
    const std::int32_t other = Add({"other series", kReminderMiscAlert, kOwnerNone, 0, Date(3, 2, 2024), -1, first + 100});
    const std::int32_t single = Add({"single"});

    ASSERT_TRUE(Exists(first));
    // The later rows go on carrying the uid of the deleted first row, so the series must be found
    // by that stored value and not by way of its first row.
    ASSERT_EQ(m_alerts.DeleteRecord(), kDbOk);
    ASSERT_FALSE(Exists(first));

    EXPECT_EQ(DeleteRecurringReminders(first, false), 3);
    for (std::int32_t uid : later)
        EXPECT_FALSE(Exists(uid)) << uid;
    EXPECT_TRUE(Exists(other));
    EXPECT_TRUE(Exists(single));
    // A row in no series reads its series uid as 0. Taking 0 for a real series would delete the
    // single reminder, so the call has to delete nothing.
    EXPECT_EQ(DeleteRecurringReminders(0, false), 0);
}

TEST_F(AlertsTableTest, CancelStopsDeletingASeriesAndKeepsTheRest)
{
    const std::int32_t first = Add({"weekly", kReminderMiscAlert, kOwnerNone, 0, Date(3, 1, 2024), -1, -1});
    for (int week = 1; week <= 3; ++week)
        Add({"weekly", kReminderMiscAlert, kOwnerNone, 0, Date(3, 1 + 7 * week, 2024), -1, first});
    // The series has four rows, the first and three later ones, so a cancel after two steps leaves
    // two.
    CancellingProgress progress(2);
    SeamScope<DbProgress> scope(progress);
    EXPECT_EQ(DeleteRecurringReminders(first, false), 2);
    // The text reaches the progress with its %ld still in place; the count is not yet filled in.
    EXPECT_EQ(progress.texts, (std::vector<QString>{QStringLiteral("Deleting %ld recurring reminder(s).")}));
    // The scope still holds, so this run gets a new Busy with two steps of its own, just enough
    // for the two rows that are left.
    EXPECT_EQ(DeleteRecurringReminders(first, false), 2);
}

// Child: holds the lock of the reminder row its orders name, as the Reminder
// dialog's save does, until the parent writes a line.
TEST(AlertsTableChild, DISABLED_HoldOneRow)
{
    // The DISABLED_ prefix keeps this test out of an ordinary run; the parent test starts it by
    // name as a second process, which gives the lock a holder other than the parent.
    FakeProfile profile;
    RecordingMessageBoxes boxes;
    ASSERT_TRUE(OpenChildSession());
    {
        // The inner block ends the table object's life before CloseDatabase is called.
        AlertsVol alerts;
        HoldRecordLockUntilLine(alerts, qEnvironmentVariableIntValue(kHeldRowVar));
    }
    CloseDatabase();
}

TEST_F(AlertsTableTest, ARowAnotherProcessHoldsStopsTheSeriesWithTheLockMessageAndOwnersFollowWhatWent)
{
    // Every row of the series names its own activity.
    const std::int32_t first = Add({"weekly", kReminderMiscAlert, kOwnerActivity, 21, Date(3, 1, 2024), -1, -1});
    // Five rows a week apart, on March 1, 8, 15, 22 and 29, with the activities 21 to 25. The uid
    // of the activity in a recorded call therefore tells which row was deleted.
    std::vector<std::int32_t> rows{first};
    for (int week = 1; week <= 4; ++week)
        rows.push_back(Add({"weekly", kReminderMiscAlert, kOwnerActivity, 21 + week, Date(3, 1 + 7 * week, 2024), -1, first}));
    QProcessEnvironment orders;
    orders.insert(kChildDirVar, m_dir.path());
    // The third row, the one of activity 23, is held, which leaves two free rows before it and two
    // after it.
    orders.insert(kHeldRowVar, QString::number(rows[2]));
    auto child = StartChildTest(QStringLiteral("AlertsTableChild.DISABLED_HoldOneRow"), orders);
    QByteArray out;
    // The delete must not start before the child has the lock, or all five rows could go. The
    // output may come in pieces, so it is gathered until one of the two words is complete; the
    // wait also ends when the child exits or stays silent for 60 seconds.
    while (!out.contains("LOCKED") && !out.contains("FAILED") && child->waitForReadyRead(60000))
        out += child->readAllStandardOutput();
    ASSERT_TRUE(out.contains("LOCKED")) << out.constData() << child->readAllStandardError().constData();

    // The two before it go, and only their activities forget them.
    m_owners.calls.clear();
    EXPECT_EQ(DeleteRecurringReminders(first, false), 2);
    EXPECT_EQ(CountBoxes(QStringLiteral("Record locked by another user.")), 1);
    (void)m_alerts.Refresh();
    // Rows 3 and 4 are not locked and still have to be there: the delete stops at the held row and
    // does not skip past it.
    for (std::size_t i = 0; i < rows.size(); ++i)
        EXPECT_EQ(Exists(rows[i]), i >= 2) << i;
    EXPECT_EQ(m_owners.calls, (std::vector<OwnerCall>{{"reminder", kOwnerActivity, 21}, {"reminder", kOwnerActivity, 22}}));

    // The line lets the child give up the lock. Waiting for its exit makes sure the lock is gone
    // before the second delete, which then takes the three rows left.
    child->write("\n");
    ASSERT_TRUE(child->waitForFinished(60000));
    m_owners.calls.clear();
    EXPECT_EQ(DeleteRecurringReminders(first, false), 3);
    (void)m_alerts.Refresh();
    for (std::int32_t uid : rows)
        EXPECT_FALSE(Exists(uid)) << uid;
    EXPECT_EQ(m_owners.calls, (std::vector<OwnerCall>{{"reminder", kOwnerActivity, 23},
                                                      {"reminder", kOwnerActivity, 24},
                                                      {"reminder", kOwnerActivity, 25}}));
}

TEST_F(AlertsTableTest, OnlyUpcomingKeepsThePastOfASeries)
{
    // The fake clock sets the moment that splits past from upcoming, 10:30 on March 15, so the
    // 9:00 row lies behind it and the 11:00 row ahead.
    FakeClock clock(QDateTime(QDate(2024, 3, 15), QTime(10, 30)));
    const Date today(3, 15, 2024);
    const std::int32_t first = Add({"daily", kReminderMiscAlert, kOwnerNone, 0, today - 1, -1, -1});
    struct Case { Date date; int hour; bool kept; };
    const Case cases[] = {
        {today, 9, true},      // today, its time has passed
        {today, -1, false},    // today without a time counts as ahead
        {today, 11, false},
        {today + 1, 9, false},
    };
    std::vector<std::int32_t> uids;
    // Add is given no Notify moment, so all these rows share March 15 without a time, and only
    // their Alert date and hour can tell them apart.
    for (const Case& c : cases)
        uids.push_back(Add({"daily", kReminderMiscAlert, kOwnerNone, 0, c.date, c.hour, first}));

    // The three deleted are today's row without a time, today's 11:00 row and tomorrow's.
    // Yesterday's first row and today's 9:00 row stay.
    EXPECT_EQ(DeleteRecurringReminders(first, true), 3);
    EXPECT_TRUE(Exists(first));
    for (std::size_t i = 0; i < uids.size(); ++i)
        EXPECT_EQ(Exists(uids[i]), cases[i].kept) << i;
}

TEST_F(AlertsTableTest, TheDueRowsAreTheStartOfTheDueOrder)
{
    FakeClock clock(QDateTime(QDate(2024, 3, 15), QTime(10, 30)));
    const Date today(3, 15, 2024);
    // The rows go in out of order, so the expected lists cannot come from the order of insertion.
    // Here the Notify moment varies and the Alert date stays the same.
    const std::int32_t tomorrow = Add({"tomorrow"}, today + 1, 8);
    const std::int32_t todayNoTime = Add({"today, no time"}, today, -1);
    const std::int32_t todayLater = Add({"today, later"}, today, 11);
    const std::int32_t todayEarlier = Add({"today, earlier"}, today, 9);
    const std::int32_t yesterday = Add({"yesterday"}, today - 1, 23);
    (void)tomorrow;
    (void)todayLater;

    // A null Notify Time sorts after every time of its day, yet it is due from
    // the day's start: the walk goes on past today's 11:00 to it, and stops
    // at tomorrow.
    EXPECT_EQ(CollectDueReminders(m_alerts), (std::vector<std::int32_t>{yesterday, todayEarlier, todayNoTime}));
    // At exactly 11:00 the 11:00 row is due as well, so the limit includes the present moment.
    clock.SetNow(QDateTime(QDate(2024, 3, 15), QTime(11, 0)));
    EXPECT_EQ(CollectDueReminders(m_alerts),
              (std::vector<std::int32_t>{yesterday, todayEarlier, todayLater, todayNoTime}));
    EXPECT_TRUE(IsReminderDue(today, TimeAt(-1)));
    // Without a time a reminder is due from the start of its day, so tomorrow's is not due yet.
    EXPECT_FALSE(IsReminderDue(today + 1, TimeAt(-1)));
}

TEST_F(AlertsTableTest, TheTypeDateIndexIsAddedOnceAndMadeCurrent)
{
    // The answer is the first key field of the order in use before the call: Notify Date the first
    // time, and Type the second time, when the index is already there and current.
    EXPECT_EQ(m_alerts.UseTypeDateIndex(), AlertsVol::kNotifyDate);
    EXPECT_EQ(m_alerts.GetFirstKeyField(), AlertsVol::kType);
    EXPECT_EQ(m_alerts.UseTypeDateIndex(), AlertsVol::kType);
    EXPECT_EQ(m_alerts.GetFirstKeyField(), AlertsVol::kType);
}
