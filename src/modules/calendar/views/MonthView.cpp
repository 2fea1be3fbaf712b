/*
 * Keeps a month of calendar items on screen and turns keys, mouse presses, drops and settings
 * changes into a new selected date, a fresh read or a redraw. Measure takes the font sizes, LayOut
 * turns them and the current rectangle into cell boxes, LoadItems fills the plan, and Picture
 * gathers all three for DrawMonth, which serves both paintEvent and printing. Measure has to run
 * before LayOut, and Create before items can appear, since LoadItems returns at once without an
 * agenda. A print job borrows the same measures and layout, so BeginPrinting and EndPrinting must
 * come in pairs.
 */
#include "modules/calendar/views/MonthView.h"

#include "framework/base/WinApp.h"
#include "framework/base/WndHelpers.h"
#include "modules/calendar/ActivityTimes.h"
#include "modules/calendar/AgendaVol.h"
#include "modules/calendar/CalendarSettings.h"
#include "modules/calendar/views/CalendarPrintArea.h"
#include "browser/grid/GridBase.h"
#include "browser/grid/GridRowDrop.h"
#include "browser/view/BrowseView.h"
#include "browser/view/TableDoc.h"
#include "db/Record.h"
#include "framework/base/ControlId.h"
#include "modules/calendar/views/CalendarDropOps.h"
#include "modules/calendar/views/CalendarSpeedMenu.h"
#include "modules/calendar/views/MonthItemPopup.h"
#include "modules/calendar/views/PopupItemList.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

namespace {

// With the setting off the plan gets no reminders table and so lists neither call backs nor
// birthdays. The setting is read at each load, so a Reload is enough to apply a change.
AlertsVol* CallBackTable() { return GetCalendarInt(kCalShowCallBacks) ? GetAlertsVol() : nullptr; }

} // namespace

std::unique_ptr<CalendarWnd> MonthView::Make(const SubViewArgs& args)
{
    auto view = std::make_unique<MonthView>();
    if (!view->Create(args.parent, args.controlId, args.date, args.entryFont, args.labelFont, args.volume))
        return nullptr;
    return view;
}

MonthView::MonthView() { AddSysChangeListener(this); }
// Pairs with the constructor, so that no change notice reaches a destroyed view.
MonthView::~MonthView() { RemoveSysChangeListener(this); }

void MonthView::OnWinIniChange(const QString& section)
{
    if (section.isEmpty() || section.compare(QStringLiteral("Intl"), Qt::CaseInsensitive) == 0)
        Reload();
}

bool MonthView::Create(QWidget* parent, unsigned id, const Date& date, const FontDesc& entryFont,
                       const FontDesc& labelFont, AgendaVol* agenda)
{
    m_agenda = agenda;
    m_selected = date;
    m_shownMonth = date;
    m_chosenDay = date.GetDay();
    m_fonts = {entryFont, labelFont};
    // Checked before the view gets its parent, so a failed Create leaves no child window behind;
    // Make then drops the view.
    if (agenda == nullptr)
        return false;
    setParent(parent);
    SetControlId(this, id);
    setFocusPolicy(Qt::StrongFocus);
    // paintEvent fills the whole view: the window paints nothing under it.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // The cell boxes are computed from the font measures, so measuring comes first.
    Measure(*this);
    LayOut(true);
    LoadItems(true);
    return true;
}

void MonthView::Measure(const QPaintDevice& device)
{
    m_entry = MeasureFont(m_fonts.entry, device);
    m_label = MeasureFont(m_fonts.label, device);
}

void MonthView::LayOut(bool bMinSize)
{
    // A non-empty print rectangle marks a job under way: the layout then fills the page instead of
    // the widget.
    const bool bPrinting = !m_printRect.isEmpty();
    m_layout = LayoutMonthGrid(bPrinting ? m_printRect : rect(), MonthGridGap(m_entry.charWidth), m_label.charWidth,
                               m_label.lineHeight, m_entry.lineHeight, bMinSize, bPrinting);
    // An open list belongs to a cell whose box may just have moved, so it is closed. Plain hide,
    // unlike HidePopup, does not ask for the focus.
    if (IsPopupShown())
        m_popup->hide();
}

MonthItemPopup& MonthView::Popup()
{
    // Made when a day's items are first listed.
    if (!m_popup) {
        m_popup = std::make_unique<MonthItemPopup>(*this);
        (void)m_popup->Create(this, ControlId(this) + 1, m_fonts.entry, true);
        m_popup->hide();
    }
    return *m_popup;
}

