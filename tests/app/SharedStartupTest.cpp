// The shared start-up and shut-down: the maintenance switches (also with a
// second process on the directory and with a file that cannot be deleted),
// the start-up stopping at a failing step, the refresh timer and the import
// of another data directory.
#include "FoldersFixture.h"

#include "browser/base/BrowserSettings.h"
#include "browser/find/FilterVol.h"
#include "browser/layout/LayoutRec.h"
#include "browser/layout/LayoutVol.h"
#include "app/DataDirLock.h"
#include "folders/FolderPoolRec.h"
#include "folders/FolderPoolVol.h"
#include "folders/RefreshTimer.h"
#include "app/SharedLinks.h"
#include "app/SharedTables.h"
#include "folders/UserListVol.h"
#include "framework/base/WinApp.h"
#include "framework/base/WinMessageEvent.h"
#include "framework/mdi/MDIFrame.h"
#include "platform/dbengine/DbSession.h"
#include "util/AbandonOperation.h"
#include "util/ResString.h"
#include "util/Directories.h"
#include "util/Profile.h"
#include "util/ChildProcess.h"
#include "browser/links/LinksVol.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <functional>
#include <iostream>
#include <utility>

namespace {

// Stands in for the program during these start-ups. The conversion hook converts nothing: it keeps
// the directory it was given and reports success, so an empty convertedFrom after an import means
// that the import never got as far as the conversion.
class ConvertingApp final : public WinApp {
public:
    bool ConvertPreviousVersion(const QString& dir) override
    {
        convertedFrom = dir;
        return true;
    }
    QString convertedFrom;
};

// Adds a state directory and an application object to the folders fixture. Several tests end with
// the shared tables still open and rely on TearDown to close them.
class SharedStartupTest : public FoldersFixture {
protected:
    void SetUp() override
    {
        FoldersFixture::SetUp();
        ASSERT_FALSE(GetStateDir().isEmpty());
        // QFile does not create missing directories, so without this the first Touch on a state
        // file would fail.
        QDir().mkpath(GetStateDir());
    }
    void TearDown() override
    {
        // Runs before the base class ends the things the tables stand on, and also after a test
        // that stopped at a fatal assertion. Tests that already shut down come through here a
        // second time, so a repeated shut-down has to be harmless.
        ShutDownSharedTables(false);
        FoldersFixture::TearDown();
    }
    static void Touch(const QString& path)
    {
        // Opening for writing truncates, so the file ends up as the single byte "x" whatever it
        // held before. A failed ASSERT_TRUE leaves only this helper; the calling test goes on.
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("x");
    }
    QString State(const QString& name) const { return QDir(GetStateDir()).filePath(name); }
    // The maintenance switches run before any session: the fixture's ends first.
    bool RunSwitch(const QString& line)
    {
        CloseDatabase();
        // The first argument is true wherever the test has closed the fixture's session
        // beforehand, and false where that session stays open.
        const bool bGoOn = StartUpSharedTablesWith(true, line);
        EXPECT_FALSE(IsDatabaseOpen());
        // False means that the program is to end. It comes back both from a switch that did its
        // work and from one that refused, so callers have to look at the files and the message to
        // tell the two apart.
        return bGoOn;
    }

    ConvertingApp m_app;
};

// Child: holds the data directory as a running program does until told to end.
TEST(SharedStartupChild, DISABLED_HoldDirectory)
{
    // The lock lives as long as this object, that is until the function returns after the parent's
    // line.
    DataDirLock lock;
    const bool bLocked = lock.LockShared(qEnvironmentVariable(kChildDirVar)) == DataDirLock::Result::Locked;
    // std::endl flushes. Output to a pipe is buffered, so without the flush the parent would wait
    // for a word that is still held in this process.
    std::cout << (bLocked ? "LOCKED" : "FAILED") << std::endl;
    std::string line;
    // Blocks until the parent writes a line. It also returns at end of input, so the child does
    // not outlive a parent that has gone away.
    std::getline(std::cin, line);
}

}  // namespace

