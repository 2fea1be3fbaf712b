/*
 * Turns an engine field descriptor into the kind, length and default formatter the rest of the
 * table layer works with. The constructor settles these once and starts the display values from
 * them; SetFmtr may later lay a custom formatter over the display side. Formatting, exclusion and
 * sortability all go through GetActiveFmtr, so they follow the custom formatter as soon as one is
 * set, while the storage kind stays as it was.
 */
#include "db/FieldDesc.h"

#include "db/formatters/BlobFldFmtr.h"
#include "db/formatters/BoolFldFmtr.h"
#include "db/formatters/CurrencyFldFmtr.h"
#include "db/formatters/DateFldFmtr.h"
#include "db/DbProgress.h"
#include "db/formatters/DoubleFldFmtr.h"
#include "db/formatters/FieldFmtr.h"
#include "db/formatters/IntFldFmtr.h"
#include "db/formatters/LongFldFmtr.h"
#include "db/SharedFormatters.h"
#include "db/formatters/StringFldFmtr.h"
#include "db/formatters/TimeFldFmtr.h"
#include "db/Volume.h"
#include "util/ErrorReport.h"
#include "util/StringUtil.h"

namespace {

constexpr ErrorCode kSite = MakeErrorCode(kLibDb, 7, 0);

struct BlobKindRow {
    std::uint16_t subtype;
    std::uint16_t kind;
};
// Both memo subtypes share one kind, so code that tests for a memo need not tell them apart.
constexpr BlobKindRow kBlobKinds[] = {
    {kDbSubMemo, kFieldMemo},
    {kDbSubFmtMemo, kFieldMemo},
    {kDbSubBinary, kFieldBinary},
    {kDbSubOle, kFieldOle},
    {kDbSubGraphic, kFieldGraphic},
};

}  // namespace

// Only text fields take their length from the descriptor; the other types get a fixed one, which
// also becomes the first display width.
FieldDesc::FieldDesc(Volume& volume, std::uint16_t number, const DbFieldDesc& desc)
    : m_volume(&volume), m_number(number), m_name(TruncateChars(desc.name, kMaxName))
{
    switch (desc.type) {
    case kDbFldText:
        // The engine counts a text field's size in characters.
        m_storageKind = kFieldString; m_defaultFmtr = GetStringFmtr(); m_length = desc.size;
        break;
    case kDbFldDate:
        m_storageKind = kFieldDate; m_defaultFmtr = GetDateFmtr(); m_length = 10;
        break;
    case kDbFldBlob: {
        const BlobKindRow* row = nullptr;
        for (const BlobKindRow& r : kBlobKinds)
            if (r.subtype == desc.subtype)
                row = &r;
        if (!row)
            ReportError(kSite | __LINE__, "Field %u in %s has not a valid BLOB sutype (%u).\n",
                        unsigned(number), qUtf8Printable(volume.GetName()), unsigned(desc.subtype));
        m_storageKind = row->kind; m_defaultFmtr = GetBlobFmtr(); m_length = 1;
        break;
    }
    case kDbFldLogical:
        m_storageKind = kFieldLogical; m_defaultFmtr = GetBoolFmtr(); m_length = 3;
        break;
    case kDbFldShort:
        m_storageKind = kFieldShort; m_defaultFmtr = GetIntFmtr(); m_length = 5;
        break;
    case kDbFldLong:
        m_storageKind = kFieldLong; m_defaultFmtr = GetLongFmtr(); m_length = 10;
        break;
    case kDbFldNumber:
        // Money and plain numbers share one engine type and differ only by subtype. Both get
        // length 20.
        if (desc.subtype == kDbSubMoney) {
            m_storageKind = kFieldMoney; m_defaultFmtr = GetCurrencyFmtr();
        } else {
            m_storageKind = kFieldNumber; m_defaultFmtr = GetDoubleFmtr();
        }
        m_length = 20;
        break;
    case kDbFldTime:
        m_storageKind = kFieldTime; m_defaultFmtr = GetTimeFmtr(); m_length = 15;
        break;
    default:
        ReportError(kSite | __LINE__, "Field %u in %s has not a valid type (%u).\n", unsigned(number),
                    qUtf8Printable(volume.GetName()), unsigned(desc.type));
    }
    // Has to follow the switch, which sets the values copied here.
    m_displayKind = m_storageKind;
    m_displayWidth = m_length;
}

void FieldDesc::SetLabel(const QString& text) { m_label = TruncateChars(text, kMaxName); }

QString FieldDesc::GetDisplayName() const { return m_label.isEmpty() ? m_name : m_label; }

bool FieldDesc::IsVisible() const { return IsVisibleFieldName(m_name); }

// Goes by the storage kind, so a custom formatter does not change the answer. A memo is a BLOB too
// but counts as displayable.
bool FieldDesc::IsDisplayable() const
{
    return m_storageKind != kFieldBinary && m_storageKind != kFieldOle && m_storageKind != kFieldGraphic;
}

void FieldDesc::SetFmtr(const FieldFmtr* formatter)
{
    m_customFmtr = formatter;
    if (!formatter)
        return;
    m_displayKind = formatter->GetKind();
    // Width 0 means the formatter has no preference: a text field of length 30 then keeps its
    // display width of 30.
    if (formatter->GetWidth() != 0)
        m_displayWidth = formatter->GetWidth();
}

const FieldFmtr& FieldDesc::GetActiveFmtr() const { return m_customFmtr ? *m_customFmtr : *m_defaultFmtr; }

QString FieldDesc::FormatBuf(Record& record, int size) const
{
    return GetActiveFmtr().GetTextBuf(record, m_number, size);
}

// Same as FormatBuf with a size of 256, the size Record::Format passes too.
QString FieldDesc::Format(Record& record) const { return FormatBuf(record, 256); }

bool FieldDesc::IsExcluded() const { return GetActiveFmtr().IsExcluded(); }

bool FieldDesc::IsSortable() const { return GetActiveFmtr().IsSortable(); }

bool IsVisibleFieldName(const QString& name)
{
    // The mode is asked at each call for a name with the underscore, so switching it takes effect
    // without reopening the table. Other names never reach the question.
    return !name.startsWith(u'_') || Seam<DbProgress>::Get().IsInternalMode();
}
