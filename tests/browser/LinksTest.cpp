// The LINKS table and the link operations on a real table in a temporary
// data directory: one link per pair, history entries kept apart, links gone
// with their record whatever CreateLinks says, copies keeping their links,
// stored files relative to the data directory, and stored paths followed
// only inside the data and private directories.
#include "DbFixture.h"
#include "SampleTable.h"

#include "browser/base/BrowserSettings.h"
#include "browser/links/LinkInfo.h"
#include "browser/links/LinkOps.h"
#include "browser/links/LinksList.h"
#include "browser/links/LinksVol.h"
#include "db/LinkRemover.h"
#include "util/Directories.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <iterator>
#include <vector>

namespace {

// Date and time stay unset here. Tests that depend on them fill them in afterwards.
LinkInfo Info(const QString& file, std::int16_t viewType, std::int32_t uid)
{
    LinkInfo info;
    info.tableFile = file;
    info.viewType = viewType;
    info.uid = uid;
    info.description = QStringLiteral("record %1").arg(uid);
    return info;
}

// Opening for writing creates the file, and the QFile destructor closes it. The file stays empty,
// as path resolution only needs it to exist.
void Touch(const QString& path)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
}

// The fixture gives no table of its own: links are made from file name, view type and uid alone,
// so the tables they name need not exist.
class LinksTest : public DbFixture {
protected:
    void TearDown() override
    {
        // The hook and the shared LINKS cursors outlive a test, so both are reset before the base
        // class tears down.
        ClearCurrentHook();
        LinksVol::CloseShared();
        DbFixture::TearDown();
    }
    QString Table(const char* name) const { return QDir(DataDir()).filePath(QString::fromLatin1(name)); }
    // A record's links count whether it is the hook or the chain side.
    static int CountLinks(const LinkInfo& info) { return static_cast<int>(LinksOfRecord(info).size()); }
};

TEST_F(LinksTest, ALinkExistsOncePerPairWhileHistoryEntriesAreEachKept)
{
    const LinkInfo contact = Info(Table("CONTACT.DB"), 0, 11);
    const LinkInfo todo = Info(Table("TODOS.DB"), 1, 21);
    // A record dialog that saves twice links twice.
    EXPECT_EQ(CreateLink(contact, todo, true), 0);
    // The repeated call also returns 0: finding the link already there is a success, not an error.
    EXPECT_EQ(CreateLink(contact, todo, true), 0);
    EXPECT_EQ(CountLinks(contact), 1);
    EXPECT_EQ(CountLinks(todo), 1);
    // Two calls logged are two events of the history.
    EXPECT_EQ(CreateLink(contact, todo, false), 0);
    EXPECT_EQ(CreateLink(contact, todo, false), 0);
    // One link and two history entries make three.
    EXPECT_EQ(CountLinks(contact), 3);
    // The same uid in a table of the same name elsewhere is another record.
    QTemporaryDir elsewhere;
    EXPECT_EQ(CreateLink(contact, Info(elsewhere.filePath("TODOS.DB"), 1, 21), true), 0);
    EXPECT_EQ(CountLinks(contact), 4);
}

TEST_F(LinksTest, DeletingTheLinksOfARecordNeverDependsOnCreateLinks)
{
    for (const int createLinks : {1, 0}) {
        SCOPED_TRACE(createLinks);
        // Creating links needs the option on, whatever the previous pass left. The value under
        // test is set only before the deletions.
        SetCreateLinks(1);
        const LinkInfo hook = Info(Table("CONTACT.DB"), 0, 5);
        const LinkInfo chain = Info(Table("TODOS.DB"), 1, 6);
        const LinkInfo other = Info(Table("CALLS.DB"), 7, 7);
        // The three records are linked in a triangle, so each has two links. Deleting those of
        // hook removes two and leaves the one between other and chain.
        ASSERT_EQ(CreateLink(hook, chain, true), 0);
        ASSERT_EQ(CreateLink(other, hook, true), 0);
        ASSERT_EQ(CreateLink(other, chain, true), 0);
        SetCurrentHook(hook);
        SetCreateLinks(createLinks);
        DeleteLinks(hook);
        EXPECT_EQ(CountLinks(hook), 0);
        EXPECT_EQ(CountLinks(chain), 1);   // the link of chain and other stays
        // Deleting the links of the record that is the current hook also clears the hook.
        EXPECT_FALSE(AnyCurrentHook());
        DeleteLinks(chain);
        // The table now has none of these links left, so the second pass starts from the same
        // state as the first.
        EXPECT_EQ(CountLinks(other), 0);
    }
}

