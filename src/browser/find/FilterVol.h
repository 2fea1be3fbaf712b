#pragma once
// The FILTER table: every table's named row filters, one record per filter,
// its expressions in a memo (RowFilter's stored form). Filters belong to a
// table by its file name ("CONTACT.DB"), so every view of that table offers
// them. Primary key: table, name, uid.
#include "db/Volume.h"
#include "util/Seam.h"

#include <cstdint>

class FilterVol : public Volume {
public:
    enum Field : std::uint16_t { kTable = 1, kName, kUid, kExpressions };
    static constexpr int kMaxName = 63;

    // An empty name: "FILTER" in the data directory.
    explicit FilterVol(const QString& name = QString());

    QString GetDefaultName() override;
    bool Create() override;
    bool CreateIndexes(bool bOnlyMissing) override;
    bool IsValidTable() override;
};

// "FILTER"
QString GetFilterTableName();
// The one FILTER volume of the run (opened by the start-up, or here when
// the start-up left it for later: db/SharedTableDemand.h):
// the program's services' (Seam<FilterVol>), else one made on first use.
FilterVol& GetFilterVol();
template <> FilterVol& Seam<FilterVol>::Default();
