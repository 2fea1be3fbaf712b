#pragma once
// The Year sub-view: the twelve months of a year as small month calendars,
// four across and three down. One month is the current one: its selected day
// is the view's date. Each month shows the day the user chose, clamped to its
// length, so that the 31st chosen in May stays the 31st in the months that
// have one.
#include "modules/calendar/views/CalendarSubViews.h"
#include "modules/calendar/views/CalendarWnd.h"

#include <array>
#include <memory>

class AgendaVol;
class MiniMonth;

class YearView : public CalendarWnd {
public:
    static constexpr unsigned kControlId = 4935;

    YearView();
    ~YearView() override;

    static std::unique_ptr<CalendarWnd> Make(const SubViewArgs& args);
    bool Create(QWidget* parent, unsigned id, const Date& date, AgendaVol* agenda);

    Date GetDate() const override;
    bool GoToDate(const Date& date, bool bUpdateNow) override;
    void GoPrevious() override;
    void GoNext() override;
    Date GetNextPeriodDate() const override;
    Date GetFirstDate() const override { return Date(1, 1, m_year); }
    Date GetPeriodStart(const Date& date) const override;
    Date GetPeriodEnd(const Date& last, const Date& first) const override;
    CalendarViewKind GetViewKind() const override { return CalendarViewKind::Year; }
    void BeginPrinting(QPainter& painter, CalendarPrintInfo& info) override;
    void DrawForPrinting(QPainter& painter, const QRect& page) override;

    int CurrentMonth() const { return m_current; }
    int Year() const { return m_year; }
    MiniMonth* Month(int i) const { return m_months[static_cast<std::size_t>(i)].get(); }
    // A month's day was picked (the month's control id, the date).
    void OnDatePicked(unsigned id, const Date& date);

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void LayOut();
    void SetMonths(const Date& date, bool bUpdate);

    unsigned m_id = kControlId;
    int m_current = 0;
    int m_year = 0;
    int m_chosenDay = 1;
    std::array<std::unique_ptr<MiniMonth>, 12> m_months;
};
