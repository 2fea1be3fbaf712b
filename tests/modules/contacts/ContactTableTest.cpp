// The contact table: a contact of every field kind stored and read back, the
// name and summary texts, the duplicate test, the copy of a contact between
// folders (without the source's reminders), the delete with its reminders,
// the structure test and the import of Spouse.
#include "ContactsFixture.h"

#include "browser/layout/FieldPickList.h"
#include "browser/layout/Layout.h"
#include "browser/links/LinkInfo.h"
#include "db/DuplicateQuestion.h"
#include "db/FieldDesc.h"
#include "db/formatters/FieldFmtr.h"
#include "db/LinkRemover.h"
#include "modules/contacts/ContactAddressText.h"
#include "modules/contacts/ContactReminderHook.h"
#include "modules/contacts/ContactSettings.h"
#include "modules/reminders/AlertsRec.h"
#include "modules/reminders/AlertsVol.h"
#include "platform/dbengine/DbSession.h"
#include "util/AbandonOperation.h"
#include "util/Date.h"
#include "util/ProfileBackend.h"

#include <functional>

#include <vector>

namespace {

// Gives each test an open contact table in m_contacts. The base fixture is set up before the table
// opens and torn down after it closes. The table is named with its uid and notes fields, so
// FindUid and the notes text work on it.
class ContactTableTest : public ContactsFixture {
protected:
    void SetUp() override
    {
        ContactsFixture::SetUp();
        m_contacts.SetName(GetContactTableName(), FID_CONTACT_UID, FID_CONTACT_NOTES);
        // A fatal failure here skips the test body, so no test runs against a table that did not
        // open.
        ASSERT_TRUE(m_contacts.Open());
    }
    void TearDown() override
    {
        // Checked with EXPECT so that a failed close is reported and the base class still gets its
        // TearDown.
        EXPECT_EQ(m_contacts.Close(), kDbOk);
        ContactsFixture::TearDown();
    }
    // Positions on and reads the contact with the uid.
    bool ReadUid(ContactVol& table, std::int32_t uid)
    {
        // FindUid answers 0 when it finds the row. The && keeps Read from running when the table
        // is not positioned on the wanted contact.
        return table.FindUid(uid) == 0 && table.GetRecord().Read() == kDbOk;
    }
    ContactVol m_contacts;
};

// Stands in for the question put to the user when a duplicate is found. It answers 0, which makes
// the insert return -1 in the duplicate test, and it counts how often it was asked.
class RefusingDuplicates final : public DuplicateQuestion {
public:
    int CheckDuplicateRecord(Volume&, Record&) override
    {
        ++asked;
        return 0;
    }
    int asked = 0;
};

// Takes the place of the code that schedules reminders for a copied contact. It schedules nothing
// and leaves the copy as it is, so whatever ids the copy holds afterwards were put there by the
// copy itself.
class RecordingReminderHook final : public ContactReminderHook {
public:
    DbResult ScheduleForCopy(ContactRec& copy, bool bCallBack, bool bBirthdays) override
    {
        // The two ids are taken by value at the moment of the call. That lets a test see what the
        // copy held when the hook ran, whatever happens to the record later.
        calls.push_back({copy.GetLong(FID_CONTACT_DISPLAY_BIRTHDAY), copy.GetLong(FID_CONTACT_CALL_BACK_SCHEDULED),
                         bCallBack, bBirthdays});
        return kDbOk;
    }
    struct Call {
        std::int32_t birthdayId, callBackId;
        bool bCallBack, bBirthdays;
    };
    std::vector<Call> calls;
};

// Notes the view type and uid of each link removal instead of carrying it out. The table name is
// dropped, so tests tell contact links from other links by the view type.
class RecordingLinks final : public LinkRemover {
public:
    void DeleteLinks(const QString&, std::uint16_t viewType, std::int32_t uid) override
    {
        deleted.push_back({viewType, uid});
    }
    std::vector<std::pair<std::uint16_t, std::int32_t>> deleted;
};

}  // namespace

// Stores one value of each kind through one table object and reads them through a second, so the
// checks see what reached the file and not what is still in memory.
TEST_F(ContactTableTest, AContactOfEveryFieldKindIsStoredAndReadBack)
{
    ContactRec rec(m_contacts);
    rec.Clear();
    // Text cut by characters at the field's length: 35 of these are 70 bytes.
    const QString longName = QString(40, QChar(0x00E9));
    // Forty characters go in and kDbOk comes back: text that is too long is shortened without an
    // error. The read below expects 35.
    ASSERT_EQ(rec.SetString(FID_CONTACT_LAST_NAME, longName), kDbOk);
    // The emoji lies outside the 16-bit range and takes two QChars, so the round trip also covers
    // surrogate pairs.
    ASSERT_EQ(rec.SetString(FID_CONTACT_FIRST_NAME, QStringLiteral("Zoë 😀")), kDbOk);
    // Eight digits are accepted, but seven come back.
    ASSERT_EQ(rec.SetString(FID_CONTACT_WORK_EXTENSION, QStringLiteral("12345678")), kDbOk);
    ASSERT_EQ(rec.SetPhone(3, QStringLiteral("555-0101")), kDbOk);
    // Phone 3 gets setup value 5, two different numbers, so mixing up the index and the value
    // would show in the read.
    ASSERT_EQ(rec.SetPhoneSetup(3, 5), kDbOk);
    ASSERT_EQ(rec.SetSpeedDial(5, true), kDbOk);
    // Without this flag the label and the phone setup would be read from the defaults and not from
    // the record, and the checks of both below would fail.
    ASSERT_EQ(rec.SetShort(FID_CONTACT_USE_CUSTOM_LABELS, 1), kDbOk);
    ASSERT_EQ(rec.SetPhoneLabel(1, QStringLiteral("Bee&per:")), kDbOk);
    // A leap day, which a wrong date conversion would be likely to shift or reject.
    ASSERT_EQ(rec.SetDate(FID_CONTACT_USER_DATE2, Date(2, 29, 2024)), kDbOk);
    ASSERT_EQ(rec.SetLong(FID_CONTACT_USER_NUMBER, -123456), kDbOk);
    ASSERT_EQ(rec.SetDouble(FID_CONTACT_USER_CURRENCY, 1234.56), kDbOk);
    ASSERT_EQ(rec.Insert(), 0);
    const std::int32_t uid = rec.GetUid();
    ASSERT_NE(uid, 0);
    ASSERT_EQ(m_contacts.FindUid(uid), 0);
    ASSERT_EQ(rec.Read(), kDbOk);
    // The notes are added to a row that exists already: the record is inserted, found by its uid,
    // read, given its text and then written with Modify.
    ASSERT_EQ(rec.SetText(FID_CONTACT_NOTES, QStringLiteral("Line one\nLigne « deux »")), kDbOk);
    ASSERT_EQ(rec.Modify(), kDbOk);

    // A second table object on the same file, opened while m_contacts is still open.
    ContactVol again;
    again.SetName(GetContactTableName(), FID_CONTACT_UID, FID_CONTACT_NOTES);
    ASSERT_TRUE(again.Open());
    ASSERT_TRUE(ReadUid(again, uid));
    ContactRec back(again);
    // Copies the row just read into a ContactRec, whose accessors for phones, speed dials and
    // labels are used in the checks.
    back.Assign(again.GetRecord());
    EXPECT_EQ(back.GetString(FID_CONTACT_LAST_NAME), QString(35, QChar(0x00E9)));
    EXPECT_EQ(back.GetString(FID_CONTACT_FIRST_NAME), QStringLiteral("Zoë 😀"));
    EXPECT_EQ(back.GetString(FID_CONTACT_WORK_EXTENSION), QStringLiteral("1234567"));
    EXPECT_EQ(back.GetPhone(3), QStringLiteral("555-0101"));
    EXPECT_EQ(back.GetPhoneSetup(3), 5);
    EXPECT_TRUE(back.IsSpeedDial(5));
    // Speed dial 5 was set and 0 was not, so the flags are shown to be kept apart.
    EXPECT_FALSE(back.IsSpeedDial(0));
    EXPECT_EQ(back.GetPhoneLabel(1), QStringLiteral("Bee&per:"));
    // Phones 2 and up take their captions from the labels, shifted by two: phone 3 uses label 1.
    // The caption drops the & and the colon, so "Bee&per:" becomes "Beeper".
    EXPECT_EQ(back.GetPhoneCaption(3), QStringLiteral("Beeper"));
    EXPECT_EQ(back.Format(FID_CONTACT_LABEL2), QStringLiteral("Beeper"));   // the grid's text
    EXPECT_EQ(back.GetDate(FID_CONTACT_USER_DATE2), Date(2, 29, 2024));
    EXPECT_EQ(back.GetLong(FID_CONTACT_USER_NUMBER), -123456);
    EXPECT_DOUBLE_EQ(back.GetDouble(FID_CONTACT_USER_CURRENCY), 1234.56);
    EXPECT_EQ(back.GetText(FID_CONTACT_NOTES), QStringLiteral("Line one\nLigne « deux »"));
    EXPECT_EQ(again.Close(), kDbOk);
}

