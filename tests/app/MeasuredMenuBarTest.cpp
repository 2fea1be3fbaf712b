/*
 * Hides a menu bar, changes it, shows it again and compares the rectangle of each title with those
 * of a second bar built from scratch on the same host. A table of changes drives the loop, and
 * each round makes its own host and bar, so one change can't carry over into the next. The
 * expected places are measured, not written down as numbers, because they depend on the font and
 * style in use.
 */
#include "framework/mdi/MeasuredMenuBar.h"

#include <QApplication>
#include <QMenu>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

struct Change {
    const char* name;
    std::function<void(MeasuredMenuBar&, QWidget& host)> apply;
};

// Titles shown on a bar of the host's width.
std::vector<QRect> TitlePlaces(QMenuBar& bar)
{
    std::vector<QRect> places;
    for (QAction* action : bar.actions())
        places.push_back(bar.actionGeometry(action));
    return places;
}

// A kept bar shown again must place its titles where a bar measured afresh
// does, whatever changed while it waited hidden.
TEST(MeasuredMenuBarTest, ABarShownAgainPlacesItsTitlesAsAFreshlyMeasuredBar)
{
    const Change changes[] = {
        {"nothing", [](MeasuredMenuBar&, QWidget&) {}},
        {"a title renamed longer", [](MeasuredMenuBar& bar, QWidget&) {
             bar.actions().front()->menu()->setTitle(QStringLiteral("&A much longer first title"));
         }},
        {"a title added", [](MeasuredMenuBar& bar, QWidget&) {
             // The new title goes in front of the first, so every title after it has to move.
             bar.insertMenu(bar.actions().front(), new QMenu(QStringLiteral("&Added"), &bar));
         }},
        {"a title hidden", [](MeasuredMenuBar& bar, QWidget&) { bar.actions().front()->setVisible(false); }},
        {"a larger font", [](MeasuredMenuBar& bar, QWidget&) {
             QFont font = bar.font();
             font.setPointSize(font.pointSize() * 2);
             bar.setFont(font);
         }},
        {"right to left", [](MeasuredMenuBar& bar, QWidget&) { bar.setLayoutDirection(Qt::RightToLeft); }},
    };
    for (const Change& change : changes) {
        SCOPED_TRACE(change.name);
        QWidget host;
        host.resize(600, 200);
        auto* bar = new MeasuredMenuBar(&host);
        for (const char* title : {"&File", "&Edit", "&Records", "&Window", "&Help"})
            bar->addMenu(new QMenu(QString::fromLatin1(title), bar));
        bar->setGeometry(0, 0, 600, bar->sizeHint().height());
        host.show();
        // Lets the pending show and layout events run, so the bar has been laid out once before it
        // is hidden.
        QApplication::processEvents();
        bar->hide();
        change.apply(*bar, host);
        bar->show();

        QMenuBar fresh(&host);
        fresh.setFont(bar->font());
        fresh.setLayoutDirection(bar->layoutDirection());
        // Both bars share the same actions, so renamed, added or hidden titles reach the second
        // bar by themselves. Font and direction belong to the widget and are copied above.
        fresh.addActions(bar->actions());
        fresh.setGeometry(bar->geometry());
        fresh.show();
        EXPECT_EQ(TitlePlaces(*bar), TitlePlaces(fresh));
    }
}

} // namespace
