/*
 * Checks INI settings kept on disk, from the single file up to the settings functions that
 * programs call. The tests work in temporary directories and look at raw bytes, inode numbers,
 * modes and ParseCount() to tell whether a file was replaced, left alone or parsed again. Other
 * programs are played by child processes that run the DISABLED_ tests of IniFileChild and take
 * their orders from environment variables. For the settings functions an IniProfileBackend is
 * registered through SeamScope first; calls such as WriteIniInt or GetWinIniString then reach one
 * of its two files.
 */
#include "platform/profile/IniFile.h"
#include "platform/profile/IniProfileBackend.h"
#include "platform/profile/IniReadTurns.h"
#include "util/Profile.h"
#include "support/RecordingMessageBoxes.h"

#include "util/ChildProcess.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

#include <fcntl.h>
#include <sys/stat.h>

namespace {

// A file that cannot be opened gives the same empty bytes as an empty one, so only a comparison
// with some content also shows that the file exists.
QByteArray ReadAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Truncates and writes the file in place, without going through IniFile, as a foreign program
// would. The file is closed on return, so the bytes are there for the next read. A failed ASSERT
// leaves only this function; the calling test goes on.
void WriteAll(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

TEST(IniFile, AMissingFileReadsAsEmpty)
{
    QTemporaryDir tmp;
    const IniFile ini(tmp.filePath(QStringLiteral("TESSARY.INI")));
    EXPECT_EQ(ini.Read(QStringLiteral("S"), QStringLiteral("k")), std::nullopt);
    EXPECT_TRUE(ini.Sections().isEmpty());
    EXPECT_TRUE(ini.Keys(QStringLiteral("S")).isEmpty());
}

TEST(IniFile, WritesCreateTheFileAndItsDirectory)
{
    QTemporaryDir tmp;
    // Neither config nor config/tessary exists yet, so the write has to make both levels before
    // the file.
    IniFile ini(tmp.filePath(QStringLiteral("config/tessary/win.ini")));
    ASSERT_TRUE(ini.Write(QStringLiteral("Tessary for Windows"), QStringLiteral("DataDir"), QStringLiteral("/d/")));
    EXPECT_EQ(ReadAll(ini.FilePath()), QByteArray("[Tessary for Windows]\nDataDir=/d/\n"));
    // The lock file stays behind after the write is done.
    EXPECT_TRUE(QFile::exists(ini.LockPath()));
    // Removing what is not there succeeds and leaves the file alone.
    EXPECT_TRUE(ini.RemoveKey(QStringLiteral("Nope"), QStringLiteral("k")));
    EXPECT_TRUE(ini.RemoveSection(QStringLiteral("Nope")));
    EXPECT_EQ(ReadAll(ini.FilePath()), QByteArray("[Tessary for Windows]\nDataDir=/d/\n"));
    // IniDocument refuses a key with '=' in it, and the refusal comes through as the result of the
    // file's Write.
    EXPECT_FALSE(ini.Write(QStringLiteral("S"), QStringLiteral("a=b"), QStringLiteral("v")));
}

// Every start writes some values again as they stand: the file is then
// left as it is (no new file renamed over it, no sync); a changed value is
// written, and a value written again into a file another program changed
// keeps that program's change.
TEST(IniFile, AValueWrittenAgainAsItStandsLeavesTheFileAlone)
{
    QTemporaryDir tmp;
    IniFile ini(tmp.filePath(QStringLiteral("win.ini")));
    ASSERT_TRUE(ini.Write(QStringLiteral("S"), QStringLiteral("Version"), QStringLiteral("2.0")));
    // A new file renamed over the old one has another inode, because both exist at the moment of
    // the rename. An equal st_ino therefore shows that the second write left the file in place.
    struct stat first {};
    ASSERT_EQ(::stat(QFile::encodeName(ini.FilePath()).constData(), &first), 0);
    ASSERT_TRUE(ini.Write(QStringLiteral("S"), QStringLiteral("Version"), QStringLiteral("2.0")));
    struct stat again {};
    ASSERT_EQ(::stat(QFile::encodeName(ini.FilePath()).constData(), &again), 0);
    EXPECT_EQ(again.st_ino, first.st_ino);   // not replaced
    EXPECT_EQ(ini.Read(QStringLiteral("S"), QStringLiteral("Version")), QStringLiteral("2.0"));

    // The file now differs from what ini last read or wrote. Writing the equal value again must
    // not put that older state back, which would lose Other=1.
    WriteAll(ini.FilePath(), "[S]\nVersion=2.0\nOther=1\n");
    ASSERT_TRUE(ini.Write(QStringLiteral("S"), QStringLiteral("Version"), QStringLiteral("2.0")));
    EXPECT_EQ(ini.Read(QStringLiteral("S"), QStringLiteral("Other")), QStringLiteral("1"));
    ASSERT_TRUE(ini.Write(QStringLiteral("S"), QStringLiteral("Version"), QStringLiteral("2.1")));
    EXPECT_EQ(ReadAll(ini.FilePath()), QByteArray("[S]\nVersion=2.1\nOther=1\n"));
}

// Several keys of a section in one change: all in the order given, none
// when one of them cannot be stored, and the file left alone when they
// stand as they are.
TEST(IniFile, SeveralKeysAreWrittenAsOneChangeOrNotAtAll)
{
    QTemporaryDir tmp;
    IniFile ini(tmp.filePath(QStringLiteral("win.ini")));
    WriteAll(ini.FilePath(), "[S]\nExeDir=old\nOther=1\n");
    const std::vector<std::pair<QString, QString>> keys = {{QStringLiteral("DataDir"), QStringLiteral("/d/")},
                                                           {QStringLiteral("ExeDir"), QStringLiteral("/e/")},
                                                           {QStringLiteral("Version"), QStringLiteral("2.0")}};
    ASSERT_TRUE(ini.WriteKeys(QStringLiteral("S"), keys));
    // ExeDir exists, so it changes where it stands, before Other. DataDir and Version are new and
    // go behind the last key, in the order given.
    EXPECT_EQ(ReadAll(ini.FilePath()), QByteArray("[S]\nExeDir=/e/\nOther=1\nDataDir=/d/\nVersion=2.0\n"));

    struct stat first {};
    ASSERT_EQ(::stat(QFile::encodeName(ini.FilePath()).constData(), &first), 0);
    ASSERT_TRUE(ini.WriteKeys(QStringLiteral("S"), keys));
    struct stat again {};
    ASSERT_EQ(::stat(QFile::encodeName(ini.FilePath()).constData(), &again), 0);
    EXPECT_EQ(again.st_ino, first.st_ino);   // not replaced

    // DataDir alone could be stored, but the second key is refused. The value must still be /d/
    // afterwards, so nothing is written before all the keys have been accepted.
    EXPECT_FALSE(ini.WriteKeys(QStringLiteral("S"), {{QStringLiteral("DataDir"), QStringLiteral("/x/")},
                                                     {QStringLiteral("Bad=Key"), QStringLiteral("1")}}));
    EXPECT_EQ(ini.Read(QStringLiteral("S"), QStringLiteral("DataDir")), QStringLiteral("/d/"));

    // Through the settings functions, as the start-up writes them.
    IniProfileBackend backend(tmp.filePath(QStringLiteral("OWN.INI")), ini.FilePath());
    SeamScope<ProfileBackend> scope(backend);
    ASSERT_TRUE(WriteWinIniStrings(QStringLiteral("T"), keys));
    EXPECT_EQ(GetWinIniString(QStringLiteral("T"), QStringLiteral("Version")), QStringLiteral("2.0"));
    EXPECT_EQ(GetWinIniString(QStringLiteral("T"), QStringLiteral("DataDir")), QStringLiteral("/d/"));
}

// The settings hold the password's hash: what a write creates is the user's
// alone, whatever the umask; what exists keeps its mode.
TEST(IniFile, CreatedFilesAndDirectoriesAreTheUsersAlone)
{
    QTemporaryDir tmp;
    // Under a mask of 022 a file created with ordinary rights would get 0644 and a directory 0755.
    // The 0600 and 0700 expected below can therefore not come from the mask.
    const mode_t oldMask = ::umask(022);
    IniFile ini(tmp.filePath(QStringLiteral("config/tessary/TESSARY.INI")));
    // The result is only kept here and checked after the old mask is back: the mask belongs to the
    // whole process, and an ASSERT that left the test earlier would pass 022 on to the tests that
    // follow.
    const bool bWritten = ini.Write(QStringLiteral("Password"), QStringLiteral("Password"), QStringLiteral("x"));
    ::umask(oldMask);
    ASSERT_TRUE(bWritten);
    // Gives the permission bits, or 0xFFFF when stat fails. That value lies outside 07777, so a
    // file that is not there cannot match an expected mode.
    auto modeOf = [](const QString& path) {
        struct stat info {};
        return ::stat(QFile::encodeName(path).constData(), &info) == 0 ? info.st_mode & 07777 : 0xFFFFu;
    };
    EXPECT_EQ(modeOf(ini.FilePath()), 0600u);
    EXPECT_EQ(modeOf(ini.LockPath()), 0600u);
    EXPECT_EQ(modeOf(tmp.filePath(QStringLiteral("config/tessary"))), 0700u);
    EXPECT_EQ(modeOf(tmp.filePath(QStringLiteral("config"))), 0700u);

    // A file the user made readable to others stays so after a write.
    ASSERT_EQ(::chmod(QFile::encodeName(ini.FilePath()).constData(), 0644), 0);
    // This write changes the content. If a new file takes the place of the old one, it must take
    // over the 0644 and not fall back to the 0600 of a freshly created file.
    ASSERT_TRUE(ini.Write(QStringLiteral("S"), QStringLiteral("k"), QStringLiteral("v")));
    EXPECT_EQ(modeOf(ini.FilePath()), 0644u);
}

TEST(IniFile, CommentsAndBlankLinesSurviveAWrite)
{
    QTemporaryDir tmp;
    const QString path = tmp.filePath(QStringLiteral("TESSARY.INI"));
    // The line ";RefreshTime=30" looks like the key but is a comment; only the live line below it
    // may change.
    const QByteArray before = "; kept\n\n[Browser]\n;RefreshTime=30\nRefreshTime=60\n\n; end\n";
    {
        // The inner block closes the file, so the bytes are written out before IniFile opens it.
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(before);
    }
    IniFile ini(path);
    ASSERT_TRUE(ini.Write(QStringLiteral("browser"), QStringLiteral("refreshtime"), QStringLiteral("90")));
    EXPECT_EQ(ReadAll(path), QByteArray("; kept\n\n[Browser]\n;RefreshTime=30\nRefreshTime=90\n\n; end\n"));
    ASSERT_TRUE(ini.RemoveSection(QStringLiteral("BROWSER")));
    // A section reaches to the next section line or the end of the file, so the blank line and ";
    // end" go with it. What stands before [Browser] belongs to no section and stays.
    EXPECT_EQ(ReadAll(path), QByteArray("; kept\n\n"));
}

// The child: writes its own keys, one write each, as fast as it can: a
// waiter must get the lock between two writes of the other.
TEST(IniFileChild, DISABLED_WriteKeys)
{
    // The DISABLED_ prefix keeps this out of an ordinary test run. StartWriter starts it by its
    // full name and sets the three variables read here, so the names have to agree in both places.
    IniFile ini(qEnvironmentVariable("TESSARY_INI_FILE"));
    const QString who = qEnvironmentVariable("TESSARY_INI_WRITER");
    const int count = qEnvironmentVariableIntValue("TESSARY_INI_KEYS");
    // A new key for each write makes a lost update visible: a writer that stored an older state
    // over the other's change would leave a key missing at the end.
    for (int i = 0; i < count; ++i)
        ASSERT_TRUE(ini.Write(QStringLiteral("Shared"), QStringLiteral("%1 key %2").arg(who).arg(i), QString::number(i)));
}

// Starts one writer and returns without waiting for it, so that two can run at the same time; the
// caller owns the process and waits for it.
std::unique_ptr<QProcess> StartWriter(const QString& path, const QString& who, int keys)
{
    QProcessEnvironment orders;
    orders.insert(QStringLiteral("TESSARY_INI_FILE"), path);
    orders.insert(QStringLiteral("TESSARY_INI_WRITER"), who);
    orders.insert(QStringLiteral("TESSARY_INI_KEYS"), QString::number(keys));
    return StartChildTest(QStringLiteral("IniFileChild.DISABLED_WriteKeys"), orders);
}

TEST(IniFile, ConcurrentWritersLoseNothing)
{
    // The second writer goes through the path given: the file itself, or a
    // symbolic link to it (in another directory, through a linked directory).
    struct Case { const char* name; const char* secondPath; };
    // In the second and third case the two processes name one file by different paths. They must
    // still come to the same lock, or each would hold its own and overwrite the other's keys.
    const Case cases[] = {
        {"both through the file", "data/win.ini"},
        {"through a link to the file", "link.ini"},
        {"through a linked directory", "linked/win.ini"},
    };
    constexpr int kKeys = 300;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir tmp;
        ASSERT_TRUE(QDir().mkpath(tmp.filePath(QStringLiteral("data"))));
        const QString path = tmp.filePath(QStringLiteral("data/win.ini"));
        // The target does not exist yet, so the link points nowhere until the first write. A write
        // through it has to create data/win.ini and not put a file in the place of the link.
        ASSERT_TRUE(QFile::link(path, tmp.filePath(QStringLiteral("link.ini"))));
        ASSERT_TRUE(QFile::link(tmp.filePath(QStringLiteral("data")), tmp.filePath(QStringLiteral("linked"))));
        // Both are started before either is waited for, so that their writes overlap.
        std::unique_ptr<QProcess> writers[2] = {
            StartWriter(path, QStringLiteral("first"), kKeys),
            StartWriter(tmp.filePath(QString::fromUtf8(c.secondPath)), QStringLiteral("second"), kKeys),
        };
        for (auto& writer : writers) {
            ASSERT_TRUE(writer->waitForFinished(120000));
            EXPECT_EQ(writer->exitCode(), 0) << writer->readAllStandardOutput().constData();
        }
        const IniFile ini(path);
        // Two writers with 300 keys each must leave 600. The names carry the writer's own word, so
        // no key of one can hide a missing key of the other.
        EXPECT_EQ(ini.Keys(QStringLiteral("Shared")).size(), 2 * kKeys);
        // The names are asked for in another case than written, "first KEY 0" for "first key 0".
        // The ASSERT stops at the first missing key and so avoids a report of hundreds of lines.
        for (const char* name : {"first", "second"})
            for (int i = 0; i < kKeys; ++i)
                ASSERT_EQ(ini.Read(QStringLiteral("SHARED"), QStringLiteral("%1 KEY %2").arg(QString::fromLatin1(name)).arg(i)),
                          QString::number(i)) << name << i;
        EXPECT_TRUE(QFileInfo(tmp.filePath(QStringLiteral("link.ini"))).isSymLink()) << "the link stays a link";
        // The lock belongs beside the real file. A lock named after the link would not stop a
        // writer that goes through data/win.ini.
        EXPECT_FALSE(QFile::exists(tmp.filePath(QStringLiteral("link.ini.lock"))));
    }
}

TEST(IniFile, AByteOrderMarkKeepsTheFirstSection)
{
    QTemporaryDir tmp;
    const QString path = tmp.filePath(QStringLiteral("win.ini"));
    WriteAll(path, "\xEF\xBB\xBF[Intl]\nsShortDate=dd.MM.yy\n");
    IniFile ini(path);
    EXPECT_EQ(ini.Read(QStringLiteral("Intl"), QStringLiteral("sShortDate")), QStringLiteral("dd.MM.yy"));
    // The write goes through the whole cycle of reading, changing and storing; the mark must still
    // be the first three bytes, and the new key must land in the section behind it.
    ASSERT_TRUE(ini.Write(QStringLiteral("Intl"), QStringLiteral("iTime"), QStringLiteral("1")));
    EXPECT_EQ(ReadAll(path), QByteArray("\xEF\xBB\xBF[Intl]\nsShortDate=dd.MM.yy\niTime=1\n"));
}

// The child: one write to the file, as another program of the user.
TEST(IniFileChild, DISABLED_WriteOne)
{
    // The tests that start this child begin with iTime=0, so its write shows as a change to 1. The
    // length of the file stays the same, so the size alone cannot give the change away.
    IniFile ini(qEnvironmentVariable("TESSARY_INI_FILE"));
    ASSERT_TRUE(ini.Write(QStringLiteral("Intl"), QStringLiteral("iTime"), QStringLiteral("1")));
}

TEST(IniFile, AnUnchangedFileIsNotParsedAgainButAnotherProgramsWriteIsSeen)
{
    QTemporaryDir tmp;
    const QString path = tmp.filePath(QStringLiteral("win.ini"));
    WriteAll(path, "[Intl]\niTime=0\n");
    IniFile ini(path);
    // Ten calls, five of Read and five of Keys, have to share one parse.
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(ini.Read(QStringLiteral("Intl"), QStringLiteral("iTime")), QStringLiteral("0"));
        EXPECT_EQ(ini.Keys(QStringLiteral("Intl")).size(), 1);
    }
    EXPECT_EQ(ini.ParseCount(), 1u);

