// Every command within reach: for each kind of window, started through the
// program's composition as main() starts it, each command its command tables
// answer is in the window's menus, keys, bars or context menu (or in the
// short list below of commands reached another way), and each item of its
// menus is answered by some table.
#include "app/MainApp.h"
#include "app/MainFrame.h"
#include "app/Program.h"
#include "browser/view/BrowseView.h"
#include "browser/view/GridContextMenu.h"
#include "browser/view/GridKeys.h"
#include "browser/view/TableGrid.h"
#include "browser/commands/TableViewerDlg.h"
#include "modules/calendar/CustomAgendaView.h"
#include "db/Record.h"
#include "db/Volume.h"
#include "folders/FolderBrowserPanes.h"
#include "folders/FolderView.h"
#include "framework/base/CommandAction.h"
#include "framework/base/CommandTarget.h"
#include "framework/bars/StatusObj.h"
#include "framework/bars/SuperBar.h"
#include "framework/mdi/MDIChild.h"
#include "framework/mdi/MDIFrame.h"
#include "framework/mdi/MenuResource.h"
#include "modules/contacts/ContactFields.h"
#include "modules/wordproc/EditorView.h"
#include "modules/wordproc/EditorWin.h"
#include "platform/ipc/IpcTestSupport.h"
#include "support/GuiDriver.h"
#include "support/RecordingMessageBoxes.h"
#include "util/Profile.h"

#include "TempHome.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCoreApplication>
#include <QMenu>
#include <QMenuBar>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>

namespace {

using Ids = std::set<unsigned>;

// Commands of the tables that no menu, key or bar offers, and how they are reached.
const Ids kReachedOtherwise = {
    12817,   // the Preferences tell every window that the scroll-bar choice changed
    12818,   // ... and that the tag colour changed
    14112,   // the grid starts editing on its own keys (Ctrl+E, F2, Space)
    13919,   // the internal mode: the frame's own Ctrl+Alt+X
};

// Menu items that no table answers: the focused text field takes them.
const Ids kAnsweredByTextFields = {
    10461,   // Spelling
};

void AddMenu(const QMenu* menu, Ids& ids)
{
    for (const QAction* action : menu->actions()) {
        if (const unsigned id = CommandIdOf(action))
            ids.insert(id);
        if (action->menu())
            AddMenu(action->menu(), ids);
    }
}

Ids MenuBarIds(QMainWindow& frame)
{
    Ids ids;
    for (const QAction* action : frame.menuBar()->actions())
        if (action->menu())
            AddMenu(action->menu(), ids);
    return ids;
}

Ids BarIds(const SuperBar& bar)
{
    Ids ids;
    for (unsigned pos = 0; pos < bar.GetObjCount(); ++pos)
        if (const StatusObj* obj = bar.GetObj(pos); obj && obj->GetCommandId())
            ids.insert(obj->GetCommandId());
    return ids;
}

// The tool bar's buttons and those the user can put there (Customize Toolbar).
Ids ToolBarIds(MainFrame& frame)
{
    Ids ids = BarIds(*frame.GetToolBar());
    for (const BarCmdPair& pair : MainApp::ToolbarButtons())
        ids.insert(pair.commandId);
    return ids;
}

// Buttons named by their command id (the browse view's bar).
Ids ButtonIds(const QWidget& widget)
{
    Ids ids;
    for (const QAbstractButton* button : widget.findChildren<QAbstractButton*>()) {
        bool bNumber = false;
        const unsigned id = button->objectName().toUInt(&bNumber);
        if (bNumber)
            ids.insert(id);
    }
    return ids;
}

Ids Unreached(const std::vector<unsigned>& handled, const Ids& reached)
{
    Ids missing;
    for (const unsigned id : handled)
        if (!reached.count(id) && !kReachedOtherwise.count(id))
            missing.insert(id);
    return missing;
}

Ids Unanswered(const Ids& menu, const std::vector<unsigned>& handled)
{
    Ids missing;
    for (const unsigned id : menu)
        if (std::find(handled.begin(), handled.end(), id) == handled.end() && !kAnsweredByTextFields.count(id))
            missing.insert(id);
    return missing;
}

std::string Text(const Ids& ids)
{
    std::string text;
    for (const unsigned id : ids)
        text += std::to_string(id) + ' ';
    return text;
}

class CommandReachTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        home.Install();
        ASSERT_TRUE(App().InitInstance()) << boxes.LastText().toStdString();
    }
    void TearDown() override { App().ExitInstance(); }
    MainApp& App() { return program.App(); }
    MainFrame& Frame() { return *App().GetFrame(); }

    // A module's View command: its window's view, the browse view of a
    // window with a folder pane.
    QWidget* OpenView(unsigned command)
    {
        if (!RouteCommand(CommandRecord{command, 0, nullptr}, &Frame()))
            return nullptr;
        MDIChild* child = Frame().ActiveChild();
        QWidget* view = child ? child->GetActiveView() : nullptr;
        if (auto* panes = dynamic_cast<FolderBrowserPanes*>(view))
            return panes->GetBrowseView();
        return view;
    }
    BrowseView* OpenPhoneBook() { return OpenBrowser(4781); }
    BrowseView* OpenBrowser(unsigned command) { return dynamic_cast<BrowseView*>(OpenView(command)); }
    // What a browse window reaches: its menus, the bars, the view's buttons,
    // the grid's keys and its context menu.
    Ids ReachedFromBrowseView(BrowseView& view)
    {
        Ids reached = MenuBarIds(Frame());
        reached.merge(ToolBarIds(Frame()));
        reached.merge(ButtonIds(view));
        for (const unsigned id : GridKeys::CommandIds())
            reached.insert(id);
        const std::unique_ptr<QMenu> context = GridContextMenu::Build(view.Grid());
        AddMenu(context.get(), reached);
        return reached;
    }

    ScopedRuntimeDir runtime;
    TempHome home;
    RecordingMessageBoxes boxes;
    Program program;
};

}  // namespace

