#pragma once
// The rows of a table as a report sees them: every record from the first in
// the table's current order, fields bound by their names. Texts are the
// fields' display texts; a blank field is an empty text (a blank date is not
// today), a memo its text, binary, OLE and graphic fields nothing.
#include "platform/reports/ReportSource.h"

#include <cstdint>
#include <vector>

class Volume;

class ReportRecordSource : public ReportSource {
public:
    // The table must be open; it is read from its first record.
    explicit ReportRecordSource(Volume& table) : m_table(table) {}

    // By the field's name, else by its display name.
    int BindField(const QString& name) override;
    bool NextRow() override;
    QString Text(int field) override;
    std::optional<double> Number(int field) override;

private:
    Volume& m_table;
    bool m_started = false;
};
