/*
 * Pins down how the program's directories are worked out, created, stored in the settings and
 * reported when they fail. The fixture moves the environment, the module path and the profile into
 * a temporary directory, then has earlier answers forgotten. A getter is called for its side
 * effects as much as for its value: it may create a directory, write its setting or raise a
 * message box. The tests therefore check the path, the disk, the setting and the recorded boxes
 * together. A counting backend laid over the fake profile shows in how many changes the settings
 * reach each file.
 */
#include "util/AppIdentity.h"
#include "util/Directories.h"
#include "util/Profile.h"

#include "support/FakeProfile.h"
#include "support/RecordingMessageBoxes.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// A home of its own: HOME and the XDG directories point into a temporary
// directory, the program lies in <tmp>/prog, and every directory is worked out again.
class DirectoriesTest : public ::testing::Test {
protected:
    // Saves first, then overrides, since TearDown can only restore what was read before the
    // change. ForgetDirectories comes last, so that no directory worked out under the former
    // environment or module path survives into the test.
    void SetUp() override
    {
        ASSERT_TRUE(m_tmp.isValid());
        // qgetenv gives a null array for a variable that is not set, and TearDown relies on that
        // to tell unset from empty.
        for (const char* name : {"HOME", "XDG_DATA_HOME", "XDG_CONFIG_HOME"})
            m_saved.append({name, qgetenv(name)});
        m_savedModule = AppIdentity::ModulePath();
        m_savedCwd = QDir::currentPath();
        // With both XDG variables unset the defaults hang on HOME alone: home/.config and
        // home/.local/share. The home directory itself is not created here, so the code under test
        // has to make the whole path.
        qputenv("HOME", Tmp("home").toUtf8());
        qunsetenv("XDG_DATA_HOME");
        qunsetenv("XDG_CONFIG_HOME");
        // The program directory must exist, because it is what the data directory falls back to.
        // The program file named in the next step is not created; its path is enough.
        QDir().mkpath(Tmp("prog"));
        AppIdentity::SetModulePath(Tmp("prog/tessary"));
        ForgetDirectories();
    }
    void TearDown() override
    {
        // A null value marks a variable that was not set and has to be removed again; writing it
        // back would leave it set but empty.
        for (const auto& [name, value] : m_saved) {
            if (value.isNull())
                qunsetenv(name);
            else
                qputenv(name, value);
        }
        AppIdentity::SetModulePath(m_savedModule);
        // The working directory may lie inside the temporary directory, so it is moved out before
        // that directory is removed with the fixture's members.
        QDir::setCurrent(m_savedCwd);
        // Directories worked out during the test point into the temporary tree, so they are
        // dropped before another test asks for them.
        ForgetDirectories();
    }

    // The results carry no trailing slash unless the caller writes one. That matters in the
    // expectations, because the directory getters answer with a slash at the end.
    QString Tmp(const QString& rel) const { return m_tmp.path() + u'/' + rel; }
    QString Tmp(const char* rel) const { return Tmp(QString::fromUtf8(rel)); }
    // Creates an empty file, mostly to block a directory of the same name. The parent directory
    // must exist already, as QFile makes none. A failed ASSERT leaves only this helper, and the
    // test goes on after it.
    static void Touch(const QString& path)
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }

    // Declared first and so destroyed last: the directory outlives the other members and goes only
    // after TearDown has run.
    QTemporaryDir m_tmp;
    FakeProfile m_profile;
    // The names are string literals, so keeping bare pointers to them is enough.
    QList<QPair<const char*, QByteArray>> m_saved;
    QString m_savedModule;
    QString m_savedCwd;
};

