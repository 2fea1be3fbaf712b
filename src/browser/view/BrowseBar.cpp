#include "browser/view/BrowseBar.h"

#include "browser/view/BrowseView.h"
#include "framework/base/KeptWidgets.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QPointer>

#include <algorithm>

namespace {

KeptWidgets<BrowseBar>& Kept()
{
    static KeptWidgets<BrowseBar> kept;
    return kept;
}

}  // namespace

BrowseBar::BrowseBar(QWidget& view, const void* tools) : QWidget(&view), m_tools(tools), m_row(new QHBoxLayout(this))
{
    m_row->setContentsMargins(4, 2, 4, 2);
}

BrowseBar* BrowseBar::Take(QWidget& view, const void* tools, bool& bNew)
{
    BrowseBar* bar = Kept().Take([tools](const BrowseBar& kept) { return kept.m_tools == tools; });
    bNew = !bar;
    if (!bar)
        return new BrowseBar(view, tools);
    bar->setParent(&view);
    return bar;
}

void BrowseBar::Keep(BrowseBar* bar)
{
    if (!bar)
        return;
    if (bar->m_own.empty() || !Kept().Admits(*bar)) {
        delete bar;
        return;
    }
    bar->Reset();
    const std::vector<QWidget*> widgets = bar->OwnWidgets();
    Kept().Hold(*bar, widgets);
    // What was posted to the bar's widgets (repaints, layout requests) goes,
    // as it would with the widgets: a kept bar is laid out and painted again
    // when shown, and events left on it would pile up while no event loop runs.
    QCoreApplication::removePostedEvents(bar);
    for (QWidget* widget : widgets)
        QCoreApplication::removePostedEvents(widget);
}

BrowseView* BrowseBar::ViewOf(const QWidget* barWidget)
{
    for (const QWidget* w = barWidget; w; w = w->parentWidget())
        if (const auto* bar = dynamic_cast<const BrowseBar*>(w))
            return dynamic_cast<BrowseView*>(bar->parentWidget());
    return nullptr;
}

void BrowseBar::SetFilled()
{
    m_own.clear();
    for (QObject* child : children())
        if (child->isWidgetType())
            m_own.emplace_back(static_cast<QWidget*>(child));
}

std::vector<QWidget*> BrowseBar::OwnWidgets() const
{
    // The bar's own buttons and text hold no widgets of their own; anything
    // found inside one is taken as well.
    std::vector<QWidget*> widgets;
    widgets.reserve(m_own.size());
    for (QWidget* widget : m_own) {
        if (!widget)
            continue;
        widgets.push_back(widget);
        if (!widget->children().isEmpty())
            for (QWidget* inner : widget->findChildren<QWidget*>())
                widgets.push_back(inner);
    }
    return widgets;
}

void BrowseBar::Reset()
{
    // Widgets another room put in the bar belong to that room's window.
    const QObjectList children = this->children();
    for (QObject* child : children)
        if (child->isWidgetType() && std::find(m_own.begin(), m_own.end(), child) == m_own.end())
            delete child;
    for (QWidget* widget : m_own) {
        if (!widget)
            continue;
        widget->setEnabled(true);
        widget->setAttribute(Qt::WA_UnderMouse, false);
        if (auto* button = qobject_cast<QAbstractButton*>(widget))
            button->setDown(false);
    }
}
