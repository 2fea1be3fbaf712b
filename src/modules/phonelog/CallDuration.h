#pragma once
// A call's length as the Call dialog shows and reads it: hours, minutes and
// seconds, two digits each at least, separated by colons. The hours go on
// past 24: a call of a day and more keeps its whole length.
#include <QString>

#include <cstdint>
#include <optional>

QString FormatCallDuration(std::int64_t seconds);
// "h:mm:ss", "h:mm" or "s"; nullopt for anything else (minutes and seconds
// must be below 60).
std::optional<std::int64_t> ParseCallDuration(const QString& text);