// A record can hold its own labels and phone setups, but they count only while its custom label
// flag is set. The test stores them first, reads the defaults, then sets the flag and reads the
// same values again.
TEST_F(ContactTableTest, PhonesCaptionsAndFormatsFollowCustomLabels)
{
    ContactRec rec(m_contacts);
    rec.Clear();
    // The label is stored although the custom flag is still off. It stays hidden until the flag is
    // set below and is not lost in the meantime.
    ASSERT_EQ(rec.SetPhoneLabel(0, QStringLiteral("Mine:")), kDbOk);
    ASSERT_EQ(rec.SetPhoneSetup(2, 6), kDbOk);
    // The record holds 6 and the default becomes 3, so the value read back tells which of the two
    // was used.
    ASSERT_TRUE(SetDefaultPhoneSetup(2, 3));
    // Without custom labels the phone-book defaults stand.
    EXPECT_EQ(rec.GetPhoneLabel(0), QStringLiteral("Fa&x:"));
    EXPECT_EQ(rec.GetPhoneCaption(2), QStringLiteral("Fax"));
    EXPECT_EQ(rec.GetPhoneSetup(2), 3);
    ASSERT_EQ(rec.SetShort(FID_CONTACT_USE_CUSTOM_LABELS, 1), kDbOk);
    // Nothing but the flag has changed since the default "Fa&x:" was read, so the label stored at
    // the start now shows.
    EXPECT_EQ(rec.GetPhoneLabel(0), QStringLiteral("Mine:"));
    EXPECT_EQ(rec.GetPhoneSetup(2), 6);

    ASSERT_EQ(rec.SetPhone(0, QStringLiteral("555-1000")), kDbOk);
    ASSERT_EQ(rec.SetString(FID_CONTACT_WORK_EXTENSION, QStringLiteral("12")), kDbOk);
    // Gives phone 1 an extension while it has no number, for the check below that an extension
    // alone yields an empty text.
    ASSERT_EQ(rec.SetString(FID_CONTACT_PERSONAL_EXTENSION, QStringLiteral("9")), kDbOk);
    EXPECT_EQ(rec.GetPhone(0, true), QStringLiteral("555-1000 x12"));
    EXPECT_EQ(rec.GetPhone(0, false), QStringLiteral("555-1000"));
    EXPECT_EQ(rec.GetPhone(1, true), QString());   // an empty phone gets no extension
    EXPECT_EQ(rec.GetAddressCaption(0), QStringLiteral("Work"));
    EXPECT_EQ(rec.GetAddressCaption(1), QStringLiteral("Personal"));
    // The address type replaces the caption "Personal" with the blanks around it removed. Phone 1
    // belongs to that address, so its caption follows as well.
    ASSERT_EQ(rec.SetString(FID_CONTACT_ADDRESS_TYPE, QStringLiteral("  Home  ")), kDbOk);
    EXPECT_EQ(rec.GetPhoneCaption(1), QStringLiteral("Home"));
}

