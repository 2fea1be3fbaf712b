/*
 * Supplies the Reminders window with its table, its nouns and its row descriptions. The
 * constructor creates the AlertsVol, picks a start sort from the saved setting and attaches both.
 */
#include "modules/reminders/list/AlertsDoc.h"

#include "modules/reminders/AlertsRec.h"
#include "modules/reminders/AlertsVol.h"
#include "util/Profile.h"
#include "util/ResString.h"

namespace {

// The built-in English text stands in when the resource is absent.
QString Text(unsigned id, const char* fallback)
{
    return HasResString(id) ? LoadResString(id) : QString::fromUtf8(fallback);
}

}  // namespace

AlertsDoc::AlertsDoc()
{
    std::unique_ptr<Volume> table = CreateVolume();
    const int saved = GetIniInt(GetIniSection(), QStringLiteral("LastSort"), 0);
    // The range test comes before the cast, which would otherwise wrap: 65540 would turn into sort
    // 4. A saved 12 passes the range but is refused by IsSortAllowed, so it also ends as 0.
    const auto sort = static_cast<std::uint16_t>(saved < 0 || saved > 0xFFFF ? 0 : saved);
    // A table that does not open has been reported; the view then refuses to be made.
    (void)AttachVolume(std::move(table), IsSortAllowed(sort) ? sort : 0);
}

bool AlertsDoc::IsSortAllowed(std::uint16_t n) { return n != 4 && !(n >= 12 && n <= 255); }

std::uint16_t AlertsDoc::GetRecordType() { return AlertsVol::kViewType; }
QString AlertsDoc::GetNounSingular() { return Text(4633, "reminder"); }
QString AlertsDoc::GetNounSingularCap() { return Text(4634, "Reminder"); }
QString AlertsDoc::GetNounPlural() { return Text(4635, "reminders"); }
QString AlertsDoc::GetNounPluralCap() { return Text(4636, "Reminders"); }

QString AlertsDoc::GetRecordDescription(Record& record)
{
    auto* table = dynamic_cast<AlertsVol*>(record.GetVolume());
    if (!table)
        return QString();
    // The generic record is copied into a typed row to reach the message text.
    AlertsRec row(*table);
    row.Assign(record);
    return row.GetMessageText();
}

std::unique_ptr<Volume> AlertsDoc::CreateVolume() { return std::make_unique<AlertsVol>(GetAlertsTableName()); }
