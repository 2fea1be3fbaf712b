#pragma once
// What the Map Import Fields dialog shows and changes: the view's fields,
// each paired with an import column or with none, and the import columns
// named by the file's first line or by an import filter. The dialog lists
// ItemText for each field and "(No Matching Field)" before the columns.
#include "browser/io/ImportFilter.h"
#include "util/DelimitedReader.h"

#include <QString>

#include <cstdint>
#include <vector>

class ImportFieldMap {
public:
    struct Item {
        std::uint16_t field = 0;
        QString name;  // the field's display name
        std::uint16_t column = 0;
    };
    enum class LoadResult { Ok, CannotOpen, Unreadable, NoColumns };

    // The view's fields in field order, none mapped.
    explicit ImportFieldMap(std::vector<Item> items);

    // The columns from the first record of the file (an empty column is
    // named "Blank"); every field becomes unmapped.
    LoadResult ReadHeader(const QString& path, const DelimitedReader::Options& options);
    // The columns and pairs of a filter. False, changing nothing, when the
    // filter has more entries than the view has fields or names a field
    // the view does not list; fields it does not name keep their pairs.
    [[nodiscard]] bool ApplyFilter(const ImportFilter& filter);
    // The current pairs as a filter.
    ImportFilter ToFilter(const QString& app, const QString& description, std::uint16_t recordType) const;

    // Pairs the item with the column (0 or less: none).
    void SetMapping(std::size_t item, int column);
    bool HasMappedField() const;
    // The field's name, a TAB, then " <-- " and the column's name, or a
    // blank and "(No Matching Field)".
    QString ItemText(std::size_t item) const;

    const std::vector<Item>& Items() const { return m_items; }
    const std::vector<QString>& Columns() const { return m_columns; }
    // The pairs for the import.
    std::vector<ImportFilter::Mapping> Mapping() const;

private:
    std::vector<Item> m_items;
    std::vector<QString> m_columns;
};
