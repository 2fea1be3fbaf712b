// The connections closed cursors leave idle: taken back by the next open of
// the table, never keeping a deleted or replaced file alive, never holding
// back what a cursor wrote, and all gone when the engine stops.
#include "EngineFixture.h"
#include "OpenDescriptors.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <fcntl.h>
#include <functional>
#include <unistd.h>

class IdleConnectionTest : public EngineFixture {
protected:
    QStringList Descriptors() const { return DescriptorsIn(QDir(m_dir.path()).canonicalPath()); }
    int DescriptorsOn(const QString& name) const { return static_cast<int>(Descriptors().count(name)); }
    // Whether any descriptor holds a lock anywhere in the lock file (asked
    // on a descriptor of its own, which conflicts with every other one).
    bool AnyLockOn(const QString& name) const
    {
        const int fd = ::open(QFile::encodeName(Path(name)).constData(), O_RDONLY | O_CLOEXEC);
        if (fd < 0)
            return false;
        struct flock fl {};
        fl.l_type = F_WRLCK;
        fl.l_whence = SEEK_SET;
        fl.l_start = 0;
        fl.l_len = 0;
        const bool held = ::fcntl(fd, F_OFD_GETLK, &fl) == 0 && fl.l_type != F_UNLCK;
        ::close(fd);
        return held;
    }
};

TEST_F(IdleConnectionTest, TheNextOpenTakesTheIdleConnectionAndStopClosesIt)
{
    const QString path = CreatePeople();
    auto cursor = Open(path);
    ASSERT_EQ(AddPerson(*cursor, QStringLiteral("A"), QString(), 1), kDbOk);
    ASSERT_EQ(cursor->Close(), kDbOk);
    EXPECT_EQ(DescriptorsOn(QStringLiteral("PEOPLE.DB")), 1);     // idle
    EXPECT_EQ(DescriptorsOn(QStringLiteral("PEOPLE.LCK")), 1);    // kept for the next share,
    EXPECT_FALSE(AnyLockOn(QStringLiteral("PEOPLE.LCK")));        // holding no share
    cursor = Open(path);
    EXPECT_EQ(DescriptorsOn(QStringLiteral("PEOPLE.DB")), 1);     // the same one again
    EXPECT_EQ(DescriptorsOn(QStringLiteral("PEOPLE.LCK")), 1);
    EXPECT_TRUE(AnyLockOn(QStringLiteral("PEOPLE.LCK")));
    auto second = Open(path);                                     // at once: one of its own
    EXPECT_EQ(DescriptorsOn(QStringLiteral("PEOPLE.DB")), 2);
    EXPECT_EQ(Column(*second, kLast), QStringList({"A"}));
    cursor.reset();
    second.reset();
    ASSERT_EQ(m_engine->Stop(), kDbOk);
    EXPECT_EQ(Descriptors(), QStringList());
}

TEST_F(IdleConnectionTest, IdleConnectionsAreBounded)
{
    for (int i = 0; i < 12; ++i) {
        const QString path = Path(QStringLiteral("T%1.DB").arg(i));
        ASSERT_EQ(m_engine->CreateTable(path, PeopleFields()), kDbOk);
        auto cursor = Open(path);
        ASSERT_TRUE(cursor);
    }
    int tables = 0;
    for (int i = 0; i < 12; ++i)
        tables += DescriptorsOn(QStringLiteral("T%1.DB").arg(i));
    EXPECT_EQ(tables, 8);
    EXPECT_EQ(DescriptorsOn(QStringLiteral("T0.DB")), 0);    // the least recently used went first
    EXPECT_EQ(DescriptorsOn(QStringLiteral("T11.DB")), 1);
}

