/*
 * Looks up a folder by the base name of its table file. FindFolder opens the pool, walks the
 * records of one view type and closes the pool again; both public methods call it and differ only
 * in which half of the result they return.
 */
#include "folders/PoolLinkFolderFiles.h"

#include "folders/FolderPoolRec.h"
#include "folders/FolderPoolVol.h"

#include <QFileInfo>

namespace {

struct FoundFolder {
    std::int32_t uid = 0;
    QString path;
};

// The kind's first folder whose table file has the file name (without
// directory and extension, without regard to case); none when the pool does not open.
std::optional<FoundFolder> FindFolder(std::int16_t viewType, const QString& fileName)
{
    FolderPoolVol pool;
    if (!pool.Open())
        return std::nullopt;
    // Only the last extension goes: "a/Sales.old.db" is compared as "Sales.old".
    const QString wanted = QFileInfo(fileName).completeBaseName();
    FoundFolder found;
    FolderPoolRec rec(pool);
    if (!wanted.isEmpty() && pool.SeekShort(FolderPoolVol::kViewType, viewType, false) == 0) {
        for (DbResult r = kDbOk; r == kDbOk; r = pool.Next()) {
            // The walk starts at the kind's first record, so the first record of another kind ends
            // it.
            if (rec.Read() != kDbOk || rec.GetShort(FolderPoolVol::kViewType) != viewType)
                break;
            const QString stored = rec.GetString(FolderPoolVol::kFileName);
            if (stored.isEmpty() || QFileInfo(stored).completeBaseName().compare(wanted, Qt::CaseInsensitive) != 0)
                continue;
            if (const std::optional<QString> path = ResolveFolderFile(stored)) {
                found = {rec.GetUid(), *path};
                break;
            }
        }
    }
    (void)pool.Close();   // reported inside; the answer stands
    // Without a match this is uid 0 and a null path, not nullopt, so FindFolderFile then returns a
    // null string.
    return found;
}

}  // namespace

std::optional<QString> PoolLinkFolderFiles::FindFolderFile(std::int16_t viewType, const QString& fileName)
{
    const std::optional<FoundFolder> found = FindFolder(viewType, fileName);
    if (!found)
        return std::nullopt;
    return found->path;
}

std::int32_t PoolLinkFolderFiles::FindFolderUid(std::int16_t viewType, const QString& path)
{
    const std::optional<FoundFolder> found = FindFolder(viewType, path);
    return found ? found->uid : 0;
}

