// The -i conversion of a previous version's data directory, on a small old
// directory written here: old phone-book tables have the first 60 of
// today's 80 contact fields. A missing fixed table is passed over, a folder
// table in another directory is asked about once and converted where it
// lies (a No leaves it untouched), and the calendar becomes "Main" once.
#include "FoldersFixture.h"

#include "app/PreviousVersion.h"
#include "folders/FolderPoolRec.h"
#include "folders/FolderPoolVol.h"
#include "modules/contacts/ContactFields.h"
#include "modules/contacts/ContactVol.h"
#include "modules/documents/FileMgtVol.h"
#include "modules/todos/TodosFields.h"
#include "modules/todos/TodosVol.h"
#include "platform/dbengine/DbSession.h"
#include "support/FakeClock.h"
#include "support/OldContactTable.h"

#include <QDir>

namespace {

class PreviousVersionTest : public FoldersFixture {
protected:
    void SetUp() override
    {
        FoldersFixture::SetUp();
        ASSERT_TRUE(QDir().mkpath(Path(QStringLiteral("old"))));
        ASSERT_TRUE(QDir().mkpath(Path(QStringLiteral("shared"))));
        m_oldDir = Path(QStringLiteral("old")) + QLatin1Char('/');
        // Today's contact fields, from a table made the way the program makes it.
        {
            ContactVol model(Path(QStringLiteral("MODEL")));
            ASSERT_TRUE(model.Open());
            ASSERT_EQ(model.Close(), kDbOk);
        }
        ASSERT_EQ(GetDbHandle().GetTableFields(Path(QStringLiteral("MODEL")) + GetTableExtension(), m_fields), kDbOk);
        ASSERT_EQ(m_fields.size(), 80u);
    }
    // An old to-do list table: today's to-do fields without the recurrence
    // (the last four), one to-do per description.
    void WriteOldTodos(const QString& path, const QStringList& descriptions)
    {
        std::vector<DbFieldDesc> fields;
        {
            TodosVol model(Path(QStringLiteral("TODOMODEL")));
            ASSERT_TRUE(model.Open());
            ASSERT_EQ(model.Close(), kDbOk);
        }
        ASSERT_EQ(GetDbHandle().GetTableFields(Path(QStringLiteral("TODOMODEL")) + GetTableExtension(), fields), kDbOk);
        ASSERT_EQ(fields.size(), std::size_t(TODOS_FIELD_COUNT));
        fields.resize(fields.size() - 4);
        ASSERT_EQ(GetDbHandle().CreateTable(path + GetTableExtension(), fields), kDbOk);
        Volume table(path);
        ASSERT_TRUE(table.Open());
        for (qsizetype i = 0; i < descriptions.size(); ++i) {
            Record& rec = table.GetRecord();
            rec.Init();
            ASSERT_EQ(rec.SetString(FID_TODOS_DESCRIPTION, descriptions[i]), kDbOk);
            ASSERT_EQ(rec.SetLong(FID_TODOS_UID, 200 + static_cast<std::int32_t>(i)), kDbOk);
            ASSERT_EQ(rec.Insert(false), 0);
        }
        ASSERT_EQ(table.Close(), kDbOk);
    }
    // The to-dos' descriptions of a table in its order, with its field count.
    std::pair<int, QStringList> TodoTexts(const QString& path)
    {
        std::vector<DbFieldDesc> fields;
        if (GetDbHandle().GetTableFields(path + GetTableExtension(), fields) != kDbOk)
            return {-1, {}};
        Volume table(path);
        if (!table.Open())
            return {-1, {}};
        QStringList texts;
        Record& rec = table.GetRecord();
        for (DbResult r = table.First(); r == kDbOk; r = table.Next())
            if (rec.Read() == kDbOk && !rec.GetString(FID_TODOS_DESCRIPTION).isEmpty())
                texts << rec.GetString(FID_TODOS_DESCRIPTION);
        (void)table.Close();
        texts.sort();
        return {static_cast<int>(fields.size()), texts};
    }
    // An old phone-book table with the names as its records.
    void WriteOldContacts(const QString& path, const QStringList& lastNames)
    {
        ASSERT_TRUE(WriteOldContactTable(path, m_fields, lastNames));
    }
    // A folder record as the import of the old LISTMAN leaves it: the record
    // alone, its table as the old version left it.
    void AddOldFolder(std::int16_t viewType, const QString& name, const QString& file)
    {
        QString poolPath;
        {
            FolderPoolVol pool;
            ASSERT_TRUE(pool.Open());
            poolPath = pool.GetName();
            ASSERT_EQ(pool.Close(), kDbOk);
        }
        Volume raw(poolPath);
        ASSERT_TRUE(raw.Open());
        Record& rec = raw.GetRecord();
        rec.Init();
        ASSERT_EQ(rec.SetString(FolderPoolVol::kName, name), kDbOk);
        ASSERT_EQ(rec.SetShort(FolderPoolVol::kViewType, viewType), kDbOk);
        ASSERT_EQ(rec.SetString(FolderPoolVol::kFileName, file), kDbOk);
        ASSERT_EQ(rec.SetLong(FolderPoolVol::kUid, 9000 + ++m_folders), kDbOk);
        ASSERT_EQ(rec.Insert(false), 0);
        ASSERT_EQ(raw.Close(), kDbOk);
    }
    // Field count and record count of a table; -1 when it cannot be read.
    std::pair<int, int> Shape(const QString& path)
    {
        std::vector<DbFieldDesc> fields;
        if (GetDbHandle().GetTableFields(path + GetTableExtension(), fields) != kDbOk)
            return {-1, -1};
        Volume table(path);
        if (!table.Open())
            return {-1, -1};
        const int count = static_cast<int>(table.GetRecordCount());

        (void)table.Close();
        return {static_cast<int>(fields.size()), count};
    }
    int CountMainCalendars()
    {
        FolderPoolVol pool;
        EXPECT_TRUE(pool.Open());
        int n = 0;
        Record& rec = pool.GetRecord();
        for (DbResult r = pool.First(); r == kDbOk; r = pool.Next())
            if (rec.Read() == kDbOk && rec.GetShort(FolderPoolVol::kViewType) == 3
                && rec.GetString(FolderPoolVol::kName) == QStringLiteral("Main")
                && rec.GetString(FolderPoolVol::kFileName) == QStringLiteral("AGENDA"))
                ++n;
        EXPECT_EQ(pool.Close(), kDbOk);
        return n;
    }
    QStringList LeftOvers(const QString& dir) const
    {
        return QDir(dir).entryList({QStringLiteral("~_*")}, QDir::Files);
    }

