/*
 * Drives a workspace of inner windows from the outside, through its public calls and through
 * simulated keys, mouse presses and closes, and checks the resulting stack, geometry, focus and
 * signals. A fixture shows a fresh 800 by 600 workspace before each test that uses it, and a
 * helper fills it with titled windows that hold one line edit. Expected positions are worked out
 * from that size and from the title bar, icon and frame measures the windows report, so they don't
 * depend on one style's metrics. Two small subclasses stand in where a test needs control: a
 * window that can refuse to close and a style that counts its drawing.
 */
#include "framework/mdi/MdiSubWindow.h"
#include "framework/mdi/MdiWorkspace.h"

#include "support/GuiDriver.h"

#include <QAccessible>
#include <QApplication>
#include <QCloseEvent>
#include <QLineEdit>
#include <QMenu>
#include <QProxyStyle>
#include <QStyleOptionTitleBar>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace {

// A window whose closing its owner may refuse.
class RefusingWindow : public MdiSubWindow {
public:
    // Read at each close event, so a test can switch it between two close() calls on the same
    // window.
    bool bRefuse = false;

protected:
    void closeEvent(QCloseEvent* event) override
    {
        // An ignored close event makes close() return false. Returning here also keeps the base
        // class from handling a close that was refused.
        if (bRefuse) {
            event->ignore();
            return;
        }
        MdiSubWindow::closeEvent(event);
    }
};

class MdiWorkspaceTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        workspace = std::make_unique<MdiWorkspace>();
        // The absolute numbers in the tests rest on this size: the last pixel is (799, 599), and a
        // row of icons starts at 600 less the icon height.
        workspace->resize(800, 600);
        ShowActive(workspace.get());
    }

    // A shown window with an edit inside, titled.
    RefusingWindow* Add(const QString& title, QRect geometry = QRect(10, 10, 300, 200))
    {
        auto* window = new RefusingWindow;
        // close() then posts a deferred deletion instead of leaving the window alive, so a pointer
        // to a closed window goes stale once that event is delivered.
        window->setAttribute(Qt::WA_DeleteOnClose);
        window->setWindowTitle(title);
        auto* edit = new QLineEdit;
        edit->setObjectName(title + QStringLiteral("Edit"));
        window->setWidget(edit);
        workspace->addSubWindow(window);
        // The place is set before the window is shown, so the tests start from a known normal
        // geometry, to which showNormal() must later return.
        window->setGeometry(geometry);
        window->show();
        return window;
    }

    // Titles from the bottom of the stack to the top, so the last one is the window in front.
    // Titles rather than pointers make a failed comparison readable.
    std::vector<QString> StackTitles() const
    {
        std::vector<QString> titles;
        for (MdiSubWindow* w : workspace->subWindowList(MdiWorkspace::StackingOrder))
            titles.push_back(w->windowTitle());
        return titles;
    }

    std::unique_ptr<MdiWorkspace> workspace;
};

TEST_F(MdiWorkspaceTest, ActivationRaisesTheWindowFocusesInsideItAndIsSignalled)
{
    std::vector<MdiSubWindow*> activated;
    QObject::connect(workspace.get(), &MdiWorkspace::subWindowActivated,
                     [&activated](MdiSubWindow* w) { activated.push_back(w); });
    MdiSubWindow* a = Add(QStringLiteral("A"));
    MdiSubWindow* b = Add(QStringLiteral("B"));
    MdiSubWindow* c = Add(QStringLiteral("C"));
    EXPECT_EQ(activated, (std::vector<MdiSubWindow*>{a, b, c}));   // each new window as it shows
    EXPECT_EQ(workspace->activeSubWindow(), c);
    EXPECT_TRUE(c->IsActive());
    EXPECT_FALSE(a->IsActive());

    workspace->setActiveSubWindow(a);
    // Activation takes A out of A, B, C and puts it on top; the order of the others is kept.
    EXPECT_EQ(StackTitles(), (std::vector<QString>{"B", "C", "A"}));
    EXPECT_EQ(QApplication::focusWidget(), a->widget());

    // The focus given to a widget of another window activates that window.
    b->widget()->setFocus();
    EXPECT_EQ(workspace->activeSubWindow(), b);
    EXPECT_EQ(StackTitles(), (std::vector<QString>{"C", "A", "B"}));

    // Next goes down the stack, sending the window left to the bottom; previous comes back.
    workspace->activateNextSubWindow();
    // From C, A, B the active B drops to the bottom, which leaves A on top: B, C, A.
    EXPECT_EQ(workspace->activeSubWindow(), a);
    EXPECT_EQ(StackTitles(), (std::vector<QString>{"B", "C", "A"}));
    workspace->activateNextSubWindow();
    // The second step gives A, B, C with C active, the third C, A, B with B active, so three steps
    // come back to the start.
    workspace->activateNextSubWindow();
    EXPECT_EQ(workspace->activeSubWindow(), b);   // all three visited
    // Previous undoes one step: it takes the bottom window, here C, and raises it to the top.
    workspace->activatePreviousSubWindow();
    EXPECT_EQ(workspace->activeSubWindow(), c);   // the one just left
    EXPECT_EQ(activated.back(), c);
}

