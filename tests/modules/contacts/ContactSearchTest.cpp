// Contacts found by a part of the company name: case folded as the engine
// folds (also beyond ASCII), the part taken literally (no pattern
// characters, no SQL), in the table's order.
#include "ContactsFixture.h"

#include "modules/contacts/ContactSearch.h"

#include <map>

namespace {

class ContactSearchTest : public ContactsFixture {};

}  // namespace

TEST_F(ContactSearchTest, APartOfTheCompanyFindsItsContactsWithoutRegardToCase)
{
    ContactVol table(GetContactTableName());
    ASSERT_TRUE(table.Open());
    const char* companies[] = {"ACME Corp", "Big Acme", "École Normale", "100% Cotton", "O'Brien & Sons", "Widgets"};
    for (const char* company : companies)
        ASSERT_EQ(AddContact(table, {"Name", company, company, ""}), 0);
    // The uids as stored, read back by company.
    std::map<QString, std::int32_t> byCompany;
    Record& rec = table.GetRecord();
    for (DbResult r = table.First(); r == kDbOk; r = table.Next())
        if (rec.Read() == kDbOk)
            byCompany[rec.GetString(FID_CONTACT_COMPANY)] = rec.GetUid();
    const auto uidOf = [&](const char* company) { return byCompany.at(QString::fromUtf8(company)); };

    const struct {
        const char* part;
        std::vector<const char*> found;
    } cases[] = {
        {"acme", {"ACME Corp", "Big Acme"}},
        {"ACME C", {"ACME Corp"}},
        {"éCOLE", {"École Normale"}},
        {"0%", {"100% Cotton"}},
        {"%", {"100% Cotton"}},          // no pattern character: taken literally
        {"_", {}},
        {"o'brien", {"O'Brien & Sons"}},  // a quote is only text
        {"') OR 1=1 --", {}},
        {"nobody", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.part);
        const auto found = FindContactsByCompany(table, QString::fromUtf8(c.part));
        ASSERT_TRUE(found.has_value());
        std::vector<std::int32_t> expected;
        for (const char* company : c.found)
            expected.push_back(uidOf(company));
        EXPECT_EQ(*found, expected);
    }
    EXPECT_EQ(table.Close(), kDbOk);
    EXPECT_FALSE(FindContactsByCompany(table, QStringLiteral("acme")).has_value());   // not open
}
