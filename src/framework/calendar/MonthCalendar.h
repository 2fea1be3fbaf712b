#pragma once
// One month drawn as a title (month name and year, optionally with month and
// year spin buttons), a row of weekday initials and six weeks of days, today
// in red and the selected day inverted. Every pick and move is sent to the
// parent window: 0x3668 a date picked, 0x36E4 a day double-clicked, 0x36DE
// the month moved (wParam the control id, the pointer a Date).
#include "framework/base/SysChangeListener.h"
#include "framework/base/Timer.h"
#include "util/Date.h"

#include <QFont>
#include <QPointer>
#include <QWidget>


enum CalendarMessage : unsigned {
    kMsgDatePicked = 0x3668,
    kMsgDayDblClicked = 0x36E4,
    kMsgMonthMoved = 0x36DE,
    kMsgAskTopmost = 0x36C3,
};

class MonthCalendar : public QWidget, public SysChangeListener {
    Q_OBJECT
public:
    static constexpr unsigned kMonthSpinId = 100;
    static constexpr unsigned kYearSpinId = 101;

    MonthCalendar();
    ~MonthCalendar() override;

    void SetStyle(bool bCompact, bool bWeekdayRow);
    // At the point as top-left corner (bCorner) or centred on it.
    bool Create(QWidget* parent, QPoint point, bool bCorner, unsigned id, const Date& date,
                QWidget* goToDateOwner, bool bSpinButtons);

    int GetWidth() const { return 7 * m_cellWidth + 2 * m_border; }
    int GetHeight() const { return m_cellHeight * (m_weekdayRow ? 7 : 6) + 2 * m_border + m_titleHeight; }
    int GetDigitHeight() const { return m_cellHeight - 4; }
    // The null date means today.
    void SetDate(const Date& date, bool bRepaint);
    Date GetDate() const { return m_selected; }
    Date GetToday() const { return m_today; }
    void SetHideSelection(bool bHide);
    bool HasSpinButtons() const { return m_spinMonth != nullptr && !m_spinMonth->isHidden(); }

    // The grid cell under a point in the calendar's own coordinates; today
    // outside the grid.
    Date DateFromPoint(QPoint point) const;
    bool IsInDays(QPoint point) const;
    QRect GetDaysRect() const;
    QRect CellRect(int row, int column) const;
    QRect TitleRect() const;
    // The date of the first cell: the Sunday on or before the first of the month.
    Date FirstCellDate() const;
    void RefreshToday();
    void OnTimeChange() override { RefreshToday(); }
    unsigned GetId() const { return m_id; }

    // The month and year moves of the spin buttons, keys and scrolling.
    void MoveMonths(int months);

    // Today by the program's clock.
    static Date Today();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    bool event(QEvent* event) override;

private:
    void CalcCellSize();
    void OnClick(QPoint point, bool bDouble);
    void OnRightClick();
    void Notify(unsigned message, const Date& date);
    void DrawCellFrame(QPainter& painter, const QRect& cell);

    QFont m_dayFont;
    QFont m_headingFont;
    QWidget* m_spinMonth = nullptr;
    QWidget* m_spinYear = nullptr;
    bool m_hideSelection = false;
    bool m_compact = false;
    bool m_weekdayRow = true;
    int m_titleHeight = 0;
    int m_cellHeight = 0;
    int m_cellWidth = 0;
    int m_border = 3;
    Date m_today;
    Date m_selected;
    Timer m_timer;
    QPointer<QWidget> m_goToDateOwner;
    unsigned m_id = 0;
};
