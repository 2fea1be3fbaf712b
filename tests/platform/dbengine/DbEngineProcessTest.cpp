// Two processes on one table: every kind of lock, the share that keeps a
// table from being deleted, changes seen across processes, the bounded wait
// for another user's lock, and a process killed in the middle of a
// transaction.
#include "EngineFixture.h"

#include "platform/dbengine/DbCatalogCache.h"
#include "platform/dbengine/DbLockWait.h"
#include "platform/dbengine/DbSqlite.h"
#include "util/ChildProcess.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QThread>

#include <chrono>
#include <cstdio>
#include <functional>
#include <optional>
#include <iostream>
#include <string>
#include <thread>

namespace {

constexpr int kWaitMs = 60000;
constexpr const char* kRoleVar = "TESSARY_ENGINE_ROLE";
constexpr const char* kTableVar = "TESSARY_ENGINE_TABLE";
// What the child says begins so; gtest's own lines do not.
const QString kSays = QStringLiteral("CHILD ");

void Say(const char* word)
{
    std::cout << "CHILD " << word << std::endl;
}

void WaitForParent()
{
    std::string line;
    std::getline(std::cin, line);
}

DbResult AddInChild(DbCursor& cursor, const QString& last, std::int32_t uid, int notesBytes = 0)
{
    DbRecord r;
    cursor.InitRecord(r);
    if (DbResult e = r.PutString(kLast, last))
        return e;
    if (DbResult e = r.PutInt(kUid, uid))
        return e;
    if (notesBytes > 0) {
        const std::string notes(static_cast<std::size_t>(notesBytes), 'n');
        if (DbResult e = cursor.BlobOpen(r, kNotes, DbBlobMode::ReadWrite))
            return e;
        if (DbResult e = cursor.BlobPut(r, kNotes, 0, static_cast<std::uint32_t>(notes.size()), notes.data()))
            return e;
        if (DbResult e = cursor.BlobFree(r, kNotes))
            return e;
    }
    return cursor.Append(r);
}

// A name and a unique id.
std::vector<DbFieldDesc> NameAndUidFields()
{
    std::vector<DbFieldDesc> fields(2);
    fields[0].number = 1;
    fields[0].name = QStringLiteral("Name");
    (void)DbFieldDescFromCode(QStringLiteral("A10"), fields[0]);
    fields[1].number = 2;
    fields[1].name = QStringLiteral("Uid");
    (void)DbFieldDescFromCode(QStringLiteral("I"), fields[1]);
    return fields;
}

// A child test: opens the table of its orders and plays the role, saying
// when it has reached each point and waiting for a line from the parent.
class Child {
public:
    Child(const char* role, const QString& path)
    {
        QProcessEnvironment orders;
        orders.insert(QString::fromLatin1(kRoleVar), QString::fromLatin1(role));
        orders.insert(QString::fromLatin1(kTableVar), path);
        m_process = StartChildTest(QStringLiteral("EngineChild.DISABLED_Play"), orders);
    }
    ~Child()
    {
        if (m_process->state() != QProcess::NotRunning)
            Kill();
    }
    // The next word the child says.
    QString Hear()
    {
        for (;;) {
            while (!m_process->canReadLine()) {
                if (!m_process->waitForReadyRead(kWaitMs))
                    return QStringLiteral("(silence: %1)").arg(QString::fromLocal8Bit(m_process->readAllStandardError()));
            }
            const QString line = QString::fromLocal8Bit(m_process->readLine()).trimmed();
            if (line.startsWith(kSays))
                return line.mid(kSays.size());
        }
    }
    // Lets it go on and waits for its end; its exit code.
    int Finish()
    {
        m_process->write("go\n");
        m_process->closeWriteChannel();
        m_process->waitForFinished(kWaitMs);
        return m_process->exitCode();
    }
    void Kill()
    {
        m_process->kill();   // SIGKILL
        m_process->waitForFinished(kWaitMs);
    }

private:
    std::unique_ptr<QProcess> m_process;
};

// Counts the engine's wait signals while it lives.
class RecordingLockWait final : public DbLockWait {
public:
    void WaitBegins() override { ++begun; }
    void WaitEnds() override { ++ended; }
    int begun = 0;
    int ended = 0;

private:
    SeamScope<DbLockWait> m_scope{*this};
};

}   // namespace

