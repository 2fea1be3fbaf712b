// Moving records between tables, with the moving program killed at each step.
#include "DbFixture.h"
#include "SampleTable.h"

#include "db/LinkRemover.h"
#include "db/RowMove.h"
#include "platform/dbengine/DbSession.h"
#include "util/ChildProcess.h"

#include <QDir>
#include <QThread>

#include <fcntl.h>
#include <sys/stat.h>
#include <time.h>

#include <iostream>
#include <memory>

namespace {

// The parent's orders reach the child in the environment: this variable holds the step as a
// number, the next one the suffix of the table names.
constexpr const char* kStepVar = "TESSARY_MOVE_TEST_STEP";
constexpr const char* kSuffixVar = "TESSARY_MOVE_TEST_TABLES";
constexpr int kRows = 30;

// FROM<suffix>.DB and TO<suffix>.DB in the data directory.
QString FromPath(const QString& suffix = QString()) { return GetDatabaseDir() + QStringLiteral("FROM%1.DB").arg(suffix); }
QString ToPath(const QString& suffix = QString()) { return GetDatabaseDir() + QStringLiteral("TO%1.DB").arg(suffix); }

// The names in the table, blank ones (the blank record of an empty table) left out.
QStringList Names(const QString& path)
{
    // Opened anew on each call, and that matters: opening a table is what completes or undoes a
    // move whose program has died. Calling Names therefore settles the move as well as reading the
    // result.
    SampleTable table(path);
    EXPECT_TRUE(table.Open());
    QStringList names;
    for (DbResult r = table.First(); r == kDbOk; r = table.Next()) {
        EXPECT_EQ(table.GetRecord().Read(), kDbOk);
        const QString name = table.GetRecord().GetString(SampleTable::kName);
        if (!name.isEmpty())
            names << name;
    }
    // Sorted, so that lists can be compared whatever order the table is walked in.
    names.sort();
    return names;
}

QStringList Journals()
{
    // A move keeps its journal in the data directory under a name that begins with MOVE; an empty
    // list means that no move is left open.
    return QDir(GetDatabaseDir()).entryList({QStringLiteral("MOVE*")}, QDir::Files);
}

// Stops the program at one step of the move, saying so, until it is killed.
class PauseAt final : public RowMoveSteps {
public:
    explicit PauseAt(int step) : m_step(step) {}
    void Reached(RowMove::Step step) override
    {
        if (static_cast<int>(step) != m_step)
            return;
        // endl flushes, which matters on a pipe: unflushed, the word would stay in the child's
        // buffer and the parent would wait in vain.
        std::cout << "PAUSED" << std::endl;
        // Does not return, so the kill finds the move exactly at this step, with no destructor run
        // and nothing tidied up.
        for (;;)
            QThread::sleep(1);
    }

private:
    int m_step;
};

// Moves every record of FROM.DB but its blank one into TO.DB.
bool MoveAll(SampleTable& from, SampleTable& to)
{
    RowMove move(from, to);
    if (!move.Begin())
        return false;
    for (DbResult r = from.First(); r == kDbOk; r = from.Next()) {
        if (from.GetRecord().Read() != kDbOk)
            return false;
        // The blank record came with the new table and is not one of the rows to move.
        if (from.GetRecord().GetString(SampleTable::kName).isEmpty())
            continue;
        if (move.Copy(from.GetRecord()) != 0)
            return false;
    }
    // The order is what keeps the rows safe: the sources are deleted only if the copies were
    // committed.
    return move.CommitCopies() && move.DeleteSources();
}

// Records which links were deleted.
class RecordingLinks final : public LinkRemover {
public:
    void DeleteLinks(const QString& path, std::uint16_t, std::int32_t uid) override
    {
        // Kept as file name and id, such as "FROM.DB 12", so a test can tell the links of sources
        // from those of copies.
        deleted << QStringLiteral("%1 %2").arg(QFileInfo(path).fileName()).arg(uid);
    }
    QStringList deleted;
};

class RowMoveTest : public DbFixture {
protected:
    void SetUp() override
    {
        // The base set-up comes first, because the tables are made in the data directory it
        // provides.
        DbFixture::SetUp();
        MakeTables();
    }
    // FROM holds the rows, TO one resident of its own.
    static void MakeTables(const QString& suffix = QString())
    {
        SampleTable from(FromPath(suffix));
        ASSERT_TRUE(from.Open());
        Record& rec = from.GetRecord();
        for (int i = 0; i < kRows; ++i) {
            // Starts each row from a fresh record, so nothing carries over from the row before.
            rec.Init();
            ASSERT_EQ(rec.SetString(SampleTable::kName, Name(i)), kDbOk);
            ASSERT_EQ(rec.Insert(), 0);
        }
        SampleTable to(ToPath(suffix));
        ASSERT_TRUE(to.Open());
        ASSERT_EQ(to.GetRecord().SetString(SampleTable::kName, QStringLiteral("Resident")), kDbOk);
        ASSERT_EQ(to.GetRecord().Insert(), 0);
    }
    // Padded to two digits, so that sorting as text keeps the order of the numbers: "Row 02" comes
    // before "Row 10". AllRows relies on this when it is compared with the sorted Names.
    static QString Name(int i) { return QStringLiteral("Row %1").arg(i, 2, 10, QLatin1Char('0')); }
    // Starts a mover of every row of FROM into TO (the tables of suffix) that
    // stops at step; returns once it says it has stopped there.
    void StartPausedMover(RowMove::Step step, const QString& suffix, std::unique_ptr<QProcess>& child)
    {
        // The process is handed back through the reference, because the fatal assertions used here
        // need a function that returns nothing.
        QProcessEnvironment orders;
        orders.insert(kChildDirVar, m_dir.path());
        orders.insert(kStepVar, QString::number(static_cast<int>(step)));
        if (!suffix.isEmpty())
            orders.insert(kSuffixVar, suffix);
        child = StartChildTest(QStringLiteral("RowMoveChild.DISABLED_MoveAll"), orders);
        ASSERT_TRUE(child->waitForStarted(60000));
        // The output is gathered, since the word may arrive in pieces or behind other text. The
        // loop also ends when the child exits or is silent for a minute, and the check after it
        // then shows what was said.
        QByteArray out;
        while (!out.contains("PAUSED") && child->waitForReadyRead(60000))
            out += child->readAllStandardOutput();
        ASSERT_TRUE(out.contains("PAUSED")) << out.constData();
    }
    static QStringList AllRows()
    {
        QStringList names;
        for (int i = 0; i < kRows; ++i)
            names << Name(i);
        return names;
    }
};

}  // namespace

