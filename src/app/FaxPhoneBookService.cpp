/*
 * Lets a fax program browse the contacts as a phone book through named requests and pokes. Each
 * conversation has its own session with an open contact table, whose current record is the shared
 * state: pokes sort, seek and move it, and requests read from it. The table is opened by the first
 * item that needs it and stays open until the client is forgotten. A search ends by making the
 * current record the base, from which later positions are counted.
 */
#include "app/FaxPhoneBookService.h"

#include "db/Record.h"
#include "folders/FolderView.h"
#include "framework/comms/DialSettings.h"
#include "modules/contacts/ContactFields.h"
#include "modules/contacts/ContactRec.h"
#include "modules/contacts/ContactSettings.h"
#include "modules/contacts/ContactVol.h"
#include "modules/dial/DialString.h"
#include "modules/outside/ContactNumbers.h"

#include <array>

namespace {

constexpr std::uint16_t kPrimaryIndex = 0;
constexpr std::uint16_t kCompanyIndex = FID_CONTACT_COMPANY;
constexpr int kNotesLength = 78;
constexpr int kEntireRecordFields = 30;

bool Is(const QString& item, const char* name) { return item.compare(QLatin1String(name), Qt::CaseInsensitive) == 0; }

QByteArray Text(const QString& text) { return text.toUtf8(); }
QByteArray Number(std::int32_t n) { return QByteArray::number(n); }

// An empty number is returned as it is, so that BuildDialString never turns a missing phone into a
// dial string. FaxOf does the same.
QString DialOf(const ContactRec& contact, int phone)
{
    const QString number = contact.GetPhone(phone, true);
    return number.isEmpty() ? number : BuildDialString(number, static_cast<std::uint16_t>(contact.GetPhoneSetup(phone)));
}

QString FaxOf(const ContactRec& contact)
{
    std::uint16_t format = 0;
    const QString number = FindContactFaxNumber(contact, &format);
    return number.isEmpty() ? number : BuildDialString(number, format);
}

// Control characters become blanks, so a line break in the notes turns "Call" and "back" on two
// lines into "Call back". The text is then cut to 78 characters.
QString Blanked(QString text)
{
    for (QChar& c : text)
        if (c.unicode() < 32)
            c = QLatin1Char(' ');
    return text.left(kNotesLength);
}

// Gives 30 fields in a fixed order, each ended by a zero byte. Fields not set here, such as 9, 12
// and 13, still go out as empty ones; leaving them out would shift everything behind them.
QByteArray EntireRecord(ContactRec& contact)
{
    const auto f = [&](std::uint16_t field) { return contact.GetString(field); };
    std::array<QString, kEntireRecordFields> fields;
    fields[0] = f(FID_CONTACT_TITLE);
    fields[1] = f(FID_CONTACT_LAST_NAME);
    fields[2] = f(FID_CONTACT_FIRST_NAME);
    fields[3] = f(FID_CONTACT_COMPANY);
    fields[4] = f(FID_CONTACT_WORK_STREET1);
    fields[5] = f(FID_CONTACT_WORK_STREET2);
    fields[6] = f(FID_CONTACT_WORK_CITY);
    fields[7] = f(FID_CONTACT_WORK_STATE);
    fields[8] = f(FID_CONTACT_WORK_ZIP);
    fields[10] = Blanked(contact.GetText(FID_CONTACT_NOTES));
    fields[11] = f(FID_CONTACT_USER_TEXT1);
    fields[14] = DialOf(contact, 0);
    fields[15] = f(FID_CONTACT_WORK_EXTENSION);
    fields[16] = QStringLiteral("F");
    fields[19] = FaxOf(contact);
    fields[24] = f(FID_CONTACT_MAIL_ADDRESS);
    fields[28] = QStringLiteral("1");
    fields[29] = QString::number(contact.GetLong(FID_CONTACT_UID));   // the contact's unique id
    QByteArray out;
    for (const QString& field : fields) {
        out += field.toUtf8();
        out += '\0';
    }
    return out;
}

}  // namespace

// With base 5, record 7 is reported as 3 and record 5 as 1, while record 3, which lies before the
// base, keeps its own number. The base starts at 1, where both ways of counting agree.
struct FaxPhoneBookService::Session {
    std::unique_ptr<ContactVol> volume;
    std::int32_t base = 1;
    std::uint16_t index = kPrimaryIndex;

    // Positions reported to the client count from the base.
    std::int32_t FromBase(std::int32_t n) const { return n >= base ? n - base + 1 : n; }
};

FaxPhoneBookService::FaxPhoneBookService() = default;
FaxPhoneBookService::~FaxPhoneBookService() = default;

bool FaxPhoneBookService::HasSession(std::uint64_t conversation) const
{
    const auto it = m_sessions.find(conversation);
    return it != m_sessions.end() && it->second->volume;
}

// Returns the session with its table open, or null. The volume is stored only after it has opened
// and been positioned, so a failed attempt leaves a session without a table and the next item
// tries again.
FaxPhoneBookService::Session* FaxPhoneBookService::OpenSession(std::uint64_t conversation)
{
    std::unique_ptr<Session>& session = m_sessions[conversation];
    if (!session)
        session = std::make_unique<Session>();
    if (!session->volume) {
        auto volume = std::make_unique<ContactVol>();
        if (!volume->OpenFolder(GetLastFolder(PhoneBookSection()), ContactVol::kViewType))
            return nullptr;
        // First() also fails on an empty table, which is accepted. Only a failure while there are
        // records refuses the session.
        if (volume->First() != kDbOk && volume->GetRecordCount() > 0)
            return nullptr;
        session->volume = std::move(volume);
        session->base = 1;
        session->index = kPrimaryIndex;
    }
    return session.get();
}

