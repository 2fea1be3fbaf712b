#include "framework/mdi/MeasuredMenuBar.h"

#include <QEvent>

MeasuredMenuBar::MeasuredMenuBar(QWidget* parent) : QMenuBar(parent) {}

bool MeasuredMenuBar::event(QEvent* event)
{
    if (event->type() != QEvent::Show)
        return QMenuBar::event(event);
    // Measuring the titles again is all QMenuBar does at a show.
    if (m_shownBefore && !activeAction())
        return QWidget::event(event);
    m_shownBefore = true;
    return QMenuBar::event(event);
}
