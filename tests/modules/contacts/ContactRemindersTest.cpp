// A contact's call back and birthday series: made, moved with the contact's
// dates, retired after their notification, cleared (also when the series'
// first row is gone) and kept in step with the contact from the reminder side.
#include "ContactsFixture.h"

#include "browser/links/LinkOps.h"
#include "browser/links/LinksVol.h"
#include "modules/contacts/ContactReminderOwners.h"
#include "modules/contacts/ContactReminders.h"
#include "modules/reminders/AlertsRec.h"
#include "modules/reminders/AlertsVol.h"
#include "modules/reminders/PassedReminderQuestion.h"
#include "modules/reminders/ReminderOwners.h"
#include "modules/reminders/ReminderRows.h"
#include "modules/reminders/ReminderTypes.h"
#include "platform/dbengine/DbSession.h"
#include "util/Date.h"
#include "util/Time.h"

#include "support/FakeClock.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <algorithm>
#include <ostream>
#include <vector>

namespace {

// Checks that a contact's row and its reminder rows in the alerts table stay in step, whichever
// side changes. From the contact side, the tests save a call back or birthday, take the reminder's
// uid from the contact's field and follow it into m_alerts. From the reminder side, they change or
// delete an alert row and read the contact again, with ContactReminderOwners installed as the link
// between the two. The volumes and m_contact are shared, so a seek or scan moves the current row
// for whatever comes next. Expected dates rest on the fake clock, set to 1 April 2024.
inline void PrintTo(const QString& text, std::ostream* os) { *os << '"' << text.toStdString() << '"'; }

// Answers the question about a passed reminder with a fixed yes, so that no test depends on a
// user's reply.
class KeepPassed final : public PassedReminderQuestion {
public:
    bool KeepPassedReminder() override { return true; }
};

class ContactRemindersTest : public ContactsFixture {
protected:
    void SetUp() override
    {
        ContactsFixture::SetUp();
        m_contacts.SetName(GetContactTableName(), FID_CONTACT_UID, FID_CONTACT_NOTES);
        ASSERT_TRUE(m_contacts.Open());
        ASSERT_TRUE(m_alerts.Open());
    }
    void TearDown() override
    {
        // Both tables are closed before the shared links volume and the base fixture go, the
        // reverse of the order in which SetUp built them up.
        EXPECT_EQ(m_alerts.Close(), kDbOk);
        EXPECT_EQ(m_contacts.Close(), kDbOk);
        LinksVol::CloseShared();
        ContactsFixture::TearDown();
    }

