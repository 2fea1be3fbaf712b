// The other process of the engine's two-process tests: opens the table given
// and plays one role, saying on standard output when it has reached each
// point and waiting on standard input for the word to go on.
//   engine_child <role> <table path>
#include "platform/dbengine/DbEngine.h"

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

namespace {

// Flushes after each word because standard output into a pipe is block-buffered: without it the
// parent could wait for a word still sitting in this process while this process waits for the
// parent.
void Say(const char* word)
{
    std::printf("%s\n", word);
    std::fflush(stdout);
}

// Blocks until a line arrives or the input ends, so a parent that closes the pipe also lets the
// child go on; what the line says is not looked at.
void WaitForParent()
{
    char line[64];
    if (!std::fgets(line, sizeof line, stdin))
        return;
}

// Answers 1 so that main can return it directly as the exit code, apart from the 2 that a missing
// argument or unknown role gives.
int Fail(const char* what, DbResult r)
{
    std::printf("FAIL %s %04X\n", what, r);
    std::fflush(stdout);
    return 1;
}

DbResult Add(DbCursor& cursor, const QString& last, std::int32_t uid, int notesBytes = 0)
{
    DbRecord r;
    cursor.InitRecord(r);
    r.PutString(1, last);
    r.PutInt(3, uid);
    if (notesBytes > 0) {
        const std::string notes(static_cast<std::size_t>(notesBytes), 'n');
        (void)cursor.BlobOpen(r, 5, DbBlobMode::ReadWrite);
        (void)cursor.BlobPut(r, 5, 0, static_cast<std::uint32_t>(notes.size()), notes.data());
        (void)cursor.BlobFree(r, 5);
    }
    return cursor.Append(r);
}

}   // namespace

int main(int argc, char** argv)
{
    if (argc < 3)
        return 2;
    const std::string role = argv[1];
    const QString path = QString::fromLocal8Bit(argv[2]);
    DbEngine engine;
    if (DbResult r = engine.Start())
        return Fail("start", r);
    // Declared after the engine, so it is destroyed before it on every return from main.
    std::unique_ptr<DbCursor> cursor;
    if (DbResult r = engine.OpenTable(path, 0, DbOpenMode::ReadWrite, DbShareMode::Shared, cursor))
        return Fail("open", r);

    if (role == "hold-open") {
        Say("READY");
        WaitForParent();
    } else if (role == "lock-write" || role == "lock-read") {
        if (DbResult r = cursor->LockTable(role == "lock-write" ? DbLockType::Write : DbLockType::Read))
            return Fail("lock", r);
        Say("READY");
        WaitForParent();
    } else if (role == "lock-record") {
        (void)cursor->GoToSeqNo(1);
        if (DbResult r = cursor->Read(nullptr, DbLockType::Write))
            return Fail("lock", r);
        Say("READY");
        WaitForParent();
    } else if (role == "lock-and-wait-to-die") {
        (void)cursor->GoToSeqNo(1);
        (void)cursor->LockTable(DbLockType::Write);
        (void)cursor->Read(nullptr, DbLockType::Write);
        Say("READY");
        WaitForParent();   // killed here
    } else if (role == "change") {
        (void)cursor->GoToSeqNo(1);
        if (DbResult r = cursor->Delete())
            return Fail("delete", r);
        if (DbResult r = Add(*cursor, QStringLiteral("Child"), 1000))
            return Fail("append", r);
        // Said only once both the delete and the append have succeeded, so the parent can look for
        // the two changes together.
        Say("DONE");
    } else if (role == "crash-in-transaction" || role == "crash-after-commit") {
        if (DbResult r = cursor->BeginTransaction())
            return Fail("begin", r);
        // The uids run from 5000 to 24999, and 2000 bytes of notes a row make about 40 MB in the
        // one transaction.
        for (int i = 0; i < 20000; ++i) {
            if (DbResult r = Add(*cursor, QStringLiteral("Crash %1").arg(i), 5000 + i, 2000))
                return Fail("append", r);
            // Reached with 10001 rows appended and none committed. The other role runs past this
            // point, and so would this one, on to the commit, if the wait returned.
            if (i == 10000 && role == "crash-in-transaction") {
                Say("MIDDLE");
                WaitForParent();   // killed here, half way
            }
        }
        if (DbResult r = cursor->CommitTransaction())
            return Fail("commit", r);
        Say("COMMITTED");
        WaitForParent();   // killed here
    } else {
        return 2;
    }
    return 0;
}
