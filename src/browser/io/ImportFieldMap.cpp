/*
 * Pairs the fields of a view with the columns of an import file. The constructor takes the fields,
 * ReadHeader or ApplyFilter supplies the columns, SetMapping changes single pairs, and Mapping or
 * ToFilter hands the pairs on. Column numbers count from 1, and 0 means unmapped, in the items as
 * in the filters.
 */
#include "browser/io/ImportFieldMap.h"

#include "util/ResString.h"

#include <QFile>

#include <algorithm>

namespace {

// "(No Matching Field)"
constexpr unsigned kNoMatchingFieldId = 12965;

} // namespace

ImportFieldMap::ImportFieldMap(std::vector<Item> items) : m_items(std::move(items))
{
    // No columns are known yet, so numbers that came with the items are dropped.
    for (Item& item : m_items)
        item.column = 0;
}

ImportFieldMap::LoadResult ImportFieldMap::ReadHeader(const QString& path, const DelimitedReader::Options& options)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return LoadResult::CannotOpen;
    // The first record may run over several lines; a megabyte holds any header.
    const QByteArray head = file.read(1 << 20);
    DelimitedReader reader(head, options);
    std::vector<QString> fields;
    if (reader.Next(fields) != DelimitedReader::Status::Record)
        return LoadResult::Unreadable;
    if (fields.size() == 1 && fields.front().isEmpty())
        return LoadResult::NoColumns;
    // The failures have returned by now, so a file that cannot be used leaves the old columns and
    // pairs in place.
    m_columns.clear();
    // An empty name keeps its place in the list, so that column numbers match positions: after "a"
    // and an empty name, "c" is still column 3.
    for (QString& name : fields)
        m_columns.push_back(name.isEmpty() ? QStringLiteral("Blank") : name.left(ImportFilter::kMaxColumnName));
    for (Item& item : m_items)
        item.column = 0;
    return LoadResult::Ok;
}

bool ImportFieldMap::ApplyFilter(const ImportFilter& filter)
{
    if (filter.mapping.size() > m_items.size())
        return false;
    // Item indexes are collected first and applied only once no entry has failed. A column equal
    // to the number of columns is valid, since counting starts at 1.
    std::vector<std::size_t> targets;
    for (const ImportFilter::Mapping& entry : filter.mapping) {
        const auto it = std::find_if(m_items.begin(), m_items.end(), [&](const Item& i) { return i.field == entry.field; });
        if (it == m_items.end() || entry.column > filter.columns.size())
            return false;
        targets.push_back(static_cast<std::size_t>(it - m_items.begin()));
    }
    m_columns = filter.columns;
    for (std::size_t j = 0; j < targets.size(); ++j)
        m_items[targets[j]].column = filter.mapping[j].column;
    return true;
}

ImportFilter ImportFieldMap::ToFilter(const QString& app, const QString& description, std::uint16_t recordType) const
{
    ImportFilter filter;
    filter.application = app;
    filter.description = description;
    filter.recordType = recordType;
    filter.columns = m_columns;
    // Unmapped fields are included with column 0, so applying the filter later clears their pairs.
    for (const Item& item : m_items)
        filter.mapping.push_back({item.field, item.column});
    return filter;
}

void ImportFieldMap::SetMapping(std::size_t item, int column)
{
    if (item >= m_items.size())
        return;
    // With 3 columns, 1 to 3 are kept, while 4 and -1 become 0.
    m_items[item].column = column <= 0 || column > static_cast<int>(m_columns.size())
                               ? 0 : static_cast<std::uint16_t>(column);
}

bool ImportFieldMap::HasMappedField() const
{
    return std::any_of(m_items.begin(), m_items.end(), [](const Item& i) { return i.column != 0; });
}

QString ImportFieldMap::ItemText(std::size_t item) const
{
    // An index out of range throws here, whereas SetMapping ignores it.
    const Item& i = m_items.at(item);
    if (i.column == 0)
        return i.name + QLatin1Char('\t') + QLatin1Char(' ') + LoadResString(kNoMatchingFieldId);
    return i.name + QLatin1Char('\t') + QLatin1String(" <-- ") + m_columns[i.column - 1];
}

std::vector<ImportFilter::Mapping> ImportFieldMap::Mapping() const
{
    std::vector<ImportFilter::Mapping> pairs;
    // Unlike ToFilter, this leaves out the unmapped fields.
    for (const Item& item : m_items)
        if (item.column != 0)
            pairs.push_back({item.field, item.column});
    return pairs;
}
