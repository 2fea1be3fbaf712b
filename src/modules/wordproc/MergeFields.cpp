/*
 * Turns a contact table's field descriptions into merge fields, a contact record into their texts,
 * and a mailed or faxed document into a link for the history. The values are keyed by the display
 * names that ContactMergeFields returned, so a field run in a document is matched by its name and
 * not by its id.
 */
#include "modules/wordproc/MergeFields.h"

#include "db/FieldDesc.h"
#include "db/FieldKind.h"
#include "db/Record.h"
#include "db/Volume.h"
#include "modules/contacts/ContactRec.h"
#include "modules/wordproc/DocumentLog.h"
#include "modules/wordproc/MergeFieldIds.h"
#include "modules/wordproc/WordProcStrings.h"
#include "util/ResString.h"

namespace {
constexpr std::int16_t kHistoryRecordType = 6;
}

QList<MergeFieldDef> ContactMergeFields(Volume& contacts)
{
    QList<MergeFieldDef> fields;
    const std::uint16_t count = contacts.NumFields();
    // Field numbers start at 1. Field 80 gets id 100, the last one allowed; field 81 would get 101
    // and ends the loop, so ids stay clear of the system fields from 210 on.
    for (std::uint16_t i = 1; i <= count && i + MergeFieldId::kContactFieldOffset <= MergeFieldId::kLastContactField;
         ++i) {
        const FieldDesc* desc = contacts.GetField(i);
        if (!desc || !IsVisibleFieldName(desc->GetName()))
            continue;
        const std::uint16_t kind = desc->GetStorageKind();
        if (kind == kFieldBinary || kind == kFieldOle || kind == kFieldGraphic)
            continue;
        fields.append({i + MergeFieldId::kContactFieldOffset, desc->GetDisplayName(), i});
    }
    return fields;
}

QHash<QString, QString> ContactMergeValues(const QList<MergeFieldDef>& fields, Record& contact)
{
    QHash<QString, QString> values;
    for (const MergeFieldDef& field : fields)
        values.insert(field.name, contact.Format(field.field));
    // Inserted last, so it replaces the value of a table field that is also called Full Name.
    values.insert(QStringLiteral("Full Name"), BuildContactFullName(contact));
    return values;
}

LinkInfo GetMergeDocumentLinkInfo(const QString& path, bool bFax)
{
    LinkInfo link;
    link.viewType = kHistoryRecordType;
    link.uid = 0;
    link.tableFile = path;
    QString title = path;
    if (const std::optional<QString> description = Seam<DocumentLog>::Get().DescriptionOf(path);
        description && !description->isEmpty())
        title = *description;
    link.description = FormatResString(bFax ? kIdsFaxedDocument : kIdsMailedDocument, qUtf8Printable(title));
    link.date = Date();
    Time time;   // now
    if (!bFax)
        time.SetNull();
    link.time = time;
    return link;
}
