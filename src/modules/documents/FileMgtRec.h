#pragma once
// A document row: the record buffer of a FileMgtVol, its one-line summary
// and link descriptor, and the module's settings that belong to the table:
// the four user-field labels and DeleteDataFileAlso, in [Document Manager].
//
// A label lives under the key of its default label without '&' and ':'
// (Date Created, Theme, Keywords, Author); the value is the label as the
// user wrote it, with its '&' and ':'; a missing key reads as the default.
#include "db/Record.h"
#include "modules/documents/FileMgtFields.h"

#include <QString>

class FileMgtVol;
class LinkInfo;
class Volume;

class FileMgtRec : public Record {
public:
    static constexpr int USER_LABELS_COUNT = 4;

    FileMgtRec() = default;
    explicit FileMgtRec(FileMgtVol& volume);

    // Labels of user field n (0 to 3, fields 4 to 7); n outside that range
    // is an internal error.
    static QString GetUserLabel(int n);
    static bool SetUserLabel(int n, const QString& text);
    static QString GetDefaultUserLabel(int n);

    // The Description; the File Name alone when it is empty; the Description
    // alone without a File Name; else "Description (File Name)".
    QString GetSummary() const;
    // Table file, record type 5, uid, the summary, and the User Date.
    LinkInfo GetLinkInfo() const;
};

// The same texts from a FILEMGT record of any volume.
QString BuildDocumentSummary(const Record& record);
LinkInfo BuildDocumentLinkInfo(const Record& record);

// The label without its '&' and ':' characters (the key, and the caption).
QString StripLabel(const QString& label);
// Whether the fourth label, stripped, is "Author" (the default's), case
// ignored: a new document's User List 2 then takes the user's name.
bool IsAuthorLabel();
// The user's name for a new document's author: the user name, else the company.
QString GetDocumentAuthorName();
bool GetDeleteDataFileAlso();
void SetDeleteDataFileAlso(bool bDelete);
// "Document Manager"
QString DocumentManagerSection();

// Positions the volume on the row of the file, read into record, or
// prepares a blank record with that File Name (bNew). The name is compared
// exactly as the file system has it: Linux file names differ by case. The
// first lookup adds the index on File Name. A volume open on the File Name
// order is searched in place; on another order the lookup switches orders
// and back, which costs a walk of the table. False when the index cannot be
// made, and for a name longer than the field keeps (it would be cut).
bool FindDocumentRecord(Volume& volume, const QString& fileName, Record& record, bool& bNew);
// Whether the File Name field keeps the whole name.
bool FitsFileNameField(const QString& fileName);
