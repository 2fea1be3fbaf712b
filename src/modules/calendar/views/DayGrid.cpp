/*
 * Shows one day's plan as rows of time slots and lets the user select rows, type into an editor
 * laid over them, and drag activities. The plan holds the entries and a current one: HitTest,
 * FindUid or SelectIndex chooses it, and the calls that follow act on it. Mouse and keys lead to
 * PlaceEditor and ShowEditor, and accepting leads to CommitEdit, which writes through the plan.
 * The scroll bar's value is the top row, and Geometry gathers it with the measured sizes for
 * painting and hit testing.
 */
#include "modules/calendar/views/DayGrid.h"

#include "browser/grid/GridRowDrop.h"
#include "framework/base/ControlId.h"
#include "framework/base/WinMessageEvent.h"
#include "modules/calendar/CalendarSettings.h"
#include "db/Volume.h"
#include "modules/calendar/AgendaVol.h"
#include "modules/calendar/views/CalendarDropOps.h"
#include "modules/calendar/views/CalendarIcons.h"
#include "modules/calendar/views/CalendarSpeedMenu.h"
#include "modules/calendar/views/DayItemPopup.h"
#include "modules/calendar/views/DayPlan.h"
#include "modules/calendar/views/DaySlots.h"
#include "modules/calendar/views/ItemEditPane.h"
#include "modules/calendar/views/PopupItemList.h"

#include <QApplication>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QWheelEvent>

#include <algorithm>

namespace {

// One flag serves all grids: while one of them writes, none paints and a second CommitEdit answers
// 0.
bool g_bCommitting = false;

// Sets the flag for a write and clears it however the write ends.
class CommitScope {
public:
    // Scopes must not be nested, as the inner one would clear the flag while the outer write still
    // runs. CommitEdit tests the flag before it opens one.
    CommitScope() { g_bCommitting = true; }
    ~CommitScope() { g_bCommitting = false; }
    CommitScope(const CommitScope&) = delete;
    CommitScope& operator=(const CommitScope&) = delete;
};

}   // namespace

bool DayGrid::IsCommitting() { return g_bCommitting; }

DayGrid::DayGrid() = default;

DayGrid::~DayGrid() = default;

// The plan is borrowed and must outlive the grid. The order matters: the bar has to exist before
// anything asks for the top row, and the font has to be measured before the rows and the bar's
// range are worked out.
bool DayGrid::Create(QWidget* parent, unsigned id, const FontDesc& font, DayPlan& plan, bool bShowTimes,
                     bool bWeekPane)
{
    setParent(parent);
    SetControlId(this, id);
    m_plan = &plan;
    m_bShowTimes = bShowTimes;
    m_bWeekPane = bWeekPane;
    setFocusPolicy(Qt::StrongFocus);
    setBackgroundRole(QPalette::Base);
    // paintEvent fills the rows' whole width: no background fill before it.
    setAutoFillBackground(false);
    setAttribute(Qt::WA_OpaquePaintEvent);
    m_bar = new QScrollBar(Qt::Vertical, this);
    m_bar->setFocusPolicy(Qt::NoFocus);
    m_bar->setSingleStep(1);
    QObject::connect(m_bar, &QScrollBar::valueChanged, this, [this](int row) { OnScrolled(row); });
    // A hidden bar still holds the top row and still takes the wheel; it merely gives up its
    // width.
    if (bWeekPane && GetCalendarInt(kCalWeekScrollBars) == 0)
        m_bar->hide();
    LayOutScrollBar();
    m_fontDesc = font;
    Measure();
    FillRows();
    // A slot without a row gives a negative number, which is taken as the first row.
    const int row = Geometry().RowOfSlot(GetCalendarInt(kCalFirstDaySlot));
    SelectRows(std::max(row, 0), std::max(row, 0));
    SetTopRow(std::max(row, 0));
    g_bCommitting = false;
    return true;
}

void DayGrid::Measure()
{
    m_font = m_fontDesc.MakeFont(*viewport());
    const QFontMetrics metrics(m_font, viewport());
    m_averageCharWidth = std::max(1, metrics.averageCharWidth());
    const int iconSide = CalendarIconSide(viewport()->logicalDpiY());
    // The taller of icon and text decides: an icon side of 16 and a text height of 15 give max(20,
    // 17), so 20 pixels.
    m_rowHeight = std::max(iconSide + 4, metrics.height() + 2);
    // Zero means not measured; TimeColumnWidth works the width out for the new font when it is
    // next asked.
    m_timeColumnWidth = 0;
}