// The other process of these tests.
TEST(EngineChild, DISABLED_Play)
{
    const std::string role = qEnvironmentVariable(kRoleVar).toStdString();
    DbEngine engine;
    ASSERT_EQ(engine.Start(), kDbOk);
    const QString table = qEnvironmentVariable(kTableVar);
    std::unique_ptr<DbCursor> cursor;
    // The roles on the whole table, without a cursor of their own first.
    if (role == "make-anew") {
        ASSERT_EQ(engine.DeleteTable(table), kDbOk);
        std::vector<DbFieldDesc> fields(2);
        fields[0].number = 1;
        fields[0].name = QStringLiteral("Name");
        ASSERT_TRUE(DbFieldDescFromCode(QStringLiteral("A10"), fields[0]));
        fields[1].number = 2;
        fields[1].name = QStringLiteral("Size");
        ASSERT_TRUE(DbFieldDescFromCode(QStringLiteral("I"), fields[1]));
        ASSERT_EQ(engine.CreateTable(table, fields), kDbOk);
        ASSERT_EQ(engine.OpenTable(table, 0, DbOpenMode::ReadWrite, DbShareMode::Shared, cursor), kDbOk);
        DbRecord r;
        cursor->InitRecord(r);
        ASSERT_EQ(r.PutString(1, QStringLiteral("New")), kDbOk);
        ASSERT_EQ(cursor->Append(r), kDbOk);
        Say("DONE");
    } else if (role == "delete") {
        ASSERT_EQ(engine.DeleteTable(table), kDbOk);
        Say("DONE");
        return;
    } else if (role == "make-and-die") {
        // A new table with its indexes, as the table layer makes one, then
        // killed before anything else touches it.
        ASSERT_EQ(engine.CreateTable(table, NameAndUidFields()), kDbOk);
        DbIndexDesc primary;
        primary.primary = true;
        primary.fields = {1, 2};
        ASSERT_EQ(engine.AddIndex(table, primary), kDbOk);
        DbIndexDesc uid;
        uid.fields = {2};
        uid.unique = true;
        ASSERT_EQ(engine.AddIndex(table, uid), kDbOk);
        Say("MADE");
        WaitForParent();   // killed here
        return;
    } else if (role == "foreign-row") {
        // A writer that is not this engine: a row number it never hands out.
        DbConnection conn;
        ASSERT_EQ(conn.Open(table, false, false, nullptr), SQLITE_OK);
        ASSERT_EQ(conn.Exec("INSERT INTO records(rowid, f1, f3) VALUES(0, 'Foreign', 999)"), SQLITE_OK);
        Say("DONE");
        return;
    } else if (role == "add-index") {
        DbIndexDesc born;
        born.name = QStringLiteral("Born");
        born.fields = {kBorn};
        ASSERT_EQ(engine.AddIndex(table, born), kDbOk);
        Say("DONE");
        return;
    } else if (role == "open-exclusive") {
        const DbResult r = engine.OpenTable(table, 0, DbOpenMode::ReadWrite, DbShareMode::Exclusive, cursor);
        Say(r == kDbOk ? "OPENED" : r == kDbErrTableInUse ? "IN-USE" : "FAILED");
        WaitForParent();
        return;
    } else {
        ASSERT_EQ(engine.OpenTable(table, 0, DbOpenMode::ReadWrite, DbShareMode::Shared, cursor), kDbOk);
    }
    if (role == "make-anew") {
    } else if (role == "hold-open") {
        Say("READY");
        WaitForParent();
    } else if (role == "lock-write" || role == "lock-read") {
        ASSERT_EQ(cursor->LockTable(role == "lock-write" ? DbLockType::Write : DbLockType::Read), kDbOk);
        Say("READY");
        WaitForParent();
    } else if (role == "lock-record" || role == "lock-record-briefly") {
        ASSERT_EQ(cursor->GoToSeqNo(1), kDbOk);
        ASSERT_EQ(cursor->Read(nullptr, DbLockType::Write), kDbOk);
        Say("READY");
        if (role == "lock-record-briefly")
            QThread::msleep(150);
        else
            WaitForParent();
    } else if (role == "hold-transaction") {
        // SQLite's write lock, held until the parent lets go.
        ASSERT_EQ(cursor->BeginTransaction(), kDbOk);
        ASSERT_EQ(AddInChild(*cursor, QStringLiteral("Pending"), 900), kDbOk);
        Say("READY");
        WaitForParent();
        ASSERT_EQ(cursor->RollbackTransaction(), kDbOk);
    } else if (role == "lock-and-wait-to-die") {
        ASSERT_EQ(cursor->GoToSeqNo(1), kDbOk);
        ASSERT_EQ(cursor->LockTable(DbLockType::Write), kDbOk);
        ASSERT_EQ(cursor->Read(nullptr, DbLockType::Write), kDbOk);
        Say("READY");
        WaitForParent();   // killed here
    } else if (role == "change" || role == "change-and-hold") {
        ASSERT_EQ(cursor->GoToSeqNo(1), kDbOk);
        ASSERT_EQ(cursor->Delete(), kDbOk);
        ASSERT_EQ(AddInChild(*cursor, QStringLiteral("Child"), 1000), kDbOk);
        Say("DONE");
        if (role == "change-and-hold")
            WaitForParent();   // the table still open: the change stays in the log
    } else if (role == "say-count") {
        std::int32_t n = 0;
        ASSERT_EQ(cursor->GetRecordCount(n), kDbOk);
        Say(std::to_string(n).c_str());
    } else if (role == "append-last") {
        ASSERT_EQ(AddInChild(*cursor, QStringLiteral("Zed"), 1001), kDbOk);
        Say("DONE");
    } else if (role == "add-and-delete") {
        for (int i = 0; i < 400; ++i)
            ASSERT_EQ(AddInChild(*cursor, QStringLiteral("Child %1").arg(i, 3, 10, QLatin1Char('0')), 3000 + i), kDbOk);
        for (int i = 0; i < 100; ++i) {
            ASSERT_EQ(cursor->GoToSeqNo(1), kDbOk);
            ASSERT_EQ(cursor->Delete(), kDbOk);
        }
        Say("DONE");
    } else if (role == "crash-in-transaction" || role == "crash-after-commit") {
        ASSERT_EQ(cursor->BeginTransaction(), kDbOk);
        for (int i = 0; i < 20000; ++i) {
            ASSERT_EQ(AddInChild(*cursor, QStringLiteral("Crash %1").arg(i), 5000 + i, 2000), kDbOk);
            if (i == 10000 && role == "crash-in-transaction") {
                Say("MIDDLE");
                WaitForParent();   // killed here, half way
            }
        }
        ASSERT_EQ(cursor->CommitTransaction(), kDbOk);
        Say("COMMITTED");
        WaitForParent();   // killed here
    } else {
        FAIL() << "unknown role " << role;
    }
    ASSERT_EQ(cursor->Close(), kDbOk);
    ASSERT_EQ(engine.Stop(), kDbOk);
}