    QProcessEnvironment orders;
    orders.insert(QStringLiteral("TESSARY_INI_FILE"), path);
    auto child = StartChildTest(QStringLiteral("IniFileChild.DISABLED_WriteOne"), orders);
    ASSERT_TRUE(child->waitForFinished(30000));
    ASSERT_EQ(child->exitCode(), 0);
    EXPECT_EQ(ini.Read(QStringLiteral("Intl"), QStringLiteral("iTime")), QStringLiteral("1"));
    // The other program's write costs exactly one more parse, from 1 to 2.
    EXPECT_EQ(ini.ParseCount(), 2u);

    // Our own write leaves nothing to parse again.
    ASSERT_TRUE(ini.Write(QStringLiteral("Intl"), QStringLiteral("iTime"), QStringLiteral("0")));
    // The count is taken after the write and not compared with a fixed number: whether the write
    // itself parses is left open, only the read behind it must not.
    const std::uint64_t afterWrite = ini.ParseCount();
    EXPECT_EQ(ini.Read(QStringLiteral("Intl"), QStringLiteral("iTime")), QStringLiteral("0"));
    EXPECT_EQ(ini.ParseCount(), afterWrite);
}

TEST(IniFile, WhileTurnsAreCountedATurnLooksAtTheFileOnceAndTheNextSeesAnotherProgramsWrite)
{
    QTemporaryDir tmp;
    const QString path = tmp.filePath(QStringLiteral("win.ini"));
    WriteAll(path, "[Intl]\niTime=0\n");
    IniFile ini(path);
    QProcessEnvironment orders;
    orders.insert(QStringLiteral("TESSARY_INI_FILE"), path);
    {
        // Turns are counted while this object lives. The block ends before the last part of the
        // test, which needs the counting switched off again.
        const IniReadTurns turns;
        EXPECT_EQ(ini.Read(QStringLiteral("Intl"), QStringLiteral("iTime")), QStringLiteral("0"));
        // Waiting for the child blocks without running this program's event loop, so the reads
        // before and after it belong to the same turn.
        auto child = StartChildTest(QStringLiteral("IniFileChild.DISABLED_WriteOne"), orders);
        ASSERT_TRUE(child->waitForFinished(30000));
        ASSERT_EQ(child->exitCode(), 0);
        // The same turn: the file as this turn first saw it.
        EXPECT_EQ(ini.Read(QStringLiteral("Intl"), QStringLiteral("iTime")), QStringLiteral("0"));
        EXPECT_EQ(ini.ParseCount(), 1u);
        // The event loop's next turn sees the other program's write.
        QCoreApplication::processEvents();
        EXPECT_EQ(ini.Read(QStringLiteral("Intl"), QStringLiteral("iTime")), QStringLiteral("1"));
        EXPECT_EQ(ini.ParseCount(), 2u);
        // This program's own write is seen by the same turn's next read.
        ASSERT_TRUE(ini.Write(QStringLiteral("Intl"), QStringLiteral("iTime"), QStringLiteral("0")));
        EXPECT_EQ(ini.Read(QStringLiteral("Intl"), QStringLiteral("iTime")), QStringLiteral("0"));
        // A file gone is seen as gone in the next turn.
        ASSERT_TRUE(QFile::remove(path));
        // The file is already gone, but this turn has looked at it and keeps the value 0.
        EXPECT_EQ(ini.Read(QStringLiteral("Intl"), QStringLiteral("iTime")), QStringLiteral("0"));
        // Ends the turn by hand, without the event loop; the read that follows looks at the disk
        // and finds no file.
        IniReadTurns::Next();
        EXPECT_EQ(ini.Read(QStringLiteral("Intl"), QStringLiteral("iTime")), std::nullopt);
        // Puts the file back with iTime=0 for the part below, where the child sets it to 1.
        WriteAll(path, "[Intl]\niTime=0\n");
    }
    // Turns no longer counted: every read looks at the file again.
    EXPECT_EQ(IniReadTurns::Current(), 0u);
    auto child = StartChildTest(QStringLiteral("IniFileChild.DISABLED_WriteOne"), orders);
    ASSERT_TRUE(child->waitForFinished(30000));
    ASSERT_EQ(child->exitCode(), 0);
    EXPECT_EQ(ini.Read(QStringLiteral("Intl"), QStringLiteral("iTime")), QStringLiteral("1"));
}

