// The folder pool: finding and adding folders, their file names (never
// shared, never outside the data directory) and their deletion.
#include "FoldersFixture.h"

#include "folders/FolderPoolLease.h"
#include "folders/FolderPoolRec.h"
#include "folders/FolderPoolVol.h"
#include "folders/FolderVol.h"
#include "support/FakeClock.h"
#include "util/Profile.h"
#include "util/ChildProcess.h"
#include "platform/dbengine/DbSession.h"

#include <iostream>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

namespace {

// Each test works on a pool of its own, opened once the base fixture is set up. Tests that need
// what another user or a new reader would see open a second FolderPoolVol beside it.
class FolderPoolTest : public FoldersFixture {
protected:
    void SetUp() override
    {
        FoldersFixture::SetUp();
        m_pool = std::make_unique<FolderPoolVol>();
        // A fatal failure in SetUp makes GoogleTest skip the test body, so the tests use m_pool
        // without checking it.
        ASSERT_TRUE(m_pool->Open());
    }
    void TearDown() override
    {
        // The pool goes before the base tears down what it was opened on; left to the member's
        // destructor, it would outlive that teardown.
        m_pool.reset();
        FoldersFixture::TearDown();
    }
    // Returns the uid the record holds after the insert. The checks are EXPECT because ASSERT can
    // only stand in a function returning void, so a failed insert is reported but the test goes on
    // with whatever uid is there.
    std::int32_t AddFolder(const QString& name, std::int16_t viewType, const QString& file = QString())
    {
        FolderPoolRec rec(*m_pool);
        rec.Clear();
        EXPECT_EQ(rec.SetString(FolderPoolVol::kName, name), kDbOk);
        EXPECT_EQ(rec.SetShort(FolderPoolVol::kViewType, viewType), kDbOk);
        // Without a file name the field stays as Clear left it, and GetFolderFile makes a name
        // later. Several tests rely on that.
        if (!file.isEmpty()) {
            EXPECT_EQ(rec.SetString(FolderPoolVol::kFileName, file), kDbOk);
        }
        EXPECT_EQ(rec.Insert(false), 0);
        return rec.GetUid();
    }
    // Makes the folder's table and its companions exist.
    void MakeTable(const QString& file)
    {
        // A failed ASSERT here leaves only this helper, not the calling test. The table is closed
        // again, so this process does not hold the file when a test deletes or reopens it.
        FolderVol table(file);
        ASSERT_TRUE(table.Open());
        ASSERT_EQ(table.Close(), kDbOk);
    }

    FakeClock m_clock;
    // Made once the data directory is known.
    std::unique_ptr<FolderPoolVol> m_pool;
};

}  // namespace

TEST_F(FolderPoolTest, TheFirstPhoneBookFolderIsUnknownWithAContactFileName)
{
    // The test adds no folder itself. Uid 0 finds none, so the record read below is the one this
    // call puts into the pool.
    const QString file = GetFolderFile(*m_pool, 0, 0);
    EXPECT_TRUE(QFileInfo(file).fileName().startsWith(QLatin1String("CO"))) << file.toStdString();
    EXPECT_TRUE(file.endsWith(QLatin1String(".DB")));
    FolderPoolRec rec(*m_pool);
    ASSERT_EQ(m_pool->First(), kDbOk);
    ASSERT_EQ(rec.Read(), kDbOk);
    EXPECT_EQ(rec.GetString(FolderPoolVol::kName), QStringLiteral("Unknown"));
    EXPECT_EQ(rec.GetShort(FolderPoolVol::kViewType), 0);
    EXPECT_EQ(rec.GetShort(FolderPoolVol::kUseDefaultLabels), 1);
}

