/*
 * Checks the frame that holds the document windows: how its menus are composed, shared and
 * swapped, how a maximised window shows in it, and how the desktop is saved and opened again. The
 * fixture registers two templates, a Phone Book and a Calendar, and the tests drive a frame
 * through OpenTemplateView, routed commands and plain Qt events. Settings go through a fake
 * profile, so one frame can save what the next one reads. The composed menus outlast the windows
 * that show them but not the frame, which is why several tests delete all windows and open one
 * again.
 */
#include "TempHome.h"
#include "app/MainApp.h"
#include "app/MainFrame.h"
#include "framework/bars/SuperBar.h"
#include "framework/base/CommandAction.h"
#include "framework/bars/ToolbarLayoutFile.h"
#include "util/Directories.h"
#include "framework/mdi/DocTemplate.h"
#include "framework/mdi/Document.h"
#include "framework/mdi/MDIChild.h"
#include "framework/mdi/MDIClientWnd.h"
#include "framework/mdi/MDIFrame.h"
#include "framework/mdi/MenuResource.h"
#include "framework/mdi/OpenViewQuestion.h"
#include "framework/base/WinMessageEvent.h"
#include "framework/base/WindowPos.h"
#include "framework/base/CommandIds.h"
#include "support/FakeProfile.h"
#include "util/Profile.h"

#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

// A Phone Book like type whose menu holds Global Update, and a Calendar like one without.
constexpr MenuItemDef kBookMenu[] = {{0, 0, "&File"}, {1, 10328, "&Print..."}, {0, 0, "&Records"},
                                     {1, 12968, "&Global Update..."}};
constexpr MenuItemDef kCalendarMenu[] = {{0, 0, "&File"}, {1, 10328, "&Print..."}};

// A view that refuses to close while told so.
class View : public QWidget {
public:
    explicit View(QWidget* parent) : QWidget(parent) {}
    // Read at each question, so a test can change the view's mind while its window is open.
    bool bRefuse = false;

protected:
    // The question whether a view may close arrives as an event whose result is the answer: 1
    // refuses, 0 lets it close. Other messages of this type count as handled with their result
    // left alone, and the remaining events go to QWidget.
    bool event(QEvent* event) override
    {
        if (event->type() == WinMessageEvent::EventType()) {
            auto* message = static_cast<WinMessageEvent*>(event);
            if (message->Message() == kMsgMayViewClose)
                message->SetResult(bRefuse ? 1 : 0);
            return true;
        }
        return QWidget::event(event);
    }
};

// The application object is only constructed; InitInstance is not called, so the templates
// registered in SetUp are the fixture's own. Home and profile are declared before the application
// and outlive it.
class MdiTest : public ::testing::Test {
protected:
    TempHome home;
    FakeProfile profile;
    MainApp app;
    std::unique_ptr<DocTemplate> book;
    std::unique_ptr<DocTemplate> calendar;

    void SetUp() override
    {
        // A template finds its menu under its resource number plus 10000, so these belong to 4609
        // and 4612 below.
        RegisterMenuResource(14609, kBookMenu);
        RegisterMenuResource(14612, kCalendarMenu);
        auto makeDoc = [] { return std::make_unique<Document>(); };
        auto makeView = [](Document*, QWidget* parent) -> QWidget* { return new View(parent); };
        // The second part of the string is the short name of the type: the tool-bar test relies on
        // it for the layout file contact.TBR, and "agenda" in the same way for the Calendar.
        book = std::make_unique<DocTemplate>(4609, QStringLiteral("Phone Book\ncontact"), makeDoc, makeView);
        calendar = std::make_unique<DocTemplate>(4612, QStringLiteral("Calendar\nagenda"), makeDoc, makeView);
        // The list gets a plain pointer; the fixture goes on owning the template.
        DocTemplate::AddTemplate(book.get());
        DocTemplate::AddTemplate(calendar.get());
    }
    // Ends the templates while the application, the profile and the home still stand.
    void TearDown() override
    {
        book.reset();
        calendar.reset();
    }
    // Asks for the menu bar at each call, because the frame changes bars when another type becomes
    // active.
    static QStringList MenuTitles(QMainWindow& frame)
    {
        QStringList titles;
        for (QAction* action : frame.menuBar()->actions())
            titles << action->text();
        return titles;
    }
};