    // A contact stored and made the table's current record.
    std::int32_t AddAnn(const Date& birthday = Date(3, 2, 1980), const Date& callBack = Date(4, 10, 2024))
    {
        // Date takes month, day, year: the defaults are a birthday on 2 March, already past on the
        // fake clock, and a call back on 10 April 2024, nine days ahead.
        ContactRec rec(m_contacts);
        rec.Clear();
        EXPECT_EQ(rec.SetString(FID_CONTACT_LAST_NAME, QStringLiteral("Smith")), kDbOk);
        EXPECT_EQ(rec.SetString(FID_CONTACT_FIRST_NAME, QStringLiteral("Ann")), kDbOk);
        EXPECT_EQ(rec.SetDate(FID_CONTACT_BIRTHDAY, birthday), kDbOk);
        EXPECT_EQ(rec.SetDate(FID_CONTACT_CALL_BACK_DATE, callBack), kDbOk);
        EXPECT_EQ(rec.Insert(false), 0);
        return rec.GetUid();
    }
    // Seeks uid, reads the row into the one shared m_contact and returns that buffer. A later call
    // overwrites what an earlier reference shows, so values to compare are copied out first, and
    // fields are read through a new call after the row may have changed.
    ContactRec& Contact(std::int32_t uid)
    {
        EXPECT_EQ(m_contacts.FindUid(uid), 0);
        EXPECT_EQ(m_contact.Read(), kDbOk);
        return m_contact;
    }
    // Holds copies of one alert row's values, so they stay valid after the cursor moves on.
    struct Row {
        std::int32_t uid;
        Date alertDate;
        Date notifyDate;
        // True only when the alert time and the notify time are both null.
        bool bNoTimes;
    };
    // The rows of a series in date order.
    std::vector<Row> Series(std::int32_t seriesUid)
    {
        std::vector<Row> rows;
        AlertsRec rec(m_alerts);
        // Scans the whole table and keeps the rows whose recurring uid matches, leaving out
        // placeholder rows. Nothing is sorted here, so the order is the table's own. The scan
        // moves m_alerts off its row, which is why callers use FindUid again before deleting.
        for (DbResult r = m_alerts.First(); r == kDbOk; r = m_alerts.Next()) {
            if (rec.Read() == kDbOk && rec.GetRecurringUid() == seriesUid && !IsPlaceholderRow(rec))
                rows.push_back({rec.GetUid(), rec.GetDate(AlertsVol::kAlertDate), rec.GetDate(AlertsVol::kNotifyDate),
                                rec.GetTime(AlertsVol::kAlertTime).IsNull() && rec.GetTime(AlertsVol::kNotifyTime).IsNull()});
        }
        return rows;
    }
    // Builds the expected dates of a yearly series: Years(Date(3, 2, 2025), 10) runs from 2 March
    // 2025 to 2 March 2034. The first date must not be 29 February, which the following year
    // lacks.
    std::vector<Date> Years(const Date& first, int n)
    {
        std::vector<Date> dates;
        for (int i = 0; i < n; ++i)
            dates.emplace_back(first.GetMonth(), first.GetDay(), first.GetYear() + i);
        return dates;
    }
    std::vector<Date> AlertDates(const std::vector<Row>& rows)
    {
        std::vector<Date> dates;
        for (const Row& r : rows)
            dates.push_back(r.alertDate);
        return dates;
    }
    // Collects the uids at the far end of the contact's links. They are sorted so that link order
    // does not matter, and an expected list must be sorted too.
    std::vector<std::int32_t> LinkedTo(std::int32_t contactUid)
    {
        std::vector<std::int32_t> uids;
        for (const LinkRow& link : LinksOfRecord(Contact(contactUid).GetLinkInfo()))
            uids.push_back(link.other.uid);
        std::sort(uids.begin(), uids.end());
        return uids;
    }

    FakeClock m_clock{QDateTime(QDate(2024, 4, 1), QTime(10, 0))};
    KeepPassed m_keep;
    // Members are destroyed in reverse order, so each scope ends before the object it was given;
    // the same holds for m_contact and its volume m_contacts below.
    SeamScope<PassedReminderQuestion> m_keepScope{m_keep};
    ContactReminderOwners m_owners;
    SeamScope<ReminderOwners> m_ownersScope{m_owners};
    ContactVol m_contacts;
    ContactRec m_contact{m_contacts};
    AlertsVol m_alerts;
};

}   // namespace