TEST_F(IdleConnectionTest, OperationsOnTheFilesCloseTheIdleConnectionsFirst)
{
    const QString path = CreatePeople();
    Open(path).reset();
    ASSERT_EQ(m_engine->RenameTable(path, QStringLiteral("MOVED.DB")), kDbOk);
    EXPECT_EQ(Descriptors(), QStringList());
    const QString moved = Path(QStringLiteral("MOVED.DB"));
    Open(moved).reset();
    ASSERT_EQ(m_engine->EmptyTable(moved), kDbOk);
    EXPECT_EQ(Descriptors(), QStringList());
    Open(moved).reset();
    ASSERT_EQ(m_engine->DeleteTable(moved), kDbOk);
    EXPECT_EQ(Descriptors(), QStringList());                  // no deleted file kept alive
    EXPECT_EQ(QDir(m_dir.path()).entryList(QDir::Files), QStringList());

    // Made anew under the same name: the new table, not the old connection's.
    CreatePeople();
    auto cursor = Open(path);
    ASSERT_EQ(AddPerson(*cursor, QStringLiteral("Old"), QString(), 1), kDbOk);
    cursor.reset();
    std::vector<DbFieldDesc> fields(1, PeopleFields()[0]);
    ASSERT_EQ(m_engine->CreateTable(path, fields), kDbOk);
    cursor = Open(path);
    ASSERT_TRUE(cursor);
    EXPECT_EQ(cursor->GetFieldCount(), 1);
    EXPECT_EQ(Column(*cursor, kLast), QStringList());
}

TEST_F(IdleConnectionTest, ATableChangedBehindTheEngineIsOpenedAfresh)
{
    const QString path = CreatePeople();
    auto cursor = Open(path);
    for (int i = 0; i < 50; ++i)
        ASSERT_EQ(AddPerson(*cursor, QStringLiteral("Name %1").arg(i), QString(), i), kDbOk);
    cursor.reset();
    // Another engine stands for another user that replaces the file.
    DbEngine other;
    ASSERT_EQ(other.Start(), kDbOk);
    ASSERT_EQ(other.DeleteTable(path), kDbOk);
    std::vector<DbFieldDesc> fields(2, PeopleFields()[0]);
    fields[1].number = 2;
    fields[1].name = QStringLiteral("Second");
    ASSERT_EQ(other.CreateTable(path, fields), kDbOk);
    cursor = Open(path);
    ASSERT_TRUE(cursor);
    EXPECT_EQ(cursor->GetFieldCount(), 2);
    EXPECT_EQ(Column(*cursor, kLast), QStringList());
    cursor.reset();
    // Deleted elsewhere: the open that finds it gone lets the file go.
    ASSERT_EQ(other.DeleteTable(path), kDbOk);
    std::unique_ptr<DbCursor> none;
    EXPECT_EQ(m_engine->OpenTable(path, 0, DbOpenMode::ReadWrite, DbShareMode::Shared, none), kDbErrNoSuchTable);
    EXPECT_EQ(Descriptors(), QStringList());
    // And a file cut short by something that is not SQLite is found damaged.
    CreatePeople();
    cursor = Open(path);
    ASSERT_EQ(cursor->BeginTransaction(), kDbOk);
    for (int i = 0; i < 3000; ++i)
        AddPerson(*cursor, QStringLiteral("Name %1").arg(i), QStringLiteral("First %1").arg(i), i);
    ASSERT_EQ(cursor->CommitTransaction(), kDbOk);
    cursor.reset();
    QFile file(path);
    ASSERT_TRUE(file.resize(file.size() / 2));
    std::unique_ptr<DbCursor> damaged;
    EXPECT_EQ(m_engine->OpenTable(path, 0, DbOpenMode::ReadWrite, DbShareMode::Shared, damaged), kDbErrCorrupt);
}