TEST_F(MdiTest, ADocumentTypesMenuIsComposedOfItsOwnAndTheSharedPopups)
{
    MDIFrame frame;
    ASSERT_TRUE(frame.LoadFrame(4608));
    frame.OpenTemplateView(book.get(), false);
    // Two of the eight are the type's own, File and Records; the others are shared. The Calendar's
    // menu below comes out without Edit and View, so which shared pop-ups a type gets depends on
    // its own menu.
    EXPECT_EQ(MenuTitles(frame), (QStringList{"&File", "&Edit", "&View", "&Records", "&Tools", "&Options",
                                              "&Window", "&Help"}));
    // A guarded pointer, so the check further down can tell a kept menu from a deleted one.
    QPointer<QMenu> edit = MDIChild::EditMenu();
    frame.OpenTemplateView(calendar.get(), false);
    EXPECT_EQ(MenuTitles(frame), (QStringList{"&File", "&Tools", "&Options", "&Window", "&Help"}));

    // Both Phone Book windows share one menu; the shared pop-ups are the same objects.
    frame.OpenTemplateView(book.get(), false);
    // The list follows the order of the bar, which puts Edit second, at index 1.
    EXPECT_EQ(book->SharedMenuList()[1], edit.data());
    EXPECT_EQ(calendar->SharedMenuList().back(), frame.GetHelpMenu());

    // Deleting a window sends no close event, so no view is asked and the frame sees its last
    // window simply go.
    for (MDIChild* child : frame.Children())
        delete child;
    // Without a window the frame shows its own menu; the type's menu and the
    // shared pop-ups wait for the next window.
    EXPECT_EQ(MenuTitles(frame), (QStringList{"&View", "&Tools", "&Options", "&Help"}));
    EXPECT_NE(frame.GetHelpMenu(), nullptr);   // the frame's own Help stays
    EXPECT_TRUE(book->HasSharedMenu());
    EXPECT_FALSE(edit.isNull());
    // A copy of the pointers. The comparison at the end shows that the next window got the very
    // same menus and not rebuilt ones of equal titles.
    const std::vector<QMenu*> kept = book->SharedMenuList();
    frame.OpenTemplateView(book.get(), false);
    EXPECT_EQ(MenuTitles(frame).size(), 8);
    EXPECT_EQ(book->SharedMenuList(), kept);
}

TEST_F(MdiTest, AKeptMenuGivesTheNextFirstWindowItsCommandsAsANewMenuWould)
{
    MDIFrame frame;
    ASSERT_TRUE(frame.LoadFrame(4608));
    frame.OpenTemplateView(book.get(), false);
    // Finds an action by its command number, not its text; null if the menu has none.
    auto commandIn = [](QMenu* menu, unsigned id) -> QAction* {
        for (QAction* action : menu->actions())
            if (CommandIdOf(action) == id)
                return action;
        return nullptr;
    };
    // One action from the type's own first pop-up and one from the shared Edit menu, since both
    // kinds are kept and both have to be refreshed.
    QAction* print = commandIn(book->SharedMenuList().front(), 10328);
    QAction* copy = commandIn(MDIChild::EditMenu(), 13899);
    ASSERT_TRUE(print && copy);
    // What the last window's menus were left with when they were last shown.
    print->setEnabled(false);
    copy->setEnabled(false);
    frame.OpenTemplateView(book.get(), false);   // a second window shares the menu as it is
    EXPECT_FALSE(print->isEnabled());
    // With the last window gone the next one is a first window again, and only such a one resets
    // the commands. The second window above left them disabled.
    for (MDIChild* child : frame.Children())
        delete child;

    frame.OpenTemplateView(book.get(), false);
    EXPECT_TRUE(print->isEnabled());   // a key runs its command until a menu shows it
    EXPECT_TRUE(copy->isEnabled());
}