TEST_F(FolderPoolTest, AFolderWithoutNameIsNamedUnknownWhenFoundByKind)
{
    const std::int32_t uid = AddFolder(QString(), 1);
    // Uid 999 belongs to no folder, so the search falls back on the first folder of kind 1, the
    // nameless one.
    EXPECT_EQ(FindOrAddFolder(999, 1, *m_pool), uid);
    FolderPoolRec rec(*m_pool);
    // The record is looked up and read again, which shows that the name was written to the pool
    // and not just made up for the caller.
    ASSERT_EQ(m_pool->FindUid(uid), 0);
    ASSERT_EQ(rec.Read(), kDbOk);
    EXPECT_EQ(rec.GetString(FolderPoolVol::kName), QStringLiteral("Unknown"));
}

TEST_F(FolderPoolTest, AUidOfAnotherKindGivesTheKindsFirstFolder)
{
    const std::int32_t todo = AddFolder(QStringLiteral("Jobs"), 1);
    const std::int32_t phone = AddFolder(QStringLiteral("Friends"), 0);
    // The uid exists but is of kind 0; asked for kind 1, the call gives the kind 1 folder. The
    // next line asks with the matching kind and gets the folder itself.
    EXPECT_EQ(FindOrAddFolder(phone, 1, *m_pool), todo);
    EXPECT_EQ(FindOrAddFolder(phone, 0, *m_pool), phone);
}

// A folder noted by its key, as the pane's list notes the folders it read, is
// found as its uid finds it, without leaving the pool's primary order, and
// still when another user renamed or deleted it after the note.
TEST_F(FolderPoolTest, ANotedFolderIsFoundAsItsUidFindsIt)
{
    const std::int32_t friends = AddFolder(QStringLiteral("Friends"), 0);
    const std::int32_t work = AddFolder(QStringLiteral("Work"), 0);
    const std::int32_t jobs = AddFolder(QStringLiteral("Jobs"), 1);
    const std::int32_t gone = AddFolder(QStringLiteral("Gone"), 0);
    FolderPoolRec rec(*m_pool);
    for (DbResult r = m_pool->First(); r == kDbOk; r = m_pool->Next()) {
        ASSERT_EQ(rec.Read(), kDbOk);
        // NoteFolderKey takes the record just read, so each Read has to come before its note.
        m_pool->NoteFolderKey(rec);
    }
    {
        // A second open pool plays the other user. The notes stay in m_pool, where those of Work
        // and Gone are now out of date.
        FolderPoolVol other;
        ASSERT_TRUE(other.Open());
        FolderPoolRec changed(other);
        ASSERT_EQ(other.FindUid(work), 0);
        ASSERT_EQ(changed.Read(), kDbOk);
        ASSERT_EQ(changed.SetString(FolderPoolVol::kName, QStringLiteral("Office")), kDbOk);
        ASSERT_EQ(changed.Modify(), kDbOk);
        ASSERT_EQ(other.FindUid(gone), 0);
        // The qualified call runs the base class's deletion and passes over the pool's own
        // DeleteRecord, which also judges the folder's file. Just the record disappears.
        ASSERT_EQ(other.Volume::DeleteRecord(), kDbOk);
        ASSERT_EQ(other.Close(), kDbOk);
    }
    // Work must come back under its new name, Office. 4711 was never added, so it has no note at
    // all. Friends is asked for again at the end to show that the failed searches before it did no
    // harm.
    const struct {
        std::int32_t uid;
        const char* name;   // nullptr: not found
    } cases[] = {
        {friends, "Friends"}, {jobs, "Jobs"}, {work, "Office"}, {gone, nullptr}, {4711, nullptr}, {friends, "Friends"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.uid);
        const int found = m_pool->FindFolder(c.uid);
        // Checked straight after the search and for missing folders too, before the FindUid below
        // can move the pool to another index.
        EXPECT_EQ(m_pool->GetCurrentIndex(), 0);
        if (!c.name) {
            EXPECT_NE(found, 0);
            // A missing folder must give the same result code as FindUid, not merely some code
            // other than 0.
            EXPECT_EQ(found, m_pool->FindUid(c.uid));
            continue;
        }
        ASSERT_EQ(found, 0);
        ASSERT_EQ(rec.Read(), kDbOk);
        EXPECT_EQ(rec.GetUid(), c.uid);
        EXPECT_EQ(rec.GetString(FolderPoolVol::kName), QString::fromLatin1(c.name));
    }
    // The kind's search falls back on the kind's first folder as before.
    EXPECT_EQ(FindOrAddFolder(gone, 1, *m_pool), jobs);
    // Work is not the first folder of kind 0, so getting its own uid back shows that it was really
    // found after the renaming and not replaced by the fallback.
    EXPECT_EQ(FindOrAddFolder(work, 0, *m_pool), work);
}

