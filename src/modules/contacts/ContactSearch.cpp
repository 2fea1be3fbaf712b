/*
 * Turns the row numbers of one search into unique ids by moving the table to each row in turn; a
 * single failure discards the whole list.
 */
#include "modules/contacts/ContactSearch.h"

#include "db/Volume.h"
#include "modules/contacts/ContactFields.h"

#include <QString>

std::optional<std::vector<std::int32_t>> FindContactsByCompany(Volume& table, const QString& part)
{
    if (!table.IsOpen())
        return std::nullopt;
    std::vector<std::int32_t> rows;
    if (table.FindAllMatches(FID_CONTACT_COMPANY, part, true, rows) != kDbOk)
        return std::nullopt;
    std::vector<std::int32_t> uids;
    uids.reserve(rows.size());
    for (const std::int32_t row : rows) {
        if (table.GoToSeqNo(row) != kDbOk)
            return std::nullopt;
        // A uid of 0 counts as a failed read, so the caller gets no partial list.
        const std::int32_t uid = table.ReadCurrentUid();
        if (uid == 0)
            return std::nullopt;
        uids.push_back(uid);
    }
    return uids;
}
