/*
 * Builds the application's main frame and checks how its commands are found, how their states are
 * shown and how they are routed. The fixture loads the frame, looks an item up by command id in
 * the frame's menus, has it refresh itself and reads back whether it is enabled and checked. The
 * state tests do this once with no widget focused and once after a dialog has closed, because the
 * frame must answer in both cases. The rest compare the menu shortcuts with the help page and walk
 * a route whose widgets are destroyed on the way.
 */
#include "TempHome.h"
#include "app/MainApp.h"
#include "app/MainFrame.h"
#include "framework/base/CommandAction.h"
#include "framework/base/CommandTarget.h"
#include "framework/bars/SuperBar.h"
#include "framework/base/Help.h"
#include "framework/mdi/MenuResource.h"
#include "support/FakeProfile.h"
#include "support/GuiDriver.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>

#include <gtest/gtest.h>

namespace {

enum : unsigned {
    kCmdToolBar = 59392, kCmdStatusBar = 59393, kCmdTodayBar = 59402, kCmdExit = 13896,
    kCmdPopupCalendar = 13907, kCmdCustomizeToolbar = 14093,
};

// Searches depth first, testing an item before entering its submenu, so an id that stands in
// several menus yields the first in menu order. Null means that no item carries the id.
CommandAction* FindCommand(const QList<QAction*>& actions, unsigned id)
{
    for (QAction* action : actions) {
        if (CommandIdOf(action) == id)
            return static_cast<CommandAction*>(action);
        if (QMenu* sub = action->menu()) {
            if (CommandAction* found = FindCommand(sub->actions(), id))
                return found;
        }
    }
    return nullptr;
}

class CommandRouteTest : public ::testing::Test {
protected:
    // The order of these members matters: the temporary home and the profile stand before the
    // application and frame are built, and outlive both, since members are destroyed in reverse.
    TempHome home;
    FakeProfile profile;
    MainApp app;
    MainFrame frame;

    void SetUp() override { ASSERT_TRUE(frame.LoadFrame(4608)); }

    // The state the menu shows for the command, asked without an origin as the menus ask.
    std::pair<bool, bool> StateOf(unsigned id)
    {
        // Gives the pair (enabled, checked).
        CommandAction* action = FindCommand(frame.menuBar()->actions(), id);
        EXPECT_NE(action, nullptr) << id;
        // EXPECT_NE only records the failure and runs on, and ASSERT_NE cannot be used in a
        // function that returns a value, so the null case has to leave here.
        if (!action)
            return {false, false};
        // Without this refresh the action would show the state of its last update.
        action->UpdateState();
        return {action->isEnabled(), action->isChecked()};
    }
};

TEST_F(CommandRouteTest, TheFramesCommandsAnswerWhileNothingHasTheFocus)
{
    ShowActive(&frame);
    if (QWidget* focus = QApplication::focusWidget())
        focus->clearFocus();
    // The precondition of the whole test: with a widget still focused, the states could come from
    // that widget's route.
    ASSERT_EQ(QApplication::focusWidget(), nullptr);
    for (unsigned id : {kCmdToolBar, kCmdTodayBar, kCmdStatusBar})
        EXPECT_EQ(StateOf(id), std::make_pair(true, true)) << id;
    EXPECT_TRUE(StateOf(kCmdExit).first);
    EXPECT_TRUE(StateOf(kCmdCustomizeToolbar).first);
    // The tool bar's context menu asks the same way.
    const std::vector<QMenu*> barMenu = LoadMenuResource(kMenuToolbar, &frame);
    ASSERT_FALSE(barMenu.empty());
    for (unsigned id : {kCmdCustomizeToolbar, kCmdToolBar}) {
        CommandAction* action = FindCommand(barMenu.front()->actions(), id);
        ASSERT_NE(action, nullptr) << id;
        action->UpdateState();
        EXPECT_TRUE(action->isEnabled()) << id;
    }

    // Triggered from the menu (or its key), the command reaches the frame.
    FindCommand(frame.menuBar()->actions(), kCmdToolBar)->trigger();
    EXPECT_FALSE(frame.GetToolBar()->isVisible());
    // The bar is now hidden, so its item loses the check mark but stays enabled; otherwise the
    // user could not bring the bar back.
    EXPECT_EQ(StateOf(kCmdToolBar), std::make_pair(true, false));
}

TEST_F(CommandRouteTest, TheFramesCommandsAnswerAfterADialogClosed)
{
    {
        // The line edit takes the focus and is destroyed with the dialog at the end of this block,
        // so the states below are asked when the last focused widget no longer exists.
        QDialog dlg(&frame);
        auto* edit = new QLineEdit(&dlg);
        ShowActive(&dlg);
        edit->setFocus();
        QApplication::processEvents();
        dlg.hide();
        QApplication::processEvents();
    }
    EXPECT_TRUE(StateOf(kCmdCustomizeToolbar).first);
    EXPECT_TRUE(StateOf(kCmdPopupCalendar).first);
    EXPECT_TRUE(StateOf(kCmdExit).first);
}

TEST_F(CommandRouteTest, ExitHasCtrlQAndTheKeyboardPageListsEveryKeyOfTheFramesMenus)
{
    EXPECT_EQ(FindCommand(frame.menuBar()->actions(), kCmdExit)->shortcut(), QKeySequence(QStringLiteral("Ctrl+Q")));
    QFile page(QDir(HelpResourceDirectory()).filePath(QStringLiteral("keys.html")));
    ASSERT_TRUE(page.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(page.readAll());
    for (unsigned menuId : {unsigned{kMenuMainFrame}, unsigned{kMenuWindow}, unsigned{kMenuTools}}) {
        QList<QAction*> actions;
        for (QMenu* menu : LoadMenuResource(menuId, &frame))
            actions << menu->actions();
        for (QAction* action : actions) {
            // toString() gives the portable form by default, so the key names do not change with
            // the language of the desktop.
            const QString keys = action->shortcut().toString();
            if (keys.isEmpty())
                continue;
            // "Shift+F9" is written <kbd>Shift</kbd>+<kbd>F9</kbd>.
            const QString written = QStringLiteral("<kbd>") + keys.split(QLatin1Char('+')).join(QStringLiteral("</kbd>+<kbd>"))
                                    + QStringLiteral("</kbd>");
            EXPECT_TRUE(text.contains(written)) << keys.toStdString();
        }
    }
}

// A target that destroys the window the command started from, as a handler
// running a modal loop may.
class Doomed : public QWidget, public CommandTarget {
public:
    using QWidget::QWidget;
    bool OnCommand(const CommandRecord&) override
    {
        // Deleting the parent also deletes this object, its child, so no member may be touched
        // afterwards. Returning false tells the walk to go on, although the next widget up is
        // gone.
        delete parentWidget();
        return false;
    }
};

TEST(CommandWalkTest, AnOriginDestroyedByAHandlerEndsTheWalk)
{
    // The widgets nest as origin, doomed, inner, and the command starts at inner. They live on the
    // heap because the handler deletes origin and, through it, the other two.
    auto* origin = new QWidget;
    auto* doomed = new Doomed(origin);
    auto* inner = new QWidget(doomed);
    QPointer<QWidget> watch(origin);
    EXPECT_FALSE(RouteCommand(CommandRecord{1, 0, nullptr}, inner));
    // The QPointer turns null when its widget dies, which proves that the handler ran and that the
    // false result is not just an unanswered command.
    EXPECT_TRUE(watch.isNull());
}

} // namespace