// Child: moves every record of FROM.DB into TO.DB, stopping at the step of its orders.
TEST(RowMoveChild, DISABLED_MoveAll)
{
    FakeProfile profile;
    RecordingMessageBoxes boxes;
    ASSERT_TRUE(OpenChildSession());
    // Set up before the tables are opened and destroyed after they are closed, so it is in place
    // for the whole move.
    PauseAt pause(qEnvironmentVariableIntValue(kStepVar));
    SeamScope<RowMoveSteps> pauseScope(pause);
    {
        const QString suffix = qEnvironmentVariable(kSuffixVar);
        SampleTable from(FromPath(suffix));
        SampleTable to(ToPath(suffix));
        ASSERT_TRUE(from.Open());
        ASSERT_TRUE(to.Open());
        // Reached if the ordered step did not come up; the parent, which waits for PAUSED, then
        // fails with this word in its message.
        std::cout << (MoveAll(from, to) ? "MOVED" : "FAILED") << std::endl;
    }
    CloseDatabase();
}

TEST_F(RowMoveTest, AMoveKilledAtAnyStepIsCompletedOrUndoneByTheNextOpenOfEitherTable)
{
    using Step = RowMove::Step;
    struct Case {
        Step step;
        bool bOpenTargetFirst;
        bool bLandsInTarget;   // else the rows stay in the source alone
    };
    // The turning point lies between kCopiesCommitted and kDeleting. Up to the first the move is
    // undone and the rows stay in the source; from the second on it is completed. Steps on both
    // sides of that point are tried with either table opened first.
    const Case cases[] = {
        {Step::kCopiesWritten, false, false},   {Step::kJournalled, true, false},
        {Step::kCopiesCommitted, false, false}, {Step::kCopiesCommitted, true, false},
        {Step::kDeleting, false, true},         {Step::kDeleting, true, true},
        {Step::kDeletesWritten, true, true},    {Step::kDeletesCommitted, false, true},
    };
    const QStringList resident{QStringLiteral("Resident")};
    QStringList moved = resident + AllRows();
    moved.sort();
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "step " << static_cast<int>(c.step) << (c.bOpenTargetFirst ? ", target first" : ", source first"));
        // Each case gets its own pair of tables, FROM1 and TO1, then FROM2 and TO2, so no case
        // starts from what another left.
        const QString suffix = QString::number(++n);
        MakeTables(suffix);
        const QString fromPath = FromPath(suffix);
        const QString toPath = ToPath(suffix);
        std::unique_ptr<QProcess> child;
        // A fatal failure inside the helper ends just the helper; this wrapper ends the test too.
        ASSERT_NO_FATAL_FAILURE(StartPausedMover(c.step, suffix, child));
        // While the mover lives, its journal is nobody else's to finish.
        const QStringList live = Journals();
        (void)Names(c.bOpenTargetFirst ? toPath : fromPath);
        // Compared with the list from before and not with a fixed number, since what matters is
        // that the open changed nothing.
        EXPECT_EQ(Journals(), live);
        child->kill();
        child->waitForFinished(60000);

        // This first open after the kill has to settle both tables; the second one must already
        // find its side in order.
        const QStringList first = Names(c.bOpenTargetFirst ? toPath : fromPath);
        const QStringList second = Names(c.bOpenTargetFirst ? fromPath : toPath);
        // Puts the two results back under source and target, whichever was opened first.
        const QStringList& from = c.bOpenTargetFirst ? second : first;
        const QStringList& to = c.bOpenTargetFirst ? first : second;
        EXPECT_EQ(from, c.bLandsInTarget ? QStringList() : AllRows());
        EXPECT_EQ(to, c.bLandsInTarget ? moved : resident);
        EXPECT_TRUE(Journals().isEmpty()) << Journals().join(u' ').toStdString();
    }
}

