/*
 * Writes and reads single FILEMGT rows by file name, each call on a table it opens and closes
 * itself. FindDocumentRecord looks the file up and reports through bNew whether it has no row yet.
 * LogDocument then fills the fields, inserts or modifies the row, writes the notes and last tells
 * the open windows.
 */
#include "modules/documents/DocumentLog.h"

#include "db/Blob.h"
#include "modules/documents/DocumentNotice.h"
#include "modules/documents/FileMgtRec.h"
#include "modules/documents/FileMgtStrings.h"
#include "modules/documents/FileMgtVol.h"
#include "util/MessageBox.h"

bool LogDocument(const DocumentEntry& entry)
{
    if (!FitsFileNameField(entry.fileName)) {
        WarningBox(kIdsFileNameTooLong, qUtf8Printable(entry.fileName), kFileMgtFileNameLength);
        return false;
    }
    // On the File Name order: the lookup then runs on the order it searches.
    FileMgtVol table;
    if (!table.Open(FID_FILEMGT_FILE_NAME))
        return false;
    FileMgtRec row(table);
    bool bNew = false;
    if (!FindDocumentRecord(table, entry.fileName, row, bNew)) {
        (void)table.Close();
        return false;
    }
    // Pairs each text field with the entry's optional, so that one loop can write the set ones and
    // skip the unset ones.
    const std::pair<std::uint16_t, const std::optional<QString>*> texts[] = {
        {FID_FILEMGT_DESCRIPTION, &entry.description},
        {FID_FILEMGT_USER_TEXT, &entry.userText},
        {FID_FILEMGT_USER_LIST1, &entry.userList1},
        {FID_FILEMGT_USER_LIST2, &entry.userList2},
    };
    bool bDone = true;
    for (const auto& [field, text] : texts)
        if (*text && row.SetString(field, **text) != kDbOk)
            bDone = false;
    // Only a new row gets the author's name, whether userList2 is unset or empty. On a stored row
    // an unset value changes nothing, while an empty text is written as it is.
    if (bNew && (!entry.userList2 || entry.userList2->isEmpty()) && IsAuthorLabel()
        && row.SetString(FID_FILEMGT_USER_LIST2, GetDocumentAuthorName()) != kDbOk)
        bDone = false;
    if (entry.userDate && row.SetDate(FID_FILEMGT_USER_DATE, *entry.userDate) != kDbOk)
        bDone = false;
    // A refused field has cleared bDone by now, so a partly filled row is not stored.
    if (bDone)
        bDone = bNew ? row.Insert(true) == 0 : row.Modify() == kDbOk;
    // The notes follow once the row itself is stored; an entry without notes leaves those of the
    // row alone.
    if (bDone && entry.notes)
        bDone = Blob(row, FID_FILEMGT_NOTES).SetText(*entry.notes) == kDbOk;
    if (bDone)
        NotifyDocumentsChanged(table);
    (void)table.Close();
    return bDone;
}

QString FindDocumentDescription(const QString& fileName)
{
    FileMgtVol table;
    if (!table.Open(FID_FILEMGT_FILE_NAME))
        return QString();
    FileMgtRec row(table);
    bool bNew = false;
    QString description;
    // The lookup also succeeds for a file not yet logged, with bNew set; the description then
    // stays empty.
    if (FindDocumentRecord(table, fileName, row, bNew) && !bNew)
        description = row.GetString(FID_FILEMGT_DESCRIPTION);
    (void)table.Close();
    return description;
}