class TwoProcessTest : public EngineFixture {
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        m_path = CreatePeople();
        m_cursor = Open(m_path);
        for (int i = 1; i <= 3; ++i)
            ASSERT_EQ(AddPerson(*m_cursor, QStringLiteral("P%1").arg(i), QString(), i), kDbOk);
    }
    void TearDown() override
    {
        m_cursor.reset();
        EngineFixture::TearDown();
    }

    // Closes this process's cursor (its connection goes idle) and lets a
    // child process do the role to the table to its end.
    void CloseWhileAChildDoes(const char* role)
    {
        m_cursor.reset();
        Child child(role, m_path);
        ASSERT_EQ(child.Hear(), QStringLiteral("DONE"));
        EXPECT_EQ(child.Finish(), 0);
    }

    // The open cursor's count and its first row's last name, as a screen
    // starts reading it.
    void ExpectCountAndFirst(std::int32_t count, const QString& first)
    {
        std::int32_t n = 0;
        ASSERT_EQ(m_cursor->GetRecordCount(n), kDbOk);
        EXPECT_EQ(n, count);
        DbRecord r;
        QString last;
        bool blank = true;
        ASSERT_EQ(m_cursor->GoToSeqNo(1), kDbOk);
        ASSERT_EQ(m_cursor->Read(&r), kDbOk);
        ASSERT_EQ(r.GetString(kLast, last, blank), kDbOk);
        EXPECT_EQ(last, first);
    }

    QString m_path;
    std::unique_ptr<DbCursor> m_cursor;
};

namespace {

// One operation of this process on the table, and what it must answer.
struct Step {
    const char* what;
    std::function<DbResult(DbCursor&)> run;
    DbResult expected;
};

// Appends a record of a key not yet in the table.
DbResult AppendX(DbCursor& c)
{
    static int made = 0;
    DbRecord r;
    c.InitRecord(r);
    if (DbResult e = r.PutString(kLast, QStringLiteral("X%1").arg(++made)))
        return e;
    return c.Append(r);
}
DbResult GoTo(DbCursor& c, std::int32_t n) { return c.GoToSeqNo(n); }
DbResult ReadAndModify(DbCursor& c)
{
    DbRecord r;
    if (DbResult e = c.Read(&r))
        return e;
    return c.Modify(r);
}

const Step kAppend{"append", AppendX, kDbOk};
Step Expect(Step step, DbResult result)
{
    step.expected = result;
    return step;
}
const Step kOnFirst{"to record 1", [](DbCursor& c) { return GoTo(c, 1); }, kDbOk};
const Step kOnSecond{"to record 2", [](DbCursor& c) { return GoTo(c, 2); }, kDbOk};
const Step kRead{"read", [](DbCursor& c) { return c.Read(nullptr); }, kDbOk};
const Step kLockRecord{"lock the record", [](DbCursor& c) { return c.Read(nullptr, DbLockType::Write); }, kDbOk};
const Step kModify{"modify", ReadAndModify, kDbOk};
const Step kDelete{"delete", [](DbCursor& c) { return c.Delete(); }, kDbOk};
const Step kLockRead{"read lock", [](DbCursor& c) { return c.LockTable(DbLockType::Read); }, kDbOk};
const Step kUnlockRead{"read unlock", [](DbCursor& c) { return c.UnlockTable(DbLockType::Read); }, kDbOk};
const Step kLockWrite{"write lock", [](DbCursor& c) { return c.LockTable(DbLockType::Write); }, kDbOk};

void RunSteps(DbCursor& cursor, const std::vector<Step>& steps)
{
    for (const Step& step : steps)
        EXPECT_EQ(step.run(cursor), step.expected) << step.what;
}

}   // namespace

TEST_F(TwoProcessTest, EachLockOfAnotherProcessStopsWhatItGuards)
{
    struct Case {
        const char* role;
        std::vector<Step> whileHeld;
        std::vector<Step> afterwards;
    };
    const Case cases[] = {
        {"lock-write",
         {Expect(kAppend, kDbErrTableLocked), kOnFirst, kRead, Expect(kModify, kDbErrTableLocked),
          Expect(kDelete, kDbErrTableLocked), Expect(kLockRead, kDbErrTableLocked),
          Expect(kLockWrite, kDbErrTableLocked)},
         {kAppend}},
        {"lock-read",
         {Expect(kLockWrite, kDbErrTableLocked), kLockRead, kAppend, kUnlockRead},
         {kLockWrite}},
        {"lock-record",
         {kOnFirst, kRead, Expect(kLockRecord, kDbErrRecLocked), Expect(kModify, kDbErrRecLocked),
          Expect(kDelete, kDbErrRecLocked), kOnSecond, kLockRecord, kModify},
         {kOnFirst, kLockRecord}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.role);
        auto cursor = Open(m_path);
        ASSERT_TRUE(cursor);
        Child child(c.role, m_path);
        ASSERT_EQ(child.Hear(), QStringLiteral("READY"));
        RunSteps(*cursor, c.whileHeld);
        EXPECT_EQ(child.Finish(), 0);
        RunSteps(*cursor, c.afterwards);
    }
}

TEST_F(TwoProcessTest, LocksDieWithTheirProcess)
{
    Child child("lock-and-wait-to-die", m_path);
    ASSERT_EQ(child.Hear(), QStringLiteral("READY"));
    EXPECT_EQ(m_cursor->LockTable(DbLockType::Write), kDbErrTableLocked);
    child.Kill();
    EXPECT_EQ(m_cursor->LockTable(DbLockType::Write), kDbOk);
    ASSERT_EQ(m_cursor->GoToSeqNo(1), kDbOk);
    EXPECT_EQ(m_cursor->Read(nullptr, DbLockType::Write), kDbOk);
}

