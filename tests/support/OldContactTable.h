#pragma once
// An old phone-book table as the previous version left it: the first 60 of
// today's 80 contact fields, one record per last name, unique ids from 100
// on. Used by the conversion's tests and its benchmark.
#include "db/Record.h"
#include "db/Volume.h"
#include "modules/contacts/ContactFields.h"
#include "platform/dbengine/DbSession.h"

#include <QString>
#include <QStringList>

#include <cstddef>
#include <cstdint>
#include <vector>

inline constexpr std::size_t kOldContactFieldCount = 60;

// currentFields: today's contact fields in table order. False when the table
// could not be made or a record not written.
inline bool WriteOldContactTable(const QString& path, const std::vector<DbFieldDesc>& currentFields,
                                 const QStringList& lastNames)
{
    if (currentFields.size() < kOldContactFieldCount)
        return false;
    const std::vector<DbFieldDesc> old(currentFields.begin(),
                                       currentFields.begin() + static_cast<std::ptrdiff_t>(kOldContactFieldCount));
    if (GetDbHandle().CreateTable(path + GetTableExtension(), old) != kDbOk)
        return false;
    Volume table(path);
    if (!table.Open() || table.BeginTransaction() != kDbOk)
        return false;
    bool bWritten = true;
    for (qsizetype i = 0; bWritten && i < lastNames.size(); ++i) {
        Record& rec = table.GetRecord();
        rec.Init();
        bWritten = rec.SetString(FID_CONTACT_LAST_NAME, lastNames[i]) == kDbOk
                   && rec.SetLong(FID_CONTACT_UID, 100 + static_cast<std::int32_t>(i)) == kDbOk
                   && rec.Insert(false) == 0;
    }
    bWritten = table.CommitTransaction() == kDbOk && bWritten;
    return table.Close() == kDbOk && bWritten;
}
