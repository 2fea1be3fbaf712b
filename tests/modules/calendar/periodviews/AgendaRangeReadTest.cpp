// A week's days read once: inside the range the day reads are answered from
// the one read of the range (a row added since is not seen until the range
// ends); days outside it, or another table, are read from the table.
#include "CalendarFixture.h"

#include "modules/calendar/AgendaDays.h"

#include <gtest/gtest.h>

namespace {

class AgendaRangeReadTest : public CalendarFixture {
protected:
    std::vector<QString> Day(const Date& day)
    {
        std::vector<QString> texts;
        ForEachActivityOfDays(Agenda(), day, day,
                              [&](AgendaRec& rec) { texts.push_back(rec.GetString(FID_AGENDA_DESCRIPTION)); });
        return texts;
    }
};

TEST_F(AgendaRangeReadTest, DaysInsideTheRangeComeFromItsOneRead)
{
    const Date monday(3, 11, 2024);
    Add({.text = QStringLiteral("Mon"), .date = monday});
    Add({.text = QStringLiteral("Wed 2"), .date = monday + 2, .start = TimeOf(11), .end = TimeOf(12)});
    Add({.text = QStringLiteral("Wed 1"), .date = monday + 2});
    Add({.text = QStringLiteral("Next Mon"), .date = monday + 7});
    {
        AgendaRangeRead week(Agenda(), monday, monday + 6);
        Add({.text = QStringLiteral("Late"), .date = monday + 1});
        EXPECT_EQ(Day(monday), std::vector<QString>{"Mon"});
        EXPECT_TRUE(Day(monday + 1).empty());   // answered from the range's read
        EXPECT_EQ(Day(monday + 2), (std::vector<QString>{"Wed 1", "Wed 2"}));
        EXPECT_EQ(Day(monday + 7), std::vector<QString>{"Next Mon"});   // outside: the table
    }
    EXPECT_EQ(Day(monday + 1), std::vector<QString>{"Late"});
}

} // namespace