// With the engine's own settings, whatever holds another user's lock, one
// call waits about a second in all, shows that it waits, and answers.
TEST_F(TwoProcessTest, AWaitForAnotherUsersLockIsBoundedAndTold)
{
    struct Case {
        const char* role;
        Step step;
    };
    const Case cases[] = {
        {"hold-transaction", Expect(kAppend, kDbErrBusy)},
        {"hold-transaction", {"begin", [](DbCursor& c) { return c.BeginTransaction(); }, kDbErrBusy}},
        {"hold-transaction", {"to record 1 and modify", [](DbCursor& c) {
             const DbResult r = GoTo(c, 1);
             return r ? r : ReadAndModify(c);
         }, kDbErrBusy}},
        {"lock-record", {"lock record 1", [](DbCursor& c) {
             const DbResult r = GoTo(c, 1);
             return r ? r : c.Read(nullptr, DbLockType::Write);
         }, kDbErrRecLocked}},
        {"lock-write", Expect(kLockRead, kDbErrTableLocked)},
        {"lock-read", Expect(kLockWrite, kDbErrTableLocked)},
    };
    m_cursor.reset();
    DbEngine engine;   // the defaults, not the fixture's short wait
    ASSERT_EQ(engine.Start(), kDbOk);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.role) + ": " + c.step.what);
        std::unique_ptr<DbCursor> cursor;
        ASSERT_EQ(engine.OpenTable(m_path, 0, DbOpenMode::ReadWrite, DbShareMode::Shared, cursor), kDbOk);
        Child child(c.role, m_path);
        ASSERT_EQ(child.Hear(), QStringLiteral("READY"));
        RecordingLockWait told;
        QElapsedTimer elapsed;
        elapsed.start();
        EXPECT_EQ(c.step.run(*cursor), c.step.expected);
        EXPECT_LT(elapsed.elapsed(), 3000);   // about a second; a loaded machine may add some
        EXPECT_EQ(told.begun, 1);
        EXPECT_EQ(told.ended, 1);
        EXPECT_EQ(child.Finish(), 0);
    }
}

TEST_F(TwoProcessTest, ALockLetGoWithinTheWaitIsHad)
{
    DbEngine engine;
    ASSERT_EQ(engine.Start(), kDbOk);
    std::unique_ptr<DbCursor> cursor;
    ASSERT_EQ(engine.OpenTable(m_path, 0, DbOpenMode::ReadWrite, DbShareMode::Shared, cursor), kDbOk);
    ASSERT_EQ(cursor->GoToSeqNo(1), kDbOk);
    Child child("lock-record-briefly", m_path);
    ASSERT_EQ(child.Hear(), QStringLiteral("READY"));
    RecordingLockWait told;
    EXPECT_EQ(cursor->Read(nullptr, DbLockType::Write), kDbOk);
    EXPECT_EQ(told.begun, 1);
    EXPECT_EQ(told.ended, 1);
    // Calls that need no wait tell nothing.
    EXPECT_EQ(cursor->Read(nullptr), kDbOk);
    EXPECT_EQ(told.begun, 1);
    EXPECT_EQ(child.Finish(), 0);
}

TEST_F(TwoProcessTest, TableOpenElsewhereIsNotDeletedRenamedOrEmptied)
{
    m_cursor.reset();
    Child child("hold-open", m_path);
    ASSERT_EQ(child.Hear(), QStringLiteral("READY"));
    EXPECT_EQ(m_engine->DeleteTable(m_path), kDbErrTableInUse);
    EXPECT_EQ(m_engine->RenameTable(m_path, QStringLiteral("MOVED.DB")), kDbErrTableInUse);
    EXPECT_EQ(m_engine->EmptyTable(m_path), kDbErrTableInUse);
    EXPECT_EQ(m_engine->CreateTable(m_path, PeopleFields()), kDbErrTableInUse);
    EXPECT_EQ(child.Finish(), 0);
    EXPECT_EQ(m_engine->RenameTable(m_path, QStringLiteral("MOVED.DB")), kDbOk);
}

TEST_F(TwoProcessTest, TheOtherProcessesChangeIsSeen)
{
    ASSERT_EQ(m_cursor->GoToSeqNo(1), kDbOk);
    bool changed = true;
    EXPECT_EQ(m_cursor->HasChanged(changed), kDbOk);
    EXPECT_FALSE(changed);
    Child child("change", m_path);
    ASSERT_EQ(child.Hear(), QStringLiteral("DONE"));
    EXPECT_EQ(child.Finish(), 0);
    ASSERT_EQ(m_cursor->HasChanged(changed), kDbOk);
    EXPECT_TRUE(changed);
    EXPECT_EQ(m_cursor->Read(nullptr), kDbErrKeyOrRecDeleted);   // it deleted P1 under us
    ASSERT_EQ(m_cursor->Refresh(), kDbOk);
    EXPECT_EQ(m_cursor->Read(nullptr), kDbErrKeyOrRecDeleted);
    EXPECT_EQ(Column(*m_cursor, 1), QStringList({"Child", "P2", "P3"}));
}

// A move to before the first record renews the snapshot in the read that
// the next screen's scan begins: another process's change made before it is
// seen, however the cursor stood when it came (the open's read still
// running, a screen read, already before the first record), whether it
// changed the first record or only what follows it.
TEST_F(TwoProcessTest, BeforeFirstSeesTheOtherProcessesChangeMadeBeforeIt)
{
    struct Stand {
        const char* name;
        std::function<void()> before;
    };
    const Stand stands[] = {
        {"just opened", [] {}},
        {"after a first screen", [this] { (void)Column(*m_cursor, kLast); }},
        {"before the first already", [this] { ASSERT_EQ(m_cursor->BeforeFirst(), kDbOk); }},
    };
    struct Change {
        const char* role;
        QStringList after;
        std::function<void()> undo;
    };
    const Change changes[] = {
        {"change", {"Child", "P2", "P3"},   // deletes P1, adds Child
         [this] {
             ASSERT_EQ(m_cursor->GoToSeqNo(1), kDbOk);
             ASSERT_EQ(m_cursor->Delete(), kDbOk);
             ASSERT_EQ(AddPerson(*m_cursor, QStringLiteral("P1"), QString(), 1), kDbOk);
         }},
        {"append-last", {"P1", "P2", "P3", "Zed"},
         [this] {
             ASSERT_EQ(m_cursor->GoToSeqNo(4), kDbOk);
             ASSERT_EQ(m_cursor->Delete(), kDbOk);
         }},
    };
    for (const Change& change : changes) {
        for (const Stand& stand : stands) {
            SCOPED_TRACE(std::string(change.role) + ", " + stand.name);
            m_cursor.reset();
            m_cursor = Open(m_path);
            ASSERT_TRUE(m_cursor);
            ASSERT_NO_FATAL_FAILURE(stand.before());
            {
                Child child(change.role, m_path);
                ASSERT_EQ(child.Hear(), QStringLiteral("DONE"));
                EXPECT_EQ(child.Finish(), 0);
            }
            ASSERT_EQ(m_cursor->BeforeFirst(), kDbOk);
            ASSERT_EQ(m_cursor->Next(), kDbOk);
            DbRecord r;
            ASSERT_EQ(m_cursor->Read(&r), kDbOk);
            QString last;
            bool blank = true;
            ASSERT_EQ(r.GetString(kLast, last, blank), kDbOk);
            EXPECT_EQ(last, change.after.front());
            std::int32_t n = 0;
            ASSERT_EQ(m_cursor->GetRecordCount(n), kDbOk);
            EXPECT_EQ(n, change.after.size());
            EXPECT_EQ(Column(*m_cursor, kLast), change.after);
            ASSERT_NO_FATAL_FAILURE(change.undo());   // the table as it was for the next case
        }
    }
}