int DayGrid::TimeColumnWidth() const
{
    if (!m_bShowTimes)
        return 0;
    if (m_timeColumnWidth == 0) {
        // Measuring the text shapes it, and every grid of a window (a Week
        // view's seven, each Day page opened) asks for the same font: the
        // last font's width is kept.
        // Fonts are told apart by their key (a font object must not outlive
        // the application, a kept one would).
        struct Measured {
            QString fontKey;
            int dpiX = 0;
            int dpiY = 0;
            int width = 0;
        };
        static Measured last;
        const QString key = m_font.key();
        const int dpiX = viewport()->logicalDpiX();
        const int dpiY = viewport()->logicalDpiY();
        // A width of 0 marks the still empty store. The resolution is compared too, since the same
        // font has another width on a screen of another dpi.
        if (last.width == 0 || last.dpiX != dpiX || last.dpiY != dpiY || last.fontKey != key) {
            const QFontMetrics metrics(m_font, viewport());
            last = {key, dpiX, dpiY, metrics.horizontalAdvance(QStringLiteral("99:99w"))};
        }
        m_timeColumnWidth = last.width + m_averageCharWidth;
    }
    return m_timeColumnWidth;
}

int DayGrid::RowCount() const { return m_plan ? RowsOfSlice(m_plan->GetSlice()) : 0; }

// A snapshot: it does not follow later scrolling, resizing or a change of slice, so callers take a
// fresh one after such a step.
DayGridGeometry DayGrid::Geometry() const
{
    DayGridGeometry g;
    g.rowHeight = m_rowHeight;
    g.timeColumnWidth = TimeColumnWidth();
    g.width = std::max(0, width() - m_barWidth);
    g.height = height();
    g.topRow = TopRow();
    g.rowCount = RowCount();
    g.slotSize = m_plan ? m_plan->GetSlotSize() : 50;
    g.iconWidth = CalendarIconSide(viewport()->logicalDpiY()) + m_averageCharWidth / 2;
    g.averageCharWidth = m_averageCharWidth;
    return g;
}

void DayGrid::FillRows()
{
    // Row numbers stand for other times once the slice changes, so an old selection would point at
    // the wrong slots.
    m_anchorRow = m_cursorRow = -1;
    UpdateScrollBar();
    viewport()->update();
}

void DayGrid::UpdateScrollBar()
{
    const DayGridGeometry g = Geometry();
    // Qt pulls the bar's value into the new range, so a shorter range can itself scroll the grid
    // through OnScrolled.
    m_bar->setRange(0, g.MaxTopRow());
    m_bar->setPageStep(g.VisibleRows());
    m_bar->setSingleStep(1);
}

void DayGrid::LayOutScrollBar()
{
    // As a scroll area lays out its bar: its preferred width at the right
    // edge, the full height; a hidden bar takes no room.
    m_barWidth = m_bar->isHidden() ? 0 : m_bar->sizeHint().width();
    if (m_barWidth > 0)
        m_bar->setGeometry(width() - m_barWidth, 0, m_barWidth, height());
}

int DayGrid::TopRow() const { return m_bar->value(); }

void DayGrid::SetTopRow(int row)
{
    // The range is renewed first, or setValue would hold the row to the limits of the former
    // layout.
    UpdateScrollBar();
    m_bar->setValue(std::clamp(row, 0, Geometry().MaxTopRow()));
}

void DayGrid::Repaint() { viewport()->repaint(); }

void DayGrid::SetEntryFont(const FontDesc& font)
{
    m_fontDesc = font;
    Measure();
    if (m_editor)
        m_editor->SetFont(font);
    if (m_popup)
        m_popup->List().SetEntryFont(font);
    UpdateScrollBar();
    viewport()->update();
}

