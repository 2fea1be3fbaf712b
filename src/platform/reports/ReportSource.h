#pragma once
// The rows a report runs over, as the renderer asks for them: fields bound
// by name once, then row after row. The caller (the browser) answers from
// the records of a view; a blank value is an empty text, never a default.
#include <QString>

#include <optional>

class ReportSource {
public:
    virtual ~ReportSource() = default;
    // The field's index for Text and Number; -1 when the rows have no such field.
    virtual int BindField(const QString& name) = 0;
    // Moves to the next row (the first on the first call); false after the last.
    virtual bool NextRow() = 0;
    // The field's text as shown to the user.
    virtual QString Text(int field) = 0;
    // The field's numeric value for sums; none when it has none or is blank.
    virtual std::optional<double> Number(int field) = 0;
};