TEST_F(MdiTest, TheMenusOfAFrameThatWentAreBuiltAgainForTheNext)
{
    // Held by pointer so that the frame can be destroyed in the middle of the test while the
    // templates live on.
    auto frame = std::make_unique<MDIFrame>();
    ASSERT_TRUE(frame->LoadFrame(4608));
    frame->OpenTemplateView(book.get(), false);
    frame.reset();
    // The template outlives the frame that owned its pop-ups. If it still claimed to have a menu,
    // the next frame would be given pointers to deleted ones.
    EXPECT_FALSE(book->HasSharedMenu());   // its pop-ups went with the frame

    MDIFrame again;
    ASSERT_TRUE(again.LoadFrame(4608));
    again.OpenTemplateView(book.get(), false);
    EXPECT_EQ(MenuTitles(again), (QStringList{"&File", "&Edit", "&View", "&Records", "&Tools", "&Options",
                                              "&Window", "&Help"}));
    ASSERT_EQ(book->SharedMenuList().size(), 8u);
    // Equal titles would not show where the menus come from; these two comparisons tie them to the
    // new frame.
    EXPECT_EQ(book->SharedMenuList().back(), again.GetHelpMenu());
    EXPECT_EQ(book->SharedMenuList()[1], MDIChild::EditMenu());
}

TEST_F(MdiTest, EachMenuSetShowsOnABarOfItsOwnThatWaitsHiddenWhileAnotherShows)
{
    MDIFrame frame;
    ASSERT_TRUE(frame.LoadFrame(4608));
    // Counts over all menu bars below the frame, not just the current one, so a bar that was left
    // showing beside it would be noticed.
    auto visibleBars = [&frame] {
        int count = 0;
        for (QMenuBar* bar : frame.findChildren<QMenuBar*>())
            count += bar->isVisible() ? 1 : 0;
        return count;
    };
    // Guarded pointers again: they tell a bar that is merely hidden from one that was deleted.
    QPointer<QMenuBar> main = frame.menuBar();
    frame.OpenTemplateView(book.get(), false);
    QPointer<QMenuBar> bookBar = frame.menuBar();
    EXPECT_NE(bookBar, main);
    EXPECT_TRUE(bookBar->isVisible());
    EXPECT_EQ(visibleBars(), 1);
    EXPECT_EQ(MenuTitles(frame).size(), 8);

    for (MDIChild* child : frame.Children())
        delete child;
    EXPECT_EQ(frame.menuBar(), main);   // the frame's own bar again, not a new one
    EXPECT_TRUE(main->isVisible());
    EXPECT_EQ(MenuTitles(frame), (QStringList{"&View", "&Tools", "&Options", "&Help"}));
    ASSERT_FALSE(bookBar.isNull());
    EXPECT_FALSE(bookBar->isVisible());
    EXPECT_EQ(visibleBars(), 1);

    frame.OpenTemplateView(calendar.get(), false);
    frame.OpenTemplateView(book.get(), false);
    // The Calendar's bar was shown in between, and the Phone Book still gets its earlier bar back.
    EXPECT_EQ(frame.menuBar(), bookBar);
    EXPECT_EQ(MenuTitles(frame).size(), 8);
    frame.Client()->setActiveSubWindow(frame.Children().back());   // the Calendar window again
    EXPECT_EQ(MenuTitles(frame), (QStringList{"&File", "&Tools", "&Options", "&Window", "&Help"}));
    EXPECT_EQ(visibleBars(), 1);
}

