// Two processes on one table: every kind of lock, the share that keeps a
// table from being deleted, changes seen across processes, and a process
// killed in the middle of a transaction.
#include "EngineFixture.h"

#include <QProcess>

namespace {

constexpr int kWaitMs = 60000;

class Child {
public:
    Child(const char* role, const QString& path)
    {
        m_process.start(QStringLiteral(DBENGINE_CHILD), {QString::fromLatin1(role), path});
    }
    ~Child()
    {
        if (m_process.state() != QProcess::NotRunning) {
            m_process.kill();
            m_process.waitForFinished(kWaitMs);
        }
    }
    // The next line the child says.
    QString Hear()
    {
        while (!m_process.canReadLine()) {
            if (!m_process.waitForReadyRead(kWaitMs))
                return QStringLiteral("(silence: %1)").arg(QString::fromLocal8Bit(m_process.readAllStandardError()));
        }
        return QString::fromLocal8Bit(m_process.readLine()).trimmed();
    }
    // Lets it go on and waits for its end; its exit code.
    int Finish()
    {
        m_process.write("go\n");
        m_process.closeWriteChannel();
        m_process.waitForFinished(kWaitMs);
        return m_process.exitCode();
    }
    void Kill()
    {
        m_process.kill();   // SIGKILL
        m_process.waitForFinished(kWaitMs);
    }

private:
    QProcess m_process;
};

}   // namespace

class TwoProcessTest : public EngineFixture {
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        m_path = CreatePeople();
        m_cursor = Open(m_path);
        for (int i = 1; i <= 3; ++i)
            AddPerson(*m_cursor, QStringLiteral("P%1").arg(i), QString(), i);
    }
    void TearDown() override
    {
        m_cursor.reset();
        EngineFixture::TearDown();
    }

    QString m_path;
    std::unique_ptr<DbCursor> m_cursor;
};

TEST_F(TwoProcessTest, AnotherProcessesWriteLockStopsWritesAndLocks)
{
    Child child("lock-write", m_path);
    ASSERT_EQ(child.Hear(), QStringLiteral("READY"));
    EXPECT_EQ(AddPerson(*m_cursor, QStringLiteral("X"), QString(), 10), kDbErrTableLocked);
    ASSERT_EQ(m_cursor->GoToSeqNo(1), kDbOk);
    DbRecord r;
    ASSERT_EQ(m_cursor->Read(&r), kDbOk);                // reading goes on
    EXPECT_EQ(m_cursor->Modify(r), kDbErrTableLocked);
    EXPECT_EQ(m_cursor->Delete(), kDbErrTableLocked);
    EXPECT_EQ(m_cursor->LockTable(DbLockType::Read), kDbErrTableLocked);
    EXPECT_EQ(m_cursor->LockTable(DbLockType::Write), kDbErrTableLocked);
    EXPECT_EQ(child.Finish(), 0);
    EXPECT_EQ(AddPerson(*m_cursor, QStringLiteral("X"), QString(), 10), kDbOk);
}

TEST_F(TwoProcessTest, AnotherProcessesReadLockStopsOnlyWriteLocks)
{
    Child child("lock-read", m_path);
    ASSERT_EQ(child.Hear(), QStringLiteral("READY"));
    EXPECT_EQ(m_cursor->LockTable(DbLockType::Write), kDbErrTableLocked);
    EXPECT_EQ(m_cursor->LockTable(DbLockType::Read), kDbOk);
    EXPECT_EQ(AddPerson(*m_cursor, QStringLiteral("X"), QString(), 10), kDbOk);
    EXPECT_EQ(m_cursor->UnlockTable(DbLockType::Read), kDbOk);
    EXPECT_EQ(child.Finish(), 0);
    EXPECT_EQ(m_cursor->LockTable(DbLockType::Write), kDbOk);
}

TEST_F(TwoProcessTest, AnotherProcessesRecordLockGuardsOnlyThatRecord)
{
    Child child("lock-record", m_path);
    ASSERT_EQ(child.Hear(), QStringLiteral("READY"));
    DbRecord r;
    ASSERT_EQ(m_cursor->GoToSeqNo(1), kDbOk);
    ASSERT_EQ(m_cursor->Read(&r), kDbOk);
    EXPECT_EQ(m_cursor->Read(&r, DbLockType::Write), kDbErrRecLocked);
    EXPECT_EQ(m_cursor->Modify(r), kDbErrRecLocked);
    EXPECT_EQ(m_cursor->Delete(), kDbErrRecLocked);
    ASSERT_EQ(m_cursor->GoToSeqNo(2), kDbOk);
    ASSERT_EQ(m_cursor->Read(&r, DbLockType::Write), kDbOk);
    EXPECT_EQ(m_cursor->Modify(r), kDbOk);
    EXPECT_EQ(child.Finish(), 0);
    ASSERT_EQ(m_cursor->GoToSeqNo(1), kDbOk);
    EXPECT_EQ(m_cursor->Read(&r, DbLockType::Write), kDbOk);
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

TEST_F(TwoProcessTest, KilledInTheMiddleOfATransactionLeavesNoneOfIt)
{
    m_cursor.reset();
    {
        Child child("crash-in-transaction", m_path);
        ASSERT_EQ(child.Hear(), QStringLiteral("MIDDLE"));
        child.Kill();
    }
    auto cursor = Open(m_path);
    ASSERT_TRUE(cursor);
    std::int32_t count = 0;
    ASSERT_EQ(cursor->GetRecordCount(count), kDbOk);
    EXPECT_EQ(count, 3);
    EXPECT_EQ(AddPerson(*cursor, QStringLiteral("After"), QString(), 9), kDbOk);
}

TEST_F(TwoProcessTest, KilledAfterCommitKeepsAllOfIt)
{
    m_cursor.reset();
    {
        Child child("crash-after-commit", m_path);
        ASSERT_EQ(child.Hear(), QStringLiteral("COMMITTED"));
        child.Kill();
    }
    auto cursor = Open(m_path);
    ASSERT_TRUE(cursor);
    std::int32_t count = 0;
    ASSERT_EQ(cursor->GetRecordCount(count), kDbOk);
    EXPECT_EQ(count, 20003);
    ASSERT_EQ(cursor->GoToSeqNo(1), kDbOk);               // "Crash 0"
    DbRecord r;
    ASSERT_EQ(cursor->Read(&r), kDbOk);
    ASSERT_EQ(cursor->BlobOpen(r, kNotes, DbBlobMode::ReadOnly), kDbOk);
    std::uint32_t size = 0;
    EXPECT_EQ(cursor->BlobGetSize(r, kNotes, size), kDbOk);
    EXPECT_EQ(size, 2000u);
}
