/*
 * Reads the string at firstId plus index; an index equal to the count names no string.
 */
#include "util/ResStringRange.h"

#include "util/ResString.h"

namespace {
constexpr unsigned kUnknownTextId = 11266;   // "Unknown"
}

QString ResStringRange::GetCurrent(bool bUnknown) const
{
    if (m_index >= m_count)
        return bUnknown ? LoadResString(kUnknownTextId) : QString();
    return LoadResString(static_cast<unsigned>(m_firstId) + m_index);
}