TEST_F(LinksTest, ADeletedRecordTakesItsLinksWithIt)
{
    // While this scope lives, deleting a record in the table layer also removes its links. It must
    // cover the DeleteRecord call below.
    LinkRemoverScope remover;
    SampleTable table;
    ASSERT_TRUE(table.Open());
    Record& rec = table.GetRecord();
    rec.Init();
    EXPECT_EQ(rec.SetString(SampleTable::kName, "Linked"), kDbOk);
    ASSERT_EQ(rec.Insert(), 0);
    // The uid is read after the insert, because the link must name the record as it is stored.
    const LinkInfo record = Info(table.GetName(), SampleTable::kViewType, rec.GetUid());
    SetCreateLinks(1);
    ASSERT_EQ(CreateLink(Info(Table("CONTACT.DB"), 0, 3), record, true), 0);
    ASSERT_EQ(CountLinks(record), 1);
    // The option is switched off between linking and deleting, so the removal must work without
    // it.
    SetCreateLinks(0);
    ASSERT_EQ(table.FindUid(record.uid), 0);
    ASSERT_EQ(table.DeleteRecord(), kDbOk);
    EXPECT_EQ(CountLinks(record), 0);
}

TEST_F(LinksTest, CopiedRecordsKeepTheirLinksOnBothSides)
{
    const LinkInfo source = Info(Table("TODOS.DB"), 1, 8);
    const LinkInfo copy = Info(Table("FOLDER1.DB"), 1, 80);
    const LinkInfo contact = Info(Table("CONTACT.DB"), 0, 2);
    const LinkInfo call = Info(Table("CALLS.DB"), 7, 3);
    // The source is the chain of one link and the hook of the other, so the copy has to handle
    // both sides.
    ASSERT_EQ(CreateLink(contact, source, true), 0);
    ASSERT_EQ(CreateLink(source, call, false), 0);
    ASSERT_TRUE(CopyLinks(source, copy));
    const std::vector<LinkRow> rows = LinksOfRecord(copy);
    ASSERT_EQ(rows.size(), 2u);
    // The row in which the copy is the hook comes first, then the one in which it is the chain.
    // Each keeps its link-only flag.
    EXPECT_TRUE(rows[0].other.IsSame(call));
    EXPECT_FALSE(rows[0].bLinkOnly);
    EXPECT_TRUE(rows[1].other.IsSame(contact));
    EXPECT_TRUE(rows[1].bLinkOnly);
    EXPECT_EQ(CountLinks(source), 2);

    LinkInfo hook;
    // Only the contact link has the copy on its chain side, so the contact is the hook to find.
    ASSERT_TRUE(FindHookOfChain(hook, copy));
    EXPECT_TRUE(hook.IsSame(contact));
    // Here the second argument is both search key and result: viewType says what to look for, and
    // uid stays 0 when nothing matches.
    LinkInfo byType;
    byType.viewType = 5;
    EXPECT_FALSE(FindHookOfChainByType(copy, byType));
    EXPECT_EQ(byType.uid, 0);
}