TEST_F(MdiTest, AMaximisedWindowsButtonsAndTitleStandInTheFrameWhileItIsActive)
{
    MDIFrame frame;
    ASSERT_TRUE(frame.LoadFrame(4608));
    const QString title = frame.windowTitle();
    frame.OpenTemplateView(calendar.get(), false);
    frame.OpenTemplateView(book.get(), false);
    MDIChild* bookWindow = frame.ActiveChild();
    ASSERT_NE(bookWindow, nullptr);
    const QString bookTitle = bookWindow->windowTitle();
    // Collects the names of the visible corner widgets of the current menu bar, left before right,
    // each followed by the tool buttons inside it. It is empty when no corner widget shows.
    auto buttons = [&frame] {
        QStringList names;
        for (QWidget* corner : {frame.menuBar()->cornerWidget(Qt::TopLeftCorner),
                                frame.menuBar()->cornerWidget(Qt::TopRightCorner)}) {
            if (!corner || corner->isHidden())
                continue;
            names << corner->objectName();
            for (QToolButton* button : corner->findChildren<QToolButton*>())
                names << button->objectName();
        }
        return names;
    };
    EXPECT_TRUE(buttons().isEmpty());
    bookWindow->showMaximized();
    // Five names: the left corner, which has no tool button inside it, then the right corner and
    // its three buttons.
    EXPECT_EQ(buttons(), (QStringList{"MaximizedSystemMenuButton", "MaximizedButtons", "MaximizedMinimizeButton",
                                      "MaximizedRestoreButton", "MaximizedCloseButton"}));
    // The title is built from the frame's own, as in "Frame - [Window]", and has to be taken back
    // later without leaving a trace.
    EXPECT_EQ(frame.windowTitle(), QStringLiteral("%1 - [%2]").arg(title, bookTitle));
    EXPECT_EQ(bookWindow->geometry(), frame.Client()->rect());

    // The Calendar window activated takes the maximised place, and the buttons go to its menu bar.
    MDIChild* calendarWindow = frame.Children().back();
    frame.Client()->setActiveSubWindow(calendarWindow);
    EXPECT_TRUE(calendarWindow->isMaximized());
    EXPECT_EQ(buttons().size(), 5);
    EXPECT_EQ(frame.windowTitle(), QStringLiteral("%1 - [%2]").arg(title, calendarWindow->windowTitle()));
    // The corner widgets move with the active bar. Bars that wait hidden must hold none, or the
    // same buttons would turn up again when such a bar is shown.
    for (QMenuBar* kept : frame.KeptMenuBars()) {
        EXPECT_EQ(kept->cornerWidget(Qt::TopLeftCorner), nullptr);
        EXPECT_EQ(kept->cornerWidget(Qt::TopRightCorner), nullptr);
    }

    // The restore button brings the window and the frame's title back.
    frame.menuBar()->cornerWidget(Qt::TopRightCorner)->findChild<QToolButton*>("MaximizedRestoreButton")->click();
    EXPECT_FALSE(calendarWindow->isMaximized());
    EXPECT_TRUE(buttons().isEmpty());
    EXPECT_EQ(frame.windowTitle(), title);

    // The Window menu's commands reach the workspace.
    RouteCommand(CommandRecord{kCmdTile, 0, nullptr}, &frame);
    // The bounding rectangle of both windows equals the workspace, so the tiles together reach all
    // four edges.
    EXPECT_EQ(calendarWindow->geometry().united(bookWindow->geometry()), frame.Client()->rect());
    bookWindow->showMinimized();
    // Moved away from its place so that arranging has something to do.
    bookWindow->move(40, 40);
    RouteCommand(CommandRecord{kCmdArrange, 0, nullptr}, &frame);
    EXPECT_EQ(bookWindow->geometry().bottomLeft(), frame.Client()->rect().bottomLeft());
}

TEST_F(MdiTest, ARightClickOnTheEmptyWorkspaceOpensTheViewMenuButNotOnAWindow)
{
    MDIFrame frame;
    ASSERT_TRUE(frame.LoadFrame(4608));
    frame.OpenTemplateView(book.get(), false);
    MDIChild* child = frame.ActiveChild();
    ASSERT_NE(child, nullptr);
    // Made small so that the workspace keeps an empty area at its lower right; the assertion below
    // makes sure of it.
    child->setGeometry(0, 0, 100, 80);
    // Sends the press straight to the widget, with the position in that widget's own coordinates.
    auto rightClick = [](QWidget* target, QPoint pos) {
        QMouseEvent press(QEvent::MouseButtonPress, pos, target->mapToGlobal(pos), Qt::RightButton, Qt::RightButton,
                          Qt::NoModifier);
        QApplication::sendEvent(target, &press);
    };
    rightClick(child, QPoint(50, 5));   // the window's title bar
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    const QPoint empty = frame.Client()->rect().bottomRight() - QPoint(5, 5);
    ASSERT_FALSE(child->geometry().contains(empty));
    rightClick(frame.Client(), empty);
    // The pop-up is the first of the frame's own menu, the very object and not a copy. It opens
    // without a loop of its own, since the press has already returned.
    EXPECT_EQ(QApplication::activePopupWidget(), frame.GetDefaultMenu().front());
    EXPECT_EQ(frame.GetDefaultMenu().front()->title(), QStringLiteral("&View"));
    // An open pop-up would stay the active one for whatever comes next.
    frame.GetDefaultMenu().front()->close();
}

