#pragma once
// What a column's cells hold and how they are edited: the cell types of the
// grid control (static text, edit, number, integer, date or time, picture).
#include <Qt>
#include <QString>

#include <cstdint>

enum class GridCellKind : std::uint8_t { Static, Edit, Number, Integer, DateTime, Picture };

struct GridCellType {
    GridCellKind kind = GridCellKind::Static;
    Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter;
    int maxLength = 0;          // edit: characters, 0 no limit
    double minimum = 0.0;       // number and integer
    double maximum = 0.0;
    int decimals = 2;           // number
    bool bCurrency = false;     // number
    QString format;             // date or time picture

    bool IsEditable() const { return kind != GridCellKind::Static && kind != GridCellKind::Picture; }
    bool IsNumeric() const { return kind == GridCellKind::Number || kind == GridCellKind::Integer; }
};