TEST_F(IdleConnectionTest, WhatACursorWroteIsInTheTableFileOnceItIsClosed)
{
    const QString path = CreatePeople();
    auto reader = Open(path);
    auto writer = Open(path);
    for (int i = 1; i <= 3; ++i)
        ASSERT_EQ(AddPerson(*writer, QStringLiteral("P%1").arg(i), QString(), i), kDbOk);
    writer.reset();
    EXPECT_EQ(Column(*reader, kLast).size(), 3);
    reader.reset();   // the last one closes, though it wrote nothing
    EXPECT_EQ(QFileInfo(path + QStringLiteral("-wal")).size(), 0);   // no reader searches old frames
    // A copy of the table file alone, as a backup of the data files takes it.
    const QString copy = Path(QStringLiteral("COPY.DB"));
    ASSERT_TRUE(QFile::copy(path, copy));
    auto cursor = Open(copy);
    ASSERT_TRUE(cursor);
    EXPECT_EQ(Column(*cursor, kLast), QStringList({"P1", "P2", "P3"}));
}

TEST_F(IdleConnectionTest, ReadOnlyAndReadWriteOpensKeepTheirOwnConnections)
{
    const QString path = CreatePeople();
    std::unique_ptr<DbCursor> cursor;
    ASSERT_EQ(m_engine->OpenTable(path, 0, DbOpenMode::ReadOnly, DbShareMode::Shared, cursor), kDbOk);
    cursor.reset();
    cursor = Open(path);
    EXPECT_EQ(AddPerson(*cursor, QStringLiteral("W"), QString(), 1), kDbOk);
    cursor.reset();
    ASSERT_EQ(m_engine->OpenTable(path, 0, DbOpenMode::ReadOnly, DbShareMode::Shared, cursor), kDbOk);
    EXPECT_EQ(Column(*cursor, kLast), QStringList({"W"}));
    EXPECT_EQ(AddPerson(*cursor, QStringLiteral("R"), QString(), 2), kDbErrReadOnly);
}

TEST_F(IdleConnectionTest, WithTheRollbackJournalAReopenedTableSeesAnotherUsersWrites)
{
    const DbEngineOptions options = RestartOnRollbackJournal();
    const QString path = CreatePeople();
    auto cursor = Open(path);
    ASSERT_EQ(AddPerson(*cursor, QStringLiteral("Mine"), QString(), 1), kDbOk);
    cursor.reset();
    DbEngine other(options);
    ASSERT_EQ(other.Start(), kDbOk);
    std::unique_ptr<DbCursor> theirs;
    ASSERT_EQ(other.OpenTable(path, 0, DbOpenMode::ReadWrite, DbShareMode::Shared, theirs), kDbOk);
    ASSERT_EQ(AddPerson(*theirs, QStringLiteral("Theirs"), QString(), 2), kDbOk);
    theirs.reset();
    cursor = Open(path);
    EXPECT_EQ(Column(*cursor, kLast), QStringList({"Mine", "Theirs"}));
    EXPECT_FALSE(QFileInfo::exists(path + QStringLiteral("-wal")));
}