TEST_F(MdiTest, TheWindowMenuEndsWithTheListOfWindowsThatActivatesThem)
{
    MDIFrame frame;
    ASSERT_TRUE(frame.LoadFrame(4608));
    frame.OpenTemplateView(book.get(), false);
    frame.OpenTemplateView(calendar.get(), false);
    std::vector<MDIChild*> children = frame.Children();   // topmost first
    ASSERT_EQ(children.size(), 2u);
    MDIChild* bookWindow = children.back();
    MDIChild* calendarWindow = children.front();
    // An ampersand in a title would mark a shortcut key in a menu, so the entry has to show it
    // doubled, as the expected text does.
    bookWindow->setWindowTitle(QStringLiteral("Phone Book & Co"));
    QMenu* menu = MDIChild::WindowMenu();
    ASSERT_NE(menu, nullptr);
    // The list is made when the menu is about to show, so the signal is sent by hand. Entries of
    // the list are told from the menu's commands by their text, an ampersand followed by a digit.
    auto listed = [menu] {
        emit menu->aboutToShow();
        std::vector<std::pair<QString, bool>> items;
        for (QAction* action : menu->actions()) {
            if (action->text().startsWith(QLatin1Char('&')) && action->text().at(1).isDigit())
                items.emplace_back(action->text(), action->isChecked());
        }
        return items;
    };
    using Items = std::vector<std::pair<QString, bool>>;
    // The Phone Book, opened first, is number 1 although Children() puts the Calendar first; the
    // tick marks the active window.
    EXPECT_EQ(listed(), (Items{{"&1 Phone Book && Co", false}, {"&2 " + calendarWindow->windowTitle(), true}}));
    EXPECT_EQ(listed().size(), 2u);   // shown again: the list made afresh, not added to

    // Minimised and not active: choosing the entry must both restore the window and activate it.
    bookWindow->showMinimized();
    frame.Client()->setActiveSubWindow(calendarWindow);
    for (QAction* action : menu->actions()) {
        if (action->text().startsWith(QStringLiteral("&1 ")))
            action->trigger();
    }
    EXPECT_EQ(frame.ActiveChild(), bookWindow);
    EXPECT_FALSE(bookWindow->isMinimized());
    EXPECT_EQ(listed()[0].second, true);

    for (MDIChild* child : frame.Children())
        delete child;
    // The menu itself outlives the last window, and its list must not keep entries for windows
    // that are gone.
    EXPECT_TRUE(listed().empty());
}

TEST_F(MdiTest, TheBarsKeptForMenuSetsAreBounded)
{
    MDIFrame frame;
    ASSERT_TRUE(frame.LoadFrame(4608));
    std::vector<std::unique_ptr<DocTemplate>> types;
    // Five types more than may be kept, each with a menu registered under its own number (4700
    // goes with 14700), so that each needs another bar.
    for (unsigned i = 0; i < MDIFrame::kKeptMenuBars + 5; ++i) {
        RegisterMenuResource(14700u + i, kCalendarMenu);
        types.push_back(std::make_unique<DocTemplate>(
            4700u + i, QStringLiteral("Type\ntype"), [] { return std::make_unique<Document>(); },
            [](Document*, QWidget* parent) -> QWidget* { return new View(parent); }));
        frame.OpenTemplateView(types.back().get(), false);
        EXPECT_EQ(MenuTitles(frame), (QStringList{"&File", "&Tools", "&Options", "&Window", "&Help"}));
        // Checked after each opening, so the limit holds all the way and not just at the end.
        EXPECT_LE(frame.KeptMenuBars().size(), MDIFrame::kKeptMenuBars);
    }
    for (MDIChild* child : frame.Children())
        delete child;
    EXPECT_EQ(MenuTitles(frame), (QStringList{"&View", "&Tools", "&Options", "&Help"}));
    // The one extra is the bar being shown, which is not among the kept ones. Bars beyond the
    // limit must really be deleted, as findChildren would still find them.
    EXPECT_LE(static_cast<std::size_t>(frame.findChildren<QMenuBar*>().size()), MDIFrame::kKeptMenuBars + 1);
}

