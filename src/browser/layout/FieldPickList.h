#pragma once
// The field list of the Find, Global Update and Define Filter dialogs: the
// layout's columns first, each as "*" and the field's display name, then the
// table's other fields by display name. Which fields it holds depends on the
// dialog (FieldPickRule); outside the hidden mode the "_" fields are left out.
#include <QString>

#include <cstdint>
#include <vector>

class Layout;
class QListWidget;
class Volume;

enum class FieldPickRule {
    kFind,      // every field but the hidden ones (BLOB fields too); "#" marks index-led fields
    kUpdate,    // only shown, non-BLOB, not excluded fields (every field in the hidden mode)
};

struct FieldPick {
    std::uint16_t field = 0;
    QString text;
};

std::vector<FieldPick> BuildFieldPicks(Volume& table, Layout& layout, FieldPickRule rule);
// Fills the list (item data: the field number) and selects the field's item,
// else the first.
void FillFieldPickList(QListWidget& list, const std::vector<FieldPick>& picks, std::uint16_t selectField);
// The field of the list's selected item; 0 when none.
std::uint16_t SelectedPickField(const QListWidget& list);
// Whether the field takes one of a list of choices (a choice or logical
// field): then its choices' texts, else empty.
QStringList FieldChoiceTexts(Volume& table, std::uint16_t field);
