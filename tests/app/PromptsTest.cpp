/*
 * Checks that commands offered by the menus and bars have a prompt text, and that the status line
 * shows it only while the mouse or menu selection is on the command. The first test gathers
 * command ids into one set from menu resources, toolbar buttons and bar objects, then looks up a
 * string for each. The second hovers over a bar button and walks the Tools menu by keyboard,
 * reading pane 0 of the status line after each step.
 */
#include "TempHome.h"
#include "app/MainApp.h"
#include "app/MainFrame.h"
#include "app/PhoneBookModule.h"
#include "framework/appshell/AppCommands.h"
#include "framework/bars/MainStatusBar.h"
#include "framework/bars/StatusObj.h"
#include "framework/bars/SuperBar.h"
#include "framework/base/CommandAction.h"
#include "framework/mdi/MenuResource.h"
#include "support/FakeProfile.h"
#include "support/GuiDriver.h"
#include "util/ResString.h"

#include <QMenu>
#include <QMenuBar>

#include <gtest/gtest.h>

#include <set>

namespace {

// Walks submenus recursively. An action that opens a submenu adds no id of its own, and actions
// whose id is 0 are left out.
void CollectCommands(const QMenu* menu, std::set<unsigned>& ids)
{
    for (const QAction* action : menu->actions()) {
        if (action->menu())
            CollectCommands(action->menu(), ids);
        else if (const unsigned id = CommandIdOf(action))
            ids.insert(id);
    }
}

class PromptsTest : public ::testing::Test {
protected:
    // Members are built in this order and destroyed in reverse, so the frame goes before the
    // application and the home directory outlasts both.
    TempHome home;
    FakeProfile profile;
    MainApp app;
    AppCommands commands;   // enables the application's commands
    MainFrame frame;

    void SetUp() override { ASSERT_TRUE(frame.LoadFrame(kMenuMainFrame)); }
    QString StatusLine() const { return frame.GetStatusLine()->GetPaneText(0); }
};

// The status line explains every command a menu or a bar offers.
TEST_F(PromptsTest, EveryCommandOfTheMenusAndBarsHasAPrompt)
{
    std::set<unsigned> ids;
    QWidget parent;
    (void)PhoneBookViewModule();   // registers the Phone Book's menu
    constexpr unsigned kMenuPhoneBook = 14609;
    for (unsigned menuId : std::initializer_list<unsigned>{kMenuMainFrame, kMenuEdit, kMenuView, kMenuTools,
                                                           kMenuOptions, kMenuWindow, kMenuToolbar, kMenuPhoneBook}) {
        const std::vector<QMenu*> menus = LoadMenuResource(menuId, &parent);
        ASSERT_FALSE(menus.empty()) << menuId;
        for (const QMenu* menu : menus)
            CollectCommands(menu, ids);
    }
    for (const BarCmdPair& pair : MainApp::ToolbarButtons())
        ids.insert(static_cast<std::uint16_t>(pair.commandId));
    const SuperBar* bar = frame.GetToolBar();
    for (unsigned i = 0; i < bar->GetObjCount(); ++i)
        ids.insert(bar->GetObj(i)->GetCommandId());
    // The toolbar and bar loops insert ids unchecked, so a 0 from an entry without a command is
    // dropped here.
    ids.erase(0);

    // A floor on the count, since the loop below would pass on a nearly empty set.
    EXPECT_GE(ids.size(), 80u);
    for (unsigned id : ids)
        EXPECT_FALSE(LoadResString(id).isEmpty()) << "no prompt for command " << id;
}

// A prompt lasts while the mouse is on its button or menu item; then "Ready".
TEST_F(PromptsTest, TheIdleTextComesBackAfterTheBarAndTheMenus)
{
    SuperBar* bar = frame.GetToolBar();
    ASSERT_GT(bar->GetObjCount(), 0u);
    const StatusObj* first = bar->GetObj(0);
    // A move with no button held is a plain hover.
    SendMouse(bar, QEvent::MouseMove, first->GetRect().center(), Qt::NoButton);
    EXPECT_EQ(StatusLine(), LoadResString(first->GetCommandId()));
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(bar, &leave);
    EXPECT_EQ(StatusLine(), QStringLiteral("Ready"));

    QMenu* tools = nullptr;
    for (QAction* action : frame.menuBar()->actions()) {
        if (action->text() == QStringLiteral("&Tools"))
            tools = action->menu();
    }
    ASSERT_NE(tools, nullptr);
    QAction* run = nullptr;
    for (QAction* action : tools->actions()) {
        if (CommandIdOf(action) == 13891)
            run = action;
    }
    ASSERT_NE(run, nullptr);
    // popup returns at once, where exec would block the test.
    tools->popup(QPoint(10, 10));
    QApplication::processEvents();
    // At most one key press per action, so an item that cannot be reached ends in the assertion
    // below and not in an endless loop.
    for (int i = 0; i < tools->actions().size() && tools->activeAction() != run; ++i)
        SendKey(tools, Qt::Key_Down);
    ASSERT_EQ(tools->activeAction(), run);
    EXPECT_EQ(StatusLine(), QStringLiteral("Start a program"));
    tools->hide();
    EXPECT_EQ(StatusLine(), QStringLiteral("Ready"));
}

} // namespace
