#pragma once
// The merge fields a contact table offers, and the document link that
// records a merged or faxed letter in a contact's history.
#include "browser/links/LinkInfo.h"

#include <QList>
#include <QString>

class Volume;

struct MergeFieldDef {
    int id;         // the field number + 20
    QString name;   // the field's display name (its label when set)
    std::uint16_t field;
};

// The contact fields that take part: visible names, not binary, OLE or
// graphic (memos take part), in field order.
QList<MergeFieldDef> ContactMergeFields(Volume& contacts);

// Record type 6, uid 0, the path as given (paths keep their case here), the
// date today, the time now for a fax; the description names the document by
// its Document Manager description when it has one, else by the path.
LinkInfo GetMergeDocumentLinkInfo(const QString& path, bool bFax);