// Follows one reminder by its uid: retiring it and moving its date keep the row, while clearing
// the box ends that uid for good.
TEST_F(ContactRemindersTest, ACallBackIsMadeRetiredAfterItsNoticeAndClearedWithItsBox)
{
    const std::int32_t ann = AddAnn();
    ASSERT_TRUE(ScheduleCallBack(Contact(ann), m_alerts));
    const std::int32_t callBack = Contact(ann).GetLong(FID_CONTACT_CALL_BACK_SCHEDULED);
    ASSERT_NE(callBack, 0);
    AlertsRec row(m_alerts);
    ASSERT_EQ(m_alerts.FindUid(callBack), 0);
    ASSERT_EQ(row.Read(), kDbOk);
    EXPECT_EQ(row.GetString(AlertsVol::kMessage), "Call " + Contact(ann).GetSummary());
    // The date comes from the contact's own call back field, AddAnn's 10 April 2024. It serves as
    // both notify and alert date, and the null times below make it a reminder without a time of
    // day.
    EXPECT_EQ(row.GetDate(AlertsVol::kNotifyDate), Date(4, 10, 2024));
    EXPECT_EQ(row.GetDate(AlertsVol::kAlertDate), Date(4, 10, 2024));
    EXPECT_TRUE(row.GetTime(AlertsVol::kNotifyTime).IsNull());
    EXPECT_TRUE(row.GetTime(AlertsVol::kAlertTime).IsNull());
    EXPECT_EQ(row.GetType(), kReminderPhoneCall);
    EXPECT_EQ(row.GetString(AlertsVol::kTypeName), "Phone Call");
    EXPECT_EQ(row.GetOwnerType(), kOwnerContact);
    EXPECT_EQ(row.GetOwnerUid(), ann);
    EXPECT_EQ(row.GetShort(AlertsVol::kShowPopup), 0);
    EXPECT_EQ(LinkedTo(ann), std::vector<std::int32_t>{callBack});

    // Once its notice was answered it stays for the calendar, silenced, and
    // the contact keeps its call back.
    m_clock.SetNow(QDateTime(QDate(2024, 4, 10), QTime(9, 0)));
    // RetireReminder is given only the volume and works on its current row, so the seek must come
    // right before it.
    ASSERT_EQ(m_alerts.FindUid(callBack), 0);
    ASSERT_EQ(RetireReminder(m_alerts), kDbOk);
    // FindUid gives 0 when the row exists, so this shows that retiring did not delete it.
    EXPECT_EQ(m_alerts.FindUid(callBack), 0);
    EXPECT_EQ(Contact(ann).GetLong(FID_CONTACT_CALL_BACK_SCHEDULED), callBack);

    // A new date in the box moves it.
    bool bChanged = false;
    // The loaded date, 10 April, differs from the new one, 2 May. The row found under the old uid
    // below then carries 2 May, so the reminder was moved and not made anew.
    ASSERT_TRUE(SaveContactCallBack(Contact(ann), {.bChecked = true, .date = Date(5, 2, 2024), .loadedDate = Date(4, 10, 2024)},
                                    bChanged));
    EXPECT_TRUE(bChanged);
    ASSERT_EQ(m_alerts.FindUid(callBack), 0);
    ASSERT_EQ(row.Read(), kDbOk);
    EXPECT_EQ(row.GetDate(AlertsVol::kNotifyDate), Date(5, 2, 2024));
    EXPECT_TRUE(row.GetTime(AlertsVol::kNotifyTime).IsNull());

    // Clearing the box deletes it; checking it again makes a new one.
    bChanged = false;
    // bChanged is reset before this call, since a true left over from the save above would satisfy
    // the next check by itself.
    ASSERT_TRUE(SaveContactCallBack(Contact(ann), {.bChecked = false}, bChanged));
    EXPECT_TRUE(bChanged);
    EXPECT_NE(m_alerts.FindUid(callBack), 0);
    EXPECT_EQ(Contact(ann).GetLong(FID_CONTACT_CALL_BACK_SCHEDULED), 0);
    ASSERT_TRUE(SaveContactCallBack(Contact(ann), {.bChecked = true, .date = Date(5, 2, 2024)}, bChanged));
    const std::int32_t again = Contact(ann).GetLong(FID_CONTACT_CALL_BACK_SCHEDULED);
    EXPECT_NE(again, 0);
    // The contact gets a new row with a new uid; the deleted one is not brought back.
    EXPECT_NE(again, callBack);
}