// The clock stands still: the generated names would all be equal.
TEST_F(FolderPoolTest, TwoFoldersMadeInOneSecondNeverShareAFile)
{
    const std::int32_t a = AddFolder(QStringLiteral("A"), 0);
    const std::int32_t b = AddFolder(QStringLiteral("B"), 0);
    // The names are made here, not in AddFolder, which stored none. The second call has to avoid
    // the name the first one gave to A.
    const QString fileA = GetFolderFile(*m_pool, a, 0);
    const QString fileB = GetFolderFile(*m_pool, b, 0);
    // Compared in capitals, since names that differ only in case are one file on a file system
    // that ignores case.
    EXPECT_NE(fileA.toUpper(), fileB.toUpper());
    // An existing file of the next name, in small letters, is passed over too.
    const QString next = MakeFolderFileName(0, m_pool.get());
    // The file exists on disk only, with no folder in the pool using it. With the clock standing
    // still, the directory is the only thing that can make the second call choose another name.
    QFile lower(Path(next.toLower()));
    ASSERT_TRUE(lower.open(QIODevice::WriteOnly));
    lower.close();
    const QString after = MakeFolderFileName(0, m_pool.get());
    EXPECT_NE(after.toUpper(), next.toUpper());
}

TEST_F(FolderPoolTest, StoredFileNamesOutsideTheDataDirectoryAreRefused)
{
    QTemporaryDir elsewhere;
    // The link has an acceptable name and lies in the data directory, but points out of it. Its
    // target X.DB is never made, so the link must be refused even while it leads to nothing.
    ASSERT_TRUE(QFile::link(elsewhere.filePath("X.DB"), Path("LINKED.DB")));
    // A bare name and a full path into the data directory are accepted, with the extension in
    // either case. The test makes neither file, so acceptance does not depend on the file being
    // there. A name that is only an extension is refused, as is one in a subdirectory.
    const struct {
        QString stored;
        bool bAccepted;
    } cases[] = {
        {QStringLiteral("CO0001.DB"), true},
        {DataDir() + QStringLiteral("CO0002.db"), true},
        {QStringLiteral("../CO0001.DB"), false},
        {DataDir() + QStringLiteral("../CO0001.DB"), false},
        {elsewhere.filePath("CO0001.DB"), false},
        {QStringLiteral("sub/CO0001.DB"), false},
        {QStringLiteral("CO0001.TXT"), false},
        {QStringLiteral(".DB"), false},
        {QStringLiteral("LINKED.DB"), false},
        {QStringLiteral("C:\\DATA\\CO0001.DB"), false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ResolveFolderFile(c.stored).has_value(), c.bAccepted) << c.stored.toStdString();
}

// The record handed back with a folder's file is what the pool stores for
// the folder, on every way to it: found by its uid, the kind's first for a
// uid of another kind, an unnamed one named, none of the kind added, a file
// name made for a folder without one. A folder window's open takes its last
// key and settings from that record.
TEST_F(FolderPoolTest, TheFolderRecordHandedBackIsTheStoredOne)
{
    // No case below asks for kind 9. This uid therefore exists but is always of the wrong kind,
    // which forces the search by kind.
    const std::int32_t other = AddFolder(QStringLiteral("Elsewhere"), 9, QStringLiteral("XX0100.DB"));
    // An empty file means that GetFolderFile must make a name. Where bAskOwnUid is false the uid
    // of Elsewhere is passed: for kind 1 that must lead to Jobs, and for kind 3, which has no
    // folder, to a new one.
    const struct {
        const char* label;
        std::int16_t viewType;
        const char* name;   // nullptr: no folder of the kind
        const char* file;
        bool bAskOwnUid;
    } cases[] = {
        {"found by its uid", 0, "Friends", "CO0101.DB", true},
        {"the kind's first", 1, "Jobs", "TD0101.DB", false},
        {"unnamed, named", 2, "", "CA0101.DB", false},
        {"none of the kind, added", 3, nullptr, "", false},
        {"without a file name", 4, "Plain", "", true},
    };
    for (const auto& c : cases) {
        std::int32_t uid = other;
        if (c.name) {
            const std::int32_t added = AddFolder(QString::fromUtf8(c.name), c.viewType, QString::fromUtf8(c.file));
            {
                FolderPoolRec set(*m_pool);
                ASSERT_EQ(m_pool->FindUid(added), 0) << c.label;
                ASSERT_EQ(set.Read(), kDbOk) << c.label;
                // The last key differs from case to case, 2 for kind 0 up to 6 for kind 4, so a
                // record handed back from another folder or without its settings shows up in the
                // comparison.
                ASSERT_EQ(set.SetLastKey(static_cast<std::int16_t>(c.viewType + 2)), kDbOk) << c.label;
                ASSERT_EQ(set.Modify(), kDbOk) << c.label;
            }
            if (c.bAskOwnUid)
                uid = added;
        }
        FolderPoolRec handed(*m_pool);
        std::int32_t found = 0;
        const QString file = GetFolderFile(*m_pool, uid, c.viewType, &found, nullptr, &handed);
        ASSERT_FALSE(file.isEmpty()) << c.label;
        ASSERT_NE(found, 0) << c.label;
        // The stored side is read through a newly opened pool, so it does not lean on the position
        // or the record of m_pool.
        FolderPoolVol fresh;
        ASSERT_TRUE(fresh.Open());
        FolderPoolRec stored(fresh);
        ASSERT_EQ(fresh.FindUid(found), 0) << c.label;
        ASSERT_EQ(stored.Read(), kDbOk) << c.label;
        EXPECT_EQ(handed.GetUid(), found) << c.label;
        for (const std::uint16_t field : {FolderPoolVol::kName, FolderPoolVol::kFileName})
            EXPECT_EQ(handed.GetString(field), stored.GetString(field)) << c.label << " field " << field;
        for (const std::uint16_t field : {FolderPoolVol::kViewType, FolderPoolVol::kUseDefaultLabels})
            EXPECT_EQ(handed.GetShort(field), stored.GetShort(field)) << c.label << " field " << field;
        EXPECT_EQ(handed.GetLastKey(), stored.GetLastKey()) << c.label;
        EXPECT_EQ(handed.GetString(FolderPoolVol::kFileName), file) << c.label;
        // Needed beside the comparison of the names: two empty names would be equal and pass it.
        EXPECT_FALSE(handed.GetString(FolderPoolVol::kName).isEmpty()) << c.label;
    }
}

TEST_F(FolderPoolTest, AFolderFileComesWithItsFullPathOnlyWhenItIsAccepted)
{
    QTemporaryDir elsewhere;
    // A stored name, a path into the data directory, none (one is made) and
    // two that are refused: the path given is the one the file is opened at.
    const struct {
        QString stored;
        bool bAccepted;
    } cases[] = {
        {QStringLiteral("CO0101.DB"), true},
        {DataDir() + QStringLiteral("CO0102.DB"), true},
        {QString(), true},
        {QStringLiteral("../CO0103.DB"), false},
        {elsewhere.filePath("CO0104.DB"), false},
    };
    for (const auto& c : cases) {
        const std::int32_t uid = AddFolder(QStringLiteral("Folder %1").arg(c.stored), 0, c.stored);
        std::int32_t found = 0;
        // The marker shows whether the call writes to the path. A refused file must leave the
        // caller's string as it was.
        QString path = QStringLiteral("untouched");
        const QString file = GetFolderFile(*m_pool, uid, 0, &found, &path);
        // The uid is reported for a refused file too: the folder was found, only its file was not
        // accepted.
        EXPECT_EQ(found, uid) << c.stored.toStdString();
        if (!c.bAccepted) {
            EXPECT_TRUE(file.isEmpty()) << c.stored.toStdString();
            EXPECT_EQ(path, QStringLiteral("untouched")) << c.stored.toStdString();
            continue;
        }
        ASSERT_FALSE(file.isEmpty()) << c.stored.toStdString();
        EXPECT_EQ(path, ResolveFolderFile(file).value_or(QString())) << c.stored.toStdString();
        // The stored value may be a bare name or a full path, so only its last part is taken.
        // Either way the path must lie directly in the data directory.
        EXPECT_EQ(path, Path(QFileInfo(file).fileName())) << c.stored.toStdString();
    }
}

TEST_F(FolderPoolTest, DeletingAFolderWhoseFileLiesOutsideKeepsBothFileAndRecord)
{
    QTemporaryDir elsewhere;
    const QString outside = elsewhere.filePath("VICTIM.DB");
    {
        // The table is really made at the outside path, so there is a file that a deletion could
        // take away.
        FolderVol table(outside);
        ASSERT_TRUE(table.Open());
        ASSERT_EQ(table.Close(), kDbOk);
    }
    const std::int32_t uid = AddFolder(QStringLiteral("Evil"), 0, outside);
    EXPECT_FALSE(DeleteFolder(uid, nullptr, true));
    EXPECT_TRUE(QFileInfo::exists(outside));
    EXPECT_EQ(m_pool->FindUid(uid), 0);
    // Also through the record deletion alone.
    ASSERT_EQ(m_pool->FindUid(uid), 0);
    // DeleteRecord works on the pool's current record, which is why the folder is looked up just
    // before it. The refusal has to hold here as well, without DeleteFolder in front.
    EXPECT_NE(m_pool->DeleteRecord(), kDbOk);
    EXPECT_TRUE(QFileInfo::exists(outside));
    EXPECT_EQ(m_pool->FindUid(uid), 0);
}

TEST_F(FolderPoolTest, DeletingAFolderDeletesItsFilesUnlessTheSettingKeepsThem)
{
    for (const int keep : {0, 1}) {
        // The setting is the reverse of keep: keep 0 writes 1 and the files go, keep 1 writes 0
        // and they stay. The record is deleted in both rounds.
        WriteIniInt(QStringLiteral("Preferences"), QStringLiteral("DeleteFolderFiles"), keep ? 0 : 1);
        const std::int32_t uid = AddFolder(QStringLiteral("Old %1").arg(keep), 0);
        const QString file = GetFolderFile(*m_pool, uid, 0);
        MakeTable(file);
        const QString path = Path(file);
        ASSERT_TRUE(QFileInfo::exists(path));
        EXPECT_TRUE(DeleteFolder(uid, nullptr, true));
        EXPECT_NE(m_pool->FindUid(uid), 0);
        EXPECT_EQ(QFileInfo::exists(path), keep == 1) << keep;
        // The companion has the table's base name with another extension, so CO0001.DB would go
        // with CO0001.UID. It must share the table's fate.
        EXPECT_EQ(QFileInfo::exists(Path(QFileInfo(file).completeBaseName() + ".UID")), keep == 1) << keep;
    }
}

TEST_F(FolderPoolTest, AFolderWhoseFileIsGoneIsDeletedWithoutAMessage)
{
    // The file name is stored but MakeTable is not called, so the deletion finds no file.
    const std::int32_t uid = AddFolder(QStringLiteral("Gone"), 0, QStringLiteral("CO9999.DB"));
    const int before = m_boxes.boxes.size();
    EXPECT_TRUE(DeleteFolder(uid, nullptr, true));
    EXPECT_EQ(m_boxes.boxes.size(), before);
    EXPECT_NE(m_pool->FindUid(uid), 0);
}

TEST_F(FolderPoolTest, AMissingFolderAndAValidityTest)
{
    EXPECT_FALSE(DeleteFolder(4711, nullptr, true));
    EXPECT_EQ(m_boxes.LastText(), QStringLiteral("Folder \"4711\" is not in database."));
    // A lookup by uid alone has no kind to fall back on, so an unknown uid gives an empty name and
    // not another folder's file.
    EXPECT_TRUE(GetFolderFileName(4711).isEmpty());
}

namespace {
// Stands in for an open document that DeleteFolder asks first. The other tests pass nullptr, and
// no document has a say.
class RefusingDocument final : public FolderDeleteCheck {
public:
    bool CanDeleteFolder(FolderVol&) override { return false; }
};
}  // namespace

TEST_F(FolderPoolTest, ADocumentThatRefusesKeepsTheFolder)
{
    const std::int32_t uid = AddFolder(QStringLiteral("Kept"), 0, QStringLiteral("CO1234.DB"));
    RefusingDocument document;
    EXPECT_FALSE(DeleteFolder(uid, &document, true));
    EXPECT_EQ(m_pool->FindUid(uid), 0);
}

namespace {
// Child: keeps a folder table open, as another copy of the program showing it.
TEST(FolderPoolChild, DISABLED_HoldTable)
{
    // This test runs in a process of its own without the fixture, so it brings its own profile and
    // message boxes and opens its own session. The DISABLED_ prefix keeps it out of ordinary runs;
    // the test below starts it by name.
    FakeProfile profile;
    RecordingMessageBoxes boxes;
    ASSERT_TRUE(OpenChildSession());
    {
        FolderVol table(qEnvironmentVariable(kChildDirVar) + QStringLiteral("/") + qEnvironmentVariable("TESSARY_FOLDER_FILE"));
        // std::endl flushes the word into the pipe. The parent waits for it, and a buffered word
        // would leave both processes waiting for each other.
        std::cout << (table.Open() ? "OPEN" : "FAILED") << std::endl;
        std::string line;
        // Blocks with the table open until the parent writes a line. If the parent goes away, the
        // end of input releases the child as well.
        std::getline(std::cin, line);
        ASSERT_EQ(table.Close(), kDbOk);
    }
    // The table's block has ended by now, so the session is closed with no table of this test left
    // open.
    CloseDatabase();
}
}  // namespace

TEST_F(FolderPoolTest, AFolderOpenInAnotherProcessIsNotDeleted)
{
    const std::int32_t uid = AddFolder(QStringLiteral("Busy"), 0);
    const QString file = GetFolderFile(*m_pool, uid, 0);
    MakeTable(file);
    QProcessEnvironment orders;
    orders.insert(kChildDirVar, m_dir.path());
    orders.insert(QStringLiteral("TESSARY_FOLDER_FILE"), file);
    auto child = StartChildTest("FolderPoolChild.DISABLED_HoldTable", orders);
    QByteArray out;
    // The output may arrive in pieces and with other text around it, so it is gathered until one
    // of the two words is complete. FAILED ends the wait early; a timeout or the child's exit ends
    // it through waitForReadyRead.
    while (!out.contains("OPEN") && !out.contains("FAILED") && child->waitForReadyRead(60000))
        out += child->readAllStandardOutput();
    ASSERT_TRUE(out.contains("OPEN")) << out.toStdString();
    const int before = m_boxes.boxes.size();
    EXPECT_FALSE(DeleteFolder(uid, nullptr, true));
    EXPECT_GT(m_boxes.boxes.size(), before);   // the engine's refusal is shown
    EXPECT_EQ(m_pool->FindUid(uid), 0);        // the folder stays listed
    EXPECT_TRUE(QFileInfo::exists(Path(file)));
    // The line releases the child. Waiting for its exit makes sure that its table is closed before
    // the deletion is tried again.
    child->write("\n");
    ASSERT_TRUE(child->waitForFinished(60000));
    // The same call now succeeds, so the earlier refusal came from the other process's open table
    // and from nothing else.
    EXPECT_TRUE(DeleteFolder(uid, nullptr, true));
    EXPECT_FALSE(QFileInfo::exists(Path(file)));
}

TEST_F(FolderPoolTest, ALeaseBorrowsTheEarlierLeasesOpenPoolAndLeavesItOpen)
{
    const std::int32_t beta = AddFolder(QStringLiteral("Beta"), 0, QStringLiteral("BETA.DB"));
    MakeTable(QStringLiteral("BETA.DB"));
    {
        const FolderPoolLease outer;
        ASSERT_NE(outer.Get(), nullptr);
        // m_pool is open at this point, but it is not a lease, so the first lease has nothing to
        // borrow and opens its own pool.
        EXPECT_FALSE(outer.IsBorrowed());
        {
            const FolderPoolLease inner;
            // The inner lease ends with its block. Its end must not close the pool it borrowed,
            // which the folder's open below still uses.
            EXPECT_TRUE(inner.IsBorrowed());
            EXPECT_EQ(inner.Get(), outer.Get());
        }
        // A folder's open reads the lent pool and leaves it to its lender,
        // open; what it wrote through the lent table is there.
        FolderVol folder;
        ASSERT_TRUE(folder.OpenFolder(beta, 0));
        EXPECT_EQ(folder.GetFolderUid(), beta);
        ASSERT_TRUE(outer.Get()->IsOpen());
        // No folder of kind 3 exists, so this call adds one through the lender's table. The next
        // lease must then find it.
        const std::int32_t added = FindOrAddFolder(0, 3, *outer.Get());
        ASSERT_NE(added, 0);
        const FolderPoolLease after;
        EXPECT_TRUE(after.IsBorrowed());
        EXPECT_EQ(after.Get()->FindUid(added), 0);
        EXPECT_EQ(folder.Close(), kDbOk);
    }
    // Once the lender is gone every lease opens its own pool again.
    const FolderPoolLease alone;
    ASSERT_NE(alone.Get(), nullptr);
    EXPECT_FALSE(alone.IsBorrowed());
    EXPECT_EQ(GetFolderFileName(beta), QStringLiteral("BETA.DB"));
}

TEST_F(FolderPoolTest, ATableOpenBeforeTheFolderIsKeptOnlyWhenItIsTheFoldersFile)
{
    const std::int32_t beta = AddFolder(QStringLiteral("Beta"), 0, QStringLiteral("BETA.DB"));
    MakeTable(QStringLiteral("BETA.DB"));
    MakeTable(QStringLiteral("ALPHA.DB"));
    QTemporaryDir elsewhere;
    ASSERT_TRUE(elsewhere.isValid());
    const QString linkedDir = QDir(elsewhere.path()).filePath(QStringLiteral("data"));
    // The link leads to the data directory itself, so BETA.DB can be reached by two different
    // paths that name one file.
    ASSERT_TRUE(QFile::link(QDir(GetDataDir()).absolutePath(), linkedDir));
    const QString folderFile = QDir(GetDataDir()).filePath(QStringLiteral("BETA.DB"));

    const struct {
        const char* what;
        QString opened;
        bool bKept;
    } cases[] = {
        {"the folder's own path", folderFile, true},
        {"its file through a linked directory", QDir(linkedDir).filePath(QStringLiteral("BETA.DB")), true},
        {"another table beside it", QDir(GetDataDir()).filePath(QStringLiteral("ALPHA.DB")), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        FolderVol table(c.opened);
        ASSERT_TRUE(table.Open());
        // Noted before OpenFolder, which may switch the table to another file. For the linked
        // directory this name differs from folderFile, so comparing with it tells a kept table
        // from a reopened one.
        const QString openedName = table.GetName();
        ASSERT_TRUE(table.OpenFolder(beta, 0));
        EXPECT_TRUE(table.IsOpen());
        EXPECT_EQ(table.GetFolderUid(), beta);
        // Kept: the table stays open on the name it was opened by; else the
        // folder's file is opened by the folder's own path.
        EXPECT_EQ(table.GetName(), c.bKept ? openedName : folderFile);
        EXPECT_EQ(table.Close(), kDbOk);
    }
}