TEST(IniFile, AChangeInPlaceOfTheSameSizeIsSeenByItsTime)
{
    QTemporaryDir tmp;
    const QString path = tmp.filePath(QStringLiteral("win.ini"));
    WriteAll(path, "[Intl]\niTime=0\n");
    IniFile ini(path);
    // This read makes ini remember the file; without it the later read would parse for the first
    // time and prove nothing.
    EXPECT_EQ(ini.Read(QStringLiteral("Intl"), QStringLiteral("iTime")), QStringLiteral("0"));
    struct stat before {};
    ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &before), 0);
    {
        // Opened without truncation and written over with the same 15 bytes in length, so neither
        // the inode nor the size tells the two states apart.
        QFile f(path);   // the same inode, the same size
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        f.write("[Intl]\niTime=1\n");
    }
    // The same second, one nanosecond later.
    timespec times[2] = {before.st_atim, before.st_mtim};
    // The remainder keeps tv_nsec below one second: 999999999 becomes 0. The time is then earlier
    // than before and not later, so a change has to be noticed by any difference in time, not only
    // by a newer one.
    times[1].tv_nsec = (times[1].tv_nsec + 1) % 1000000000;
    // Sets the time after the file is closed, replacing the one the write left. Only the
    // nanoseconds then differ from what ini saw.
    ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, 0), 0);
    EXPECT_EQ(ini.Read(QStringLiteral("Intl"), QStringLiteral("iTime")), QStringLiteral("1"));
    // A file that goes away reads as empty.
    ASSERT_TRUE(QFile::remove(path));
    EXPECT_EQ(ini.Read(QStringLiteral("Intl"), QStringLiteral("iTime")), std::nullopt);
}