TEST_F(SharedStartupTest, SwitchBDeletesOnlyStateFilesAndEndsTheProgram)
{
    // The two spellings cover slash and dash, both letter cases and text after the letter. The
    // files are laid out again on each pass because the pass before deleted some of them.
    for (const QString& line : {QStringLiteral("/B"), QStringLiteral("-b and more")}) {
        Touch(State("A.BRW"));
        Touch(State("b.brw"));
        // This file, the directory below and KEEP.UID must survive: a leading dot, being a
        // directory or having another extension each keeps an entry out of the deletion, while the
        // letter case of the extension does not.
        Touch(State(".HIDDEN.BRW"));
        QDir(GetStateDir()).mkpath(QStringLiteral("SUB.BRW"));
        Touch(Path("KEEP.UID"));
        EXPECT_FALSE(RunSwitch(line));
        EXPECT_FALSE(QFileInfo::exists(State("A.BRW")));
        EXPECT_FALSE(QFileInfo::exists(State("b.brw")));
        EXPECT_TRUE(QFileInfo::exists(State(".HIDDEN.BRW")));
        EXPECT_TRUE(QFileInfo(State("SUB.BRW")).isDir());
        EXPECT_TRUE(QFileInfo::exists(Path("KEEP.UID")));
        EXPECT_TRUE(m_boxes.LastText().startsWith(QStringLiteral("All index or/and state files have been deleted.")))
            << m_boxes.LastText().toStdString();
    }
}

TEST_F(SharedStartupTest, OtherSwitchLettersStartNormally)
{
    // An unknown letter is no reason to end: the result is true and the tables are open, as with
    // an empty command line.
    EXPECT_TRUE(StartUpSharedTablesWith(false, QStringLiteral("-x")));
    EXPECT_TRUE(GetLayoutVol().IsOpen());
    EXPECT_TRUE(GetUserListVol().IsOpen());
    ShutDownSharedTables(false);
    // After the shut-down the accessors hand out closed volumes; calling them here does not open
    // the tables again.
    EXPECT_FALSE(GetLayoutVol().IsOpen());
    EXPECT_FALSE(GetUserListVol().IsOpen());
    EXPECT_EQ(GetRefreshTimer(), nullptr);
}

// A second run in the same process on another data directory opens that
// directory's tables, not the first run's.
TEST_F(SharedStartupTest, ASecondStartUpOnAnotherDirectoryOpensItsOwnTables)
{
    // The fixture's session belongs to the first directory and has to end before a start-up that
    // is told true.
    CloseDatabase();
    ASSERT_TRUE(StartUpSharedTablesWith(true, QString()));
    ShutDownSharedTables(true);
    QTemporaryDir other;
    WriteIniString(QStringLiteral("Directories"), QStringLiteral("Data"), other.path() + u'/');
    // The new entry is written while no table is open, and the directories are forgotten before
    // the next start, which then has to look them up again.
    ForgetDirectories();
    ASSERT_TRUE(StartUpSharedTablesWith(true, QString()));
    // The casts give the three pointers one type; a braced list of different pointer types would
    // not compile as the range of this loop.
    for (const Volume* table : {static_cast<const Volume*>(&GetLayoutVol()), static_cast<const Volume*>(&GetUserListVol()),
                                static_cast<const Volume*>(&GetFilterVol())}) {
        EXPECT_TRUE(table->IsOpen()) << table->GetName().toStdString();
        // Table names are full paths. The slash is part of the prefix, so a table in "/tmp/ab/" is
        // not taken for one in "/tmp/a/".
        EXPECT_TRUE(table->GetName().startsWith(other.path() + u'/')) << table->GetName().toStdString();
    }
    // Done here and not left to TearDown, because the temporary directory is deleted when the test
    // body returns, which is before TearDown runs.
    ShutDownSharedTables(true);
}

