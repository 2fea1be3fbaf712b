#include "platform/profile/IniFile.h"
#include "platform/profile/IniProfileBackend.h"
#include "util/Profile.h"
#include "support/RecordingMessageBoxes.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

#include <sys/stat.h>

namespace {

QByteArray ReadAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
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
    IniFile ini(tmp.filePath(QStringLiteral("config/tessary/win.ini")));
    ASSERT_TRUE(ini.Write(QStringLiteral("Tessary for Windows"), QStringLiteral("DataDir"), QStringLiteral("/d/")));
    EXPECT_EQ(ReadAll(ini.FilePath()), QByteArray("[Tessary for Windows]\nDataDir=/d/\n"));
    EXPECT_TRUE(QFile::exists(ini.LockPath()));
    // Removing what is not there succeeds and leaves the file alone.
    EXPECT_TRUE(ini.RemoveKey(QStringLiteral("Nope"), QStringLiteral("k")));
    EXPECT_TRUE(ini.RemoveSection(QStringLiteral("Nope")));
    EXPECT_EQ(ReadAll(ini.FilePath()), QByteArray("[Tessary for Windows]\nDataDir=/d/\n"));
    EXPECT_FALSE(ini.Write(QStringLiteral("S"), QStringLiteral("a=b"), QStringLiteral("v")));
}

// The settings hold the password's hash: what a write creates is the user's
// alone, whatever the umask; what exists keeps its mode.
TEST(IniFile, CreatedFilesAndDirectoriesAreTheUsersAlone)
{
    QTemporaryDir tmp;
    const mode_t oldMask = ::umask(022);
    IniFile ini(tmp.filePath(QStringLiteral("config/tessary/TESSARY.INI")));
    const bool bWritten = ini.Write(QStringLiteral("Password"), QStringLiteral("Password"), QStringLiteral("x"));
    ::umask(oldMask);
    ASSERT_TRUE(bWritten);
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
    ASSERT_TRUE(ini.Write(QStringLiteral("S"), QStringLiteral("k"), QStringLiteral("v")));
    EXPECT_EQ(modeOf(ini.FilePath()), 0644u);
}

TEST(IniFile, CommentsAndBlankLinesSurviveAWrite)
{
    QTemporaryDir tmp;
    const QString path = tmp.filePath(QStringLiteral("TESSARY.INI"));
    const QByteArray before = "; kept\n\n[Browser]\n;RefreshTime=30\nRefreshTime=60\n\n; end\n";
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(before);
    }
    IniFile ini(path);
    ASSERT_TRUE(ini.Write(QStringLiteral("browser"), QStringLiteral("refreshtime"), QStringLiteral("90")));
    EXPECT_EQ(ReadAll(path), QByteArray("; kept\n\n[Browser]\n;RefreshTime=30\nRefreshTime=90\n\n; end\n"));
    ASSERT_TRUE(ini.RemoveSection(QStringLiteral("BROWSER")));
    EXPECT_EQ(ReadAll(path), QByteArray("; kept\n\n"));
}

// The child: writes its own keys, one write each.
TEST(IniFileChild, DISABLED_WriteKeys)
{
    IniFile ini(qEnvironmentVariable("TESSARY_INI_FILE"));
    const QString who = qEnvironmentVariable("TESSARY_INI_WRITER");
    for (int i = 0; i < 200; ++i)
        ASSERT_TRUE(ini.Write(QStringLiteral("Shared"), QStringLiteral("%1 key %2").arg(who).arg(i), QString::number(i)));
}