TEST_F(MdiTest, TheDesktopIsSavedTopmostFirstAndReopenedTopmostLast)
{
    {
        // The first frame is destroyed at the end of this block, so the second has nothing but the
        // profile to go by.
        MDIFrame frame;
        ASSERT_TRUE(frame.LoadFrame(4608));
        frame.resize(800, 600);
        frame.OpenTemplateView(book.get(), false);
        frame.OpenTemplateView(calendar.get(), false);
        frame.OpenTemplateView(book.get(), false);   // two Phone Books, one Calendar; a Phone Book on top
        ASSERT_EQ(frame.ChildCount(), 3);
        frame.Children().front()->setGeometry(10, 20, 300, 200);
        // Saving also closes the windows.
        ASSERT_TRUE(frame.SaveDesktop());
        EXPECT_EQ(frame.ChildCount(), 0);
    }
    // Three windows but two entries: a type is listed once, at the place of its topmost window,
    // and each number is followed by a comma.
    EXPECT_EQ(GetIniString(QStringLiteral("MainFrame"), QStringLiteral("ChildList")), QStringLiteral("4609,4612,"));
    // The position is kept per type, under "Child" and the resource number. It is that of the
    // topmost Phone Book; the second one did not overwrite it.
    const std::optional<WindowPlacement> pos = ReadWindowPos(QStringLiteral("Child4609"));
    ASSERT_TRUE(pos.has_value());
    EXPECT_EQ(pos->normal, QRect(10, 20, 300, 200));

    MDIFrame again;
    // Loading the frame opens the listed windows by itself. The list is gone through from its end,
    // so that its first entry is opened last and lies on top.
    ASSERT_TRUE(again.LoadFrame(4608));
    EXPECT_EQ(again.size(), QSize(800, 600));
    ASSERT_EQ(again.ChildCount(), 2);
    MDIChild* top = again.Children().front();
    EXPECT_EQ(top->GetDocTemplate(), book.get());
    EXPECT_EQ(top->geometry(), QRect(10, 20, 300, 200));
}

TEST_F(MdiTest, AnUnknownTemplateInTheListIsSkipped)
{
    // 9999 belongs to no template. Its entry must not keep the other one from opening.
    WriteIniString(QStringLiteral("MainFrame"), QStringLiteral("ChildList"), QStringLiteral("4612,9999,"));
    MDIFrame frame;
    ASSERT_TRUE(frame.LoadFrame(4608));
    ASSERT_EQ(frame.ChildCount(), 1);
    EXPECT_EQ(frame.Children().front()->GetDocTemplate(), calendar.get());
}

TEST_F(MdiTest, OpeningAnOpenViewActivatesItUnlessItIsTheActiveOne)
{
    MDIFrame frame;
    ASSERT_TRUE(frame.LoadFrame(4608));
    // With true an open view of the type is reused if it is not the active one; with false, as in
    // the tests above, a new window opens each time.
    frame.OpenTemplateView(book.get(), true);
    frame.OpenTemplateView(calendar.get(), true);
    frame.OpenTemplateView(book.get(), true);   // activates the open Phone Book
    EXPECT_EQ(frame.ChildCount(), 2);
    EXPECT_EQ(frame.ActiveChild()->GetDocTemplate(), book.get());
    frame.OpenTemplateView(book.get(), true);   // the active view: a second window
    EXPECT_EQ(frame.ChildCount(), 3);
}

TEST_F(MdiTest, ATemplatesWindowsAreOfItsFrameClass)
{
    // A frame class of its own that sees the view its template makes.
    class OwnFrame final : public MDIChild {
    public:
        // The override sees the load happen: the flag proves that the window was loaded through
        // its own class and not only created as one.
        bool LoadFrame(DocTemplate* tmpl, std::unique_ptr<Document> doc,
                       const std::function<QWidget*(Document*, QWidget*)>& makeView) override
        {
            bLoaded = MDIChild::LoadFrame(tmpl, std::move(doc), makeView);
            return bLoaded;
        }
        bool bLoaded = false;
    };
    RegisterMenuResource(14610, kCalendarMenu);
    auto makeDoc = [] { return std::make_unique<Document>(); };
    auto makeView = [](Document*, QWidget* parent) -> QWidget* { return new View(parent); };
    // The last argument makes the window. The template is declared before the frame, so it is
    // still there when the frame and its windows go.
    DocTemplate todos(4610, QStringLiteral("To-Do List\ntodos"), makeDoc, makeView,
                      [] { return std::make_unique<OwnFrame>(); });
    MDIFrame frame;
    ASSERT_TRUE(frame.LoadFrame(4608));
    // The cast answers null for a plain MDI child, so it is itself the check of the window's
    // class.
    auto* own = dynamic_cast<OwnFrame*>(todos.OpenNewDocument());
    ASSERT_NE(own, nullptr);
    EXPECT_TRUE(own->bLoaded);
    EXPECT_NE(dynamic_cast<View*>(own->GetActiveView()), nullptr);
    // Without a frame class the window is a plain MDI child.
    MDIChild* plain = book->OpenNewDocument();
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(dynamic_cast<OwnFrame*>(plain), nullptr);
    EXPECT_EQ(frame.ChildCount(), 2);
}

