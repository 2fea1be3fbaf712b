// Folder volumes: switching folders (a folder that does not open keeps the
// old one; a table already open on the folder's file is kept), the folder
// settings and the user-field captions.
#include "FoldersFixture.h"

#include "folders/FolderPoolRec.h"
#include "folders/FolderPoolVol.h"
#include "folders/FolderVol.h"
#include "db/FieldDesc.h"
#include "platform/dbengine/DbSession.h"
#include "support/FakeClock.h"

#include <QFile>
#include <QFileInfo>

namespace {

// A folder kind of its own, as a record module derives one.
class NotesVol final : public FolderVol {
public:
    // Labels are counted from 0 but shown from 1, so index 0 reads "Field 1". The tests use this
    // text to tell a default label from a custom one.
    QString GetDefaultUserLabel(int nLabel) override { return QStringLiteral("Field %1").arg(nLabel + 1); }
    // Counts the calls instead of setting captions, so a test can show that opening a folder
    // reached this hook.
    void SetFieldCaptions() override { ++captionsSet; }
    int captionsSet = 0;
};

class FolderVolTest : public FoldersFixture {
protected:
    FakeClock m_clock;
};

}  // namespace

// Neither folder is given a file name, so the test compares the two table names with each other
// instead of expecting fixed ones.
TEST_F(FolderVolTest, SwitchingFoldersShowsEachFoldersTableAndName)
{
    const std::int32_t a = AddFolder(QStringLiteral("Friends"));
    const std::int32_t b = AddFolder(QStringLiteral("Clients"));
    NotesVol volume;
    ASSERT_TRUE(volume.OpenFolder(a, 0));
    EXPECT_EQ(volume.GetTitle(), QStringLiteral("Friends"));
    EXPECT_EQ(volume.GetFolderUid(), a);
    const QString first = volume.GetName();
    // The second folder is opened over the first with no Close() between them: OpenFolder itself
    // has to let go of the old table.
    ASSERT_TRUE(volume.OpenFolder(b, 0));
    EXPECT_EQ(volume.GetTitle(), QStringLiteral("Clients"));
    EXPECT_NE(volume.GetName(), first);
    EXPECT_TRUE(volume.IsOpen());
    ASSERT_EQ(volume.Close(), kDbOk);
}

// Two different failures are tried: a file that exists but holds no table, and a stored name that
// leads out of the data directory. After each one, everything the volume reports must still
// describe "Good".
TEST_F(FolderVolTest, AFolderThatDoesNotOpenKeepsTheOldFolderOpen)
{
    const std::int32_t good = AddFolder(QStringLiteral("Good"));
    QFile junk(Path("JUNK.DB"));
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    junk.write("this is not a table of ours, nor of anybody's");
    // The bytes must be on disk and the file released before OpenFolder looks at it.
    junk.close();
    const std::int32_t bad = AddFolder(QStringLiteral("Bad"), QStringLiteral("JUNK.DB"));
    const std::int32_t outside = AddFolder(QStringLiteral("Outside"), QStringLiteral("../ELSEWHERE.DB"));
    NotesVol volume;
    ASSERT_TRUE(volume.OpenFolder(good, 0));
    const QString path = volume.GetName();
    // Both failures run on the same volume, so the second pass also shows that the first left it
    // fit for another switch.
    for (const std::int32_t uid : {bad, outside}) {
        EXPECT_FALSE(volume.OpenFolder(uid, 0));
        EXPECT_TRUE(volume.IsOpen());
        EXPECT_EQ(volume.GetName(), path);
        EXPECT_EQ(volume.GetFolderUid(), good);
        EXPECT_EQ(volume.GetTitle(), QStringLiteral("Good"));
        // Moving to the first record shows that the old cursor still works, which IsOpen() and the
        // kept names alone would not.
        EXPECT_EQ(volume.First(), kDbOk);
    }
    ASSERT_EQ(volume.Close(), kDbOk);
}