TEST_F(CommandReachTest, TheMainWindowReachesEveryCommandItAnswers)
{
    const std::vector<unsigned> handled = CommandIdsOnRoute(&Frame());
    const Ids menu = MenuBarIds(Frame());
    Ids reached = menu;
    reached.merge(ToolBarIds(Frame()));
    // The frame answers the Window commands for its document windows, whose menus hold them.
    AddMenu(std::unique_ptr<QMenu>(LoadPopupMenuResource(kMenuWindow, nullptr)).get(), reached);
    EXPECT_EQ(Text(Unreached(handled, reached)), "");
    EXPECT_EQ(Text(Unanswered(menu, handled)), "");
}

TEST_F(CommandReachTest, ThePhoneBookReachesEveryCommandItAnswers)
{
    BrowseView* view = OpenPhoneBook();
    ASSERT_NE(view, nullptr);
    TableGrid& grid = view->Grid();
    const std::vector<unsigned> handled = CommandIdsOnRoute(&grid);
    const Ids menu = MenuBarIds(Frame());
    Ids reached = menu;
    reached.merge(ToolBarIds(Frame()));
    reached.merge(ButtonIds(*view));
    for (const unsigned id : GridKeys::CommandIds())
        reached.insert(id);
    const std::unique_ptr<QMenu> context = GridContextMenu::Build(grid);
    AddMenu(context.get(), reached);
    // The browse view's record commands, among them today's former gaps.
    for (const unsigned id : {12821u, 12826u, 12833u, 13894u, 13017u, 12921u, 13028u, 12975u, 13899u, 57607u})
        EXPECT_TRUE(menu.count(id)) << id;
    EXPECT_EQ(Text(Unreached(handled, reached)), "");
    EXPECT_EQ(Text(Unanswered(menu, handled)), "");
}

TEST_F(CommandReachTest, ThePhoneBooksLetterCommandsAreInItsMenusAndEnabled)
{
    BrowseView* view = OpenPhoneBook();
    ASSERT_NE(view, nullptr);
    const Ids menu = MenuBarIds(Frame());
    // Copy Contact, Write Letter, Mail/Fax Merge, Broadcast Paging; Broadcast
    // Faxing only once a fax manager is set up.
    const auto enabled = [&](unsigned id) {
        CommandUI ui;
        ui.id = id;
        EXPECT_TRUE(view->OnUpdateCommand(ui)) << id;
        return ui.enabled;
    };
    for (const unsigned id : {4816u, 5152u, 4790u, 4791u, 4792u})
        EXPECT_TRUE(menu.count(id)) << id;
    for (const unsigned id : {4816u, 5152u, 4790u, 4791u})
        EXPECT_TRUE(enabled(id)) << id;
    EXPECT_FALSE(enabled(4792u));
    ASSERT_TRUE(WriteIniInt(QStringLiteral("Preferences"), QStringLiteral("FaxManager"), 0));
    EXPECT_TRUE(enabled(4792u));
}

