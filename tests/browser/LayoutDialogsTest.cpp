// The stored layouts of a browse view: Select Layout (adding, deleting,
// choosing), Edit Layout (name, columns, headers) and the view's layout
// commands (select, default, edit, save) with their rules.
#include "BrowseViewFixture.h"

#include "browser/base/BrowserSettings.h"
#include "browser/layout/EditLayoutDlg.h"
#include "browser/layout/LayoutManager.h"
#include "browser/layout/LayoutRec.h"
#include "browser/layout/ManageLayoutsDlg.h"
#include "framework/base/ControlId.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

namespace {

// The dialogs are driven without a user: the helpers find controls by their id, and tests call
// OnCommand, OnOK and OnCancel directly. StoreLayout and CountLayoutRecords work on the layout
// volume itself, so a test can check what was really stored.
class LayoutDialogsTest : public BrowseViewFixture {
protected:
    // A stored layout of the sample view type on the listed fields; its uid.
    std::int32_t StoreLayout(BrowseView& view, const QString& name, const std::vector<std::int16_t>& fields)
    {
        // A manager of its own stores the layout, so the one inside the view is not used for
        // preparing the test. It has to be attached to the view's volume and type before it saves.
        LayoutManager seed(GetLayoutVol());
        seed.Attach(view.GetVolume(), SampleTable::kViewType);
        Layout layout = Layout::LayoutOfFields(view.GetVolume(), fields);
        layout.SetName(name);
        layout.SetViewType(SampleTable::kViewType);
        EXPECT_TRUE(seed.SaveLayout(layout));
        // The uid is taken after the save, from the same object that was saved.
        return layout.GetUid();
    }
    // Counts every record of the layout volume, whatever its view type, by walking through it.
    // Tests compare a count before and after. The walk moves the volume's position, so look a
    // layout up again before reading it.
    static int CountLayoutRecords()
    {
        LayoutVol& layouts = GetLayoutVol();
        int n = 0;
        for (DbResult r = layouts.First(); r == kDbOk; r = layouts.Next())
            ++n;
        return n;
    }
    // A missing control gives an empty list, because the loop checks the pointer before it asks
    // for the count.
    static QStringList Items(const QWidget& dialog, unsigned id)
    {
        QStringList items;
        const auto* list = FindControlAs<QListWidget>(&dialog, id);
        for (int i = 0; list && i < list->count(); ++i)
            items << list->item(i)->text();
        return items;
    }
    // The text has to match one item exactly. A failed ASSERT in here returns from this helper
    // only, so the test goes on with its next line.
    static void SelectItem(QWidget& dialog, unsigned id, const QString& text)
    {
        auto* list = FindControlAs<QListWidget>(&dialog, id);
        ASSERT_NE(list, nullptr);
        const auto found = list->findItems(text, Qt::MatchExactly);
        ASSERT_EQ(found.size(), 1) << text.toStdString();
        list->setCurrentItem(found.front());
    }
    // The same call serves a plain label and the title of a group box. If the id belongs to
    // neither, the result is an empty string.
    static QString Label(const QWidget& dialog, unsigned id)
    {
        if (const auto* label = FindControlAs<QLabel>(&dialog, id))
            return label->text();
        if (const auto* group = FindControlAs<QGroupBox>(&dialog, id))
            return group->title();
        return QString();
    }
    static bool IsOn(const QWidget& dialog, unsigned id) { return FindControl(&dialog, id)->isEnabled(); }
};

TEST_F(LayoutDialogsTest, SelectLayoutListsStoredLayoutsAndKeepsTheCurrentOne)
{
    BrowseView& view = MakeView();
    StoreLayout(view, QStringLiteral("Wide"), {SampleTable::kName, SampleTable::kCity, SampleTable::kBorn});
    // A record without columns is no layout.
    LayoutRec blank(GetLayoutVol());
    blank.Clear();
    blank.SetViewType(SampleTable::kViewType);
    blank.SetName(QStringLiteral("Empty"));
    ASSERT_EQ(blank.Insert(false), 0);

    ManageLayoutsDlg dialog(nullptr, view.Layouts(), view.GetVolume(), SampleTable::kViewType);
    dialog.Create();
    // The name comes from the grid, so the test does not depend on what the view calls its own
    // layout. That layout is listed before the stored one.
    const QString current = view.Grid().GetLayout().GetName();
    EXPECT_EQ(Items(dialog, ManageLayoutsDlg::kIdLayouts), (QStringList{current, QStringLiteral("Wide")}));
    EXPECT_EQ(Label(dialog, ManageLayoutsDlg::kIdCurrent), current);
    // The layout the view shows is selected: it cannot be deleted and Done has nothing to load.
    EXPECT_FALSE(IsOn(dialog, ManageLayoutsDlg::kIdDelete));
    EXPECT_FALSE(IsOn(dialog, 1));
    SelectItem(dialog, ManageLayoutsDlg::kIdLayouts, QStringLiteral("Wide"));
    // The list's command is also passed by hand, since no user clicks here. With another layout
    // selected, both Delete and Done come on.
    dialog.OnCommand({ManageLayoutsDlg::kIdLayouts, 1, nullptr});
    EXPECT_TRUE(IsOn(dialog, ManageLayoutsDlg::kIdDelete));
    EXPECT_TRUE(IsOn(dialog, 1));
    dialog.OnCancel();
}

TEST_F(LayoutDialogsTest, CancellingTheAddedLayoutLeavesNoRecord)
{
    BrowseView& view = MakeView();
    const int before = CountLayoutRecords();
    ManageLayoutsDlg dialog(nullptr, view.Layouts(), view.GetVolume(), SampleTable::kViewType);
    dialog.Create();
    bool bShown = false;
    // The handler is set before AddLayout, because the Edit Layout dialog comes up inside that
    // call and has to be answered there.
    WhenShown<EditLayoutDlg>([](EditLayoutDlg& edit) {
        EXPECT_EQ(edit.windowTitle(), QStringLiteral("Add Layout"));
        edit.OnCancel();
    }, &bShown);
    dialog.AddLayout(false);
    // Without this check the two below would also pass if the dialog had never come up.
    EXPECT_TRUE(bShown);
    EXPECT_EQ(CountLayoutRecords(), before);
    // The one item left is the layout the view itself shows.
    EXPECT_EQ(Items(dialog, ManageLayoutsDlg::kIdLayouts).size(), 1);

    // Added with a name and a column, it is listed and stored.
    WhenShown<EditLayoutDlg>([](EditLayoutDlg& edit) {
        // A new layout needs both a name and a column before it can be accepted.
        FindControlAs<QLineEdit>(&edit, EditLayoutDlg::kIdName)->setText(QStringLiteral("Narrow"));
        edit.PutColumn(0, -1);
        edit.OnOK();
    });
    dialog.AddLayout(false);
    EXPECT_EQ(CountLayoutRecords(), before + 1);
    EXPECT_TRUE(Items(dialog, ManageLayoutsDlg::kIdLayouts).contains(QStringLiteral("Narrow")));
    dialog.OnCancel();
}

TEST_F(LayoutDialogsTest, DeletingTheDefaultLayoutAsksAndShowsNone)
{
    BrowseView& view = MakeView();
    const std::int32_t wide = StoreLayout(view, QStringLiteral("Wide"), {SampleTable::kName, SampleTable::kCity});
    // The default is set before the dialog is created, so its label can show the name from the
    // start.
    view.Layouts().SetDefaultUid(wide);
    // Counted after Wide was stored, so deleting it must give one less.
    const int before = CountLayoutRecords();
    ManageLayoutsDlg dialog(nullptr, view.Layouts(), view.GetVolume(), SampleTable::kViewType);
    dialog.Create();
    EXPECT_EQ(Label(dialog, ManageLayoutsDlg::kIdDefault), QStringLiteral("Wide"));
    SelectItem(dialog, ManageLayoutsDlg::kIdLayouts, QStringLiteral("Wide"));
    // The answer is put in place first, because the question is asked inside DeleteSelected.
    m_boxes.answers = {IDYES};
    dialog.DeleteSelected();
    EXPECT_EQ(m_boxes.LastText(), QStringLiteral("You are about to delete the default layout.  Are you sure?"));
    EXPECT_EQ(Label(dialog, ManageLayoutsDlg::kIdDefault), QStringLiteral("None"));
    // A default uid of -1 means that there is no default layout. It must not go on naming the
    // deleted record.
    EXPECT_EQ(view.Layouts().GetDefaultUid(), -1);
    EXPECT_EQ(CountLayoutRecords(), before - 1);
    EXPECT_FALSE(Items(dialog, ManageLayoutsDlg::kIdLayouts).contains(QStringLiteral("Wide")));
    dialog.OnCancel();
}

TEST_F(LayoutDialogsTest, LayoutSelectAppliesTheChosenLayoutAndDoneAloneLoadsNothing)
{
    BrowseView& view = MakeView();
    StoreLayout(view, QStringLiteral("Wide"), {SampleTable::kName, SampleTable::kCity, SampleTable::kBorn});
    // The address is kept, not the name: the same object afterwards shows that no layout was
    // loaded, not even the same one again.
    const Layout* before = &view.Grid().GetLayout();
    WhenShown<ManageLayoutsDlg>([](ManageLayoutsDlg& dialog) { dialog.OnOK(); });
    EXPECT_TRUE(Run(view, BrowseView::kCmdLayoutSelect));
    EXPECT_EQ(&view.Grid().GetLayout(), before);

    bool bShown = false;
    WhenShown<ManageLayoutsDlg>([](ManageLayoutsDlg& dialog) {
        SelectItem(dialog, ManageLayoutsDlg::kIdLayouts, QStringLiteral("Wide"));
        dialog.OnOK();
    }, &bShown);
    // This command opens the same dialog as kCmdLayoutSelect above.
    EXPECT_TRUE(Run(view, BrowseView::kCmdLayoutManage));
    EXPECT_TRUE(bShown);
    EXPECT_EQ(view.Grid().GetLayout().GetName(), QStringLiteral("Wide"));
    EXPECT_EQ(Fields(view), (std::vector<int>{SampleTable::kName, SampleTable::kCity, SampleTable::kBorn}));
    // The manager's current uid and the layout in the grid have to change together.
    EXPECT_EQ(view.Layouts().GetCurrentUid(), view.Grid().GetLayout().GetUid());
    // The button is found by its object name, which is the command number as text. Its caption has
    // to follow the layout that was loaded.
    const auto* button = view.findChild<QPushButton*>(QString::number(BrowseView::kCmdLayoutSelect));
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->text(), QStringLiteral("Layout: Wide"));
}