bool MonthView::IsPopupShown() const { return m_popup && m_popup->isVisible(); }

std::uint32_t MonthView::GetSelectedUid(bool) { return IsPopupShown() ? m_popup->List().GetSelectedUid() : 0; }

CalendarItemKind MonthView::GetSelectedKind() const
{
    // Activity is only a fallback while no list is open; the uid of 0 is what tells that nothing
    // is selected.
    return IsPopupShown() ? m_popup->List().GetSelectedKind() : CalendarItemKind::Activity;
}

void MonthView::HidePopup(bool bRedrawTitle)
{
    // Hidden before the focus moves: the list's focusOutEvent closes the pop-up only while it is
    // visible, so setFocus below does not close it a second time.
    if (m_popup)
        m_popup->hide();
    setFocus(Qt::OtherFocusReason);
    if (bRedrawTitle)
        update(QRect(0, 0, width(), 2 * m_label.lineHeight));
}

void MonthView::ShowPopup(int cell, bool bFill)
{
    // A negative cell stands for the selected day. When the grid does not show that day either,
    // nothing opens.
    if (cell < 0)
        cell = m_plan.CellOfDate(m_selected);
    if (cell < 0)
        return;
    Popup().ShowForCell(cell, bFill);
    update(QRect(0, 0, width(), m_label.lineHeight));
}

void MonthView::PressCell(int cell, QPoint point)
{
    MoveSelection(m_plan.CellOfDate(m_selected), cell);
    // The selection has already moved, so a day without items still becomes the selected one; only
    // a list left open from another day is closed.
    if (m_plan.Items(cell).empty()) {
        if (IsPopupShown())
            HidePopup(true);
        return;
    }
    ShowPopup(cell, true);
    PopupItemList& list = Popup().List();
    // The cell's first line holds the day number, hence the - 1. With a cell top of 100, a gap of
    // 4 and a line height of 16, a press at y 140 gives 36 / 16 - 1 = 1, the second item. A press
    // on the number gives -1 and one below the last item gives Count() or more; both select item
    // 0.
    const int line = m_entry.lineHeight > 0
                         ? (point.y() - (m_layout.cells[cell].top() + Gap())) / m_entry.lineHeight - 1
                         : 0;
    list.SetCurSel(line < 0 || line >= list.Count() ? 0 : line);
}

void MonthView::LoadItems(bool bNewDates)
{
    if (!m_agenda)
        return;
    const Date today;   // the clock's
    if (bNewDates)
        m_plan.Load(*m_agenda, CallBackTable(), m_shownMonth, today);
    else
        m_plan.Reload(*m_agenda, CallBackTable(), today);
    // An open list has to follow the new items: it is filled again, or closed when its day has
    // left the grid or has no items now.
    if (IsPopupShown()) {
        const int cell = m_plan.CellOfDate(m_selected);
        if (cell >= 0 && !m_plan.Items(cell).empty())
            m_popup->ShowForCell(cell, true);
        else
            HidePopup(true);
    }
}

// A font changes where the items are drawn, not which ones, so the plan is not read again.
void MonthView::SetEntryFont(const FontDesc& font)
{
    m_fonts.entry = font;
    Measure(*this);
    LayOut(false);
    repaint();
}

void MonthView::SetLabelFont(const FontDesc& font)
{
    m_fonts.label = font;
    Measure(*this);
    LayOut(false);
    repaint();
}

void MonthView::Reload()
{
    LoadItems(false);
    update();
}

bool MonthView::GoToDate(const Date& date, bool bUpdateNow)
{
    // False tells the caller that nothing moved; the chosen day is left alone too.
    if (date == m_selected)
        return false;
    m_chosenDay = date.GetDay();
    if (IsPopupShown())
        HidePopup(false);
    // Within the shown month the plan still holds, so at most the two cells are redrawn and no
    // table is read.
    if (date.GetMonth() == m_shownMonth.GetMonth() && date.GetYear() == m_shownMonth.GetYear()) {
        if (bUpdateNow)
            MoveSelection(m_plan.CellOfDate(m_selected), m_plan.CellOfDate(date));
        // Set here as well, because without bUpdateNow MoveSelection has not run.
        m_selected = date;
        return true;
    }
    m_selected = date;
    // Must be set before LoadItems, which builds the new grid from it.
    m_shownMonth = date;
    LoadItems(true);
    if (bUpdateNow)
        repaint();
    return true;
}

