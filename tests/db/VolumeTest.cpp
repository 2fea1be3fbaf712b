// Volume: names and paths, opening (the blank-record rule, the structure
// test, the .UID rebuild, opening on a field's index), navigation, deleting
// records, renaming and deleting tables, and changes seen across processes.
#include "DbFixture.h"
#include "SampleTable.h"

#include "db/FieldDesc.h"
#include "db/LinkRemover.h"
#include "platform/dbengine/DbCursor.h"
#include "platform/dbengine/DbSession.h"
#include "platform/dbengine/DbSetupLock.h"
#include "util/ChildProcess.h"
#include "util/Date.h"
#include "util/Directories.h"
#include "util/Time.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QThread>

#include <iostream>
#include <thread>

namespace {

class VolumeTest : public DbFixture {};

// How many records the table file holds, read beside the layer.
std::int32_t RawCount(const QString& path)
{
    std::unique_ptr<DbCursor> cursor;
    if (GetDbHandle().OpenTable(path, 0, DbOpenMode::ReadOnly, DbShareMode::Shared, cursor) != kDbOk)
        return -1;
    std::int32_t count = -1;
    EXPECT_EQ(cursor->GetRecordCount(count), kDbOk);
    return count;
}

}  // namespace

TEST_F(VolumeTest, NamesBecomePaths)
{
    const QString dir = DataDir();
    struct Case { QString name; QString path; };
    const Case cases[] = {
        {"contacts", dir + "CONTACTS.DB"},
        {"contacts.txt", dir + "CONTACTS.DB"},
        {"Layout.db", dir + "LAYOUT.DB"},
        {"/srv/Shared/People.db", "/srv/Shared/People.db"},
        {"/srv/Shared/People.txt", "/srv/Shared/People.DB"},
        {"/srv/Shared.d/People", "/srv/Shared.d/People.DB"},
        {"./rel/Mixed", "./rel/Mixed.DB"},
    };
    for (const Case& c : cases) {
        Volume volume(c.name);
        EXPECT_EQ(volume.GetName(), c.path) << c.name.toStdString();
    }
    Volume volume("contacts");
    EXPECT_EQ(volume.GetFileName(), "CONTACTS.DB");
    EXPECT_EQ(volume.GetUidFilePath(), dir + "CONTACTS.UID");
    EXPECT_EQ(volume.GetBrowseStatePath(), GetStateDir() + "CONTACTS.BRW");
}

TEST_F(VolumeTest, ABareNameFindsItsFileInAnotherCase)
{
    SampleTable made(Path("Mixed.db"));
    ASSERT_TRUE(made.Open());
    ASSERT_EQ(made.Close(), kDbOk);
    SampleTable found("mixed");
    EXPECT_EQ(QFileInfo(found.GetName()).fileName(), "Mixed.db");
    EXPECT_TRUE(found.Open());
}

TEST_F(VolumeTest, ANewTableHoldsOneBlankRecordWithTodayNowAndANewId)
{
    SampleTable table;
    ASSERT_TRUE(table.Open());
    EXPECT_EQ(table.GetName(), DataDir() + "SAMPLE.DB");
    EXPECT_EQ(table.GetRecordCount(), 1);
    Record& rec = table.GetRecord();
    ASSERT_EQ(rec.Read(), kDbOk);
    EXPECT_EQ(rec.GetDate(SampleTable::kBorn), Date());
    EXPECT_FALSE(rec.IsBlank(SampleTable::kCalled));
    EXPECT_LE(SecondsFromNow(rec.GetTime(SampleTable::kCalled)), 120u);
    EXPECT_EQ(rec.GetUid(), 1);
    EXPECT_EQ(ReadCounter(table.GetUidFilePath()), 25);
    EXPECT_TRUE(m_boxes.boxes.isEmpty());
    // Reopened, a table that is not empty gets no second blank record.
    ASSERT_EQ(table.Close(), kDbOk);
    ASSERT_TRUE(table.Open());
    EXPECT_EQ(table.GetRecordCount(), 1);
}

