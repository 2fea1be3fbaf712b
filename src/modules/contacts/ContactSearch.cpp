#include "modules/contacts/ContactSearch.h"

#include "db/Volume.h"
#include "modules/contacts/ContactFields.h"

#include <QString>

std::optional<std::vector<std::int32_t>> FindContactsByCompany(Volume& table, const QString& part)
{
    if (!table.IsOpen())
        return std::nullopt;
    std::vector<std::int32_t> uids;
    Record& record = table.GetRecord();
    for (int r = table.FindMatch(FID_CONTACT_COMPANY, part, false, true);;
         r = table.FindMatch(FID_CONTACT_COMPANY, part, true, true)) {
        if (r == kDbErrRecNotFound)
            return uids;
        if (r != kDbOk || record.Read() != kDbOk)
            return std::nullopt;
        uids.push_back(record.GetUid());
    }
}
