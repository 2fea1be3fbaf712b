/*
 * Lays an edit control between two draggable bands over the day grid and reports the outcome to
 * the grid. Create must run first, as it binds the grid and builds the edit and the feedback bar.
 * A press on a band starts a resize, moves shift just the feedback bar and m_resizeRect, and the
 * release applies that rectangle and commits through the grid. A change of height can replace the
 * edit widget by one of the other kind, so a pointer to it must not be kept across a resize.
 */
#include "modules/calendar/views/ItemEditPane.h"

#include "framework/base/ControlId.h"
#include "framework/paint/FontDesc.h"
#include "modules/calendar/AgendaFields.h"
#include "modules/calendar/views/DayGrid.h"
#include "modules/calendar/views/DayGridGeometry.h"

#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>

ItemEditPane::ItemEditPane() = default;

ItemEditPane::~ItemEditPane()
{
    if (m_editWidget)
        m_editWidget->removeEventFilter(this);
}

bool ItemEditPane::Create(DayGrid& grid)
{
    m_grid = &grid;
    m_resizeMode = 0;
    setParent(grid.viewport());
    SetControlId(this, kId);
    // This shape is for the bands; MakeEdit gives the edit its own cursor.
    setCursor(Qt::SizeVerCursor);
    MakeEdit(false);
    // A child of the viewport and not of this pane, so that it can be drawn outside the pane while
    // an edge is dragged.
    m_feedback = new QWidget(grid.viewport());
    m_feedback->setObjectName(QStringLiteral("ItemEditFeedback"));
    m_feedback->setAutoFillBackground(true);
    QPalette palette = m_feedback->palette();
    palette.setColor(QPalette::Window, Qt::black);
    m_feedback->setPalette(palette);
    m_feedback->hide();
    hide();
    return m_editWidget != nullptr;
}

// Replaces the edit widget, single-line or multi-line, carrying over text, font and place. The
// text is read first because the old ItemEdit goes when m_edit is assigned.
void ItemEditPane::MakeEdit(bool bMultiLine)
{
    const QString text = m_editWidget ? GetText() : QString();
    if (m_editWidget) {
        m_editWidget->removeEventFilter(this);
        // Deferred, since the swap can happen while an event of the old widget is still being
        // handled.
        m_editWidget->deleteLater();
        m_editWidget->hide();
    }
    m_edit = std::make_unique<ItemEdit>(*this);
    m_editWidget = m_edit->Create(this, ItemEdit::kId, kAgendaDescriptionLength, bMultiLine);
    m_bMultiLine = bMultiLine;
    if (!m_editWidget)
        return;
    m_editWidget->setCursor(Qt::IBeamCursor);
    m_editWidget->setFont(m_font);
    // A filter of the pane's own, beside the one in ItemEdit, to learn when the edit gains the
    // focus.
    m_editWidget->installEventFilter(this);
    if (auto* line = qobject_cast<QLineEdit*>(m_editWidget))
        line->setFrame(true);
    m_editWidget->setGeometry(rect().adjusted(0, kBand, 0, -kBand));
    m_edit->SetText(text);
    m_editWidget->show();
}

void ItemEditPane::SetFont(const FontDesc& font)
{
    // Kept in m_font as well, so that an edit made later by MakeEdit gets the same font.
    m_font = font.MakeFont(*this);
    if (m_editWidget)
        m_editWidget->setFont(m_font);
}

QString ItemEditPane::GetText() const { return m_edit ? m_edit->GetText() : QString(); }

void ItemEditPane::SetText(const QString& text)
{
    if (m_edit)
        m_edit->SetText(text);
}

void ItemEditPane::Show()
{
    UpdateStyle();
    show();
    raise();
    if (m_editWidget)
        m_editWidget->setFocus(Qt::OtherFocusReason);
}

void ItemEditPane::UpdateStyle()
{
    if (!m_grid || !m_editWidget)
        return;
    // With rows 20 pixels high an edit of 21 stays on one line and one of 22 becomes multi-line.
    const bool bMulti = m_editWidget->height() - 1 > m_grid->RowHeight();
    if (bMulti != m_bMultiLine) {
        // Asked before the swap, because hiding the old widget takes its focus away; without this
        // the user would lose the caret in mid-edit.
        const bool bFocus = m_editWidget->hasFocus();
        MakeEdit(bMulti);
        if (bFocus && m_editWidget)
            m_editWidget->setFocus(Qt::OtherFocusReason);
    }
}

QRect ItemEditPane::EditArea() const { return geometry().adjusted(0, kBand, 0, -kBand); }

void ItemEditPane::OnCancel()
{
    // Esc during a drag gives up just the drag and leaves the pane where it was; a second Esc
    // cancels the edit.
    if (m_resizeMode != 0) {
        EndResize();
        return;
    }
    if (m_grid)
        m_grid->CancelEdit();
}

void ItemEditPane::OnAccept()
{
    // The visibility test stops a focus loss that arrives once the editor is hidden from accepting
    // again.
    if (m_grid && isVisible())
        m_grid->AcceptEdit();
}