TEST(IniProfileBackend, CarriesTheSettingsFunctions)
{
    QTemporaryDir tmp;
    // The first path is the program's own file, reached as ProfileFile::Private and by the Ini
    // functions; the second is ProfileFile::WinIni, reached by the WinIni functions.
    IniProfileBackend backend(tmp.filePath(QStringLiteral("TESSARY.INI")), tmp.filePath(QStringLiteral("win.ini")));
    const SeamScope<ProfileBackend> registered(backend);

    EXPECT_EQ(GetIniInt(QStringLiteral("Calc"), QStringLiteral("Missing"), 17), 17);
    EXPECT_TRUE(WriteIniInt(QStringLiteral("Browser"), QStringLiteral("RefreshTime"), 45));
    EXPECT_EQ(GetIniInt(QStringLiteral("browser"), QStringLiteral("refreshtime"), 0), 45);
    // 4294967295 is the largest unsigned 32-bit number. Carried through a signed 32-bit int on the
    // way it would turn into -1.
    EXPECT_TRUE(WriteIniULong(QStringLiteral("Database"), QStringLiteral("Big"), 4294967295u));
    EXPECT_EQ(GetIniULong(QStringLiteral("Database"), QStringLiteral("Big"), 0), 4294967295u);
    EXPECT_TRUE(WriteWinIniString(QStringLiteral("Intl"), QStringLiteral("sShortDate"), QStringLiteral("dd.MM.yyyy")));
    EXPECT_EQ(GetWinIniString(QStringLiteral("intl"), QStringLiteral("sshortdate")), QStringLiteral("dd.MM.yyyy"));
    EXPECT_EQ(GetIniString(QStringLiteral("Intl"), QStringLiteral("sShortDate")), QString()) << "the two files are apart";
    EXPECT_EQ(GetProfileName(), tmp.filePath(QStringLiteral("TESSARY.INI")));

    // Sections come in the order they were first written. Calc is not among them: asking for a
    // missing key gives the default and stores nothing.
    EXPECT_EQ(backend.Sections(ProfileFile::Private), (QStringList{"Browser", "Database"}));
    EXPECT_TRUE(backend.RemoveKey(ProfileFile::Private, QStringLiteral("BROWSER"), QStringLiteral("REFRESHTIME")));
    EXPECT_TRUE(backend.Keys(ProfileFile::Private, QStringLiteral("Browser")).isEmpty());
    EXPECT_TRUE(backend.RemoveSection(ProfileFile::WinIni, QStringLiteral("INTL")));
    // Once the section is gone the caller's default comes back, not the dd.MM.yyyy written before.
    EXPECT_EQ(GetWinIniString(QStringLiteral("Intl"), QStringLiteral("sShortDate"), QStringLiteral("M/d/yy")),
              QStringLiteral("M/d/yy"));
}

