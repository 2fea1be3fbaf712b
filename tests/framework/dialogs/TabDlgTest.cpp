// Tabbed dialogs: pages made when first shown, a page refusing to be left,
// and the keyboard of a tabbed dialog (Tab out of a page, Enter, Escape,
// Ctrl+Tab, Alt with a letter).
#include "support/GuiDriver.h"
#include "support/RecordingMessageBoxes.h"

#include "framework/base/ControlId.h"
#include "framework/dialogs/TabDlg.h"
#include "util/AbandonOperation.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {

// The frame shared by most tests: the tab strip area above the page area, then OK and Cancel in a
// row of their own. The order matters to the Tab key test, which expects OK to be the next stop
// after a page.
constexpr CtrlSpec kFrameControls[] = {
    {.id = TabDlg::kTabAreaId, .kind = CtrlKind::Frame, .row = 0, .col = 0, .colSpan = 2},
    {.id = TabDlg::kPageAreaId, .kind = CtrlKind::Frame, .row = 1, .col = 0, .colSpan = 2},
    {.id = 1, .kind = CtrlKind::DefButton, .caption = "OK", .row = 2, .col = 0},
    {.id = 2, .kind = CtrlKind::Button, .caption = "Cancel", .row = 2, .col = 1},
};
constexpr DialogTemplate kFrame{.id = 5000, .caption = "Tabs", .controls = kFrameControls};

// The label stands directly before edit 201, so its Alt+F names that edit. Button 203 comes last
// and is therefore where Tab leaves the page, and its Alt+D is also claimed by the second tab.
constexpr CtrlSpec kFirstControls[] = {
    {.id = 200, .kind = CtrlKind::Label, .caption = "&First:", .row = 0, .col = 0},
    {.id = 201, .kind = CtrlKind::Edit, .row = 0, .col = 1},
    {.id = 202, .kind = CtrlKind::Edit, .row = 1, .col = 1},
    {.id = 203, .kind = CtrlKind::Button, .caption = "&Delete", .row = 2, .col = 1},
};
// An edit and a button, so that Enter can be tried on both kinds of control within one page.
constexpr CtrlSpec kSecondControls[] = {
    {.id = 301, .kind = CtrlKind::Edit, .row = 0, .col = 0},
    {.id = 302, .kind = CtrlKind::Button, .caption = "&Press", .row = 1, .col = 0},
};
// kCtlWantReturn lets the edit keep Enter for itself instead of passing it on to OK.
constexpr CtrlSpec kThirdControls[] = {
    {.id = 401, .kind = CtrlKind::MultiEdit, .style = kCtlWantReturn, .row = 0, .col = 0},
};
// Tab texts from the string table: "&Change", "&Delete", "Delete A&ll".
constexpr DialogTemplate kFirst{.id = 14083, .controls = kFirstControls};
constexpr DialogTemplate kSecond{.id = 14081, .controls = kSecondControls};
constexpr DialogTemplate kThird{.id = 14082, .controls = kThirdControls};

// A page that counts the calls the dialog makes on it. ValidatePage and SavePage always succeed
// here, so allowLeave is the only thing by which this page refuses anything.
class CountingPage : public PageTabDlg {
public:
    using PageTabDlg::PageTabDlg;
    // loads counts every LoadPage call, while firstLoads adds the bool argument and so grows only
    // on LoadPage(true).
    int loads = 0, firstLoads = 0, updates = 0, validates = 0, saves = 0, okAsked = 0;
    // Returned by CheckOK, which the dialog asks both when a tab is left and when OK is pressed,
    // so this one flag blocks both.
    bool allowLeave = true;
    // Ids of commands in the order they arrived; an empty list proves that no button of the page
    // was pressed.
    QList<unsigned> commands;
    void LoadPage(bool bFirst) override { ++loads; firstLoads += bFirst; }
    void UpdatePage() override { ++updates; }
    bool ValidatePage() override { ++validates; return true; }
    bool SavePage() override { ++saves; return true; }
    bool CheckOK() override { ++okAsked; return allowLeave; }
    void OnUnhandledCommand(const CommandRecord& c) override { commands.append(c.id); }
};