// Checks the three texts built from a contact. The name depends on the comma setting, the full
// name adds the title if that setting is on, and the summary joins name, company, phone and
// extension.
TEST_F(ContactTableTest, NamesAndSummariesFollowTheirRules)
{
    struct Case {
        const char* last;
        const char* first;
        const char* title;
        const char* company;
        const char* phone;
        const char* extension;
        bool bComma;
        bool bTitle;
        const char* name;
        const char* fullName;
        const char* summary;
    };
    // In the first case the summary is the name, then " @ " and the company, then " - " and the
    // phone, then " x" and the extension. The title shows in the full name but not in the summary.
    // "<No Name>" appears only when both name and company are empty; with a company alone the
    // summary is just "Acme". With only one name there is no comma.
    const Case cases[] = {
        {"Smith", "John", "Dr.", "Acme", "555-1", "12", true, true, "Smith, John", "Dr. Smith, John",
         "Smith, John @ Acme - 555-1 x12"},
        {"Smith", "John", "Dr.", "", "555-1", "", false, false, "John Smith", "John Smith", "John Smith - 555-1"},
        {"", "John", "", "", "", "", true, false, "John", "John", "John"},
        {"", "John", "", "", "", "", false, false, "John", "John", "John"},
        {"Smith", "", "", "Acme", "", "", true, false, "Smith", "Smith", "Smith @ Acme"},
        {"", "", "Dr.", "Acme", "", "", true, true, "", "", "Acme"},      // a title alone is never a name
        {"", "", "", "", "555-1", "7", true, false, "", "", "<No Name> - 555-1 x7"},
        {"", "", "", "", "", "", true, false, "", "", "<No Name>"},
        {"Smith", "John", "", "", "", "12", true, true, "Smith, John", "Smith, John", "Smith, John"},   // no phone: no " - "
        {"Müller", "Zoë", "Frau", "Grüße GmbH", "", "", false, true, "Zoë Müller", "Frau Zoë Müller",
         "Zoë Müller @ Grüße GmbH"},
    };
    ContactRec rec(m_contacts);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.last) + "/" + c.first + "/" + c.company);
        // Both settings lie outside the record and would carry over from the case before, so every
        // case sets them itself.
        ASSERT_TRUE(SetUseCommaFormat(c.bComma));
        ASSERT_TRUE(SetIncludeTitle(c.bTitle));
        rec.Clear();
        // The literals hold UTF-8, so they are converted explicitly; otherwise the "Müller" case
        // could compare wrongly decoded text.
        ASSERT_EQ(rec.SetString(FID_CONTACT_LAST_NAME, QString::fromUtf8(c.last)), kDbOk);
        ASSERT_EQ(rec.SetString(FID_CONTACT_FIRST_NAME, QString::fromUtf8(c.first)), kDbOk);
        ASSERT_EQ(rec.SetString(FID_CONTACT_TITLE, QString::fromUtf8(c.title)), kDbOk);
        ASSERT_EQ(rec.SetString(FID_CONTACT_COMPANY, QString::fromUtf8(c.company)), kDbOk);
        ASSERT_EQ(rec.SetString(FID_CONTACT_WORK_PHONE, QString::fromUtf8(c.phone)), kDbOk);
        ASSERT_EQ(rec.SetString(FID_CONTACT_WORK_EXTENSION, QString::fromUtf8(c.extension)), kDbOk);
        EXPECT_EQ(rec.GetName(), QString::fromUtf8(c.name));
        EXPECT_EQ(rec.GetFullName(), QString::fromUtf8(c.fullName));
        EXPECT_EQ(rec.GetSummary(), QString::fromUtf8(c.summary));
    }
}

TEST_F(ContactTableTest, TheLinkInfoNamesTheContact)
{
    ContactRec rec(m_contacts);
    rec.Clear();
    ASSERT_EQ(rec.SetString(FID_CONTACT_LAST_NAME, QStringLiteral("Smith")), kDbOk);
    ASSERT_EQ(rec.SetString(FID_CONTACT_FIRST_NAME, QStringLiteral("John")), kDbOk);
    ASSERT_EQ(rec.SetString(FID_CONTACT_COMPANY, QStringLiteral("Acme")), kDbOk);
    // The link info carries the uid, which is checked against the inserted record.
    ASSERT_EQ(rec.Insert(), 0);
    const LinkInfo info = rec.GetLinkInfo();
    EXPECT_TRUE(IsSameTableFile(info.tableFile, m_contacts.GetName()));
    EXPECT_EQ(info.viewType, 0);
    EXPECT_EQ(info.uid, rec.GetUid());
    // The same text the summary rules give for a contact with a company and no phone. The order
    // "Smith, John" relies on the comma format being in force without the test setting it.
    EXPECT_EQ(info.description, QStringLiteral("Smith, John @ Acme"));
    EXPECT_TRUE(info.date.IsNull());
}

// Adds a first contact to an empty table and then a second that is the same or differs in one
// value. Only the identical one may raise the duplicate question.
TEST_F(ContactTableTest, DuplicatesAreNamesCompanyAndWorkZipAllEqual)
{
    struct Case {
        ContactValues second;
        bool bDuplicate;
    };
    const ContactValues first{"Smith", "John", "Acme", "12345"};
    const Case cases[] = {
        {{"Smith", "John", "Acme", "12345"}, true},
        {{"Smith", "John", "Acme", "54321"}, false},
        {{"Smith", "John", "Other", "12345"}, false},
        {{"Smith", "Jane", "Acme", "12345"}, false},
        {{"Smyth", "John", "Acme", "12345"}, false},
        {{"Smith", "John", "", "12345"}, false},
    };
    std::uint16_t fields[10] = {};
    // The list names just company and work postcode, yet the "Jane" and "Smyth" cases show that
    // the names must match too. They are compared apart from this list.
    EXPECT_EQ(m_contacts.GetDuplicateFields(fields, 10), 2);
    EXPECT_EQ(fields[0], FID_CONTACT_COMPANY);
    EXPECT_EQ(fields[1], FID_CONTACT_WORK_ZIP);
    // Turns the check on for the inserts below.
    SetCheckDuplicates(1);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.second.last) + "/" + c.second.first + "/" + c.second.company + "/" + c.second.workZip);
        // Emptying the table first means the second contact can match nothing but the one added
        // next, and not a row left by an earlier case.
        ASSERT_EQ(m_contacts.EmptyTable(), kDbOk);
        ASSERT_EQ(AddContact(m_contacts, first), 0);
        RefusingDuplicates refuse;
        // The answer object is declared before the scope that installs it, so the scope ends first
        // and the seam does not point at a destroyed object. Both are new for each case, which
        // starts the count at zero.
        SeamScope<DuplicateQuestion> scope(refuse);
        const int r = AddContact(m_contacts, c.second);
        EXPECT_EQ(refuse.asked, c.bDuplicate ? 1 : 0);
        // A refused insert returns -1, an accepted one 0. With postcode 54321 nothing is asked and
        // the contact goes in.
        EXPECT_EQ(r, c.bDuplicate ? -1 : 0);
    }
}

