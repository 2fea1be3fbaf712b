// The database session: which results are shown, how an engine error reads,
// the [Database] settings.
#include "platform/dbengine/DbSession.h"
#include "OpenDescriptors.h"
#include "QStringPrint.h"
#include "support/FakeProfile.h"
#include "support/RecordingMessageBoxes.h"
#include "util/AbandonOperation.h"
#include "util/Profile.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

// Each test gets its own session on a fresh temporary directory. The members are built before
// SetUp opens the session, and m_dir deletes the directory only after TearDown has closed it. A
// test may close the session itself, since a second CloseDatabase also returns true.
class DbSessionTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        ASSERT_TRUE(OpenDatabaseWith(DbEngineOptions(), m_dir.path()));
    }
    void TearDown() override { CloseDatabase(); }

    FakeProfile m_profile;
    RecordingMessageBoxes m_boxes;
    QTemporaryDir m_dir;
};

TEST_F(DbSessionTest, QuietResultsShowNothingOthersOneBox)
{
    struct Case { DbResult result; bool shown; };
    // 0x2203 is shown although its neighbours 0x2202 and 0x2204 are quiet, so the quiet results
    // can't be treated as one range.
    const Case cases[] = {
        {0, false}, {0x2201, false}, {0x2202, false}, {0x2203, true}, {0x2204, false}, {0x2205, false},
        {0x2206, false}, {0x2601, false}, {0x2701, false}, {0x272B, false}, {0x2808, false},
        {0x2F02, true}, {0x272F, true},
    };
    for (const Case& c : cases) {
        // The size check below counts this case's boxes alone.
        m_boxes.boxes.clear();
        // ReportEngineError takes the result from this global, not from its argument: the argument
        // stays the same for every case while the returned value follows c.result.
        GnLastDbResult = c.result;
        EXPECT_EQ(ReportEngineError(MakeErrorCode(kLibDb, 1, 2)), c.result);
        EXPECT_EQ(m_boxes.boxes.size(), c.shown ? 1 : 0) << std::hex << c.result;
    }
}

TEST_F(DbSessionTest, EngineErrorShowsTextNumberHintAndContext)
{
    GnLastDbResult = 0x2F02;
    ReportEngineError(MakeErrorCode(kLibDb, 1, 2));
    ASSERT_EQ(m_boxes.boxes.size(), 1);
    const QStringList lines = m_boxes.LastText().split(QLatin1Char('\n'));
    // lines[0] and lines[1] are indexed below, so a shorter text has to stop the test here.
    ASSERT_GE(lines.size(), 3);
    EXPECT_EQ(lines[0], QStringLiteral("The table file is damaged or is not a table. (2F02)"));
    EXPECT_EQ(lines[1], QStringLiteral("Please exit program and run the 'Rebuild Indexes' to rebuild your index files."));
    EXPECT_TRUE(lines.last().startsWith(QStringLiteral("[")));    // the calling site

    // The engine's own information on its last failure, with its context.
    std::unique_ptr<DbCursor> cursor;
    // A real failed open gives GetLastEngineError a failure to describe, including the table it
    // concerned.
    GnLastDbResult = GetDbHandle().OpenTable(QStringLiteral("MISSING.DB"), 0, DbOpenMode::ReadWrite,
                                             GetDbShareMode(), cursor);
    EXPECT_EQ(GnLastDbResult, kDbErrNoSuchTable);
    const QString text = GetLastEngineError();
    EXPECT_TRUE(text.startsWith(QStringLiteral("Table does not exist. (2104)\nTable: "))) << text.toStdString();
    EXPECT_TRUE(text.endsWith(QStringLiteral("MISSING.DB")));

    // The result is appended as four uppercase hex digits. 0x272F also brings a hint on a second
    // line, while 0x2C06 has none and stays on one line.
    EXPECT_EQ(FormatEngineError(QStringLiteral("Busy."), 0x272F),
              QStringLiteral("Busy. (272F)\nUnable to perform task because the table is currently open by another user."));
    EXPECT_EQ(FormatEngineError(QStringLiteral("X."), 0x2C06), QStringLiteral("X. (2C06)"));
    EXPECT_TRUE(GetEngineErrorText(kDbErrEngineNotFound).startsWith(QStringLiteral("Cannot start the table engine.")));
}

