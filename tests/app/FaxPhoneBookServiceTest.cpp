// The phone book served to fax software: positions counted from the base a
// search sets, the Company order, the fields of a contact, and two clients
// searching at once, each on its own cursor.
#include "FoldersFixture.h"

#include "app/FaxPhoneBookService.h"
#include "folders/FolderView.h"
#include "modules/contacts/ContactRec.h"
#include "modules/contacts/ContactSettings.h"
#include "modules/contacts/ContactVol.h"

namespace {

// Fills a folder with 100 contacts whose company order is the reverse of their name order, so a
// seek that used the wrong order would show in the record it finds.
class FaxPhoneBookServiceTest : public FoldersFixture {
protected:
    void SetUp() override
    {
        FoldersFixture::SetUp();
        const std::int32_t folder = AddFolder(QStringLiteral("Fax book"));
        ContactVol table;
        ASSERT_TRUE(table.OpenFolder(folder, 0));
        for (int n = 0; n < 100; ++n) {
            ContactRec rec(table);
            rec.Clear();
            ASSERT_EQ(rec.SetString(FID_CONTACT_LAST_NAME, QStringLiteral("C%1").arg(n, 3, 10, QLatin1Char('0'))), kDbOk);
            ASSERT_EQ(rec.SetString(FID_CONTACT_FIRST_NAME, QStringLiteral("F")), kDbOk);
            // The company counts down while the name counts up: C007 gets 99 - 7 = 92, so Co092,
            // and C050 gets Co049.
            ASSERT_EQ(rec.SetString(FID_CONTACT_COMPANY, QStringLiteral("Co%1").arg(99 - n, 3, 10, QLatin1Char('0'))), kDbOk);
            if (n == 7) {
                ASSERT_EQ(rec.SetPhone(2, QStringLiteral("5550107")), kDbOk);   // phone 3, captioned Fax
            }
            ASSERT_EQ(rec.Insert(false), 0);
        }
        // Taken from the table, so the expected totals need not assume that it holds exactly the
        // records added here.
        m_total = table.GetRecordCount();
        ASSERT_EQ(table.Close(), kDbOk);
        // No test passes a folder to the service; this stored choice is what points it at the new
        // one.
        SetLastFolder(PhoneBookSection(), folder);
    }
    // Gives -1 when the service has no answer. Text that is not a number comes back as 0, so use
    // this for numeric items only.
    std::int32_t Answer(std::uint64_t client, const char* item)
    {
        const std::optional<QByteArray> answer = m_service.AnswerRequest(client, QString::fromLatin1(item));
        return answer ? answer->toInt() : -1;
    }
    QString Text(std::uint64_t client, const char* item)
    {
        // The marker keeps a missing answer apart from an empty one.
        return QString::fromUtf8(m_service.AnswerRequest(client, QString::fromLatin1(item)).value_or("<none>"));
    }