// Follows one label through default, custom, saved and default again. The custom text counts only
// while bUseDefaultLabels is false, and bSettingsChanged tells whether there is something to save.
TEST_F(FolderVolTest, LabelsFallBackToTheKindsDefaultsAndAnUnchangedLabelMarksNothing)
{
    NotesVol volume;
    ASSERT_TRUE(volume.OpenFolder(AddFolder(QStringLiteral("L")), 0));
    EXPECT_EQ(volume.GetUserLabel(0), QStringLiteral("Field 1"));
    volume.bUseDefaultLabels = false;
    volume.SetUserLabel(0, QStringLiteral("Birthday"));
    EXPECT_TRUE(volume.bSettingsChanged);
    EXPECT_EQ(volume.GetUserLabel(0), QStringLiteral("Birthday"));
    EXPECT_EQ(volume.GetUserLabel(1), QStringLiteral("Field 2"));   // empty custom label
    // Saving clears the mark. Without this step the next check could not tell an ignored label
    // from one that marked the settings again.
    ASSERT_TRUE(volume.SaveFolderSettings());
    EXPECT_FALSE(volume.bSettingsChanged);
    // The text equals the stored label, so SetUserLabel must leave the settings unmarked.
    volume.SetUserLabel(0, QStringLiteral("Birthday"));
    EXPECT_FALSE(volume.bSettingsChanged);
    // The switch alone decides which text is read: label 0 goes back to "Field 1" although
    // "Birthday" was saved.
    volume.bUseDefaultLabels = true;
    EXPECT_EQ(volume.GetUserLabel(0), QStringLiteral("Field 1"));
    ASSERT_EQ(volume.Close(), kDbOk);
}

// Changes the labels of A, moves on to B without saving, and then reads A through a new volume.
TEST_F(FolderVolTest, SettingsAndTheLastSortReachListmanAtTheSwitch)
{
    const std::int32_t a = AddFolder(QStringLiteral("A"));
    const std::int32_t b = AddFolder(QStringLiteral("B"));
    {
        NotesVol volume;
        ASSERT_TRUE(volume.OpenFolder(a, 0));
        volume.bUseDefaultLabels = false;
        volume.SetUserLabel(4, QStringLiteral("Custom"));
        // SaveFolderSettings is not called here, so the switch has to write A's changed settings.
        // By the time of Close() the volume already belongs to B.
        ASSERT_TRUE(volume.OpenFolder(b, 0));
        ASSERT_EQ(volume.Close(), kDbOk);
    }
    // A fresh volume carries nothing over in memory: the flag and label 4 can only come from what
    // was stored for A.
    NotesVol again;
    ASSERT_TRUE(again.OpenFolder(a, 0));
    EXPECT_FALSE(again.bUseDefaultLabels);
    EXPECT_EQ(again.GetCustomLabel(4), QStringLiteral("Custom"));
    // The counter of this new object starts at 0, so at least one call came from the OpenFolder
    // above.
    EXPECT_GT(again.captionsSet, 0);
    ASSERT_EQ(again.Close(), kDbOk);
}

// Tries the three answers of ExamineTableFile, for a table, a junk file and a missing file, and
// then checks that looking left no trace on disk.
TEST_F(FolderVolTest, AChosenFileIsExaminedWithoutWritingToIt)
{
    {
        FolderVol table(Path("TABLE.DB"));
        ASSERT_TRUE(table.Open());
        ASSERT_EQ(table.Close(), kDbOk);
    }
    // Opening the table may have left this side file. It is removed so that the later check proves
    // that examining does not make one.
    QFile::remove(Path("TABLE.UID"));
    QFile junk(Path("JUNK.DB"));
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    junk.write("no table at all");
    junk.close();
    std::vector<DbFieldDesc> fields;
    // The field list is an optional second argument; the calls below do without it. The plain
    // FolderVol table made above has a single field.
    EXPECT_EQ(FolderVol::ExamineTableFile(Path("TABLE.DB"), &fields), FolderVol::FileKind::Table);
    EXPECT_EQ(fields.size(), 1u);
    EXPECT_EQ(FolderVol::ExamineTableFile(Path("JUNK.DB")), FolderVol::FileKind::NotATable);
    EXPECT_EQ(FolderVol::ExamineTableFile(Path("NONE.DB")), FolderVol::FileKind::Missing);
    EXPECT_FALSE(QFile::exists(Path("TABLE.UID")));
    EXPECT_FALSE(QFile::exists(Path("JUNK.UID")));
    // The junk file is read back whole, so a changed, added or lost byte would show.
    QFile again(Path("JUNK.DB"));
    ASSERT_TRUE(again.open(QIODevice::ReadOnly));
    EXPECT_EQ(again.readAll(), QByteArray("no table at all"));
}