TEST_F(LinksTest, ACopyKeepsEveryLinkOfEachSide)
{
    const LinkInfo source = Info(Table("TODOS.DB"), 1, 8);
    const LinkInfo copy = Info(Table("FOLDER1.DB"), 1, 80);
    // Three on each side, so that the walks go on past a copy they appended.
    std::vector<LinkInfo> others;
    for (std::int32_t uid = 1; uid <= 6; ++uid)
        others.push_back(Info(Table("CONTACT.DB"), 0, uid));
    for (std::size_t i = 0; i < others.size(); ++i) {
        // Uids 1 to 3 are linked with the source as hook, 4 to 6 with the source as chain.
        const bool bSourceIsHook = i < 3;
        ASSERT_EQ(bSourceIsHook ? CreateLink(source, others[i], true) : CreateLink(others[i], source, true), 0);
    }
    ASSERT_TRUE(CopyLinks(source, copy));
    std::vector<std::int32_t> copied;
    for (const LinkRow& row : LinksOfRecord(copy))
        copied.push_back(row.other.uid);
    // Sorting takes the row order out of the comparison, which then shows a missing link as well
    // as one copied twice.
    std::sort(copied.begin(), copied.end());
    EXPECT_EQ(copied, (std::vector<std::int32_t>{1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(CountLinks(source), 6);
}

TEST_F(LinksTest, AnUndatedSideTakesTheOtherSidesDateAndTime)
{
    LinkInfo hook = Info(Table("CONTACT.DB"), 0, 1);
    LinkInfo chain = Info(Table("CALLS.DB"), 7, 2);
    chain.date = Date(3, 14, 2024);
    chain.time = Time(9, 30, 0);
    // The hook has a time but no date. Each value is filled in separately, so it takes the chain's
    // date and keeps its own 17:00.
    hook.time = Time(17, 0, 0);
    ASSERT_EQ(CreateLink(hook, chain, false), 0);
    // Seen from the chain, the other side of the row is the hook, so these are the values stored
    // for the hook.
    const std::vector<LinkRow> fromChain = LinksOfRecord(chain);
    ASSERT_EQ(fromChain.size(), 1u);
    EXPECT_EQ(fromChain[0].other.date.GetDayNumber(), chain.date.GetDayNumber());   // the hook's date
    EXPECT_EQ(fromChain[0].other.time.GetSeconds(), hook.time.GetSeconds());
}

TEST_F(LinksTest, AStoredFileIsTheDataDirectorysRelativeName)
{
    EXPECT_EQ(StoredLinkFile(Table("CONTACT.DB")).toStdString(), QString(QStringLiteral("CONTACT.DB")).toStdString());
    ASSERT_TRUE(QDir(DataDir()).mkpath("Folders"));
    // A table in a subdirectory keeps that part of its path, relative to the data directory.
    EXPECT_EQ(StoredLinkFile(Table("Folders/F1.DB")).toStdString(), QString(QStringLiteral("Folders/F1.DB")).toStdString());
    QTemporaryDir outside;
    const QString foreign = outside.filePath("OTHER.DB");
    // Outside the data directory, a path that fits is stored whole.
    EXPECT_EQ(StoredLinkFile(foreign).toStdString(), QString(foreign).toStdString());
    // The 130-letter directory makes the path too long to store, so only the file name remains.
    const QString deep = outside.filePath(QString(130, QLatin1Char('d')) + "/X.DB");
    EXPECT_EQ(StoredLinkFile(deep).toStdString(), QString(QStringLiteral("X.DB")).toStdString());
}

TEST_F(LinksTest, TablesAreTheSameOnlyByTheirWholePath)
{
    QTemporaryDir a;
    QTemporaryDir b;
    struct Case {
        QString left, right;
        bool bSame;
    };
    // A bare name stands for a table in the data directory, whatever its case and with or without
    // the extension. That is why it matches the first path but not the same name in a temporary
    // directory, and CONTACT does not match the longer CONTACTS.
    const Case cases[] = {
        {Table("CONTACT.DB"), QStringLiteral("contact"), true},
        {Table("CONTACT.DB"), QStringLiteral("CONTACT.DB"), true},
        {a.filePath("CONTACT.DB"), b.filePath("CONTACT.DB"), false},
        {a.filePath("CONTACT.DB"), QStringLiteral("CONTACT.DB"), false},
        {Table("CONTACT.DB"), Table("CONTACTS.DB"), false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsSameTableFile(c.left, c.right), c.bSame) << c.left.toStdString() << " " << c.right.toStdString();
}

TEST_F(LinksTest, AStoredPathIsFollowedOnlyInsideTheAllowedDirectories)
{
    QTemporaryDir outside;
    // The outside file really exists, so it is turned down for its place and not because it is
    // missing. A file of the same name in the data directory gives the lookup something to find
    // instead.
    const QString foreign = outside.filePath("EVIL.DB");
    Touch(foreign);
    Touch(Table("EVIL.DB"));
    Touch(Table("CONTACT.DB"));
    // This name exists only in the private directory, so the lookup has to go on past the data
    // directory to find it.
    const QString privateTable = QDir(GetPrivateDir()).filePath("MINE.DB");
    Touch(privateTable);
    struct Case {
        QString stored, resolved;
    };
    const Case cases[] = {
        {foreign, Table("EVIL.DB")},                                 // outside: its name in the data directory
        {QStringLiteral("../../../../../../tmp/x/EVIL.DB"), Table("EVIL.DB")},
        {QStringLiteral("CONTACT.DB"), Table("CONTACT.DB")},          // relative to the data directory
        {Table("CONTACT.DB"), Table("CONTACT.DB")},
        {QStringLiteral("/nowhere/MINE.DB"), privateTable},           // moved: found in the private directory
        {QString(), QString()},
    };
    // Both sides go through cleanPath, so differences in separators or dot segments do not count.
    for (const Case& c : cases)
        EXPECT_EQ(QDir::cleanPath(ResolveLinkFile(0, c.stored)).toStdString(), QDir::cleanPath(c.resolved).toStdString()) << c.stored.toStdString();
    EXPECT_FALSE(IsAllowedLinkPath(foreign));
    EXPECT_TRUE(IsAllowedLinkPath(privateTable));
}

}  // namespace

namespace {

TEST_F(LinksTest, TheLinksViewShowsNewestFirstWithWholePaths)
{
    ASSERT_TRUE(QDir(DataDir()).mkpath("A folder with a rather long name for its tables"));
    const QString longTable = Table("A folder with a rather long name for its tables/CONTACTS1.DB");
    // This guards the test's own premise: with a shorter path, a list that cut long names could
    // still pass.
    ASSERT_GT(longTable.size(), 50);
    Touch(longTable);
    const LinkInfo record = Info(Table("TODOS.DB"), 1, 9);
    struct Linked {
        QString file;
        std::int32_t uid;
        int day;
    };
    // The days 10, 30 and 20 make newest first give uids 2, 3, 1, which is neither the order of
    // creation nor its reverse.
    const Linked linked[] = {{Table("CALLS.DB"), 1, 10}, {longTable, 2, 30}, {Table("DOCS.DB"), 3, 20}};
    for (const Linked& l : linked) {
        LinkInfo other = Info(l.file, 0, l.uid);
        other.date = Date(1, l.day, 2020);
        ASSERT_EQ(CreateLink(other, record, true), 0);
    }
    LinksList list;
    list.Load(record);
    ASSERT_EQ(list.NumRows(), 3);
    EXPECT_EQ(list.Rows()[0].link.uid, 2);
    EXPECT_EQ(list.Rows()[1].link.uid, 3);
    EXPECT_EQ(list.Rows()[2].link.uid, 1);
    EXPECT_TRUE(IsSameTableFile(ResolveLinkFile(0, list.Rows()[0].link.tableFile), longTable));
    // Joining the stored relative name to the data directory must give the full path back with
    // nothing cut off.
    EXPECT_EQ(QDir(DataDir()).filePath(list.Rows()[0].link.tableFile), longTable);
    EXPECT_EQ(list.CountText(), QStringLiteral("3 link(s) found"));
}

// Every link and history entry of LINKS as (hook, chain, link-only) texts, sorted.
std::vector<QString> AllLinks()
{
    // This reads through a cursor of its own, not the shared ones, so it sees what the table
    // really holds.
    LinksVol links;
    EXPECT_TRUE(links.Open());
    std::vector<QString> rows;
    Record& rec = links.GetRecord();
    for (DbResult r = links.First(); r == kDbOk && rec.Read() == kDbOk; r = links.Next()) {
        const LinkInfo hook = ReadHookSide(rec);
        const LinkInfo chain = ReadChainSide(rec);
        if (hook.uid == 0 && chain.uid == 0)
            continue;   // the blank record of an emptied table
        rows.push_back(QStringLiteral("%1/%2/%3 -> %4/%5/%6 %7")
                           .arg(hook.tableFile).arg(hook.viewType).arg(hook.uid)
                           .arg(chain.tableFile).arg(chain.viewType).arg(chain.uid)
                           .arg(rec.GetShort(LinksVol::kLinkOnly) != 0 ? 1 : 0));
    }
    (void)links.Close();
    // Sorting makes two runs comparable even when their records lie in a different order.
    std::sort(rows.begin(), rows.end());
    return rows;
}

TEST_F(LinksTest, TheLinksOfManyRecordsGoInOneBatchAsTheyWouldOneByOne)
{
    // The batch: to-dos 1 and 2. Outside it: to-do 3, and records of other
    // tables with the same uids.
    const LinkInfo first = Info(Table("TODOS.DB"), 1, 1);
    const LinkInfo second = Info(Table("TODOS.DB"), 1, 2);
    const LinkInfo outside = Info(Table("TODOS.DB"), 1, 3);
    const LinkInfo contact = Info(Table("CONTACT.DB"), 0, 1);
    const LinkInfo call = Info(Table("CALLS.DB"), 7, 2);
    const struct {
        LinkInfo hook;
        LinkInfo chain;
        bool bLinkOnly;
    } links[] = {
        {contact, first, true},    // the batch as chain
        {first, second, true},     // both ends in the batch
        {second, outside, true},   // the batch as hook, the other end outside
        {outside, first, false},   // a history entry
        {first, call, true},
        {contact, outside, true},  // no end in the batch: stays
        {call, contact, true},     // the batch's uids in other tables: stays
    };
    // Both ways of deleting start from this same state. The shared cursors are closed before the
    // table is emptied. The option is on only while the links are made, so the deletions run with
    // it off, and the hook is a record of the batch.
    auto makeLinks = [&] {
        LinksVol::CloseShared();
        LinksVol table;
        ASSERT_TRUE(table.Open());
        ASSERT_EQ(table.EmptyTable(), kDbOk);
        ASSERT_EQ(table.Close(), kDbOk);
        SetCreateLinks(1);
        for (const auto& link : links)
            ASSERT_EQ(CreateLink(link.hook, link.chain, link.bLinkOnly), 0);
        SetCreateLinks(0);
        SetCurrentHook(second);
    };
    makeLinks();
    const std::vector<QString> before = AllLinks();
    // All seven links must have been created; otherwise equal results further down could come from
    // an incomplete start.
    ASSERT_EQ(before.size(), std::size(links));
    // Deleting one by one gives the reference. The first call removes the four links of to-do 1,
    // the second the remaining one of to-do 2, and the last two in the list stay.
    DeleteLinks(first);
    DeleteLinks(second);
    const std::vector<QString> oneByOne = AllLinks();
    EXPECT_FALSE(AnyCurrentHook());

    makeLinks();
    DeleteLinksOfRecords(Table("TODOS.DB"), 1, {first.uid, second.uid});
    EXPECT_EQ(AllLinks(), oneByOne);
    // Without this count, two equally wrong results would pass the comparison above.
    EXPECT_EQ(oneByOne.size(), 2u);
    EXPECT_FALSE(AnyCurrentHook());
    // The shared cursors see the batch's deletions.
    EXPECT_EQ(CountLinks(first), 0);
    // Of the outside to-do's three links, only the one with the contact has no end in the batch.
    EXPECT_EQ(CountLinks(outside), 1);
    // Through the table layer's remover, as a deleting module asks for it.
    makeLinks();
    // This replaces the hook that makeLinks set. The contact has uid 1 like the first to-do but
    // belongs to another table, so comparing uids alone would clear it wrongly.
    SetCurrentHook(contact);
    {
        // The block keeps the remover in place just for the call, which reaches the link code
        // through the seam.
        LinkRemoverScope remover;
        Seam<LinkRemover>::Get().DeleteLinksOfRecords(Table("TODOS.DB"), 1, {first.uid, second.uid});
    }
    EXPECT_EQ(AllLinks(), oneByOne);
    EXPECT_TRUE(AnyCurrentHook());   // a hook outside the batch stays
}

}  // namespace
