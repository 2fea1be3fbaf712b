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
#include <iostream>
#include <string>

namespace {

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

QByteArray ReadBytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// ---- counter files

TEST(CounterFile, StartsThenContinuesTheCount)
{
    QTemporaryDir tmp;
    const QString path = tmp.filePath(QStringLiteral("CONTACT.UID"));
    std::uint32_t value = 1;
    ASSERT_TRUE(AddToCounterFile(path, value, 25, false));
    EXPECT_EQ(value, 1u);
    EXPECT_EQ(ReadBytes(path), Counter(26));
    value = 1;
    ASSERT_TRUE(AddToCounterFile(path, value, 25, false));
    EXPECT_EQ(value, 26u);
    EXPECT_EQ(ReadBytes(path), Counter(51));
}

TEST(CounterFile, ADeferredSyncStillHandsTheNextCallerTheNextBlock)
{
    QTemporaryDir tmp;
    const QString path = tmp.filePath(QStringLiteral("CONTACT.UID"));
    std::uint32_t first = 1;
    ASSERT_TRUE(AddToCounterFile(path, first, 25, false, CounterSync::Deferred));
    std::uint32_t second = 1;
    ASSERT_TRUE(AddToCounterFile(path, second, 25, false));
    EXPECT_EQ(first, 1u);
    EXPECT_EQ(second, 26u);
    EXPECT_TRUE(SyncCounterFile(path));
    EXPECT_FALSE(SyncCounterFile(tmp.filePath(QStringLiteral("MISSING.UID"))));
}

TEST(CounterFile, ReadsLittleEndianAndKeepsOnlyFourBytes)
{
    QTemporaryDir tmp;
    const QString path = tmp.filePath(QStringLiteral("A.UID"));
    WriteBytes(path, Counter(0x01020304));
    std::uint32_t value = 7;
    ASSERT_TRUE(AddToCounterFile(path, value, 0x100, false));
    EXPECT_EQ(value, 0x01020304u);
    EXPECT_EQ(ReadBytes(path), Counter(0x01020404));
}

TEST(CounterFile, AnEmptyFileMeansTheCountHasNotStarted)
{
    QTemporaryDir tmp;
    const QString path = tmp.filePath(QStringLiteral("A.UID"));
    WriteBytes(path, QByteArray());
    std::uint32_t value = 100;
    ASSERT_TRUE(AddToCounterFile(path, value, 5, false));
    EXPECT_EQ(value, 100u);
    EXPECT_EQ(ReadBytes(path), Counter(105));
}

TEST(CounterFile, AShortFileIsDamagedAndHandsOutNothing)
{
    QTemporaryDir tmp;
    const QString path = tmp.filePath(QStringLiteral("A.UID"));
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
    if (!QFile::exists(QStringLiteral("/dev/full")))
        GTEST_SKIP() << "no /dev/full";
    std::uint32_t value = 1;
    EXPECT_FALSE(AddToCounterFile(QStringLiteral("/dev/full"), value, 25, false));
}

TEST(CounterFile, AMissingDirectoryFailsAtOnce)
{
    QTemporaryDir tmp;
    std::uint32_t value = 1;
    QElapsedTimer clock;
    clock.start();
    EXPECT_FALSE(AddToCounterFile(tmp.filePath(QStringLiteral("no/such/A.UID")), value, 25, false));
    EXPECT_LT(clock.elapsed(), 1500);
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
        std::cout << "block " << value << std::endl;
    }
}

TEST(CounterFile, TwoProcessesNeverGetTheSameBlock)
{
    QTemporaryDir tmp;
    const QString path = tmp.filePath(QStringLiteral("SHARED.UID"));
    QProcessEnvironment orders;
    orders.insert(QStringLiteral("TESSARY_COUNTER_FILE"), path);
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
    EXPECT_EQ(boxes.LastText(), QStringLiteral("IsOpen()\n[UTIL: 025.00297]"));
}

TEST(FileHandle, AMissingFileFailsAtOnceOrIsReported)
{
    QTemporaryDir tmp;
    const QString path = tmp.filePath(QStringLiteral("MISSING.DB"));
    FileHandle file;
    QElapsedTimer clock;
    clock.start();
    EXPECT_FALSE(file.Open(path, OF_READ, false));
    EXPECT_LT(clock.elapsed(), 1500);

    RecordingMessageBoxes boxes;
    EXPECT_THROW(file.Open(path, OF_READ, true), AbandonOperation);
    EXPECT_TRUE(boxes.LastText().startsWith(QStringLiteral("Unable to open file \"") + path + QStringLiteral("\" (Code:2).  Make sure")));
    EXPECT_TRUE(boxes.LastText().endsWith(QStringLiteral("[UTIL: 025.00271]")));
}

// The child: holds the file exclusively, says so, and lets go after the
// pause given (or when its input closes).
TEST(FileHandleChild, DISABLED_HoldExclusively)
{
    FileHandle file;
    ASSERT_TRUE(file.Open(qEnvironmentVariable("TESSARY_HELD_FILE"), OF_READWRITE | OF_SHARE_EXCLUSIVE, false));
    std::cout << "held" << std::endl;
    const int pause = qEnvironmentVariableIntValue("TESSARY_HOLD_MS");
    if (pause > 0) {
        QThread::msleep(static_cast<unsigned long>(pause));
    } else {
        std::string line;
        std::getline(std::cin, line);
    }
}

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
    EXPECT_FALSE(file.Open(path, OF_READWRITE | OF_SHARE_DENY_WRITE, false));
    EXPECT_GE(clock.elapsed(), 1900);
    // Sharing that asks for no lock is not refused.
    EXPECT_TRUE(file.Open(path, OF_READ | OF_SHARE_DENY_NONE, false));
    child->closeWriteChannel();
    EXPECT_TRUE(child->waitForFinished(30000));
}

// ---- text files and the open-file limit

TEST(TextFile, WritesAndReadsLines)
{
    QTemporaryDir tmp;
    const QString path = tmp.filePath(QStringLiteral("IMPORT.TXT"));
    {
        TextFile out;
        ASSERT_TRUE(out.OpenWithRetry(path, QIODevice::WriteOnly | QIODevice::Text, false));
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

    RecordingMessageBoxes boxes;
    TextFile missing;
    EXPECT_FALSE(missing.OpenWithRetry(tmp.filePath(QStringLiteral("none")), QIODevice::ReadOnly, false));
    EXPECT_THROW(missing.OpenWithRetry(tmp.filePath(QStringLiteral("none")), QIODevice::ReadOnly, true),
                 AbandonOperation);
    EXPECT_TRUE(boxes.LastText().endsWith(QStringLiteral("[UTIL: 025.00475]")));
}

TEST(FileReserve, TheLimitIsRaisedAndLeavesEnoughFree)
{
    RecordingMessageBoxes boxes;
    EXPECT_TRUE(FillReserves());
    EXPECT_GE(FreeFileHandles(), kMinFreeFileHandles);
    EXPECT_TRUE(CheckFileHandlesReserved());
    EXPECT_TRUE(CheckTextStreamsReserved());
    EXPECT_TRUE(boxes.boxes.isEmpty());
}

} // namespace
