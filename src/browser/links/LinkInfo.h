#pragma once
// The descriptor through which all code names one record for links, history,
// notes titles and record dialogs. A uid of 0 names no record.
#include "util/Date.h"
#include "util/Time.h"

#include <QString>

#include <cstdint>

class LinkInfo {
public:
    // Empty texts, uid 0, the null date and the null time.
    LinkInfo();

    void Assign(const LinkInfo& other) { *this = other; }
    // The same uid and view type in the same table file (IsSameTableFile).
    bool IsSame(const LinkInfo& other) const;

    QString tableFile;
    std::int16_t viewType = 0;
    std::int32_t uid = 0;
    QString description;
    // Made null at once: a default date and time would ask the clock.
    Date date{Date::kNullDayNumber};
    Time time{Time::kNull};
    QString extraText;
};

// The path a table file names: a relative name lies in the data directory,
// the extension is the engine's, links are followed and the result is whole.
QString CanonicalTablePath(const QString& file);
// Whether two table files are one: their whole canonical paths are equal, so
// tables of one name in different directories stay apart.
bool IsSameTableFile(const QString& a, const QString& b);