TEST_F(LayoutDialogsTest, EditLayoutKeepsOkForANamedLayoutWithColumns)
{
    BrowseView& view = MakeView();
    const std::int32_t uid = StoreLayout(view, QStringLiteral("Two"), {SampleTable::kName, SampleTable::kCity});
    // Besides checking the uid, this makes the layout the volume's current record. The record
    // object below is given no uid of its own, so the order matters: look up first, then read.
    ASSERT_TRUE(CheckLayoutExists(uid, SampleTable::kViewType));
    LayoutRec record(GetLayoutVol());
    ASSERT_EQ(record.Read(), kDbOk);
    EditLayoutDlg dialog(nullptr, view.GetVolume(), record, QStringLiteral("Edit Layout"));
    dialog.Create();
    auto* name = FindControlAs<QLineEdit>(&dialog, EditLayoutDlg::kIdName);
    EXPECT_EQ(name->text(), QStringLiteral("Two"));
    EXPECT_TRUE(IsOn(dialog, 1));
    // A name of nothing but spaces counts as no name, so OK goes off.
    name->setText(QStringLiteral("   "));
    dialog.OnCommand({EditLayoutDlg::kIdName, 768, name});
    EXPECT_FALSE(IsOn(dialog, 1));
    name->setText(QStringLiteral("Three"));
    // The box is filled by the test, so the change is reported to the dialog by hand with the same
    // command as before.
    dialog.OnCommand({EditLayoutDlg::kIdName, 768, name});
    EXPECT_TRUE(IsOn(dialog, 1));
    // Removing every column: no field selected, the options off, no OK.
    dialog.OnCommand({EditLayoutDlg::kIdRemove, 0, nullptr});
    // The layout has two columns, so the second removal empties the list.
    dialog.OnCommand({EditLayoutDlg::kIdRemove, 0, nullptr});
    EXPECT_EQ(dialog.ColumnList().GetCount(), 0);
    EXPECT_EQ(Label(dialog, EditLayoutDlg::kIdOptions), QStringLiteral("Column Options for Field 'No Field Selected'"));
    EXPECT_FALSE(IsOn(dialog, 1));
    EXPECT_FALSE(IsOn(dialog, EditLayoutDlg::kIdWidth));
    EXPECT_FALSE(IsOn(dialog, EditLayoutDlg::kIdRemove));
    // The same field twice gives two columns.
    SelectItem(dialog, EditLayoutDlg::kIdFields, QStringLiteral("Born"));
    // One column is added through the field list's own command and the next through the Insert
    // button. Both ways must lead to the same result.
    dialog.OnCommand({EditLayoutDlg::kIdFields, 2, nullptr});
    SelectItem(dialog, EditLayoutDlg::kIdFields, QStringLiteral("Born"));
    dialog.OnCommand({EditLayoutDlg::kIdInsert, 0, nullptr});
    EXPECT_EQ(dialog.ColumnList().GetCount(), 2);
    EXPECT_EQ(Label(dialog, EditLayoutDlg::kIdOptions), QStringLiteral("Column Options for Field 'Born'"));
    EXPECT_TRUE(IsOn(dialog, 1));
    dialog.OnOK();
    EXPECT_TRUE(dialog.IsChanged());
    // The layout is looked up and read again into a second record object, so the values checked
    // below come from the volume and not from the dialog.
    ASSERT_TRUE(CheckLayoutExists(uid, SampleTable::kViewType));
    LayoutRec stored(GetLayoutVol());
    ASSERT_EQ(stored.Read(), kDbOk);
    EXPECT_EQ(stored.GetName(), QStringLiteral("Three"));
    EXPECT_EQ(stored.GetNumColumns(), 2);
}

