#include "folders/PoolLinkFolderFiles.h"

#include "folders/FolderPoolRec.h"
#include "folders/FolderPoolVol.h"

#include <QFileInfo>

std::optional<QString> PoolLinkFolderFiles::FindFolderFile(std::int16_t viewType, const QString& fileName)
{
    FolderPoolVol pool;
    if (!pool.Open())
        return std::nullopt;
    const QString wanted = QFileInfo(fileName).completeBaseName();
    QString found;
    FolderPoolRec rec(pool);
    if (!wanted.isEmpty() && pool.SeekShort(FolderPoolVol::kViewType, viewType, false) == 0) {
        for (DbResult r = kDbOk; r == kDbOk; r = pool.Next()) {
            if (rec.Read() != kDbOk || rec.GetShort(FolderPoolVol::kViewType) != viewType)
                break;
            const QString stored = rec.GetString(FolderPoolVol::kFileName);
            if (stored.isEmpty() || QFileInfo(stored).completeBaseName().compare(wanted, Qt::CaseInsensitive) != 0)
                continue;
            if (const std::optional<QString> path = ResolveFolderFile(stored)) {
                found = *path;
                break;
            }
        }
    }
    (void)pool.Close();   // reported inside; the answer stands
    return found;
}

void RegisterLinkFolderFiles()
{
    static PoolLinkFolderFiles pool;
    Seam<LinkFolderFiles>::Set(&pool);
}