    FaxPhoneBookService m_service;
    std::int32_t m_total = 0;
};

TEST_F(FaxPhoneBookServiceTest, PositionsCountFromTheBaseOfTheSearch)
{
    ASSERT_TRUE(m_service.HandlePoke(1, QStringLiteral("StartSearch"), QStringLiteral("P")));
    EXPECT_FALSE(m_service.HandlePoke(1, QStringLiteral("StartSearch"), QStringLiteral("X")));
    // Sought in lower case on purpose: the match ignores case.
    ASSERT_TRUE(m_service.HandlePoke(1, QStringLiteral("Seek"), QStringLiteral("c039")));
    EXPECT_EQ(Text(1, "FULLNAME"), QStringLiteral("C039, F"));
    const std::int32_t at = Answer(1, "Index");
    ASSERT_TRUE(m_service.HandlePoke(1, QStringLiteral("EndSearch"), QString()));
    // EndSearch makes the current record the new base, and Total counts from there to the end,
    // both included. If C039 stood at position 40 of 100, Total would be 100 - 40 + 1 = 61.
    EXPECT_EQ(Answer(1, "Total"), m_total - at + 1);
    for (int step = 0; step < 5; ++step)
        EXPECT_EQ(Answer(1, "Inc"), at + step + 1);
    // Inc answered above with positions in the whole table, while Index counts from the base: the
    // base is 1, so five steps lead to 6.
    EXPECT_EQ(Answer(1, "Index"), 6);
    // SetIndex counts from the base as well: C039 is 1, so 3 is C041.
    ASSERT_TRUE(m_service.HandlePoke(1, QStringLiteral("SetIndex"), QStringLiteral("3")));
    EXPECT_EQ(Text(1, "FULLNAME"), QStringLiteral("C041, F"));
    // At the end of the table Inc has no answer.
    ASSERT_TRUE(m_service.HandlePoke(1, QStringLiteral("Seek"), QStringLiteral("C099")));
    EXPECT_EQ(Answer(1, "Inc"), -1);
    EXPECT_FALSE(m_service.HandlePoke(1, QStringLiteral("Unknown"), QString()));
    EXPECT_EQ(Text(1, "Nothing"), QStringLiteral("<none>"));
}

TEST_F(FaxPhoneBookServiceTest, CompanyOrderAndTheFieldsOfAContact)
{
    ASSERT_TRUE(m_service.HandlePoke(4, QStringLiteral("Sort1"), QStringLiteral("company")));
    // In this order Seek takes a company, not a last name.
    ASSERT_TRUE(m_service.HandlePoke(4, QStringLiteral("Seek"), QStringLiteral("Co092")));
    EXPECT_EQ(Text(4, "COMPANY"), QStringLiteral("Co092"));
    EXPECT_EQ(Text(4, "FULLNAME"), QStringLiteral("C007, F"));
    // Phone items count from zero like SetPhone, so PHONE2 is the third phone, set for C007 alone.
    EXPECT_TRUE(Text(4, "PHONE2").startsWith(QStringLiteral("FAX [] ")));
    EXPECT_TRUE(Text(4, "PHONE2").endsWith(QStringLiteral("5550107")));
    const QByteArray entire = m_service.AnswerRequest(4, QStringLiteral("EntireRecord")).value_or(QByteArray());
    const QList<QByteArray> fields = entire.split('\0');
    // Splitting at 30 terminators leaves an empty piece after the last one, hence 31.
    ASSERT_EQ(fields.size(), 31);   // 30 fields, each ended by its NUL
    EXPECT_EQ(fields[1], "C007");
    EXPECT_EQ(fields[3], "Co092");
    EXPECT_EQ(fields[16], "F");
    EXPECT_TRUE(fields[19].endsWith("5550107"));
    EXPECT_EQ(fields[28], "1");
    // Any other value goes back to the names.
    ASSERT_TRUE(m_service.HandlePoke(4, QStringLiteral("Sort1"), QStringLiteral("Name")));
    ASSERT_TRUE(m_service.HandlePoke(4, QStringLiteral("Seek"), QStringLiteral("C050")));
    // 99 - 50 = 49: the seek by last name found C050, so the name order is back.
    EXPECT_EQ(Text(4, "COMPANY"), QStringLiteral("Co049"));
    // PhoneBookAvailable closes the book; the next item opens it again.
    EXPECT_EQ(Text(4, "PhoneBookAvailable"), QStringLiteral("Ready"));
    EXPECT_FALSE(m_service.HasSession(4));
    // Asking for any such item is enough to open a new session, as the next check shows.
    EXPECT_EQ(Answer(4, "Total"), m_total);
    EXPECT_TRUE(m_service.HasSession(4));
}

TEST_F(FaxPhoneBookServiceTest, TwoClientsSearchOnCursorsOfTheirOwn)
{
    ASSERT_TRUE(m_service.HandlePoke(1, QStringLiteral("StartSearch"), QStringLiteral("P")));
    ASSERT_TRUE(m_service.HandlePoke(2, QStringLiteral("StartSearch"), QStringLiteral("P")));
    ASSERT_TRUE(m_service.HandlePoke(1, QStringLiteral("Seek"), QStringLiteral("C050")));
    ASSERT_TRUE(m_service.HandlePoke(2, QStringLiteral("Seek"), QStringLiteral("C010")));
    ASSERT_TRUE(m_service.HandlePoke(2, QStringLiteral("EndSearch"), QString()));
    EXPECT_EQ(Text(1, "FULLNAME"), QStringLiteral("C050, F"));
    // Client 2 set its base at C010, so that record is now its 1; client 1 stays on C050.
    EXPECT_EQ(Answer(2, "Index"), 1);
    (void)Answer(1, "Inc");
    EXPECT_EQ(Text(2, "FULLNAME"), QStringLiteral("C010, F"));
    // Only client 1 was stepped on, from C050 to C051, while client 2 kept its place.
    EXPECT_EQ(Text(1, "FULLNAME"), QStringLiteral("C051, F"));
    // One client's end leaves the other's session open.
    m_service.ForgetClient(2);
    EXPECT_FALSE(m_service.HasSession(2));
    EXPECT_TRUE(m_service.HasSession(1));
    EXPECT_EQ(Text(1, "FULLNAME"), QStringLiteral("C051, F"));
    // Client 1 still has its session at this point, so the check below shows that this call ended
    // it.
    m_service.EndAllSessions();
    EXPECT_FALSE(m_service.HasSession(1));
}

}  // namespace
