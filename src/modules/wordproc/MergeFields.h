#pragma once
// The merge fields a contact table offers, and the document link that
// records a merged or faxed letter in a contact's history.
#include "browser/links/LinkInfo.h"

#include <QHash>
#include <QList>
#include <QString>

class Record;
class Volume;

struct MergeFieldDef {
    int id;         // the field number + 20
    QString name;   // the field's display name (its label when set)
    std::uint16_t field;
};

// The contact fields that take part: visible names, not binary, OLE or
// graphic (memos take part), in field order.
QList<MergeFieldDef> ContactMergeFields(Volume& contacts);

// The merge fields' values of the contact record: each field's text through
// its formatter (an empty field merges empty) and the Full Name.
QHash<QString, QString> ContactMergeValues(const QList<MergeFieldDef>& fields, Record& contact);

// Record type 6, uid 0, the path as given (paths keep their case here), the
// date today, the time now for a fax; the description names the document by
// its Document Manager description when it has one, else by the path.
LinkInfo GetMergeDocumentLinkInfo(const QString& path, bool bFax);
