/*
 * Describes the documents' table to the Volume base: creation, indexes, validation and duplicate
 * fields all come from kFileMgtSchema. It adds two things of its own, the removal of approved
 * files along with their rows and the user labels as field captions.
 */
#include "modules/documents/FileMgtVol.h"

#include "db/FieldDesc.h"
#include "modules/documents/FileMgtRec.h"
#include "modules/documents/FileMgtStrings.h"
#include "util/MessageBox.h"

#include <QFile>
#include <QFileInfo>

QString GetFileMgtTableName() { return QStringLiteral("FILEMGT"); }

FileMgtVol::FileMgtVol(const QString& name)
    : Volume(name.isEmpty() ? GetFileMgtTableName() : name, FID_FILEMGT_UID, FID_FILEMGT_NOTES)
{
}

int FileMgtVol::GetDuplicateFields(std::uint16_t* list, int nMax)
{
    return GetSchemaDuplicateFields(kFileMgtSchema, list, nMax);
}

DbResult FileMgtVol::DeleteRecord()
{
    // Without approvals the row is not even read, and the deletion is the base's alone.
    if (!m_approved.isEmpty()) {
        FileMgtRec row(*this);
        // A row that cannot be read stops here, so neither its file nor the row is deleted.
        if (const DbResult r = row.Read(); r != kDbOk)
            return r;
        const QString path = row.GetString(FID_FILEMGT_FILE_NAME);
        // Taking the path out tells whether it was there, so a second row that names the same file
        // does not try to remove it again.
        if (m_approved.remove(path)) {
            // QFileInfo::exists follows a symbolic link and is false when the target is gone; the
            // extra isSymLink test lets such a link be removed too.
            const QFileInfo file(path);
            // A missing file is no failure: the row goes without a word.
            if ((file.exists() || file.isSymLink()) && !QFile::remove(path))
                WarningBox(kIdsCannotDeleteFile, qUtf8Printable(path));
        }
    }
    return Volume::DeleteRecord();
}

void FileMgtVol::SetupFields(bool)
{
    // Also after the labels changed, so that the grids show the new captions.
    if (!IsOpen())
        return;
    for (int n = 0; n < FileMgtRec::USER_LABELS_COUNT; ++n)
        GetField(static_cast<std::uint16_t>(FID_FILEMGT_USER_DATE + n))
            ->SetLabel(StripLabel(FileMgtRec::GetUserLabel(n)));
}

bool FileMgtVol::IsValidTable() { return IsValidSchemaTable(kFileMgtSchema); }

bool FileMgtVol::IsDocumentTable(Volume& volume)
{
    // The count is compared first, so the field is looked up only in a table of the right size.
    // Field numbers start at 1 and the schema array at 0, hence the - 1.
    return volume.NumFields() == FILEMGT_FIELD_COUNT
           && volume.GetField(FID_FILEMGT_UID)->GetName()
                  == QLatin1String(kFileMgtSchemaFields[FID_FILEMGT_UID - 1].name);
}

QString FileMgtVol::GetDefaultName() { return GetFileMgtTableName(); }

bool FileMgtVol::Create() { return CreateFromSchema(kFileMgtSchema); }

bool FileMgtVol::CreateIndexes(bool bOnlyMissing) { return CreateSchemaIndexes(kFileMgtSchema, bOnlyMissing); }
