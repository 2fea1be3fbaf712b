#pragma once
// The LAYOUT table: every user's named column layouts of every view type,
// one record per layout, its columns a BLOB of 140-byte column records.
// Primary key: view type, name, uid; a secondary index on the uid.
#include "db/Volume.h"
#include "util/Seam.h"

#include <cstdint>

class LayoutVol : public Volume {
public:
    enum Field : std::uint16_t {
        kViewType = 1, kName, kUid, kEnumAsText, kCellFontName, kCellPointSize, kCellBold, kCellItalic,
        kCellColor, kHeaderFontName, kHeaderPointSize, kHeaderBold, kHeaderItalic, kHeaderColor,
        kNumColumns, kColumnInfo,
    };

    // An empty name: "LAYOUT" in the data directory.
    explicit LayoutVol(const QString& name = QString());

    QString GetDefaultName() override;
    bool Create() override;
    bool CreateIndexes(bool bOnlyMissing) override;
    // 16 fields and field 3 named "_Uid"; else message 16914 with "Layout".
    bool IsValidTable() override;
};

// "LAYOUT"
QString GetLayoutTableName();
// The one LAYOUT volume of the run (opened by the start-up, or here when
// the start-up left it for later: db/SharedTableDemand.h): the program's
// services' (Seam<LayoutVol>), else one made on first use.
LayoutVol& GetLayoutVol();
template <> LayoutVol& Seam<LayoutVol>::Default();