// Follows a contact with a birthday series and a call back through a copy into another folder. The
// copy must start without either id, because deleting a contact also deletes the reminders its ids
// name, and a shared id would take the source's reminders away with the copy.
TEST_F(ContactTableTest, ACopyNeverCarriesTheSourcesReminderIds)
{
    // The source's birthday series and call back in ALERTS.
    AlertsVol alerts;
    ASSERT_TRUE(alerts.Open());
    AlertsRec row(alerts);
    // Inserts one alert and returns its uid. The checks are EXPECT because ASSERT cannot be used
    // in a function that returns a value.
    const auto addAlert = [&](const QString& message) {
        row.Clear();
        EXPECT_EQ(row.SetString(AlertsVol::kMessage, message), kDbOk);
        EXPECT_EQ(row.SetDate(AlertsVol::kNotifyDate, Date(3, 1, 2030)), kDbOk);
        EXPECT_EQ(row.Insert(false), 0);
        return row.GetUid();
    };
    const std::int32_t series = addAlert(QStringLiteral("Birthday"));
    ASSERT_EQ(alerts.FindUid(series), 0);
    ASSERT_EQ(row.Read(), kDbOk);
    // The series is named by the first alert's own uid. That is known only after the insert, so
    // the row is found, read and modified.
    ASSERT_EQ(row.SetRecurringUid(series), kDbOk);
    ASSERT_EQ(row.Modify(), kDbOk);
    const std::int32_t callBack = addAlert(QStringLiteral("Call back"));
    ASSERT_EQ(alerts.Close(), kDbOk);

    const std::int32_t folder = AddFolder(QStringLiteral("Customers"));
    ContactVol target;
    ASSERT_TRUE(target.OpenFolder(folder, 0));

    ContactRec source(m_contacts);
    source.Clear();
    ASSERT_EQ(source.SetString(FID_CONTACT_LAST_NAME, QStringLiteral("Smith")), kDbOk);
    ASSERT_EQ(source.SetLong(FID_CONTACT_DISPLAY_BIRTHDAY, series), kDbOk);
    ASSERT_EQ(source.SetLong(FID_CONTACT_CALL_BACK_SCHEDULED, callBack), kDbOk);
    ASSERT_EQ(source.SetDate(FID_CONTACT_BIRTHDAY, Date(7, 1, 1970)), kDbOk);
    ASSERT_EQ(source.Insert(), 0);
    ASSERT_EQ(m_contacts.FindUid(source.GetUid()), 0);
    ASSERT_EQ(source.Read(), kDbOk);
    ASSERT_EQ(source.SetText(FID_CONTACT_NOTES, QStringLiteral("Notes go along")), kDbOk);
    ASSERT_EQ(source.Modify(), kDbOk);
    // Read again after Modify, so the copy starts from the stored row, notes included.
    ASSERT_EQ(source.Read(), kDbOk);

    RecordingReminderHook hook;
    // From here to the end of the test reminder requests go to the recording hook, so no new
    // alerts are made for the copies.
    SeamScope<ContactReminderHook> scope(hook);
    ASSERT_EQ(target.CopyRecord(source), 0);
    const std::int32_t copyUid = target.GetRecord().GetUid();
    // One call covers both reminders; the two flags below say which kinds the source had.
    ASSERT_EQ(hook.calls.size(), 1u);
    // The ids are already zero when the hook is called. It is told what to schedule by the flags
    // and not by the old ids.
    EXPECT_EQ(hook.calls[0].birthdayId, 0);
    EXPECT_EQ(hook.calls[0].callBackId, 0);
    EXPECT_TRUE(hook.calls[0].bCallBack);
    EXPECT_TRUE(hook.calls[0].bBirthdays);

    // The stored copy names no reminder; the source keeps its own.
    ASSERT_TRUE(ReadUid(target, copyUid));
    Record& copy = target.GetRecord();
    EXPECT_EQ(copy.GetString(FID_CONTACT_LAST_NAME), QStringLiteral("Smith"));
    EXPECT_EQ(copy.GetLong(FID_CONTACT_DISPLAY_BIRTHDAY), 0);
    EXPECT_EQ(copy.GetLong(FID_CONTACT_CALL_BACK_SCHEDULED), 0);
    // Only the reminder ids are dropped. The birthday itself is part of the contact and is copied,
    // as are the notes.
    EXPECT_EQ(copy.GetDate(FID_CONTACT_BIRTHDAY), Date(7, 1, 1970));
    EXPECT_EQ(copy.GetText(FID_CONTACT_NOTES), QStringLiteral("Notes go along"));
    ASSERT_TRUE(ReadUid(m_contacts, source.GetUid()));
    EXPECT_EQ(m_contacts.GetRecord().GetLong(FID_CONTACT_DISPLAY_BIRTHDAY), series);
    EXPECT_EQ(m_contacts.GetRecord().GetLong(FID_CONTACT_CALL_BACK_SCHEDULED), callBack);

    // Deleting the copy leaves the source's reminders in place.
    ASSERT_TRUE(ReadUid(target, copyUid));
    // Had the copy kept the ids, this delete would remove the alerts that are looked up next.
    ASSERT_EQ(target.DeleteRecord(), kDbOk);
    ASSERT_TRUE(alerts.Open());
    EXPECT_EQ(alerts.FindUid(series), 0);
    EXPECT_EQ(alerts.FindUid(callBack), 0);
    ASSERT_EQ(alerts.Close(), kDbOk);

    // A contact without reminders is copied without asking the hook.
    ASSERT_EQ(AddContact(m_contacts, {"Jones", "Ann", "", ""}), 0);
    // Reads the stored row into the table's record before it is handed over as the source of the
    // copy.
    ASSERT_EQ(m_contacts.GetRecord().Read(), kDbOk);
    ASSERT_EQ(target.CopyRecord(m_contacts.GetRecord()), 0);
    // Still the one call from the first copy. With both ids zero there is nothing to schedule.
    EXPECT_EQ(hook.calls.size(), 1u);
    EXPECT_EQ(target.Close(), kDbOk);
}

// A copy leaves the contact in both folders. A move is made of the same CopyRecord followed by
// DeleteRecord on the source table.
TEST_F(ContactTableTest, ContactsCopyAndMoveBetweenTwoFolders)
{
    const std::int32_t a = AddFolder(QStringLiteral("Alpha"));
    const std::int32_t b = AddFolder(QStringLiteral("Beta"));
    ContactVol alpha;
    ContactVol beta;
    ASSERT_TRUE(alpha.OpenFolder(a, 0));
    ASSERT_TRUE(beta.OpenFolder(b, 0));
    // If both folders shared one file, the counts below would mean nothing.
    ASSERT_NE(alpha.GetName(), beta.GetName());
    ASSERT_EQ(AddContact(alpha, {"Copied", "Carl", "Acme", "1"}), 0);
    ASSERT_EQ(AddContact(alpha, {"Moved", "Mary", "Acme", "2"}), 0);

    // Copy: both folders hold it, under different unique ids.
    ASSERT_EQ(alpha.SeekString(FID_CONTACT_LAST_NAME, QStringLiteral("Copied")), 0);
    ASSERT_EQ(alpha.GetRecord().Read(), kDbOk);
    const std::int32_t sourceUid = alpha.GetRecord().GetUid();
    ASSERT_EQ(beta.CopyRecord(alpha.GetRecord()), 0);
    EXPECT_NE(beta.GetRecord().GetUid(), 0);
    EXPECT_NE(sourceUid, 0);
    EXPECT_EQ(CountNamed(alpha, QStringLiteral("Copied")), 1);
    EXPECT_EQ(CountNamed(beta, QStringLiteral("Copied")), 1);

    // Move: copied, then deleted from the source.
    ASSERT_EQ(alpha.SeekString(FID_CONTACT_LAST_NAME, QStringLiteral("Moved")), 0);
    ASSERT_EQ(alpha.GetRecord().Read(), kDbOk);
    ASSERT_EQ(beta.CopyRecord(alpha.GetRecord()), 0);
    // The source table is still on the row found above, since copying into the other table does
    // not move it. The delete must come after a successful copy, or the contact would be lost.
    ASSERT_EQ(alpha.DeleteRecord(), kDbOk);
    EXPECT_EQ(CountNamed(alpha, QStringLiteral("Moved")), 0);
    EXPECT_EQ(CountNamed(beta, QStringLiteral("Moved")), 1);
    EXPECT_EQ(alpha.Close(), kDbOk);
    EXPECT_EQ(beta.Close(), kDbOk);
}