// The cases share one pair of tables and each adds another contact, so the series are told apart
// by their uid alone.
TEST_F(ContactRemindersTest, ABirthdaySeriesStartsAtTheNextAnniversaryAndRunsTenYears)
{
    struct Case { const char* what; Date birthday; Date first; };
    const Case cases[] = {
        // Today is 1 April 2024.
        {"passed this year: next year", Date(3, 2, 1980), Date(3, 2, 2025)},
        {"today counts as not passed", Date(4, 1, 1975), Date(4, 1, 2024)},
        {"later this year", Date(12, 31, 1990), Date(12, 31, 2024)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::int32_t ann = AddAnn(c.birthday);
        bool bChanged = false;
        ASSERT_TRUE(SaveContactBirthday(Contact(ann), {.bChecked = true, .birthday = c.birthday}, bChanged));
        EXPECT_TRUE(bChanged);
        const std::int32_t series = Contact(ann).GetLong(FID_CONTACT_DISPLAY_BIRTHDAY);
        ASSERT_NE(series, 0);
        const std::vector<Row> rows = Series(series);
        // Ten rows, one a year: the December case runs from 31 December 2024 to 31 December 2033.
        EXPECT_EQ(AlertDates(rows), Years(c.first, 10));
        // Stops here on an empty series, because front() needs at least one row.
        ASSERT_FALSE(rows.empty());
        // The uid kept in the contact is that of the earliest row, and the same number is the
        // recurring uid shared by the whole series.
        EXPECT_EQ(rows.front().uid, series);
        std::vector<std::int32_t> uids;
        for (const Row& r : rows) {
            EXPECT_TRUE(r.bNoTimes);
            EXPECT_EQ(r.notifyDate, r.alertDate);
            uids.push_back(r.uid);
        }
        std::sort(uids.begin(), uids.end());
        // Equal sorted lists mean that every row of the series is linked to the contact and that
        // it has no other links.
        EXPECT_EQ(LinkedTo(ann), uids);
    }
}

TEST_F(ContactRemindersTest, ANewBirthdayMovesEveryRowOfTheSeries)
{
    const std::int32_t ann = AddAnn(Date(3, 2, 1980));
    bool bChanged = false;
    ASSERT_TRUE(SaveContactBirthday(Contact(ann), {.bChecked = true, .birthday = Date(3, 2, 1980)}, bChanged));
    const std::int32_t series = Contact(ann).GetLong(FID_CONTACT_DISPLAY_BIRTHDAY);
    const std::vector<Row> before = Series(series);
    ASSERT_EQ(before.size(), 10u);

    ASSERT_EQ(Contact(ann).SetDate(FID_CONTACT_BIRTHDAY, Date(5, 10, 1980)), kDbOk);
    // SetDate changes only the record buffer. Without Modify, the next Contact(ann) would read the
    // stored row again and lose the new birthday.
    ASSERT_EQ(m_contact.Modify(), kDbOk);
    bChanged = false;
    ASSERT_TRUE(SaveContactBirthday(Contact(ann),
                                    {.bChecked = true, .birthday = Date(5, 10, 1980), .loadedBirthday = Date(3, 2, 1980)},
                                    bChanged));
    EXPECT_TRUE(bChanged);
    // The old series began in 2025 because 2 March had passed. 10 May is still ahead of 1 April,
    // so the moved series begins in 2024 and ends in 2033.
    const std::vector<Row> after = Series(series);
    // The same rows, one a year from the new next anniversary on.
    EXPECT_EQ(AlertDates(after), Years(Date(5, 10, 2024), 10));
    // An equal count shows that no row was added or dropped by the move.
    ASSERT_EQ(after.size(), before.size());
    for (const Row& r : after)
        EXPECT_TRUE(r.bNoTimes);
}

TEST_F(ContactRemindersTest, ClearingTheBirthdayDeletesTheWholeSeriesEvenWithoutItsFirstRow)
{
    for (const bool bFirstGone : {false, true}) {
        SCOPED_TRACE(bFirstGone ? "first row deleted before" : "whole series");
        const std::int32_t ann = AddAnn(Date(3, 2, 1980));
        // A second contact with a series of its own shows whether the deletion reaches too far;
        // its ten rows must still be there at the end.
        const std::int32_t other = AddAnn(Date(6, 6, 1970));
        bool bChanged = false;
        ASSERT_TRUE(SaveContactBirthday(Contact(ann), {.bChecked = true, .birthday = Date(3, 2, 1980)}, bChanged));
        ASSERT_TRUE(SaveContactBirthday(Contact(other), {.bChecked = true, .birthday = Date(6, 6, 1970)}, bChanged));
        const std::int32_t series = Contact(ann).GetLong(FID_CONTACT_DISPLAY_BIRTHDAY);
        const std::int32_t otherSeries = Contact(other).GetLong(FID_CONTACT_DISPLAY_BIRTHDAY);
        if (bFirstGone) {
            ASSERT_EQ(m_alerts.FindUid(series), 0);
            // The qualified call runs the base class's delete instead of the one called on
            // AlertsVol elsewhere, which also clears the contact's field. The contact is left
            // holding the uid of a row that is gone.
            ASSERT_EQ(m_alerts.Volume::DeleteRecord(), kDbOk);
        }
        bChanged = false;
        ASSERT_TRUE(SaveContactBirthday(Contact(ann), {.bChecked = false}, bChanged));
        EXPECT_TRUE(bChanged);
        // Series matches on the recurring uid, not on the first row, so any of the nine remaining
        // rows would still show up here.
        EXPECT_TRUE(Series(series).empty());
        EXPECT_EQ(Contact(ann).GetLong(FID_CONTACT_DISPLAY_BIRTHDAY), 0);
        EXPECT_EQ(Series(otherSeries).size(), 10u);
    }
}

TEST_F(ContactRemindersTest, MovingAReminderMovesTheContactsDates)
{
    const std::int32_t ann = AddAnn(Date(3, 2, 1980));
    ASSERT_TRUE(ScheduleCallBack(Contact(ann), m_alerts));
    bool bChanged = false;
    ASSERT_TRUE(SaveContactBirthday(Contact(ann), {.bChecked = true, .birthday = Date(3, 2, 1980)}, bChanged));
    const std::int32_t callBack = Contact(ann).GetLong(FID_CONTACT_CALL_BACK_SCHEDULED);
    const std::int32_t series = Contact(ann).GetLong(FID_CONTACT_DISPLAY_BIRTHDAY);

    AlertsRec row(m_alerts);
    ASSERT_EQ(m_alerts.FindUid(callBack), 0);
    ASSERT_EQ(row.Read(), kDbOk);
    ASSERT_EQ(row.SetDate(AlertsVol::kAlertDate, Date(6, 1, 2024)), kDbOk);
    // The new date is only in the record buffer, as this test does not write the row itself.
    // UpdateOwnerOfReminder is handed the record and takes the date from there.
    EXPECT_EQ(UpdateOwnerOfReminder(row, false, true), kDbOk);
    EXPECT_EQ(Contact(ann).GetDate(FID_CONTACT_CALL_BACK_DATE), Date(6, 1, 2024));

    // A birthday row moved to 20 July: the contact is born on 20 July of its
    // own year, and the series follows from the next anniversary.
    ASSERT_EQ(m_alerts.FindUid(series), 0);
    ASSERT_EQ(row.Read(), kDbOk);
    ASSERT_EQ(row.SetDate(AlertsVol::kAlertDate, Date(7, 20, 2025)), kDbOk);
    EXPECT_EQ(UpdateOwnerOfReminder(row, false, true), kDbOk);
    // Day and month come from the moved row and the year from the contact: 20 July 2025 and a
    // birth year of 1980 give 20 July 1980.
    EXPECT_EQ(Contact(ann).GetDate(FID_CONTACT_BIRTHDAY), Date(7, 20, 1980));
    // 20 July is still ahead of 1 April 2024, so the series starts in 2024 although the row was
    // moved to 2025.
    EXPECT_EQ(AlertDates(Series(series)), Years(Date(7, 20, 2024), 10));

    // Deleting the series' first row clears the contact's birthday.
    ASSERT_EQ(m_alerts.FindUid(series), 0);
    // Called on AlertsVol itself, unlike the base class delete in the test before, so the contact
    // hears of the deletion.
    ASSERT_EQ(m_alerts.DeleteRecord(), kDbOk);
    EXPECT_EQ(Contact(ann).GetLong(FID_CONTACT_DISPLAY_BIRTHDAY), 0);
    // Deleting the birthday row left the call back alone: its row is still found and is deleted on
    // its own.
    ASSERT_EQ(m_alerts.FindUid(callBack), 0);
    ASSERT_EQ(m_alerts.DeleteRecord(), kDbOk);
    EXPECT_EQ(Contact(ann).GetLong(FID_CONTACT_CALL_BACK_SCHEDULED), 0);
}

TEST_F(ContactRemindersTest, AReminderRowNamingATableOutsideTheDataChangesNothingThere)
{
    // A contact table of the same layout outside the data and private
    // directories, and a link to it inside the data directory.
    QTemporaryDir elsewhere;
    ASSERT_TRUE(elsewhere.isValid());
    const QString outside = elsewhere.filePath(QStringLiteral("OTHER.DB"));
    std::int32_t uid = 0;
    {
        // The block closes this table before the owners are called, so the check at the end opens
        // the file afresh. The call back value 5 and the 1980 birthday are there to be noticed: a
        // clear would give 0, and the set below 1 January 2000.
        ContactVol other(outside);
        ASSERT_TRUE(other.Open());
        ContactRec rec(other);
        rec.Clear();
        ASSERT_EQ(rec.SetString(FID_CONTACT_LAST_NAME, QStringLiteral("Outsider")), kDbOk);
        ASSERT_EQ(rec.SetLong(FID_CONTACT_CALL_BACK_SCHEDULED, 5), kDbOk);
        ASSERT_EQ(rec.SetDate(FID_CONTACT_BIRTHDAY, Date(3, 2, 1980)), kDbOk);
        ASSERT_EQ(rec.Insert(false), 0);
        uid = rec.GetUid();
        ASSERT_EQ(other.Close(), kDbOk);
    }
    const QString linked = QDir(GetDatabaseDir()).filePath(QStringLiteral("LINKED.DB"));
    ASSERT_TRUE(QFile::link(outside, linked));
    // Four names for one file: its full path, a relative path that leads out of the data
    // directory, the link's full path and the link's bare name. The last two lie inside the
    // directory by name only, so the link's target has to count.
    const QString names[] = {outside, QDir(GetDatabaseDir()).relativeFilePath(outside), linked, QStringLiteral("LINKED.DB")};
    for (const QString& name : names) {
        SCOPED_TRACE(name.toStdString());
        // The two changes answer kDbOk although they write nothing, so their result does not tell
        // that the table was passed over. Only the birthday query shows it, by returning no value.
        EXPECT_EQ(m_owners.ClearContactCallBack(name, uid), kDbOk);
        EXPECT_EQ(m_owners.SetContactBirthday(name, uid, Date(1, 1, 2000)), kDbOk);
        EXPECT_EQ(m_owners.GetContactBirthday(name, uid), std::nullopt);
    }
    ContactVol other(outside);
    ASSERT_TRUE(other.Open());
    ContactRec rec(other);
    ASSERT_EQ(other.FindUid(uid), 0);
    ASSERT_EQ(rec.Read(), kDbOk);
    EXPECT_EQ(rec.GetLong(FID_CONTACT_CALL_BACK_SCHEDULED), 5);
    EXPECT_EQ(rec.GetDate(FID_CONTACT_BIRTHDAY), Date(3, 2, 1980));
    EXPECT_EQ(other.Close(), kDbOk);

    // The contact table of the data directory is reached, by path or by name.
    const std::int32_t ann = AddAnn();
    // The counterpart to the loop above: without it, a lookup that failed for every table would
    // pass as well.
    EXPECT_EQ(m_owners.GetContactBirthday(m_contacts.GetName(), ann), Date(3, 2, 1980));
    EXPECT_EQ(m_owners.GetContactBirthday(QFileInfo(m_contacts.GetName()).fileName(), ann), Date(3, 2, 1980));
}
