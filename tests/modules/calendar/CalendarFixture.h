#pragma once
// A data directory (also the program's) with an open AGENDA table and the
// program's reminders table, on a fake clock, with a scripted answer to the
// passed-reminder question; and helpers that store activities as the dialog does.
#include "FoldersFixture.h"

#include "AlertsFixture.h"
#include "browser/links/LinkOps.h"
#include "browser/links/LinksVol.h"
#include "db/LinkRemover.h"
#include "modules/calendar/AgendaFields.h"
#include "modules/calendar/AgendaRec.h"
#include "modules/calendar/AgendaVol.h"
#include "modules/reminders/AlertsRec.h"
#include "modules/reminders/AlertsVol.h"
#include "support/FakeClock.h"

#include <optional>
#include <vector>

struct Activity {
    QString text = QStringLiteral("Standup");
    Date date = Date(3, 18, 2024);
    Time start = TimeOf(9);
    Time end = TimeOf(9, 30);
};

class CalendarFixture : public FoldersFixture {
protected:
    void SetUp() override
    {
        FoldersFixture::SetUp();
        m_linkRemover.emplace();   // as the program's start-up does: a deleted record's links go with it
        m_agenda.emplace(GetAgendaTableName());
        ASSERT_TRUE(m_agenda->Open());
        ASSERT_NE(GetAlertsVol(), nullptr);
    }
    void TearDown() override
    {
        // The last AgendaVol takes the shared reminders table with it.
        m_agenda.reset();
        LinksVol::CloseShared();
        m_linkRemover.reset();
        FoldersFixture::TearDown();
    }

    std::optional<LinkRemoverScope> m_linkRemover;
    AgendaVol& Agenda() { return *m_agenda; }
    AlertsVol& Alerts() { return *GetAlertsVol(); }

    // Inserts the activity (no duplicate test) and leaves the table on it; its uid.
    std::int32_t Add(const Activity& a)
    {
        AgendaRec rec(Agenda());
        rec.Clear();
        EXPECT_EQ(rec.SetString(FID_AGENDA_DESCRIPTION, a.text), kDbOk);
        EXPECT_EQ(rec.SetDate(FID_AGENDA_START_DATE, a.date), kDbOk);
        EXPECT_EQ(rec.SetDate(FID_AGENDA_END_DATE, a.date), kDbOk);
        EXPECT_EQ(rec.SetTime(FID_AGENDA_START_TIME, a.start), kDbOk);
        EXPECT_EQ(rec.SetTime(FID_AGENDA_END_TIME, a.end), kDbOk);
        EXPECT_EQ(rec.SetShort(FID_AGENDA_VIEW, AgendaVol::kViewType), kDbOk);
        EXPECT_EQ(rec.Insert(false), 0);
        return rec.GetUid();
    }
    // The activity of the uid read into rec (the table standing on it).
    bool Read(std::int32_t uid, AgendaRec& rec) { return Agenda().FindUid(uid) == 0 && rec.Read() == kDbOk; }
    // Every activity (not the blank row of an empty table), in the table's order.
    std::vector<std::int32_t> Activities()
    {
        std::vector<std::int32_t> uids;
        AgendaRec rec(Agenda());
        for (DbResult r = Agenda().First(); r == kDbOk; r = Agenda().Next()) {
            if (rec.Read() == kDbOk && !rec.GetString(FID_AGENDA_DESCRIPTION).isEmpty())
                uids.push_back(rec.GetUid());
        }
        return uids;
    }
    // The reminder rows that name an owner, in due order.
    std::vector<std::int32_t> OwnedRows()
    {
        std::vector<std::int32_t> uids;
        AlertsRec rec(Alerts());
        (void)Alerts().Refresh();
        for (DbResult r = Alerts().First(); r == kDbOk; r = Alerts().Next()) {
            if (rec.Read() == kDbOk && rec.GetOwnerUid() > 0)
                uids.push_back(rec.GetUid());
        }
        return uids;
    }
    bool ReadRow(std::int32_t uid, AlertsRec& rec) { return Alerts().FindUid(uid) == 0 && rec.Read() == kDbOk; }

    FakeClock m_clock{QDateTime(QDate(2024, 3, 15), QTime(10, 30))};
    ScriptedPassedQuestion m_question;
    SeamScope<PassedReminderQuestion> m_questionScope{m_question};
    std::optional<AgendaVol> m_agenda;
};
