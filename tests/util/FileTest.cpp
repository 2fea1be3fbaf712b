/*
 * Exercises the file helpers on real files: counter files that hand out blocks of numbers, file
 * handles with sharing modes, text files and the check for enough free file handles. Locking is
 * tested between processes. A parent test has a DISABLED_ test run as its child, passes it orders
 * in environment variables and reads its lines from standard output. An ordinary run skips those
 * child tests, which need their orders to do anything useful.
 */
#include "util/AbandonOperation.h"
#include "util/CounterFile.h"
#include "util/FileHandle.h"
#include "util/FileReserve.h"
#include "util/TextFile.h"

#include "support/RecordingMessageBoxes.h"
#include "util/ChildProcess.h"

#include <QElapsedTimer>
#include <QFile>
#include <QSet>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <iostream>
#include <optional>
#include <string>

namespace {

// The count as it lies on disk, four bytes with the lowest first: 26 gives 1A 00 00 00. The first
// operand is a QByteArray so that + appends bytes instead of adding numbers.
QByteArray Counter(std::uint32_t n)
{
    return QByteArray(1, char(n & 0xFF)) + char((n >> 8) & 0xFF) + char((n >> 16) & 0xFF) + char(n >> 24);
}

void WriteBytes(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

// A file that cannot be opened reads as empty, so an empty result does not tell a missing file
// from an empty one.
QByteArray ReadBytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// ---- counter files

TEST(CounterFile, HandsOutTheStoredCountAndStoresTheNext)
{
    // No file and an empty file: the count has not started and begins at the caller's value.
    struct Case { const char* name; std::optional<QByteArray> stored; std::uint32_t value, amount, handedOut, next; };
    // The caller's value counts only where no count is stored. A stored 26 with amount 25 hands
    // out 26 and stores 51, whatever the caller passed; an empty file with value 100 and amount 5
    // hands out 100 and stores 105.
    const Case cases[] = {
        {"no file", std::nullopt, 1, 25, 1, 26},
        {"a running count", Counter(26), 1, 25, 26, 51},
        {"little-endian", Counter(0x01020304), 7, 0x100, 0x01020304, 0x01020404},
        {"an empty file", QByteArray(), 100, 5, 100, 105},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new directory for each case, so that "no file" does not find the file of an earlier
        // one.
        QTemporaryDir tmp;
        const QString path = tmp.filePath(QStringLiteral("CONTACT.UID"));
        if (c.stored)
            WriteBytes(path, *c.stored);
        // Passed by reference: the starting count goes in and the first number of the block comes
        // out.
        std::uint32_t value = c.value;
        ASSERT_TRUE(AddToCounterFile(path, value, c.amount, false));
        EXPECT_EQ(value, c.handedOut);
        EXPECT_EQ(ReadBytes(path), Counter(c.next));
    }
}

TEST(CounterFile, AShortFileIsDamagedAndHandsOutNothing)
{
    QTemporaryDir tmp;
    const QString path = tmp.filePath(QStringLiteral("A.UID"));
    // One to three bytes cannot hold the count. Starting over would hand out numbers already in
    // use, so the call fails and leaves both the caller's value and the file as they were.
    for (int size = 1; size <= 3; ++size) {
        const QByteArray damaged(size, '\x11');
        WriteBytes(path, damaged);
        std::uint32_t value = 0xAABBCCDD;
        EXPECT_FALSE(AddToCounterFile(path, value, 25, false)) << size;
        EXPECT_EQ(value, 0xAABBCCDDu);
        EXPECT_EQ(ReadBytes(path), damaged);
    }
    RecordingMessageBoxes boxes;
    std::uint32_t value = 1;
    EXPECT_THROW(AddToCounterFile(path, value, 25, true), AbandonOperation);
    EXPECT_TRUE(boxes.LastText().contains(path));
}

TEST(CounterFile, AFailedWriteIsAFailure)
{
    // On Linux this device can be opened, but each write to it fails for lack of space, which
    // gives a full disk without filling one.
    if (!QFile::exists(QStringLiteral("/dev/full")))
        GTEST_SKIP() << "no /dev/full";
    std::uint32_t value = 1;
    EXPECT_FALSE(AddToCounterFile(QStringLiteral("/dev/full"), value, 25, false));
}

constexpr int kBlocksPerChild = 200;
constexpr std::uint32_t kBlockSize = 25;

// The child: takes its blocks and prints the first number of each.
TEST(CounterFileChild, DISABLED_TakeBlocks)
{
    const QString path = qEnvironmentVariable("TESSARY_COUNTER_FILE");
    ASSERT_FALSE(path.isEmpty());
    for (int i = 0; i < kBlocksPerChild; ++i) {
        std::uint32_t value = 1;
        ASSERT_TRUE(AddToCounterFile(path, value, kBlockSize, false));
        // The prefix lets the parent pick these lines out of the test framework's own output.
        std::cout << "block " << value << std::endl;
    }
}

TEST(CounterFile, TwoProcessesNeverGetTheSameBlock)
{
    QTemporaryDir tmp;
    const QString path = tmp.filePath(QStringLiteral("SHARED.UID"));
    QProcessEnvironment orders;
    orders.insert(QStringLiteral("TESSARY_COUNTER_FILE"), path);
    // Both children are started before either is waited for, so that their updates of the file can
    // overlap.
    auto first = StartChildTest(QStringLiteral("CounterFileChild.DISABLED_TakeBlocks"), orders);
    auto second = StartChildTest(QStringLiteral("CounterFileChild.DISABLED_TakeBlocks"), orders);
    ASSERT_TRUE(first->waitForFinished(120000));
    ASSERT_TRUE(second->waitForFinished(120000));
    EXPECT_EQ(first->exitCode(), 0);
    EXPECT_EQ(second->exitCode(), 0);

    QSet<std::uint32_t> starts;
    for (QProcess* child : {first.get(), second.get()})
        for (const QString& line : ChildLines(*child, QStringLiteral("block ")))
            starts.insert(line.toUInt());
    // The set drops duplicates, so a block handed out twice would leave fewer than 400 entries.
    // The starts run 1, 26, 51 up to 9976, and the file ends at 1 + 400 * 25 = 10001.
    ASSERT_EQ(starts.size(), 2 * kBlocksPerChild);
    for (int i = 0; i < 2 * kBlocksPerChild; ++i)
        EXPECT_TRUE(starts.contains(1 + i * kBlockSize)) << i;
    EXPECT_EQ(ReadBytes(path), Counter(1 + 2 * kBlocksPerChild * kBlockSize));
}

// ---- file handles

TEST(FileHandle, ReadsWritesSeeksAndCloses)
{
    QTemporaryDir tmp;
    const QString path = tmp.filePath(QStringLiteral("DATA.BIN"));
    FileHandle file;
    EXPECT_FALSE(file.Close());
    ASSERT_TRUE(file.Open(path, OF_CREATE | OF_READWRITE | OF_SHARE_EXCLUSIVE, false));
    EXPECT_TRUE(file.Write("abcdef", 6));
    EXPECT_EQ(file.GetLength(), 6);
    EXPECT_TRUE(file.Seek(2, 0));
    std::array<char, 8> buffer {};
    // Six bytes less the two skipped leave four; a read past the end returns what there is and is
    // no failure.
    EXPECT_EQ(file.Read(buffer.data(), 8), 4);
    EXPECT_EQ(std::string(buffer.data(), 4), "cdef");
    EXPECT_TRUE(file.Rewind());
    EXPECT_EQ(file.Read(buffer.data(), 2), 2);
    EXPECT_TRUE(file.Close());
    EXPECT_FALSE(file.IsOpen());
    EXPECT_FALSE(file.Close());
}

TEST(FileHandle, AClosedHandleIsAnInternalError)
{
    RecordingMessageBoxes boxes;
    FileHandle file;
    EXPECT_THROW(file.GetHandle(), AbandonOperation);
    // The text is the condition that failed, shown with its coded place.
    EXPECT_EQ(boxes.LastText(), QStringLiteral("IsOpen()\n[UTIL: 025.00297]"));
}

TEST(FileOpen, AMissingFileFailsAtOnceOrIsReported)
{
    // Each opener with its report: the path, the coded place, and advice that
    // names no mechanism Linux lacks.
    QTemporaryDir tmp;
    struct Case {
        const char* name;
        QString path;
        std::function<bool(const QString&, bool)> open;
        // Null for the counter file, which is then checked for its quick failure alone.
        const char* place;   // none: no report to check
        const char* afterPath = "";
    };
    const Case cases[] = {
        {"counter file", tmp.filePath(QStringLiteral("no/such/A.UID")),
         [](const QString& path, bool bReport) { std::uint32_t value = 1; return AddToCounterFile(path, value, 25, bReport); },
         nullptr},
        {"file handle", tmp.filePath(QStringLiteral("MISSING.DB")),
         [](const QString& path, bool bReport) { FileHandle file; return file.Open(path, OF_READ, bReport); },
         "[UTIL: 025.00271]", "\" (Code:2).  Make sure"},
        {"text file", tmp.filePath(QStringLiteral("none")),
         [](const QString& path, bool bReport) { TextFile file; return file.OpenWithRetry(path, QIODevice::ReadOnly, bReport); },
         "[UTIL: 025.00475]", "\".  Make sure"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QElapsedTimer clock;
        clock.start();
        EXPECT_FALSE(c.open(c.path, false));
        // A missing file must not go through the waiting retries that a locked one gets; those
        // take 1900 ms or more in the test further down.
        EXPECT_LT(clock.elapsed(), 1500);
        if (!c.place)
            continue;
        RecordingMessageBoxes boxes;
        EXPECT_THROW(c.open(c.path, true), AbandonOperation);
        const QString text = boxes.LastText();
        EXPECT_TRUE(text.startsWith(QStringLiteral("Unable to open file \"") + c.path + QString::fromUtf8(c.afterPath)))
            << qPrintable(text);
        EXPECT_TRUE(text.endsWith(QString::fromUtf8(c.place))) << qPrintable(text);
        for (const char* dos : {"SHARE", "autoexec", "CONFIG.SYS"})
            EXPECT_FALSE(text.contains(QString::fromUtf8(dos), Qt::CaseInsensitive)) << qPrintable(text);
    }
}

// The child: holds the file exclusively, says so, and lets go after the
// pause given (or when its input closes).
TEST(FileHandleChild, DISABLED_HoldExclusively)
{
    FileHandle file;
    ASSERT_TRUE(file.Open(qEnvironmentVariable("TESSARY_HELD_FILE"), OF_READWRITE | OF_SHARE_EXCLUSIVE, false));
    // std::endl flushes, which matters because the parent waits on a pipe for this word; buffered,
    // it would not arrive in time.
    std::cout << "held" << std::endl;
    const int pause = qEnvironmentVariableIntValue("TESSARY_HOLD_MS");
    // A pause of 0 means hold until told: getline returns once the parent closes the channel.
    if (pause > 0) {
        QThread::msleep(static_cast<unsigned long>(pause));
    } else {
        std::string line;
        std::getline(std::cin, line);
    }
}

// Returns once the child has reported its lock or has ended, so that the caller's open cannot get
// there first. Callers check that the child is still running, since an early end leaves no lock to
// test against.
std::unique_ptr<QProcess> HoldInChild(const QString& path, int pauseMs)
{
    QProcessEnvironment orders;
    orders.insert(QStringLiteral("TESSARY_HELD_FILE"), path);
    orders.insert(QStringLiteral("TESSARY_HOLD_MS"), QString::number(pauseMs));
    auto child = StartChildTest(QStringLiteral("FileHandleChild.DISABLED_HoldExclusively"), orders);
    while (child->state() != QProcess::NotRunning && !child->readAllStandardOutput().contains("held"))
        child->waitForReadyRead(100);
    return child;
}

TEST(FileHandle, AnOpenWaitsForAnotherProgramToLetGo)
{
    QTemporaryDir tmp;
    const QString path = tmp.filePath(QStringLiteral("SHARED.DB"));
    WriteBytes(path, "x");
    // The 300 ms are well inside the time an open keeps trying, so it meets the lock first and
    // succeeds on a later attempt.
    auto child = HoldInChild(path, 300);
    ASSERT_EQ(child->state(), QProcess::Running);
    FileHandle file;
    EXPECT_TRUE(file.Open(path, OF_READWRITE | OF_SHARE_EXCLUSIVE, false));
    child->waitForFinished(30000);
}

TEST(FileHandle, AnOpenGivesUpAfterItsRetries)
{
    QTemporaryDir tmp;
    const QString path = tmp.filePath(QStringLiteral("SHARED.DB"));
    WriteBytes(path, "x");
    auto child = HoldInChild(path, 0);
    ASSERT_EQ(child->state(), QProcess::Running);
    FileHandle file;
    QElapsedTimer clock;
    clock.start();
    // The child holds the file until its input closes, so each attempt fails, and the elapsed time
    // shows that the open did wait.
    EXPECT_FALSE(file.Open(path, OF_READWRITE | OF_SHARE_DENY_WRITE, false));
    EXPECT_GE(clock.elapsed(), 1900);
    // Sharing that asks for no lock is not refused.
    EXPECT_TRUE(file.Open(path, OF_READ | OF_SHARE_DENY_NONE, false));
    // Ends the child's getline, and with it the lock.
    child->closeWriteChannel();
    EXPECT_TRUE(child->waitForFinished(30000));
}

// ---- text files and the open-file limit

TEST(TextFile, WritesAndReadsLines)
{
    QTemporaryDir tmp;
    const QString path = tmp.filePath(QStringLiteral("IMPORT.TXT"));
    {
        // The inner scope closes the writer, so that the text is on disk before the file is read.
        TextFile out;
        ASSERT_TRUE(out.OpenWithRetry(path, QIODevice::WriteOnly | QIODevice::Text, false));
        // One line ends in \n and the other in \r\n; both must come back without their ending, and
        // the umlaut must survive the round trip.
        EXPECT_TRUE(out.WriteString(QStringLiteral("first,Müller\nsecond\r\n")));
    }
    TextFile in;
    ASSERT_TRUE(in.OpenWithRetry(path, QIODevice::ReadOnly | QIODevice::Text, false));
    QString line;
    ASSERT_TRUE(in.ReadString(line));
    EXPECT_EQ(line, QStringLiteral("first,Müller"));
    ASSERT_TRUE(in.ReadString(line));
    EXPECT_EQ(line, QStringLiteral("second"));
    EXPECT_FALSE(in.ReadString(line));
    in.Close();
    EXPECT_FALSE(in.IsOpen());
}

TEST(FileReserve, TheLimitIsRaisedAndLeavesEnoughFree)
{
    RecordingMessageBoxes boxes;
    // Comes first, since the checks below look at the state it leaves.
    EXPECT_TRUE(FillReserves());
    EXPECT_GE(FreeFileHandles(), kMinFreeFileHandles);
    EXPECT_TRUE(CheckFileHandlesReserved());
    EXPECT_TRUE(CheckTextStreamsReserved());
    EXPECT_TRUE(boxes.boxes.isEmpty());
}

} // namespace
