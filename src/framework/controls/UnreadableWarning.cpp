/*
 * Warns about text that could not be read as a date or time, showing the trimmed input and a
 * formatted example.
 */
#include "framework/controls/UnreadableWarning.h"

#include "util/Date.h"
#include "util/MessageBox.h"
#include "util/Time.h"

namespace {
constexpr unsigned kIdsNotADate = 11350;
constexpr unsigned kIdsNotATime = 11351;
}

void WarnUnreadableDate(const QString& text)
{
    // The byte arrays are named so that their buffers outlive the pointers passed to WarningBox.
    const QByteArray typed = text.trimmed().toUtf8();
    const QByteArray example = Date().FormatShort().toUtf8();
    WarningBox(kIdsNotADate, typed.constData(), example.constData());
}

void WarnUnreadableTime(const QString& text)
{
    const QByteArray typed = text.trimmed().toUtf8();
    const QByteArray example = Time(9 * 3600 + 30 * 60).Format(false).toUtf8();
    WarningBox(kIdsNotATime, typed.constData(), example.constData());
}
