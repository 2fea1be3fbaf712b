/*
 * Builds the field choices as plain data first and puts them into a list widget in a separate
 * step. BuildFieldPicks decides which fields are offered, their order and their marks;
 * FillFieldPickList shows them with the field number as item data, which SelectedPickField reads
 * back. Field numbers start at 1, which leaves 0 free to mean no selection.
 */
#include "browser/layout/FieldPickList.h"

#include "browser/layout/Layout.h"
#include "db/DbProgress.h"
#include "db/FieldDesc.h"
#include "db/Volume.h"
#include "db/formatters/EnumFldFmtr.h"

#include <QListWidget>

#include <algorithm>

namespace {

// The hidden mode, as the table layer sees it for the "_" fields.
bool IsHiddenMode() { return Seam<DbProgress>::Get().IsInternalMode(); }

bool Offered(FieldDesc& f, FieldPickRule rule, bool bHidden)
{
    // The hidden mode comes before the rule, so BLOB and excluded fields are offered there even
    // for an update.
    if (bHidden)
        return true;
    if (!IsVisibleFieldName(f.GetName()))
        return false;
    if (rule == FieldPickRule::kFind)
        return true;
    return !f.IsBlob() && !f.IsExcluded();
}

}  // namespace

std::vector<FieldPick> BuildFieldPicks(Volume& table, Layout& layout, FieldPickRule rule)
{
    const bool bHidden = IsHiddenMode();
    std::vector<FieldPick> picks;
    // Indexed by field number, hence the extra slot: 5 fields need indexes 0 to 5, with 0 unused.
    std::vector<bool> listed(table.NumFields() + 1u, false);
    for (int c = 0; c < layout.NumCols(); ++c) {
        const auto field = static_cast<std::uint16_t>(layout.ColumnAt(c).field);
        // The range test must come before the lookup in listed and before GetField's result is
        // dereferenced; a column on a field number outside the table is skipped.
        if (field < 1 || field > table.NumFields() || listed[field])
            continue;
        FieldDesc& f = *table.GetField(field);
        if (!Offered(f, rule, bHidden))
            continue;
        listed[field] = true;
        picks.push_back({field, QStringLiteral("*") + f.GetDisplayName()});
    }
    for (std::uint16_t field = 1; field <= table.NumFields(); ++field) {
        FieldDesc& f = *table.GetField(field);
        if (listed[field] || !Offered(f, rule, bHidden))
            continue;
        listed[field] = true;
        picks.push_back({field, f.GetDisplayName()});
    }
    if (rule == FieldPickRule::kFind) {
        // A secondary index's first key field can be searched through it.
        std::vector<DbIndexDesc> indexes;
        if (table.GetIndexes(indexes) == kDbOk) {
            for (const DbIndexDesc& index : indexes) {
                if (index.primary || index.fields.empty())
                    continue;
                // The mark goes before a star, so "*Name" becomes "#*Name". Two indexes that start
                // with the same field would mark it twice without the startsWith test. When
                // GetIndexes fails, the picks are returned unmarked.
                for (FieldPick& pick : picks)
                    if (pick.field == index.fields.front() && !pick.text.startsWith(QLatin1Char('#')))
                        pick.text.prepend(QLatin1Char('#'));
            }
        }
    }
    return picks;
}

void FillFieldPickList(QListWidget& list, const std::vector<FieldPick>& picks, std::uint16_t selectField)
{
    list.clear();
    int select = 0;
    for (const FieldPick& pick : picks) {
        auto* item = new QListWidgetItem(pick.text, &list);
        item->setData(Qt::UserRole, pick.field);
        // The item's constructor has already added it to the list, so its row is count - 1. This
        // holds as long as the list does not sort its items.
        if (pick.field == selectField)
            select = list.count() - 1;
    }
    if (list.count() > 0)
        list.setCurrentRow(select);
}

std::uint16_t SelectedPickField(const QListWidget& list)
{
    const QListWidgetItem* item = list.currentItem();
    return item ? static_cast<std::uint16_t>(item->data(Qt::UserRole).toUInt()) : 0;
}

QStringList FieldChoiceTexts(Volume& table, std::uint16_t field)
{
    QStringList texts;
    if (field < 1 || field > table.NumFields())
        return texts;
    // The cast gives null for a formatter of another type, which is how a field without choices
    // ends up with an empty list.
    const auto* choices = dynamic_cast<const EnumFldFmtr*>(&table.GetField(field)->GetActiveFmtr());
    if (!choices)
        return texts;
    for (int i = 0; i < choices->GetCount(); ++i)
        texts << choices->GetChoiceText(i);
    return texts;
}