// A reopen starts from the closed cursor's snapshot only while it is the
// table's: what the cursor itself wrote is in it, a transaction its close
// rolled back is not, and another cursor's write makes the reopen read anew.
TEST_F(IdleConnectionTest, AReopenTakesTheClosedCursorsSnapshotOnlyWhileItHolds)
{
    constexpr int kRows = 300;   // more than the snapshot keeps
    auto name = [](int i) { return QStringLiteral("N%1").arg(i, 4, 10, QLatin1Char('0')); };
    using Action = std::function<void(DbCursor&)>;
    auto deleteFirst = [](DbCursor& c) {
        EXPECT_EQ(c.GoToSeqNo(1), kDbOk);
        EXPECT_EQ(c.Delete(), kDbOk);
    };
    struct Case {
        const char* what;
        Action beforeClose;
        Action afterClose;   // on a cursor of its own
        std::int32_t count;
        QString first, at152, last;
    };
    const Action nothing = [](DbCursor&) {};
    const Case cases[] = {
        {"nothing changed", nothing, nothing, kRows, name(0), name(151), name(kRows - 1)},
        {"its own delete", [&](DbCursor& c) { deleteFirst(c); }, nothing, kRows - 1,
         name(1), name(152), name(kRows - 1)},
        {"its own append", [&](DbCursor& c) {
             EXPECT_EQ(AddPerson(c, QStringLiteral("N0150a"), QString(), 9999), kDbOk);
         }, nothing, kRows + 1, name(0), QStringLiteral("N0150a"), name(kRows - 1)},
        {"its transaction, rolled back by the close", [&](DbCursor& c) {
             EXPECT_EQ(c.BeginTransaction(), kDbOk);
             deleteFirst(c);
             EXPECT_EQ(AddPerson(c, QStringLiteral("N0150a"), QString(), 9999), kDbOk);
             EXPECT_EQ(c.GoToSeqNo(1), kDbOk);
         }, nothing, kRows, name(0), name(151), name(kRows - 1)},
        {"another cursor's delete while idle", nothing, [&](DbCursor& c) { deleteFirst(c); },
         kRows - 1, name(1), name(152), name(kRows - 1)},
    };
    int table = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QString path = CreatePeople(QStringLiteral("KEPT%1.DB").arg(++table));
        {
            auto writer = Open(path);
            ASSERT_EQ(writer->BeginTransaction(), kDbOk);
            for (int i = 0; i < kRows; ++i)
                ASSERT_EQ(AddPerson(*writer, name(i), QString(), i + 1), kDbOk);
            ASSERT_EQ(writer->CommitTransaction(), kDbOk);
        }
        auto cursor = Open(path);
        EXPECT_EQ(Column(*cursor, kLast).size(), kRows);   // the whole order read
        c.beforeClose(*cursor);
        ASSERT_EQ(cursor->Close(), kDbOk);
        {
            auto other = Open(path);
            c.afterClose(*other);
        }
        // The other cursor took the idle connection; the one it left is the
        // one reopened now.
        cursor = Open(path);
        std::int32_t n = 0;
        ASSERT_EQ(cursor->GetRecordCount(n), kDbOk);
        EXPECT_EQ(n, c.count);
        DbRecord r;
        QString text;
        bool blank = true;
        const std::pair<std::int32_t, QString> rows[] = {{1, c.first}, {152, c.at152}, {c.count, c.last}};
        for (const auto& [seq, expected] : rows) {
            ASSERT_EQ(cursor->GoToSeqNo(seq), kDbOk);
            ASSERT_EQ(cursor->Read(&r), kDbOk);
            ASSERT_EQ(r.GetString(kLast, text, blank), kDbOk);
            EXPECT_EQ(text, expected) << seq;
        }
    }
}