// The anchor stays where the selection began while the cursor row moves, possibly above it. Anchor
// 9 and cursor 6 give first 6, last 9 and a count of 4; an anchor of -1 means nothing is selected.
int DayGrid::SelectionFirst() const { return m_anchorRow < 0 ? -1 : std::min(m_anchorRow, m_cursorRow); }
int DayGrid::SelectionLast() const { return m_anchorRow < 0 ? -1 : std::max(m_anchorRow, m_cursorRow); }
int DayGrid::SelectedRowCount() const { return m_anchorRow < 0 ? 0 : SelectionLast() - SelectionFirst() + 1; }

// A first row outside the grid clears the selection, while last is only held within it: with 48
// rows, 5 to 60 selects 5 to 47. An empty grid takes the clearing path, so the clamp below has a
// valid range.
void DayGrid::SelectRows(int first, int last)
{
    const int rows = RowCount();
    if (first < 0 || first >= rows) {
        ClearSelection();
        return;
    }
    m_anchorRow = first;
    m_cursorRow = std::clamp(last, 0, rows - 1);
    viewport()->update();
}

void DayGrid::ClearSelection()
{
    m_anchorRow = m_cursorRow = -1;
    viewport()->update();
}

void DayGrid::paintEvent(QPaintEvent*)
{
    // Nothing is drawn in the middle of a write; CommitEdit repaints once the flag is cleared.
    if (g_bCommitting || m_plan == nullptr)
        return;
    QPainter painter(viewport());
    const DayGridGeometry g = Geometry();
    DayGridLook look = DayGridLook::FromSettings(m_font, m_fontDesc.Colour());
    look.base = palette().color(QPalette::Base);
    look.bShowTimes = m_bShowTimes;
    look.iconSide = CalendarIconSide(viewport()->logicalDpiY());
    look.averageCharWidth = m_averageCharWidth;
    m_plan->ClearPainted();
    // From the first row of any activity that reaches into view, so its box is drawn whole.
    PaintDayGridRows(painter, g, look, *m_plan, g.topRow, g.topRow + g.VisibleRows(), SelectionFirst(), SelectionLast());
    // The dotted focus frame is drawn only on a cursor row that no activity covers.
    if (hasFocus() && m_cursorRow >= 0 && !m_plan->HitTest(g.SlotOfRow(m_cursorRow), 0)) {
        painter.setPen(QPen(palette().color(QPalette::Text), 1, Qt::DotLine));
        painter.drawRect(g.TextRect(m_cursorRow).adjusted(0, 0, -1, -1));
    }
    // HitTest above can leave an entry current. Code that runs after a paint has to choose its
    // entry again rather than count on an earlier choice.
    m_plan->ClearCurrent();
}

void DayGrid::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    LayOutScrollBar();
    ClosePopup();
    UpdateScrollBar();
    if (IsEditorShown() && width() > TimeColumnWidth() + 1) {
        // Only the right edge follows the new width; the left edge and the rows the editor covers
        // stay, as they decide what gets written.
        QRect r = m_editor->geometry();
        r.setRight(Geometry().width - 3);
        m_editor->setGeometry(r);
        if (m_editor->EditWidget())
            m_editor->EditWidget()->setFocus(Qt::OtherFocusReason);
    }
}

void DayGrid::OnScrolled(int row)
{
    // Keeps an open editor over its rows: scrolling from row 10 to 12 gives -2, which at 20 pixels
    // a row moves it up by 40.
    const int dy = m_shownTopRow - row;
    m_shownTopRow = row;
    if (IsEditorShown())
        m_editor->move(m_editor->x(), m_editor->y() + dy * m_rowHeight);
    update();
}

void DayGrid::wheelEvent(QWheelEvent* event)
{
    // The bar scrolls by the wheel, shown or not.
    QCoreApplication::sendEvent(m_bar, event);
}

ItemEditPane& DayGrid::Editor()
{
    // Made on first use: most days are looked at, not typed into.
    if (!m_editor) {
        m_editor = std::make_unique<ItemEditPane>();
        (void)m_editor->Create(*this);
        m_editor->SetFont(m_fontDesc);
    }
    return *m_editor;
}

bool DayGrid::IsEditorShown() const { return m_editor && m_editor->isVisible(); }
// Answers the control of a hidden editor too, and null only before the first use; IsEditorShown
// tells whether it is open.
ItemEdit* DayGrid::GetEditControl() const { return m_editor ? &m_editor->Edit() : nullptr; }
std::uint32_t DayGrid::EditorUid() const { return m_editor ? m_editor->GetUid() : 0; }