TEST_F(RowMoveTest, AFinishedMoveLeavesTheRowsInTheTargetAndTheirLinksGoWithTheSources)
{
    RecordingLinks links;
    SeamScope<LinkRemover> linksScope(links);
    {
        SampleTable from(FromPath());
        SampleTable to(ToPath());
        ASSERT_TRUE(from.Open());
        ASSERT_TRUE(to.Open());
        ASSERT_TRUE(MoveAll(from, to));
    }
    EXPECT_TRUE(Names(FromPath()).isEmpty());
    EXPECT_EQ(Names(ToPath()).size(), kRows + 1);
    // One removal for each source row; the copies in the target keep their links, so none of the
    // entries may name TO.DB.
    EXPECT_EQ(links.deleted.size(), kRows);
    EXPECT_TRUE(links.deleted.filter(QStringLiteral("TO.DB")).isEmpty());
    EXPECT_TRUE(Journals().isEmpty());
}

TEST_F(RowMoveTest, AnUndoneMoveTakesTheCommittedCopiesAndTheirLinksAway)
{
    RecordingLinks links;
    SeamScope<LinkRemover> linksScope(links);
    {
        SampleTable from(FromPath());
        SampleTable to(ToPath());
        ASSERT_TRUE(from.Open());
        ASSERT_TRUE(to.Open());
        RowMove move(from, to);
        ASSERT_TRUE(move.Begin());
        // Stands on the blank record. The loop calls Next before it reads, and so starts with the
        // first named row.
        ASSERT_EQ(from.First(), kDbOk);
        for (int i = 0; i < 3; ++i) {
            ASSERT_EQ(from.Next(), kDbOk);
            ASSERT_EQ(from.GetRecord().Read(), kDbOk);
            ASSERT_EQ(move.Copy(from.GetRecord()), 0);
        }
        ASSERT_TRUE(move.CommitCopies());
        // Three copies and the resident. They are seen by a table opened separately, so they are
        // truly committed when Undo is called.
        EXPECT_EQ(Names(ToPath()).size(), 4);
        move.Undo();
    }
    EXPECT_EQ(Names(FromPath()), AllRows());
    EXPECT_EQ(Names(ToPath()), QStringList{QStringLiteral("Resident")});
    // The copies had been committed under ids of their own, so their links have to go with them,
    // one for each of the three.
    EXPECT_EQ(links.deleted.filter(QStringLiteral("TO.DB")).size(), 3);
    EXPECT_TRUE(Journals().isEmpty());
}

TEST_F(RowMoveTest, AMoveKilledInADirectoryThatWasQuietAtTheLastOpenIsCompletedByTheNextOpen)
{
    // The directory's entries last changed an hour ago: a listing that finds
    // no move there is kept for the opens that follow.
    timespec times[2] = {};
    ASSERT_EQ(::clock_gettime(CLOCK_REALTIME, &times[0]), 0);
    times[0].tv_sec -= 3600;
    times[1] = times[0];
    // Sets both the access and the modification time of the directory, following a link if the
    // path is one.
    ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(GetDatabaseDir()).constData(), times, 0), 0);
    // These two opens list the directory while it looks old and unchanged, which is what lets the
    // listing be kept.
    EXPECT_EQ(Names(FromPath()), AllRows());
    EXPECT_EQ(Names(ToPath()), QStringList{QStringLiteral("Resident")});

    std::unique_ptr<QProcess> child;
    // The journal is written after that listing was taken, by another process, so this one has to
    // notice the change itself.
    ASSERT_NO_FATAL_FAILURE(StartPausedMover(RowMove::Step::kDeleting, QString(), child));
    child->kill();
    child->waitForFinished(60000);

    // kDeleting lies past the turning point, so the move is completed. An open that relied on the
    // kept listing would still find rows in the source.
    EXPECT_TRUE(Names(FromPath()).isEmpty());
    EXPECT_EQ(Names(ToPath()).size(), kRows + 1);
    EXPECT_TRUE(Journals().isEmpty()) << Journals().join(u' ').toStdString();
}