TEST_F(SharedStartupTest, SwitchARecomputesCountersAndDeletesStateFiles)
{
    {
        // The inner scope ends the volume and its record before RunSwitch closes the session they
        // work in.
        FolderPoolVol pool;
        ASSERT_TRUE(pool.Open());
        FolderPoolRec rec(pool);
        for (int i = 0; i < 30; ++i) {
            rec.Clear();
            ASSERT_EQ(rec.SetString(FolderPoolVol::kName, QStringLiteral("F%1").arg(i)), kDbOk);
            ASSERT_EQ(rec.Insert(false), 0);
        }
        ASSERT_EQ(pool.Close(), kDbOk);
    }
    // Puts the counter behind the table: 30 records were inserted, yet the file now says 0. The
    // switch has to bring it to at least 30 from the records themselves. The check is a lower
    // bound, so records beyond these 30 would not disturb it.
    WriteCounter(Path("LISTMAN.UID"), 0);
    Touch(State("LISTMAN.BRW"));
    EXPECT_FALSE(RunSwitch(QStringLiteral("-A")));
    EXPECT_GE(ReadCounter(Path("LISTMAN.UID")), 30);
    EXPECT_FALSE(QFileInfo::exists(State("LISTMAN.BRW")));
    EXPECT_TRUE(m_boxes.LastText().startsWith(QStringLiteral("All index or/and state files")));
}

TEST_F(SharedStartupTest, SwitchCNamesATableItCouldNotProcess)
{
    // One byte under a table's name is no table. The switch still ends the program in the usual
    // way, but its message has to name this file.
    Touch(Path("BROKEN.DB"));
    EXPECT_FALSE(RunSwitch(QStringLiteral("-c")));
    EXPECT_TRUE(m_boxes.LastText().contains(QStringLiteral("could not be processed"))) << m_boxes.LastText().toStdString();
    EXPECT_TRUE(m_boxes.LastText().contains(QStringLiteral("BROKEN.DB")));
}

TEST_F(SharedStartupTest, AFileThatCannotBeDeletedIsReported)
{
    Touch(State("STUCK.BRW"));
    // A second file that can be deleted shows that the failure on the first does not stop the rest
    // of the work.
    Touch(State("FREE.BRW"));
    // A read-only directory stops others; root needs the immutable flag.
    QProcess chattr;
    chattr.start(QStringLiteral("chattr"), {QStringLiteral("+i"), State("STUCK.BRW")});
    // All three conditions are needed: the wait fails when chattr cannot be started, the exit
    // status tells a crash, and the exit code tells that the flag was refused, as it is without
    // the privilege or on a file system that lacks it.
    const bool bImmutable = chattr.waitForFinished() && chattr.exitStatus() == QProcess::NormalExit && chattr.exitCode() == 0;
    if (!bImmutable)
        GTEST_SKIP() << "cannot make a file undeletable here";
    EXPECT_FALSE(RunSwitch(QStringLiteral("-b")));
    // The flag comes off before the checks, so that the file can be removed with the test's
    // directory whatever the checks find.
    QProcess::execute(QStringLiteral("chattr"), {QStringLiteral("-i"), State("STUCK.BRW")});
    EXPECT_FALSE(QFileInfo::exists(State("FREE.BRW")));
    EXPECT_TRUE(m_boxes.LastText().contains(QStringLiteral("STUCK.BRW"))) << m_boxes.LastText().toStdString();
    EXPECT_FALSE(m_boxes.LastText().startsWith(QStringLiteral("All index")));
}

TEST_F(SharedStartupTest, ASwitchRefusesWhileAnotherProcessUsesTheDirectory)
{
    Touch(State("A.BRW"));
    QProcessEnvironment orders;
    // The child is a separate process and does not share this one's settings, so it learns the
    // directory through its environment.
    orders.insert(kChildDirVar, GetDataDir());
    auto child = StartChildTest("SharedStartupChild.DISABLED_HoldDirectory", orders);
    QByteArray out;
    // The word may arrive in pieces, so output is collected until one of the two is complete. The
    // wait gives false on a timeout or when the child has ended, which also leaves the loop; the
    // assertion after it then fails with what was heard.
    while (!out.contains("LOCKED") && !out.contains("FAILED") && child->waitForReadyRead(60000))
        out += child->readAllStandardOutput();
    ASSERT_TRUE(out.contains("LOCKED")) << out.toStdString();
    EXPECT_FALSE(RunSwitch(QStringLiteral("-b")));
    // The surviving file is what shows the refusal, since the result is false either way.
    EXPECT_TRUE(QFileInfo::exists(State("A.BRW")));
    EXPECT_TRUE(m_boxes.LastText().contains(QStringLiteral("is in use by another copy"))) << m_boxes.LastText().toStdString();
    child->write("\n");
    // The child's lock goes only when it ends, so the second attempt has to wait for that. The
    // same switch then deletes the file.
    ASSERT_TRUE(child->waitForFinished(60000));
    EXPECT_FALSE(RunSwitch(QStringLiteral("-b")));
    EXPECT_FALSE(QFileInfo::exists(State("A.BRW")));
}