TEST_F(LayoutDialogsTest, HeadersOffShowsFieldNamesAndIsWritten)
{
    BrowseView& view = MakeView();
    Layout layout = Layout::LayoutOfFields(view.GetVolume(), {SampleTable::kCalled});
    LayoutRec record(GetLayoutVol());
    // A single column is enough here: its field is named "Last called", and the title set below
    // differs from that, so the list shows which of the two is in use.
    const std::int32_t uid = StoreLayout(view, QStringLiteral("Calls"), {SampleTable::kCalled});
    ASSERT_TRUE(CheckLayoutExists(uid, SampleTable::kViewType));
    ASSERT_EQ(record.Read(), kDbOk);
    EditLayoutDlg dialog(nullptr, view.GetVolume(), record, QString());
    dialog.Create();
    // This is a copy of the column. The new title reaches the dialog only through SetColumn.
    ColumnInfo titled = dialog.ColumnList().GetColumn(0);
    titled.title = QStringLiteral("Rang");
    dialog.ColumnList().SetColumn(titled, 0);
    auto* box = FindControlAs<QCheckBox>(&dialog, EditLayoutDlg::kIdShowHeaders);
    ASSERT_TRUE(box->isChecked());
    EXPECT_EQ(Items(dialog, EditLayoutDlg::kIdColumns), QStringList{QStringLiteral("Rang")});
    box->setChecked(false);
    // The setting changes as soon as the box does, without waiting for OK. The title is not lost:
    // headers off merely lists the field name in its place.
    dialog.OnCommand({EditLayoutDlg::kIdShowHeaders, 0, box});
    EXPECT_EQ(Items(dialog, EditLayoutDlg::kIdColumns), QStringList{QStringLiteral("Last called")});
    EXPECT_EQ(GetDisplayColHeaders(), 0);
    // Switching the box on again also puts the setting back to 1 before the dialog is cancelled.
    box->setChecked(true);
    dialog.OnCommand({EditLayoutDlg::kIdShowHeaders, 0, box});
    EXPECT_EQ(GetDisplayColHeaders(), 1);
    dialog.OnCancel();
}