// An open (a reopen of an idle connection or a new connection alike) reads
// its snapshot and starts the first screen's scan in one read transaction,
// which the scan then goes on with. Only the moves that go on with the scan
// read the table as the open found it; any other call, and any move that
// leaves the scan, sees what another user wrote after the open.
TEST_F(IdleConnectionTest, AfterAnOpenOnlyTheFirstScreenReadsTheTableAsTheOpenFoundIt)
{
    using Action = std::function<void(DbCursor&, const QString& path)>;
    const auto firstName = [](DbCursor& c, std::int32_t seq) {
        DbRecord r;
        QString text;
        bool blank = true;
        EXPECT_EQ(c.GoToSeqNo(seq), kDbOk);
        EXPECT_EQ(c.Read(&r), kDbOk);
        EXPECT_EQ(r.GetString(kFirst, text, blank), kDbOk);
        return text;
    };
    struct Case {
        const char* what;
        Action check;
    };
    const Case cases[] = {
        {"the first screen, row by row from the first", [&](DbCursor& c, const QString&) {
             std::int32_t n = 0;
             EXPECT_EQ(c.GetRecordCount(n), kDbOk);
             EXPECT_EQ(n, 3);
             EXPECT_EQ(firstName(c, 1), QStringLiteral("old"));
             EXPECT_EQ(firstName(c, 2), QStringLiteral("old"));
             EXPECT_EQ(firstName(c, 3), QStringLiteral("old"));
             EXPECT_EQ(c.GoToSeqNo(4), kDbErrEof);
         }},
        {"a walk with Next from the open", [&](DbCursor& c, const QString&) {
             DbRecord r;
             QString text;
             bool blank = true;
             QStringList firsts;
             while (c.Next() == kDbOk) {
                 EXPECT_EQ(c.Read(&r), kDbOk);
                 EXPECT_EQ(r.GetString(kFirst, text, blank), kDbOk);
                 firsts << text;
             }
             EXPECT_EQ(firsts, QStringList({"old", "old", "old"}));
             std::int32_t seq = 0;
             EXPECT_EQ(c.Prior(), kDbOk);
             EXPECT_EQ(c.GetSeqNo(seq), kDbOk);
             EXPECT_EQ(seq, 3);
         }},
        {"a row number that is not the first", [&](DbCursor& c, const QString&) {
             EXPECT_EQ(firstName(c, 2), QStringLiteral("new"));
             EXPECT_EQ(firstName(c, 1), QStringLiteral("new"));
         }},
        {"a refresh", [&](DbCursor& c, const QString&) {
             EXPECT_EQ(c.Refresh(), kDbOk);
             EXPECT_EQ(firstName(c, 1), QStringLiteral("new"));
         }},
        {"the change signal", [&](DbCursor& c, const QString&) {
             bool changed = false;
             EXPECT_EQ(c.HasChanged(changed), kDbOk);
             EXPECT_TRUE(changed);
         }},
        {"a key search", [&](DbCursor& c, const QString&) {
             DbRecord key;
             c.InitRecord(key);
             ASSERT_EQ(key.PutString(kLast, QStringLiteral("B")), kDbOk);
             ASSERT_EQ(c.SetToKey(DbSearchCond::GreaterEqual, 1, key), kDbOk);
             ASSERT_EQ(c.Next(), kDbOk);
             DbRecord r;
             QString text;
             bool blank = true;
             ASSERT_EQ(c.Read(&r), kDbOk);
             EXPECT_EQ(r.GetString(kFirst, text, blank), kDbOk);
             EXPECT_EQ(text, QStringLiteral("new"));
         }},
        {"the index list", [&](DbCursor& c, const QString& path) {
             std::vector<DbIndexDesc> indexes;
             ASSERT_EQ(c.GetIndexes(indexes), kDbOk);
             const auto isCountIndex = [](const DbIndexDesc& index) {
                 return index.fields == std::vector<std::uint16_t>{kCount};
             };
             EXPECT_TRUE(std::any_of(indexes.begin(), indexes.end(), isCountIndex)) << path.toStdString();
         }},
    };
    int table = 0;
    for (const bool reopen : {true, false})
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SCOPED_TRACE(reopen ? "a reopen" : "a new connection");
        const QString path = CreatePeople(QStringLiteral("PRIMED%1.DB").arg(++table));
        {
            auto writer = Open(path);
            for (const char* last : {"A", "B", "C"})
                ASSERT_EQ(AddPerson(*writer, QString::fromLatin1(last), QStringLiteral("old"), table * 10 + last[0]),
                          kDbOk);
            EXPECT_EQ(Column(*writer, kLast), QStringList({"A", "B", "C"}));   // its scan is kept idle
        }
        if (!reopen) {
            // The idle connection closed: the open makes a new one.
            ASSERT_EQ(m_engine->Stop(), kDbOk);
            ASSERT_EQ(m_engine->Start(), kDbOk);
        }
        auto cursor = Open(path);   // its scan stepped onto the first record
        {
            // Another user, after the open: every record's first name, and an index.
            auto other = Open(path);
            DbRecord r;
            while (other->Next() == kDbOk) {
                ASSERT_EQ(other->Read(&r), kDbOk);
                ASSERT_EQ(r.PutString(kFirst, QStringLiteral("new")), kDbOk);
                ASSERT_EQ(other->Modify(r), kDbOk);
            }
            DbIndexDesc byCount;
            byCount.fields = {kCount};
            ASSERT_EQ(m_engine->AddIndex(path, byCount), kDbOk);
        }
        c.check(*cursor, path);
    }
}
