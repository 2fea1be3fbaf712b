#pragma once
// A data directory with an open ALERTS table on a fake clock, and the rows the
// reminder tests put into it.
#include "DbFixture.h"

#include "browser/links/LinksVol.h"
#include "modules/reminders/AlertsRec.h"
#include "modules/reminders/AlertsVol.h"
#include "modules/reminders/PassedReminderQuestion.h"
#include "modules/reminders/ReminderTypes.h"
#include "util/Date.h"
#include "util/Time.h"

#include "support/FakeClock.h"

#include <QString>

#include <cstdint>
#include <ostream>
#include <vector>

// Answers the passed-reminder question and counts how often it was asked.
class ScriptedPassedQuestion final : public PassedReminderQuestion {
public:
    bool KeepPassedReminder() override
    {
        ++asked;
        return answer;
    }
    bool answer = true;
    int asked = 0;
};

// Readable failures for the texts the tests compare.
inline void PrintTo(const QString& text, std::ostream* os) { *os << '"' << text.toStdString() << '"'; }

inline Time TimeOf(int hour, int minute = 0)
{
    Time t(0u);
    if (hour < 0)
        t.SetNull();
    else
        t.Set(static_cast<unsigned>(hour), static_cast<unsigned>(minute), 0);
    return t;
}

struct AlertRow {
    QString message = QStringLiteral("Reminder");
    Date notifyDate = Date(3, 15, 2024);
    Time notifyTime = TimeOf(-1);
    std::int16_t type = kReminderMiscAlert;
    std::int16_t owner = kOwnerNone;
    std::int32_t ownerUid = 0;
    bool showPopup = true;
    QString sound = QString();
    std::int16_t action = 0;
    QString actionInfo = QString();
    bool sealAction = true;
};

class AlertsFixture : public DbFixture {
protected:
    void SetUp() override
    {
        DbFixture::SetUp();
        ASSERT_TRUE(m_alerts.Open());
    }
    void TearDown() override
    {
        EXPECT_EQ(m_alerts.Close(), kDbOk);
        LinksVol::CloseShared();   // the links lie in this test's directory
        DbFixture::TearDown();
    }

    std::int32_t Add(const AlertRow& r);
    bool Exists(std::int32_t uid) { return m_alerts.FindUid(uid) == 0; }
    // Reads the row of the uid into a buffer of the fixture's table.
    bool ReadRow(std::int32_t uid, AlertsRec& rec) { return Exists(uid) && rec.Read() == kDbOk; }
    // The uids of the rows whose _Recurring Uid is the series uid, in the table's order.
    std::vector<std::int32_t> SeriesRows(std::int32_t seriesUid);
    // Every real row (not the blank row of an empty table).
    int RowCount();

    FakeClock m_clock{QDateTime(QDate(2024, 3, 15), QTime(10, 30))};
    ScriptedPassedQuestion m_question;
    SeamScope<PassedReminderQuestion> m_questionScope{m_question};
    AlertsVol m_alerts;
};