TEST_F(LayoutDialogsTest, DefaultLayoutCommandFollowsTheDefaultUid)
{
    BrowseView& view = MakeView();
    const std::int32_t wide = StoreLayout(view, QStringLiteral("Wide"), {SampleTable::kName, SampleTable::kBorn});
    // It starts as true, so the false below must have been written by the command's update.
    bool bChecked = true;
    EXPECT_FALSE(Enabled(view, BrowseView::kCmdDefaultLayout, &bChecked));
    EXPECT_FALSE(bChecked);
    // A default uid is enough to enable the command. The check mark needs more: the view has to
    // show that layout, which it does only after the command has run.
    view.Layouts().SetDefaultUid(wide);
    EXPECT_TRUE(Enabled(view, BrowseView::kCmdDefaultLayout, &bChecked));
    EXPECT_FALSE(bChecked);
    EXPECT_TRUE(Run(view, BrowseView::kCmdDefaultLayout));
    EXPECT_EQ(view.Grid().GetLayout().GetName(), QStringLiteral("Wide"));
    EXPECT_TRUE(Enabled(view, BrowseView::kCmdDefaultLayout, &bChecked));
    EXPECT_TRUE(bChecked);
}

TEST_F(LayoutDialogsTest, LayoutEditReloadsTheEditedLayoutAndSaveWritesChanges)
{
    BrowseView& view = MakeView();
    // The count is taken before the edit. Both the layout and the grid must then have one column
    // less, so that the two stay in step.
    const int columns = view.Grid().GetLayout().NumCols();
    bool bShown = false;
    WhenShown<EditLayoutDlg>([](EditLayoutDlg& edit) {
        edit.RemoveColumn();
        edit.OnOK();
    }, &bShown);
    EXPECT_TRUE(Run(view, BrowseView::kCmdLayoutEdit));
    EXPECT_TRUE(bShown);
    EXPECT_EQ(view.Grid().GetLayout().NumCols(), columns - 1);
    EXPECT_EQ(view.Grid().GetColumnCount(), columns - 1);
    // The edit was stored by the dialog and the view loaded the result, so there is nothing left
    // to save.
    EXPECT_FALSE(Enabled(view, BrowseView::kCmdLayoutSave));

    // The reference is taken only now, because the edit above makes the view load its layout
    // again.
    Layout& layout = view.Grid().GetLayout();
    // SetTitle works on the column chosen by Seek, here the first, which is the one checked at the
    // end.
    layout.Seek(0);
    layout.SetTitle(QStringLiteral("Who"));
    EXPECT_TRUE(Enabled(view, BrowseView::kCmdLayoutSave));
    EXPECT_TRUE(Run(view, BrowseView::kCmdLayoutSave));
    EXPECT_FALSE(layout.IsChanged());
    // The layout is loaded from the volume once more. Looking at the grid's own object would not
    // show that the title had been written.
    std::unique_ptr<Layout> stored = view.Layouts().LoadLayout(layout.GetUid(), false);
    ASSERT_NE(stored, nullptr);
    EXPECT_EQ(stored->ColumnAt(0).title, QStringLiteral("Who"));
}

