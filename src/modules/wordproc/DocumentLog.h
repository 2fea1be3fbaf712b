#pragma once
// Where the word processor enters a document's information: the Document
// Manager's table (Seam<DocumentLog>). The word processor knows only this;
// the document module registers the table behind it. The default keeps
// nothing and knows no document.
#include "util/Seam.h"

#include <QDate>
#include <QString>

#include <optional>

struct DocumentLogEntry {
    QString path;          // the document's full path
    QString description;   // the summary's title
    // Unset when only the title is entered: the row's other fields stay.
    std::optional<QDate> userDate;     // the creation date
    std::optional<QString> userText;   // subject
    std::optional<QString> userList1;  // keywords
    std::optional<QString> userList2;  // author
    std::optional<QString> notes;      // comment
};

class DocumentLog {
public:
    virtual ~DocumentLog() = default;
    // Adds the row for the file or updates the one there; false when the
    // table could not be opened or written (its layer has said why).
    virtual bool AddOrUpdate(const DocumentLogEntry& entry) = 0;
    // The Description of the file's row; none when there is no row.
    virtual std::optional<QString> DescriptionOf(const QString& path) = 0;
};

template <> DocumentLog& Seam<DocumentLog>::Default();