DayItemPopup& DayGrid::Popup()
{
    // Made on its first showing: most grids never show it, and a week makes
    // seven grids at once.
    if (!m_popup) {
        m_popup = std::make_unique<DayItemPopup>(*this);
        m_popup->Create(viewport(), ControlId(this) + 1, m_fontDesc, true);
    }
    return *m_popup;
}

bool DayGrid::IsPopupShown() const { return m_popup && m_popup->isVisible(); }

void DayGrid::ClosePopup()
{
    if (IsPopupShown())
        m_popup->Close();
}

void DayGrid::OnEditorFocus()
{
    // The editor's focus is the grid's own for the page (the week view's active pane).
    if (parentWidget())
        SendWinMessage(parentWidget(), kMsgCalPaneFocus, ControlId(this));
}

void DayGrid::focusInEvent(QFocusEvent* event)
{
    QWidget::focusInEvent(event);
    OnEditorFocus();
    viewport()->update();
}

void DayGrid::focusOutEvent(QFocusEvent* event)
{
    // Once the focus is gone the button's release may never arrive, so the mouse grab and the row
    // selection end here.
    EndItemDrag();
    m_bSelecting = false;
    QWidget::focusOutEvent(event);
    viewport()->update();
}

bool DayGrid::EditAtPoint(QPoint point)
{
    const DayGridGeometry g = Geometry();
    const int row = g.RowAt(point);
    // HitTest does more than test: it leaves the activity it found current, and EditCurrent opens
    // that one.
    if (row < 0 || !m_plan->HitTest(g.SlotOfRow(row), 0))
        return false;
    return EditCurrent();
}

bool DayGrid::EditCurrent()
{
    if (!m_plan->IsValid())
        return false;
    const DayGridGeometry g = Geometry();
    const int row = g.RowOfSlot(m_plan->GetStartSlot());
    if (row < 0)
        return false;
    // An activity whose first row is scrolled away is brought into view first.
    if (row < g.topRow)
        SetTopRow(row);
    // PlaceEditor takes its own geometry, so it sees the scrolling just done, which g does not.
    if (!PlaceEditor(row, m_plan->GetSlotCount()))
        return false;
    ShowEditor(false);
    return true;
}

// Puts the editor over the given rows without showing it. With rows 0 it is placed for a new entry
// over the selected rows; otherwise the current entry must begin on that row. False means there is
// nothing to place it on or no room for it.
bool DayGrid::PlaceEditor(int row, int rows)
{
    const DayGridGeometry g = Geometry();
    if (IsEditorShown())
        rows = m_editor->EditArea().height() / m_rowHeight;
    bool bNew = false;
    if (rows == 0) {
        rows = SelectedRowCount();
        bNew = true;
    }
    if (rows == 0)
        return false;
    if (!bNew && (!m_plan->IsValid() || g.RowOfSlot(m_plan->GetStartSlot()) != row))
        return false;
    int indent = 0;
    // The box begins to the right of the entry's icons, so they stay visible beside the text. A
    // new entry has none.
    if (!bNew && m_plan->IsValid())
        indent = EditorIconIndent(EntryIconCount(m_plan->Current()), rows, g.iconWidth);
    if (indent > 0)
        indent += m_averageCharWidth / 2;   // the icons start half a character into the box
    const QRect r = EditorRect(g, row, rows, indent);
    if (r.isNull())
        return false;
    Editor().setGeometry(r);
    return true;
}

void DayGrid::ShowEditor(bool bNew)
{
    ItemEditPane& editor = Editor();
    if (bNew || !m_plan->IsValid()) {
        editor.SetText(QString());
        editor.SetUid(0);
    } else {
        editor.SetText(m_plan->GetText());
        editor.SetUid(m_plan->GetUid());
    }
    // The selection may go only now: for a new entry PlaceEditor took the row count from it, so it
    // has to run before this method.
    ClearSelection();
    editor.Show();
    editor.Edit().SetSel(static_cast<int>(editor.GetText().size()), static_cast<int>(editor.GetText().size()));
}

