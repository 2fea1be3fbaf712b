#pragma once
// A field formatter: turns a field's value into its display text and tells
// its display width, kind and bitmap, and whether the field can be sorted.
// One class per kind of display; shared instances serve the ordinary kinds
// (SharedFormatters.h) and table classes set their own on their fields.
#include "platform/dbengine/DbFieldSet.h"

#include <QString>

#include <cstdint>

class Record;

class FieldFmtr {
public:
    virtual ~FieldFmtr() = default;

    // The display text, at most size - 1 characters.
    virtual QString GetTextBuf(Record& record, std::uint16_t uField, int size) const;
    virtual QString GetText(Record& record, std::uint16_t uField) const = 0;
    // The display width the formatter imposes; 0 keeps the field's.
    virtual std::uint16_t GetWidth() const { return 0; }
    virtual std::uint16_t GetKind() const = 0;
    virtual bool HasBitmap() const { return false; }
    virtual unsigned GetBitmapId(Record&, std::uint16_t) const { return 0; }
    // Left out of the column and field lists.
    virtual bool IsExcluded() const { return false; }
    virtual bool IsSortable() const { return true; }
    // Adds the fields the text and bitmap of uField read to the set, so that
    // a reader of a few fields (a grid's rows) reads those alone. A field
    // read without being named here is still right, at the cost of reading
    // the rest of the record for it.
    virtual void AddFieldsRead(std::uint16_t uField, DbFieldSet& fields) const { fields.Add(uField); }
};
