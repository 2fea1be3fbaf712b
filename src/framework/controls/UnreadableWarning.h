#pragma once
// The warnings of a date or time field whose text does not read as one.
#include <QString>

void WarnUnreadableDate(const QString& text);
void WarnUnreadableTime(const QString& text);