TEST_F(DirectoriesTest, DefaultsFollowXdgAndAreCreatedAndStored)
{
    EXPECT_EQ(GetProgramDir(), Tmp("prog/"));
    EXPECT_EQ(GetConfigDir(), Tmp("home/.config/tessary/"));
    const QString data = Tmp("home/.local/share/tessary/");
    EXPECT_EQ(GetDataDir(), data);
    EXPECT_TRUE(QDir(data).exists());
    // The default is written back with its trailing slash, in the form the getter returned.
    EXPECT_EQ(GetIniString(QStringLiteral("Directories"), QStringLiteral("Data")), data);

    // The key serves twice: it names the setting in [Directories] and the subdirectory of the data
    // directory, so "Reports" gives data + "Reports/".
    struct Working { QString (*get)(); const char* key; };
    const Working working[] = {
        {GetReportsDir, "Reports"}, {GetPrivateDir, "Private"}, {GetDocsDir, "Docs"},
        {GetStateDir, "State"},     {GetMacrosDir, "Macros"},   {GetImportDir, "Import"},
    };
    for (const Working& w : working) {
        const QString expected = data + QString::fromLatin1(w.key) + u'/';
        EXPECT_EQ(w.get(), expected) << w.key;
        EXPECT_TRUE(QDir(expected).exists()) << w.key;
        EXPECT_EQ(GetIniString(QStringLiteral("Directories"), QString::fromLatin1(w.key)), expected);
    }
}

TEST_F(DirectoriesTest, XdgVariablesWinWhenAbsolute)
{
    qputenv("XDG_DATA_HOME", Tmp("xdgdata").toUtf8());
    // The XDG standard has relative paths ignored, so the default below HOME is expected although
    // the variable is set.
    qputenv("XDG_CONFIG_HOME", QByteArray("relative/ignored"));
    EXPECT_EQ(GetDataDir(), Tmp("xdgdata/tessary/"));
    EXPECT_EQ(GetConfigDir(), Tmp("home/.config/tessary/"));
    // The configuration directory is asked for again without ForgetDirectories, and the new value
    // must show at once.
    qputenv("XDG_CONFIG_HOME", Tmp("xdgconfig").toUtf8());
    EXPECT_EQ(GetConfigDir(), Tmp("xdgconfig/tessary/"));
}

TEST_F(DirectoriesTest, ASettingKeepsItsCaseAndGetsItsSlash)
{
    // The directory has to exist before the setting is read, because a setting that names nothing
    // is passed over for the default. The capitals and the space check that the path is kept as
    // written.
    QDir().mkpath(Tmp("Shared Data"));
    WriteIniString(QStringLiteral("Directories"), QStringLiteral("Data"), Tmp("Shared Data"));
    EXPECT_EQ(GetDataDir(), Tmp("Shared Data/"));
    EXPECT_EQ(GetIniString(QStringLiteral("Directories"), QStringLiteral("Data")), Tmp("Shared Data/"));

    // Already right: used as it is and not written again.
    ForgetDirectories();
    // Taken after the first answer has stored the path with its slash, so the comparison sees only
    // writes made by the second working-out.
    const int writes = m_profile.writes;
    EXPECT_EQ(GetDataDir(), Tmp("Shared Data/"));
    EXPECT_EQ(m_profile.writes, writes);
}

TEST_F(DirectoriesTest, SettingsThatNameNothingFallBack)
{
    WriteIniString(QStringLiteral("Directories"), QStringLiteral("Data"), Tmp("moved/away/"));
    // Reports has its own bad setting and falls back below the data directory that was finally
    // chosen, not below the one in the bad Data setting. The default then replaces the bad entry.
    WriteIniString(QStringLiteral("Directories"), QStringLiteral("Reports"), Tmp("gone"));
    const QString data = Tmp("home/.local/share/tessary/");
    EXPECT_EQ(GetDataDir(), data);
    EXPECT_EQ(GetReportsDir(), data + QStringLiteral("Reports/"));
    EXPECT_EQ(GetIniString(QStringLiteral("Directories"), QStringLiteral("Reports")), data + QStringLiteral("Reports/"));
    EXPECT_FALSE(QDir(Tmp("moved")).exists()) << "a setting is never created";
}

TEST_F(DirectoriesTest, WhereADefaultCannotBeMadeTheNextOneServes)
{
    // A file where the directories would go.
    QDir().mkpath(Tmp("home/.local/share"));
    Touch(Tmp("home/.local/share/tessary"));
    // The file blocks the default, so the data directory becomes the program directory and the
    // defaults of the others move below it.
    EXPECT_EQ(GetDataDir(), Tmp("prog/"));
    Touch(Tmp("prog/Macros"));
    // Data now being prog/, the default would be prog/Macros/, which a file blocks as well, so
    // prog/ itself serves. Docs has no such obstacle and gets its own subdirectory.
    EXPECT_EQ(GetMacrosDir(), Tmp("prog/"));
    EXPECT_EQ(GetDocsDir(), Tmp("prog/Docs/"));
}