// A configuration that cannot be written (here its directory is a file, which
// stops even the superuser) names the file once, however many settings fail.
TEST(IniProfileBackend, AFileThatCannotBeWrittenIsNamedOnce)
{
    QTemporaryDir tmp;
    QFile blocker(tmp.filePath(QStringLiteral("tessary")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    const QString path = tmp.filePath(QStringLiteral("tessary/TESSARY.INI"));
    IniProfileBackend backend(path, tmp.filePath(QStringLiteral("win.ini")));
    SeamScope<ProfileBackend> scope(backend);
    RecordingMessageBoxes boxes;
    // Clears what was already reported, so that the count below does not depend on tests that ran
    // earlier in the same process.
    ForgetReportedWriteFailures();

    // Three writes to two sections fail, and each one returns false, but only the first brings up
    // a message.
    EXPECT_FALSE(WriteIniString(QStringLiteral("Password"), QStringLiteral("Password"), QStringLiteral("x")));
    EXPECT_FALSE(WriteIniString(QStringLiteral("MainFrame"), QStringLiteral("WindowPos"), QStringLiteral("0")));
    EXPECT_FALSE(WriteIniInt(QStringLiteral("MainFrame"), QStringLiteral("ToolBarVisible"), 0));
    ASSERT_EQ(boxes.boxes.size(), 1);
    EXPECT_TRUE(boxes.LastText().contains(path));
    // The failure belongs to one file: win.ini lies in a directory that can be written, so its
    // write succeeds and adds no message.
    EXPECT_TRUE(WriteWinIniString(QStringLiteral("Intl"), QStringLiteral("sDate"), QStringLiteral(".")));
    EXPECT_EQ(boxes.boxes.size(), 1);
}

} // namespace
