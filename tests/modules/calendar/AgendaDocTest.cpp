// The calendar's document: its nouns and sort fields, the one notice that
// reaches every window showing activities but the one that sent it, and an
// activity another process added reaching this process at the next refresh.
#include "CalendarFixture.h"

#include "modules/calendar/AgendaDoc.h"
#include "platform/dbengine/DbSession.h"
#include "util/ChildProcess.h"

#include <QObject>

#include <iostream>

namespace {

constexpr const char* kChildTableVar = "TESSARY_AGENDA_TABLE";

class AgendaDocTest : public CalendarFixture {};

TEST_F(AgendaDocTest, TheDocumentNamesActivitiesAndCalendars)
{
    AgendaDoc doc;
    ASSERT_NE(doc.GetVolume(), nullptr);
    EXPECT_TRUE(doc.GetVolume()->IsOpen());
    EXPECT_EQ(doc.GetRecordType(), 3);
    EXPECT_EQ(doc.GetNounSingular(), QStringLiteral("activity"));
    EXPECT_EQ(doc.GetNounSingularCap(), QStringLiteral("Activity"));
    EXPECT_EQ(doc.GetNounPlural(), QStringLiteral("activities"));
    EXPECT_EQ(doc.GetNounPluralCap(), QStringLiteral("Activities"));
    EXPECT_EQ(doc.GetFolderNounId(), 4878u);
    EXPECT_EQ(doc.GetFoldersNounId(), 4879u);
    for (std::uint16_t f = 1; f <= AGENDA_FIELD_COUNT; ++f)
        EXPECT_EQ(doc.IsValidSortField(f), (f >= 1 && f <= 3) || (f >= 5 && f <= 8)) << f;
    EXPECT_TRUE(AgendaDoc::IsMyTable(*doc.GetVolume()));
    AgendaRec rec(*doc.GetVolume());
    rec.Clear();
    EXPECT_EQ(doc.GetRecordDescription(rec), QStringLiteral("None"));
}

TEST_F(AgendaDocTest, TheNoticeReachesEveryListenerButTheSenders)
{
    AgendaDoc first;
    AgendaDoc second;
    QObject calendarView;
    QObject otherView;
    std::vector<QString> heard;
    first.AddChangeListener(&calendarView, [&heard](const QString& hint) { heard.push_back(QStringLiteral("calendar ") + hint); });
    second.AddChangeListener(&otherView, [&heard](const QString& hint) { heard.push_back(QStringLiteral("other ") + hint); });
    NotifyAgendaChanged(&calendarView);
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_TRUE(heard[0].startsWith(QStringLiteral("other ")));
    EXPECT_TRUE(IsSameTableFile(heard[0].mid(6), Agenda().GetName()));
    NotifyAgendaChanged(nullptr);
    EXPECT_EQ(heard.size(), 3u);
    second.RemoveChangeListeners(&otherView);
    NotifyAgendaChanged(nullptr);
    EXPECT_EQ(heard.size(), 4u);
}

TEST(AgendaDocChild, DISABLED_AddOneActivity)
{
    FakeProfile profile;
    RecordingMessageBoxes boxes;
    ASSERT_TRUE(OpenChildSession());
    {
        AgendaVol table(qEnvironmentVariable(kChildTableVar));
        ASSERT_TRUE(table.Open());
        AgendaRec rec(table);
        rec.Clear();
        EXPECT_EQ(rec.SetString(FID_AGENDA_DESCRIPTION, QStringLiteral("From elsewhere")), kDbOk);
        ASSERT_EQ(rec.Insert(), 0);
    }
    CloseDatabase();
    std::cout << "DONE" << std::endl;
}

TEST_F(AgendaDocTest, AnActivityAddedByAnotherProcessIsToldAtTheNextRefresh)
{
    AgendaDoc doc;
    int told = 0;
    QObject view;
    doc.AddChangeListener(&view, [&told](const QString&) { ++told; });
    EXPECT_FALSE(doc.OnNetworkRefresh());
    EXPECT_EQ(told, 0);

    QProcessEnvironment orders;
    orders.insert(kChildDirVar, m_dir.path());
    orders.insert(kChildTableVar, doc.GetVolume()->GetName());
    auto child = StartChildTest("AgendaDocChild.DISABLED_AddOneActivity", orders);
    ASSERT_TRUE(child->waitForFinished(60000));
    ASSERT_EQ(ChildLines(*child, "DONE").size(), 1u) << child->readAllStandardError().toStdString();

    EXPECT_TRUE(doc.OnNetworkRefresh());
    EXPECT_EQ(told, 1);
    EXPECT_FALSE(doc.OnNetworkRefresh());   // told once per change
    EXPECT_EQ(told, 1);
}

}  // namespace