// Shows how far the delete of a contact reaches: the whole birthday series and the call back go,
// alerts of others stay, and the contact's own link removal is requested once.
TEST_F(ContactTableTest, DeletingAContactDeletesItsRemindersThenItsLinks)
{
    AlertsVol alerts;
    ASSERT_TRUE(alerts.Open());
    AlertsRec row(alerts);
    // A series of 0 means a single alert: its recurring uid is then left as Clear made it.
    const auto addAlert = [&](const QString& message, std::int32_t series) {
        row.Clear();
        EXPECT_EQ(row.SetString(AlertsVol::kMessage, message), kDbOk);
        EXPECT_EQ(row.SetDate(AlertsVol::kNotifyDate, Date(3, 1, 2030)), kDbOk);
        if (series != 0) {
            EXPECT_EQ(row.SetRecurringUid(series), kDbOk);
        }
        EXPECT_EQ(row.Insert(false), 0);
        return row.GetUid();
    };
    // The number shared by the ten birthday rows. The contact stores this number and not the uid
    // of any one row, so the delete has to find the rows by their series.
    constexpr std::int32_t kSeries = 9001;
    for (int i = 0; i < 10; ++i)
        addAlert(QStringLiteral("Birthday %1").arg(i), kSeries);
    const std::int32_t callBack = addAlert(QStringLiteral("Call back"), 0);
    // The next series number, to show that the delete matches the number exactly.
    const std::int32_t otherSeries = addAlert(QStringLiteral("Another's birthday"), kSeries + 1);
    const std::int32_t unrelated = addAlert(QStringLiteral("Unrelated"), 0);
    // Taken after all alerts are added, so the check at the end can work with a difference and
    // does not depend on what the table held before.
    const std::int32_t before = alerts.GetRecordCount();
    ASSERT_EQ(alerts.Close(), kDbOk);

    ContactRec rec(m_contacts);
    rec.Clear();
    ASSERT_EQ(rec.SetString(FID_CONTACT_LAST_NAME, QStringLiteral("Gone")), kDbOk);
    ASSERT_EQ(rec.SetLong(FID_CONTACT_DISPLAY_BIRTHDAY, kSeries), kDbOk);
    ASSERT_EQ(rec.SetLong(FID_CONTACT_CALL_BACK_SCHEDULED, callBack), kDbOk);
    ASSERT_EQ(rec.Insert(), 0);
    const std::int32_t uid = rec.GetUid();
    ASSERT_EQ(AddContact(m_contacts, {"Stays", "", "", ""}), 0);

    RecordingLinks links;
    SeamScope<LinkRemover> linksScope(links);
    // The contact is found but not read by the test, and another contact was added since.
    // DeleteRecord therefore has to get the reminder ids of the row it stands on by itself.
    ASSERT_EQ(m_contacts.FindUid(uid), 0);
    ASSERT_EQ(m_contacts.DeleteRecord(), kDbOk);
    // Anything but 0 means the uid is no longer found.
    EXPECT_NE(m_contacts.FindUid(uid), 0);
    EXPECT_EQ(CountNamed(m_contacts, QStringLiteral("Stays")), 1);
    // Only the contact's own links (the reminders' rows take theirs with them).
    std::erase_if(links.deleted, [](const auto& d) { return d.first != ContactVol::kViewType; });
    // Exactly one removal is left after the filter, so the contact's links are neither skipped nor
    // removed twice.
    ASSERT_EQ(links.deleted.size(), 1u);
    EXPECT_EQ(links.deleted[0], (std::pair<std::uint16_t, std::int32_t>{0, uid}));

    ASSERT_TRUE(alerts.Open());
    // Ten birthday rows and one call back are gone: 11 in all.
    EXPECT_EQ(alerts.GetRecordCount(), before - 11);
    EXPECT_NE(alerts.FindUid(callBack), 0);
    EXPECT_EQ(alerts.FindUid(otherSeries), 0);
    EXPECT_EQ(alerts.FindUid(unrelated), 0);
    EXPECT_EQ(alerts.Close(), kDbOk);

    // Reminders that are gone already never keep a contact.
    rec.Clear();
    // Both numbers are made up and not taken from alerts the test added. Failing to find the
    // reminders must not make the delete fail.
    ASSERT_EQ(rec.SetLong(FID_CONTACT_DISPLAY_BIRTHDAY, 123), kDbOk);
    ASSERT_EQ(rec.SetLong(FID_CONTACT_CALL_BACK_SCHEDULED, 456), kDbOk);
    ASSERT_EQ(rec.Insert(), 0);
    ASSERT_EQ(m_contacts.FindUid(rec.GetUid()), 0);
    EXPECT_EQ(m_contacts.DeleteRecord(), kDbOk);
    EXPECT_NE(m_contacts.FindUid(rec.GetUid()), 0);
}

// Builds tables that match the contact schema except for one detail, then checks them in two ways:
// with the structure test on the open table and by opening the file as a contact table.
TEST_F(ContactTableTest, TheStructureTestCountsFieldsAndTheUidNamesCase)
{
    struct Case {
        const char* uidName;
        int fields;
        bool bValid;
    };
    const Case cases[] = {{"_Uid", 80, true}, {"_UID", 80, false}, {"_Uid", 79, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.uidName) + " " + std::to_string(c.fields));
        std::vector<const char*> names;
        std::vector<const char*> codes;
        for (int i = 0; i < c.fields; ++i) {
            // Field 2 is the uid field. The other names and all codes come from the schema, so a
            // case differs from a true contact table only in the spelling of this name or in the
            // missing last field.
            names.push_back(i == 2 ? c.uidName : kContactSchemaFields[i].name);
            codes.push_back(kContactSchemaFields[i].code);
        }
        // A plain Volume is used because it creates the table from whatever names and codes it is
        // given.
        Volume raw;
        raw.SetName(Path(QStringLiteral("OTHER.DB")));
        (void)raw.DeleteTable();
        ASSERT_EQ(raw.CreateTable(names.data(), codes.data(), static_cast<std::uint16_t>(names.size())), kDbOk);
        ASSERT_TRUE(raw.Open());
        EXPECT_EQ(ContactVol::IsContactTable(raw), c.bValid);
        ASSERT_EQ(raw.Close(), kDbOk);
        // The message boxes add up over the cases, so the count before the open is kept and only
        // the increase is checked. A refused file gives one box, a valid one none.
        const int boxes = static_cast<int>(m_boxes.boxes.size());
        ContactVol contact(Path(QStringLiteral("OTHER.DB")));
        EXPECT_EQ(contact.Open(), c.bValid);
        EXPECT_EQ(static_cast<int>(m_boxes.boxes.size()) - boxes, c.bValid ? 0 : 1);
        // Two of the three cases refuse the open, and then there is nothing to close.
        if (contact.IsOpen()) {
            EXPECT_EQ(contact.Close(), kDbOk);
        }
        // Removes the file so that the next case can create its own under the same name.
        ASSERT_EQ(raw.DeleteTable(), kDbOk);
    }
}