    FakeClock m_clock{QDateTime(QDate(2026, 12, 19), QTime(10, 30))};
    QString m_oldDir;
    std::vector<DbFieldDesc> m_fields;
    int m_folders = 0;
};

TEST_F(PreviousVersionTest, ConvertsTheFoldersAndAsksOnceForATableElsewhere)
{
    {
        FileMgtVol documents(m_oldDir + QStringLiteral("FILEMGT"));   // no SPEEDIAL.DB beside it
        ASSERT_TRUE(documents.Open());
        ASSERT_EQ(documents.Close(), kDbOk);
    }
    WriteOldContacts(m_oldDir + QStringLiteral("OLDBOOK"), {QStringLiteral("Adams"), QStringLiteral("Brown")});
    const QString shared = Path(QStringLiteral("shared/SHARED"));
    WriteOldContacts(shared, {QStringLiteral("Clark")});
    // Every record comes along (an old table's first open gave it a blank one too).
    const int oldBook = Shape(m_oldDir + QStringLiteral("OLDBOOK")).second;
    const int oldShared = Shape(shared).second;
    ASSERT_GE(oldBook, 2);
    AddOldFolder(0, QStringLiteral("Old Book"), QStringLiteral("OLDBOOK"));
    AddOldFolder(0, QStringLiteral("Shared"), shared);
    AddOldFolder(0, QStringLiteral("Current"), Path(QStringLiteral("MODEL")));   // today's format: no question
    AddOldFolder(0, QStringLiteral("Gone"), QStringLiteral("NOSUCH"));
    m_boxes.answers = {IDYES};

    ASSERT_TRUE(ConvertPreviousVersion(m_oldDir));
    EXPECT_EQ(CountBoxes(QStringLiteral("File \"")), 1);
    EXPECT_EQ(Shape(Path(QStringLiteral("OLDBOOK"))), std::make_pair(80, oldBook));
    EXPECT_EQ(Shape(shared), std::make_pair(80, oldShared));
    EXPECT_TRUE(LeftOvers(Path(QStringLiteral("shared"))).isEmpty());
    EXPECT_EQ(Shape(Path(QStringLiteral("FILEMGT"))).first > 0, true);
    EXPECT_EQ(CountMainCalendars(), 1);

    // Converting again adds no second Main.
    m_boxes.answers = {IDYES};
    ASSERT_TRUE(ConvertPreviousVersion(m_oldDir));
    EXPECT_EQ(CountMainCalendars(), 1);
}

TEST_F(PreviousVersionTest, ANoLeavesTheTableElsewhereAsItWas)
{
    const QString shared = Path(QStringLiteral("shared/SHARED"));
    WriteOldContacts(shared, {QStringLiteral("Clark")});
    const std::pair<int, int> before = Shape(shared);
    ASSERT_EQ(before.first, 60);
    AddOldFolder(0, QStringLiteral("Shared"), shared);
    m_boxes.answers = {IDNO};
    EXPECT_FALSE(ConvertPreviousVersion(m_oldDir));
    EXPECT_EQ(Shape(shared), before);
    EXPECT_TRUE(LeftOvers(Path(QStringLiteral("shared"))).isEmpty());
    EXPECT_EQ(CountMainCalendars(), 0);
}

TEST_F(PreviousVersionTest, ToDoListsAreConvertedLikeThePhoneBooks)
{
    WriteOldTodos(m_oldDir + QStringLiteral("OLDTODO"), {QStringLiteral("Call Ann"), QStringLiteral("Pay rent")});
    const QString shared = Path(QStringLiteral("shared/TEAMTODO"));
    WriteOldTodos(shared, {QStringLiteral("Team lunch")});
    AddOldFolder(1, QStringLiteral("Mine"), QStringLiteral("OLDTODO"));
    AddOldFolder(1, QStringLiteral("Team"), shared);
    AddOldFolder(1, QStringLiteral("Current"), Path(QStringLiteral("TODOMODEL")));   // today's format: no question
    m_boxes.answers = {IDYES};

    ASSERT_TRUE(ConvertPreviousVersion(m_oldDir));
    EXPECT_EQ(CountBoxes(QStringLiteral("File \"")), 1);
    const int today = TODOS_FIELD_COUNT;
    EXPECT_EQ(TodoTexts(Path(QStringLiteral("OLDTODO"))),
              std::make_pair(today, QStringList{QStringLiteral("Call Ann"), QStringLiteral("Pay rent")}));
    EXPECT_EQ(TodoTexts(shared), std::make_pair(today, QStringList{QStringLiteral("Team lunch")}));
    EXPECT_TRUE(LeftOvers(Path(QStringLiteral("shared"))).isEmpty());
    EXPECT_EQ(TodoTexts(m_oldDir + QStringLiteral("OLDTODO")).first, today - 4);   // the old directory as it was
}

}  // namespace