// Writes the text together with the rows the editor covers on the screen, so that moving or
// stretching it changes the activity's time. Answers the uid written, or 0 when nothing was.
std::uint32_t DayGrid::CommitEdit()
{
    if (g_bCommitting)
        return 0;
    ItemEditPane& editor = Editor();
    const EditorRows rows = RowsOfEditorArea(editor.EditArea(), TopRow(), m_rowHeight);
    if (rows.firstRow < 0)
        return 0;
    std::uint32_t uid = 0;
    {
        CommitScope scope;
        const int slot = Geometry().SlotOfRow(rows.firstRow);
        const QString text = editor.GetText();
        // FindUid makes the entry current, so the three setters act on it. Without a uid, or with
        // one the plan does not hold, the text goes in as a new entry.
        if (editor.GetUid() != 0 && m_plan->FindUid(editor.GetUid())) {
            m_plan->SetStartSlot(slot, false);
            m_plan->SetSlotCount(rows.rows, false);
            // The answer for the text decides the result: when it fails, uid stays 0 and
            // AcceptEdit brings the editor back.
            if (m_plan->SetText(text, true))
                uid = editor.GetUid();
        } else if (m_plan->NewEntry(slot, rows.rows, text)) {
            uid = m_plan->LastSavedUid();
            if (uid != 0)
                editor.SetUid(uid);
        }
    }
    // This has to come after the scope has ended, as paintEvent draws nothing while the flag is
    // set.
    Repaint();
    return uid;
}

std::uint32_t DayGrid::AcceptEdit()
{
    if (!IsEditorShown())
        return 0;
    m_editor->EndResize();
    m_editor->hide();
    // Blank text is not written: the editor just closes and an existing activity keeps its old
    // text. The answer is then the editor's uid, which is 0 for a new entry.
    if (g_bCommitting || m_editor->GetText().trimmed().isEmpty())
        return m_editor->GetUid();
    const std::uint32_t uid = CommitEdit();
    if (uid == 0) {
        // Not written (the row gone or locked, the insert refused): the typed
        // text stays in the editor, shown where it was.
        m_editor->Show();
    }
    return uid;
}

void DayGrid::CancelEdit()
{
    if (m_editor) {
        m_editor->EndResize();
        m_editor->hide();
    }
    setFocus(Qt::OtherFocusReason);
    viewport()->update();
}

void DayGrid::EndItemDrag()
{
    // Without a drag this does nothing, so the paths that may interrupt one can call it
    // unconditionally, and the mouse is released only after it was grabbed here.
    if (!m_bDragging)
        return;
    m_bDragging = false;
    viewport()->releaseMouse();
    viewport()->unsetCursor();
}

void DayGrid::mousePressEvent(QMouseEvent* event)
{
    const QPoint point = event->position().toPoint();
    m_pressPoint = point;
    if (event->button() == Qt::RightButton) {
        ShowRowMenu(point);
        return;
    }
    if (event->button() != Qt::LeftButton)
        return;
    ClosePopup();
    std::uint32_t closedUid = 0;
    if (IsEditorShown()) {
        // Read before accepting, so that the press can be matched below with the activity whose
        // editor it closes. Uid 0 never counts as a match.
        closedUid = m_editor->GetUid();
        AcceptEdit();
    }
    const DayGridGeometry g = Geometry();
    const int row = g.RowAt(point);
    if (row >= 0 && m_plan->HitTest(g.SlotOfRow(row), 0)) {
        if (m_plan->GetUid() != 0 && m_plan->GetUid() == closedUid)
            return;   // the click only closed that activity's editor
        m_dragUid = m_plan->GetUid();
        Editor().SetUid(m_dragUid);
        m_bDragging = true;
        m_dragStart = point;
        // With the mouse grabbed, moves and the release still arrive here when the pointer is over
        // another window.
        viewport()->grabMouse();
        viewport()->setCursor(Qt::DragMoveCursor);
        setFocus(Qt::MouseFocusReason);
        return;
    }
    if (event->modifiers() & Qt::ControlModifier)
        return;
    setFocus(Qt::MouseFocusReason);
    if (row < 0)
        return;
    // With Shift the anchor stays and only the other end moves; without an anchor the row starts a
    // new selection.
    if ((event->modifiers() & Qt::ShiftModifier) && m_anchorRow >= 0)
        SelectRows(m_anchorRow, row);
    else
        SelectRows(row, row);
    m_bSelecting = true;
}

