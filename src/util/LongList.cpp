/*
 * Splits a text at its commas into clamped 32-bit numbers when constructed; afterwards only the
 * index moves. SetIndex accepts any value, so IsValid should be asked before GetCurrent.
 */
#include "util/LongList.h"

#include "util/ErrorCode.h"
#include "util/ErrorReport.h"

#include <QList>

#include <limits>

LongList::LongList(const QString& text, int nMax)
{
    // Leaves the list empty, and keeps a negative count from becoming a huge reserve.
    if (nMax <= 0)
        return;
    m_values.reserve(static_cast<std::size_t>(nMax));
    for (QStringView piece : QStringView(text).split(u',', Qt::SkipEmptyParts)) {
        if (GetCount() >= nMax)
            break;
        m_values.push_back(ParseLong(piece));
    }
}

std::int32_t LongList::GetCurrent() const
{
    if (!IsValid())
        ReportError(MakeErrorCode(kLibUtil, 1, 51), "IsValid()");
    return m_values[static_cast<std::size_t>(m_index)];
}

std::int32_t LongList::ParseLong(QStringView piece)
{
    qsizetype i = 0;
    while (i < piece.size() && (piece[i] == u' ' || piece[i] == u'\t' || piece[i] == u'\n' || piece[i] == u'\r'))
        ++i;
    bool negative = false;
    if (i < piece.size() && (piece[i] == u'-' || piece[i] == u'+'))
        negative = piece[i++] == u'-';
    constexpr long long kMax = std::numeric_limits<std::int32_t>::max();
    long long value = 0;
    for (; i < piece.size() && piece[i] >= u'0' && piece[i] <= u'9'; ++i) {
        value = value * 10 + (piece[i].unicode() - u'0');
        // Capping after each digit keeps long input from overflowing. The cap is 2147483648, one
        // above the maximum, so that -2147483648 can still be reached; without a minus it becomes
        // 2147483647.
        if (value > kMax + 1)
            value = kMax + 1;
    }
    if (negative)
        return static_cast<std::int32_t>(-value);
    return static_cast<std::int32_t>(value > kMax ? kMax : value);
}
