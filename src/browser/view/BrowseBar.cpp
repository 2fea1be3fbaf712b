#include "browser/view/BrowseBar.h"

#include "browser/view/BarLabel.h"
#include "browser/view/BrowseView.h"
#include "browser/view/BrowseViewTools.h"
#include "browser/view/ViewLayoutCommands.h"

#include <QAbstractButton>
#include <QHBoxLayout>
#include <QPointer>

namespace {

QPointer<BrowseBar>& Kept()
{
    static QPointer<BrowseBar> kept;
    return kept;
}

}  // namespace

BrowseBar::BrowseBar(BrowseView& view, BrowseViewTools& tools) : QWidget(&view), m_tools(tools)
{
    setObjectName(QString::number(BrowseView::kBarId));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(4, 2, 4, 2);
    tools.AddTagButtons(view, this, row);
    m_rowsText = new BarLabel(this);
    m_rowsText->setObjectName(QString::number(BrowseView::kRowsTextId));
    AddLayoutSortButtons(this, row);
    row->addWidget(m_rowsText);
    row->addStretch();
    m_own = findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
}

BrowseBar* BrowseBar::Make(BrowseView& view, BrowseViewTools& tools)
{
    BrowseBar* bar = Kept();
    if (!bar || &bar->m_tools != &tools)
        return new BrowseBar(view, tools);
    Kept() = nullptr;
    bar->setParent(&view);
    // As a new bar's: the view's first idle moment sets them.
    for (QWidget* widget : bar->m_own)
        if (auto* button = qobject_cast<QAbstractButton*>(widget))
            button->setEnabled(true);
    bar->show();
    return bar;
}

BrowseView* BrowseBar::ViewOf(const QWidget* bar) { return bar ? dynamic_cast<BrowseView*>(bar->parentWidget()) : nullptr; }

void BrowseBar::Leave(BrowseView& view)
{
    QWidget* window = view.window();
    if (Kept() || window == &view || !window->isVisible())
        return;
    for (QWidget* child : findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
        if (!m_own.contains(child))
            delete child;
    // Hidden before it moves (a shown bar would be hidden by the move, and
    // then again): so the window's showing its children again leaves it so.
    hide();
    setParent(window);
    Kept() = this;
}