TEST_F(LayoutDialogsTest, ACancelledQuestionKeepsTheChangedLayout)
{
    BrowseView& view = MakeView();
    const std::int32_t wide = StoreLayout(view, QStringLiteral("Wide"), {SampleTable::kName, SampleTable::kBorn});
    Layout& current = view.Grid().GetLayout();
    const std::int32_t currentUid = view.Layouts().GetCurrentUid();
    // This unsaved change is what makes the next command ask before it loads another layout.
    current.SetTitle(QStringLiteral("Edited"));
    view.Layouts().SetDefaultUid(wide);
    // Cancel means neither saving nor dropping the change: the command stops before it loads Wide.
    m_boxes.answers = {IDCANCEL};
    // The command still counts as handled, so Run gives true although nothing was loaded.
    EXPECT_TRUE(Run(view, BrowseView::kCmdDefaultLayout));
    // The same object, the change in it and the old uid must all remain. A new uid beside the old
    // layout would leave the manager and the grid at odds.
    EXPECT_EQ(&view.Grid().GetLayout(), &current);
    EXPECT_TRUE(current.IsChanged());
    EXPECT_EQ(view.Layouts().GetCurrentUid(), currentUid);
}

TEST_F(LayoutDialogsTest, EditingTheCurrentLayoutInSelectLayoutReloadsIt)
{
    BrowseView& view = MakeView();
    const int columns = view.Grid().GetLayout().NumCols();
    bool bEdited = false;
    WhenShown<ManageLayoutsDlg>([&bEdited](ManageLayoutsDlg& dialog) {
        // Item 1 is the Done button. It starts off because the selected layout is the one already
        // shown.
        EXPECT_FALSE(dialog.Item(1)->isEnabled());
        // The second handler is set inside the first, because the Edit Layout dialog opens from
        // within Select Layout.
        WhenShown<EditLayoutDlg>([&bEdited](EditLayoutDlg& edit) {
            bEdited = true;
            edit.RemoveColumn();
            edit.OnOK();
        });
        dialog.EditSelected();
        // The selection is unchanged, but the stored layout is not, so now there is something to
        // load and Done comes on.
        EXPECT_TRUE(dialog.Item(1)->isEnabled());
        dialog.OnOK();
    });
    EXPECT_TRUE(Run(view, BrowseView::kCmdLayoutSelect));
    EXPECT_TRUE(bEdited);
    EXPECT_EQ(view.Grid().GetLayout().NumCols(), columns - 1);
    // The view shows the layout as it was stored, so it must not count as changed.
    EXPECT_FALSE(view.Grid().GetLayout().IsChanged());
}