TEST(IniFile, ConcurrentWritersLoseNothing)
{
    QTemporaryDir tmp;
    const QString path = tmp.filePath(QStringLiteral("win.ini"));
    std::unique_ptr<QProcess> writers[2];
    const char* names[2] = {"first", "second"};
    for (int w = 0; w < 2; ++w) {
        writers[w] = std::make_unique<QProcess>();
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("TESSARY_INI_FILE"), path);
        env.insert(QStringLiteral("TESSARY_INI_WRITER"), QString::fromLatin1(names[w]));
        writers[w]->setProcessEnvironment(env);
        writers[w]->start(QCoreApplication::applicationFilePath(),
                          {QStringLiteral("--gtest_filter=IniFileChild.DISABLED_WriteKeys"),
                           QStringLiteral("--gtest_also_run_disabled_tests")});
    }
    for (auto& writer : writers) {
        ASSERT_TRUE(writer->waitForFinished(120000));
        EXPECT_EQ(writer->exitCode(), 0) << writer->readAllStandardOutput().constData();
    }
    const IniFile ini(path);
    const QStringList keys = ini.Keys(QStringLiteral("Shared"));
    EXPECT_EQ(keys.size(), 400);
    for (const char* name : names)
        for (int i = 0; i < 200; ++i)
            EXPECT_EQ(ini.Read(QStringLiteral("SHARED"), QStringLiteral("%1 KEY %2").arg(QString::fromLatin1(name)).arg(i)),
                      QString::number(i));
}

TEST(IniProfileBackend, CarriesTheSettingsFunctions)
{
    QTemporaryDir tmp;
    IniProfileBackend backend(tmp.filePath(QStringLiteral("TESSARY.INI")), tmp.filePath(QStringLiteral("win.ini")));
    ProfileBackend* previous = GetProfileBackend();
    SetProfileBackend(&backend);

    EXPECT_EQ(GetIniInt(QStringLiteral("Calc"), QStringLiteral("Missing"), 17), 17);
    EXPECT_TRUE(WriteIniInt(QStringLiteral("Browser"), QStringLiteral("RefreshTime"), 45));
    EXPECT_EQ(GetIniInt(QStringLiteral("browser"), QStringLiteral("refreshtime"), 0), 45);
    EXPECT_TRUE(WriteIniULong(QStringLiteral("Database"), QStringLiteral("Big"), 4294967295u));
    EXPECT_EQ(GetIniULong(QStringLiteral("Database"), QStringLiteral("Big"), 0), 4294967295u);
    EXPECT_TRUE(WriteWinIniString(QStringLiteral("Intl"), QStringLiteral("sShortDate"), QStringLiteral("dd.MM.yyyy")));
    EXPECT_EQ(GetWinIniString(QStringLiteral("intl"), QStringLiteral("sshortdate")), QStringLiteral("dd.MM.yyyy"));
    EXPECT_EQ(GetIniString(QStringLiteral("Intl"), QStringLiteral("sShortDate")), QString()) << "the two files are apart";
    EXPECT_EQ(GetProfileName(), tmp.filePath(QStringLiteral("TESSARY.INI")));

    EXPECT_EQ(backend.Sections(ProfileFile::Private), (QStringList{"Browser", "Database"}));
    EXPECT_TRUE(backend.RemoveKey(ProfileFile::Private, QStringLiteral("BROWSER"), QStringLiteral("REFRESHTIME")));
    EXPECT_TRUE(backend.Keys(ProfileFile::Private, QStringLiteral("Browser")).isEmpty());
    EXPECT_TRUE(backend.RemoveSection(ProfileFile::WinIni, QStringLiteral("INTL")));
    EXPECT_EQ(GetWinIniString(QStringLiteral("Intl"), QStringLiteral("sShortDate"), QStringLiteral("M/d/yy")),
              QStringLiteral("M/d/yy"));

    SetProfileBackend(previous);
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
    ProfileBackend* previous = GetProfileBackend();
    SetProfileBackend(&backend);
    RecordingMessageBoxes boxes;
    ForgetReportedWriteFailures();

    EXPECT_FALSE(WriteIniString(QStringLiteral("Password"), QStringLiteral("Password"), QStringLiteral("x")));
    EXPECT_FALSE(WriteIniString(QStringLiteral("MainFrame"), QStringLiteral("WindowPos"), QStringLiteral("0")));
    EXPECT_FALSE(WriteIniInt(QStringLiteral("MainFrame"), QStringLiteral("ToolBarVisible"), 0));
    ASSERT_EQ(boxes.boxes.size(), 1);
    EXPECT_TRUE(boxes.LastText().contains(path));
    EXPECT_TRUE(WriteWinIniString(QStringLiteral("Intl"), QStringLiteral("sDate"), QStringLiteral(".")));
    EXPECT_EQ(boxes.boxes.size(), 1);

    SetProfileBackend(previous);
}

} // namespace