TEST_F(MdiWorkspaceTest, ClosingTheActiveWindowActivatesTheNextUnlessItRefuses)
{
    RefusingWindow* a = Add(QStringLiteral("A"));
    RefusingWindow* b = Add(QStringLiteral("B"));
    b->bRefuse = true;
    EXPECT_FALSE(b->close());
    // A refused close must leave no trace: B is still listed and still active.
    EXPECT_EQ(workspace->subWindowList().size(), 2u);
    EXPECT_EQ(workspace->activeSubWindow(), b);

    b->bRefuse = false;
    // A QPointer turns null when its object is destroyed, so it can tell removal from the
    // workspace apart from deletion.
    QPointer<MdiSubWindow> gone = b;
    EXPECT_TRUE(b->close());
    // Out of the workspace at once, the next window active before it is deleted.
    EXPECT_EQ(workspace->subWindowList(), (std::vector<MdiSubWindow*>{a}));
    EXPECT_EQ(workspace->activeSubWindow(), a);
    // The deletion is posted, not immediate. Naming the event type delivers it here without a
    // running event loop.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(gone.isNull());

    // Connected after B has gone, so the list holds just what the deletion of A signals: one
    // activation of no window.
    std::vector<MdiSubWindow*> activated;
    QObject::connect(workspace.get(), &MdiWorkspace::subWindowActivated,
                     [&activated](MdiSubWindow* w) { activated.push_back(w); });
    delete a;   // deleted without closing
    EXPECT_TRUE(workspace->subWindowList().empty());
    EXPECT_EQ(workspace->activeSubWindow(), nullptr);
    EXPECT_EQ(activated, (std::vector<MdiSubWindow*>{nullptr}));
}

TEST_F(MdiWorkspaceTest, MaximisedWindowsFillTheWorkspaceAndHandTheStateOn)
{
    MdiSubWindow* a = Add(QStringLiteral("A"), QRect(20, 30, 300, 200));
    MdiSubWindow* b = Add(QStringLiteral("B"), QRect(40, 50, 310, 210));
    b->showMaximized();
    EXPECT_EQ(b->geometry(), workspace->rect());
    // The two-point QRect takes inclusive corners, hence 799 and 599 for 800 by 600. The widget
    // starts at x 0 and reaches the last column, so a maximised window leaves no room for a frame
    // at its sides.
    EXPECT_EQ(b->widget()->geometry(), QRect(QPoint(0, b->TitleBarHeight()), QPoint(799, 599)));
    workspace->resize(700, 500);
    EXPECT_EQ(b->geometry(), QRect(0, 0, 700, 500));

    // The next window activated is maximised in its place; the first goes back.
    workspace->setActiveSubWindow(a);
    EXPECT_TRUE(a->isMaximized());
    EXPECT_FALSE(b->isMaximized());
    // B's normal geometry has to survive both being maximised and the resize of the workspace in
    // between.
    EXPECT_EQ(b->geometry(), QRect(40, 50, 310, 210));
    a->showNormal();
    // A was maximised by activation, not by a call of its own, and still has its own normal
    // geometry to return to.
    EXPECT_EQ(a->geometry(), QRect(20, 30, 300, 200));

    // Outside chrome: the maximised window is its widget alone.
    workspace->SetMaximizedChromeOutside(true);
    a->showMaximized();
    EXPECT_EQ(a->widget()->geometry(), QRect(0, 0, 700, 500));
    // This point would lie on the title bar if the window drew one; with the chrome outside, it
    // must hit no control.
    EXPECT_EQ(a->TitleBarControlAt(QPoint(5, 5)), QStyle::SC_None);
    // The workspace resized under it (as the main window is): still no frame or title bar.
    workspace->resize(640, 480);
    EXPECT_TRUE(a->isMaximized());
    EXPECT_EQ(a->widget()->geometry(), QRect(0, 0, 640, 480));
    // With its own chrome, the widget stays below the title bar after the resize too.
    workspace->SetMaximizedChromeOutside(false);
    // The resize comes after the switch, so this checks the layout made for the new size: the
    // widget runs from below the title bar to (599, 449).
    workspace->resize(600, 450);
    EXPECT_EQ(a->widget()->geometry(), QRect(QPoint(0, a->TitleBarHeight()), QPoint(599, 449)));
}