TEST_F(MdiTest, TheOpenViewQuestionCanStopTheOpening)
{
    struct Answer final : OpenViewQuestion {
        bool AskOpenView() override { ++asked; return bOpen; }
        int asked = 0;
        bool bOpen = false;
    } answer;
    // Puts the test's answer in the place of the real question for as long as the scope lives.
    const SeamScope<OpenViewQuestion> scope(answer);
    // The switch is static and not a property of one frame, so it can be set before the frame
    // exists.
    MDIFrame::SetAskOnNewChild(true);
    MDIFrame frame;
    ASSERT_TRUE(frame.LoadFrame(4608));
    frame.OpenTemplateView(book.get(), true);
    frame.OpenTemplateView(calendar.get(), true);
    EXPECT_EQ(answer.asked, 0);                   // nothing open of either yet
    frame.OpenTemplateView(book.get(), true);     // asked, and refused
    EXPECT_EQ(answer.asked, 1);
    // A refusal changes nothing: the Calendar stays active and no window is added.
    EXPECT_EQ(frame.ActiveChild()->GetDocTemplate(), calendar.get());
    answer.bOpen = true;
    frame.OpenTemplateView(book.get(), true);
    EXPECT_EQ(answer.asked, 2);
    EXPECT_EQ(frame.ActiveChild()->GetDocTemplate(), book.get());
    // A yes brings the open window forward; it does not make a second one.
    EXPECT_EQ(frame.ChildCount(), 2);
}

TEST_F(MdiTest, AViewThatRefusesKeepsEveryWindowOpen)
{
    MDIFrame frame;
    ASSERT_TRUE(frame.LoadFrame(4608));
    frame.OpenTemplateView(book.get(), false);
    frame.OpenTemplateView(calendar.get(), false);
    // The lowest window refuses, the Phone Book opened first. The Calendar above it is willing,
    // which shows the difference between closing the frame and Close All.
    static_cast<View*>(frame.Children().back()->GetActiveView())->bRefuse = true;
    // A marker that any saving of the desktop would overwrite.
    WriteIniString(QStringLiteral("MainFrame"), QStringLiteral("ChildList"), QStringLiteral("old"));
    // All views are asked before any window closes, so the willing Calendar is still open after
    // the refusal.
    EXPECT_FALSE(frame.close());
    EXPECT_EQ(frame.ChildCount(), 2);
    EXPECT_EQ(GetIniString(QStringLiteral("MainFrame"), QStringLiteral("ChildList")), QStringLiteral("old"));
    RouteCommand(CommandRecord{13910, 0, nullptr}, &frame);   // Close All stops at the refusing window
    // Close All goes window by window from the top: the Calendar has closed by the time the Phone
    // Book refuses, so 2 becomes 1.
    EXPECT_EQ(frame.ChildCount(), 1);
    static_cast<View*>(frame.Children().back()->GetActiveView())->bRefuse = false;
    EXPECT_TRUE(frame.close());
}

