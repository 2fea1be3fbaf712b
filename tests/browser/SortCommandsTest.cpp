// Sorts of the browse view: the Select Sort and Add Sort dialogs over the
// table's indexes, sorting by the grid's selected columns (its limits and
// the reuse of an index already there) and switching by index id.
#include "BrowseViewFixture.h"

#include "browser/layout/AddSortDlg.h"
#include "browser/layout/SelectSortDlg.h"
#include "browser/view/ViewSortCommands.h"
#include "db/KeyIter.h"
#include "framework/base/ControlId.h"
#include "framework/controls/ControlWrapper.h"
#include "framework/mdi/DocTemplate.h"
#include "browser/base/BrowserSettings.h"
#include "support/GuiDriver.h"
#include "util/Profile.h"
#include "util/ResString.h"

#include <QListWidget>
#include <QPushButton>

namespace {

class SortCommandsTest : public BrowseViewFixture {
protected:
    // The view's document as its module's template makes it: the template's
    // title names the section that remembers the sort.
    BrowseView& MakeModuleView(const QStringList& names = {"Adams", "Baker", "Clark"})
    {
        // The document gets its template after the view was made. Tests that read LastSort or the
        // find settings need this view, while those that don't use MakeView directly.
        BrowseView& view = MakeView(names);
        Doc().SetDocTemplate(&m_template);
        return view;
    }
    // The -1 tells a missing entry from a stored 0, which is the id of the primary index and a
    // valid sort.
    static int StoredLastSort() { return GetIniInt(QStringLiteral("Sample Book"), QStringLiteral("LastSort"), -1); }