TEST_F(MdiWorkspaceTest, MinimisedWindowsLineTheBottomAndArrangeAgain)
{
    MdiSubWindow* a = Add(QStringLiteral("A"), QRect(20, 30, 300, 200));
    MdiSubWindow* b = Add(QStringLiteral("B"));
    MdiSubWindow* c = Add(QStringLiteral("C"));
    // C is minimised before A on purpose: the row follows the order in which the windows were
    // added, so C must give up the first place when A joins.
    c->showMinimized();
    a->showMinimized();
    // Asked of the window rather than written as a number, because the size of an icon is the
    // window's to decide.
    const QSize icon = a->IconSize();
    EXPECT_EQ(a->geometry(), QRect(QPoint(0, 600 - icon.height()), icon));   // the first made first
    EXPECT_EQ(c->geometry(), QRect(QPoint(icon.width(), 600 - icon.height()), icon));
    EXPECT_TRUE(a->widget()->isHidden());
    // Moved away, icons come back to their row with Arrange Icons, and on a resize.
    c->move(300, 100);
    workspace->arrangeIcons();
    EXPECT_EQ(c->pos(), QPoint(icon.width(), 600 - icon.height()));
    workspace->resize(800, 400);
    // The row hangs on the bottom edge, so with the height cut from 600 to 400 it moves up by 200.
    EXPECT_EQ(a->pos(), QPoint(0, 400 - icon.height()));
    a->showNormal();
    EXPECT_EQ(a->geometry(), QRect(20, 30, 300, 200));
    EXPECT_FALSE(a->widget()->isHidden());
    EXPECT_EQ(c->pos(), QPoint(0, 400 - icon.height()));   // the row closes up

    // Tile and cascade leave the icons alone and place the others inside the workspace.
    workspace->tileSubWindows();
    // The united rectangle spans the full width however the two tiles are laid out.
    EXPECT_EQ(a->geometry().united(b->geometry()).width(), 800);
    EXPECT_LE(a->geometry().bottom(), 400 - icon.height());
    workspace->cascadeSubWindows();
    EXPECT_EQ(c->pos(), QPoint(0, 400 - icon.height()));
    EXPECT_EQ(a->size(), b->size());
    // The test doesn't fix which window the cascade places last; the one further right is the last
    // step.
    MdiSubWindow* last = a->pos().x() > b->pos().x() ? a : b;
    // The last step ends at the right edge and on the pixel row just above the icons. With icons
    // 30 high in a workspace 400 high, that is (799, 369).
    EXPECT_EQ(last->geometry().bottomRight(), QPoint(799, 399 - icon.height()));
}