// Reads between BeginRead and EndRead are one read transaction: the table as
// the first of them found it, another process's change after it unseen until
// EndRead; a write among them ends that read first and is committed at once.
TEST_F(TwoProcessTest, ReadsTogetherSeeOneTableAndAWriteAmongThemIsCommittedAtOnce)
{
    auto lastName = [](const DbRecord& r) {
        QString last;
        bool blank = true;
        EXPECT_EQ(r.GetString(kLast, last, blank), kDbOk);
        return last;
    };
    DbRecord r;
    m_cursor->BeginRead();
    ASSERT_EQ(m_cursor->GoToSeqNo(2), kDbOk);
    ASSERT_EQ(m_cursor->Read(&r), kDbOk);
    EXPECT_EQ(lastName(r), QStringLiteral("P2"));
    {
        Child child("change", m_path);   // deletes P1, adds Child
        ASSERT_EQ(child.Hear(), QStringLiteral("DONE"));
        EXPECT_EQ(child.Finish(), 0);
    }
    ASSERT_EQ(m_cursor->GoToSeqNo(1), kDbOk);
    ASSERT_EQ(m_cursor->Read(&r), kDbOk);
    EXPECT_EQ(lastName(r), QStringLiteral("P1"));
    m_cursor->EndRead();
    EXPECT_EQ(m_cursor->Read(&r), kDbErrKeyOrRecDeleted);

    ASSERT_EQ(m_cursor->Refresh(), kDbOk);
    m_cursor->BeginRead();
    ASSERT_EQ(m_cursor->GoToSeqNo(1), kDbOk);
    ASSERT_EQ(m_cursor->Read(&r), kDbOk);
    ASSERT_EQ(AddPerson(*m_cursor, QStringLiteral("Q"), QString(), 50), kDbOk);
    {
        Child child("say-count", m_path);
        EXPECT_EQ(child.Hear(), QStringLiteral("4"));
        EXPECT_EQ(child.Finish(), 0);
    }
    m_cursor->EndRead();
    EXPECT_EQ(Column(*m_cursor, kLast), QStringList({"Child", "P2", "P3", "Q"}));

    // A delete is one statement of its own, no transaction begun: it too
    // ends the read before it runs.
    m_cursor->BeginRead();
    ASSERT_EQ(m_cursor->GoToSeqNo(4), kDbOk);
    ASSERT_EQ(m_cursor->Read(&r), kDbOk);
    ASSERT_EQ(m_cursor->Delete(), kDbOk);
    {
        Child child("say-count", m_path);
        EXPECT_EQ(child.Hear(), QStringLiteral("3"));
        EXPECT_EQ(child.Finish(), 0);
    }
    m_cursor->EndRead();
}

TEST_F(TwoProcessTest, TheRecordCountFollowsBothProcessesWrites)
{
    for (int i = 0; i < 50; ++i)
        ASSERT_EQ(AddPerson(*m_cursor, QStringLiteral("Parent %1").arg(i), QString(), 100 + i), kDbOk);
    Child child("add-and-delete", m_path);
    ASSERT_EQ(child.Hear(), QStringLiteral("DONE"));
    EXPECT_EQ(child.Finish(), 0);
    const std::int32_t expected = 3 + 50 + 400 - 100;
    ASSERT_EQ(m_cursor->Refresh(), kDbOk);
    std::int32_t count = 0;
    EXPECT_EQ(m_cursor->GetRecordCount(count), kDbOk);
    EXPECT_EQ(count, expected);
    auto fresh = Open(m_path);
    EXPECT_EQ(fresh->GetRecordCount(count), kDbOk);
    EXPECT_EQ(count, expected);
    EXPECT_EQ(Column(*fresh, kLast).size(), expected);
}

