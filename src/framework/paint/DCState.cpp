/*
 * Saves the whole painter state on construction and restores it on destruction, so other painter
 * changes made in the scope are undone too.
 */
#include "framework/paint/DCState.h"

#include <QPainter>
#include <QWidget>

DCState::DCState(QPainter& painter) : m_painter(&painter) { m_painter->save(); }

// m_owned must be declared before m_painter, which is initialised from it.
DCState::DCState(QWidget* widget) : m_owned(std::make_unique<QPainter>(widget)), m_painter(m_owned.get())
{
    m_painter->save();
}

DCState::~DCState() { m_painter->restore(); }

void DCState::SelectBrush(const QBrush& brush) { m_painter->setBrush(brush); }
void DCState::SelectPen(const QPen& pen) { m_painter->setPen(pen); }
void DCState::SelectFont(const QFont& font) { m_painter->setFont(font); }