void MonthView::GoPrevious()
{
    // GoToDate overwrites the chosen day with the day it lands on, so it is kept here and put
    // back. From 31 January, GoNext lands on 28 February in a common year, restores 31, and the
    // next step reaches 31 March.
    const int chosen = m_chosenDay;
    GoToDate(MonthWithChosenDay(m_selected.GetMonth(), m_selected.GetYear(), chosen, -1), true);
    m_chosenDay = chosen;
}

void MonthView::GoNext()
{
    const int chosen = m_chosenDay;
    GoToDate(GetNextPeriodDate(), true);
    m_chosenDay = chosen;
}

Date MonthView::GetNextPeriodDate() const
{
    return MonthWithChosenDay(m_selected.GetMonth(), m_selected.GetYear(), m_chosenDay, 1);
}

Date MonthView::GetFirstDate() const { return MonthPeriodStart(m_shownMonth); }
Date MonthView::GetPeriodStart(const Date& date) const { return MonthPeriodStart(date); }
Date MonthView::GetPeriodEnd(const Date& last, const Date&) const { return MonthPeriodEnd(last); }

void MonthView::BeginPrinting(QPainter& painter, CalendarPrintInfo& info)
{
    m_bBlankForms = info.bBlankForms;
    // From here to EndPrinting the measures and the layout are in the printer's units, not the
    // screen's.
    Measure(*painter.device());
    m_printRect = GetPrintableRect(*painter.device());
    LayOut(true);
}

void MonthView::EndPrinting(QPainter&, CalendarPrintInfo&)
{
    // Emptied before LayOut, which takes an empty rectangle as the sign to use the widget's own
    // size again.
    m_printRect = QRect();
    m_bBlankForms = false;
    Measure(*this);
    LayOut(true);
}

void MonthView::DrawForPrinting(QPainter& painter, const QRect& page)
{
    // The layout is computed again only when the page differs from the last one; an empty page
    // keeps the rectangle of BeginPrinting.
    if (!page.isEmpty() && page != m_printRect) {
        m_printRect = page;
        LayOut(true);
    }
    DrawMonth(painter, Picture(true));
}

MonthPicture MonthView::Picture(bool bPrinting) const
{
    MonthPicture p;
    // The plan is pointed at, not copied, so a picture is good for one drawing and must not
    // outlive the view.
    p.plan = &m_plan;
    p.layout = m_layout;
    p.shownMonth = m_shownMonth;
    p.selected = m_selected;
    p.today = Date();
    p.fonts = m_fonts;
    p.bPopupShown = !bPrinting && IsPopupShown();
    p.gap = MonthGridGap(m_entry.charWidth);
    p.bPrinting = bPrinting;
    p.bBlankForms = bPrinting && m_bBlankForms;
    return p;
}

void MonthView::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    MonthPicture p = Picture(false);
    p.paintRect = event->rect();
    painter.fillRect(rect(), palette().window());
    DrawMonth(painter, p);
}

void MonthView::resizeEvent(QResizeEvent*)
{
    // During a job the layout belongs to the page; EndPrinting lays out for whatever size the
    // widget has by then.
    if (m_printRect.isEmpty())
        LayOut(true);
}

int MonthView::CellFromPoint(QPoint point) const
{
    for (int i = 0; i < kMonthGridCells; ++i) {
        // Cells without a day never match, so callers can pass a found cell straight to CellDate.
        if (m_plan.HasDay(i) && m_layout.cells[i].contains(point))
            return i;
    }
    return -1;
}

void MonthView::MoveSelection(int from, int to)
{
    if (from < 0 || to < 0 || from == to)
        return;
    // The shown month stays as it is: selecting a neighbouring month's day in the grid does not
    // turn the page.
    m_selected = m_plan.CellDate(to);
    m_chosenDay = m_selected.GetDay();
    update(m_layout.cells[from]);
    update(m_layout.cells[to]);
}

void MonthView::MoveSelectionBy(int weeks, int days)
{
    // Up from the grid's first row gives -7 days, a date off the grid, so GoToDate loads that
    // date's month instead.
    const Date target = m_selected + (7 * weeks + days);
    const int cell = m_plan.CellOfDate(target);
    if (cell >= 0)
        MoveSelection(m_plan.CellOfDate(m_selected), cell);
    else
        GoToDate(target, true);
}