void DayGrid::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint point = event->position().toPoint();
    if (m_bDragging) {
        const QPoint global = viewport()->mapToGlobal(point);
        // The grid's own rows accept the drag without asking anyone. The time column does not
        // count: with a width of 50, x must be at least 51.
        const bool bInside = QRect(0, 0, Geometry().width, height()).contains(point) && point.x() > TimeColumnWidth();
        const bool bAccepted = bInside || AskWindowAt(global, kMsgCalItemDragOver, 0, m_plan->GetVolume()) != 0;
        viewport()->setCursor(bAccepted ? Qt::DragMoveCursor : Qt::ForbiddenCursor);
        return;
    }
    if (m_bSelecting && m_anchorRow >= 0) {
        const DayGridGeometry g = Geometry();
        const int row = std::clamp(g.RowAtY(std::max(point.y(), 0)), 0, g.rowCount - 1);
        // A pointer below the last row gives a negative row, which the clamp above turns into 0.
        // With 48 rows this line makes it 47, so the selection runs down to the end instead of
        // jumping to the top. A pointer above the grid counts as being at its top edge.
        const int shown = g.RowAtY(point.y()) < 0 && point.y() >= 0 ? g.rowCount - 1 : row;
        if (shown != m_cursorRow)
            SelectRows(m_anchorRow, shown);
        SetTopRow(Geometry().TopRowToShow(shown));
    }
}

void DayGrid::mouseReleaseEvent(QMouseEvent* event)
{
    m_bSelecting = false;
    if (!m_bDragging || event->button() != Qt::LeftButton)
        return;
    const QPoint point = event->position().toPoint();
    EndItemDrag();
    // A release close enough to the press is a click, which opens the popup or the editor;
    // anything further is a drop.
    if (IsClickRelease(m_dragStart, point, m_rowHeight)) {
        const int c = m_plan->GetCurrentIndex();
        const DayGridGeometry g = Geometry();
        const int row = g.RowAt(m_dragStart);
        if (row >= 0 && m_plan->HitTest(g.SlotOfRow(row), c + 1)) {
            Popup().ShowForSlot(*m_plan, g.SlotOfRow(row));
            return;
        }
        if (m_plan->SelectIndex(c))
            EditAtPoint(point);
        return;
    }
    const QPoint global = viewport()->mapToGlobal(point);
    Volume* volume = m_plan->GetVolume();
    if (AskWindowAt(global, kMsgCalItemDragOver, 0, volume) == 0)
        return;
    // For the volume 0 means the row was found, unlike the plan's FindUid, which answers true. The
    // drop is sent only then, as the receiver gets the volume itself as the dragged item.
    if (volume->FindUid(static_cast<std::int32_t>(m_dragUid)) == 0)
        AskWindowAt(global, kMsgCalItemDropped, 0, volume);
}

void DayGrid::mouseDoubleClickEvent(QMouseEvent* event)
{
    // The release of the first click may already have opened the popup or the editor, so both are
    // put away before the double click acts.
    ClosePopup();
    if (IsEditorShown())
        AcceptEdit();
    EndItemDrag();
    // The result picks the command: over an activity its editor is open and the edit command
    // follows, on empty rows the add command.
    SendMainWindowCommand(EditAtPoint(event->position().toPoint()) ? kCmdEditActivity : kCmdAddActivity);
}

// On an activity the editor is opened first, so the item menu has an activity to act on. Elsewhere
// an open editor is accepted and the row under the pointer selected before the other menu appears.
void DayGrid::ShowRowMenu(QPoint point)
{
    if (EditAtPoint(point)) {
        ShowCalendarSpeedMenu(parentWidget(), true);
        return;
    }
    if (IsEditorShown())
        AcceptEdit();
    const int row = Geometry().RowAt(point);
    if (row >= 0)
        SelectRows(row, row);
    setFocus(Qt::MouseFocusReason);
    ShowCalendarSpeedMenu(parentWidget(), false);
}

