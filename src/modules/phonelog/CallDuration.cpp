/*
 * Converts a call's length between seconds and colon-separated text, in both directions.
 */
#include "modules/phonelog/CallDuration.h"

#include <QStringList>

QString FormatCallDuration(std::int64_t seconds)
{
    if (seconds < 0)
        seconds = 0;
    return QStringLiteral("%1:%2:%3")
        .arg(seconds / 3600, 2, 10, QLatin1Char('0'))
        .arg(seconds / 60 % 60, 2, 10, QLatin1Char('0'))
        .arg(seconds % 60, 2, 10, QLatin1Char('0'));
}

std::optional<std::int64_t> ParseCallDuration(const QString& text)
{
    const QStringList parts = text.trimmed().split(QLatin1Char(':'));
    if (parts.isEmpty() || parts.size() > 3)
        return std::nullopt;
    std::int64_t values[3] = {0, 0, 0};
    // The slot of the first part: 0 for three parts, 3 - 2 - 1 = 0 for two, so "1:30" leaves the
    // seconds 0, and 2 for one.
    const int first = 3 - static_cast<int>(parts.size()) - (parts.size() == 2 ? 1 : 0);
    // Two parts are hours and minutes; one part is seconds.
    for (int i = 0; i < parts.size(); ++i) {
        bool ok = false;
        const qlonglong value = parts[i].trimmed().toLongLong(&ok);
        if (!ok || value < 0 || value > 999999)
            return std::nullopt;
        values[first + i] = value;
    }
    // A lone number may pass 59: "90" gives 90 seconds, but "0:00:90" is refused.
    if (values[1] >= 60 || (parts.size() > 1 && values[2] >= 60))
        return std::nullopt;
    return values[0] * 3600 + values[1] * 60 + values[2];
}