TEST_F(TwoProcessTest, TwoProcessesOpeningAnOlderTableGiveItOneRightCount)
{
    m_cursor.reset();
    // Stripped of the count, as a table made before it was kept; the value
    // the raw query answers, or -1.
    auto raw = [this](const char* sql) {
        sqlite3* db = nullptr;
        EXPECT_EQ(sqlite3_open(m_path.toUtf8().constData(), &db), SQLITE_OK);
        sqlite3_busy_timeout(db, 5000);
        std::int64_t value = -1;
        EXPECT_EQ(sqlite3_exec(db, sql,
                               [](void* out, int, char** values, char**) {
                                   if (values[0])
                                       *static_cast<std::int64_t*>(out) = std::atoll(values[0]);
                                   return 0;
                               },
                               &value, nullptr),
                  SQLITE_OK);
        sqlite3_close(db);
        return value;
    };
    raw("DROP TRIGGER records_count_insert; DROP TRIGGER records_count_delete;"
        " DELETE FROM catalog_info WHERE key = 'record_count'");
    Child first("hold-open", m_path);
    Child second("hold-open", m_path);
    m_cursor = Open(m_path);
    ASSERT_EQ(first.Hear(), QStringLiteral("READY"));
    ASSERT_EQ(second.Hear(), QStringLiteral("READY"));
    EXPECT_EQ(raw("SELECT count(*) FROM sqlite_schema WHERE type = 'trigger'"), 2);
    EXPECT_EQ(raw("SELECT value FROM catalog_info WHERE key = 'record_count'"), 3);
    EXPECT_EQ(first.Finish(), 0);
    EXPECT_EQ(second.Finish(), 0);
}

// A range read of the uids sees the other process's delete on the rows of
// the snapshot, and its new record once the snapshot is renewed.
TEST_F(TwoProcessTest, ARangeReadSeesTheOtherProcessesChange)
{
    using Values = std::vector<std::optional<std::int32_t>>;
    ASSERT_EQ(m_cursor->GoToSeqNo(2), kDbOk);
    Child child("change", m_path);
    ASSERT_EQ(child.Hear(), QStringLiteral("DONE"));
    EXPECT_EQ(child.Finish(), 0);
    Values uids;
    ASSERT_EQ(m_cursor->ReadIntRange(kUid, 1, 3, uids), kDbOk);
    EXPECT_EQ(uids, (Values{std::nullopt, 2, 3}));
    ASSERT_EQ(m_cursor->ReadIntRange(kUid, 1, 1, uids), kDbOk);
    EXPECT_EQ(uids, Values{std::nullopt});
    ASSERT_EQ(m_cursor->Refresh(), kDbOk);
    ASSERT_EQ(m_cursor->ReadIntRange(kUid, 1, 3, uids), kDbOk);
    EXPECT_EQ(uids, (Values{1000, 2, 3}));   // Child, P2, P3
}

