#include "browser/links/LinkInfo.h"

#include "db/Volume.h"
#include "platform/dbengine/DbSession.h"
#include "util/Directories.h"

#include <QDir>
#include <QFileInfo>

LinkInfo::LinkInfo() = default;

bool LinkInfo::IsSame(const LinkInfo& other) const
{
    return uid == other.uid && viewType == other.viewType && IsSameTableFile(tableFile, other.tableFile);
}

QString CanonicalTablePath(const QString& file)
{
    if (file.isEmpty())
        return QString();
    // The table layer's own naming rule gives a bare name its directory,
    // capitals and extension, exactly as the table is opened.
    const bool bRelativeWithDir = QDir::isRelativePath(file) && file.contains(QLatin1Char('/'));
    Volume naming;
    naming.SetName(bRelativeWithDir ? QDir(GetDatabaseDir()).filePath(file) : file);
    const QFileInfo info(naming.GetName());
    const QString canonical = info.canonicalFilePath();
    return canonical.isEmpty() ? QDir::cleanPath(info.absoluteFilePath()) : canonical;
}

bool IsSameTableFile(const QString& a, const QString& b)
{
    return CanonicalTablePath(a) == CanonicalTablePath(b);
}