TEST_F(SharedStartupTest, TheStartUpStopsAtAFailingTableAndTheShutDownClosesWhatOpened)
{
    // A table of another layout under each shared name in turn.
    const struct {
        const char* table;
        const char* kind;
        // Whether the layout table is open when the start-up stops. It opens before the user list,
        // so a bad LAYOUT leaves it closed, while a bad USERLIST leaves it open for the shut-down
        // to close.
        bool bLayoutOpen;
    } cases[] = {{"LAYOUT", "\"Layout\"", false}, {"USERLIST", "\"UserList\"", true}};
    for (const auto& c : cases) {
        {
            // Opening a folder pool volume under the shared name makes a table with the pool's
            // fields there, which the shared volume of that name then refuses.
            FolderPoolVol wrong(QString::fromLatin1(c.table));
            ASSERT_TRUE(wrong.Open());
            ASSERT_EQ(wrong.Close(), kDbOk);
        }
        EXPECT_FALSE(StartUpSharedTablesWith(false, QString())) << c.table;
        EXPECT_EQ(GetLayoutVol().IsOpen(), c.bLayoutOpen) << c.table;
        EXPECT_FALSE(GetUserListVol().IsOpen()) << c.table;
        EXPECT_EQ(GetRefreshTimer(), nullptr) << c.table;
        EXPECT_TRUE(m_boxes.LastText().contains(QString::fromLatin1(c.kind))) << m_boxes.LastText().toStdString();
        // The shut-down has to succeed after a start-up that got only part of the way.
        EXPECT_TRUE(ShutDownSharedTables(false));
        EXPECT_FALSE(GetLayoutVol().IsOpen());
        // Without this the bad LAYOUT would still be there in the second case, and the start-up
        // would stop at it before reaching USERLIST.
        ASSERT_EQ(Volume(QString::fromLatin1(c.table)).DeleteTable(), kDbOk);
    }
}

TEST_F(SharedStartupTest, TheRefreshTimerFollowsTheSetting)
{
    SetRefreshTime(30);
    ASSERT_TRUE(StartUpSharedTablesWith(false, QString()));
    ASSERT_NE(GetRefreshTimer(), nullptr);
    // The setting is in seconds and the interval in milliseconds: 30 gives 30000.
    EXPECT_EQ(GetRefreshTimer()->GetInterval(), 30000u);
    SetRefreshTime(90);
    UpdateRefreshTimer();
    EXPECT_EQ(GetRefreshTimer()->GetInterval(), 90000u);
    // Written straight to the settings file, past SetRefreshTime. One second would be 1000, but
    // the timer takes no less than five, hence 5000 below.
    WriteIniInt(QStringLiteral("Browser"), QStringLiteral("RefreshTime"), 1);
    UpdateRefreshTimer();
    EXPECT_EQ(GetRefreshTimer()->GetInterval(), 5000u);
}

TEST_F(SharedStartupTest, ImportWithoutAnOldDirectoryAsksNothing)
{
    EXPECT_FALSE(StartUpSharedTablesWith(false, QStringLiteral("-i")));
    EXPECT_TRUE(m_boxes.LastText().endsWith(QStringLiteral("in WIN.INI is empty."))) << m_boxes.LastText().toStdString();
    // No answer was prepared for a question, and the conversion was not reached.
    EXPECT_EQ(m_app.convertedFrom, QString());
}