// A created but still hidden dialog with three counting pages. The dialog owns the pages and the
// list only points at them, so the pointers hold as long as the fixture lives.
struct Fixture {
    explicit Fixture(int start = 0) : dialog(kFrame, nullptr, start)
    {
        auto a = std::make_unique<CountingPage>(kFirst);
        auto b = std::make_unique<CountingPage>(kSecond);
        auto c = std::make_unique<CountingPage>(kThird);
        // The raw pointers have to be taken before the moves below, which leave a, b and c empty.
        pages = {a.get(), b.get(), c.get()};
        dialog.AddPage(std::move(a));
        dialog.AddPage(std::move(b));
        dialog.AddPage(std::move(c));
        // Create comes after all pages are added, and it already makes the start page active, as
        // the first test checks without showing anything.
        dialog.Create();
    }
    // Kept apart from the constructor because only the tests about focus, keys and visibility need
    // an active window.
    void Show() { dialog.resize(400, 300); ShowActive(&dialog); }
    QWidget* Control(int page, unsigned id) { return FindControl(pages[page], id); }
    TabControl& Tabs() { return dialog.GetTabControl(); }
    TabDlg dialog;
    QList<CountingPage*> pages;
};

} // namespace

TEST(TabDlgTest, PagesAreCreatedAndLoadedWhenFirstShown)
{
    Fixture f;
    EXPECT_TRUE(f.pages[0]->IsActive());
    EXPECT_FALSE(f.pages[1]->IsActive());
    EXPECT_EQ(f.pages[0]->firstLoads, 1);

    // Selecting the tab is what creates page 1; until here it exists only as an object that is not
    // active.
    ASSERT_TRUE(f.Tabs().SetCurSel(1));
    EXPECT_TRUE(f.pages[1]->IsActive());
    EXPECT_EQ(f.dialog.GetCurPageIndex(), 1);
    // The dialog is never shown in this test, so isVisible would be false for every page.
    // isVisibleTo asks whether the page would show if the dialog did.
    EXPECT_FALSE(f.pages[0]->isVisibleTo(&f.dialog));
    // Going back to page 0 and forward again shows page 1 a second time, which gives two updates
    // but still one load.
    f.Tabs().SetCurSel(0);
    f.Tabs().SetCurSel(1);
    EXPECT_EQ(f.pages[1]->loads, 1);     // loaded once, when created
    EXPECT_EQ(f.pages[1]->updates, 2);   // updated every time it is shown

    // The page never shown is neither validated nor saved nor reloaded.
    EXPECT_TRUE(f.dialog.ValidatePages());
    EXPECT_TRUE(f.dialog.SavePages());
    f.dialog.LoadPages(false);
    EXPECT_EQ(f.pages[0]->validates, 1);
    EXPECT_EQ(f.pages[1]->saves, 1);
    // The counters only grow, so a sum of 0 means that each of the three is 0.
    EXPECT_EQ(f.pages[2]->validates + f.pages[2]->saves + f.pages[2]->loads, 0);
}

TEST(TabDlgTest, AStartPageOutOfRangeShowsTheFirst)
{
    // Three pages have the indexes 0 to 2, so -1 and 3 are the nearest values outside on either
    // side.
    for (int start : {-1, 3}) {
        Fixture f(start);
        EXPECT_EQ(f.dialog.GetCurPageIndex(), 0);
        EXPECT_EQ(f.Tabs().GetCurSel(), 0);
        EXPECT_TRUE(f.pages[0]->IsActive());
    }
}

TEST(TabDlgTest, APageThatRefusesKeepsItsTabAndBlocksOK)
{
    Fixture f;
    f.Show();
    // From here page 0 refuses, and the change is tried in three ways: by code, by the Right arrow
    // on the strip and by Ctrl+Tab inside the page. One set of checks after them is enough, as any
    // that got through would have moved the selection.
    f.pages[0]->allowLeave = false;
    EXPECT_FALSE(f.Tabs().SetCurSel(1));
    SendKey(&f.Tabs(), Qt::Key_Right);
    SendKey(f.Control(0, 201), Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(f.Tabs().GetCurSel(), 0);
    EXPECT_EQ(f.dialog.GetCurPageIndex(), 0);
    EXPECT_TRUE(f.pages[0]->isVisible());
    EXPECT_FALSE(f.pages[1]->IsActive());

    // OK asks the same CheckOK, so the dialog has to stay open. The second click below differs
    // only in the flag, which shows that the page's refusal was what held it.
    FindControlAs<QPushButton>(&f.dialog, 1)->click();
    EXPECT_TRUE(f.dialog.isVisible());
    f.pages[0]->allowLeave = true;
    FindControlAs<QPushButton>(&f.dialog, 1)->click();
    EXPECT_FALSE(f.dialog.isVisible());
    EXPECT_EQ(f.dialog.result(), IDOK);
}

TEST(TabDlgTest, TabLeavesThePageAtItsEnds)
{
    Fixture f;
    f.Show();
    // 203 is the last control of the page, so Tab has to go out into the frame rather than wrap
    // round to 201.
    f.Control(0, 203)->setFocus();
    SendKeyToFocus(Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), FindControl(&f.dialog, 1));   // OK, after the tab area

    // 201 is the first control that takes the focus, so Shift+Tab leaves the page upward to the
    // strip.
    f.Control(0, 201)->setFocus();
    SendKeyToFocus(Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(QApplication::focusWidget(), &f.Tabs());

    // Away from the ends Tab moves between the page's own controls.
    f.Control(0, 201)->setFocus();
    SendKeyToFocus(Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), f.Control(0, 202));   // inside the page
}

