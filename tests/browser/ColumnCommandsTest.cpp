// Column commands of the browse view: where Insert Column puts a column,
// the 100-column limit, Format Column's field choice, Format Columns
// changing only what was given, and Remove shifting indices by the columns
// already removed.
#include "BrowseViewFixture.h"

#include "browser/layout/FormatColumnDlg.h"
#include "browser/layout/FormatColumnsDlg.h"
#include "browser/layout/InsertColumnDlg.h"
#include "framework/base/ControlId.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>

namespace {

// Helpers that put a grid's selection or a dialog's field list into a known state, so that each
// test can then run a command through the view or drive the dialog directly and compare the
// layout's columns with a copy taken earlier.
class ColumnCommandsTest : public BrowseViewFixture {
protected:
    // Replaces whatever was selected. Each column is added in the order given, so a test can
    // select out of column order.
    static void SelectColumns(BrowseView& view, std::initializer_list<int> cols)
    {
        view.Grid().ClearSelection();
        for (const int col : cols)
            view.Grid().SelectColumn(col, GridBase::SelectMode::Add);
    }
    // The name must match exactly one item. A failed ASSERT leaves only this helper, not the
    // calling test, which carries on with the old choice.
    static void ChooseField(QWidget& dialog, unsigned listId, const QString& name)
    {
        auto* list = FindControlAs<QListWidget>(&dialog, listId);
        ASSERT_NE(list, nullptr);
        const auto found = list->findItems(name, Qt::MatchExactly);
        ASSERT_EQ(found.size(), 1) << name.toStdString();
        list->setCurrentItem(found.front());
    }
    // The id must belong to a line edit of the dialog, since the result of the lookup is used
    // without a check.
    static QString Text(QWidget& dialog, unsigned id) { return FindControlAs<QLineEdit>(&dialog, id)->text(); }
};

TEST_F(ColumnCommandsTest, RemovingColumnsTwoAndThreeRemovesExactlyThose)
{
    BrowseView& view = MakeView();
    const std::vector<int> before = Fields(view);
    SelectColumns(view, {2, 3});
    EXPECT_TRUE(Run(view, BrowseView::kCmdColumnRemove));
    std::vector<int> expected = before;
    // The end of the erased range is exclusive: +2 to +4 drops indices 2 and 3.
    expected.erase(expected.begin() + 2, expected.begin() + 4);
    EXPECT_EQ(Fields(view), expected);
    EXPECT_EQ(view.Grid().GetColumnCount(), static_cast<int>(expected.size()));
    // The active cell ends up in the column just left of the first one removed.
    EXPECT_EQ(view.Grid().GetActiveCol(), 1);
    EXPECT_TRUE(view.Grid().GetLayout().IsChanged());
}

TEST_F(ColumnCommandsTest, RemovingSeparateColumnsShiftsByTheCountAlreadyRemoved)
{
    BrowseView& view = MakeView();
    const std::vector<int> before = Fields(view);
    // Selected out of order on purpose. Removing in ascending order, column 1 goes first, 5 has
    // then moved to 5 - 1 = 4, and 7 to 7 - 2 = 5. Without the shift, wrong columns would go.
    SelectColumns(view, {5, 1, 7});
    EXPECT_TRUE(Run(view, BrowseView::kCmdColumnRemove));
    const std::vector<int> expected = {before[0], before[2], before[3], before[4], before[6], before[8], before[9]};
    EXPECT_EQ(Fields(view), expected);
}

TEST_F(ColumnCommandsTest, InsertPositionsFollowTheSelectionOrTheActiveColumn)
{
    struct Case {
        const char* what;
        std::vector<int> selected;   // empty: only the active cell in column 3
        int choice;
        int position;
    };
    // With several columns selected, "before" takes the lowest, 2, and "after" the position behind
    // the highest, 5 + 1 = 6. With none selected, the active column 3 gives 3 and 4. "Last" is 10,
    // the column count of the sample view.
    const Case cases[] = {
        {"before columns 2 and 5", {2, 5}, InsertColumnDlg::kBeforeSelection, 2},
        {"after columns 2 and 5", {2, 5}, InsertColumnDlg::kAfterSelection, 6},
        {"before the active column", {}, InsertColumnDlg::kBeforeSelection, 3},
        {"after the active column", {}, InsertColumnDlg::kAfterSelection, 4},
        {"first", {2, 5}, InsertColumnDlg::kFirst, 0},
        {"last", {2, 5}, InsertColumnDlg::kLast, 10},
    };
    BrowseView& view = MakeView();
    for (const Case& c : cases) {
        view.Grid().ClearSelection();
        // Set in every case, so the cases with a selection also show that it wins over the active
        // column.
        view.Grid().SetActiveCell(3, 0);
        for (const int col : c.selected)
            view.Grid().SelectColumn(col, GridBase::SelectMode::Add);
        EXPECT_EQ(InsertColumnDlg::InsertPosition(view.Grid(), c.choice), c.position) << c.what;
    }
}

TEST_F(ColumnCommandsTest, InsertColumnAddsTheChosenFieldBeforeTheSelection)
{
    BrowseView& view = MakeView();
    SelectColumns(view, {2, 5});
    bool bShown = false;
    // The handler has to be in place before Run, because the command is what brings up the dialog.
    // bShown then proves that the handler was reached.
    WhenShown<InsertColumnDlg>([](InsertColumnDlg& dialog) {
        ChooseField(dialog, InsertColumnDlg::kIdFields, QStringLiteral("Level"));
        dialog.OnOK();
    }, &bShown);
    EXPECT_TRUE(Run(view, BrowseView::kCmdColumnInsert));
    ASSERT_TRUE(bShown);
    ASSERT_EQ(view.Grid().GetLayout().NumCols(), 11);
    EXPECT_EQ(view.Grid().GetLayout().ColumnAt(2).field, SampleTable::kLevel);
    EXPECT_EQ(view.Grid().GetColumnCount(), 11);
}

TEST_F(ColumnCommandsTest, InsertingTheHundredthColumnDisablesOkAndInsert)
{
    BrowseView& view = MakeView();
    Layout& layout = view.Grid().GetLayout();
    // Appends columns up to 99, one short of the limit, so that exactly one more insert is
    // allowed.
    while (layout.NumCols() < Layout::kMaxColumns - 1)
        layout.InsertColumn(layout.NumCols(), layout.DefaultColumn(SampleTable::kName));
    // The columns were added to the layout directly, so the grid is brought in line with it before
    // the command state is asked for.
    view.Grid().Reconfigure(false, true);
    EXPECT_TRUE(Enabled(view, BrowseView::kCmdColumnInsert));
    InsertColumnDlg dialog(view.Grid());
    dialog.Create();
    dialog.Item(InsertColumnDlg::kIdInsert)->setFocus();
    EXPECT_TRUE(dialog.Item(1)->isEnabled());
    // The Insert button adds its column at once, while the dialog stays open: this takes the count
    // from 99 to 100 and must disable both buttons.
    dialog.OnCommand({InsertColumnDlg::kIdInsert, 0, nullptr});
    EXPECT_EQ(layout.NumCols(), Layout::kMaxColumns);
    EXPECT_FALSE(dialog.Item(1)->isEnabled());
    EXPECT_FALSE(dialog.Item(InsertColumnDlg::kIdInsert)->isEnabled());
    // A second insert adds nothing.
    dialog.OnCommand({InsertColumnDlg::kIdInsert, 0, nullptr});
    // OnCommand was called directly and so got past the disabled button; the limit has to hold in
    // the handler too.
    EXPECT_EQ(view.Grid().GetLayout().NumCols(), Layout::kMaxColumns);
    dialog.OnCancel();
    // Still disabled after OnCancel: cancelling does not take back a column that Insert has
    // already added.
    EXPECT_FALSE(Enabled(view, BrowseView::kCmdColumnInsert));
}

TEST_F(ColumnCommandsTest, FormatColumnShowsTheStoredColumnOnlyForItsOwnField)
{
    BrowseView& view = MakeView();
    Layout& layout = view.Grid().GetLayout();
    // Seek picks the column that the GetColumn and SetColumn calls below work on.
    layout.Seek(1);
    ColumnInfo city = layout.GetColumn();
    city.title = QStringLiteral("Town");
    city.width = 1234;
    layout.SetColumn(city);
    view.Grid().Reconfigure(false, true);
    // The dialog edits the column of the active cell, here the retitled column 1.
    view.Grid().SetActiveCell(1, 0);
    FormatColumnDlg dialog(view.Grid());
    dialog.Create();
    EXPECT_EQ(Text(dialog, FormatColumnDlg::kIdHeader), QStringLiteral("Town"));
    // Widths are stored in hundredths of the unit shown, so 1234 reads as 12.34.
    EXPECT_EQ(Text(dialog, FormatColumnDlg::kIdWidth), QStringLiteral("12.34"));
    // Another field brings up that field's default header; going back to City must restore the
    // stored title "Town", not City's default.
    ChooseField(dialog, FormatColumnDlg::kIdFields, QStringLiteral("Born"));
    const ColumnInfo born = layout.DefaultColumn(SampleTable::kBorn);
    EXPECT_EQ(Text(dialog, FormatColumnDlg::kIdHeader), born.title);
    ChooseField(dialog, FormatColumnDlg::kIdFields, QStringLiteral("City"));
    EXPECT_EQ(Text(dialog, FormatColumnDlg::kIdHeader), QStringLiteral("Town"));
    // Outside the internal mode no hidden field is offered.
    const auto* list = FindControlAs<QListWidget>(&dialog, FormatColumnDlg::kIdFields);
    for (int i = 0; i < list->count(); ++i)
        EXPECT_FALSE(list->item(i)->text().startsWith(u'_')) << list->item(i)->text().toStdString();
    // OK writes the column: the header typed, on Born.
    ChooseField(dialog, FormatColumnDlg::kIdFields, QStringLiteral("Born"));
    // Typed after the field is chosen, because choosing a field refills the header.
    FindControlAs<QLineEdit>(&dialog, FormatColumnDlg::kIdHeader)->setText(QStringLiteral("Birthday"));
    dialog.OnOK();
    EXPECT_EQ(layout.ColumnAt(1).field, SampleTable::kBorn);
    EXPECT_EQ(layout.ColumnAt(1).title, QStringLiteral("Birthday"));
}

TEST_F(ColumnCommandsTest, FormatColumnsChangesOnlyWhatWasGiven)
{
    BrowseView& view = MakeView();
    Layout& layout = view.Grid().GetLayout();
    layout.Seek(3);
    // Gives column 3 a justification of its own, so that OK copying one selected column's value to
    // the other would show up in the comparison.
    layout.SetJust(2);
    view.Grid().Reconfigure(false, true);
    // Taken after the setup above, so any later difference comes from a dialog.
    const std::vector<ColumnInfo> before = layout.Columns();
    SelectColumns(view, {1, 3});
    {
        // OK with nothing entered must leave both the changed flag and all columns alone.
        FormatColumnsDlg untouched(view.Grid());
        untouched.Create();
        untouched.OnOK();
        EXPECT_FALSE(untouched.IsChanged());
        EXPECT_EQ(layout.Columns(), before);
    }
    FormatColumnsDlg dialog(view.Grid());
    dialog.Create();
    auto* width = FindControlAs<QLineEdit>(&dialog, FormatColumnsDlg::kIdWidth);
    width->setText(QStringLiteral("12.5"));
    // QLineEdit::setText clears the modified flag, so it is set afterwards to make the text count
    // as typed by the user.
    width->setModified(true);
    dialog.OnOK();
    EXPECT_TRUE(dialog.IsChanged());
    for (int col = 0; col < layout.NumCols(); ++col) {
        ColumnInfo expected = before[static_cast<std::size_t>(col)];
        // Only the two selected columns get the new width, 12.5 * 100 = 1250; their other values
        // and all the other columns must equal the copy.
        if (col == 1 || col == 3)
            expected.width = 1250;
        EXPECT_EQ(layout.ColumnAt(col), expected) << col;
    }
}

TEST_F(ColumnCommandsTest, ColumnCommandsAreOfferedByTheirRules)
{
    struct Case {
        const char* what;
        std::vector<int> selected;
        bool bChange;   // the layout edited before the question
        bool bRemove;
        bool bSave;
    };
    // Remove is refused when it would leave no column, as with all ten selected. Save depends on
    // the layout having been edited, not on the selection.
    const Case cases[] = {
        {"one column selected", {2}, false, true, false},
        {"every column selected", {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}, false, false, false},
        {"an edited layout", {2}, true, true, true},
    };
    for (const Case& c : cases) {
        // Each case makes its own view, so selection and edits are not carried over through a
        // shared one.
        BrowseView& view = MakeView();
        if (c.bChange)
            view.Grid().GetLayout().SetTitle(QStringLiteral("Changed"));
        SelectColumns(view, std::initializer_list<int>());
        view.Grid().ClearSelection();
        for (const int col : c.selected)
            view.Grid().SelectColumn(col, GridBase::SelectMode::Add);
        EXPECT_EQ(Enabled(view, BrowseView::kCmdColumnRemove), c.bRemove) << c.what;
        EXPECT_EQ(Enabled(view, BrowseView::kCmdLayoutSave), c.bSave) << c.what;
        // These commands stay enabled in all three cases, whatever is selected or edited.
        for (const unsigned id : {BrowseView::kCmdColumnFormat, BrowseView::kCmdColumnInsert, BrowseView::kCmdSelectSort,
                                  BrowseView::kCmdSortBySelection, BrowseView::kCmdLayoutSelect,
                                  BrowseView::kCmdLayoutEdit, BrowseView::kCmdFontsCells, BrowseView::kCmdFontsHeaders})
            EXPECT_TRUE(Enabled(view, id)) << c.what << " " << id;
    }
}

}  // namespace
