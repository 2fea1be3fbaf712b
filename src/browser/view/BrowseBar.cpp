#include "browser/view/BrowseBar.h"

#include "browser/view/BrowseView.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QPointer>

#include <algorithm>

namespace {

// Two or three browse windows are open at a time; a burst of closes beyond
// this deletes the rest.
constexpr std::size_t kMaxKept = 3;

struct KeptBars {
    // The application the bars were made in: widgets never outlive it.
    QPointer<QCoreApplication> app;
    // A hidden window holding the kept bars (never shown).
    QWidget* holder = nullptr;
    std::vector<QPointer<BrowseBar>> bars;
};

KeptBars& Kept()
{
    static KeptBars kept;
    if (kept.app != QCoreApplication::instance()) {
        // Bars of an application that is gone cannot be deleted any more.
        kept.bars.clear();
        kept.holder = nullptr;
        kept.app = QCoreApplication::instance();
    }
    return kept;
}

}  // namespace

BrowseBar::BrowseBar(QWidget& view, const void* tools) : QWidget(&view), m_tools(tools), m_row(new QHBoxLayout(this))
{
    m_row->setContentsMargins(4, 2, 4, 2);
}

BrowseBar* BrowseBar::Take(QWidget& view, const void* tools, bool& bNew)
{
    KeptBars& kept = Kept();
    std::erase_if(kept.bars, [](const QPointer<BrowseBar>& bar) { return bar.isNull(); });
    const auto it = std::find_if(kept.bars.begin(), kept.bars.end(),
                                 [tools](const QPointer<BrowseBar>& bar) { return bar->m_tools == tools; });
    if (it == kept.bars.end()) {
        bNew = true;
        return new BrowseBar(view, tools);
    }
    BrowseBar* bar = *it;
    kept.bars.erase(it);
    bar->setParent(&view);
    bNew = false;
    return bar;
}

void BrowseBar::Keep(BrowseBar* bar)
{
    if (!bar)
        return;
    KeptBars& kept = Kept();
    std::erase_if(kept.bars, [](const QPointer<BrowseBar>& b) { return b.isNull(); });
    // A bar the user hid is taken down with its view: a new view's bar shows.
    const bool bHidden = bar->testAttribute(Qt::WA_WState_ExplicitShowHide) && bar->isHidden();
    if (bHidden || bar->m_own.empty() || kept.bars.size() >= kMaxKept || QCoreApplication::closingDown()) {
        delete bar;
        return;
    }
    if (!kept.holder)
        kept.holder = new QWidget;
    bar->Reset();
    const std::vector<QWidget*> widgets = bar->OwnWidgets();
    // The bar leaves a view that goes with its window. Moving a shown widget
    // hides it first, with a hide event and an accessibility notice for each
    // widget in it, only for each to be shown again in the next view; the bar
    // and its widgets are marked as not shown instead, as the hide would
    // leave them, and the next view's show shows them (the move itself takes
    // the focus off a widget of the bar). Not while an assistive tool
    // listens: it is told of each widget that goes.
    if (!QAccessible::isActive() && bar->testAttribute(Qt::WA_WState_Created) &&
        !bar->testAttribute(Qt::WA_WState_Hidden)) {
        for (QWidget* widget : widgets)
            if (!widget->isWindow() && !widget->testAttribute(Qt::WA_WState_Hidden))
                widget->setAttribute(Qt::WA_WState_Visible, false);
        bar->setAttribute(Qt::WA_WState_ExplicitShowHide, false);
        bar->setAttribute(Qt::WA_WState_Hidden, true);
    }
    bar->setParent(kept.holder);
    // What was posted to the bar's widgets (repaints, layout requests) goes,
    // as it would with the widgets: a kept bar is laid out and painted again
    // when shown, and events left on it would pile up while no event loop runs.
    QCoreApplication::removePostedEvents(bar);
    for (QWidget* widget : widgets)
        QCoreApplication::removePostedEvents(widget);
    kept.bars.emplace_back(bar);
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
