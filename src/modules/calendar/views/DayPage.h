#pragma once
// The Day view of a Calendar window and the pane of each day of the Week
// view: a title bar with the date, the day's untimed items above its grid
// of time slots with a splitter between the two, and three small months
// (the previous, the day's and the next month) on the right when they are
// switched on. It owns the day's plan and answers the Calendar window's
// questions for the day.
#include "modules/calendar/views/CalendarSubViews.h"
#include "modules/calendar/views/CalendarWnd.h"
#include "modules/calendar/views/DayPlan.h"

#include <array>
#include <memory>

class DayGrid;
class DayItemList;
class MiniMonth;
class ViewTitleBar;

class DayPage : public CalendarWnd {
public:
    static constexpr unsigned kTitleBarId = 4931;
    static constexpr unsigned kUntimedListId = 2975;
    static constexpr unsigned kDayGridId = 1200;
    static constexpr unsigned kPrevMonthId = 4946;
    static constexpr unsigned kMonthId = 4947;
    static constexpr unsigned kNextMonthId = 4948;
    static constexpr int kSplitterBand = 6;

    DayPage();
    ~DayPage() override;

    // The builder's maker of the Day view.
    static std::unique_ptr<CalendarWnd> Make(const SubViewArgs& args);

    // A week pane (bWeekPane) takes [Calendar] WeekDaySlice, the Day view DaySlice.
    bool Create(QWidget* parent, unsigned id, const Date& date, const FontDesc& entryFont,
                const FontDesc& labelFont, AgendaVol* volume, bool bShowSmallMonths, bool bWeekPane);

    DayPlan& Plan() { return m_plan; }
    const DayPlan& Plan() const { return m_plan; }
    // The untimed items' list, made when the page first shows one: most
    // days of a week have none, and a list that is never shown costs its
    // widgets in every pane.
    DayItemList& UntimedList();
    ViewTitleBar& TitleBar() { return *m_title; }
    MiniMonth* SmallMonth(int index) const { return m_months[static_cast<std::size_t>(index)].get(); }
    bool IsWeekPane() const { return m_bWeekPane; }
    // The page's least width: its short date in the title font beside the
    // small months. Measured when first asked (a Week view asks its first
    // pane alone).
    int MinimumWidth() const;

    // CalendarWnd
    void SetEntryFont(const FontDesc& font) override;
    FontDesc GetEntryFont() const override;
    void SetLabelFont(const FontDesc& font) override;
    FontDesc GetLabelFont() const override;
    DayGrid* GetDayGrid() const override;
    ControlEdit* GetEditControl() const override;
    bool IsEditing() const override;
    void ShowNextPrevMonths(bool bShow) override;
    bool IsNextPrevMonthsShown() const override { return m_bShowSmallMonths; }
    void Reload() override;
    Date GetDate() const override { return m_plan.GetDate(); }
    bool GoToDate(const Date& date, bool bUpdateNow) override;
    void GoPrevious() override;
    void GoNext() override;
    Date GetNextPeriodDate() const override { return GetDate() + 1; }
    CalendarViewKind GetViewKind() const override { return CalendarViewKind::Day; }
    std::uint32_t GetSelectedUid(bool bCommit) override;
    CalendarItemKind GetSelectedKind() const override;
    bool SetTimeSlice(int slice, bool bKeepRepaintOff) override;
    bool ApplySettings() override;
    // The printed day (DayPagePrint.h) with the small months when they are shown.
    void BeginPrinting(QPainter& painter, CalendarPrintInfo& info) override;
    void DrawForPrinting(QPainter& painter, const QRect& page) override;

    // The title: the long date when it fits the title bar, else the short one.
    void UpdateTitle(bool bRedraw);
    void Measure();
    void Layout();
    // The splitter band between the untimed list and the grid.
    QRect SplitterBand() const;
    // The untimed list's height as the user dragged it, -1 automatic.
    int UntimedListHeight() const { return m_untimedHeight; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    bool event(QEvent* event) override;

private:
    bool CreateMonths();
    void DestroyMonths();
    void SyncMonths(bool bRedraw);
    void SyncFloatingCalendar();
    void EndSplitterDrag();
    void RefreshUntimedList();
    void StoreSettings() const;
    int SideWidth() const;

    std::unique_ptr<ViewTitleBar> m_title;
    std::unique_ptr<DayItemList> m_list;
    std::unique_ptr<DayGrid> m_grid;
    std::array<std::unique_ptr<MiniMonth>, 3> m_months;
    DayPlan m_plan;
    FontDesc m_entryFont;
    FontDesc m_labelFont;
    QRect m_splitterFeedback;
    QWidget* m_feedback = nullptr;
    bool m_bSplitterDragging = false;
    int m_untimedHeight = -1;
    mutable int m_minimumWidth = -1;   // -1: to be measured
    int m_minimumSide = 0;
    int m_sidePanelHeight = 0;
    int m_titleWidth = 0;
    bool m_bShowSmallMonths = false;
    bool m_bWeekPane = false;
    bool m_bCreated = false;
    bool m_bPrintBlankForms = false;
};

// "Mon, Jan 5, 98": the short weekday and month names, the day, and the
// year as the [Intl] short date picture writes it.
QString ShortDateText(const Date& date);