// A key search learns from its own read whether anyone else wrote since the
// cursor last looked, also when a search before it looked at nothing but
// the connection's own count of changes: each change is taken in the row
// number that follows, and told by HasChanged when it is another's.
TEST_F(TwoProcessTest, AKeySearchSeesEachChangeOfAnotherConnection)
{
    ASSERT_EQ(Column(*m_cursor, kLast), QStringList({"P1", "P2", "P3"}));
    DbRecord key;
    m_cursor->InitRecord(key);
    ASSERT_EQ(key.PutString(kLast, QStringLiteral("P2")), kDbOk);
    const auto rowOfP2 = [&] {
        std::int32_t n = 0;
        EXPECT_EQ(m_cursor->SetToKey(DbSearchCond::Equal, 1, key), kDbOk);
        EXPECT_EQ(m_cursor->Next(), kDbOk);
        EXPECT_EQ(m_cursor->GetSeqNo(n), kDbOk);
        return n;
    };
    bool changed = true;
    EXPECT_EQ(rowOfP2(), 2);
    ASSERT_EQ(m_cursor->HasChanged(changed), kDbOk);
    auto other = Open(m_path);
    struct Case {
        const char* what;
        std::function<void()> change;
        std::int32_t row;   // P2's row number after it
        std::int32_t count;
        bool changed;
    };
    const Case cases[] = {
        {"nothing", [] {}, 2, 3, false},
        {"another process adds 400 rows before it and deletes 100",
         [&] {
             Child child("add-and-delete", m_path);
             ASSERT_EQ(child.Hear(), QStringLiteral("DONE"));
             EXPECT_EQ(child.Finish(), 0);
         },
         302, 303, true},
        {"nothing again", [] {}, 302, 303, false},
        {"another cursor of this process adds one before it",
         [&] { ASSERT_EQ(AddPerson(*other, QStringLiteral("A0"), QString(), 700), kDbOk); }, 303, 304, true},
        {"the cursor's own append after it",
         [&] { ASSERT_EQ(AddPerson(*m_cursor, QStringLiteral("Q1"), QString(), 701), kDbOk); }, 303, 305, false},
        {"another cursor of this process deletes the first",
         [&] {
             ASSERT_EQ(other->GoToSeqNo(1), kDbOk);
             ASSERT_EQ(other->Delete(), kDbOk);
         },
         302, 304, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_NO_FATAL_FAILURE(c.change());
        EXPECT_EQ(rowOfP2(), c.row);
        std::int32_t count = 0;
        EXPECT_EQ(m_cursor->GetRecordCount(count), kDbOk);
        EXPECT_EQ(count, c.count);
        ASSERT_EQ(m_cursor->HasChanged(changed), kDbOk);
        EXPECT_EQ(changed, c.changed);
    }
}

TEST_F(TwoProcessTest, AProcessKilledInATransactionLeavesAllOrNoneOfIt)
{
    struct Case {
        const char* role;
        const char* killedAt;
        std::int32_t added;
    };
    const Case cases[] = {
        {"crash-in-transaction", "MIDDLE", 0},
        {"crash-after-commit", "COMMITTED", 20000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.role);
        std::int32_t before = 0;
        ASSERT_EQ(m_cursor->GetRecordCount(before), kDbOk);
        m_cursor.reset();
        {
            Child child(c.role, m_path);
            ASSERT_EQ(child.Hear(), QString::fromLatin1(c.killedAt));
            child.Kill();
        }
        m_cursor = Open(m_path);
        ASSERT_TRUE(m_cursor);
        std::int32_t count = 0;
        ASSERT_EQ(m_cursor->GetRecordCount(count), kDbOk);
        EXPECT_EQ(count, before + c.added);
        if (c.added > 0) {
            ASSERT_EQ(m_cursor->GoToSeqNo(1), kDbOk);   // "Crash 0"
            DbRecord r;
            ASSERT_EQ(m_cursor->Read(&r), kDbOk);
            ASSERT_EQ(m_cursor->BlobOpen(r, kNotes, DbBlobMode::ReadOnly), kDbOk);
            std::uint32_t size = 0;
            EXPECT_EQ(m_cursor->BlobGetSize(r, kNotes, size), kDbOk);
            EXPECT_EQ(size, 2000u);
        }
        EXPECT_EQ(AddPerson(*m_cursor, QStringLiteral("Z after %1").arg(c.role), QString(), 9), kDbOk);
    }
}

TEST_F(TwoProcessTest, ATableMadeByAProcessKilledRightAfterIsWholeWithItsIndexes)
{
    const QString path = Path(QStringLiteral("MADE.DB"));
    {
        Child child("make-and-die", path);
        ASSERT_EQ(child.Hear(), QStringLiteral("MADE"));
        child.Kill();
    }
    auto cursor = Open(path, 2);
    ASSERT_TRUE(cursor);
    EXPECT_EQ(cursor->GetIndexesAsRead().size(), 2u);
    DbRecord r;
    cursor->InitRecord(r);
    ASSERT_EQ(r.PutString(1, QStringLiteral("First")), kDbOk);
    ASSERT_EQ(r.PutInt(2, 1), kDbOk);
    EXPECT_EQ(cursor->Append(r), kDbOk);
    ASSERT_EQ(r.PutString(1, QStringLiteral("Second")), kDbOk);
    EXPECT_EQ(cursor->Append(r), kDbErrKeyViol);   // the unique id's index holds
    cursor.reset();
    // Nothing of the making is left beside the table.
    const QStringList left = QDir(m_dir.path()).entryList({QStringLiteral("MADE.DB*")}, QDir::Files);
    for (const QString& name : left)
        EXPECT_TRUE(name == QStringLiteral("MADE.DB") || name.endsWith(QStringLiteral("-wal"))
                    || name.endsWith(QStringLiteral("-shm")))
            << name.toStdString();
}

// A closed cursor's connection waits idle for the next open in this process;
// what the other process does meanwhile must be seen as if it had been closed.
TEST_F(TwoProcessTest, AReopenedTableSeesTheOtherProcessesChanges)
{
    ASSERT_NO_FATAL_FAILURE(CloseWhileAChildDoes("change"));
    m_cursor = Open(m_path);
    ASSERT_TRUE(m_cursor);
    EXPECT_EQ(Column(*m_cursor, kLast), QStringList({"Child", "P2", "P3"}));
}

// A closed cursor's exact order goes idle with its connection; another
// process's write while it waits makes the reopen read the order anew, also
// while that process holds the table open (its write in the log, the
// table's file as it was).
TEST_F(TwoProcessTest, AReopenPassesOverTheKeptOrderAfterTheOtherProcessesChange)
{
    ASSERT_EQ(Column(*m_cursor, kLast), QStringList({"P1", "P2", "P3"}));   // read whole: kept by the close
    m_cursor.reset();
    Child child("change-and-hold", m_path);   // deletes P1, adds Child
    ASSERT_EQ(child.Hear(), QStringLiteral("DONE"));
    m_cursor = Open(m_path);
    ASSERT_TRUE(m_cursor);
    ASSERT_NO_FATAL_FAILURE(ExpectCountAndFirst(3, QStringLiteral("Child")));
    EXPECT_EQ(child.Finish(), 0);
}

// A reopen's snapshot and its first screen are one read: the other process's
// change after the open shows from the first call that is not that screen on.
TEST_F(TwoProcessTest, AReopensFirstScreenIsTheTableAsTheOpenFoundIt)
{
    EXPECT_EQ(Column(*m_cursor, kLast), QStringList({"P1", "P2", "P3"}));   // a scan to keep idle
    m_cursor.reset();
    m_cursor = Open(m_path);
    ASSERT_TRUE(m_cursor);
    {
        Child child("change", m_path);   // deletes P1, adds Child
        ASSERT_EQ(child.Hear(), QStringLiteral("DONE"));
        EXPECT_EQ(child.Finish(), 0);
    }
    ASSERT_NO_FATAL_FAILURE(ExpectCountAndFirst(3, QStringLiteral("P1")));
    bool changed = false;
    ASSERT_EQ(m_cursor->HasChanged(changed), kDbOk);
    EXPECT_TRUE(changed);
    EXPECT_EQ(m_cursor->Read(nullptr), kDbErrKeyOrRecDeleted);
    EXPECT_EQ(Column(*m_cursor, kLast), QStringList({"Child", "P2", "P3"}));
}

TEST_F(TwoProcessTest, ATableDeletedAndMadeAnewElsewhereIsReadAnew)
{
    ASSERT_NO_FATAL_FAILURE(CloseWhileAChildDoes("make-anew"));
    m_cursor = Open(m_path);
    ASSERT_TRUE(m_cursor);
    EXPECT_EQ(m_cursor->GetFieldCount(), 2);
    EXPECT_EQ(Column(*m_cursor, 1), QStringList({"New"}));
    EXPECT_EQ(m_cursor->GetFields()[0].name, QStringLiteral("Name"));
}

TEST_F(TwoProcessTest, AnIndexAddedElsewhereIsSeen)
{
    ASSERT_NO_FATAL_FAILURE(CloseWhileAChildDoes("add-index"));
    m_cursor = Open(m_path, kBorn);
    ASSERT_TRUE(m_cursor);
    EXPECT_EQ(m_cursor->GetIndexesAsRead().size(), 4u);
    EXPECT_EQ(Column(*m_cursor, kLast).size(), 3);
}

// A new connection takes the catalog this process kept for the table, but
// not past a change of the schema by another process, which stays in the
// log (the table's file untouched) while this process has the table open,
// nor past a table made anew there.
TEST_F(TwoProcessTest, ACatalogKeptForTheTableGivesWayToTheOtherProcessesChange)
{
    const auto keepTheCatalog = [&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(150));   // past a file system clock step
        ASSERT_EQ(m_engine->Stop(), kDbOk);                            // no idle connection
        ASSERT_EQ(m_engine->Start(), kDbOk);
        m_cursor = Open(m_path);
        ASSERT_TRUE(m_cursor);
        ASSERT_TRUE(DbCatalogCache::Shared().Holds(m_path));
    };
    m_cursor.reset();   // its close puts the log into the file
    ASSERT_NO_FATAL_FAILURE(keepTheCatalog());
    {
        Child child("add-index", m_path);
        ASSERT_EQ(child.Hear(), QStringLiteral("DONE"));
        EXPECT_EQ(child.Finish(), 0);
    }
    std::unique_ptr<DbCursor> second = Open(m_path, kBorn);   // a connection of its own
    ASSERT_TRUE(second);
    EXPECT_EQ(second->GetIndexesAsRead().size(), 4u);
    EXPECT_EQ(Column(*second, kLast).size(), 3);
    second.reset();
    m_cursor.reset();

    ASSERT_NO_FATAL_FAILURE(keepTheCatalog());
    m_cursor.reset();
    ASSERT_NO_FATAL_FAILURE(CloseWhileAChildDoes("make-anew"));
    m_cursor = Open(m_path);
    ASSERT_TRUE(m_cursor);
    EXPECT_EQ(m_cursor->GetFieldCount(), 2);
    EXPECT_EQ(Column(*m_cursor, 1), QStringList({"New"}));
}

