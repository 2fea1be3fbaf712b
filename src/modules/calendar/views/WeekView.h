#pragma once
// The Week sub-view: two to seven consecutive days side by side, each a day
// page in week-pane mode; with seven days the sixth and seventh share the
// last column. The first day follows [Calendar] FirstDayOfWeek: a weekday, or
// the current day.
//
// The view stays current: a minute timer compares the clock's date with the
// one it saw last, so that midnight, a sleep or suspend across it and a
// changed clock all move the view on by the days that passed.
#include "framework/base/Timer.h"
#include "modules/calendar/views/CalendarSubViews.h"
#include "modules/calendar/views/CalendarWnd.h"

#include <QMetaObject>

#include <array>
#include <memory>

class AgendaVol;
class DayPage;

class WeekView : public CalendarWnd {
public:
    static constexpr unsigned kControlId = 4933;
    static constexpr unsigned kFirstPaneId = 4937;
    static constexpr int kMaxPanes = 7;

    WeekView();
    ~WeekView() override;

    static std::unique_ptr<CalendarWnd> Make(const SubViewArgs& args);
    bool Create(QWidget* parent, unsigned id, const Date& date, const FontDesc& entryFont, const FontDesc& labelFont,
                AgendaVol* agenda);

    void SetEntryFont(const FontDesc& font) override;
    FontDesc GetEntryFont() const override;
    void SetLabelFont(const FontDesc& font) override;
    FontDesc GetLabelFont() const override;
    void Reload() override;
    Date GetDate() const override;
    bool GoToDate(const Date& date, bool bUpdateNow) override;
    void GoPrevious() override;
    void GoNext() override;
    Date GetNextPeriodDate() const override;
    Date GetFirstDate() const override;
    Date GetPeriodStart(const Date& date) const override;
    Date GetPeriodEnd(const Date& last, const Date& first) const override;
    CalendarViewKind GetViewKind() const override { return CalendarViewKind::Week; }
    bool SetWeekDays(int count) override;
    bool SetTimeSlice(int slice, bool bKeepRepaintOff) override;
    bool ApplySettings() override;
    DayGrid* GetDayGrid() const override;
    ControlEdit* GetEditControl() const override;
    bool IsEditing() const override;
    std::uint32_t GetSelectedUid(bool bCommit) override;
    CalendarItemKind GetSelectedKind() const override;
    void BeginPrinting(QPainter& painter, CalendarPrintInfo& info) override;
    void EndPrinting(QPainter& painter, CalendarPrintInfo& info) override;
    void DrawForPrinting(QPainter& painter, const QRect& page) override;

    int PaneCount() const { return m_paneCount; }
    int ActivePane() const { return m_active; }
    DayPage* Pane(int i) const { return m_panes[static_cast<std::size_t>(i)].get(); }
    void SetActivePane(int index);
    // The minute's check: moves the view on when the date changed since the last.
    void CheckDate();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void MarkLastColumn();
    class MinuteTimer : public Timer {
    public:
        explicit MinuteTimer(WeekView& view) : m_view(view) {}
        void OnTimer() override { m_view.CheckDate(); }

    private:
        WeekView& m_view;
    };

    void LayOut();
    bool CreatePane(int i, const Date& date, const FontDesc& entry, const FontDesc& label);

    AgendaVol* m_agenda = nullptr;
    std::array<std::unique_ptr<DayPage>, kMaxPanes> m_panes;
    int m_paneCount = kMaxPanes;
    int m_active = 0;
    mutable int m_firstWeekday = 0;
    bool m_bBlankForms = false;
    Date m_lastSeen;
    QMetaObject::Connection m_focusWatch;
    MinuteTimer m_timer{*this};
};
