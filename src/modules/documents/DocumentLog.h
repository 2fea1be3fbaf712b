#pragma once
// Entering a document in the Document Manager from elsewhere in the program
// (the word processor's document information): the row of the file is
// added, or the one there updated, by its file name as the file system
// spells it.
#include "util/Date.h"

#include <QString>

#include <optional>

struct DocumentEntry {
    QString fileName = QString();   // the full path
    // The fields to write; those left empty keep what a stored row holds.
    std::optional<QString> description = std::nullopt;
    std::optional<Date> userDate = std::nullopt;
    std::optional<QString> userText = std::nullopt;
    std::optional<QString> userList1 = std::nullopt;
    std::optional<QString> userList2 = std::nullopt;
    std::optional<QString> notes = std::nullopt;
};

// Adds or updates the row on the default FILEMGT table (a new row with the
// duplicate test); a new row without a User List 2 takes the user's name
// while the fourth label is the author label. Every Document Manager window
// then re-reads. False when the table does not open, the name is longer than
// the table keeps (after the message), or the write failed (the table layer
// has shown why).
bool LogDocument(const DocumentEntry& entry);
// The Description of the file's row; empty when it has none or none is logged.
QString FindDocumentDescription(const QString& fileName);
