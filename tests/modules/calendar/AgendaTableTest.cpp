// The AGENDA table: its structure test, the reminder and recurring columns,
// an activity's description and descriptor, the four values of a time, the
// read of some days as a range of the primary key, and deleting and copying
// an activity with its reminder row.
#include "CalendarFixture.h"

#include "browser/links/LinkInfo.h"
#include "browser/links/LinkOps.h"
#include "db/FieldDesc.h"
#include "db/formatters/FieldFmtr.h"
#include "modules/calendar/ActivityReminders.h"
#include "modules/calendar/AgendaDays.h"
#include "modules/calendar/RecurringFldFmtr.h"
#include "modules/reminders/ReminderFldFmtr.h"
#include "modules/reminders/ReminderTimes.h"

namespace {

class AgendaTableTest : public CalendarFixture {
protected:
    std::int32_t AddWithReminder(const Activity& a)
    {
        const std::int32_t uid = Add(a);
        AgendaRec rec(Agenda());
        EXPECT_TRUE(Read(uid, rec));
        EXPECT_TRUE(SetActivityReminder(Alerts(), rec, 15, kLeadMinutes, true, QString(), false, TimeOf(8), 0,
                                        QString()));
        return uid;
    }
};

TEST_F(AgendaTableTest, TheTableHasItsEighteenFieldsAndItsIndexes)
{
    EXPECT_EQ(Agenda().NumFields(), AGENDA_FIELD_COUNT);
    EXPECT_TRUE(Agenda().IsValidTable());
    EXPECT_TRUE(AgendaVol::IsAgendaTable(Agenda()));
    EXPECT_EQ(Agenda().GetField(FID_AGENDA_UID)->GetName(), QStringLiteral("_Uid"));
    EXPECT_TRUE(Agenda().HasIndexFor(FID_AGENDA_UID));
    EXPECT_EQ(Agenda().GetViewType(), 3);
    std::uint16_t dup[3] = {};
    EXPECT_EQ(Agenda().GetDuplicateFields(dup, 3), 2);
    EXPECT_EQ(dup[0], FID_AGENDA_END_DATE);
    EXPECT_EQ(dup[1], FID_AGENDA_END_TIME);
    EXPECT_EQ(Agenda().GetDuplicateFields(dup, 1), 1);
}

TEST_F(AgendaTableTest, ATableOfAnotherKindIsRefusedWithTheInvalidFileWarning)
{
    Volume other(Path(QStringLiteral("OTHER.DB")));
    const char* names[] = {"A", "B"};
    const char* codes[] = {"A10", "I"};
    ASSERT_EQ(other.CreateTable(names, codes, 2), kDbOk);
    AgendaVol wrong(Path(QStringLiteral("OTHER.DB")));
    EXPECT_FALSE(wrong.Open());
    EXPECT_EQ(CountBoxes(QStringLiteral("The file")), 1);
}

TEST_F(AgendaTableTest, RecurringShowsYesForEveryCodeButZero)
{
    const std::int32_t uid = Add({});
    AgendaRec rec(Agenda());
    ASSERT_TRUE(Read(uid, rec));
    const FieldFmtr* fmtr = Agenda().GetField(FID_AGENDA_RECURRING)->GetFmtr();
    ASSERT_NE(fmtr, nullptr);
    for (int code : {0, 1, 5, 13, -1, 200}) {
        ASSERT_EQ(rec.SetShort(FID_AGENDA_RECURRING, static_cast<std::int16_t>(code)), kDbOk);
        EXPECT_EQ(fmtr->GetText(rec, FID_AGENDA_RECURRING), code == 0 ? QStringLiteral("No") : QStringLiteral("Yes"))
            << code;
        EXPECT_EQ(fmtr->GetBitmapId(rec, FID_AGENDA_RECURRING), code == 0 ? 4944u : 4945u) << code;
    }
}

TEST_F(AgendaTableTest, TheReminderColumnShowsItsBitmapOnlyForARowUid)
{
    const std::int32_t uid = Add({});
    AgendaRec rec(Agenda());
    ASSERT_TRUE(Read(uid, rec));
    const FieldFmtr* fmtr = Agenda().GetField(FID_AGENDA_REMINDER)->GetFmtr();
    ASSERT_NE(fmtr, nullptr);
    EXPECT_TRUE(fmtr->IsExcluded());
    for (std::int32_t value : {0, 1, 4711, -3}) {
        ASSERT_EQ(rec.SetLong(FID_AGENDA_REMINDER, value), kDbOk);
        EXPECT_EQ(fmtr->GetText(rec, FID_AGENDA_REMINDER), value > 0 ? QStringLiteral("Yes") : QStringLiteral("No"));
        EXPECT_EQ(fmtr->GetBitmapId(rec, FID_AGENDA_REMINDER), value > 0 ? 4936u : 13935u) << value;
    }
}

TEST_F(AgendaTableTest, TheDescriptionHasNoControlCharactersAndIsNeverEmpty)
{
    struct Case {
        QString stored;
        QString shown;
    };
    const Case cases[] = {
        {QStringLiteral("Lunch"), QStringLiteral("Lunch")},
        {QStringLiteral("a\tb\nc"), QStringLiteral("a b c")},
        {QStringLiteral("\t\r\n"), QStringLiteral("   ")},
        {QString(), QStringLiteral("None")},
    };
    for (const Case& c : cases) {
        const std::int32_t uid = Add({.text = c.stored.isEmpty() ? QStringLiteral("x") : c.stored});
        AgendaRec rec(Agenda());
        ASSERT_TRUE(Read(uid, rec));
        ASSERT_EQ(rec.SetString(FID_AGENDA_DESCRIPTION, c.stored), kDbOk);
        EXPECT_EQ(rec.GetDescription(), c.shown);
        const LinkInfo info = rec.GetLinkInfo();
        EXPECT_EQ(info.description, c.shown);
        EXPECT_EQ(info.viewType, 3);
        EXPECT_EQ(info.uid, uid);
        EXPECT_EQ(info.date, Date(3, 18, 2024));
        EXPECT_EQ(info.time, TimeOf(9));
    }
}

TEST_F(AgendaTableTest, NoTimeTheDaysStartAndItsEndAreKeptApart)
{
    Time none;
    none.SetNull();
    const Time values[] = {none, Time(0u), Time(Time::kEndOfDay), Time(23, 59, 59)};
    for (const Time& t : values) {
        const std::int32_t uid = Add({.start = t, .end = t});
        AgendaRec rec(Agenda());
        ASSERT_TRUE(Read(uid, rec));
        EXPECT_EQ(rec.GetTime(FID_AGENDA_END_TIME), t) << t.GetSeconds();
        EXPECT_EQ(rec.GetTime(FID_AGENDA_START_TIME).IsNull(), t.IsNull());
    }
}

TEST_F(AgendaTableTest, ADayIsReadInTheTablesOrderWithItsUntimedActivitiesLast)
{
    Time none;
    none.SetNull();
    (void)Add({.text = "before", .date = Date(3, 17, 2024)});
    const std::int32_t untimed = Add({.text = "all day", .date = Date(3, 18, 2024), .start = none, .end = none});
    const std::int32_t late = Add({.text = "late", .date = Date(3, 18, 2024), .start = TimeOf(23), .end = Time(Time::kEndOfDay)});
    const std::int32_t early = Add({.text = "early", .date = Date(3, 18, 2024), .start = Time(0u), .end = TimeOf(1)});
    (void)Add({.text = "after", .date = Date(3, 19, 2024), .start = Time(0u), .end = TimeOf(1)});
    std::vector<std::int32_t> seen;
    const int n = ForEachActivityOfDays(Agenda(), Date(3, 18, 2024), Date(3, 18, 2024),
                                        [&seen](AgendaRec& rec) { seen.push_back(rec.GetUid()); });
    EXPECT_EQ(n, 3);
    EXPECT_EQ(seen, (std::vector<std::int32_t>{early, late, untimed}));
    EXPECT_EQ(ForEachActivityOfDays(Agenda(), Date(3, 20, 2024), Date(3, 30, 2024), [](AgendaRec&) {}), 0);
    EXPECT_EQ(ForEachActivityOfDays(Agenda(), Date(3, 17, 2024), Date(3, 19, 2024), [](AgendaRec&) {}), 5);
}

TEST_F(AgendaTableTest, DeletingAnActivityDeletesItsReminderRowAndLinks)
{
    const std::int32_t uid = AddWithReminder({});
    AgendaRec rec(Agenda());
    ASSERT_TRUE(Read(uid, rec));
    const std::int32_t row = rec.GetLong(FID_AGENDA_REMINDER);
    ASSERT_GT(row, 0);
    EXPECT_EQ(LinksOfRecord(rec.GetLinkInfo()).size(), 1u);
    ASSERT_EQ(Agenda().FindUid(uid), 0);
    EXPECT_EQ(Agenda().DeleteRecord(), kDbOk);
    EXPECT_NE(Agenda().FindUid(uid), 0);
    EXPECT_TRUE(OwnedRows().empty());
    EXPECT_TRUE(LinksOfRecord(rec.GetLinkInfo()).empty());
}

TEST_F(AgendaTableTest, AnActivityWhoseReminderRowIsGoneIsDeletedAllTheSame)
{
    const std::int32_t uid = AddWithReminder({});
    AgendaRec rec(Agenda());
    ASSERT_TRUE(Read(uid, rec));
    ASSERT_EQ(Alerts().FindUid(rec.GetLong(FID_AGENDA_REMINDER)), 0);
    ASSERT_EQ(Alerts().Volume::DeleteRecord(), kDbOk);
    ASSERT_EQ(Agenda().FindUid(uid), 0);
    EXPECT_EQ(Agenda().DeleteRecord(), kDbOk);
    EXPECT_TRUE(Activities().empty());
    // The last activity gone: the table keeps its blank record.
    EXPECT_EQ(Agenda().GetRecordCount(), 1);
}

TEST_F(AgendaTableTest, ACopyGetsAReminderRowOfItsOwnNamingTheCopy)
{
    const std::int32_t source = AddWithReminder({});
    AgendaRec from(Agenda());
    ASSERT_TRUE(Read(source, from));
    const std::int32_t sourceRow = from.GetLong(FID_AGENDA_REMINDER);

    AgendaVol other(Path(QStringLiteral("WORK.DB")));
    ASSERT_TRUE(other.Open());
    ASSERT_EQ(other.CopyRecord(from), 0);
    AgendaRec copy(other);
    ASSERT_EQ(copy.Read(), kDbOk);
    const std::int32_t copyRow = copy.GetLong(FID_AGENDA_REMINDER);
    EXPECT_GT(copyRow, 0);
    EXPECT_NE(copyRow, sourceRow);
    AlertsRec row(Alerts());
    ASSERT_TRUE(ReadRow(copyRow, row));
    EXPECT_EQ(row.GetOwnerUid(), copy.GetUid());
    EXPECT_TRUE(IsSameTableFile(row.GetString(AlertsVol::kFileName), other.GetName()));
    ASSERT_TRUE(ReadRow(sourceRow, row));
    EXPECT_EQ(row.GetOwnerUid(), source);
    EXPECT_EQ(LinksOfRecord(copy.GetLinkInfo()).size(), 1u);
}

TEST_F(AgendaTableTest, AFailedReminderCopyLeavesTheCopyWithoutTheSourcesRow)
{
    const std::int32_t source = AddWithReminder({});
    AgendaRec from(Agenda());
    ASSERT_TRUE(Read(source, from));
    const std::int32_t sourceRow = from.GetLong(FID_AGENDA_REMINDER);
    ASSERT_EQ(Alerts().FindUid(sourceRow), 0);
    ASSERT_EQ(Alerts().Volume::DeleteRecord(), kDbOk);

    AgendaVol other(Path(QStringLiteral("WORK.DB")));
    ASSERT_TRUE(other.Open());
    (void)other.CopyRecord(from);
    AgendaRec copy(other);
    ASSERT_EQ(copy.Read(), kDbOk);
    EXPECT_EQ(copy.GetString(FID_AGENDA_DESCRIPTION), QStringLiteral("Standup"));
    EXPECT_EQ(copy.GetLong(FID_AGENDA_REMINDER), 0);
}

TEST_F(AgendaTableTest, ACopyOfASeriesMemberIsASeriesOfItsOwn)
{
    const std::int32_t source = Add({});
    AgendaRec from(Agenda());
    ASSERT_TRUE(Read(source, from));
    ASSERT_EQ(from.SetShort(FID_AGENDA_RECURRING, 1), kDbOk);
    ASSERT_EQ(from.SetLong(FID_AGENDA_RECURRING_UID, 777), kDbOk);
    ASSERT_EQ(from.Modify(), kDbOk);
    ASSERT_EQ(Agenda().CopyRecord(from), 0);
    AgendaRec copy(Agenda());
    ASSERT_EQ(copy.Read(), kDbOk);
    EXPECT_NE(copy.GetUid(), source);
    EXPECT_EQ(copy.GetLong(FID_AGENDA_RECURRING_UID), copy.GetUid());
}

}  // namespace