namespace {

// A kind whose table has three user fields after "_Uid", captioned from the labels.
class LabelledVol final : public FolderVol {
public:
    // The name starts empty because OpenFolder supplies the folder's table later.
    LabelledVol() : FolderVol(QString(), 1, 0) {}
    // The two arrays run in parallel, a type code for each name, and the count passed to
    // CreateTable must match their length, here 4.
    bool Create() override
    {
        const char* names[] = {"_Uid", "UF 1", "UF 2", "UF 3"};
        const char* codes[] = {"I", "A25", "A25", "A25"};
        return CreateTable(names, codes, 4) == kDbOk;
    }
    QString GetDefaultUserLabel(int nLabel) override { return QStringLiteral("User %1").arg(nLabel + 1); }
    // Field numbers start at 1 and "_Uid" is field 1, so the captions begin at field 2: label 0
    // goes to field 2, label 1 to field 3.
    void SetFieldCaptions() override { SetUserFieldCaptions(2); }
    QStringList Captions()
    {
        QStringList captions;
        // The upper bound is included because fields count from 1. With four fields the loop
        // visits 2, 3 and 4 and gives three captions.
        for (std::uint16_t field = 2; field <= NumFields(); ++field)
            captions << GetField(field)->GetDisplayName();
        return captions;
    }
};

}  // namespace

// Checks the captions on the fields themselves, first with defaults, then after a save on the
// still open table, and last on a newly opened volume.
TEST_F(FolderVolTest, TheUserFieldsTakeTheFoldersCaptions)
{
    const std::int32_t uid = AddFolder(QStringLiteral("Captions"));
    LabelledVol volume;
    ASSERT_TRUE(volume.OpenFolder(uid, 0));
    EXPECT_EQ(volume.Captions(), (QStringList{"User 1", "User 2", "User 3"}));
    volume.bUseDefaultLabels = false;
    // Assigning bUseDefaultLabels marks nothing by itself, so the settings are marked as changed
    // by hand.
    volume.bSettingsChanged = true;
    volume.SetUserLabel(1, QStringLiteral("Spouse"));
    ASSERT_TRUE(volume.SaveFolderSettings());
    // Label 1 belongs to the second user field, so only the middle caption changes. Labels 0 and 2
    // have no custom text and fall back to the defaults.
    EXPECT_EQ(volume.Captions(), (QStringList{"User 1", "Spouse", "User 3"}));
    ASSERT_EQ(volume.Close(), kDbOk);
    // Opened again, the folder's own labels come with it; labels past the table's fields are passed over.
    LabelledVol again;
    ASSERT_TRUE(again.OpenFolder(uid, 0));
    EXPECT_EQ(again.Captions(), (QStringList{"User 1", "Spouse", "User 3"}));
    ASSERT_EQ(again.Close(), kDbOk);
}

// A document opens its default table before the folder pane opens the last
// folder: when the folder is that same file the open table is kept (its
// table lock shows it is the same cursor); another file's table is let go of.
TEST_F(FolderVolTest, ATableOpenedBeforeTheFolderIsKeptOnlyWhenItIsTheFoldersFile)
{
    const std::int32_t folder = AddFolder(QStringLiteral("Kept"), QStringLiteral("KEPT.DB"));
    struct Case {
        const char* opened;
        bool bKept;
    };
    constexpr Case kCases[] = {{"KEPT.DB", true}, {"OTHER.DB", false}};
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.opened);
        NotesVol volume;
        // The volume gets a plain file name and is opened without a folder, as a document would do
        // it, so OpenFolder meets a table that is already open.
        volume.SetName(Path(QString::fromLatin1(c.opened)));
        ASSERT_TRUE(volume.Open());
        ASSERT_EQ(volume.LockTable(DbLockType::Read), kDbOk);
        ASSERT_TRUE(volume.OpenFolder(folder, 0));
        EXPECT_TRUE(volume.IsOpen());
        EXPECT_EQ(volume.GetFolderUid(), folder);
        EXPECT_EQ(volume.GetTitle(), QStringLiteral("Kept"));
        // Only the file name is compared, as the directory part is not in question here.
        EXPECT_EQ(QFileInfo(volume.GetName()).fileName(), QStringLiteral("KEPT.DB"));
        // For KEPT.DB the lock taken above is still held. For OTHER.DB the volume now has a new
        // cursor on KEPT.DB that was never locked, so the answer is false.
        EXPECT_EQ(volume.IsTableLocked(DbLockType::Read), c.bKept);
        EXPECT_EQ(volume.First(), kDbOk);
        if (c.bKept) {
            // The kept cursor still holds the read lock, which is given back before closing. In
            // the other case the lock went with the old table.
            ASSERT_EQ(volume.UnlockTable(DbLockType::Read), kDbOk);
        } else {
            // Nobody holds the other table any more.
            EXPECT_EQ(GetDbHandle().DeleteTable(Path(QString::fromLatin1(c.opened))), kDbOk);
        }
        ASSERT_EQ(volume.Close(), kDbOk);
    }
}
