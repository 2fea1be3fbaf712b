#pragma once
// A record of the LAYOUT table with its fields as the layout needs them.
#include "browser/layout/ColumnInfo.h"
#include "db/Record.h"
#include "framework/paint/FontDesc.h"

#include <QByteArray>

#include <cstdint>
#include <vector>

class LayoutVol;

class LayoutRec : public Record {
public:
    explicit LayoutRec(LayoutVol& volume);

    std::int16_t GetViewType() const;
    void SetViewType(std::int16_t viewType);
    QString GetName() const;
    void SetName(const QString& name);
    std::int16_t GetNumColumns() const;
    FontDesc GetCellFont() const;
    void SetCellFont(const FontDesc& font);
    FontDesc GetHeaderFont() const;
    void SetHeaderFont(const FontDesc& font);
    // Writes 0; nothing reads the flag.
    void SetEnumAsText();

    // The column BLOB as stored (the record must be the table's current one).
    QByteArray ReadColumnBytes();
    // Writes count x 140 bytes to the BLOB and the count to field 15.
    [[nodiscard]] DbResult WriteColumns(const std::vector<ColumnInfo>& columns);

private:
    FontDesc GetFont(std::uint16_t firstField) const;
    void SetFont(std::uint16_t firstField, const FontDesc& font);
};