TEST_F(VolumeTest, AForeignTableIsRefusedBeforeAnythingIsWritten)
{
    // Another kind of table under the sample's name, with its own counter file.
    Volume foreign(Path("SAMPLE.DB"));
    const char* names[] = {"Title", "Pages"};
    const char* codes[] = {"A40", "S"};
    ASSERT_EQ(foreign.CreateTable(names, codes, 2), kDbOk);
    WriteCounter(Path("SAMPLE.UID"), 7);

    SampleTable table(Path("SAMPLE.DB"));
    EXPECT_FALSE(table.Open());
    EXPECT_FALSE(table.IsOpen());
    ASSERT_EQ(m_boxes.boxes.size(), 1);
    EXPECT_EQ(m_boxes.LastText(), QString("The file \"%1\" is not a valid \"Sample\" file or is from a different "
                                          "version.").arg(Path("SAMPLE.DB")));
    EXPECT_EQ(RawCount(Path("SAMPLE.DB")), 0);
    std::vector<DbIndexDesc> indexes;
    ASSERT_EQ(GetDbHandle().GetTableIndexes(Path("SAMPLE.DB"), indexes), kDbOk);
    EXPECT_TRUE(indexes.empty());
    EXPECT_EQ(ReadCounter(Path("SAMPLE.UID")), 7);
    // Closed on failure: nothing keeps the file from being deleted.
    EXPECT_EQ(GetDbHandle().DeleteTable(Path("SAMPLE.DB")), kDbOk);
}

TEST_F(VolumeTest, AMissingUidFileIsRebuiltFromTheHighestId)
{
    SampleTable table;
    ASSERT_TRUE(table.Open());
    Record& rec = table.GetRecord();
    ASSERT_EQ(rec.Read(), kDbOk);
    ASSERT_EQ(rec.SetUid(40), kDbOk);
    ASSERT_EQ(rec.Modify(), kDbOk);
    ASSERT_EQ(table.Close(), kDbOk);
    ASSERT_TRUE(QFile::remove(table.GetUidFilePath()));

    ASSERT_TRUE(table.Open());
    EXPECT_EQ(ReadCounter(table.GetUidFilePath()), 65);
    rec.Init();
    ASSERT_EQ(rec.SetString(SampleTable::kName, "Next"), kDbOk);
    ASSERT_EQ(rec.Insert(), 0);
    EXPECT_EQ(rec.GetUid(), 41);
}

TEST_F(VolumeTest, OpeningOnAFieldWithoutIndexMakesTheIndexFirst)
{
    SampleTable table;
    ASSERT_TRUE(table.Open());
    EXPECT_FALSE(table.HasIndexFor(SampleTable::kCount));
    ASSERT_EQ(table.Close(), kDbOk);
    ASSERT_TRUE(table.Open(SampleTable::kCount));
    EXPECT_TRUE(table.HasIndexFor(SampleTable::kCount));
    EXPECT_FALSE(table.IsPrimaryKey());
    EXPECT_EQ(table.GetSortField(), SampleTable::kCount);
}

