/*
 * Gives bar objects their shared behaviour: measuring and drawing a label and text in one run,
 * showing a prompt on hover, and sending a command through the bar. The bar pointer is not owned
 * and is tested before use; text changes go back to the bar's RecalcSize because a new width moves
 * the objects after it.
 */
#include "framework/bars/StatusObj.h"

#include "framework/base/StatusText.h"
#include "framework/bars/SuperBar.h"
#include "util/ResString.h"

#include <QFontMetrics>
#include <QPainter>

void StatusObj::Init(SuperBar* bar, unsigned commandId, const QString& text, const QString& label, QColor colour,
                     int separators)
{
    m_bar = bar;
    m_parent = bar;
    m_rect = QRect();
    m_fixedWidth = -1;
    m_fixedHeight = -1;
    m_commandId = commandId;
    m_colour = colour;
    m_separators = separators;
    m_text = text.left(kMaxText);
    m_label = label.left(kMaxText);
}

bool StatusObj::IsToolBar() const { return m_bar && m_bar->IsToolBar(); }

void StatusObj::Redraw()
{
    if (m_bar)
        m_bar->update(m_rect);
}

void StatusObj::Enable(bool bEnable)
{
    if (m_enabled == bEnable)
        return;
    m_enabled = bEnable;
    Redraw();
}

QSize StatusObj::CalcSize(const QFontMetrics& metrics) const
{
    // One average character of room on each side: a run of 40 pixels with an average of 6 gives
    // 52, unless a positive fixed width replaces it.
    const int avg = m_bar ? m_bar->AvgCharWidth() : metrics.averageCharWidth();
    int w = metrics.horizontalAdvance(m_label + m_text) + 2 * avg;
    int h = metrics.height() + 2;
    if (m_fixedWidth > 0)
        w = m_fixedWidth;
    if (m_fixedHeight > 0)
        h = m_fixedHeight;
    return {w, h};
}

void StatusObj::DrawFace(QPainter& painter, const QRect& rect, int flags)
{
    painter.setPen(m_enabled ? m_colour : QColor(128, 128, 128));
    if (m_bar)
        painter.setFont(m_bar->BarFont());
    painter.drawText(rect, flags | Qt::TextSingleLine | Qt::AlignVCenter, m_label + m_text);
}

bool StatusObj::OnMouse(QEvent::Type type, Qt::MouseButtons buttons, QPoint point)
{
    // A move with the left button held is left untaken. Without a command id the move is still
    // taken, but no prompt is shown.
    if (type == QEvent::MouseMove && !(buttons & Qt::LeftButton) && m_rect.contains(point)) {
        if (m_commandId)
            SetStatusText(LoadResString(m_commandId));
        return true;
    }
    return false;
}

void StatusObj::SetText(const QString& text, bool bRedraw)
{
    // Cut before comparing, so texts that differ only after character 99 count as unchanged.
    const QString cut = text.left(kMaxText);
    if (cut == m_text)
        return;
    m_text = cut;
    if (bRedraw && m_bar)
        m_bar->RecalcSize(true);
}

void StatusObj::SetLabel(const QString& label, bool bRedraw)
{
    const QString cut = label.left(kMaxText);
    if (cut == m_label)
        return;
    m_label = cut;
    if (bRedraw && m_bar)
        m_bar->RecalcSize(true);
}

void StatusObj::SendCommand(unsigned code)
{
    if (m_commandId == 0 || !m_bar)
        return;
    SetStatusTextId(0);
    m_bar->PostCommand(m_commandId, code);
}