TEST_F(SharedStartupTest, ImportOfAnOldListmanAloneStillConverts)
{
    QTemporaryDir old;
    // The mixed case and the blank are deliberate: both must come through the settings file and
    // the import unchanged.
    const QString oldDir = old.path() + QStringLiteral("/Old Data");
    ASSERT_TRUE(QDir().mkpath(oldDir));
    {
        // A full path makes the table outside the data directory. It is the only table in the old
        // directory, so the import has to cope with the others being absent.
        FolderPoolVol pool(oldDir + QStringLiteral("/LISTMAN.DB"));
        ASSERT_TRUE(pool.Open());
        FolderPoolRec rec(pool);
        rec.Clear();
        ASSERT_EQ(rec.SetString(FolderPoolVol::kName, QStringLiteral("Imported")), kDbOk);
        ASSERT_EQ(rec.Insert(false), 0);
        ASSERT_EQ(pool.Close(), kDbOk);
    }
    WriteWinIniString(m_app.GetAppName(), QStringLiteral("PreviousVersionDataDir"), oldDir);
    // Agrees to the question the import asks before it starts.
    m_boxes.answers = {IDYES};
    EXPECT_FALSE(StartUpSharedTablesWith(false, QStringLiteral("/I")));
    // The entry was written without a final slash; the hook receives the directory with one.
    EXPECT_EQ(m_app.convertedFrom, oldDir + u'/');   // the path keeps its case
    FolderPoolVol pool;
    ASSERT_TRUE(pool.Open());
    FolderPoolRec rec(pool);
    bool bFound = false;
    // The volume moves from record to record and rec reads the one it stands on. The loop ends at
    // the first result other than kDbOk, so an error on the way shows as a record not found.
    for (DbResult r = pool.First(); r == kDbOk; r = pool.Next())
        if (rec.Read() == kDbOk && rec.GetString(FolderPoolVol::kName) == QStringLiteral("Imported"))
            bFound = true;
    EXPECT_TRUE(bFound);
    ASSERT_EQ(pool.Close(), kDbOk);
    EXPECT_TRUE(m_boxes.LastText().startsWith(QStringLiteral("All data files from previous version")));
}

TEST_F(SharedStartupTest, AForeignFileInTheOldDirectoryEmptiesNothing)
{
    ASSERT_TRUE(StartUpSharedTablesWith(false, QString()));
    LayoutRec rec(GetLayoutVol());
    rec.Clear();
    rec.SetName(QStringLiteral("Mine"));
    ASSERT_EQ(rec.Insert(false), 0);
    // Taken after the insert, so it includes "Mine" and can be compared after the failed import.
    const std::int32_t count = GetLayoutVol().GetRecordCount();
    ShutDownSharedTables(false);

    QTemporaryDir old;
    {
        // A proper table that the import could take over. Importing table by table would have
        // replaced the layouts before meeting the bad LISTMAN.DB; the unchanged count shows that
        // they were left alone.
        LayoutVol source(old.filePath("LAYOUT.DB"));
        ASSERT_TRUE(source.Open());
        ASSERT_EQ(source.Close(), kDbOk);
    }
    QFile foreign(old.filePath("LISTMAN.DB"));
    ASSERT_TRUE(foreign.open(QIODevice::WriteOnly));
    // The name is that of a table, the content is not.
    foreign.write(QByteArray(2048, '\x03'));
    foreign.close();
    WriteWinIniString(m_app.GetAppName(), QStringLiteral("PreviousVersionDataDir"), old.path());
    m_boxes.answers = {IDYES};
    EXPECT_FALSE(StartUpSharedTablesWith(false, QStringLiteral("-i")));
    EXPECT_TRUE(m_boxes.LastText().contains(QStringLiteral("LISTMAN.DB"))) << m_boxes.LastText().toStdString();
    EXPECT_EQ(GetLayoutVol().GetRecordCount(), count);
    EXPECT_EQ(m_app.convertedFrom, QString());
}