TEST_F(VolumeTest, OpeningMendsTheIdIndexAndStandsOnTheAskedKey)
{
    // The uid index gone, or left ordinary: the open makes it unique again and
    // still stands on the key it was asked for.
    struct Case { const char* name; bool bOrdinaryIndex; };
    const Case cases[] = {{"missing", false}, {"ordinary", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = Path(QString("MEND%1.DB").arg(c.bOrdinaryIndex));
        SampleTable table(path);
        ASSERT_TRUE(table.Open());
        ASSERT_EQ(table.Close(), kDbOk);
        ASSERT_EQ(GetDbHandle().DeleteIndex(path, SampleTable::kUid), kDbOk);
        if (c.bOrdinaryIndex) {
            DbIndexDesc ordinary;
            ordinary.fields = {SampleTable::kUid};
            ordinary.maintained = true;
            ordinary.name = "Uid";
            ASSERT_EQ(GetDbHandle().AddIndex(path, ordinary), kDbOk);
        }

        ASSERT_TRUE(table.Open(SampleTable::kCount));
        EXPECT_EQ(table.GetSortField(), SampleTable::kCount);
        EXPECT_EQ(table.GetRecordCount(), 1);
        std::vector<DbIndexDesc> indexes;
        ASSERT_EQ(GetDbHandle().GetTableIndexes(path, indexes), kDbOk);
        int uidIndexes = 0;
        for (const DbIndexDesc& index : indexes) {
            if (index.fields == std::vector<std::uint16_t>{SampleTable::kUid}) {
                ++uidIndexes;
                EXPECT_TRUE(index.unique);
            }
        }
        EXPECT_EQ(uidIndexes, 1);
        ASSERT_EQ(table.Close(), kDbOk);
        EXPECT_EQ(GetDbHandle().DeleteTable(path), kDbOk);
    }
}

TEST_F(VolumeTest, NavigationAtTheEndsIsQuietAndStays)
{
    SampleTable table;
    ASSERT_TRUE(table.Open());
    Record& rec = table.GetRecord();
    for (const char* name : {"Beta", "Alpha"}) {
        rec.Init();
        ASSERT_EQ(rec.SetString(SampleTable::kName, name), kDbOk);
        ASSERT_EQ(rec.Insert(), 0);
    }
    ASSERT_EQ(table.Last(), kDbOk);
    EXPECT_EQ(table.Next(), kDbErrEof);
    EXPECT_EQ(GnLastDbResult, kDbErrEof);
    ASSERT_EQ(rec.Read(), kDbOk);
    EXPECT_EQ(rec.GetString(SampleTable::kName), "Beta");
    EXPECT_EQ(table.GetSeqNo(), 3);
    ASSERT_EQ(table.First(), kDbOk);
    EXPECT_EQ(table.Prior(), kDbErrBof);
    EXPECT_EQ(table.GetSeqNo(), 1);
    EXPECT_EQ(table.GoToSeqNo(9), kDbErrEof);
    EXPECT_EQ(table.GetSeqNo(), 1);
    EXPECT_TRUE(m_boxes.boxes.isEmpty());
}

TEST_F(VolumeTest, DeletingTheOnlyRecordLeavesABlankOne)
{
    SampleTable table;
    ASSERT_TRUE(table.Open());
    Record& rec = table.GetRecord();
    ASSERT_EQ(rec.Read(), kDbOk);
    ASSERT_EQ(rec.SetString(SampleTable::kName, "Only"), kDbOk);
    ASSERT_EQ(rec.Modify(), kDbOk);
    ASSERT_EQ(table.DeleteRecord(), kDbOk);
    EXPECT_EQ(table.GetRecordCount(), 1);
    ASSERT_EQ(rec.Read(), kDbOk);
    EXPECT_EQ(rec.GetString(SampleTable::kName), "");
    EXPECT_EQ(rec.GetUid(), 2);

    // With more records the cursor goes on to the next one.
    for (const char* name : {"B", "C"}) {
        rec.Init();
        ASSERT_EQ(rec.SetString(SampleTable::kName, name), kDbOk);
        ASSERT_EQ(rec.Insert(), 0);
    }
    ASSERT_EQ(table.SeekString(SampleTable::kName, "B"), 0);
    ASSERT_EQ(table.DeleteRecord(), kDbOk);
    ASSERT_EQ(rec.Read(), kDbOk);
    EXPECT_EQ(rec.GetString(SampleTable::kName), "C");
    EXPECT_EQ(table.GetRecordCount(), 2);
}

namespace {

// Records the links it was asked to delete and whether the record was gone by then.
class RecordingLinkRemover final : public LinkRemover {
public:
    explicit RecordingLinkRemover(Volume& table) : m_table(table) {}
    void DeleteLinks(const QString& path, std::uint16_t viewType, std::int32_t uid) override
    {
        calls << QString("%1 %2 %3").arg(QFileInfo(path).fileName()).arg(viewType).arg(uid);
        Volume probe(m_table.GetName(), SampleTable::kUid);
        probe.Open();
        recordGone = probe.FindUid(uid) != 0;
    }
    QStringList calls;
    bool recordGone = false;

private:
    Volume& m_table;
    SeamScope<LinkRemover> m_scope{*this};
};

}  // namespace

TEST_F(VolumeTest, TheRecordIsDeletedBeforeItsLinks)
{
    SampleTable table;
    ASSERT_TRUE(table.Open());
    Record& rec = table.GetRecord();
    rec.Init();
    ASSERT_EQ(rec.SetString(SampleTable::kName, "Linked"), kDbOk);
    ASSERT_EQ(rec.Insert(), 0);
    const std::int32_t uid = rec.GetUid();
    RecordingLinkRemover links(table);
    ASSERT_EQ(table.FindUid(uid), 0);
    ASSERT_EQ(table.DeleteRecord(), kDbOk);
    EXPECT_EQ(links.calls, QStringList{QString("SAMPLE.DB 6 %1").arg(uid)});
    EXPECT_TRUE(links.recordGone);
}

TEST_F(VolumeTest, RenameCarriesTheCompanionsAndDeleteRemovesThem)
{
    SampleTable table;
    ASSERT_TRUE(table.Open());
    WriteCounter(table.GetBrowseStatePath(), 1);   // any browse state
    ASSERT_EQ(table.RenameTable("renamed"), kDbOk);
    EXPECT_EQ(table.GetName(), DataDir() + "RENAMED.DB");
    EXPECT_TRUE(table.IsOpen());
    EXPECT_TRUE(QFileInfo::exists(DataDir() + "RENAMED.UID"));
    EXPECT_FALSE(QFileInfo::exists(DataDir() + "SAMPLE.UID"));
    EXPECT_TRUE(QFileInfo::exists(GetStateDir() + "RENAMED.BRW"));
    EXPECT_FALSE(QFileInfo::exists(GetStateDir() + "SAMPLE.BRW"));

    ASSERT_EQ(table.DeleteTable(), kDbOk);
    EXPECT_FALSE(table.IsOpen());
    EXPECT_FALSE(QFileInfo::exists(DataDir() + "RENAMED.DB"));
    EXPECT_FALSE(QFileInfo::exists(DataDir() + "RENAMED.UID"));
    EXPECT_FALSE(QFileInfo::exists(GetStateDir() + "RENAMED.BRW"));
}

// The counter file goes with the name: after a rename, and after an open as
// another table, every block of ids comes from NAME.UID of the name now set.
TEST_F(VolumeTest, AfterANameChangeTheIdsComeFromTheCounterOfTheNewName)
{
    const auto insert = [](Volume& table, int n) {
        Record& rec = table.GetRecord();
        for (int i = 0; i < n; ++i) {
            rec.Init();
            ASSERT_EQ(rec.SetString(SampleTable::kName, QString("Row %1").arg(i)), kDbOk);
            ASSERT_EQ(rec.Insert(), 0);
        }
    };
    SampleTable table;
    ASSERT_TRUE(table.Open());   // the blank record takes id 1 of the block 1..25
    insert(table, 1);
    ASSERT_EQ(table.RenameTable("renamed"), kDbOk);
    insert(table, 60);           // ids 3..62: the blocks up to 75
    EXPECT_EQ(table.GetRecord().GetUid(), 62);
    EXPECT_EQ(ReadCounter(DataDir() + "RENAMED.UID"), 75);
    EXPECT_FALSE(QFileInfo::exists(DataDir() + "SAMPLE.UID"));

    ASSERT_EQ(table.Close(), kDbOk);
    ASSERT_TRUE(table.OpenAs("other", SampleTable::kUid, SampleTable::kNotes));
    insert(table, 30);           // after its blank record: ids 2..31, the blocks up to 50
    EXPECT_EQ(table.GetRecord().GetUid(), 31);
    EXPECT_EQ(ReadCounter(DataDir() + "OTHER.UID"), 50);
    EXPECT_EQ(ReadCounter(DataDir() + "RENAMED.UID"), 75);
    EXPECT_FALSE(QFileInfo::exists(DataDir() + "SAMPLE.UID"));
}

TEST_F(VolumeTest, ADirectoryOfTheTableNameIsRefused)
{
    ASSERT_TRUE(QDir(m_dir.path()).mkdir("FOLDER.DB"));
    SampleTable table("folder");
    EXPECT_FALSE(table.Open());
    EXPECT_TRUE(m_boxes.LastText().startsWith("Sorry!  Filename \""));
}

// Child: inserts one record into the sample table of the parent's directory.
TEST(VolumeChild, DISABLED_InsertOne)
{
    FakeProfile profile;
    RecordingMessageBoxes boxes;
    ASSERT_TRUE(OpenChildSession());
    {
        SampleTable table;
        ASSERT_TRUE(table.Open());
        Record& rec = table.GetRecord();
        rec.Init();
        ASSERT_EQ(rec.SetString(SampleTable::kName, "From the child"), kDbOk);
        ASSERT_EQ(rec.Insert(), 0);
    }
    CloseDatabase();
    std::cout << "DONE" << std::endl;
}

TEST_F(VolumeTest, AChangeByAnotherProcessIsSeenOnce)
{
    SampleTable table;
    ASSERT_TRUE(table.Open());
    EXPECT_FALSE(table.HasChanged());

    QProcessEnvironment orders;
    orders.insert(kChildDirVar, m_dir.path());
    auto child = StartChildTest("VolumeChild.DISABLED_InsertOne", orders);
    ASSERT_TRUE(child->waitForFinished(60000));
    ASSERT_EQ(ChildLines(*child, "DONE").size(), 1);

    EXPECT_TRUE(table.HasChanged());
    EXPECT_FALSE(table.HasChanged());
    ASSERT_EQ(table.Refresh(), kDbOk);
    EXPECT_EQ(table.GetRecordCount(), 2);
}

TEST_F(VolumeTest, AKeySearchAfterAnotherProcesssChangeFindsTheTableAsItIsNow)
{
    // The search and the row number it stands on take in a record another
    // process added before it (sorting first, so every row moves by one),
    // whether the search brings the record along or only its position.
    SampleTable table;
    ASSERT_TRUE(table.Open());
    Record& rec = table.GetRecord();
    ASSERT_EQ(table.First(), kDbOk);
    ASSERT_EQ(rec.Read(), kDbOk);
    ASSERT_EQ(rec.SetString(SampleTable::kName, "Gary"), kDbOk);
    ASSERT_EQ(rec.Modify(), kDbOk);
    rec.Clear();
    ASSERT_EQ(rec.SetString(SampleTable::kName, "Hill"), kDbOk);
    ASSERT_EQ(rec.Insert(), 0);
    Record key(table);
    ASSERT_EQ(key.SetString(SampleTable::kName, "Hill"), kDbOk);
    ASSERT_EQ(table.SeekKey(key, 1), 0);
    ASSERT_EQ(table.GetSeqNo(), 2);

    QProcessEnvironment orders;
    orders.insert(kChildDirVar, m_dir.path());
    auto child = StartChildTest("VolumeChild.DISABLED_InsertOne", orders);
    ASSERT_TRUE(child->waitForFinished(60000));
    ASSERT_EQ(ChildLines(*child, "DONE").size(), 1);

    const struct {
        const char* key;
        DbKeyRead read;
        const char* found;
        std::int32_t seqNo;
    } cases[] = {
        {"Hill", DbKeyRead::PositionOnly, "Hill", 3}, {"Fr", DbKeyRead::PositionOnly, "From the child", 1},
        {"Gary", DbKeyRead::Record, "Gary", 2},       {"Fr", DbKeyRead::Record, "From the child", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.key << (c.read == DbKeyRead::Record ? " with the record" : ""));
        ASSERT_EQ(key.SetString(SampleTable::kName, c.key), kDbOk);
        ASSERT_EQ(table.SeekKey(key, 1, DbSearchCond::GreaterEqual, c.read), 0);
        EXPECT_EQ(table.GetSeqNo(), c.seqNo);
        EXPECT_EQ(table.GetRecordCount(), 3);
        ASSERT_EQ(rec.Read(), kDbOk);
        EXPECT_EQ(rec.GetString(SampleTable::kName), c.found);
    }
}

TEST_F(VolumeTest, AnotherUsersChangeSurvivesTheHoldersOwnNavigation)
{
    SampleTable holder;
    ASSERT_TRUE(holder.Open());
    SampleTable other;
    ASSERT_TRUE(other.Open());
    EXPECT_FALSE(holder.HasChanged());
    Record& rec = other.GetRecord();
    rec.Init();
    ASSERT_EQ(rec.SetString(SampleTable::kName, "Other"), kDbOk);
    ASSERT_EQ(rec.Insert(), 0);
    // The view scrolls before its refresh timer asks.
    ASSERT_EQ(holder.Refresh(), kDbOk);
    ASSERT_EQ(holder.First(), kDbOk);
    ASSERT_EQ(holder.Next(), kDbOk);
    ASSERT_EQ(holder.Last(), kDbOk);
    EXPECT_TRUE(holder.HasChanged());
    EXPECT_FALSE(holder.HasChanged());
}

// Child: waits for the parent's word (a file appearing), then opens the
// sample table, which may not exist yet, and says whether that worked.
TEST(VolumeChild, DISABLED_OpenWhenTold)
{
    FakeProfile profile;
    RecordingMessageBoxes boxes;
    ASSERT_TRUE(OpenChildSession());
    const QString go = qEnvironmentVariable("TESSARY_DB_TEST_GO");
    for (int i = 0; i < 6000 && !QFileInfo::exists(go); ++i)
        QThread::msleep(5);
    bool opened = false;
    {
        SampleTable table;
        opened = table.Open();
        if (opened)
            std::cout << "COUNT " << table.GetRecordCount() << std::endl;
    }
    for (const auto& box : boxes.boxes)
        std::cout << "BOX " << box.text.toStdString() << std::endl;
    CloseDatabase();
    std::cout << (opened ? "OPENED" : "REFUSED") << std::endl;
}

TEST_F(VolumeTest, UsersOpeningAMissingTableAtOnceAllGetIt)
{
    constexpr int kUsers = 6;
    const QString go = m_dir.filePath("GO");
    std::vector<std::unique_ptr<QProcess>> children;
    for (int i = 0; i < kUsers; ++i) {
        QProcessEnvironment orders;
        orders.insert(kChildDirVar, m_dir.path());
        orders.insert("TESSARY_DB_TEST_GO", go);
        children.push_back(StartChildTest("VolumeChild.DISABLED_OpenWhenTold", orders));
    }
    for (auto& child : children)
        ASSERT_TRUE(child->waitForStarted(60000));
    QThread::msleep(300);   // every child is waiting for the word
    QFile(go).open(QIODevice::WriteOnly);
    for (auto& child : children) {
        ASSERT_TRUE(child->waitForFinished(60000));
        const QString out = QString::fromUtf8(child->readAllStandardOutput());
        EXPECT_TRUE(out.contains("OPENED")) << out.toStdString();
        EXPECT_TRUE(out.contains("COUNT 1")) << out.toStdString();   // one blank record in all
    }
    SampleTable table;
    ASSERT_TRUE(table.Open());
    EXPECT_EQ(table.GetRecordCount(), 1);
}

// Child: makes the sample table anew when told to, then holds its setup
// lock until the parent's word (a file appearing).
TEST(VolumeChild, DISABLED_HoldTheSetup)
{
    FakeProfile profile;
    RecordingMessageBoxes boxes;
    ASSERT_TRUE(OpenChildSession());
    SampleTable table;
    if (qEnvironmentVariableIsSet("TESSARY_DB_TEST_REMAKE")) {
        ASSERT_EQ(table.DeleteTable(), kDbOk);
        ASSERT_TRUE(table.Open());
        ASSERT_EQ(table.Close(), kDbOk);
    }
    {
        DbSetupLock setup;
        ASSERT_EQ(setup.Take(GetDbHandle(), table.GetName(), std::chrono::milliseconds(1000)), kDbOk);
        std::cout << "HOLDING" << std::endl;
        const QString go = qEnvironmentVariable("TESSARY_DB_TEST_GO");
        for (int i = 0; i < 12000 && !QFileInfo::exists(go); ++i)
            QThread::msleep(5);
    }
    CloseDatabase();
    std::cout << "DONE" << std::endl;
}

// Between two opens of this process another one takes the setup lock, on
// the table as it was or on one it made anew: the next open's setup waits
// for it, although this process kept its lock file's descriptor.
TEST_F(VolumeTest, TheSetupLockOfAnotherProcessHoldsTheNextOpenBack)
{
    for (const bool remake : {false, true}) {
        SCOPED_TRACE(remake ? "made anew" : "as it was");
        SampleTable table;
        ASSERT_TRUE(table.Open());
        ASSERT_EQ(table.Close(), kDbOk);
        const QString go = m_dir.filePath(remake ? "GO-REMADE" : "GO");
        QProcessEnvironment orders;
        orders.insert(kChildDirVar, m_dir.path());
        orders.insert("TESSARY_DB_TEST_GO", go);
        if (remake)
            orders.insert("TESSARY_DB_TEST_REMAKE", "1");
        auto child = StartChildTest("VolumeChild.DISABLED_HoldTheSetup", orders);
        QString heard;
        while (!heard.contains("HOLDING") && child->waitForReadyRead(60000))
            heard += QString::fromUtf8(child->readAllStandardOutput());
        ASSERT_TRUE(heard.contains("HOLDING")) << child->readAllStandardError().toStdString();
        DbSetupLock setup;
        EXPECT_EQ(setup.Take(GetDbHandle(), table.GetName(), std::chrono::milliseconds(200)), kDbErrTableLocked);
        QFile(go).open(QIODevice::WriteOnly);
        ASSERT_TRUE(child->waitForFinished(60000));
        EXPECT_EQ(setup.Take(GetDbHandle(), table.GetName(), std::chrono::milliseconds(200)), kDbOk);
        setup.Release();
        ASSERT_TRUE(table.Open());
        EXPECT_EQ(table.GetRecordCount(), 1);
    }
}

// While another process sets the table up (holds its setup lock), an open
// of the table that lacks nothing goes ahead; one that lacks its counter
// file waits for that process and then finds the table whole.
TEST_F(VolumeTest, OnlyAnOpenThatMustMakeSomethingWaitsForAnotherProcesssSetup)
{
    SampleTable table;
    ASSERT_TRUE(table.Open());
    ASSERT_EQ(table.Close(), kDbOk);
    const QString go = m_dir.filePath("GO");
    QProcessEnvironment orders;
    orders.insert(kChildDirVar, m_dir.path());
    orders.insert("TESSARY_DB_TEST_GO", go);
    auto child = StartChildTest("VolumeChild.DISABLED_HoldTheSetup", orders);
    QString heard;
    while (!heard.contains("HOLDING") && child->waitForReadyRead(60000))
        heard += QString::fromUtf8(child->readAllStandardOutput());
    ASSERT_TRUE(heard.contains("HOLDING")) << child->readAllStandardError().toStdString();

    ASSERT_TRUE(table.Open());
    EXPECT_FALSE(QFileInfo::exists(go));   // opened while the other still held the lock
    EXPECT_EQ(table.GetRecordCount(), 1);
    ASSERT_EQ(table.Close(), kDbOk);

    ASSERT_TRUE(QFile::remove(table.GetUidFilePath()));
    // The word comes from beside the open, which cannot give it while it waits.
    std::thread word([&go] {
        QThread::msleep(300);
        QFile(go).open(QIODevice::WriteOnly);
    });
    const bool opened = table.Open();
    const bool afterWord = QFileInfo::exists(go);
    word.join();
    EXPECT_TRUE(opened);
    EXPECT_TRUE(afterWord);   // the open waited for the other process's set-up
    EXPECT_TRUE(QFileInfo(table.GetUidFilePath()).size() >= 4);
    ASSERT_TRUE(child->waitForFinished(60000));
}

TEST_F(VolumeTest, ATableStillOpenElsewhereKeepsItsCompanionsWhenTheDeleteIsRefused)
{
    SampleTable holder;
    ASSERT_TRUE(holder.Open());
    SampleTable deleter;
    const QString uid = deleter.GetUidFilePath();
    ASSERT_TRUE(QFileInfo::exists(uid));
    EXPECT_EQ(deleter.DeleteTable(), kDbErrTableInUse);
    EXPECT_TRUE(QFileInfo::exists(uid));
    ASSERT_EQ(holder.Close(), kDbOk);
    EXPECT_EQ(deleter.DeleteTable(), kDbOk);
    EXPECT_FALSE(QFileInfo::exists(uid));
    EXPECT_FALSE(deleter.TableExists());
}

// The open table answers index questions from the list it read at the open;
// an index another user adds afterwards must still be found, also while the
// holder is in the middle of a walk over its records.
TEST_F(VolumeTest, AnIndexAnotherUserAddsWhileTheTableIsOpenIsFound)
{
    SampleTable holder;
    ASSERT_TRUE(holder.Open());
    Record& rec = holder.GetRecord();
    for (const char* name : {"Berg", "Adler", "Cole"}) {
        rec.Init();
        ASSERT_EQ(rec.SetString(SampleTable::kName, name), kDbOk);
        ASSERT_EQ(rec.Insert(), 0);
    }
    const std::uint16_t city[] = {SampleTable::kCity, SampleTable::kName};
    ASSERT_EQ(holder.IndexIdForKey(SampleTable::kCount), 0);
    ASSERT_EQ(holder.FindIndex(city, 2), 0);
    EXPECT_EQ(holder.IndexIdForKey(SampleTable::kUid), SampleTable::kUid);   // read at the open

    // The holder stands inside a walk: its connection may read an old snapshot.
    ASSERT_EQ(holder.First(), kDbOk);
    ASSERT_EQ(rec.Read(), kDbOk);
    ASSERT_EQ(holder.Next(), kDbOk);
    ASSERT_EQ(rec.Read(), kDbOk);

    DbIndexDesc count;
    count.fields = {SampleTable::kCount};
    count.name = "Count";
    DbIndexDesc composite;
    composite.fields = {SampleTable::kCity, SampleTable::kName};
    composite.caseInsensitive = true;
    composite.name = "City";
    std::uint16_t compositeId = 0;
    ASSERT_EQ(GetDbHandle().AddIndex(holder.GetName(), count), kDbOk);
    ASSERT_EQ(GetDbHandle().AddIndex(holder.GetName(), composite, &compositeId), kDbOk);

    EXPECT_EQ(holder.IndexIdForKey(SampleTable::kCount), SampleTable::kCount);
    EXPECT_EQ(holder.FindIndex(city, 2), compositeId);
    EXPECT_EQ(holder.IndexIdForKey(SampleTable::kCity), compositeId);
    EXPECT_EQ(holder.IndexIdForKey(SampleTable::kUid), SampleTable::kUid);
    ASSERT_EQ(holder.SwitchToIndex(compositeId), kDbOk);
    EXPECT_EQ(holder.GetCurrentIndex(), compositeId);

    // An index the holder adds itself and one it deletes are known at once.
    ASSERT_EQ(holder.AddFieldIndex(SampleTable::kTotal, kIndexSecondary), kDbOk);
    EXPECT_EQ(holder.IndexIdForKey(SampleTable::kTotal), SampleTable::kTotal);
    ASSERT_EQ(holder.DeleteIndex(SampleTable::kCount), kDbOk);
    EXPECT_EQ(holder.IndexIdForKey(SampleTable::kCount), 0);
    EXPECT_TRUE(holder.IsOpen());
}

// Closed, the table's indexes may go: a volume reopened after another user
// deleted one does not answer from what it knew before.
TEST_F(VolumeTest, AnIndexDeletedWhileTheTableWasClosedIsGone)
{
    SampleTable table;
    ASSERT_TRUE(table.Open(SampleTable::kCount));
    ASSERT_EQ(table.IndexIdForKey(SampleTable::kCount), SampleTable::kCount);
    ASSERT_EQ(table.Close(), kDbOk);
    ASSERT_EQ(GetDbHandle().DeleteIndex(table.GetName(), SampleTable::kCount), kDbOk);
    EXPECT_EQ(table.IndexIdForKey(SampleTable::kCount), 0);
    ASSERT_TRUE(table.Open());
    EXPECT_EQ(table.IndexIdForKey(SampleTable::kCount), 0);
}
