// The PHONELOG table, its record and its settings: the structure test, the
// formatters of the coded fields, the summary, and the "Phone Log" section.
#include "DbFixture.h"

#include "db/FieldDesc.h"
#include "modules/phonelog/PhoneLogRec.h"
#include "modules/phonelog/PhoneLogVol.h"
#include "util/AbandonOperation.h"
#include "util/Profile.h"

#include <QFile>
#include <QFileInfo>

#include <QDir>

namespace {

class PhoneLogTableTest : public DbFixture {};

} // namespace

// The call type is not set in this test. It follows from the outcome: a voice mail left gives an
// outgoing call, and the incoming outcome gives an incoming one.
TEST_F(PhoneLogTableTest, ANewTableHasTheLayoutAndFormatsItsCodedFields)
{
    PhoneLogVol log;
    ASSERT_TRUE(log.Open());
    EXPECT_EQ(log.NumFields(), PHONELOG_FIELD_COUNT);
    EXPECT_EQ(QFileInfo(log.GetName()).fileName(), QStringLiteral("PHONELOG.DB"));
    PhoneLogRec call(log);
    call.Clear();
    ASSERT_EQ(call.SetOutcome(kOutcomeLeftVoiceMail), kDbOk);
    EXPECT_EQ(call.GetShort(FID_PHONELOG_TYPE), kCallOutgoing);
    ASSERT_EQ(call.SetTime(FID_PHONELOG_DURATION, Time(1, 10, 10)), kDbOk);
    EXPECT_EQ(log.GetField(FID_PHONELOG_OUTCOME)->Format(call), QStringLiteral("Left Voice Mail"));
    EXPECT_EQ(log.GetField(FID_PHONELOG_TYPE)->Format(call), QStringLiteral("Outgoing"));
    EXPECT_EQ(log.GetField(FID_PHONELOG_DURATION)->Format(call), QStringLiteral("01:10:10"));
    // The same record gets a second outcome, so the type has to be worked out again on each
    // SetOutcome, not just on the first after Clear.
    ASSERT_EQ(call.SetOutcome(kOutcomeIncoming), kDbOk);
    EXPECT_EQ(call.GetShort(FID_PHONELOG_TYPE), kCallIncoming);
    EXPECT_EQ(log.GetField(FID_PHONELOG_TYPE)->Format(call), QStringLiteral("Incoming"));
    // The field label is the setting without its dialog marks: the default "User &1:" gives "User
    // 1" here.
    EXPECT_EQ(log.GetField(FID_PHONELOG_USER1)->GetLabel(), QStringLiteral("User 1"));
    EXPECT_TRUE(m_boxes.boxes.isEmpty());
}

TEST_F(PhoneLogTableTest, AForeignTableIsRefusedNamingTheFileAndThePhoneLog)
{
    const char* const names[] = {"Date", "Time", "Last Name", "First Name", "Phone", "Uid"};
    const char* const codes[] = {"D", "T", "A35", "A35", "A25", "I"};
    {
        // The two arrays are parallel and the 6 passed must match both lengths. The inner scope
        // ends this Volume before PhoneLogVol opens the table of the same name.
        Volume other(QStringLiteral("PHONELOG"));
        ASSERT_EQ(other.CreateTable(names, codes, 6), kDbOk);
    }
    PhoneLogVol log;
    EXPECT_FALSE(log.Open());
    ASSERT_FALSE(m_boxes.boxes.isEmpty());
    EXPECT_TRUE(m_boxes.LastText().contains(QStringLiteral("PHONELOG.DB")));
    EXPECT_TRUE(m_boxes.LastText().endsWith(QStringLiteral("not a valid \"Phone Log\" file or is from a different version.")));
}

TEST_F(PhoneLogTableTest, SummaryAndLinkShowTheOutcomeAndTheDescriptionOnOneLine)
{
    PhoneLogVol log;
    ASSERT_TRUE(log.Open());
    PhoneLogRec call(log);
    call.Clear();
    ASSERT_EQ(call.SetOutcome(kOutcomeBusy), kDbOk);
    // Each control character becomes one space, so the CR LF pair leaves two spaces in the summary
    // and the tab leaves one.
    ASSERT_EQ(call.SetString(FID_PHONELOG_DESCRIPTION, QStringLiteral("first\r\nsecond\tthird")), kDbOk);
    ASSERT_EQ(call.Insert(false), 0);
    EXPECT_EQ(call.GetSummary(), QStringLiteral("Busy - first  second third"));
    const LinkInfo link = call.GetLinkInfo();
    EXPECT_EQ(link.viewType, 7);
    EXPECT_NE(link.uid, 0);
    EXPECT_EQ(link.description, call.GetSummary());
}