// The source contact has a spouse, so a blank field in the target shows that the import left it
// out. The last name is checked beside it to prove that other fields do come over.
TEST_F(ContactTableTest, AnImportLeavesSpouseBlank)
{
    ContactRec rec(m_contacts);
    rec.Clear();
    ASSERT_EQ(rec.SetString(FID_CONTACT_LAST_NAME, QStringLiteral("Wed")), kDbOk);
    ASSERT_EQ(rec.SetString(FID_CONTACT_SPOUSE, QStringLiteral("Pat")), kDbOk);
    ASSERT_EQ(rec.Insert(), 0);
    ContactVol target(Path(QStringLiteral("IMPORTED.DB")));
    ASSERT_TRUE(target.Open());
    // Asks the target directly for the text it would take from the source record, before the real
    // import is run and its stored row is checked.
    EXPECT_EQ(target.GetImportText(rec, FID_CONTACT_SPOUSE), QString());
    EXPECT_EQ(target.GetImportText(rec, FID_CONTACT_LAST_NAME), QStringLiteral("Wed"));
    ASSERT_TRUE(target.Import(m_contacts, false, false));
    EXPECT_EQ(CountNamed(target, QStringLiteral("Wed")), 1);
    ASSERT_EQ(target.SeekString(FID_CONTACT_LAST_NAME, QStringLiteral("Wed")), 0);
    ASSERT_EQ(target.GetRecord().Read(), kDbOk);
    EXPECT_EQ(target.GetRecord().GetString(FID_CONTACT_SPOUSE), QString());
    EXPECT_EQ(target.Close(), kDbOk);
}

// User labels are found by number and turned into field captions, without the & and the colon.
// Labels that were not set keep their default captions.
TEST_F(ContactTableTest, TheFieldCaptionsComeFromTheUserLabels)
{
    ASSERT_TRUE(ContactRec::SetUserLabel(19, QStringLiteral("Post&code:")));
    ASSERT_TRUE(ContactRec::SetUserLabel(22, QStringLiteral("Firm:")));
    ASSERT_TRUE(ContactRec::SetUserLabel(0, QStringLiteral("VIP")));
    // The table was opened in SetUp, before the labels were changed, so the captions have to be
    // set again.
    m_contacts.SetFieldCaptions();
    // Label 19 serves two fields, and each puts its own address word in front: "Post&code:"
    // becomes "Work Postcode" and "Personal Postcode".
    EXPECT_EQ(m_contacts.GetField(FID_CONTACT_WORK_ZIP)->GetLabel(), QStringLiteral("Work Postcode"));
    EXPECT_EQ(m_contacts.GetField(FID_CONTACT_PERSONAL_ZIP)->GetLabel(), QStringLiteral("Personal Postcode"));
    EXPECT_EQ(m_contacts.GetField(FID_CONTACT_WORK_STATE)->GetLabel(), QStringLiteral("Work State"));
    EXPECT_EQ(m_contacts.GetField(FID_CONTACT_COMPANY)->GetLabel(), QStringLiteral("Firm"));
    EXPECT_EQ(m_contacts.GetField(FID_CONTACT_POSITION)->GetLabel(), QStringLiteral("Position"));
    EXPECT_EQ(m_contacts.GetField(FID_CONTACT_USER_CHECKBOX1)->GetLabel(), QStringLiteral("VIP"));
    EXPECT_EQ(m_contacts.GetField(FID_CONTACT_USER_TEXT2)->GetLabel(), QStringLiteral("UserText 2"));
}

// The settings of the test, counting the reads of one key.
class CountingProfile final : public ProfileBackend {
public:
    // The backend now in use must be fetched before m_scope installs this object in its place.
    // Calls are then passed on to it, so the settings behave as before while the reads are
    // counted.
    explicit CountingProfile(QString key) : m_key(std::move(key)), m_inner(Seam<ProfileBackend>::Get()), m_scope(*this) {}
    std::optional<QString> Read(ProfileFile file, const QString& section, const QString& key) override
    {
        // Only the key is compared, so a read of the same key in another section or profile file
        // would count too.
        if (key == m_key)
            ++reads;
        return m_inner.Read(file, section, key);
    }
    bool Write(ProfileFile file, const QString& section, const QString& key, const QString& value) override
    {
        return m_inner.Write(file, section, key, value);
    }
    bool RemoveKey(ProfileFile file, const QString& section, const QString& key) override
    {
        return m_inner.RemoveKey(file, section, key);
    }
    bool RemoveSection(ProfileFile file, const QString& section) override { return m_inner.RemoveSection(file, section); }
    QStringList Keys(ProfileFile file, const QString& section) override { return m_inner.Keys(file, section); }
    QStringList Sections(ProfileFile file) override { return m_inner.Sections(file); }
    QString FilePath(ProfileFile file) override { return m_inner.FilePath(file); }

    // Public so that a test can set it back to zero between steps.
    int reads = 0;

private:
    QString m_key;
    ProfileBackend& m_inner;
    // Must stay the last member. Members are built in the order they are declared; if the scope
    // came before m_inner, Get would return this object and every call would run into itself
    // without end. As the last member it is also undone first.
    SeamScope<ProfileBackend> m_scope;
};