void MonthView::mousePressEvent(QMouseEvent* event)
{
    // Taking the focus from an open list makes it close its pop-up through focusOutEvent before
    // the press is handled.
    setFocus();
    if (event->button() == Qt::RightButton) {
        ShowCalendarSpeedMenu(this, false);
        return;
    }
    const int cell = CellFromPoint(event->position().toPoint());
    if (cell >= 0)
        PressCell(cell, event->position().toPoint());
    else if (IsPopupShown())
        HidePopup(true);
}

void MonthView::mouseDoubleClickEvent(QMouseEvent* event)
{
    const int cell = CellFromPoint(event->position().toPoint());
    // Outside the day cells, on the title for instance, a double click goes to today.
    if (cell < 0) {
        GoToDate(Date(), true);
        return;
    }
    // Selected before the command goes out, so that the view's date is then the day under the
    // pointer.
    MoveSelection(m_plan.CellOfDate(m_selected), cell);
    if (WinApp* app = WinApp::TheApp())
        SendCommand(kCmdAddActivity, app->GetMainWnd());
}

void MonthView::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Insert:
        if (WinApp* app = WinApp::TheApp())
            SendCommand(kCmdAddActivity, app->GetMainWnd());
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Enter acts as a press in the middle of the selected cell, with the same choice of line.
        if (const int cell = m_plan.CellOfDate(m_selected); cell >= 0)
            PressCell(cell, m_layout.cells[cell].center());
        return;
    case Qt::Key_PageUp: GoPrevious(); return;
    case Qt::Key_PageDown: GoNext(); return;
    // Home and End go to the grid's first and last cells, which may be days of the neighbouring
    // months.
    case Qt::Key_Home: MoveSelection(m_plan.CellOfDate(m_selected), 0); return;
    case Qt::Key_End: MoveSelection(m_plan.CellOfDate(m_selected), kMonthGridCells - 1); return;
    case Qt::Key_Left: MoveSelectionBy(0, -1); return;
    case Qt::Key_Right: MoveSelectionBy(0, 1); return;
    case Qt::Key_Up: MoveSelectionBy(-1, 0); return;
    case Qt::Key_Down: MoveSelectionBy(1, 0); return;
    default: CalendarWnd::keyPressEvent(event);
    }
}

bool MonthView::event(QEvent* event)
{
    if (DispatchCalendarDrop(event, *this))
        return true;
    return CalendarWnd::event(event);
}

int MonthView::OnCalendarItemDragOver(bool, Volume&, QPoint global)
{
    return CellFromPoint(mapFromGlobal(global)) >= 0 ? 1 : 0;
}

int MonthView::OnCalendarItemDropped(bool bReminder, Volume& item, QPoint global)
{
    const int cell = CellFromPoint(mapFromGlobal(global));
    if (cell < 0)
        return 1;
    return DropCalendarItemOnDate(item, bReminder, m_plan.CellDate(cell)) ? 1 : 0;
}

int MonthView::OnRowsDragOver(RowDropBlock& rows)
{
    if (IsActivityOrTodoRows(rows))
        return 0;
    return CellFromPoint(mapFromGlobal(rows.globalPos)) >= 0 ? 1 : 0;
}

int MonthView::OnRowsDropped(RowDropBlock& rows)
{
    const int cell = CellFromPoint(mapFromGlobal(rows.globalPos));
    if (cell < 0 || m_agenda == nullptr)
        return 0;
    // An hour from now, or the start of the active row when activities are dropped.
    Time time = TimeOneHourFromNow();
    if (RecordTypeOfRows(rows) == 3 && rows.source) {
        auto* view = dynamic_cast<BrowseView*>(rows.source->parentWidget());
        Volume* source = view != nullptr ? view->GetDocument().GetVolume() : nullptr;
        // The order matters: GoToActiveRow positions the source and Read fetches its record, and
        // only then is the start time below the active row's. A failure ends the drop rather than
        // fall back to an hour from now.
        if (source == nullptr || !rows.source->GoToActiveRow() || source->GetRecord().Read() != kDbOk)
            return 0;
        time = source->GetRecord().GetTime(FID_AGENDA_START_TIME);
    }
    return DropRowsOnDay(*m_agenda, rows, m_plan.CellDate(cell), time, true) ? 1 : 0;
}
