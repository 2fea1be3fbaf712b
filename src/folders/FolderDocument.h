#pragma once
// What the folder dialogs ask the document of the window they serve (the
// record browser's documents implement it): the kind, its nouns and the
// tests of its table files.
#include "folders/FolderPoolVol.h"
#include "platform/dbengine/DbTypes.h"

#include <QString>

#include <cstdint>
#include <vector>

class FolderDocument : public FolderDeleteCheck {
public:
    // The same answer as TableDoc::GetRecordType: a module document is both.
    virtual std::uint16_t GetRecordType() = 0;
    virtual QString GetFolderNoun() = 0;    // "Phone Book"
    virtual QString GetFoldersNoun() = 0;   // "Phone Books"
    virtual int GetMaxFileNameLength() { return 255; }
    // Whether a table of these fields holds this kind's records.
    virtual bool IsValidFolderTable(const std::vector<DbFieldDesc>& fields) = 0;
    virtual bool CanRenameFolderFile(const QString& oldPath, const QString& newPath) { return true; }
    // Whether another window of the module shows the table (full path).
    virtual bool IsTableOpenElsewhere(const QString& path) { return false; }
    bool CanDeleteFolder(FolderVol&) override { return true; }
};