// Setting the captions should look up a label once if the settings hold it and not at all if they
// do not, however many fields it captions.
TEST_F(ContactTableTest, TheCaptionsReadEachLabelTheSettingsHoldOnceAndNoOther)
{
    for (const int label : {0, 18, 19})
        ASSERT_TRUE(ContactRec::SetUserLabel(label, QStringLiteral("Set %1").arg(label)));
    // The state and postcode labels caption a work and a personal field each.
    struct Case {
        int label;
        int reads;
    };
    // Labels 18 and 19 each caption two fields but are read once. Labels 5 and 22 were not set, so
    // no read is expected for them, although 22 captions the company field.
    constexpr Case kCases[] = {{0, 1}, {18, 1}, {19, 1}, {5, 0}, {22, 0}};
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.label);
        // The key to count is the label's default text put through StripCaption. A new counter for
        // each case starts at zero and gives the seam back at the end of the loop body.
        CountingProfile counting(StripCaption(ContactRec::GetDefaultUserLabel(c.label)));
        m_contacts.SetFieldCaptions();
        EXPECT_EQ(counting.reads, c.reads);
    }
    EXPECT_EQ(m_contacts.GetField(FID_CONTACT_USER_CHECKBOX1)->GetLabel(), QStringLiteral("Set 0"));
    EXPECT_EQ(m_contacts.GetField(FID_CONTACT_PERSONAL_ZIP)->GetLabel(), QStringLiteral("Personal Set 19"));
    // Label 22 was not set, so the default caption stands even though the settings were not read
    // for it.
    EXPECT_EQ(m_contacts.GetField(FID_CONTACT_COMPANY)->GetLabel(), QStringLiteral("Company"));
}

// Follows the company caption as tables are opened on folders with and without labels of their
// own, and counts how often the default label is read from the settings on the way.
TEST_F(ContactTableTest, AFolderShowsItsLabelsAndReadsTheDefaultsOncePerOpen)
{
    ASSERT_TRUE(ContactRec::SetUserLabel(22, QStringLiteral("Firm:")));
    const std::int32_t plain = AddFolder(QStringLiteral("Plain"));
    const std::int32_t own = AddFolder(QStringLiteral("Own"));
    {
        // The second folder's labels are its own.
        ContactVol table;
        ASSERT_TRUE(table.OpenFolder(own, 0));
        // The folder stops using the defaults and gets its own company label. Reopening it below
        // gives "Supplier", which shows that both were saved.
        table.bUseDefaultLabels = false;
        table.SetUserLabel(22, QStringLiteral("Supplier"));
        table.bSettingsChanged = true;
        ASSERT_TRUE(table.SaveFolderSettings());
        EXPECT_EQ(table.Close(), kDbOk);
    }
    // Created after the folders are prepared, so the reads made by that work are not counted.
    CountingProfile counting(StripCaption(ContactRec::GetDefaultUserLabel(22)));
    ContactVol table;
    struct Step {
        std::int32_t folder;
        const char* caption;
        int reads;
    };
    // One table object goes through all three steps. The folder with its own label needs no read
    // of the default. Going back to the first folder reads it once more, so neither the caption
    // "Supplier" nor an old default is carried over.
    const Step steps[] = {{plain, "Firm", 1}, {own, "Supplier", 0}, {plain, "Firm", 1}};
    for (const Step& step : steps) {
        SCOPED_TRACE(step.caption);
        counting.reads = 0;
        ASSERT_TRUE(table.OpenFolder(step.folder, 0));
        EXPECT_EQ(table.GetField(FID_CONTACT_COMPANY)->GetLabel(), QString::fromUtf8(step.caption));
        EXPECT_EQ(counting.reads, step.reads);
    }
    EXPECT_EQ(table.Close(), kDbOk);

    // A table opened on the folder's file before the folder keeps what its
    // open showed, with one read of the defaults in all.
    const QString file = GetFolderFileName(plain);
    ASSERT_FALSE(file.isEmpty());
    counting.reads = 0;
    ContactVol early(file);
    // Opening the file by name already shows the default captions and uses up the one read.
    // OpenFolder on the same folder then must not read again.
    ASSERT_TRUE(early.Open());
    ASSERT_TRUE(early.OpenFolder(plain, 0));
    EXPECT_EQ(early.GetField(FID_CONTACT_COMPANY)->GetLabel(), QStringLiteral("Firm"));
    EXPECT_EQ(counting.reads, 1);
    EXPECT_EQ(early.Close(), kDbOk);

    // So does one on a folder of labels of its own that are all blank: a
    // blank label shows the default.
    const std::int32_t blank = AddFolder(QStringLiteral("Blank"));
    {
        ContactVol table;
        ASSERT_TRUE(table.OpenFolder(blank, 0));
        table.bUseDefaultLabels = false;
        table.bSettingsChanged = true;
        ASSERT_TRUE(table.SaveFolderSettings());
        EXPECT_EQ(table.Close(), kDbOk);
    }
    counting.reads = 0;
    ContactVol blankEarly(GetFolderFileName(blank));
    ASSERT_TRUE(blankEarly.Open());
    ASSERT_TRUE(blankEarly.OpenFolder(blank, 0));
    // Makes sure the folder really has the defaults switched off. "Firm" below then comes from the
    // rule for blank labels and not from this flag.
    EXPECT_FALSE(blankEarly.bUseDefaultLabels);
    EXPECT_EQ(blankEarly.GetField(FID_CONTACT_COMPANY)->GetLabel(), QStringLiteral("Firm"));
    EXPECT_EQ(counting.reads, 1);
    EXPECT_EQ(blankEarly.Close(), kDbOk);
}

TEST_F(ContactTableTest, IndexesOutOfRangeAreInternalErrors)
{
    ContactRec rec(m_contacts);
    rec.Clear();
    // Most calls go one step past the last valid index: phones run from 0 to 5, phone labels from
    // 0 to 3, addresses from 0 to 1 and user labels from 0 to 24. One uses -1 to cover the lower
    // end.
    const std::function<void()> misuses[] = {
        [&] { (void)rec.GetPhone(6); },
        [&] { (void)rec.GetPhoneSetup(-1); },
        [&] { (void)rec.GetPhoneLabel(4); },
        [&] { (void)rec.IsSpeedDial(6); },
        [&] { (void)rec.GetAddressCaption(2); },
        [] { (void)ContactRec::GetAddrFieldOffset(2); },
        [] { (void)ContactRec::GetUserLabel(25); },
        [] { (void)GetDefaultPhoneSetup(6); },
        [] { (void)GetDefaultPhoneLabel(4); },
        [&] { (void)m_contacts.GetDefaultUserLabel(25); },
        [&] { (void)rec.Format(FID_CONTACT_LABEL1); },   // in range: no error
    };
    // Stops one short of the end because the last entry is the valid call and is checked
    // separately. A new misuse has to be added before it.
    for (std::size_t i = 0; i + 1 < std::size(misuses); ++i) {
        SCOPED_TRACE(i);
        EXPECT_THROW(misuses[i](), AbandonOperation);
    }
    EXPECT_NO_THROW(misuses[std::size(misuses) - 1]());
}

