// List boxes: keeping the selection, owned item objects, the reselect notice,
// hit testing, and dragging within a list and to another list of the dialog.
#include "support/GuiDriver.h"

#include "framework/base/ControlId.h"
#include "framework/dialogs/Dialog.h"
#include "framework/controls/ListBox.h"
#include "framework/base/NotifyCodes.h"
#include "framework/base/WinMessageEvent.h"

#include <gtest/gtest.h>

namespace {

// Drives list boxes with synthetic mouse and key events on a shown dialog that holds two lists
// side by side. The Lists fixture attaches a wrapper to both, fills the source with "one", "two",
// "three" and turns dragging on, while the dialog logs messages and notices and answers drop
// queries from a flag. Tests then compare the item order, the selection and the logs. The dialog
// must be created, sized and shown before points are taken from it, because the mouse positions
// come from the real layout.
constexpr CtrlSpec kControls[] = {
    {.id = 30, .kind = CtrlKind::List, .row = 0, .col = 0},
    {.id = 31, .kind = CtrlKind::List, .row = 0, .col = 1},
};
constexpr DialogTemplate kTemplate{.id = 4400, .controls = kControls};

class ListDialog : public Dialog {
public:
    // Sizes and shows the window here, because the fixture's points are read from laid-out lists.
    ListDialog() : Dialog(nullptr, kTemplate, true)
    {
        Create();
        resize(500, 400);
        ShowActive(this);
    }
    // Answer given to the messages the dialog receives; a test may change it between two drags.
    bool acceptDrop = true;
    QList<QPair<unsigned, unsigned>> messages;   // message, source id
    QList<QPair<unsigned, unsigned>> notices;
    QListWidget* List(unsigned id) { return FindControlAs<QListWidget>(this, id); }

protected:
    // Logs the message and claims it as handled, so that the result set here is the answer the
    // list gets: 1 accepts a drop, 0 refuses it.
    bool OnWinMessage(WinMessageEvent& m) override
    {
        messages.append({m.Message(), unsigned(m.WParam())});
        m.SetResult(acceptDrop ? 1 : 0);
        return true;
    }
    void OnUnhandledCommand(const CommandRecord& c) override { notices.append({c.id, c.code}); }
};

// Two attached lists with known content. Tests reach the wrappers directly and the Qt widgets
// through the dialog.
struct Lists {
    Lists()
    {
        source.Attach(&dialog, 30);
        target.Attach(&dialog, 31);
        for (const char* text : {"one", "two", "three"})
            source.AddItem(text);
        target.AddItem("x");
        source.EnableDrag(true, true);
    }
    QWidget* Viewport() { return dialog.List(30)->viewport(); }
    // In viewport coordinates, the same ones the mouse events are sent with.
    QPoint ItemCentre(int row) { return dialog.List(30)->visualItemRect(dialog.List(30)->item(row)).center(); }
    // Five pixels above the bottom edge; it misses the items as long as the list is taller than
    // its rows.
    QPoint BelowItems() { return QPoint(20, Viewport()->height() - 5); }
    // A point of the other list, in the source viewport's coordinates (the press keeps the mouse).
    QPoint InTarget() { return Viewport()->mapFromGlobal(dialog.List(31)->viewport()->mapToGlobal(QPoint(20, 10))); }
    // One press, one move and one release, sent to the source's viewport even when the point lies
    // over the other list. With escape the release still follows, so a test sees that a cancelled
    // drag ignores it.
    void Drag(QPoint from, QPoint to, bool escape = false)
    {
        SendMouse(Viewport(), QEvent::MouseButtonPress, from);
        SendMouse(Viewport(), QEvent::MouseMove, to);
        if (escape)
            SendKey(dialog.List(30), Qt::Key_Escape);
        SendMouse(Viewport(), QEvent::MouseButtonRelease, to);
    }
    QStringList Items()
    {
        QStringList items;
        for (int i = 0; i < source.GetCount(); ++i)
            items << source.GetItemText(i);
        return items;
    }
    // Declared before the wrappers: it exists when the constructor attaches them and is destroyed
    // after them.
    ListDialog dialog;
    ListBox source, target;
};

// Counts its destructions in an integer of the test, which must outlive the list owning the
// object.
struct Tracked : ListItemObject {
    explicit Tracked(int* count) : destroyed(count) {}
    ~Tracked() override { ++*destroyed; }
    int* destroyed;
};

} // namespace

