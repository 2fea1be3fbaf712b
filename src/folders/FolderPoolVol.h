#pragma once
// The folder pool: the LISTMAN table, one record per folder of every kind
// (view types 0, 1, 3 and 4), and the functions that find, name and delete
// folders. Every user opens its own short-lived FolderPoolVol.
//
// A folder's "File Name" is outside input (LISTMAN is shared and can be
// imported): it is used only when it names a plain .DB file inside the data
// directory (ResolveFolderFile); anything else is refused before a table is
// created, renamed or deleted.
#include "db/Volume.h"

#include <QString>

#include <cstdint>
#include <map>
#include <optional>

class FolderPoolRec;
class FolderVol;

class FolderPoolVol : public Volume {
public:
    enum Field : std::uint16_t {
        kViewType = 1, kParentUid, kName, kUid, kFileName, kIsOpen, kLastKey,
        kUseDefaultLabels = 22, kFirstUserLabel = 23, kUserName = 52,
    };
    static constexpr int kNameLength = 35;
    static constexpr int kFileNameLength = 128;

    // An empty name: "LISTMAN" in the data directory.
    explicit FolderPoolVol(const QString& name = QString());

    // When [Preferences] DeleteFolderFiles is set, the folder's table and its
    // companions go first; the record stays when they cannot be deleted.
    DbResult DeleteRecord() override;
    // 52 fields and field 4 named "_Uid"; else message 16914 with "FolderPool".
    bool IsValidTable() override;
    QString GetDefaultName() override;
    bool Create() override;
    bool CreateIndexes(bool bOnlyMissing) override;

    // Remembers where a folder just read lies in the primary order (its
    // kind, parent, name and uid), so that FindFolder reaches it by one keyed
    // read: a search by uid switches to the uid's index and back, which costs
    // more than the read. The notes live as long as this open table.
    void NoteFolderKey(const Record& folder);
    // FindUid's answer: 0 on the folder (not read). A noted key is tried
    // first on the primary index; a folder renamed or moved since it was
    // noted is sought by its uid.
    int FindFolder(std::int32_t uid);

private:
    struct FolderKey {
        std::int16_t viewType = 0;
        std::optional<std::int32_t> parentUid;   // blank in every folder made so far
        QString name;
    };
    std::map<std::int32_t, FolderKey> m_noted;
};

// The document asked before a folder's files are deleted (the record
// browser's documents implement it; none: nothing refuses).
class FolderDeleteCheck {
public:
    virtual ~FolderDeleteCheck() = default;
    virtual bool CanDeleteFolder(FolderVol& folder) = 0;
};

// "LISTMAN"
QString GetFolderPoolTableName();
// The largest number of folders of one kind.
constexpr int GetFolderLimit() { return 1000; }

// Leaves the pool on the folder with this uid and kind, else on the kind's
// first folder (named "Unknown" when its name is empty), else on a new
// "Unknown" folder; answers its uid (0 when nothing could be found or added).
std::int32_t FindOrAddFolder(std::int32_t uid, std::int16_t viewType, FolderPoolVol& pool);
// The same, rec holding the folder's record as stored when the answer is not 0.
std::int32_t FindOrAddFolder(std::int32_t uid, std::int16_t viewType, FolderPoolVol& pool, FolderPoolRec& rec);
// The folder's table file, made and stored when it had none; empty when the
// stored name is refused (message shown) or nothing could be stored. The
// folder found (FindOrAddFolder) goes to *found when given, the file's full
// path (ResolveFolderFile's answer) to *path, and its record as stored (the
// file name made included) to *folder, when the folder was found.
QString GetFolderFile(FolderPoolVol& pool, std::int32_t uid, std::int16_t viewType, std::int32_t* found = nullptr,
                      QString* path = nullptr, FolderPoolRec* folder = nullptr);
// The stored "File Name" of the folder; empty without one or without LISTMAN.
QString GetFolderFileName(std::int32_t uid);
// A new file name for the kind, e.g. "CO1A2B.DB": the document name's first
// two letters and four hex digits from the clock, counted on until the name is
// neither a file of the data directory (without regard to case) nor stored in
// LISTMAN. The pool, when given and open, is searched for stored names.
QString MakeFolderFileName(std::int16_t viewType, FolderPoolVol* pool = nullptr);
// The full path of a stored file name when it is a plain .DB file inside the
// data directory (a bare name or a path there, not a symbolic link); nullopt
// otherwise.
std::optional<QString> ResolveFolderFile(const QString& stored);
// Deletes the folder's LISTMAN record (and its files, as the setting says).
[[nodiscard]] bool DeleteFolder(std::int32_t uid, FolderDeleteCheck* document, bool bDeleteFiles);
// The document name of a folder kind ("contact", "todos", "agenda", "activity"); empty for others.
QString GetFolderDocName(std::int16_t viewType);