// A new connection takes the range check of the extreme row numbers with
// the kept catalog only while the file is as it was and the log empty: a
// foreign writer's row out of range is found at the open, while it is in the
// log and once it is in the file.
TEST_F(TwoProcessTest, AForeignRowOutOfRangeIsFoundAtOpenPastTheKeptCatalog)
{
    m_cursor.reset();   // its close puts the log into the file
    std::this_thread::sleep_for(std::chrono::milliseconds(150));   // past a file system clock step
    ASSERT_EQ(m_engine->Stop(), kDbOk);
    ASSERT_EQ(m_engine->Start(), kDbOk);
    m_cursor = Open(m_path);   // reads the catalog and checks the extremes
    ASSERT_TRUE(m_cursor);
    ASSERT_TRUE(DbCatalogCache::Shared().Holds(m_path));
    {
        std::unique_ptr<DbCursor> second = Open(m_path);   // a connection of its own, the check taken
        ASSERT_TRUE(second);
        EXPECT_EQ(Column(*second, kLast), QStringList({"P1", "P2", "P3"}));
    }
    {
        Child child("foreign-row", m_path);   // into the log: this process has the table open
        ASSERT_EQ(child.Hear(), QStringLiteral("DONE"));
        EXPECT_EQ(child.Finish(), 0);
    }
    std::unique_ptr<DbCursor> cursor;
    const auto open = [&] { return m_engine->OpenTable(m_path, 0, DbOpenMode::ReadOnly, DbShareMode::Shared, cursor); };
    std::unique_ptr<DbCursor> holder = std::move(m_cursor);   // keeps its connection from the pool
    EXPECT_EQ(open(), kDbErrCorrupt);
    holder.reset();   // the last close puts the log into the file
    ASSERT_EQ(m_engine->Stop(), kDbOk);
    ASSERT_EQ(m_engine->Start(), kDbOk);
    EXPECT_EQ(open(), kDbErrCorrupt);
}

TEST_F(TwoProcessTest, AClosedCursorLeavesNoShareBehind)
{
    {
        Child child("open-exclusive", m_path);
        EXPECT_EQ(child.Hear(), QStringLiteral("IN-USE"));
        EXPECT_EQ(child.Finish(), 0);
    }
    m_cursor.reset();
    Child child("open-exclusive", m_path);
    ASSERT_EQ(child.Hear(), QStringLiteral("OPENED"));
    std::unique_ptr<DbCursor> cursor;
    EXPECT_EQ(m_engine->OpenTable(m_path, 0, DbOpenMode::ReadWrite, DbShareMode::Shared, cursor), kDbErrTableInUse);
    EXPECT_EQ(child.Finish(), 0);
    m_cursor = Open(m_path);
    EXPECT_EQ(Column(*m_cursor, kLast), QStringList({"P1", "P2", "P3"}));
}

// The lock file an idle connection kept names nothing once the table was
// made anew elsewhere: the reopen's share is on the new one, where the other
// process sees it.
TEST_F(TwoProcessTest, AReopenAfterTheTableWasMadeAnewElsewhereSharesTheNewTable)
{
    ASSERT_NO_FATAL_FAILURE(CloseWhileAChildDoes("make-anew"));
    m_cursor = Open(m_path);
    ASSERT_TRUE(m_cursor);
    Child child("open-exclusive", m_path);
    EXPECT_EQ(child.Hear(), QStringLiteral("IN-USE"));
    EXPECT_EQ(child.Finish(), 0);
}

// A table deleted elsewhere while its connection waited idle here is gone
// for the next open, which leaves no lock file behind.
TEST_F(TwoProcessTest, ATableDeletedElsewhereWhileIdleIsGoneAndLeavesNoLockFile)
{
    ASSERT_NO_FATAL_FAILURE(CloseWhileAChildDoes("delete"));
    std::unique_ptr<DbCursor> cursor;
    EXPECT_EQ(m_engine->OpenTable(m_path, 0, DbOpenMode::ReadWrite, DbShareMode::Shared, cursor), kDbErrNoSuchTable);
    EXPECT_FALSE(cursor);
    EXPECT_FALSE(QFileInfo::exists(Path(QStringLiteral("PEOPLE.LCK"))));
    EXPECT_FALSE(QFileInfo::exists(m_path));
}