// The data directory never falls back in silence, never to a directory that
// cannot be written, and a last resort of one run is not stored.
TEST_F(DirectoriesTest, AFallBackOfTheDataDirectoryIsToldAndNotStored)
{
    // The recorder is set up before the first getter, because the box is raised while the
    // directory is being worked out.
    RecordingMessageBoxes boxes;
    QDir().mkpath(Tmp("home/.local/share"));
    Touch(Tmp("home/.local/share/tessary"));
    EXPECT_EQ(GetDataDir(), Tmp("prog/"));
    ASSERT_EQ(boxes.boxes.size(), 1);
    EXPECT_TRUE(boxes.LastText().contains(Tmp("home/.local/share/tessary/")));
    EXPECT_TRUE(boxes.LastText().contains(QStringLiteral("it is not a directory")));
    EXPECT_TRUE(boxes.LastText().contains(Tmp("prog/") + QStringLiteral(" is used instead")));
    // The setting stays empty, so a later working-out tries the default again instead of staying
    // with the program directory.
    EXPECT_EQ(GetIniString(QStringLiteral("Directories"), QStringLiteral("Data")), QString());

    // A setting that names nothing falls back to the default, and says so.
    ForgetDirectories();
    // With the blocking file gone the default can be created, so only the bad setting is left to
    // complain about.
    QFile::remove(Tmp("home/.local/share/tessary"));
    WriteIniString(QStringLiteral("Directories"), QStringLiteral("Data"), Tmp("unmounted/share"));
    EXPECT_EQ(GetDataDir(), Tmp("home/.local/share/tessary/"));
    ASSERT_EQ(boxes.boxes.size(), 2);
    // The message shows the setting with the slash added: "unmounted/share" was written and
    // "unmounted/share/" is named.
    EXPECT_TRUE(boxes.LastText().contains(Tmp("unmounted/share/") + QStringLiteral(" cannot be used: it does not exist")));
}

TEST_F(DirectoriesTest, WithNoDataDirectoryLeftTheStartIsToldToEnd)
{
    RecordingMessageBoxes boxes;
    QDir().mkpath(Tmp("home/.local/share"));
    Touch(Tmp("home/.local/share/tessary"));
    AppIdentity::SetModulePath(Tmp("not/installed/tessary"));   // no program directory to fall back to
    ForgetDirectories();
    // An empty string is the sign that no data directory could be found; callers have to check for
    // it before building a path.
    EXPECT_EQ(GetDataDir(), QString());
    EXPECT_EQ(GetReportsDir(), QString());
    // Joining an empty data directory with "Reports" would give a relative path, and the directory
    // would appear wherever the program happens to run.
    EXPECT_FALSE(QDir(QStringLiteral("Reports")).exists());
    // Two getters have failed by now, yet a single box is expected: the lost data directory is
    // told once.
    ASSERT_EQ(boxes.boxes.size(), 1);
    EXPECT_TRUE(boxes.LastText().contains(Tmp("home/.local/share/tessary/")));
    EXPECT_TRUE(boxes.LastText().contains(QStringLiteral("the program ends")));
    EXPECT_EQ(GetIniString(QStringLiteral("Directories"), QStringLiteral("Data")), QString());
}

TEST_F(DirectoriesTest, MakeDirPathPutsTheFileInTheDirectoryOfItsKind)
{
    EXPECT_EQ(MakeDirPath(kDirReports, QStringLiteral("X.FP")), GetReportsDir() + QStringLiteral("X.FP"));
    // For a known kind the directory part of the given name is dropped: "/old/place/CONTACT.DB"
    // keeps only CONTACT.DB and moves to the data directory.
    EXPECT_EQ(MakeDirPath(kDirData, QStringLiteral("/old/place/CONTACT.DB")), GetDataDir() + QStringLiteral("CONTACT.DB"));
    EXPECT_EQ(MakeDirPath(kDirProgram, QStringLiteral("A.TBR")), Tmp("prog/A.TBR"));
    // Shared applications lie beside the program's own data directory, not below it: VMAPPS takes
    // the place of tessary.
    EXPECT_EQ(MakeDirPath(kDirSharedApps, QStringLiteral("A")), Tmp("home/.local/share/VMAPPS/A"));
    // A number outside the known kinds, too high or negative, gives the name back unchanged, its
    // directory included.
    EXPECT_EQ(MakeDirPath(9, QStringLiteral("X.FP")), QStringLiteral("X.FP"));
    EXPECT_EQ(MakeDirPath(-1, QStringLiteral("/a/X.FP")), QStringLiteral("/a/X.FP"));
}