void ItemEditPane::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // Each band a raised bar: black outside, then white, light grey and dark grey.
    const QColor lines[] = {Qt::black, Qt::white, QColor(0xC0, 0xC0, 0xC0), QColor(0x80, 0x80, 0x80)};
    // Line i counts inwards from the outer edge in both bands, so the lower one mirrors the upper.
    for (int i = 0; i < kBand; ++i) {
        painter.setPen(lines[i]);
        painter.drawLine(0, i, width() - 1, i);
        painter.setPen(lines[i]);
        painter.drawLine(0, height() - 1 - i, width() - 1, height() - 1 - i);
    }
}

void ItemEditPane::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    if (m_editWidget) {
        m_editWidget->setGeometry(rect().adjusted(0, kBand, 0, -kBand));
        UpdateStyle();
    }
}

int ItemEditPane::GridY(QMouseEvent* event) const
{
    // The pane's parent is the grid's viewport, so this is the viewport's y, the same system as
    // geometry() and m_resizeRect.
    return mapToParent(event->position().toPoint()).y();
}

void ItemEditPane::mousePressEvent(QMouseEvent* event)
{
    const QPoint p = event->position().toPoint();
    if (event->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(event);
        return;
    }
    m_resizeMode = TopBand().contains(p) ? 1 : BottomBand().contains(p) ? -1 : 0;
    if (m_resizeMode == 0) {
        QWidget::mousePressEvent(event);
        return;
    }
    // m_resizeRect starts as the pane's present rectangle and alone changes during the drag;
    // geometry() stays put until the release, which compares the two.
    m_resizeRect = geometry();
    // The grab keeps moves and the release coming here once the pointer has left the narrow band.
    grabMouse();
    m_feedback->setGeometry(m_resizeMode == 1 ? QRect(m_resizeRect.left(), m_resizeRect.top(), m_resizeRect.width(), kBand)
                                              : QRect(m_resizeRect.left(), m_resizeRect.bottom() - kBand + 1,
                                                      m_resizeRect.width(), kBand));
    m_feedback->show();
    m_feedback->raise();
}

void ItemEditPane::mouseMoveEvent(QMouseEvent* event)
{
    if (m_resizeMode == 0 || !m_grid) {
        QWidget::mouseMoveEvent(event);
        return;
    }
    const int h = m_grid->RowHeight();
    // The edges are worked out without the bands, then the bands are added back. A pane from y 96
    // to 143 has its edit area from 100 to 139; a top edge dragged to 80 gives 80 to 139, and so a
    // pane from 76 to 143.
    const QRect r = m_resizeRect.adjusted(0, kBand, 0, -kBand);
    const int gridHeight = m_grid->Geometry().height;
    QRect area = r;
    if (m_resizeMode == -1)
        area.setBottom(DragBottomEdge(r, GridY(event), h, gridHeight) - 1);
    else
        area.setTop(DragTopEdge(r, GridY(event), h, gridHeight));
    if (area == r)
        return;
    m_resizeRect = area.adjusted(0, -kBand, 0, kBand);
    // The band follows the edge; beyond the editor it spans the text column.
    QRect band = m_resizeMode == 1 ? QRect(m_resizeRect.left(), m_resizeRect.top(), m_resizeRect.width(), kBand)
                                   : QRect(m_resizeRect.left(), m_resizeRect.bottom() - kBand + 1, m_resizeRect.width(), kBand);
    if (band.top() > geometry().bottom() || band.bottom() < geometry().top()) {
        band.setLeft(m_grid->TimeColumnWidth() + 1);
        band.setRight(m_grid->Geometry().width - 1);
    }
    m_feedback->setGeometry(band);
}

void ItemEditPane::mouseReleaseEvent(QMouseEvent* event)
{
    if (m_resizeMode == 0) {
        QWidget::mouseReleaseEvent(event);
        return;
    }
    const QRect target = m_resizeRect;
    // Ends the drag before the new geometry is applied: if the commit hides the pane, the Hide
    // event then finds no drag to end. The target was copied first.
    EndResize();
    if (target != geometry() && m_grid) {
        // Resizes the edit and may swap its kind through resizeEvent, before the grid commits.
        setGeometry(target);
        update();
        m_grid->CommitEdit();
        // The commit may have left the editor hidden; either way editing goes on with the focus in
        // the edit.
        if (!isVisible())
            Show();
        else if (m_editWidget)
            m_editWidget->setFocus(Qt::OtherFocusReason);
    }
}

void ItemEditPane::EndResize()
{
    // Makes a repeated call harmless, as the release, Esc and Hide can each come here.
    if (m_resizeMode == 0)
        return;
    releaseMouse();
    if (m_feedback)
        m_feedback->hide();
    m_resizeMode = 0;
}

bool ItemEditPane::event(QEvent* event)
{
    if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseMove
        || event->type() == QEvent::MouseButtonRelease)
        return QWidget::event(event);
    // The feedback bar is a sibling, so hiding the pane would not hide it; a drag cut short this
    // way leaves no bar on the grid.
    if (event->type() == QEvent::Hide)
        EndResize();
    return QWidget::event(event);
}

bool ItemEditPane::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_editWidget && event->type() == QEvent::FocusIn && m_grid)
        m_grid->OnEditorFocus();
    return QWidget::eventFilter(watched, event);
}
