/*
 * Puts reminder rows into the fixture's table through a record buffer and reads them back by
 * walking the table from First to Next. Both walks move the table's current row, so a test that
 * depends on a current row has to find it again afterwards.
 */
#include "AlertsFixture.h"

#include "modules/reminders/ReminderActionSeal.h"
#include "modules/reminders/ReminderRows.h"

std::int32_t AlertsFixture::Add(const AlertRow& r)
{
    // One moment fills both date and time pairs, so a row added here has the same Notify and Alert
    // values.
    AlertsRec rec(m_alerts);
    rec.Clear();
    EXPECT_EQ(rec.SetString(AlertsVol::kMessage, r.message), kDbOk);
    EXPECT_EQ(rec.SetDate(AlertsVol::kNotifyDate, r.notifyDate), kDbOk);
    EXPECT_EQ(rec.SetTime(AlertsVol::kNotifyTime, r.notifyTime), kDbOk);
    EXPECT_EQ(rec.SetDate(AlertsVol::kAlertDate, r.notifyDate), kDbOk);
    EXPECT_EQ(rec.SetTime(AlertsVol::kAlertTime, r.notifyTime), kDbOk);
    EXPECT_EQ(rec.SetShort(AlertsVol::kType, r.type), kDbOk);
    EXPECT_EQ(rec.SetShort(AlertsVol::kView, r.owner), kDbOk);
    EXPECT_EQ(rec.SetLong(AlertsVol::kObjectUid, r.ownerUid), kDbOk);
    EXPECT_EQ(rec.SetShort(AlertsVol::kShowPopup, r.showPopup ? 1 : 0), kDbOk);
    EXPECT_EQ(rec.SetString(AlertsVol::kSoundName, r.sound), kDbOk);
    EXPECT_EQ(rec.SetShort(AlertsVol::kAction, r.action), kDbOk);
    EXPECT_EQ(rec.SetString(AlertsVol::kActionInfo, r.actionInfo), kDbOk);
    // Sealing works on the filled buffer, so it comes after the setters and before Insert writes
    // the row.
    if (r.action != 0 && r.sealAction) {
        EXPECT_TRUE(ReminderActionSeal::Seal(rec));
    }
    EXPECT_EQ(rec.Insert(false), 0);
    return rec.GetUid();
}

std::vector<std::int32_t> AlertsFixture::SeriesRows(std::int32_t seriesUid)
{
    std::vector<std::int32_t> uids;
    AlertsRec rec(m_alerts);
    for (DbResult r = m_alerts.First(); r == kDbOk; r = m_alerts.Next()) {
        if (rec.Read() == kDbOk && rec.GetRecurringUid() == seriesUid)
            uids.push_back(rec.GetUid());
    }
    return uids;
}

int AlertsFixture::RowCount()
{
    int n = 0;
    AlertsRec rec(m_alerts);
    for (DbResult r = m_alerts.First(); r == kDbOk; r = m_alerts.Next()) {
        // Without the placeholder check an empty table could count its blank row.
        if (rec.Read() == kDbOk && !IsPlaceholderRow(rec))
            ++n;
    }
    return n;
}