void DayGrid::keyPressEvent(QKeyEvent* event)
{
    const int key = event->key();
    if (key == Qt::Key_Escape && m_bDragging) {
        EndItemDrag();
        return;
    }
    const QString text = event->text();
    const bool bAlnum = text.size() == 1 && text.at(0).isLetterOrNumber()
                        && !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
    if (bAlnum || key == Qt::Key_F2) {
        // Passing 0 rows asks for a new entry over the selection. With no row selected the key is
        // swallowed without effect.
        if (SelectedRowCount() > 0 && PlaceEditor(SelectionFirst(), 0)) {
            ShowEditor(true);
            if (bAlnum) {
                // ShowEditor has just emptied the text, so the character that opened the editor is
                // put in here, with the caret behind it.
                m_editor->SetText(text);
                m_editor->Edit().SetSel(1, 1);
            }
        }
        return;
    }
    switch (key) {
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        if (parentWidget())
            SendWinMessage(parentWidget(), kMsgCalTabFocus, ControlId(this));
        return;
    case Qt::Key_Insert:
        SendMainWindowCommand(kCmdAddActivity);
        return;
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_Home:
    case Qt::Key_End: {
        const DayGridGeometry g = Geometry();
        // Without a cursor row the movement starts from the top row in view. The target is clamped
        // below: Page Up from row 10 with 20 visible rows gives -10 and so row 0.
        const int from = m_cursorRow < 0 ? g.topRow : m_cursorRow;
        int to = from;
        switch (key) {
        case Qt::Key_Up: to = from - 1; break;
        case Qt::Key_Down: to = from + 1; break;
        case Qt::Key_PageUp: to = from - g.VisibleRows(); break;
        case Qt::Key_PageDown: to = from + g.VisibleRows(); break;
        case Qt::Key_Home: to = 0; break;
        default: to = g.rowCount - 1; break;
        }
        to = std::clamp(to, 0, g.rowCount - 1);
        if ((event->modifiers() & Qt::ShiftModifier) && m_anchorRow >= 0)
            SelectRows(m_anchorRow, to);
        else
            SelectRows(to, to);
        SetTopRow(Geometry().TopRowToShow(to));
        return;
    }
    default:
        QWidget::keyPressEvent(event);
    }
}

// The row under a screen position, negative when there is none; the drag and drop handlers below
// take that as a refusal.
int DayGrid::RowUnder(QPoint global) const
{
    const QPoint point = viewport()->mapFromGlobal(global);
    return Geometry().RowAt(point);
}

int DayGrid::OnCalendarItemDragOver(bool bReminder, Volume&, QPoint global)
{
    return !bReminder && RowUnder(global) >= 0 ? 1 : 0;
}

int DayGrid::OnCalendarItemDropped(bool bReminder, Volume& item, QPoint global)
{
    const int row = RowUnder(global);
    // A reminder is turned down here as in the drag-over answer, so the two agree on what may be
    // dropped.
    if (bReminder || row < 0)
        return 0;
    (void)DropActivityOnDay(item, m_plan->GetDate(), SlotToTime(Geometry().SlotOfRow(row)));
    return 1;
}

int DayGrid::OnRowsDragOver(RowDropBlock& rows)
{
    if (IsActivityOrTodoRows(rows))
        return 0;
    return RowUnder(rows.globalPos) >= 0 ? 1 : 0;
}

int DayGrid::OnRowsDropped(RowDropBlock& rows)
{
    const int row = RowUnder(rows.globalPos);
    if (row < 0)
        return 0;
    return DropRowsOnDay(*m_plan->GetVolume(), rows, m_plan->GetDate(), SlotToTime(Geometry().SlotOfRow(row)), false) ? 1 : 0;
}

// The editor reports to the grid through messages rather than direct calls, and the accept message
// carries the written uid back as its result. Other messages are offered to the drop handlers
// above, and what they leave goes on to QWidget.
bool DayGrid::event(QEvent* event)
{
    if (event->type() == WinMessageEvent::EventType()) {
        auto* message = static_cast<WinMessageEvent*>(event);
        switch (message->Message()) {
        case kMsgCalEditCancel:
            CancelEdit();
            message->SetResult(1);
            return true;
        case kMsgCalEditAccept:
            message->SetResult(static_cast<std::intptr_t>(AcceptEdit()));
            return true;
        default:
            if (DispatchCalendarDrop(event, *this))
                return true;
        }
    }
    return QWidget::event(event);
}