TEST_F(DirectoriesTest, ThePrivateIniFileIsLookedForHereThenBesideTheProgram)
{
    QDir().mkpath(Tmp("cwd"));
    ASSERT_TRUE(QDir::setCurrent(Tmp("cwd")));
    // With no file anywhere the answer is still a path, the one in the configuration directory, so
    // a result does not prove that the file exists.
    EXPECT_EQ(FindPrivateIniFile(), Tmp("home/.config/tessary/TESSARY.INI"));
    // The places are filled from the last looked at to the first, so each new file must win over
    // the one before. The name is matched in either case and returned as it stands on disk.
    Touch(Tmp("prog/tessary.ini"));
    EXPECT_EQ(FindPrivateIniFile(), Tmp("prog/tessary.ini"));
    Touch(Tmp("cwd/TESSARY.INI"));
    EXPECT_EQ(FindPrivateIniFile(), Tmp("cwd/TESSARY.INI"));
}

TEST_F(DirectoriesTest, StartUpWritesTheDirectoriesToWinIni)
{
    InitUtilities();
    const QString section = QStringLiteral("Tessary for Windows");   // a name win.ini keeps, not the title
    EXPECT_EQ(GetWinIniString(section, QStringLiteral("DataDir")), GetDataDir());
    EXPECT_EQ(GetWinIniString(section, QStringLiteral("ExeDir")), Tmp("prog/"));

    EXPECT_EQ(GetPreviousVersionDataDir(), QString());
    // The old version's path is stored without a slash and must come back with one, like the other
    // directories.
    WriteWinIniString(section, GetPreviousVersionKey(), QStringLiteral("/old/data"));
    EXPECT_EQ(GetPreviousVersionDataDir(), QStringLiteral("/old/data/"));
}

TEST_F(DirectoriesTest, TooLittleDiskSpaceIsWarnedAbout)
{
    RecordingMessageBoxes boxes;
    EXPECT_GT(GetDataDriveFreeKB(), 0u);
    EXPECT_TRUE(CheckDataDiskSpace(1));
    EXPECT_TRUE(boxes.boxes.isEmpty());
    // Five billion KB above the free space cannot be met even if the free space changes between
    // the calls. The sum also exceeds 4,294,967,295, so the message would show a figure cut to 32
    // bits.
    const std::uint64_t tooMuch = GetDataDriveFreeKB() + 5'000'000'000ull;
    EXPECT_FALSE(CheckDataDiskSpace(tooMuch));
    ASSERT_EQ(boxes.boxes.size(), 1);
    const QString text = boxes.LastText();
    EXPECT_TRUE(text.startsWith(QStringLiteral("You have only "))) << qPrintable(text);
    EXPECT_TRUE(text.contains(QStringLiteral(" KB available on the file system mounted at /"))) << qPrintable(text);
    EXPECT_TRUE(text.endsWith(QStringLiteral(".  %1 KB is required.").arg(tooMuch))) << qPrintable(text);
}

} // namespace