TEST_F(LayoutDialogsTest, MovingToAnotherColumnStoresTheOptionsOfTheOneLeft)
{
    BrowseView& view = MakeView();
    const std::int32_t uid = StoreLayout(view, QStringLiteral("Two"), {SampleTable::kName, SampleTable::kCity});
    ASSERT_TRUE(CheckLayoutExists(uid, SampleTable::kViewType));
    LayoutRec record(GetLayoutVol());
    ASSERT_EQ(record.Read(), kDbOk);
    EditLayoutDlg dialog(nullptr, view.GetVolume(), record, QString());
    dialog.Create();
    // Header and width are only typed in here. No command follows, so the column itself is still
    // unchanged at this point.
    FindControlAs<QLineEdit>(&dialog, EditLayoutDlg::kIdHeader)->setText(QStringLiteral("Surname"));
    FindControlAs<QLineEdit>(&dialog, EditLayoutDlg::kIdWidth)->setText(QStringLiteral("7.25"));
    // The user clicks the second column: the list's own notice.
    FindControlAs<QListWidget>(&dialog, EditLayoutDlg::kIdColumns)->setCurrentRow(1);
    const ColumnInfo first = dialog.ColumnList().GetColumn(0);
    EXPECT_EQ(first.title, QStringLiteral("Surname"));
    // The width is typed in whole units and stored in hundredths: 7.25 becomes 725.
    EXPECT_EQ(first.width, 725);
    // The header box now belongs to the second column. The old options have to be stored before
    // the box is refilled, or "Surname" would be lost or end up on the wrong column.
    EXPECT_EQ(FindControlAs<QLineEdit>(&dialog, EditLayoutDlg::kIdHeader)->text(), dialog.ColumnList().GetColumn(1).title);
    dialog.OnCancel();
}

TEST_F(LayoutDialogsTest, DuplicateCopiesTheColumnsAndCancelRemovesTheCopy)
{
    BrowseView& view = MakeView();
    StoreLayout(view, QStringLiteral("Wide"), {SampleTable::kName, SampleTable::kCity, SampleTable::kBorn});
    // Counted after Wide was stored, so a copy left behind by the cancelled dialog would show as
    // one more.
    const int before = CountLayoutRecords();
    ManageLayoutsDlg dialog(nullptr, view.Layouts(), view.GetVolume(), SampleTable::kViewType);
    dialog.Create();
    SelectItem(dialog, ManageLayoutsDlg::kIdLayouts, QStringLiteral("Wide"));
    // It starts at 0, so a 3 further down also proves that the dialog was shown.
    int shownColumns = 0;
    WhenShown<EditLayoutDlg>([&shownColumns](EditLayoutDlg& edit) {
        EXPECT_EQ(edit.windowTitle(), QStringLiteral("Duplicate Layout"));
        shownColumns = edit.ColumnList().GetCount();
        edit.OnCancel();
    });
    // With true the new layout starts as a copy of the selected one, here with its three columns,
    // where false starts an empty one. Cancel has to take the copy away again.
    dialog.AddLayout(true);
    EXPECT_EQ(shownColumns, 3);
    EXPECT_EQ(CountLayoutRecords(), before);
    // Only the name is set this time. The copied columns already meet the other condition for OK.
    WhenShown<EditLayoutDlg>([](EditLayoutDlg& edit) {
        FindControlAs<QLineEdit>(&edit, EditLayoutDlg::kIdName)->setText(QStringLiteral("Wider"));
        edit.OnOK();
    });
    dialog.AddLayout(true);
    EXPECT_EQ(CountLayoutRecords(), before + 1);
    EXPECT_TRUE(Items(dialog, ManageLayoutsDlg::kIdLayouts).contains(QStringLiteral("Wider")));
    dialog.OnCancel();
}

}  // namespace
