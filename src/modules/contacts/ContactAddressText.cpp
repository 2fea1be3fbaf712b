/*
 * Builds a contact's letter block by appending to the caller's text, so blocks of several contacts
 * can follow each other in one string. Empty fields drop out through AppendLine, while the city
 * line and the salutation are put together by hand.
 */
#include "modules/contacts/ContactAddressText.h"

#include "db/Record.h"
#include "modules/contacts/ContactFields.h"
#include "modules/contacts/ContactRec.h"
#include "modules/contacts/ContactSettings.h"

namespace {

const QString kLineEnd = QStringLiteral("\r\n");

void AppendLine(QString& text, const QString& line)
{
    if (!line.isEmpty())
        text += line + kLineEnd;
}

}  // namespace

void AppendContactText(QString& text, const Record& contact, bool bSalutation)
{
    const auto field = [&](std::uint16_t f) { return contact.GetString(f); };
    const QString fullName = BuildContactFullName(contact);
    if (!fullName.isEmpty()) {
        AppendLine(text, fullName);
        // The position is written only under a name; a contact with just a company gets none,
        // whatever the setting says.
        if (GetIncludePosition())
            AppendLine(text, field(FID_CONTACT_POSITION));
    }
    AppendLine(text, field(FID_CONTACT_COMPANY));
    AppendLine(text, field(FID_CONTACT_WORK_STREET1));
    AppendLine(text, field(FID_CONTACT_WORK_STREET2));
    // State and zip code hang on the city: "Boston", "MA" and "02110" give "Boston, MA 02110", and
    // without a city neither is written.
    if (const QString city = field(FID_CONTACT_WORK_CITY); !city.isEmpty()) {
        QString line = city;
        const QString state = field(FID_CONTACT_WORK_STATE);
        const QString zip = field(FID_CONTACT_WORK_ZIP);
        if (!state.isEmpty() || !zip.isEmpty())
            line += QStringLiteral(", ") + state + QLatin1Char(' ') + zip;
        text += line + kLineEnd;
    }
    AppendLine(text, field(FID_CONTACT_WORK_COUNTRY));
    if (!bSalutation || !GetIncludeSalutation())
        return;
    const bool bTitle = GetIncludeTitle();
    const QString last = field(FID_CONTACT_LAST_NAME);
    const QString first = field(FID_CONTACT_FIRST_NAME);
    // With the title setting on, the greeting needs a last name ("Mr. Smith"), otherwise a first
    // name ("John").
    if (bTitle ? !last.isEmpty() : !first.isEmpty()) {
        const QString whom = bTitle ? field(FID_CONTACT_TITLE) + QLatin1Char(' ') + last : first;
        text += kLineEnd + kLineEnd + GetSalutationText() + QLatin1Char(' ') + whom + GetSalutationEnd() + kLineEnd
                + kLineEnd;
    }
    text += kLineEnd;
}
