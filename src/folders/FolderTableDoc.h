#pragma once
// The document of a module whose tables are folders (the Phone Book, the
// calendars, the to-do lists): a TableDoc that answers the folder dialogs
// from what the document already knows, its nouns and its windows' tables.
#include "browser/view/TableDoc.h"
#include "folders/FolderDocument.h"

class FolderTableDoc : public TableDoc, public FolderDocument {
public:
    std::uint16_t GetRecordType() override = 0;
    QString GetFolderNoun() override;    // the text of GetFolderNounId
    QString GetFoldersNoun() override;   // the text of GetFoldersNounId
    // Whether another open document's table is the file at path.
    bool IsTableOpenElsewhere(const QString& path) override;

protected:
    // Attaches the document's default table, opened as AttachVolume opens it
    // (a missing table made, a bad one told), or closed when it opened whole
    // in this process, its file is unchanged since and its counter file is
    // there: the frame's folder open then opens the table the window shows.
    // False when the open failed.
    [[nodiscard]] bool AttachDefaultVolume(std::unique_ptr<Volume> volume);
};