TEST(TabDlgTest, EnterInAPagePressesOKUnlessAButtonOrAMultiLineEditHasTheFocus)
{
    Fixture f;
    f.Show();
    f.Tabs().SetCurSel(1);
    // With the focus on a button, Enter presses that button: the page receives command 302 and the
    // dialog stays open.
    f.Control(1, 302)->setFocus();
    SendKeyToFocus(Qt::Key_Return);
    EXPECT_EQ(f.pages[1]->commands, QList<unsigned>{302});
    EXPECT_TRUE(f.dialog.isVisible());

    f.Tabs().SetCurSel(2);
    f.Control(2, 401)->setFocus();
    // The key carries the text "\r" so that the multi-line edit has a character to take in.
    SendKeyToFocus(Qt::Key_Return, Qt::NoModifier, "\r");
    EXPECT_TRUE(f.dialog.isVisible());

    // Back to page 1, whose CheckOK was already asked once when the tab changed to page 2. Enter
    // in its plain edit asks it again through OK, which makes two.
    f.Tabs().SetCurSel(1);
    f.Control(1, 301)->setFocus();
    SendKeyToFocus(Qt::Key_Return);
    EXPECT_FALSE(f.dialog.isVisible());
    EXPECT_EQ(f.dialog.result(), IDOK);
    EXPECT_EQ(f.pages[1]->okAsked, 2);   // once leaving it, once for OK
}

TEST(TabDlgTest, EscapeInAPageCancels)
{
    Fixture f;
    f.Show();
    f.Control(0, 202)->setFocus();
    SendKeyToFocus(Qt::Key_Escape);
    EXPECT_FALSE(f.dialog.isVisible());
    EXPECT_EQ(f.dialog.result(), IDCANCEL);
}

