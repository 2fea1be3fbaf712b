/*
 * Hosts one Day sub-view that fills the widget and follows the document's data. MakeDayWindowView
 * builds the widget and calls Create, which opens the sub-view on the shared calendar date and
 * then registers a change listener. A change notice runs Refresh, which refreshes the volume
 * before the sub-view reloads from it.
 */
#include "modules/calendar/views/DayWindowView.h"

#include "framework/base/WaitCursor.h"
#include "modules/calendar/AgendaDoc.h"
#include "modules/calendar/AgendaVol.h"
#include "modules/calendar/views/CalendarSubViews.h"

#include <QResizeEvent>

DayWindowView::DayWindowView(AgendaDoc& doc, QWidget* parent) : QWidget(parent), m_doc(doc)
{
    setObjectName(QStringLiteral("DayWindowView"));
    setFocusPolicy(Qt::StrongFocus);
}

DayWindowView::~DayWindowView()
{
    // The listener's lambda holds this, so it has to go before the object does. The sub-view can
    // still be asked for its date, since members are destroyed after this body.
    m_doc.RemoveChangeListeners(this);
    if (m_subView)
        SetSharedCalendarDate(m_subView->GetDate());
}

bool DayWindowView::Create()
{
    auto* volume = dynamic_cast<AgendaVol*>(m_doc.GetVolume());
    if (volume == nullptr)
        return false;
    m_subView = CreateCalendarSubView(CalendarViewKind::Day, this, GetSharedCalendarDate(), volume);
    if (!m_subView)
        return false;
    m_subView->setGeometry(rect());
    m_subView->show();
    m_doc.AddChangeListener(this, [this](const QString&) { Refresh(); });
    return true;
}

void DayWindowView::Refresh()
{
    if (!m_subView)
        return;
    WaitCursor wait;
    if (Volume* volume = m_doc.GetVolume())
        (void)volume->Refresh();
    m_subView->Reload();
}

void DayWindowView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    if (m_subView)
        m_subView->setGeometry(rect());
}

void DayWindowView::focusInEvent(QFocusEvent* event)
{
    QWidget::focusInEvent(event);
    if (m_subView)
        m_subView->setFocus(Qt::OtherFocusReason);
}

QWidget* MakeDayWindowView(Document* document, QWidget* parent)
{
    auto* doc = dynamic_cast<AgendaDoc*>(document);
    if (doc == nullptr || doc->GetVolume() == nullptr)
        return nullptr;
    // If Create fails, the unique_ptr deletes the half-built view on the way out.
    auto view = std::make_unique<DayWindowView>(*doc, parent);
    if (!view->Create())
        return nullptr;
    return view.release();
}