TEST_F(MdiWorkspaceTest, TheSystemMenuIsMadeAtFirstUseAndItsCommandsFollowTheState)
{
    MdiSubWindow* a = Add(QStringLiteral("A"));
    // Asking whether there is a menu must not make one; the call to systemMenu() below does.
    EXPECT_FALSE(a->HasSystemMenu());
    QMenu* menu = a->systemMenu();
    std::vector<QString> names;
    for (QAction* action : menu->actions()) {
        // Separators are left out so that the positions in names match the list of commands walked
        // below.
        if (!action->isSeparator())
            names.push_back(action->objectName());
    }
    EXPECT_EQ(names, (std::vector<QString>{"Restore", "Move", "Size", "Minimize", "Maximize", "Close", "Next"}));
    using C = MdiSubWindow::Command;
    struct Case {
        Qt::WindowState state;
        std::vector<bool> enabled;   // Restore, Move, Size, Minimize, Maximize, Close, Next
    };
    // Next is off in each row because the workspace holds a single window. Size is on just in the
    // normal state, Move is off when maximised, and the command for the current state is off.
    const Case cases[] = {
        {Qt::WindowNoState, {false, true, true, true, true, true, false}},
        {Qt::WindowMinimized, {true, true, false, false, true, true, false}},
        {Qt::WindowMaximized, {true, false, false, true, false, true, false}},
    };
    for (const Case& c : cases) {
        a->setWindowState(c.state);
        // Emitted by hand to make the menu bring its actions up to date without popping up, which
        // would block or need closing.
        emit menu->aboutToShow();
        std::vector<bool> enabled;
        for (C command : {C::Restore, C::Move, C::Size, C::Minimize, C::Maximize, C::Close, C::Next}) {
            enabled.push_back(a->IsCommandEnabled(command));
            // The size of enabled, less one, is the index of the command just asked about: after
            // Size, the third, it is names[2]. The commands in this loop must therefore keep the
            // order of names.
            const QAction* action = menu->findChild<QAction*>(names[enabled.size() - 1]);
            // Stops the test before the null pointer would be used on the next line.
            ASSERT_NE(action, nullptr);
            EXPECT_EQ(action->isEnabled(), enabled.back()) << c.state << " " << names[enabled.size() - 1].toStdString();
        }
        EXPECT_EQ(enabled, c.enabled) << c.state;
    }
    // The last case left the window maximised, where Maximize is disabled, and triggering a
    // disabled action does nothing.
    a->showNormal();
    emit menu->aboutToShow();
    // Triggered from the menu, a command runs once the menu is gone.
    menu->findChild<QAction*>(QStringLiteral("Maximize"))->trigger();
    // Still unchanged right after the trigger: the command waits in the event queue until the
    // events are processed.
    EXPECT_FALSE(a->isMaximized());
    QApplication::processEvents();
    EXPECT_TRUE(a->isMaximized());
}

TEST_F(MdiWorkspaceTest, MoveAndSizeByKeysAndTheWorkspaceKeys)
{
    MdiSubWindow* a = Add(QStringLiteral("A"), QRect(100, 100, 300, 200));
    MdiSubWindow* b = Add(QStringLiteral("B"), QRect(150, 150, 300, 200));
    // The command starts a mode in which the arrow keys move the window and Return keeps the
    // result.
    b->RunCommand(MdiSubWindow::Command::Move);
    QTest::keyClick(b, Qt::Key_Right);
    QTest::keyClick(b, Qt::Key_Down);
    QTest::keyClick(b, Qt::Key_Return);
    const QPoint moved = b->pos();
    // How far one key press goes isn't fixed here, just its direction.
    EXPECT_GT(moved.x(), 150);
    EXPECT_GT(moved.y(), 150);
    EXPECT_EQ(b->size(), QSize(300, 200));
    b->RunCommand(MdiSubWindow::Command::Size);
    QTest::keyClick(b, Qt::Key_Left);
    // Escape drops the whole change, so both the position and the size must be as they were before
    // the command.
    QTest::keyClick(b, Qt::Key_Escape);   // back to where it was
    EXPECT_EQ(b->geometry(), QRect(moved, QSize(300, 200)));
    b->RunCommand(MdiSubWindow::Command::Size);
    QTest::keyClick(b, Qt::Key_Left);
    QTest::keyClick(b, Qt::Key_Return);
    // Left as the first key pulls the right edge in: the width shrinks and the top left corner
    // stays.
    EXPECT_EQ(b->pos(), moved);
    EXPECT_LT(b->width(), 300);

    // Ctrl+F6 the next window, Ctrl+Shift+F6 back, Ctrl+F4 closes.
    QWidget* edit = b->widget();
    // The keys go to the edit inside the window, as they would for a user who is typing, so the
    // shortcuts must work from a child that has the focus.
    edit->setFocus();
    QTest::keyClick(edit, Qt::Key_F6, Qt::ControlModifier);
    EXPECT_EQ(workspace->activeSubWindow(), a);
    // The focus has moved into the window just activated, so the next key is sent to whichever
    // widget holds it now.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F6, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(workspace->activeSubWindow(), b);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F4, Qt::ControlModifier);
    EXPECT_EQ(workspace->subWindowList(), (std::vector<MdiSubWindow*>{a}));
    EXPECT_EQ(workspace->activeSubWindow(), a);
}

