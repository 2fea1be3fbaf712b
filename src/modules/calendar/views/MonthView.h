#pragma once
// The Month sub-view: six weeks of seven days, Sunday first, holding the
// month of its date, with a title, the weekday names and in each day cell
// its number and a line per item. It paints itself from its MonthPlan (no
// widget per cell) with the drawing the printed month uses.
//
// The selected date is the view's date; the day the user chose is kept
// apart, so that stepping month by month through a short month comes back
// to the 31st: it is clamped only for the months shorter than it.
#include "modules/calendar/views/CalendarMessages.h"
#include "modules/calendar/views/CalendarSubViews.h"
#include "modules/calendar/views/CalendarWnd.h"
#include "framework/base/SysChangeListener.h"
#include "modules/calendar/views/MonthDrawing.h"
#include "modules/calendar/views/MonthPlan.h"

class AgendaVol;
class MonthItemPopup;

class MonthView : public CalendarWnd, public CalendarDropTarget, public SysChangeListener {
public:
    static constexpr unsigned kControlId = 4934;

    MonthView();
    ~MonthView() override;

    // The builder's maker of the Month view.
    static std::unique_ptr<CalendarWnd> Make(const SubViewArgs& args);
    bool Create(QWidget* parent, unsigned id, const Date& date, const FontDesc& entryFont, const FontDesc& labelFont,
                AgendaVol* agenda);

    void SetEntryFont(const FontDesc& font) override;
    FontDesc GetEntryFont() const override { return m_fonts.entry; }
    void SetLabelFont(const FontDesc& font) override;
    FontDesc GetLabelFont() const override { return m_fonts.label; }
    void Reload() override;
    Date GetDate() const override { return m_selected; }
    bool GoToDate(const Date& date, bool bUpdateNow) override;
    void GoPrevious() override;
    void GoNext() override;
    Date GetNextPeriodDate() const override;
    Date GetFirstDate() const override;
    Date GetPeriodStart(const Date& date) const override;
    Date GetPeriodEnd(const Date& last, const Date& first) const override;
    CalendarViewKind GetViewKind() const override { return CalendarViewKind::Month; }
    bool ApplySettings() override { return true; }
    void BeginPrinting(QPainter& painter, CalendarPrintInfo& info) override;
    void EndPrinting(QPainter& painter, CalendarPrintInfo& info) override;
    void DrawForPrinting(QPainter& painter, const QRect& page) override;

    // Drops on a day cell: an item moves to its date, rows become activities there.
    int OnCalendarItemDragOver(bool bReminder, Volume& item, QPoint global) override;
    int OnCalendarItemDropped(bool bReminder, Volume& item, QPoint global) override;
    int OnRowsDragOver(RowDropBlock& rows) override;
    int OnRowsDropped(RowDropBlock& rows) override;

    const MonthPlan& Plan() const { return m_plan; }
    const MonthGridLayout& Layout() const { return m_layout; }
    int ChosenDay() const { return m_chosenDay; }
    int Gap() const { return MonthGridGap(m_entry.charWidth); }
    AgendaVol* GetVolume() const { return m_agenda; }
    // The pop-up list of a day's items, made when first asked for.
    MonthItemPopup& Popup();
    bool IsPopupShown() const;
    // The selected item of the open pop-up list; none while it is closed.
    std::uint32_t GetSelectedUid(bool bCommit) override;
    CalendarItemKind GetSelectedKind() const override;
    // Closes the pop-up, the focus back to the view; with bRedrawTitle the title too.
    void HidePopup(bool bRedrawTitle);
    // A change of [Intl] (or of every section) reads the month again.
    void OnWinIniChange(const QString& section) override;
    // The cell under a point of the view, -1 for none.
    int CellFromPoint(QPoint point) const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool event(QEvent* event) override;

private:
    void Measure(const QPaintDevice& device);
    void LayOut(bool bMinSize);
    void LoadItems(bool bNewDates);
    void MoveSelection(int from, int to);
    void MoveSelectionBy(int weeks, int days);
    void ShowPopup(int cell, bool bFill);
    void PressCell(int cell, QPoint point);
    MonthPicture Picture(bool bPrinting) const;

    AgendaVol* m_agenda = nullptr;
    MonthFonts m_fonts;
    FontMeasure m_entry;
    FontMeasure m_label;
    Date m_selected;
    Date m_shownMonth;
    int m_chosenDay = 1;
    QRect m_printRect;
    bool m_bBlankForms = false;
    MonthGridLayout m_layout;
    MonthPlan m_plan;
    std::unique_ptr<MonthItemPopup> m_popup;
};