TEST_F(PhoneLogTableTest, ALongContactTablePathIsStoredSoThatItResolvesAgain)
{
    PhoneLogVol log;
    ASSERT_TRUE(log.Open());
    PhoneLogRec call(log);
    call.Clear();
    // A folder's table deep inside the data directory: longer than the field
    // as an absolute path, whole relative to the data directory.
    const QString deep = QDir(DataDir()).filePath(QString(100, QLatin1Char('d')) + QStringLiteral("/CONTACT.DB"));
    // QFile creates the file but not its folder, so the folder has to be made first. The file must
    // exist: canonicalFilePath is empty for a missing file, and two empty paths would compare as
    // equal below.
    ASSERT_TRUE(QDir().mkpath(QFileInfo(deep).path()));
    { QFile f(deep); ASSERT_TRUE(f.open(QIODevice::WriteOnly)); }
    // Guards the premise. Relative to the data directory the path has 100 + 11 = 111 characters
    // and fits the 128 of the field. The absolute path is longer than 128 only if the data
    // directory's own path has at least 17.
    ASSERT_GT(deep.size(), 128);
    ASSERT_EQ(call.SetContactFile(deep), kDbOk);
    EXPECT_LE(call.GetString(FID_PHONELOG_CONTACT_FILE).size(), 128);
    EXPECT_EQ(QFileInfo(call.GetContactFile()).canonicalFilePath(), QFileInfo(deep).canonicalFilePath());
    // An empty path must read back as empty, not as the data directory that relative paths are
    // resolved against.
    ASSERT_EQ(call.SetContactFile(QString()), kDbOk);
    EXPECT_TRUE(call.GetContactFile().isEmpty());
}

TEST_F(PhoneLogTableTest, SettingsHaveTheirDefaultsAndKeepTheirKeys)
{
    // The defaults are read before the first Set call below, so this order matters. The index
    // counts from 0 while the label and the key count from 1: index 0 is "User &1:" under the key
    // "User 1".
    EXPECT_EQ(PhoneLogRec::GetUserLabel(0), QStringLiteral("User &1:"));
    EXPECT_EQ(PhoneLogRec::GetUserLabel(1), QStringLiteral("User &2:"));
    EXPECT_EQ(PhoneLogRec::GetUserDefault(0), QString());
    EXPECT_EQ(PhoneLogRec::GetRateMinutes(), 60);
    EXPECT_TRUE(PhoneLogRec::GetExactTime());
    EXPECT_DOUBLE_EQ(PhoneLogRec::GetBillingRate(), 100.0);

    ASSERT_TRUE(PhoneLogRec::SetUserLabel(0, QStringLiteral("&Project:")));
    ASSERT_TRUE(PhoneLogRec::SetUserDefault(0, QStringLiteral("Apollo")));
    // The rate is kept as text with two decimals, so 42.5 is stored as "42.50" and reads back as
    // 42.5.
    ASSERT_TRUE(PhoneLogRec::SetBillingRate(42.5));
    EXPECT_EQ(GetIniString(QStringLiteral("Phone Log"), QStringLiteral("User 1")), QStringLiteral("&Project:"));
    EXPECT_EQ(GetIniString(QStringLiteral("Phone Log"), QStringLiteral("Default User 1")), QStringLiteral("Apollo"));
    EXPECT_EQ(GetIniString(QStringLiteral("Phone Log"), QStringLiteral("BillingRate")), QStringLiteral("42.50"));
    EXPECT_DOUBLE_EQ(PhoneLogRec::GetBillingRate(), 42.5);
    // There are two user labels, 0 and 1. Index 2 abandons the operation instead of returning an
    // empty label.
    EXPECT_THROW(PhoneLogRec::GetUserLabel(2), AbandonOperation);

    // The table is opened after the label was changed, and its column takes the new text without
    // "&" and ":".
    PhoneLogVol log;
    ASSERT_TRUE(log.Open());
    EXPECT_EQ(log.GetField(FID_PHONELOG_USER1)->GetLabel(), QStringLiteral("Project"));
}