TEST_F(MdiWorkspaceTest, TheMouseMovesByTheTitleSizesByTheEdgesAndPressesTheButtons)
{
    MdiSubWindow* a = Add(QStringLiteral("A"), QRect(100, 100, 300, 200));
    // The middle of a title bar control in window coordinates, as the window's style lays it out
    // for the window's current options. It is worked out on each call, since the controls shift
    // when the width changes.
    auto centre = [a](QStyle::SubControl control) {
        const QStyleOptionTitleBar option = a->TitleBarOption();
        return a->style()->subControlRect(QStyle::CC_TitleBar, &option, control, a).center();
    };
    // Goes there and back: the style gives the place of a control, and the window must name the
    // same control for that place.
    for (QStyle::SubControl control : {QStyle::SC_TitleBarSysMenu, QStyle::SC_TitleBarMinButton,
                                       QStyle::SC_TitleBarMaxButton, QStyle::SC_TitleBarCloseButton,
                                       QStyle::SC_TitleBarLabel})
        EXPECT_EQ(a->TitleBarControlAt(centre(control)), control) << control;
    // In a window of 300 by 200 this lies in the content, well below the title bar.
    EXPECT_EQ(a->TitleBarControlAt(QPoint(150, 150)), QStyle::SC_None);

    const QPoint title = centre(QStyle::SC_TitleBarLabel);
    QTest::mousePress(a, Qt::LeftButton, {}, title);
    QTest::mouseMove(a, title + QPoint(30, 20));
    // The release ends the drag and adds no movement of its own: 100 plus 30 stays 130, and 100
    // plus 20 stays 120.
    QTest::mouseRelease(a, Qt::LeftButton, {}, title + QPoint(30, 20));
    EXPECT_EQ(a->geometry(), QRect(130, 120, 300, 200));

    // The last pixel inside the window, (299, 199), belongs to both the right and the bottom edge,
    // so one drag changes width and height: 300 by 200 becomes 340 by 210 and the position is
    // kept.
    const QPoint corner(a->width() - 1, a->height() - 1);
    QTest::mousePress(a, Qt::LeftButton, {}, corner);
    QTest::mouseMove(a, corner + QPoint(40, 10));
    QTest::mouseRelease(a, Qt::LeftButton, {}, corner + QPoint(40, 10));
    EXPECT_EQ(a->geometry(), QRect(130, 120, 340, 210));

    QTest::mouseDClick(a, Qt::LeftButton, {}, title);
    EXPECT_TRUE(a->isMaximized());
    // The same point still lies on the title bar of the maximised window, since its chrome is
    // inside here, so a second double click restores it.
    QTest::mouseDClick(a, Qt::LeftButton, {}, title);
    EXPECT_EQ(a->geometry(), QRect(130, 120, 340, 210));

    // A button acts when the press and the release are both on it.
    const QPoint minimize = centre(QStyle::SC_TitleBarMinButton);
    QTest::mousePress(a, Qt::LeftButton, {}, minimize);
    // Let go over the content after a press on the button: the press is abandoned and the window
    // stays as it is.
    QTest::mouseRelease(a, Qt::LeftButton, {}, QPoint(150, 150));
    EXPECT_FALSE(a->isMinimized());
    QTest::mouseClick(a, Qt::LeftButton, {}, minimize);
    EXPECT_TRUE(a->isMinimized());
}

