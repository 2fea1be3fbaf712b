#pragma once
// The formatters of the TODOS table: Priority and the shown Status as texts
// with bitmaps. A Priority outside 0-2 is no choice: it shows as "Unknown"
// (a value above 2 as Low), never an index past the texts.
#include "db/formatters/EnumFldFmtr.h"

class TodosPriorityFmtr final : public EnumFldFmtr {
public:
    static constexpr unsigned kFirstId = 4827;   // "High", "Medium", "Low"
    TodosPriorityFmtr();
    int GetValue(Record& record, std::uint16_t uField) const override;
};

class TodosStatusFmtr final : public EnumFldFmtr {
public:
    static constexpr unsigned kFirstId = 4830;   // "Overdue", "Pending", "Completed"
    TodosStatusFmtr();
    // The shown status on today's date (the clock seam); asked for field 5 only.
    int GetValue(Record& record, std::uint16_t uField) const override;
    void AddFieldsRead(std::uint16_t uField, DbFieldSet& fields) const override;
};