TEST_F(MdiTest, TheToolBarTakesTheLayoutOfTheActiveTypeAndMainAfterTheLast)
{
    ToolbarLayout layout;
    layout.appName = app.GetAppName();
    // The two layouts differ in the number of buttons, two for the Phone Book and one for the main
    // bar, so the count tells which one is loaded.
    layout.buttons = {{800, 0}, {700, 1}};
    ASSERT_TRUE(WriteToolbarLayout(GetStateDir() + QStringLiteral("contact.TBR"), layout));
    layout.buttons = {{731, 0}};
    ASSERT_TRUE(WriteToolbarLayout(GetStateDir() + QStringLiteral("MAIN.TBR"), layout));
    MainFrame frame;
    ASSERT_TRUE(frame.LoadFrame(4608));
    SuperBar* bar = frame.GetToolBar();
    EXPECT_EQ(bar->GetObjCount(), 1u);   // MAIN.TBR from the start
    frame.OpenTemplateView(book.get(), false);
    EXPECT_EQ(bar->GetLayoutFile(), GetStateDir() + QStringLiteral("contact.TBR"));
    EXPECT_EQ(bar->GetObjCount(), 2u);
    // Opening a type without a layout file leaves the bar as the last type set it, here with two
    // buttons.
    frame.OpenTemplateView(calendar.get(), false);   // no agenda.TBR: the bar stays
    EXPECT_EQ(bar->GetObjCount(), 2u);
    // Close All empties the frame, and only that brings the main layout back.
    RouteCommand(CommandRecord{13910, 0, nullptr}, &frame);
    EXPECT_EQ(frame.ChildCount(), 0);
    EXPECT_EQ(bar->GetLayoutFile(), GetStateDir() + QStringLiteral("MAIN.TBR"));
    EXPECT_EQ(bar->GetObjCount(), 1u);
}

TEST_F(MdiTest, ClosingInPrintPreviewOnlyEndsThePreview)
{
    MDIFrame frame;
    ASSERT_TRUE(frame.LoadFrame(4608));
    frame.OpenTemplateView(book.get(), false);
    frame.SetPreviewMode(true);
    // A refused close is the expected answer here: the first attempt just leaves the preview, and
    // the window stays open.
    EXPECT_FALSE(frame.close());
    EXPECT_FALSE(frame.IsPreviewMode());
    EXPECT_EQ(frame.ChildCount(), 1);
    // Nothing may have been saved, since the frame is not going away.
    EXPECT_TRUE(GetIniString(QStringLiteral("MainFrame"), QStringLiteral("ChildList")).isEmpty());
}

class FailingFrame : public MDIFrame {
protected:
    // Stands for bars that could not be made; LoadFrame has to pass the failure on.
    bool OnCreateFrame() override { return false; }
};

TEST_F(MdiTest, AFrameWhoseBarsFailIsAFailedLoad)
{
    FailingFrame frame;
    EXPECT_FALSE(frame.LoadFrame(4608));
    // A frame that failed to load must not remain registered as the application's main window.
    EXPECT_EQ(app.GetMainWnd(), nullptr);
    EXPECT_FALSE(frame.isVisible());
    MDIFrame noMenu;
    EXPECT_FALSE(noMenu.LoadFrame(4711));   // no such menu
}

TEST(WindowPosTest, OnlyTenNumbersMakeAPlacement)
{
    FakeProfile profile;
    QWidget window;
    window.setGeometry(5, 6, 70, 80);
    // Only nine numbers. The text is refused as a whole: the window keeps its place and the answer
    // is 1.
    WriteIniString(QStringLiteral("W"), QStringLiteral("WindowPos"), QStringLiteral("0,1,-1,-1,-1,-1,10,20,110"));
    EXPECT_EQ(RestoreWindowPos(QStringLiteral("W"), true, &window), 1);
    EXPECT_EQ(window.geometry(), QRect(5, 6, 70, 80));

    // The second number is the show state and is also the answer, 3 for maximised. The last four
    // are left, top, right and bottom: 10,20,110,220 gives a width of 100 and a height of 200.
    WriteIniString(QStringLiteral("W"), QStringLiteral("WindowPos"), QStringLiteral("2,3,-1,-1,-1,-1,10,20,110,220"));
    EXPECT_EQ(RestoreWindowPos(QStringLiteral("W"), false, &window), 3);
    EXPECT_EQ(window.normalGeometry(), QRect(10, 20, 100, 200));
    EXPECT_FALSE(window.isVisible());   // not shown unless asked
    EXPECT_TRUE(window.windowState() & Qt::WindowMaximized);

    WindowPlacement p;
    p.showCmd = 1;
    p.normal = QRect(1, 2, 3, 4);
    // The right edge is left plus width, 1 + 3 = 4, and the bottom 2 + 4 = 6. QRect::right() would
    // give 3, one less, so the edges cannot be taken from it directly.
    EXPECT_EQ(p.ToText(), QStringLiteral("0,1,-1,-1,-1,-1,1,2,4,6"));
    EXPECT_EQ(WindowPlacement::FromText(p.ToText())->normal, p.normal);
}

} // namespace