// A style that counts what it is asked to draw, drawing it all the same.
class RecordingStyle : public QProxyStyle {
public:
    // Mutable because the drawing functions of QStyle are const and still have to count.
    mutable int titleBars = 0;
    mutable int frames = 0;
    mutable QString lastTitle;
    mutable bool bLastActive = false;
    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                            const QWidget* widget) const override
    {
        if (control == CC_TitleBar) {
            ++titleBars;
            // The cast relies on the control: a title bar is drawn with a QStyleOptionTitleBar.
            lastTitle = static_cast<const QStyleOptionTitleBar*>(option)->text;
            bLastActive = option->state & State_Active;
        }
        QProxyStyle::drawComplexControl(control, option, painter, widget);
    }
    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget) const override
    {
        if (element == PE_FrameWindow)
            ++frames;
        QProxyStyle::drawPrimitive(element, option, painter, widget);
    }
};

TEST_F(MdiWorkspaceTest, TheStylePaintsTheTitleBarAndFrameButNotAnOutsideMaximisedOnes)
{
    // setStyle() doesn't take ownership, so this local must be taken off the window again before
    // the test ends; the window lives on until the fixture is torn down.
    RecordingStyle style;
    MdiSubWindow* a = Add(QStringLiteral("Phone Book"));
    a->setStyle(&style);
    // repaint() paints at once, not through a later event, so the counts can be read on the next
    // line.
    a->repaint();
    EXPECT_EQ(style.titleBars, 1);
    EXPECT_EQ(style.frames, 1);
    EXPECT_EQ(style.lastTitle, QStringLiteral("Phone Book"));
    EXPECT_TRUE(style.bLastActive);
    // Another window active: this one's title bar is drawn inactive.
    MdiSubWindow* b = Add(QStringLiteral("Calendar"));
    ASSERT_EQ(workspace->activeSubWindow(), b);
    a->repaint();
    EXPECT_EQ(style.titleBars, 2);
    EXPECT_FALSE(style.bLastActive);
    workspace->setActiveSubWindow(a);
    a->repaint();
    EXPECT_TRUE(style.bLastActive);
    // The repaints since the first check have moved the counters on. Setting both to 1 gives the
    // rest of the test a known start.
    style.titleBars = 1;
    style.frames = 1;
    a->showMinimized();
    a->repaint();
    EXPECT_EQ(style.titleBars, 2);   // an icon is its title bar
    workspace->SetMaximizedChromeOutside(true);
    a->showMaximized();
    a->repaint();
    // Both counters stay at the 2 reached by the icon: one title bar and one frame for it, and
    // nothing added by the maximised window whose chrome is outside.
    EXPECT_EQ(style.titleBars, 2);
    EXPECT_EQ(style.frames, 2);
    a->setStyle(nullptr);
}

TEST_F(MdiWorkspaceTest, AssistiveToolsSeeEachWindowAsAWindowNamedByItsTitle)
{
    MdiSubWindow* a = Add(QStringLiteral("Phone Book"));
    // Queried once and kept across the change of title below, so the second check shows that the
    // name is read when asked for, not stored. The interface belongs to Qt and isn't deleted here.
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(a);
    ASSERT_NE(face, nullptr);
    EXPECT_EQ(face->role(), QAccessible::Window);
    EXPECT_EQ(face->text(QAccessible::Name), QStringLiteral("Phone Book"));
    a->setWindowTitle(QStringLiteral("Calendar"));
    EXPECT_EQ(face->text(QAccessible::Name), QStringLiteral("Calendar"));
}

TEST_F(MdiWorkspaceTest, ANewWindowWithoutAPlaceTakesTheNextCascadeStepInsideTheWorkspace)
{
    // Made without the helper, because that sets a geometry and here the workspace has to choose
    // the place.
    auto* first = new MdiSubWindow;
    auto* second = new MdiSubWindow;
    workspace->addSubWindow(first)->show();
    workspace->addSubWindow(second)->show();
    EXPECT_EQ(first->pos(), QPoint(0, 0));
    // One step is the height of a title bar plus a frame, which leaves the title of the window
    // below in view. A title bar of 24 and a frame of 4 would put the second window at (28, 28).
    const int step = second->TitleBarHeight() + second->FrameWidth();
    EXPECT_EQ(second->pos(), QPoint(step, step));
    // Checks the size as well as the place: the far corner, after the step, must still be inside.
    EXPECT_TRUE(workspace->rect().contains(second->geometry()));
}

}  // namespace
