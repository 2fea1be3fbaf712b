#include "framework/base/KeptWidgets.h"

#include <QEvent>
#include <QLabel>

#include <gtest/gtest.h>

#include <memory>

namespace {

std::vector<QWidget*> Inside(const QWidget& widget)
{
    const QList<QWidget*> inside = widget.findChildren<QWidget*>();
    return {inside.begin(), inside.end()};
}

class Pane : public QWidget {
public:
    explicit Pane(int kind) : kind(kind) { new QLabel(QStringLiteral("inside"), this); }
    const int kind;
};

// Counts the hide events a widget is sent.
class HideCounter : public QObject {
public:
    int hides = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Hide)
            ++hides;
        return false;
    }
};

// A pool takes the kept widget of the kind asked for, holds at most its few,
// admits no widget the user hid, and passes over one deleted while kept.
TEST(KeptWidgetsTest, TakesByKindHoldsAFewAndForgetsTheDeleted)
{
    KeptWidgets<Pane> pool;
    EXPECT_EQ(pool.Take([](const Pane&) { return true; }), nullptr);

    std::vector<Pane*> panes;
    for (int kind = 0; kind < 3; ++kind) {
        auto* pane = new Pane(kind);
        ASSERT_TRUE(pool.Admits(*pane));
        pool.Hold(*pane, Inside(*pane));
        panes.push_back(pane);
    }
    const auto fourth = std::make_unique<Pane>(3);
    EXPECT_FALSE(pool.Admits(*fourth)) << "a pool holds three";

    Pane* taken = pool.Take([](const Pane& p) { return p.kind == 1; });
    ASSERT_EQ(taken, panes[1]);
    EXPECT_EQ(pool.Take([](const Pane& p) { return p.kind == 1; }), nullptr) << "taken once";
    std::unique_ptr<Pane> owned(taken);
    owned->setParent(nullptr);

    delete panes[0];
    EXPECT_TRUE(pool.Admits(*fourth)) << "a deleted widget leaves its place";
    EXPECT_EQ(pool.Take([](const Pane& p) { return p.kind == 0; }), nullptr);
    std::unique_ptr<Pane> last(pool.Take([](const Pane& p) { return p.kind == 2; }));
    ASSERT_EQ(last.get(), panes[2]);
    last->setParent(nullptr);

    QWidget window;
    auto* hidden = new Pane(4);
    hidden->setParent(&window);
    window.show();
    hidden->hide();
    EXPECT_FALSE(pool.Admits(*hidden)) << "the user hid it";
}

// A shown widget leaving its window is held as not shown without a hide
// event to it or inside it, and shows again with the next window it joins.
TEST(KeptWidgetsTest, AShownWidgetLeavesWithoutAHideAndShowsInItsNextWindow)
{
    KeptWidgets<Pane> pool;
    QWidget first;
    auto* pane = new Pane(0);
    pane->setParent(&first);
    first.show();
    ASSERT_TRUE(pane->isVisible());
    QWidget* inside = pane->findChild<QLabel*>();
    HideCounter counter;
    pane->installEventFilter(&counter);
    inside->installEventFilter(&counter);

    ASSERT_TRUE(pool.Admits(*pane));
    pool.Hold(*pane, Inside(*pane));
    EXPECT_EQ(counter.hides, 0);
    EXPECT_FALSE(pane->isVisible());
    EXPECT_FALSE(inside->isVisible());
    EXPECT_NE(pane->parentWidget(), &first);
    EXPECT_FALSE(pane->window()->isVisible()) << "the pool's window is never shown";

    Pane* taken = pool.Take([](const Pane&) { return true; });
    ASSERT_EQ(taken, pane);
    QWidget second;
    taken->setParent(&second);
    second.show();
    EXPECT_TRUE(taken->isVisible());
    EXPECT_TRUE(inside->isVisible());
}

}  // namespace