TEST(ListBoxDragTest, DroppingOnAnItemMovesItThere)
{
    Lists l;
    l.Drag(l.ItemCentre(0), l.ItemCentre(2));
    // "one" is taken out and put in at row 2, so it ends up behind "three", the item it was
    // dropped on.
    EXPECT_EQ(l.Items(), (QStringList{"two", "three", "one"}));
    EXPECT_EQ(l.source.GetCurSel(), 2);
    // A move within the list sends a single message and puts no drop query to the dialog.
    const QList<QPair<unsigned, unsigned>> moved{{kMsgListItemMoved, 30}};
    EXPECT_EQ(l.dialog.messages, moved);
    EXPECT_FALSE(l.source.IsDragging());
}

TEST(ListBoxDragTest, TheLastItemCannotDropBelowTheItemsOthersMoveToTheEnd)
{
    Lists l;
    l.source.SetCurSel(2);
    // A drop below the items means a move to the end, and the last item is there already, so the
    // query refuses it. The query takes a screen point, not a viewport one.
    EXPECT_FALSE(l.source.QueryDrop(l.Viewport()->mapToGlobal(l.BelowItems())));
    l.Drag(l.ItemCentre(2), l.BelowItems());
    EXPECT_EQ(l.Items(), (QStringList{"one", "two", "three"}));
    l.Drag(l.ItemCentre(0), l.BelowItems());
    EXPECT_EQ(l.Items(), (QStringList{"two", "three", "one"}));
}

TEST(ListBoxDragTest, AClickWithoutMovingDropsNothing)
{
    Lists l;
    // Two pixels across and one down are too little to start a drag; the press only selects the
    // item.
    l.Drag(l.ItemCentre(1), l.ItemCentre(1) + QPoint(2, 1));
    EXPECT_EQ(l.Items(), (QStringList{"one", "two", "three"}));
    EXPECT_EQ(l.source.GetCurSel(), 1);
    EXPECT_TRUE(l.dialog.messages.isEmpty());
}