// Writes the address block for contacts with different parts missing and compares the whole text,
// line ends included.
TEST_F(ContactTableTest, TheAddressBlockFollowsItsLineRules)
{
    struct Case {
        const char* name;
        ContactValues names;
        const char* title;
        const char* position;
        const char* street1;
        const char* city;
        const char* state;
        const char* country;
        // The salutation needs both bSalutation, which is a setting, and bAsked, which is passed
        // with the call. The cases cover each of them being off while the other is on.
        bool bTitle, bPosition, bSalutation, bAsked;
        const char* text;
    };
    // The city line is city, ", ", state, a blank and postcode. An empty state leaves two blanks,
    // as in "Springfield,  12345", and an empty postcode leaves one at the end, as in "Town, ST ".
    // Without a city, state and postcode are dropped but the country stays. The salutation uses
    // title and last name if titles are on, otherwise the first name; a title without a last name
    // gives just one empty line.
    const Case cases[] = {
        {"company only", {"", "", "Acme", ""}, "", "", "", "", "", "", false, false, true, false, "Acme\r\n"},
        {"city with zip, no state", {"Smith", "John", "", "12345"}, "", "", "", "Springfield", "", "", false, false,
         true, false, "Smith, John\r\nSpringfield,  12345\r\n"},
        {"no city: no state or zip", {"Smith", "John", "", "12345"}, "", "", "1 Main St", "", "IL", "USA", false,
         false, true, false, "Smith, John\r\n1 Main St\r\nUSA\r\n"},
        {"position asked, full salutation", {"Smith", "John", "Acme", ""}, "Mr.", "Chief", "", "Town", "ST", "",
         false, true, true, true, "Smith, John\r\nChief\r\nAcme\r\nTown, ST \r\n\r\n\r\nDear John:\r\n\r\n\r\n"},
        {"title salutation", {"Smith", "John", "", ""}, "Dr.", "", "", "", "", "", true, false, true, true,
         "Dr. Smith, John\r\n\r\n\r\nDear Dr. Smith:\r\n\r\n\r\n"},
        {"title without last name: only the line end", {"", "John", "", ""}, "Dr.", "", "", "", "", "", true, false,
         true, true, "Dr. John\r\n\r\n"},
        {"salutation off", {"Smith", "John", "", ""}, "", "", "", "", "", "", false, false, false, true,
         "Smith, John\r\n"},
        {"no name: no position line", {"", "", "Acme", ""}, "", "Chief", "", "", "", "", false, true, true, false,
         "Acme\r\n"},
        {"non-ASCII", {"Müller", "Zoë", "Grüße GmbH", "8000"}, "", "", "Straße 1", "Zürich", "", "Schweiz", false,
         false, true, false, "Müller, Zoë\r\nGrüße GmbH\r\nStraße 1\r\nZürich,  8000\r\nSchweiz\r\n"},
    };
    ContactRec rec(m_contacts);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // All three settings outlast a case, so each case sets every one of them, also when the
        // value is false.
        ASSERT_TRUE(SetIncludeTitle(c.bTitle));
        ASSERT_TRUE(SetIncludePosition(c.bPosition));
        ASSERT_TRUE(SetIncludeSalutation(c.bSalutation));
        rec.Clear();
        const std::pair<std::uint16_t, const char*> values[] = {
            {FID_CONTACT_LAST_NAME, c.names.last},    {FID_CONTACT_FIRST_NAME, c.names.first},
            {FID_CONTACT_COMPANY, c.names.company},   {FID_CONTACT_WORK_ZIP, c.names.workZip},
            {FID_CONTACT_TITLE, c.title},             {FID_CONTACT_POSITION, c.position},
            {FID_CONTACT_WORK_STREET1, c.street1},    {FID_CONTACT_WORK_CITY, c.city},
            {FID_CONTACT_WORK_STATE, c.state},        {FID_CONTACT_WORK_COUNTRY, c.country},
            {FID_CONTACT_PERSONAL_CITY, "Elsewhere"},   // the personal address is never written
        };
        for (const auto& [f, v] : values)
            ASSERT_EQ(rec.SetString(f, QString::fromUtf8(v)), kDbOk);
        // Text already in the string must stay in front, which shows that the block is appended
        // and does not replace it.
        QString text = QStringLiteral("before|");
        AppendContactText(text, rec, c.bAsked);
        EXPECT_EQ(text, QStringLiteral("before|") + QString::fromUtf8(c.text));
    }
}

TEST_F(ContactTableTest, TheReminderIdsShowAsSetOrNotAndAreNeverOfferedToPick)
{
    // The stored ids are a series uid and a reminder uid: the grid, print and
    // export show whether one is set, never the number.
    struct Case { std::uint16_t field; std::int32_t value; const char* text; unsigned bitmap; };
    // The nonzero values 51 and 2 both have to read "Yes", so the text depends on whether an id is
    // set and not on its size.
    for (const Case c : {Case{FID_CONTACT_DISPLAY_BIRTHDAY, 51, "Yes", 4850}, Case{FID_CONTACT_DISPLAY_BIRTHDAY, 0, "No", 13935},
                         Case{FID_CONTACT_CALL_BACK_SCHEDULED, 2, "Yes", 4841},
                         Case{FID_CONTACT_CALL_BACK_SCHEDULED, 0, "No", 13935}}) {
        ContactRec rec(m_contacts);
        rec.Clear();
        ASSERT_EQ(rec.SetLong(c.field, c.value), kDbOk);
        // Goes through the formatter the table gives the field, so the test covers what is
        // attached to the field and not a formatter made here.
        const FieldFmtr& fmtr = m_contacts.GetField(c.field)->GetActiveFmtr();
        EXPECT_EQ(fmtr.GetText(rec, c.field), c.text) << c.field << ' ' << c.value;
        EXPECT_TRUE(fmtr.HasBitmap()) << c.field;
        EXPECT_EQ(fmtr.GetBitmapId(rec, c.field), c.bitmap) << c.field << ' ' << c.value;
    }
    Layout layout(m_contacts, false);
    for (const FieldPickRule rule : {FieldPickRule::kUpdate}) {
        // Neither reminder field may turn up among the picks built for an update, where a user
        // could otherwise overwrite an id and cut the contact off from its reminder.
        for (const FieldPick& pick : BuildFieldPicks(m_contacts, layout, rule)) {
            EXPECT_NE(pick.field, FID_CONTACT_DISPLAY_BIRTHDAY) << pick.text.toStdString();
            EXPECT_NE(pick.field, FID_CONTACT_CALL_BACK_SCHEDULED) << pick.text.toStdString();
        }
    }
    for (const std::uint16_t field : {FID_CONTACT_DISPLAY_BIRTHDAY, FID_CONTACT_CALL_BACK_SCHEDULED})
        EXPECT_TRUE(m_contacts.GetField(field)->IsExcluded()) << field;   // the column and layout lists
}