TEST_F(DbSessionTest, CloseTwiceAndHandleWithoutSession)
{
    EXPECT_TRUE(IsDatabaseOpen());
    EXPECT_TRUE(CloseDatabase());
    EXPECT_FALSE(IsDatabaseOpen());
    EXPECT_TRUE(CloseDatabase());                  // nothing open: true, nothing ended
    // Without a session the call throws instead of returning a handle, after showing one box.
    EXPECT_THROW(GetDbHandle(), AbandonOperation);
    ASSERT_EQ(m_boxes.boxes.size(), 1);
    EXPECT_TRUE(m_boxes.LastText().contains(QStringLiteral("GhDb")));
}

TEST_F(DbSessionTest, MissingDataDirectoryIsReportedAndLeavesTheSessionOpen)
{
    CloseDatabase();
    EXPECT_FALSE(OpenDatabaseWith(DbEngineOptions(), m_dir.filePath(QStringLiteral("nowhere"))));
    EXPECT_EQ(GnLastDbResult, kDbErrInvalidDir);
    EXPECT_EQ(m_boxes.boxes.size(), 1);
    // A false return from OpenDatabaseWith does not mean that nothing is open: the directory was
    // refused, but the session stays up and still has to be closed.
    EXPECT_TRUE(IsDatabaseOpen());
}

TEST_F(DbSessionTest, DuplicateSettings)
{
    EXPECT_EQ(GetCheckDuplicates(), 0);
    EXPECT_EQ(GetSkipDuplicates(), 0);
    SetCheckDuplicates(1);
    SetSkipDuplicates(1);
    // Reading the profile directly pins the section and key names. The default is 0, so a 1 can
    // only be the stored value.
    EXPECT_EQ(GetIniInt(QStringLiteral("Database"), QStringLiteral("CheckDuplicates"), 0), 1);
    EXPECT_EQ(GetSkipDuplicates(), 1);
}

TEST_F(DbSessionTest, TraceOnlyWhenDebugIsSetAndReadOncePerRun)
{
    ResetDbTraceSetting();
    ::testing::internal::CaptureStderr();
    DbTraceF("open %s: %d", "CONTACT.DB", 3);
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
    // The first trace call has already read the setting as off, so without this reset the 1
    // written next would go unnoticed.
    ResetDbTraceSetting();
    WriteIniInt(QStringLiteral("Database"), QStringLiteral("Debug"), 1);
    ::testing::internal::CaptureStderr();
    DbTraceF("open %s: %d", "CONTACT.DB", 3);
    WriteIniInt(QStringLiteral("Database"), QStringLiteral("Debug"), 0);
    DbTrace(QStringLiteral("still on\n"));               // read once
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "open CONTACT.DB: 3\nstill on\n");
    // Keeps the remembered "on" from reaching later tests in the same process.
    ResetDbTraceSetting();
}

TEST_F(DbSessionTest, TheSessionsEndLeavesNoTableFileOpen)
{
    std::vector<DbFieldDesc> fields(1);
    fields[0].number = 1;
    fields[0].name = QStringLiteral("Name");
    ASSERT_TRUE(DbFieldDescFromCode(QStringLiteral("A10"), fields[0]));
    ASSERT_EQ(GetDbHandle().CreateTable(QStringLiteral("KEPT.DB"), fields), kDbOk);
    std::unique_ptr<DbCursor> cursor;
    ASSERT_EQ(GetDbHandle().OpenTable(QStringLiteral("KEPT.DB"), 0, DbOpenMode::ReadWrite, GetDbShareMode(), cursor),
              kDbOk);
    ASSERT_EQ(cursor->Close(), kDbOk);
    // The temporary path may run through a symbolic link, so both checks below use the resolved
    // one.
    const QString dir = QDir(m_dir.path()).canonicalPath();
    // The cursor is closed, yet the file is still held. This also shows that DescriptorsIn can
    // find it, which gives the empty list after CloseDatabase its meaning.
    EXPECT_FALSE(DescriptorsIn(dir).isEmpty());   // waiting idle for the next open
    EXPECT_TRUE(CloseDatabase());
    EXPECT_EQ(DescriptorsIn(dir), QStringList());
    EXPECT_FALSE(QFileInfo::exists(QDir(dir).filePath(QStringLiteral("KEPT.DB-wal"))));
}
