#include "modules/todos/TodosFormatters.h"

#include "db/Record.h"
#include "modules/todos/TodoStatus.h"
#include "modules/todos/TodosFields.h"
#include "util/Clock.h"
#include "util/ErrorCode.h"
#include "util/ErrorReport.h"

namespace {

constexpr ErrorCode kSite = MakeErrorCode(kLibModules, 204, 0);

// Today, asked of the clock at most once a second: the local date costs a
// look at the time zone, and a screen of rows asks for it once a row.
Date CachedToday()
{
    static std::int64_t asked = 0;
    static bool bAsked = false;
    static Date today{Date::kNullDayNumber};
    const std::int64_t now = ClockMonotonicMs();
    if (!bAsked || now - asked >= 1000 || now < asked) {
        const QDate date = ClockToday();
        today = Date(date.month(), date.day(), date.year());
        asked = now;
        bAsked = true;
    }
    return today;
}

}  // namespace

// Display widths: the length of "Low" and of "Completed".
TodosPriorityFmtr::TodosPriorityFmtr() : EnumFldFmtr(kFirstId, 3, 3, true) {}

int TodosPriorityFmtr::GetValue(Record& record, std::uint16_t uField) const
{
    const std::int16_t value = record.GetShort(uField);
    if (value < 0)
        return -1;
    return value > kTodoPriorityLow ? int{kTodoPriorityLow} : int{value};
}

TodosStatusFmtr::TodosStatusFmtr() : EnumFldFmtr(kFirstId, 3, 9, true) {}

int TodosStatusFmtr::GetValue(Record& record, std::uint16_t uField) const
{
    if (uField != FID_TODOS_STATUS)
        ReportError(kSite | __LINE__, "uField == FID_TODOS_STATUS");
    const Date due = record.IsBlank(FID_TODOS_DUE_DATE) ? Date(Date::kNullDayNumber) : record.GetDate(FID_TODOS_DUE_DATE);
    return ShownTodoStatus(record.GetShort(FID_TODOS_STATUS), due, CachedToday());
}

void TodosStatusFmtr::AddFieldsRead(std::uint16_t uField, DbFieldSet& fields) const
{
    fields.Add(uField);
    fields.Add(FID_TODOS_DUE_DATE);
}