TEST_F(CommandReachTest, WriteLetterOpensAWordProcessorWindowHoldingTheAddress)
{
    BrowseView* view = OpenPhoneBook();
    ASSERT_NE(view, nullptr);
    Record& contact = view->GetVolume().GetRecord();
    contact.Init();
    ASSERT_EQ(contact.SetString(FID_CONTACT_LAST_NAME, QStringLiteral("Lovelace")), kDbOk);
    ASSERT_EQ(contact.SetString(FID_CONTACT_FIRST_NAME, QStringLiteral("Ada")), kDbOk);
    ASSERT_EQ(contact.SetString(FID_CONTACT_COMPANY, QStringLiteral("Analytical Engines")), kDbOk);
    ASSERT_EQ(contact.Insert(false), 0);
    const QString everyTable;
    view->OnUpdate(nullptr, &everyTable);
    ASSERT_GE(view->Grid().NumRows(), 1);
    view->Grid().SelectAll();
    const std::size_t windows = Frame().ChildCount();
    ASSERT_TRUE(RouteCommand(CommandRecord{5152, 0, nullptr}, &view->Grid()));
    ASSERT_EQ(Frame().ChildCount(), windows + 1);
    QCoreApplication::processEvents();
    auto* editor = qobject_cast<EditorView*>(Frame().ActiveChild()->GetActiveView());
    ASSERT_NE(editor, nullptr);
    const QString text = editor->Editor().toPlainText();
    EXPECT_TRUE(text.contains(QStringLiteral("Lovelace, Ada"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Analytical Engines")));
}

TEST_F(CommandReachTest, TheTableViewerReachesEveryCommandItAnswers)
{
    BrowseView* view = OpenPhoneBook();
    ASSERT_NE(view, nullptr);
    TableViewerDlg viewer(&Frame(), view->GetVolume().GetName());
    viewer.Create();
    ASSERT_TRUE(viewer.IsTableOpen());
    std::vector<unsigned> handled;
    static_cast<CommandTarget&>(viewer).AddCommandIds(handled);
    ASSERT_FALSE(handled.empty());
    const SuperBar* bar = nullptr;
    for (QWidget* child : viewer.findChildren<QWidget*>())   // the bar has no meta-object of its own
        bar = bar ? bar : dynamic_cast<SuperBar*>(child);
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(Text(Unreached(handled, BarIds(*bar))), "");
}

TEST_F(CommandReachTest, EveryBrowseWindowReachesEveryCommandItAnswers)
{
    const struct {
        unsigned viewCommand;
        const char* what;
    } cases[] = {
        {4786, "Phone Log"},
        {4781, "Phone Book"},
        {4784, "Document Manager"},
        {4780, "Activity List"},
        {4782, "To-Do List"},
        {4783, "Reminders"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QWidget* opened = OpenView(c.viewCommand);
        auto* view = dynamic_cast<BrowseView*>(opened);
        ASSERT_NE(view, nullptr) << boxes.LastText().toStdString();
        const std::vector<unsigned> handled = CommandIdsOnRoute(&view->Grid());
        const Ids menu = MenuBarIds(Frame());
        EXPECT_EQ(Text(Unreached(handled, ReachedFromBrowseView(*view))), "");
        EXPECT_EQ(Text(Unanswered(menu, handled)), "");
        Frame().ActiveChild()->close();
    }
}

TEST_F(CommandReachTest, TheWordProcessorReachesEveryCommandItAnswers)
{
    QWidget* view = OpenView(4785);
    ASSERT_NE(view, nullptr);
    QWidget* focus = view->focusWidget() ? view->focusWidget() : view;
    const std::vector<unsigned> handled = CommandIdsOnRoute(focus);
    const Ids menu = MenuBarIds(Frame());
    Ids reached = menu;
    reached.merge(ToolBarIds(Frame()));
    // The browser's ids the editor answers too, so that a button or key of
    // theirs works over a letter: Select All, Spelling, Preview, Copy.
    reached.insert({12835, 12836, 12924, 13899});
    // The four view options and the two profile commands stand on no menu:
    // the editor answers their ids, and nothing in the window sends them.
    reached.insert({10415, 10416, 10417, 10418, 10368, 10421});
    EXPECT_EQ(Text(Unreached(handled, reached)), "");
    EXPECT_EQ(Text(Unanswered(menu, handled)), "");
}

TEST_F(CommandReachTest, TheFolderPaneReachesEveryCommandItAnswers)
{
    ASSERT_NE(OpenPhoneBook(), nullptr);
    auto* panes = dynamic_cast<FolderBrowserPanes*>(Frame().ActiveChild()->GetActiveView());
    ASSERT_NE(panes, nullptr);
    FolderView* pane = panes->GetFolderView();
    ASSERT_NE(pane, nullptr);
    std::vector<unsigned> handled;
    pane->AddCommandIds(handled);
    ASSERT_FALSE(handled.empty());
    // Its context menu, its keys (Insert: New, Delete: Delete) and the
    // window's menus.
    Ids reached = MenuBarIds(Frame());
    for (const std::unique_ptr<QMenu>& menu : pane->BuildContextMenu())
        AddMenu(menu.get(), reached);
    reached.insert({FolderView::kCmdNew, FolderView::kCmdDelete});
    // The folder button of the browse view's bar gives Open; the second
    // Rename id is the title bar's twin of the first.
    reached.insert({FolderView::kCmdOpen, FolderView::kCmdRenameToo});
    EXPECT_EQ(Text(Unreached(handled, reached)), "");
}

TEST_F(CommandReachTest, WhileTheMenuBarHasTheKeyboardStatesComeFromTheDocumentWindow)
{
    BrowseView* view = OpenPhoneBook();
    ASSERT_NE(view, nullptr);
    ShowActive(&Frame());
    view->Grid().setFocus();
    QApplication::processEvents();
    const auto enabled = [](unsigned id) {
        CommandUI ui;
        ui.id = id;
        RouteUpdateCommand(ui);
        return ui.handled && ui.enabled;
    };
    SuperBar& bar = *Frame().GetToolBar();
    const auto buttonEnabled = [&bar](unsigned id) {
        bar.UpdateCommands();
        const unsigned pos = bar.FindObj(id);
        return pos != SuperBar::kNoObj && bar.GetObj(pos)->IsEnabled();
    };
    ASSERT_TRUE(enabled(BrowseView::kCmdAdd));
    ASSERT_TRUE(buttonEnabled(BrowseView::kCmdAdd));
    // Alt, or a menu that closed: the menu bar keeps the keyboard.
    Frame().menuBar()->setFocus(Qt::MenuBarFocusReason);
    QApplication::processEvents();
    ASSERT_TRUE(IsMenuOrBar(QApplication::focusWidget()));
    EXPECT_TRUE(enabled(BrowseView::kCmdAdd));
    EXPECT_TRUE(buttonEnabled(BrowseView::kCmdAdd));
    EXPECT_TRUE(enabled(BrowseView::kCmdSelectAll));
}

TEST_F(CommandReachTest, TheCalendarReachesEveryCommandItAnswers)
{
    ASSERT_TRUE(RouteCommand(CommandRecord{4779, 0, nullptr}, &Frame()));   // View Calendar
    MDIChild* child = Frame().ActiveChild();
    ASSERT_NE(child, nullptr);
    auto* view = dynamic_cast<CustomAgendaView*>(child->GetActiveView());
    ASSERT_NE(view, nullptr);
    ASSERT_NE(view->GetSubView(), nullptr);
    const std::vector<unsigned> handled = CommandIdsOnRoute(view->GetSubView());
    const Ids menu = MenuBarIds(Frame());
    Ids reached = menu;
    reached.merge(ToolBarIds(Frame()));
    for (QMenu* tabsMenu : LoadMenuResource(CustomAgendaView::kTabsMenuId, nullptr)) {
        AddMenu(tabsMenu, reached);
        delete tabsMenu;
    }
    EXPECT_EQ(Text(Unreached(handled, reached)), "");
    EXPECT_EQ(Text(Unanswered(menu, handled)), "");
}
