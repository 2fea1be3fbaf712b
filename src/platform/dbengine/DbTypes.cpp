/*
 * Turns a schema type code such as A20 into a field's type, subtype and size: the first letter
 * picks a row of one table, and that row also decides whether the number after it is kept.
 */
#include "platform/dbengine/DbTypes.h"

namespace {

struct TypeCode {
    char letter;
    std::uint16_t type;
    std::uint16_t subtype;
    bool sized;
};

// The schema type codes and what each one stores.
constexpr TypeCode kTypeCodes[] = {
    {'A', kDbFldText, kDbSubNone, true},
    {'N', kDbFldNumber, kDbSubNone, false},
    {'$', kDbFldNumber, kDbSubMoney, false},
    {'D', kDbFldDate, kDbSubNone, false},
    {'T', kDbFldTime, kDbSubNone, false},
    {'S', kDbFldShort, kDbSubNone, false},
    {'I', kDbFldLong, kDbSubNone, false},
    {'L', kDbFldLogical, kDbSubNone, false},
    {'M', kDbFldBlob, kDbSubMemo, true},
    {'F', kDbFldBlob, kDbSubFmtMemo, true},
    {'B', kDbFldBlob, kDbSubBinary, true},
    {'G', kDbFldBlob, kDbSubGraphic, true},
    {'O', kDbFldBlob, kDbSubOle, true},
};

}   // namespace

bool DbFieldDescFromCode(const QString& code, DbFieldDesc& desc)
{
    if (code.isEmpty())
        return false;
    const QChar first = code.at(0).toUpper();
    for (const TypeCode& entry : kTypeCodes) {
        if (first != QLatin1Char(entry.letter))
            continue;
        int size = 0;
        const QString digits = code.mid(1).trimmed();
        if (!digits.isEmpty()) {
            bool ok = false;
            size = digits.toInt(&ok);
            if (!ok || size < 0 || size > 255)
                return false;
        }
        // Without digits the size is 0, which a BLOB code may have but a text may not: M passes, A
        // and A0 fail.
        if (entry.type == kDbFldText && size < 1)
            return false;
        // Written only after the checks, so a refused code leaves the caller's descriptor
        // unchanged.
        desc.type = entry.type;
        desc.subtype = entry.subtype;
        // An unsized type's number is checked, then dropped: N8 gives size 0, N300 was refused
        // above.
        desc.size = entry.sized ? static_cast<std::uint16_t>(size) : 0;
        return true;
    }
    return false;
}