namespace {

// Counts the changes of each file that reach the backend before it: keys
// written in one change count once.
class CountingChanges final : public ProfileBackend {
public:
    // The present backend must be fetched before the scope puts this object in its place;
    // otherwise m_inner would point to this object and every call would recurse without end.
    CountingChanges() : m_inner(&Seam<ProfileBackend>::Get()), m_scope(*this) {}
    std::optional<QString> Read(ProfileFile file, const QString& section, const QString& key) override
    {
        return m_inner->Read(file, section, key);
    }
    bool Write(ProfileFile file, const QString& section, const QString& key, const QString& value) override
    {
        ++Changes(file);
        return m_inner->Write(file, section, key, value);
    }
    bool WriteKeys(ProfileFile file, const QString& section,
                   const std::vector<std::pair<QString, QString>>& keys) override
    {
        // Counted once however many keys are passed, which is how a batch differs from a row of
        // single writes.
        ++Changes(file);
        return m_inner->WriteKeys(file, section, keys);
    }
    // Removals pass through uncounted, as do reads and listings, so the counters stand for written
    // values alone.
    bool RemoveKey(ProfileFile file, const QString& section, const QString& key) override
    {
        return m_inner->RemoveKey(file, section, key);
    }
    bool RemoveSection(ProfileFile file, const QString& section) override { return m_inner->RemoveSection(file, section); }
    QStringList Keys(ProfileFile file, const QString& section) override { return m_inner->Keys(file, section); }
    QStringList Sections(ProfileFile file) override { return m_inner->Sections(file); }
    QString FilePath(ProfileFile file) override { return m_inner->FilePath(file); }

    int& Changes(ProfileFile file) { return file == ProfileFile::Private ? privateChanges : winIniChanges; }
    int privateChanges = 0;
    int winIniChanges = 0;

private:
    // Must stay declared before m_scope: members are initialised in the order of their
    // declaration, whatever the constructor's list says.
    ProfileBackend* m_inner;
    SeamScope<ProfileBackend> m_scope;
};

}  // namespace

// Held, the directories' written-back settings and the start-up's win.ini
// keys wait (the directories answering from them), then go to each file in
// one change; a hold that ends unreleased writes them too.
TEST_F(DirectoriesTest, HeldSettingsWaitAndGoToEachFileInOneChange)
{
    const QString data = Tmp("home/.local/share/tessary/");
    const QString section = QStringLiteral("Tessary for Windows");
    CountingChanges counting;
    {
        HeldDirectorySettings held;
        EXPECT_EQ(GetDataDir(), data);
        EXPECT_EQ(GetStateDir(), data + QStringLiteral("State/"));
        InitUtilities();
        EXPECT_EQ(counting.privateChanges, 0);
        EXPECT_EQ(counting.winIniChanges, 0);
        // The getter has answered, but the profile does not know the key yet; only the hold does.
        EXPECT_TRUE(GetIniString(QStringLiteral("Directories"), QStringLiteral("Data")).isEmpty());
        // Worked out again while held, a directory finds its waiting key.
        ForgetDirectories();
        EXPECT_EQ(GetStateDir(), data + QStringLiteral("State/"));
        EXPECT_TRUE(held.Release());
        // Data and State were both waiting and count as one change; so do DataDir and ExeDir in
        // win.ini.
        EXPECT_EQ(counting.privateChanges, 1);
        EXPECT_EQ(counting.winIniChanges, 1);
        EXPECT_EQ(GetIniString(QStringLiteral("Directories"), QStringLiteral("Data")), data);
        EXPECT_EQ(GetIniString(QStringLiteral("Directories"), QStringLiteral("State")), data + QStringLiteral("State/"));
        EXPECT_EQ(GetWinIniString(section, QStringLiteral("DataDir")), data);
        EXPECT_EQ(GetWinIniString(section, QStringLiteral("ExeDir")), Tmp("prog/"));
        // Released, a directory's write goes at once.
        EXPECT_EQ(GetDocsDir(), data + QStringLiteral("Docs/"));
        EXPECT_EQ(counting.privateChanges, 2);
    }
    EXPECT_EQ(counting.privateChanges, 2);   // nothing left to write at the end

    // Without this the stored Data entry would already be right and nothing would be written
    // during the second hold. It goes straight to the fake profile, past the counter.
    ASSERT_TRUE(m_profile.RemoveSection(ProfileFile::Private, QStringLiteral("Directories")));
    ForgetDirectories();
    {
        HeldDirectorySettings held;
        EXPECT_EQ(GetDataDir(), data);
    }
    // Two changes from before and one from the end of the second hold, whose destructor writes
    // without a call to Release.
    EXPECT_EQ(counting.privateChanges, 3);
    EXPECT_EQ(GetIniString(QStringLiteral("Directories"), QStringLiteral("Data")), data);
}