TEST(ListBoxDragTest, EscapeEndsTheDragWithoutADrop)
{
    Lists l;
    l.Drag(l.ItemCentre(0), l.ItemCentre(2), true);
    EXPECT_EQ(l.Items(), (QStringList{"one", "two", "three"}));
    EXPECT_FALSE(l.source.IsDragging());
    // The drag's cursor must be gone too, or it would stay over the whole application.
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST(ListBoxDragTest, DraggingIntoAnotherListAsksTheDialogThenDrops)
{
    Lists l;
    l.Drag(l.ItemCentre(1), l.InTarget());
    const QList<QPair<unsigned, unsigned>> expected{
        {kMsgDragQueryDrop, 30}, {kMsgDragQueryDrop, 30}, {kMsgDragDrop, 30}};
    EXPECT_EQ(l.dialog.messages, expected);   // while moving, at the release, the drop

    l.dialog.messages.clear();
    l.dialog.acceptDrop = false;
    l.Drag(l.ItemCentre(1), l.InTarget());
    ASSERT_FALSE(l.dialog.messages.isEmpty());
    // Had the refusal been ignored, the drop message would come after the last query.
    EXPECT_EQ(l.dialog.messages.last().first, unsigned(kMsgDragQueryDrop));   // refused: no drop
}

TEST(ListBoxTest, PickingTheSelectedItemAgainSendsTheReselectNotice)
{
    Lists l;
    // With dragging off, press and release are plain clicks.
    l.source.EnableDrag(false, false);
    SendMouse(l.Viewport(), QEvent::MouseButtonPress, l.ItemCentre(1));
    SendMouse(l.Viewport(), QEvent::MouseButtonRelease, l.ItemCentre(1));
    SendMouse(l.Viewport(), QEvent::MouseButtonPress, l.ItemCentre(1));
    SendMouse(l.Viewport(), QEvent::MouseButtonRelease, l.ItemCentre(1));
    // The first click changes the selection from nothing to row 1; the second finds that row
    // selected already.
    const QList<QPair<unsigned, unsigned>> expected{{30, kNotifySelChange}, {30, kNotifyListReselect}};
    EXPECT_EQ(l.dialog.notices, expected);
}

TEST(ListBoxTest, HitTestingByScreenPoint)
{
    Lists l;
    QListWidget* list = l.dialog.List(30);
    // -1 stands for a point outside the list, -2 for one inside it that hits no item, as in an
    // empty list.
    EXPECT_EQ(l.source.ItemFromPoint(list->mapToGlobal(QPoint(-5, -5))), -1);
    EXPECT_EQ(l.source.ItemFromPoint(l.Viewport()->mapToGlobal(l.ItemCentre(1))), 1);
    EXPECT_EQ(l.source.ItemFromPoint(l.Viewport()->mapToGlobal(l.BelowItems())), -2);
    l.source.ResetContent();
    EXPECT_EQ(l.source.ItemFromPoint(l.Viewport()->mapToGlobal(QPoint(10, 10))), -2);
}

TEST(ListBoxTest, DeletingKeepsASensibleSelection)
{
    Lists l;
    l.source.SetCurSel(1);
    // "three" moves up into row 1 and takes the selection. Without a row number, the calls below
    // delete the selected item.
    l.source.DeleteItem(1);
    EXPECT_EQ(l.source.GetItemText(), "three");   // the next
    l.source.DeleteItem();
    EXPECT_EQ(l.source.GetItemText(), "one");     // the last went: the previous
    l.source.DeleteItem();
    EXPECT_EQ(l.source.GetCurSel(), -1);          // one item: no selection
    l.source.DeleteItem(0);                       // empty: nothing
}

TEST(ListBoxTest, TextSearchesGoRoundFromTheItemAfterStartDataSearchesFromTheEnd)
{
    Lists l;
    l.source.AddItem("TWO", 2);   // one, two, three, TWO; the first three hold 0
    struct Case { const char* text; bool exact; int start; int found; };
    // A search begins one row after start, so -1 begins at row 0. For "tw" from 3 it wraps to row
    // 0, passes "one" and stops at row 1. An exact "tw" matches no whole text and gives -1.
    const Case cases[] = {
        {"two", true, -1, 1},
        {"two", true, 1, 3},     // case ignored
        {"two", true, 3, 1},     // round past the end
        {"one", true, 0, 0},     // start itself comes last
        {"t", false, 1, 2},
        {"tw", false, 3, 1},
        {"tw", true, -1, -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(l.source.FindString(c.text, c.exact, false, c.start), c.found) << c.text << " from " << c.start;
    // The searches were told not to select, so the list still has no selection.
    EXPECT_EQ(l.source.GetCurSel(), -1);
    // Rows 0 to 2 hold 0; searching from the end meets row 2 first.
    EXPECT_EQ(l.source.FindItemData(0), 2);
    EXPECT_EQ(l.source.FindItemData(9, true), -1);
    EXPECT_EQ(l.source.FindItemData(2, true), 3);
    // The true passed to the last search selects the row it found.
    EXPECT_EQ(l.source.GetCurSel(), 3);
}

TEST(ListBoxTest, ItemObjectsAreDestroyedWithTheirOwnDestructor)
{
    int destroyed = 0;
    {
        Lists l;
        l.target.AddObject("a", std::make_unique<Tracked>(&destroyed));
        l.target.AddObject("b", std::make_unique<Tracked>(&destroyed));
        l.target.AddObject("c", std::make_unique<Tracked>(&destroyed));
        // The list keeps the object's own type, which its destructor call depends on.
        EXPECT_NE(dynamic_cast<Tracked*>(l.target.GetItemObject(1)), nullptr);
        l.target.FreeItemObject(1, false);
        EXPECT_EQ(destroyed, 1);
        // Freeing destroys the object but leaves the item, which then answers null.
        EXPECT_EQ(l.target.GetItemObject(1), nullptr);
        l.target.FreeItemObject(2, true);
        EXPECT_EQ(destroyed, 2);
        EXPECT_EQ(l.target.GetCount(), 3);
    }
    EXPECT_EQ(destroyed, 3);   // the last with its list
}

TEST(ListBoxTest, AListMadeInCodeWorksLikeOneOfTheTemplate)
{
    ListDialog d;
    ListBox made;
    QListWidget* list = made.Create(&d, 39);
    EXPECT_EQ(FindControl(&d, 39), list);
    made.AddItem("b");
    made.AddItem("a", 5, true);
    // Called without a row, it answers for the selected item, here "a" in row 1 with its 5.
    EXPECT_EQ(made.GetItemData(), 5u);
    // Emitting the signal reaches the wrapper without a mouse event or a shown window.
    emit list->itemClicked(list->item(1));   // a click on the selected item
    ASSERT_FALSE(d.notices.isEmpty());
    EXPECT_EQ(d.notices.last(), (QPair<unsigned, unsigned>{39, kNotifyListReselect}));
}