TEST(TabDlgTest, CtrlTabTurnsThePagesCyclically)
{
    Fixture f;
    f.Show();
    f.Control(0, 201)->setFocus();
    // Backwards from page 0 wraps round to 2, the last page. The focus ends on the strip, so the
    // forward key below starts from there and wraps from 2 to 0.
    SendKeyToFocus(Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(f.Tabs().GetCurSel(), 2);
    EXPECT_EQ(QApplication::focusWidget(), &f.Tabs());
    SendKeyToFocus(Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(f.Tabs().GetCurSel(), 0);
    EXPECT_EQ(f.dialog.GetCurPageIndex(), 0);
}

// Two tabbed dialogs share one key filter: each key turns only the pages of
// the dialog it was typed in, also after the other dialog is gone.
TEST(TabDlgTest, EachKeyReachesOnlyTheTabbedDialogItWasTypedIn)
{
    // Held by pointer so that this dialog can be destroyed while the second is still in use.
    auto first = std::make_unique<Fixture>();
    Fixture second;
    first->Show();
    second.Show();
    second.Control(0, 201)->setFocus();
    SendKey(second.Control(0, 201), Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(second.Tabs().GetCurSel(), 1);
    EXPECT_EQ(first->Tabs().GetCurSel(), 0);
    // Sent straight to a control of the first dialog, although the focus was last set in the
    // second. The page turned depends on the widget that gets the key.
    SendKey(first->Control(0, 201), Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(first->Tabs().GetCurSel(), 1);
    EXPECT_EQ(second.Tabs().GetCurSel(), 1);
    // The second dialog is on page 1 by now and must still turn to 2 once the first has gone.
    first.reset();
    SendKey(second.Control(1, 301), Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(second.Tabs().GetCurSel(), 2);
}

TEST(TabDlgTest, AltLetterChoosesATabBeforeAControl)
{
    Fixture f;
    f.Show();
    f.Control(0, 201)->setFocus();
    // "&Delete" is both the second tab and a button of the first page.
    SendKeyToFocus(Qt::Key_D, Qt::AltModifier, "d");
    EXPECT_EQ(f.Tabs().GetCurSel(), 1);
    // The button 203 has the same letter but must not have been pressed as well.
    EXPECT_TRUE(f.pages[0]->commands.isEmpty());

    // Alt+D moved to page 1, so page 0 is chosen again. The focus starts on 202 so that the jump
    // to 201 can be seen.
    f.Tabs().SetCurSel(0);
    f.Control(0, 202)->setFocus();
    SendKeyToFocus(Qt::Key_F, Qt::AltModifier, "f");   // the label "&First:" names edit 201
    EXPECT_EQ(QApplication::focusWidget(), f.Control(0, 201));
    EXPECT_EQ(f.Tabs().GetCurSel(), 0);
}

TEST(TabDlgTest, MissingAreaStaticsAreReported)
{
    // Has to exist before Create, which shows its message and then throws.
    RecordingMessageBoxes boxes;
    // Static because the constexpr template below refers to this array, and a constant may only
    // refer to objects with static storage.
    static constexpr CtrlSpec kNoArea[] = {{.id = 1, .kind = CtrlKind::DefButton, .caption = "OK"}};
    static constexpr DialogTemplate kBad{.id = 5001, .controls = kNoArea};
    TabDlg dialog(kBad, nullptr);
    dialog.AddPage(std::make_unique<PageTabDlg>(kFirst));
    EXPECT_THROW(dialog.Create(), AbandonOperation);
    EXPECT_TRUE(boxes.LastText().startsWith("You forgot to add a static label for the Tab Control."));
}

TEST(TabDlgTest, UpAndDownOnTheStripMoveTheFocusWithoutAStuckShift)
{
    Fixture f;
    f.Show();
    f.Tabs().setFocus();
    // Down enters the page at its first control that takes the focus, passing over the label.
    SendKeyToFocus(Qt::Key_Down);
    EXPECT_EQ(QApplication::focusWidget(), f.Control(0, 201));
    f.Tabs().setFocus();
    SendKeyToFocus(Qt::Key_Up);
    // Up only has to leave the strip; where it lands is left open. A Shift still reported as held
    // afterwards would change the meaning of the next key.
    EXPECT_NE(QApplication::focusWidget(), &f.Tabs());
    EXPECT_EQ(QGuiApplication::keyboardModifiers(), Qt::NoModifier);
}

// The last constructor argument asks for equal widths. The division drops the remainder: an area
// of 380 would give three tabs of 126 and leave 2 pixels over.
TEST(TabDlgTest, EqualWidthTabsShareTheTabArea)
{
    TabDlg dialog(kFrame, nullptr, 0, true);
    dialog.AddPage(std::make_unique<PageTabDlg>(kFirst));
    dialog.AddPage(std::make_unique<PageTabDlg>(kSecond));
    dialog.AddPage(std::make_unique<PageTabDlg>(kThird));
    dialog.Create();
    dialog.resize(400, 300);
    ShowActive(&dialog);
    const int area = FindControl(&dialog, TabDlg::kTabAreaId)->width();
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(dialog.GetTabControl().GetTabWidth(i), area / 3);
}

TEST(TabDlgTest, TheDialogKeepsTheSizeOfItsLargestPageOnEveryPage)
{
    // A short first page and a tall, wide last one, not yet made when the dialog shows.
    static constexpr CtrlSpec kTallControls[] = {
        {.id = 501, .kind = CtrlKind::Edit, .row = 0, .col = 0, .colSpan = 3},
        {.id = 502, .kind = CtrlKind::Edit, .row = 1, .col = 0},
        {.id = 503, .kind = CtrlKind::Edit, .row = 2, .col = 0},
        {.id = 504, .kind = CtrlKind::Edit, .row = 3, .col = 0},
        {.id = 505, .kind = CtrlKind::Edit, .row = 4, .col = 0},
        {.id = 506, .kind = CtrlKind::Edit, .row = 5, .col = 0},
        {.id = 507, .kind = CtrlKind::MultiEdit, .row = 6, .col = 0, .colSpan = 3},
    };
    static constexpr DialogTemplate kTall{.id = 14082, .controls = kTallControls};
    TabDlg dialog(kFrame, nullptr, 0);
    // Plain pointers are kept for the size checks at the end, while the dialog takes ownership
    // through the unique_ptrs below.
    auto* shortPage = new CountingPage(kSecond);
    auto* tallPage = new CountingPage(kTall);
    dialog.AddPage(std::unique_ptr<PageTabDlg>(shortPage));
    dialog.AddPage(std::unique_ptr<PageTabDlg>(tallPage));
    dialog.Create();
    ShowActive(&dialog);
    // Lets pending layout work finish, so that the size noted next is the settled one.
    QApplication::processEvents();
    const QSize first = dialog.size();
    // The first step creates the tall page, the second returns to the short one, and the third
    // shows the tall page again when it already exists. The size must hold through all three.
    for (int page : {1, 0, 1}) {
        ASSERT_TRUE(dialog.GetTabControl().SetCurSel(page));
        QApplication::processEvents();
        EXPECT_EQ(dialog.size(), first) << page;
    }
    // And the tall page has the room it asks for.
    EXPECT_GE(tallPage->height(), tallPage->sizeHint().height());
    // An unchanged dialog size alone would also be met by a dialog that cuts the tall page off.
    EXPECT_GE(tallPage->width(), tallPage->sizeHint().width());
}