TEST(DataDirLockTest, ADirectoryWithoutRoomForTheLockFileIsNotBusy)
{
    QTemporaryDir dir;
    QDir().mkpath(dir.filePath("ro"));
    const QString ro = dir.filePath("ro");
    QFile::setPermissions(ro, QFile::ReadOwner | QFile::ExeOwner);
    // Root writes anywhere but into an immutable directory.
    const bool bImmutable = QProcess::execute(QStringLiteral("chattr"), {QStringLiteral("+i"), ro}) == 0;
    DataDirLock lock;
    const DataDirLock::Result result = lock.LockShared(ro);
    // The order matters: permissions of an immutable directory cannot be changed, so the flag goes
    // first, then write access returns. Both come before the checks, because the temporary
    // directory could not be removed otherwise.
    if (bImmutable)
        QProcess::execute(QStringLiteral("chattr"), {QStringLiteral("-i"), ro});
    QFile::setPermissions(ro, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    // A lock obtained here means that neither the permissions nor the flag kept this process from
    // writing, so there is nothing to test.
    if (result == DataDirLock::Result::Locked)
        GTEST_SKIP() << "cannot make a directory unwritable here";
    EXPECT_EQ(result, DataDirLock::Result::Unavailable);
    DataDirLock other;
    EXPECT_EQ(other.LockExclusive(dir.path()), DataDirLock::Result::Locked);
    DataDirLock third;
    // The counterpart of Unavailable: the lock file can be written, but someone holds it. Two lock
    // objects conflict even within one process, and the first must still be alive when the third
    // asks.
    EXPECT_EQ(third.LockShared(dir.path()), DataDirLock::Result::Busy);
}

namespace {
// Replaces the links layer and counts the calls made to it. It offers no volume, since these tests
// do not read links.
class CountingLinks final : public SharedLinks {
public:
    std::unique_ptr<Volume> MakeLinksVolume() override { return nullptr; }
    bool OpenSharedLinks() override
    {
        // Counted before the answer is given, so a refused open counts as well.
        ++opened;
        return bOpens;
    }
    void CloseSharedLinks() override { ++closed; }
    bool bOpens = true;
    int opened = 0;
    int closed = 0;
};
}  // namespace

TEST_F(SharedStartupTest, TheLinksTablesOpenThroughTheLinksLayerAndCloseAtTheEnd)
{
    CountingLinks links;
    SeamScope<SharedLinks> scope(links);
    // A links layer that does not open fails the whole start-up, and the refresh timer is not
    // made.
    links.bOpens = false;
    EXPECT_FALSE(StartUpSharedTablesWith(false, QString()));
    EXPECT_EQ(links.opened, 1);
    EXPECT_EQ(GetRefreshTimer(), nullptr);
    ShutDownSharedTables(false);
    // The shut-down closes the links layer once even though its open had failed.
    EXPECT_EQ(links.closed, 1);
    EXPECT_FALSE(GetUserListVol().IsOpen());
}


namespace {
// Counts the network-refresh messages the frame receives.
class RefreshCounter final : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // The type is tested first because the cast is valid only for this kind of event. The
        // event is passed on in either case, so the frame still handles it.
        if (event->type() == WinMessageEvent::EventType()
            && static_cast<WinMessageEvent*>(event)->Message() == RefreshTimer::kNetworkRefreshMessage)
            ++count;
        return QObject::eventFilter(watched, event);
    }
    int count = 0;
};
}  // namespace

TEST_F(SharedStartupTest, ATickSendsTheNetworkRefreshToTheMainFrameOnlyWhenThereIsOne)
{
    RefreshTimer timer;
    timer.OnTimer();   // no main window: nothing, no crash
    MDIFrame frame;
    RefreshCounter counter;
    frame.installEventFilter(&counter);
    m_app.SetMainWnd(&frame);
    // Called directly, without waiting for the interval. The test runs no event loop before it
    // reads the count, so the message has to arrive during this call.
    timer.OnTimer();
    // The application object belongs to the fixture and outlives the frame, so it must not keep a
    // pointer to it.
    m_app.SetMainWnd(nullptr);
    EXPECT_EQ(counter.count, 1);
}

namespace {
// Looks at the disk and not through the accessors, because an accessor called while tables wait
// would open its table and change what is being tested.
QStringList SharedTableFiles()
{
    QStringList present;
    for (const char* name : {"LAYOUT.DB", "USERLIST.DB", "FILTER.DB", "LINKS.DB"})
        if (QFileInfo::exists(QDir(GetDataDir()).filePath(QString::fromLatin1(name))))
            present << QString::fromLatin1(name);
    return present;
}
}  // namespace

