#include "folders/FolderTableDoc.h"

#include "db/Volume.h"
#include "framework/mdi/DocTemplate.h"
#include "util/ResString.h"

#include <QFileInfo>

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