    DocTemplate m_template{4690, QStringLiteral("Sample Book\nsample"), {}, {}};
    // Walks the table's indexes afresh at each call, so a count taken before a command and one
    // taken after it show whether an index was added, reused or refused.
    static int CountIndexes(Volume& table)
    {
        int n = 0;
        for (KeyIter keys(table); keys.IsValid(); keys.Next())
            ++n;
        return n;
    }
    // The fields of the index with this id, in key order. An unknown id gives an empty vector, so
    // a comparison with the expected key fails instead of reading something else.
    static std::vector<std::uint16_t> KeyOf(Volume& table, std::uint16_t id)
    {
        for (KeyIter keys(table); keys.IsValid(); keys.Next())
            if (keys.GetIndexId() == id)
                return keys.GetFields();
        return {};
    }
    // Replaces the old selection and then adds the columns in the order given. That order matters
    // to the tests: {2, 1} selects the same columns as {1, 2} but picks them the other way round.
    static void SelectColumns(BrowseView& view, std::initializer_list<int> cols)
    {
        view.Grid().ClearSelection();
        for (const int col : cols)
            view.Grid().SelectColumn(col, GridBase::SelectMode::Add);
    }
    // A missing list control gives an empty result here, not a failure, so callers that compare
    // with expected items are the ones to notice it.
    static QStringList Items(const QWidget& dialog, unsigned id)
    {
        QStringList items;
        const auto* list = FindControlAs<QListWidget>(&dialog, id);
        for (int i = 0; list && i < list->count(); ++i)
            items << list->item(i)->text();
        return items;
    }
    // The text must match exactly one item. An ASSERT leaves just this helper and not the calling
    // test, so after a failure the caller goes on with the old selection.
    static void SelectItem(QWidget& dialog, unsigned id, const QString& text)
    {
        auto* list = FindControlAs<QListWidget>(&dialog, id);
        ASSERT_NE(list, nullptr);
        const auto found = list->findItems(text, Qt::MatchExactly);
        ASSERT_EQ(found.size(), 1) << text.toStdString();
        list->setCurrentItem(found.front());
    }
    // The first rows' names in the grid's order.
    static QStringList NamesInOrder(BrowseView& view)
    {
        // Walks the table in its current index, which is the order the grid shows. The walk moves
        // the table's cursor and leaves it past the last record.
        QStringList names;
        Volume& table = view.GetVolume();
        for (DbResult r = table.First(); r == kDbOk; r = table.Next()) {
            EXPECT_EQ(table.GetRecord().Read(), kDbOk);
            names << table.GetRecord().GetString(SampleTable::kName);
        }
        return names;
    }
};

TEST_F(SortCommandsTest, SortBySelectedColumnsBuildsAnIndexOnTheirFieldsInColumnOrder)
{
    BrowseView& view = MakeModuleView({"Adams", "Baker", "Clark"});
    Volume& table = view.GetVolume();
    // Counted before the command, so that the test can tell one new index from none or several.
    const int before = CountIndexes(table);
    // City then Born, picked in reverse order: the key follows the columns.
    SelectColumns(view, {2, 1});
    EXPECT_TRUE(Run(view, BrowseView::kCmdSortBySelection));
    EXPECT_EQ(CountIndexes(table), before + 1);
    EXPECT_EQ(KeyOf(table, table.GetCurrentIndex()), (std::vector<std::uint16_t>{SampleTable::kCity, SampleTable::kBorn}));
    // The id of the new index is remembered in the module's section, where the template's title
    // put it.
    EXPECT_EQ(StoredLastSort(), table.GetCurrentIndex());
    // City is the name reversed: "smadA", "rekaB", "kralC".
    EXPECT_EQ(NamesInOrder(view), (QStringList{"Clark", "Baker", "Adams"}));
    // The button is found by its object name, which is the command number as text. Its caption
    // must follow the new sort.
    const auto* sortButton = view.findChild<QPushButton*>(QString::number(BrowseView::kCmdSelectSort));
    ASSERT_NE(sortButton, nullptr);
    EXPECT_EQ(sortButton->text(), QStringLiteral("Sort: ") + table.GetIndexName());
}

TEST_F(SortCommandsTest, SortBySelectedColumnsReusesAnIndexThatStartsWithTheirFields)
{
    BrowseView& view = MakeView();
    Volume& table = view.GetVolume();
    // The index has three fields, City, Born and Name, and the selection below names the first
    // two. Since they lead the key in the same order, sorting by them needs no index of its own.
    const std::uint16_t key[] = {SampleTable::kCity, SampleTable::kBorn, SampleTable::kName};
    ASSERT_EQ(table.AddIndex(key, 3, kIndexSecondary), kDbOk);
    const std::uint16_t existing = table.FindIndex(key, 3);
    // An id of 0 would be the primary index, so this makes sure the later comparison is with the
    // secondary index just added.
    ASSERT_NE(existing, 0);
    const int before = CountIndexes(table);
    SelectColumns(view, {1, 2});
    EXPECT_TRUE(Run(view, BrowseView::kCmdSortBySelection));
    EXPECT_EQ(CountIndexes(table), before);
    EXPECT_EQ(table.GetCurrentIndex(), existing);
}

TEST_F(SortCommandsTest, SortBySelectedColumnsRefusesSeventeenColumnsAndAMemo)
{
    struct Case {
        const char* what;
        int extraColumns;              // columns on Name added to the layout
        std::vector<int> selected;     // columns selected
        const char* message;
    };
    const Case cases[] = {
        {"17 columns", 7, {0, 1, 2, 3, 4, 5, 6, 7, 8, 10, 11, 12, 13, 14, 15, 16, 9}, "A sort cannot have more than 16 fields."},
        {"the memo column", 0, {0, 9}, "Sorry!  This is not a sortable field."},
    };
    for (const Case& c : cases) {
        BrowseView& view = MakeView();
        Volume& table = view.GetVolume();
        Layout& layout = view.Grid().GetLayout();
        for (int i = 0; i < c.extraColumns; ++i)
            layout.InsertColumn(layout.NumCols(), layout.DefaultColumn(SampleTable::kName));
        // The columns were put into the layout behind the grid's back. The grid has to take them
        // over before columns 10 to 16 can be selected.
        view.Grid().Reconfigure(false, true);
        view.Grid().ClearSelection();
        for (const int col : c.selected)
            view.Grid().SelectColumn(col, GridBase::SelectMode::Add);
        const int before = CountIndexes(table);
        const std::uint16_t current = table.GetCurrentIndex();
        // Boxes of the previous case are dropped, so LastText can only be the message of this one.
        m_boxes.boxes.clear();
        // The command counts as handled even when the sort is refused. The refusal shows in the
        // message, the unchanged number of indexes and the unchanged current index.
        EXPECT_TRUE(Run(view, BrowseView::kCmdSortBySelection));
        EXPECT_EQ(m_boxes.LastText(), QString::fromLatin1(c.message)) << c.what;
        EXPECT_EQ(CountIndexes(table), before) << c.what;
        EXPECT_EQ(table.GetCurrentIndex(), current) << c.what;
    }
}

TEST_F(SortCommandsTest, SelectSortWithAFieldWithoutIndexMakesOne)
{
    BrowseView& view = MakeView();
    Volume& table = view.GetVolume();
    // SelectSort takes one number that may be an index id or a field. Both checks are needed: with
    // an index on City there would be nothing to make, and with an index whose id equals the field
    // number the view could simply switch to that one.
    ASSERT_FALSE(table.HasIndexFor(SampleTable::kCity));
    // A field number no index id takes.
    const std::uint16_t field = SampleTable::kCity;
    bool bIdTaken = false;
    for (KeyIter keys(table); keys.IsValid(); keys.Next())
        bIdTaken = bIdTaken || keys.GetIndexId() == field;
    ASSERT_FALSE(bIdTaken);
    view.SelectSort(field);
    EXPECT_EQ(KeyOf(table, table.GetCurrentIndex()), std::vector<std::uint16_t>{SampleTable::kCity});
}

TEST_F(SortCommandsTest, SelectSortListsThePrimaryAndDeletingTheSortInUseFallsBackToIt)
{
    BrowseView& view = MakeView();
    Volume& table = view.GetVolume();
    ASSERT_EQ(table.AddFieldIndex(SampleTable::kBorn, kIndexSecondary), kDbOk);
    // FindIndex wants a pointer and a count. The temporary vector lives until the end of the full
    // expression, so its data is still valid during the call.
    const std::uint16_t born = table.FindIndex(std::vector<std::uint16_t>{SampleTable::kBorn}.data(), 1);
    view.SelectSort(born);
    ASSERT_EQ(table.GetCurrentIndex(), born);

    SelectSortDlg dialog(nullptr, table);
    dialog.Create();
    const QStringList items = Items(dialog, SelectSortDlg::kIdSorts);
    EXPECT_TRUE(items.contains(QStringLiteral("Name + City (Primary)"))) << items.join('|').toStdString();
    // The primary index cannot be deleted.
    SelectItem(dialog, SelectSortDlg::kIdSorts, QStringLiteral("Name + City (Primary)"));
    dialog.OnCommand({SelectSortDlg::kIdSorts, 1, nullptr});
    EXPECT_FALSE(dialog.Item(SelectSortDlg::kIdDeleteSort)->isEnabled());
    // OK is off while the sort in use is selected.
    SelectItem(dialog, SelectSortDlg::kIdSorts, table.GetIndexName());
    dialog.OnCommand({SelectSortDlg::kIdSorts, 1, nullptr});
    EXPECT_FALSE(dialog.Item(1)->isEnabled());
    m_boxes.answers = {IDYES};
    dialog.DeleteSort();
    EXPECT_EQ(m_boxes.LastText(), QStringLiteral("Delete currently active sort?"));
    EXPECT_EQ(dialog.GetCurrentSort(), -1);
    // The dialog's list holds one entry fewer than the table has indexes, before and after a
    // deletion. The equation also shows that the deleted sort left both the list and the table.
    EXPECT_EQ(CountIndexes(table), static_cast<int>(Items(dialog, SelectSortDlg::kIdSorts).size()) + 1);
    dialog.OnCancel();
    // Cancelled, yet the caller switches to the primary index.
    EXPECT_TRUE(dialog.ShouldSwitch(false));
    // The value 0 stands for the primary index, which is what the view must use now that its own
    // index is gone.
    EXPECT_EQ(dialog.GetChosenSort(), 0);
}

TEST_F(SortCommandsTest, SelectSortCommandSwitchesAfterCancelWhenTheSortInUseWasDeleted)
{
    BrowseView& view = MakeModuleView();
    Volume& table = view.GetVolume();
    ASSERT_EQ(table.AddFieldIndex(SampleTable::kBorn, kIndexSecondary), kDbOk);
    view.SelectSort(table.FindIndex(std::vector<std::uint16_t>{SampleTable::kBorn}.data(), 1));
    ASSERT_NE(table.GetCurrentIndex(), 0);
    EXPECT_EQ(StoredLastSort(), table.GetCurrentIndex());
    // Selecting the sort has already stored an id. It is overwritten with -1 so that the 0 found
    // at the end can only have been written by the command under test.
    WriteIniInt(QStringLiteral("Sample Book"), QStringLiteral("LastSort"), -1);
    bool bShown = false;
    m_boxes.answers = {IDYES};
    // This has to be set up before Run, which does not return until the dialog closes. The lambda
    // then deletes the active sort and cancels from inside the dialog.
    WhenShown<SelectSortDlg>([](SelectSortDlg& dialog) {
        dialog.DeleteSort();
        dialog.OnCancel();
    }, &bShown);
    EXPECT_TRUE(Run(view, BrowseView::kCmdSelectSort));
    // Without this check a dialog that never opened would leave the lambda unrun, and the test
    // would say nothing about deletion.
    EXPECT_TRUE(bShown);
    EXPECT_EQ(table.GetCurrentIndex(), 0);
    EXPECT_EQ(StoredLastSort(), 0);
}

TEST_F(SortCommandsTest, AddSortRefusesAPrefixOfAnExistingIndexAndTakesAnotherOrder)
{
    BrowseView& view = MakeView();
    Volume& table = view.GetVolume();
    const std::uint16_t key[] = {SampleTable::kCity, SampleTable::kBorn, SampleTable::kCount};
    ASSERT_EQ(table.AddIndex(key, 3, kIndexSecondary), kDbOk);
    const int before = CountIndexes(table);
    struct Case {
        QStringList fields;
        bool bAdded;
    };
    // The table has an index on City, Born and Count. City with Born is the start of that key and
    // is refused, while Born with City has the same fields in another order, is no prefix of it
    // and is accepted.
    const Case cases[] = {
        {{"City", "Born"}, false},
        {{"Born", "City"}, true},
    };
    for (const Case& c : cases) {
        AddSortDlg dialog(table);
        dialog.Create();
        for (const QString& field : c.fields) {
            SelectItem(dialog, AddSortDlg::kIdFields, field);
            // With these arguments the selected field goes to the end of the sort list, so the key
            // has the order in which the loop picks the fields.
            dialog.MoveField(0, -1);
        }
        EXPECT_EQ(Items(dialog, AddSortDlg::kIdSortFields), c.fields);
        m_boxes.boxes.clear();
        dialog.OnOK();
        // A refused OK leaves the dialog without an Accepted result, and it has to be cancelled
        // below. An accepted one has closed itself.
        EXPECT_EQ(dialog.result() == QDialog::Accepted, c.bAdded) << c.fields.join('+').toStdString();
        if (!c.bAdded) {
            EXPECT_EQ(m_boxes.LastText(), QStringLiteral("There is already an index that includes the fields \"City + Born\"."));
            dialog.OnCancel();
        }
    }
    EXPECT_EQ(CountIndexes(table), before + 1);
}

TEST_F(SortCommandsTest, AddSortMovesFieldsBetweenTheListsAndStopsAtSixteen)
{
    BrowseView& view = MakeView();
    AddSortDlg dialog(view.GetVolume());
    dialog.Create();
    const QStringList offered = Items(dialog, AddSortDlg::kIdFields);
    // No memo, no picture, no hidden field.
    for (const char* absent : {"Notes", "Photo", "_Uid"})
        EXPECT_FALSE(offered.contains(QString::fromLatin1(absent))) << absent;
    ASSERT_TRUE(offered.contains(QStringLiteral("City")));
    SelectItem(dialog, AddSortDlg::kIdFields, QStringLiteral("City"));
    dialog.MoveField(0, -1);
    EXPECT_FALSE(Items(dialog, AddSortDlg::kIdFields).contains(QStringLiteral("City")));
    // The test selects nothing in the sort list first. RemoveField works on the state that
    // MoveField left there, with City as the one field.
    dialog.RemoveField();
    // The whole list is compared, so City must return to its old place and not merely to the end
    // of the list.
    EXPECT_EQ(Items(dialog, AddSortDlg::kIdFields), offered);
    // The sort list is empty again, and an index without fields cannot be made, so OK is off.
    EXPECT_FALSE(dialog.Item(1)->isEnabled());
    dialog.OnCancel();
}

TEST_F(SortCommandsTest, FieldsDroppedOnTheSortListGoAfterTheItemOrAtTheEnd)
{
    BrowseView& view = MakeView();
    AddSortDlg dialog(view.GetVolume());
    dialog.Create();
    dialog.resize(500, 400);
    dialog.show();
    // The drops below are given as screen points. The dialog has to be shown and laid out first,
    // or the lists and their items would not have the rectangles these points are taken from.
    QCoreApplication::processEvents();
    auto* fields = FindControlAs<QListWidget>(&dialog, AddSortDlg::kIdFields);
    auto* sortFields = FindControlAs<QListWidget>(&dialog, AddSortDlg::kIdSortFields);
    auto* fieldsBox = dynamic_cast<ListBox*>(ControlWrapper::Of(fields));
    auto* sortBox = dynamic_cast<ListBox*>(ControlWrapper::Of(sortFields));
    ASSERT_NE(fieldsBox, nullptr);
    ASSERT_NE(sortBox, nullptr);
    // Selects the field in the source list and drops it at a point of the sort list's viewport,
    // turned into screen coordinates as Drop expects. No mouse events are involved.
    const auto dropOnSorts = [&](const QString& field, QPoint at) {
        SelectItem(dialog, AddSortDlg::kIdFields, field);
        fieldsBox->Drop(sortFields->viewport()->mapToGlobal(at));
    };
    dropOnSorts(QStringLiteral("City"), QPoint(5, 5));   // an empty list: appended
    dropOnSorts(QStringLiteral("Born"), QPoint(5, 5 + sortFields->height() / 2));   // below the items
    // Item 0 is City at this moment. Dropping Name on it puts Name behind City and pushes Born
    // down, which gives City, Name, Born.
    dropOnSorts(QStringLiteral("Name"), sortBox->GetItemRect(0).center());   // after the first
    EXPECT_EQ(Items(dialog, AddSortDlg::kIdSortFields), (QStringList{"City", "Name", "Born"}));
    // A sort field dragged onto the field list goes back there.
    sortBox->SetCurSel(0);
    sortBox->Drop(fields->viewport()->mapToGlobal(fieldsBox->GetItemRect(0).center()));
    EXPECT_EQ(Items(dialog, AddSortDlg::kIdSortFields), (QStringList{"Name", "Born"}));
    EXPECT_TRUE(Items(dialog, AddSortDlg::kIdFields).contains(QStringLiteral("City")));
    dialog.OnCancel();
}

TEST(SortPaneTextTest, LongNamesAreCutToThirtySevenCharactersAndDots)
{
    struct Case {
        int length;
        int shown;
    };
    // The limit is 40 characters. A name of 40 stays whole, and one of 41 becomes 37 characters
    // and three dots, which is 40 again.
    for (const Case c : {Case{40, 40}, Case{41, 40}, Case{10, 10}}) {
        const QString name(c.length, QLatin1Char('x'));
        const QString text = SortPaneText(name);
        EXPECT_EQ(text.size(), c.shown) << c.length;
        EXPECT_EQ(text.endsWith(QStringLiteral("...")), c.length > 40) << c.length;
    }
}

}  // namespace

TEST_F(SortCommandsTest, TypeAheadLeavesItsSearchInTheModuleSectionForFindNext)
{
    BrowseView& view = MakeModuleView({"Adams", "Baker", "Smith"});
    TableGrid& grid = view.Grid();
    ASSERT_TRUE(grid.SetActiveCell(0, 0));
    TypeText(&grid, QStringLiteral("sm"));
    // Runs the search at once instead of waiting for the delay after the last key.
    grid.RunTypeAhead();
    EXPECT_EQ(GetFindFieldId(QStringLiteral("Sample Book")), view.GetVolume().GetSortField());
    // The value kept is \"Sm\" although \"sm\" was typed, so a reader of this setting must not
    // expect the user's own capitals.
    EXPECT_EQ(GetFindSearchValue(QStringLiteral("Sample Book")), QStringLiteral("Sm"));
}