// A start that must make any shared table leaves them all for later, when
// asked to; one that finds them all opens them at once unless asked to
// leave them in any case. A waiting table opens (or is made) at its own
// first use, the others still waiting; all open after the first frame, and
// the shut-down makes nothing.
TEST_F(SharedStartupTest, AStartThatMakesTheSharedTablesLeavesThemForLaterOrTheirFirstUse)
{
    const struct {
        const char* what;
        QStringList before;   // tables made by an earlier run
        SharedTablesOpening opening;
        // Whether tables still wait after the start-up. With "one table lost", three of four files
        // exist: all wait, and the count stays 3 until something is used. With "asked for now"
        // nothing exists, and all 4 are there at once.
        bool bWaits;
    } cases[] = {
        {"first start", {}, SharedTablesOpening::WhenMadeLater, true},
        {"one table lost", {"LAYOUT", "USERLIST", "FILTER"}, SharedTablesOpening::WhenMadeLater, true},
        {"later start", {"LAYOUT", "USERLIST", "FILTER", "LINKS"}, SharedTablesOpening::WhenMadeLater, false},
        {"asked for now", {}, SharedTablesOpening::Now, false},
        {"later start, all left", {"LAYOUT", "USERLIST", "FILTER", "LINKS"}, SharedTablesOpening::Later, true},
        {"first start, all left", {}, SharedTablesOpening::Later, true},
    };
    const struct {
        const char* use;
        std::function<void()> run;
        const char* opens;   // the one table the use opens; nullptr: all
    } firstUses[] = {
        {"layouts", [] { (void)GetLayoutVol(); }, "LAYOUT.DB"},
        {"user lists", [] { (void)GetUserListVol(); }, "USERLIST.DB"},
        {"filters", [] { (void)GetFilterVol(); }, "FILTER.DB"},
        {"the timer after the first frame", [] { EXPECT_TRUE(OpenWaitingSharedTables()); }, nullptr},
    };
    // Seam gives the volume itself without the opening on first use that GetLayoutVol and its like
    // perform, so IsOpen can be asked without causing an open.
    const std::pair<const char*, const Volume*> volumes[] = {
        {"LAYOUT.DB", &Seam<LayoutVol>::Get()},
        {"USERLIST.DB", &Seam<UserListVol>::Get()},
        {"FILTER.DB", &Seam<FilterVol>::Get()},
    };
    for (const auto& c : cases) {
        for (const auto& [use, run, opens] : firstUses) {
            SCOPED_TRACE(std::string(c.what) + ", first use: " + use);
            // An earlier run makes all four; those the case lacks go.
            ASSERT_TRUE(StartUpSharedTablesWith(false, QString()));
            ShutDownSharedTables(false);
            for (const char* table : {"LAYOUT", "USERLIST", "FILTER", "LINKS"}) {
                const QString name = QString::fromLatin1(table);
                if (!c.before.contains(name)) {
                    ASSERT_EQ(Volume(name).DeleteTable(), kDbOk) << table;
                }
            }
            ASSERT_EQ(SharedTableFiles().size(), c.before.size());

            ASSERT_TRUE(StartUpSharedTablesWith(false, QString(), c.opening));
            EXPECT_EQ(SharedTablesWaiting(), c.bWaits);
            EXPECT_NE(GetRefreshTimer(), nullptr);
            EXPECT_EQ(SharedTableFiles().size(), c.bWaits ? c.before.size() : 4);
            run();
            // Others go on waiting only if the tables waited at all and the use opens just one.
            // For "first start" with "layouts", LAYOUT.DB is open and the other two are closed;
            // with the timer, opens is null and all are open.
            const bool bOthersWait = c.bWaits && opens;
            EXPECT_EQ(SharedTablesWaiting(), bOthersWait);
            for (const auto& [file, table] : volumes) {
                // When others wait, opens is not null, so the comparison has a name to work with.
                const bool bOpen = !bOthersWait || qstrcmp(file, opens) == 0;
                EXPECT_EQ(table->IsOpen(), bOpen) << file;
                if (bOpen) {
                    EXPECT_TRUE(SharedTableFiles().contains(QString::fromLatin1(file))) << file;
                }
            }
            // Opens whatever still waits. Where nothing does, it has to answer true again and
            // change nothing.
            EXPECT_TRUE(OpenWaitingSharedTables());
            EXPECT_FALSE(SharedTablesWaiting());
            EXPECT_EQ(SharedTableFiles().size(), 4);
            for (const auto& [file, table] : volumes)
                EXPECT_TRUE(table->IsOpen()) << file;
            ShutDownSharedTables(false);
            EXPECT_FALSE(Seam<LayoutVol>::Get().IsOpen());
        }
    }
    // Shut down while the tables wait: none is made.
    for (const QString& name : SharedTableFiles())
        ASSERT_EQ(Volume(name).DeleteTable(), kDbOk);
    ASSERT_TRUE(StartUpSharedTablesWith(false, QString(), SharedTablesOpening::WhenMadeLater));
    ASSERT_TRUE(SharedTablesWaiting());
    ShutDownSharedTables(false);
    // The shut-down ends the waiting too. The use after it therefore finds nothing to open, and no
    // file appears.
    EXPECT_FALSE(SharedTablesWaiting());
    (void)GetLayoutVol();
    EXPECT_TRUE(SharedTableFiles().isEmpty());
    EXPECT_TRUE(m_boxes.boxes.isEmpty()) << m_boxes.LastText().toStdString();
}

