#include "folders/FolderTableDoc.h"

#include "db/Volume.h"
#include "framework/mdi/DocTemplate.h"
#include "util/FileStamp.h"
#include "util/ResString.h"

#include <QFileInfo>

#include <map>

namespace {

// A default table that opened whole in this process: its file's stamp as the
// open left it, and its counter file's path.
struct WholeTable {
    FileStamp stamp;
    QString counterPath;   // empty for a table without unique ids
};

// By path: a data directory of its own is another path.
std::map<QString, WholeTable>& WholeDefaultTables()
{
    static std::map<QString, WholeTable> tables;
    return tables;
}

// Whether the volume's table opened whole here, its file is as that open
// left it and its counter file is there: a file changed, replaced or gone
// since, or a counter file gone, is opened again (made or told as the open
// does).
bool IsWholeSinceOpened(const Volume& volume)
{
    auto& tables = WholeDefaultTables();
    const auto found = tables.find(volume.GetName());
    if (found == tables.end())
        return false;
    const std::optional<FileStamp> now = FileStamp::Of(volume.GetName());
    if (now && *now == found->second.stamp) {
        const QString& counterPath = found->second.counterPath;
        if (counterPath.isEmpty())
            return true;
        // The open makes the counter file again when it is missing or short.
        if (const std::optional<FileStamp> counter = FileStamp::Of(counterPath); counter && counter->size >= 4)
            return true;
    }
    tables.erase(found);
    return false;
}

}  // namespace

bool FolderTableDoc::AttachDefaultVolume(std::unique_ptr<Volume> volume)
{
    if (volume && IsWholeSinceOpened(*volume)) {
        AttachClosedVolume(std::move(volume));
        return true;
    }
    if (!AttachVolume(std::move(volume)))
        return false;
    // A file whose times cannot show its next change is opened every time.
    const Volume& table = *GetVolume();
    if (const std::optional<FileStamp> stamp = FileStamp::Settled(table.GetName()))
        WholeDefaultTables().insert_or_assign(table.GetName(),
                                              WholeTable{*stamp, table.HasUid() ? table.GetUidFilePath() : QString()});
    return true;
}

QString FolderTableDoc::GetFolderNoun() { return LoadResString(GetFolderNounId()); }

QString FolderTableDoc::GetFoldersNoun() { return LoadResString(GetFoldersNounId()); }

bool FolderTableDoc::IsTableOpenElsewhere(const QString& path)
{
    const QString wanted = QFileInfo(path).absoluteFilePath();
    for (DocTemplate* tmpl : DocTemplate::Templates()) {
        for (Document* doc : tmpl->Documents()) {
            auto* other = dynamic_cast<TableDoc*>(doc);
            if (!other || other == this || !other->GetVolume() || !other->GetVolume()->IsOpen())
                continue;
            if (QFileInfo(other->GetVolume()->GetName()).absoluteFilePath() == wanted)
                return true;
        }
    }
    return false;
}
