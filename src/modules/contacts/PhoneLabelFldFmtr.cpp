/*
 * Gives the grid the caption of a labelled phone, chosen by the record's custom-label flag.
 */
#include "modules/contacts/PhoneLabelFldFmtr.h"

#include "db/FieldKind.h"
#include "db/Record.h"
#include "modules/contacts/ContactFields.h"
#include "modules/contacts/ContactSettings.h"
#include "util/ErrorCode.h"
#include "util/ErrorReport.h"

QString PhoneLabelFldFmtr::GetText(Record& record, std::uint16_t uField) const
{
    if (uField < FID_CONTACT_LABEL1 || uField > FID_CONTACT_LABEL4)
        ReportError(MakeErrorCode(kLibModules, 63, __LINE__), "uField >= FID_CONTACT_LABEL1 && uField <= FID_CONTACT_LABEL4");
    // The default labels count from 0, so the third label field asks for default 2.
    const QString caption = record.GetShort(FID_CONTACT_USE_CUSTOM_LABELS) != 0
                                ? record.GetString(uField)
                                : GetDefaultPhoneLabel(uField - FID_CONTACT_LABEL1);
    return StripCaption(caption);
}

std::uint16_t PhoneLabelFldFmtr::GetKind() const { return kFieldString; }

// Must name every field GetText reads: the caption and the flag that decides whether it is used.
void PhoneLabelFldFmtr::AddFieldsRead(std::uint16_t uField, DbFieldSet& fields) const
{
    fields.Add(uField);
    fields.Add(FID_CONTACT_USE_CUSTOM_LABELS);
}