// A table that does not open when the waiting tables open says why once,
// at its own use (which cannot go on) or after the first frame, whichever
// comes first; a use of another table before then goes on. The answer
// stays false for the rest of the run, and the next start-up begins afresh.
TEST_F(SharedStartupTest, AWaitingTableThatDoesNotOpenIsReportedOnce)
{
    {
        FolderPoolVol wrong(QStringLiteral("USERLIST"));
        ASSERT_TRUE(wrong.Open());
        ASSERT_EQ(wrong.Close(), kDbOk);
    }
    // Succeeds despite the bad table: other shared tables are missing, so all are left waiting and
    // USERLIST is not yet looked at.
    ASSERT_TRUE(StartUpSharedTablesWith(false, QString(), SharedTablesOpening::WhenMadeLater));
    ASSERT_TRUE(SharedTablesWaiting());
    EXPECT_NO_THROW((void)GetFilterVol());   // another table: the use goes on
    EXPECT_TRUE(Seam<FilterVol>::Get().IsOpen());
    EXPECT_TRUE(SharedTablesWaiting());
    EXPECT_TRUE(m_boxes.boxes.isEmpty()) << m_boxes.LastText().toStdString();
    EXPECT_THROW((void)GetUserListVol(), AbandonOperation);   // its own use cannot go on
    // The failure ends the waiting for all tables. Later uses no longer try to open, which is why
    // the second GetUserListVol below neither throws nor shows a message.
    EXPECT_FALSE(SharedTablesWaiting());
    EXPECT_FALSE(Seam<UserListVol>::Get().IsOpen());
    ASSERT_EQ(m_boxes.boxes.size(), 1);
    EXPECT_TRUE(m_boxes.LastText().contains(QStringLiteral("\"UserList\""))) << m_boxes.LastText().toStdString();
    EXPECT_FALSE(OpenWaitingSharedTables());
    (void)GetUserListVol();
    (void)GetLayoutVol();
    EXPECT_EQ(m_boxes.boxes.size(), 1);
    ShutDownSharedTables(false);
    // Left for after the first frame, the same table stops the opens there,
    // with the same one message.
    ASSERT_TRUE(StartUpSharedTablesWith(false, QString(), SharedTablesOpening::Later));
    EXPECT_NO_THROW((void)GetLayoutVol());
    EXPECT_FALSE(OpenWaitingSharedTables());
    EXPECT_FALSE(SharedTablesWaiting());
    EXPECT_FALSE(Seam<UserListVol>::Get().IsOpen());
    // One message from each of the two runs; the recorder is not emptied in between.
    ASSERT_EQ(m_boxes.boxes.size(), 2);
    EXPECT_TRUE(m_boxes.LastText().contains(QStringLiteral("\"UserList\""))) << m_boxes.LastText().toStdString();
    ShutDownSharedTables(false);
    // With the bad table gone the next start makes a proper one, which shows that the failure was
    // not carried over.
    ASSERT_EQ(Volume(QStringLiteral("USERLIST")).DeleteTable(), kDbOk);
    ASSERT_TRUE(StartUpSharedTablesWith(false, QString(), SharedTablesOpening::WhenMadeLater));
    EXPECT_TRUE(OpenWaitingSharedTables());
    EXPECT_TRUE(Seam<UserListVol>::Get().IsOpen());
}