std::optional<QByteArray> FaxPhoneBookService::AnswerRequest(std::uint64_t conversation, const QString& item)
{
    // Drops any earlier session, so the client begins with a fresh table, sort order and base. No
    // table is opened yet.
    if (Is(item, "PhoneBookAvailable")) {
        ForgetClient(conversation);
        return Text(QStringLiteral("Ready"));
    }
    // The two codes come from the settings and are answered before a session is opened, so they
    // work even when the contact folder cannot be opened.
    if (Is(item, "LAreaCode") || Is(item, "TYAPI-S Local Area Code"))
        return Text(GetCurAreaCode());
    if (Is(item, "LCountryCode") || Is(item, "TYAPI-S Local Country Code"))
        return Text(GetCountryCode());
    Session* session = OpenSession(conversation);
    if (!session)
        return std::nullopt;
    ContactVol& table = *session->volume;
    if (Is(item, "Total"))
        return Number(session->FromBase(table.GetRecordCount()));
    if (Is(item, "Index"))
        return Number(session->FromBase(table.GetSeqNo()));
    if (Is(item, "Inc")) {
        if (table.Next() != kDbOk)
            return std::nullopt;
        return Number(table.GetSeqNo());
    }
    // Everything below describes the current record, so when it cannot be read, as in an empty
    // table, these items get no answer.
    ContactRec contact(table);
    if (contact.Read() != kDbOk)
        return std::nullopt;
    if (Is(item, "EntireRecord"))
        return EntireRecord(contact);
    if (Is(item, "FULLNAME"))
        return Text(contact.GetName());
    if (Is(item, "COMPANY"))
        return Text(contact.GetString(FID_CONTACT_COMPANY));
    // An empty value is still an answer, unlike nullopt, which an unknown item gets.
    if (Is(item, "USERKEY1"))
        return QByteArray();
    // The caption and the dial string are joined by a marker: the caption Home with the dial
    // string 555 gives "Home [] 555".
    const auto phone = [&](int n) { return Text(contact.GetPhoneCaption(n) + QStringLiteral(" [] ") + DialOf(contact, n)); };
    if (Is(item, "PHONE1"))
        return phone(0);
    if (Is(item, "PHONE2"))
        return Text(QStringLiteral("FAX [] ") + FaxOf(contact));
    if (Is(item, "PHONE3"))
        return phone(3);
    if (Is(item, "PHONE4"))
        return phone(4);
    return std::nullopt;
}

bool FaxPhoneBookService::HandlePoke(std::uint64_t conversation, const QString& item, const QString& value)
{
    // Unknown items, and a StartSearch whose value does not begin with P, are refused before
    // OpenSession, so they never open a table.
    const bool bKnown = Is(item, "StartSearch") || Is(item, "Sort1") || Is(item, "Seek") || Is(item, "EndSearch")
                        || Is(item, "SetIndex");
    if (!bKnown)
        return false;
    if (Is(item, "StartSearch") && !value.startsWith(QLatin1Char('P'), Qt::CaseInsensitive))
        return false;
    Session* session = OpenSession(conversation);
    if (!session)
        return false;
    ContactVol& table = *session->volume;
    if (Is(item, "Sort1")) {
        const std::uint16_t index = value.compare(QLatin1String("Company"), Qt::CaseInsensitive) == 0 ? kCompanyIndex
                                                                                                     : kPrimaryIndex;
        // Asking for the order already in use changes nothing and keeps the base. After a real
        // switch the old base would point at another record, so it returns to 1; a failed switch
        // leaves both values alone.
        if (index != session->index) {
            if (table.SwitchToIndex(index) != kDbOk)
                return false;
            session->index = index;
            session->base = 1;
        }
        return true;
    }
    if (Is(item, "Seek")) {
        // Acknowledged whether a record was found or not; the Company index searches Company.
        if (value.isEmpty())
            (void)table.First();
        else
            (void)table.SeekTextMatch(session->index == kCompanyIndex ? FID_CONTACT_COMPANY : FID_CONTACT_LAST_NAME,
                                      value, false, false, false, EQ);
        return true;
    }
    if (Is(item, "EndSearch")) {
        // The record found becomes position 1 for the client's later requests.
        session->base = table.GetSeqNo();
        return true;
    }
    if (Is(item, "SetIndex")) {
        bool bNumber = false;
        const std::int32_t n = value.trimmed().toInt(&bNumber);
        // Turns a client position back into a record number, the reverse of FromBase: with base 5,
        // position 1 is record 5 and position 3 is record 7. Text that is not a number is refused
        // without moving.
        return bNumber && table.GoToSeqNo(session->base + n - 1) == kDbOk;
    }
    return true;   // StartSearch: the session is open
}

void FaxPhoneBookService::ForgetClient(std::uint64_t conversation)
{
    const auto it = m_sessions.find(conversation);
    if (it == m_sessions.end())
        return;
    if (it->second->volume)
        (void)it->second->volume->Close();
    m_sessions.erase(it);
}

void FaxPhoneBookService::EndAllSessions()
{
    // ForgetClient erases the entry, so the loop takes the first one anew each time instead of
    // holding an iterator. The key is passed by value and outlives the entry.
    while (!m_sessions.empty())
        ForgetClient(m_sessions.begin()->first);
}
