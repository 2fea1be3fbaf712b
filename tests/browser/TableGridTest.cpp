// The table grid offscreen over a real sample table: columns and cell types
// from a layout, rows filled on demand, edits written back only where the
// user edited, a refused commit keeping the row, type-ahead, selections,
// tags across a sort change and a reload, row drops, redraw guards, and
// deletions that refresh however they end.
#include "DbFixture.h"
#include "SampleTable.h"

#include "browser/base/BrowserSettings.h"
#include "browser/grid/GridRedrawLock.h"
#include "browser/grid/GridRowDrop.h"
#include "browser/grid/GridRowsMime.h"
#include "browser/layout/Layout.h"
#include "browser/view/TableGrid.h"
#include "framework/base/WinMessageEvent.h"
#include "framework/paint/StdColors.h"
#include "platform/grid/GridModel.h"
#include "support/FakeClock.h"
#include "support/FilesRefuseWrites.h"
#include "support/GuiDriver.h"
#include "util/Profile.h"

#include "db/DbProgress.h"
#include "util/Seam.h"

#include <optional>

#include <QApplication>
#include <QDropEvent>
#include <QFontMetrics>
#include <QHeaderView>
#include <QElapsedTimer>
#include <QWidget>

namespace {

// A parent that accepts dropped rows and records the drop messages.
class DropOwner final : public QWidget {
public:
    bool event(QEvent* event) override
    {
        if (event->type() == WinMessageEvent::EventType()) {
            auto* message = static_cast<WinMessageEvent*>(event);
            messages.push_back(message->Message());
            // The block is copied, so a test can look at it after the message is over. A message
            // without a block leaves the last one in place.
            if (auto* block = static_cast<RowDropBlock*>(message->Pointer()))
                lastBlock = *block;
            // Only the question during a drag is answered with acceptRows. The drop message gets 0
            // whatever the setting.
            message->SetResult(message->Message() == kMsgRowsDragOver ? acceptRows : 0);
            return true;
        }
        return QWidget::event(event);
    }
    std::vector<unsigned> messages;
    RowDropBlock lastBlock;
    int acceptRows = 1;
};

// Fails every delete after the first allowed ones.
class FailingDeleteGrid final : public TableGrid {
public:
    using TableGrid::TableGrid;
    // The counter drops at each call, allowed or not. Starting from 1, the first call sees 1 and
    // deletes, and the second sees 0 and fails without reaching the base class.
    bool DeleteCurrentRow() override { return allowed-- > 0 && TableGrid::DeleteCurrentRow(); }
    int allowed = 1;
};

// Counts the notices that the table changed.
class NotifyingGrid final : public TableGrid {
public:
    using TableGrid::TableGrid;
    int notices = 0;

protected:
    // Replaces the base class's notice and does not call it, so a test with this grid sees the
    // number of notices but none of their effects.
    void NotifyTableChanged() override { ++notices; }
};

struct Person {
    const char* name;
    const char* city;
    int count;       // -1: blank
    double price;
};

// Listed in name order, which is the table's first sort, so the position in this array is the row
// in the grid: Adams is 0, Smith is 5. The cities are in a different order, so sorting by City
// really moves rows.
constexpr Person kPeople[] = {
    {"Adams", "Boston", 1, 1.23456}, {"Baker", "Denver", -1, 2.5}, {"Clark", "Austin", 3, 3.0},
    {"Davis", "Camden", 4, 4.0},      {"Evans", "Albany", 5, 5.0}, {"Smith", "Eugene", 6, 6.0},
    {"Smyth", "Fresno", 7, 7.0},      {"Young", "Gary", 8, 8.0},
};

class TableGridTest : public DbFixture {
protected:
    void SetUp() override
    {
        DbFixture::SetUp();
        m_table = std::make_unique<SampleTable>();
        ASSERT_TRUE(m_table->Open());
        Record& rec = m_table->GetRecord();
        // The table opens with one blank record; fill it, then add the rest.
        ASSERT_EQ(m_table->First(), kDbOk);
        // The blank record is read and modified, the other seven are cleared and inserted.
        // Inserting the first one too would leave the blank record in the table and shift the rows
        // by one.
        bool bFirst = true;
        for (const Person& p : kPeople) {
            if (bFirst)
                ASSERT_EQ(rec.Read(), kDbOk);
            else
                rec.Clear();
            ASSERT_EQ(rec.SetString(SampleTable::kName, p.name), kDbOk);
            ASSERT_EQ(rec.SetString(SampleTable::kCity, p.city), kDbOk);
            if (p.count >= 0)
                ASSERT_EQ(rec.SetShort(SampleTable::kCount, static_cast<std::int16_t>(p.count)), kDbOk);
            else
                ASSERT_EQ(rec.SetBlank(SampleTable::kCount), kDbOk);
            // Born is not set for anyone; the grid still has a column for it.
            ASSERT_EQ(rec.SetDouble(SampleTable::kPrice, p.price), kDbOk);
            ASSERT_EQ(bFirst ? rec.Modify() : rec.Insert(), kDbOk);
            bFirst = false;
        }
        MakeGrid(std::make_unique<TableGrid>(&m_owner));
    }
    void TearDown() override
    {
        // The grid reads from the table, so it goes before the table is closed.
        m_grid.reset();
        EXPECT_EQ(m_table->Close(), kDbOk);
        DbFixture::TearDown();
    }
    void MakeGrid(std::unique_ptr<TableGrid> grid)
    {
        // The old grid, if there is one, is destroyed here. Tests call this again to get a derived
        // grid or one without any state from before.
        m_grid = std::move(grid);
        // Name, City, Count, Price, Born and City again.
        auto layout = std::make_unique<Layout>(Layout::LayoutOfFields(
            *m_table, {SampleTable::kName, SampleTable::kCity, SampleTable::kCount, SampleTable::kPrice,
                       SampleTable::kBorn, SampleTable::kCity}));
        m_grid->Create(std::move(layout));
        m_grid->resize(600, 400);
        m_owner.resize(600, 400);
        ShowActive(&m_owner);
        m_grid->show();
    }
    // Reads through the model, as a view would when painting, so asking for a cell can fetch its
    // row from the table.
    QString Cell(int col, int row) const
    {
        return m_grid->Model().data(m_grid->Model().index(row, col), Qt::DisplayRole).toString();
    }
    void Edit(int col, int row, const QVariant& value)
    {
        // Sets the value through the model without opening an editor. The row becomes dirty, and
        // nothing is stored until it is committed.
        ASSERT_TRUE(m_grid->Model().setData(m_grid->Model().index(row, col), value, Qt::EditRole));
    }
    // The stored record of a name.
    Record& StoredRecord(const QString& name)
    {
        SampleTable reader;
        EXPECT_TRUE(reader.Open());
        EXPECT_EQ(m_table->SeekText(SampleTable::kName, name, false), 0);
        EXPECT_EQ(m_table->GetRecord().Read(), kDbOk);
        EXPECT_EQ(reader.Close(), kDbOk);
        // This is the record buffer of m_table itself, and the seek has moved the table's cursor.
        // A second call fills the same buffer, so read what is needed from one name before asking
        // for the next.
        return m_table->GetRecord();
    }
    std::int32_t RowOf(const QString& name)
    {
        EXPECT_EQ(m_table->SeekText(SampleTable::kName, name, false), 0);
        // Sequence numbers in the table start at 1 and grid rows at 0. The result holds for the
        // current sort and, like the seek in StoredRecord, moves the cursor.
        return m_table->GetSeqNo() - 1;
    }

    // Declared before the grid, which is its child widget, so the grid is destroyed first. The
    // other way round the parent would delete a child that the unique_ptr still owns.
    DropOwner m_owner;
    std::unique_ptr<SampleTable> m_table;
    std::unique_ptr<TableGrid> m_grid;
};

}  // namespace

TEST_F(TableGridTest, ColumnsAndCellTypesComeFromTheLayout)
{
    ASSERT_EQ(m_grid->GetColumnCount(), 6);
    EXPECT_EQ(m_grid->GetHeaderText(0), "Name");
    EXPECT_EQ(m_grid->GetRowCount(), 8);
    struct Case { int col; GridCellKind kind; };
    // Born, at column 4, is the one static cell here, and the editing tests use it as the column
    // that refuses an editor.
    for (const Case& c : {Case{0, GridCellKind::Edit}, Case{1, GridCellKind::Edit}, Case{2, GridCellKind::Integer},
                          Case{3, GridCellKind::Number}, Case{4, GridCellKind::Static}})
        EXPECT_EQ(m_grid->GetColumnCellType(c.col).kind, c.kind) << c.col;
    EXPECT_EQ(m_grid->GetColumnCellType(0).maxLength, 30);
    // Count is stored as a signed 16-bit number, whose largest value is 32767. The cell type
    // carries that limit.
    EXPECT_EQ(m_grid->GetColumnCellType(2).maximum, 32767);
    EXPECT_TRUE(m_grid->GetColumnCellType(2).alignment & Qt::AlignRight);
}

// Widths count characters of the layout's own cell font: a large font makes
// wide columns, and the width read back is the layout's, at the set-up and
// after a new layout with another font.
TEST_F(TableGridTest, ColumnWidthsCountCharactersOfTheLayoutsCellFont)
{
    auto layoutWithFont = [this](int tenths) {
        auto layout = std::make_unique<Layout>(Layout::LayoutOfFields(*m_table, {SampleTable::kName, SampleTable::kCity}));
        FontDesc font = layout->GetCellFont();
        font.pointSize = tenths;
        layout->SetCellFont(font);
        // Seek picks the column that the following SetWidthChars applies to: 20 characters for
        // Name and 7.5 for City.
        layout->Seek(0);
        layout->SetWidthChars(20.0);
        layout->Seek(1);
        layout->SetWidthChars(7.5);
        return layout;
    };
    const std::vector<double> widths{20.0, 7.5};
    auto expectWidths = [&](const char* what) {
        // Measured again at each call, because a new layout brings another font and with it
        // another character width.
        const int charWidth = QFontMetrics(m_grid->font()).averageCharWidth();
        for (int c = 0; c < 2; ++c) {
            // Column widths are whole pixels, so the width read back can be off by half a pixel,
            // expressed here in characters. With a character 10 pixels wide the tolerance is 0.05
            // plus 0.01.
            EXPECT_NEAR(m_grid->GetColumnWidthChars(c), widths[static_cast<std::size_t>(c)], 0.5 / charWidth + 0.01)
                << what << ", column " << c;
            EXPECT_GE(m_grid->columnWidth(c), static_cast<int>(widths[static_cast<std::size_t>(c)] * charWidth)) << what;
        }
    };
    // Made without MakeGrid, which would give the grid the usual six-column layout in place of
    // these two columns.
    m_grid = std::make_unique<TableGrid>(&m_owner);
    m_grid->Create(layoutWithFont(240));
    expectWidths("created");
    m_grid->SetLayout(layoutWithFont(60));
    expectWidths("a smaller font");
    m_grid->SetLayout(layoutWithFont(300));
    expectWidths("a larger font");
}

TEST_F(TableGridTest, RowsComeFromTheTableAsTheyAreShown)
{
    EXPECT_EQ(Cell(0, 0), "Adams");
    EXPECT_EQ(Cell(0, 5), "Smith");
    EXPECT_EQ(Cell(1, 5), "Eugene");
    EXPECT_EQ(Cell(2, 1), "");   // a blank number stays blank
    // The row data of a record row is its uid, the link from a row to its record that does not
    // depend on the sort.
    EXPECT_EQ(m_grid->GetRowData(5, false), static_cast<std::uint32_t>(StoredRecord("Smith").GetUid()));
    // Eight rows: all filled by one request, none twice.
    EXPECT_EQ(m_grid->Model().RowsFetched(), 8);
}

TEST_F(TableGridTest, OnlyEditedCellsAreWrittenBack)
{
    ASSERT_TRUE(m_grid->SetActiveCell(0, 1));
    Edit(0, 1, QStringLiteral("Bakerman"));
    // City is shown again at column 5, and that cell still holds Denver. Writing back every cell
    // would let the unedited column overwrite Reno, so the stored city below shows that just the
    // edited one was written.
    Edit(1, 1, QStringLiteral("Reno"));   // the first of the two City columns
    EXPECT_TRUE(m_grid->IsRowDirty());
    ASSERT_TRUE(m_grid->CommitPendingRow());
    EXPECT_FALSE(m_grid->IsRowDirty());
    Record& rec = StoredRecord("Bakerman");
    EXPECT_EQ(rec.GetString(SampleTable::kCity), "Reno");
    // Baker's count was blank and was not touched. It must not come back as 0 merely because the
    // row was saved.
    EXPECT_TRUE(rec.IsBlank(SampleTable::kCount));
    EXPECT_DOUBLE_EQ(rec.GetDouble(SampleTable::kPrice), 2.5);

    // Adams' price keeps its digits; emptying his count makes it blank.
    ASSERT_TRUE(m_grid->SetActiveCell(0, 0));
    Edit(2, 0, QVariant());
    ASSERT_TRUE(m_grid->CommitPendingRow());
    Record& adams = StoredRecord("Adams");
    EXPECT_TRUE(adams.IsBlank(SampleTable::kCount));
    // The price cell of this row was not edited, so its stored digits must not be replaced by
    // whatever shorter text the cell shows.
    EXPECT_DOUBLE_EQ(adams.GetDouble(SampleTable::kPrice), 1.23456);
}

TEST_F(TableGridTest, ARefusedCommitKeepsTheRowCurrentAndDirty)
{
    ASSERT_TRUE(m_grid->SetActiveCell(0, 2));
    Edit(0, 2, QStringLiteral("Clarke"));
    SampleTable other;
    ASSERT_TRUE(other.Open());
    // The write lock held through a second cursor makes the grid's commit fail while the edit is
    // pending.
    ASSERT_EQ(other.LockTable(DbLockType::Write), kDbOk);

    // Three ways of leaving the row follow: a key, a call and a mouse click. Each would have to
    // commit first, and since that fails each must leave row 2 active.
    SendKey(m_grid.get(), Qt::Key_Down);
    EXPECT_EQ(m_grid->GetActiveRow(), 2);
    EXPECT_FALSE(m_grid->SetActiveCell(0, 4));
    const QRect target = m_grid->visualRect(m_grid->Model().index(5, 0));
    SendMouse(m_grid->viewport(), QEvent::MouseButtonPress, target.center());
    SendMouse(m_grid->viewport(), QEvent::MouseButtonRelease, target.center());
    EXPECT_EQ(m_grid->GetActiveRow(), 2);
    EXPECT_TRUE(m_grid->IsRowDirty());
    // The typed text is kept, so the user can try again without entering it a second time.
    EXPECT_EQ(Cell(0, 2), "Clarke");

    EXPECT_EQ(other.UnlockTable(DbLockType::Write), kDbOk);
    EXPECT_EQ(other.Close(), kDbOk);
    // With the lock gone the same key commits the row and then moves on.
    SendKey(m_grid.get(), Qt::Key_Down);
    EXPECT_EQ(m_grid->GetActiveRow(), 3);
    EXPECT_FALSE(m_grid->IsRowDirty());
    EXPECT_EQ(StoredRecord("Clarke").GetString(SampleTable::kCity), "Austin");
}

TEST_F(TableGridTest, AnEditedRowIsWrittenToItsOwnRecordAfterRowsMoved)
{
    ASSERT_TRUE(m_grid->SetActiveCell(1, 4));
    (void)Cell(1, 4);
    Edit(1, 4, QStringLiteral("Troy"));   // Evans
    // Another cursor deletes a record before the row, and then the row's own.
    SampleTable other;
    ASSERT_TRUE(other.Open());
    ASSERT_EQ(other.SeekText(SampleTable::kName, "Adams", false), 0);
    ASSERT_EQ(other.DeleteRecord(), kDbOk);
    // Without Adams, Evans has moved from row 4 to row 3, and Smith now stands at row 4. A commit
    // that went by the row number would write Troy into Smith's record.
    ASSERT_TRUE(m_grid->CommitPendingRow());
    EXPECT_EQ(StoredRecord("Evans").GetString(SampleTable::kCity), "Troy");
    EXPECT_EQ(StoredRecord("Smith").GetString(SampleTable::kCity), "Eugene");

    ASSERT_TRUE(m_grid->SetActiveCell(1, 2));
    (void)Cell(1, 2);
    Edit(1, 2, QStringLiteral("Waco"));   // Davis, now at row 2
    ASSERT_EQ(other.SeekText(SampleTable::kName, "Davis", false), 0);
    ASSERT_EQ(other.DeleteRecord(), kDbOk);
    EXPECT_EQ(other.Close(), kDbOk);
    // The record behind the edited row no longer exists, so the commit has to fail. Evans has
    // taken its place at row 2 and, like the other names checked below, must not receive the text.
    EXPECT_FALSE(m_grid->CommitPendingRow());
    for (const char* name : {"Clark", "Evans", "Smith", "Baker"})
        EXPECT_NE(StoredRecord(name).GetString(SampleTable::kCity), "Waco") << name;
}

TEST_F(TableGridTest, ARowBeyondTheTableIsNeverWritten)
{
    // The table has eight records. Neither moving to row 100 nor committing it may fall back to
    // another record.
    EXPECT_FALSE(m_grid->GoToRow(100));
    EXPECT_FALSE(m_grid->CommitRow(100));
}

TEST_F(TableGridTest, TypingSearchesTheSortField)
{
    // The active column is City, while the search runs on Name, the sort field. The row changes to
    // the match and the column stays 1.
    ASSERT_TRUE(m_grid->SetActiveCell(1, 0));
    TypeText(m_grid.get(), QStringLiteral("sm"));
    EXPECT_EQ(m_grid->TypeAheadText(), "sm");
    EXPECT_FALSE(m_grid->IsEditing());
    m_grid->RunTypeAhead();
    EXPECT_EQ(m_grid->GetActiveRow(), 5);   // Smith
    EXPECT_EQ(m_grid->GetActiveCol(), 1);
    EXPECT_TRUE(m_grid->TypeAheadText().isEmpty());
    TypeText(m_grid.get(), QStringLiteral("zz"));
    m_grid->RunTypeAhead();
    // No name starts with \"zz\", so the active row stays on Smith.
    EXPECT_EQ(m_grid->GetActiveRow(), 5);
    // A space first edits the cell instead.
    TypeText(m_grid.get(), QStringLiteral(" "));
    EXPECT_TRUE(m_grid->TypeAheadText().isEmpty());
    EXPECT_TRUE(m_grid->IsEditing());
}

TEST_F(TableGridTest, TypingBringsTheFoundRowIntoViewWithItsRecord)
{
    // A view of three rows: the row found is scrolled into view, shows its
    // record, and the table stands on that record for what reads it next.
    m_grid->resize(m_grid->width(), m_grid->horizontalHeader()->height() + 3 * m_grid->rowHeight(0));
    // Lets the new height take effect before the number of visible rows is read.
    QApplication::processEvents();
    // If six or more rows were visible, some searches would need no scrolling and the test would
    // prove less than it says.
    ASSERT_LT(m_grid->GetRowsShown(), 6);
    ASSERT_TRUE(m_grid->SetActiveCell(2, 0));
    const struct {
        const char* typed;
        const char* name;
        int row;
    } cases[] = {{"yo", "Young", 7}, {"ad", "Adams", 0}, {"smy", "Smyth", 6}, {"c", "Clark", 2}, {"b", "Baker", 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        TypeText(m_grid.get(), QString::fromLatin1(c.typed));
        m_grid->RunTypeAhead();
        ASSERT_EQ(m_grid->GetActiveRow(), c.row);
        EXPECT_EQ(m_grid->GetActiveCol(), 2);
        const QRect shown = m_grid->visualRect(m_grid->Model().index(c.row, 2));
        EXPECT_TRUE(m_grid->viewport()->rect().contains(shown)) << shown.y();
        EXPECT_EQ(Cell(0, c.row), c.name);
        // No seek comes before this read. The table's own cursor must already stand on the record
        // that the search found.
        Record& record = m_table->GetRecord();
        ASSERT_EQ(record.Read(), kDbOk);
        EXPECT_EQ(record.GetString(SampleTable::kName), c.name);
    }
}

TEST_F(TableGridTest, TheSelectionFollowsTheRowTypeAheadFinds)
{
    ASSERT_TRUE(m_grid->SetActiveCell(1, 0));
    // A block is given as left, top, right and bottom: here it is the single cell at column 1, row
    // 0. After the search it must be the single cell at column 1, row 5.
    m_grid->Select({1, 0, 1, 0}, GridBase::SelectMode::Replace);
    TypeText(m_grid.get(), QStringLiteral("sm"));
    m_grid->RunTypeAhead();
    ASSERT_EQ(m_grid->GetActiveRow(), 5);   // Smith
    EXPECT_EQ(m_grid->GetSelectionBlocks(), (std::vector<GridBlock>{{1, 5, 1, 5}}));
    // Nothing found: the selection stays where it was.
    TypeText(m_grid.get(), QStringLiteral("zz"));
    m_grid->RunTypeAhead();
    EXPECT_EQ(m_grid->GetSelectionBlocks(), (std::vector<GridBlock>{{1, 5, 1, 5}}));
}

TEST_F(TableGridTest, TypingStillSearchesAfterTheTableIsOpenedAgain)
{
    // The search key kept between searches belongs to the table as it was
    // opened: after a close and an open it is bound anew.
    ASSERT_TRUE(m_grid->SetActiveCell(1, 0));
    TypeText(m_grid.get(), QStringLiteral("sm"));
    m_grid->RunTypeAhead();
    ASSERT_EQ(m_grid->GetActiveRow(), 5);   // Smith
    // The table is closed and opened under a living grid that has already searched once, which is
    // the state this test is about.
    ASSERT_EQ(m_table->Close(), kDbOk);
    ASSERT_TRUE(m_table->Open());
    const struct {
        const char* typed;
        int row;
    } cases[] = {{"ev", 4}, {"sm", 5}, {"zz", 5}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        TypeText(m_grid.get(), QString::fromLatin1(c.typed));
        m_grid->RunTypeAhead();
        EXPECT_EQ(m_grid->GetActiveRow(), c.row);
    }
}

TEST_F(TableGridTest, EditingStartsOnlyFromItsKeys)
{
    ASSERT_TRUE(m_grid->SetActiveCell(0, 0));
    struct Case { int key; Qt::KeyboardModifiers mods; };
    for (const Case& c : {Case{Qt::Key_F2, Qt::NoModifier}, Case{Qt::Key_E, Qt::ControlModifier}}) {
        SendKey(m_grid.get(), c.key, c.mods);
        EXPECT_TRUE(m_grid->IsEditing()) << c.key;
        // Escape goes to the widget with the focus, which is the cell's editor while editing, and
        // not to the grid.
        SendKeyToFocus(Qt::Key_Escape);
        EXPECT_FALSE(m_grid->IsEditing()) << c.key;
    }
    // A static column never edits.
    ASSERT_TRUE(m_grid->SetActiveCell(4, 0));
    SendKey(m_grid.get(), Qt::Key_F2);
    EXPECT_FALSE(m_grid->IsEditing());
}

TEST_F(TableGridTest, SelectionBlocksAreWalkedByRowsAndColumns)
{
    m_grid->SelectRow(2, GridBase::SelectMode::Replace);
    m_grid->Select({1, 4, 2, 6}, GridBase::SelectMode::Add);
    std::vector<std::int32_t> rows;
    // Starts the walk from the beginning. NextSelectedRow then gives one selected row after
    // another and a negative number at the end.
    m_grid->BeginRows();
    for (std::int32_t r = m_grid->NextSelectedRow(); r >= 0; r = m_grid->NextSelectedRow())
        rows.push_back(r);
    EXPECT_EQ(rows, (std::vector<std::int32_t>{2, 4, 5, 6}));
    // The whole row 2 covers all six columns. The second block adds only columns 1 and 2, which
    // are already among them, so the count is 6 and not 8.
    EXPECT_EQ(m_grid->CountSelectedColumns(), 6);
    EXPECT_TRUE(m_grid->IsWholeRows());
    EXPECT_FALSE(m_grid->IsAllRows());
    m_grid->SelectAll();
    EXPECT_TRUE(m_grid->IsAllRows());
    // Selecting everything replaces the two earlier blocks by one instead of adding to them.
    EXPECT_EQ(m_grid->GetSelectionBlocks().size(), 1u);
    EXPECT_EQ(m_grid->CountSelectedRows(), 8);
}

TEST_F(TableGridTest, TagsSurviveASortChangeAndAReload)
{
    const std::int32_t smith = StoredRecord("Smith").GetUid();
    const std::int32_t baker = StoredRecord("Baker").GetUid();
    ASSERT_TRUE(m_grid->ToggleTag(RowOf("Smith")));
    ASSERT_TRUE(m_grid->ToggleTag(RowOf("Baker")));
    EXPECT_EQ(m_grid->NumTags(), 2);
    // Sorted by city: Albany, Austin, Boston, Camden, Denver (Baker), Eugene (Smith), ...
    ASSERT_EQ(m_table->AddFieldIndex(SampleTable::kCity, kIndexSecondary), kDbOk);
    ASSERT_EQ(m_table->SwitchToIndex(SampleTable::kCity), kDbOk);
    // The index made from a single field has taken that field's number as its id, which is why the
    // switch above can name the field.
    ASSERT_EQ(m_table->GetCurrentIndex(), SampleTable::kCity);
    m_grid->Reload(false);
    ASSERT_EQ(m_grid->NumTags(), 2);
    // Tags are kept in row order and not in the order they were set. Baker was tagged second but
    // comes first, since Denver is at row 4 and Eugene at row 5.
    EXPECT_EQ(m_grid->TagAt(0), 4);
    EXPECT_EQ(m_grid->TagAt(1), 5);
    EXPECT_EQ(m_grid->Tags().EntryAt(0).uid, baker);
    EXPECT_EQ(Cell(0, 5), "Smith");
    EXPECT_EQ(m_grid->Model().data(m_grid->Model().index(5, 0), Qt::ForegroundRole).value<QColor>(), QColor(255, 0, 0));
    // Stored and read into a new grid (a record deleted meanwhile drops out).
    const QByteArray state = m_grid->WriteTags();
    // Baker is deleted between writing and reading the tags. The new grid must drop his tag, and
    // Smith moves up from row 5 to row 4.
    ASSERT_EQ(m_table->FindUid(baker), 0);
    ASSERT_EQ(m_table->DeleteRecord(), kDbOk);
    MakeGrid(std::make_unique<TableGrid>(&m_owner));
    ASSERT_TRUE(m_grid->ReadTags(state));
    ASSERT_EQ(m_grid->NumTags(), 1);
    EXPECT_EQ(m_grid->Tags().EntryAt(0).uid, smith);
    EXPECT_EQ(m_grid->TagAt(0), 4);
}

// The uids of a selection's rows are read ahead a run at a time: each tag
// must still be the uid of its own row, in a sort order that is not the
// order of insertion, across runs, with the tagged rows of the selection
// untagged and the rows beyond it left alone.
TEST_F(TableGridTest, TaggingASelectionTagsTheRecordsOfItsOwnRows)
{
    ASSERT_EQ(m_table->AddFieldIndex(SampleTable::kCity, kIndexSecondary), kDbOk);
    ASSERT_EQ(m_table->SwitchToIndex(SampleTable::kCity), kDbOk);
    m_grid->Reload(false);
    // Goes straight to the table by sequence number, which is the row plus 1, and so checks the
    // tags without using the grid's own reading of uids.
    auto uidAt = [this](std::int32_t row) {
        EXPECT_EQ(m_table->GoToSeqNo(row + 1), kDbOk);
        EXPECT_EQ(m_table->GetRecord().Read(), kDbOk);
        return m_table->GetRecord().GetUid();
    };
    // Row 3 lies inside the selection made below and row 0 outside it, which gives one tag to be
    // taken away and one to be left alone.
    ASSERT_TRUE(m_grid->ToggleTag(3));
    ASSERT_TRUE(m_grid->ToggleTag(0));
    m_grid->Select({0, 1, 0, 4}, GridBase::SelectMode::Replace);
    m_grid->Select({0, 6, 0, 7}, GridBase::SelectMode::Add);
    m_grid->Select({0, 2, 0, 2}, GridBase::SelectMode::Add);   // overlapping the first run
    ASSERT_TRUE(m_grid->ToggleTagsOfSelection());
    // The selection covers rows 1 to 4, 6 and 7, with row 2 selected twice but toggled once. Row 3
    // loses its tag, the others gain one, and row 0 keeps its own.
    const std::vector<std::int32_t> rows{0, 1, 2, 4, 6, 7};
    ASSERT_EQ(m_grid->NumTags(), static_cast<int>(rows.size()));
    for (int i = 0; i < m_grid->NumTags(); ++i) {
        EXPECT_EQ(m_grid->TagAt(i), rows[static_cast<std::size_t>(i)]);
        EXPECT_EQ(m_grid->Tags().EntryAt(i).uid, uidAt(rows[static_cast<std::size_t>(i)])) << "row " << rows[i];
    }
    // Toggled again: the tag outside it stays, the one row untagged comes back.
    ASSERT_TRUE(m_grid->ToggleTagsOfSelection());
    // Rows 1, 2, 4, 6 and 7 lose their tags and row 3 gets its tag back. With row 0 that leaves
    // two.
    ASSERT_EQ(m_grid->NumTags(), 2);
    EXPECT_EQ(m_grid->TagAt(1), 3);
    EXPECT_EQ(m_grid->Tags().EntryAt(1).uid, uidAt(3));
}

// A whole table one row past the tag limit, with tagged rows in it: the
// first read ahead stops at the room left, the untagged rows make room, and
// the walk reads on for the rows after it; every tag is its own row's uid.
TEST_F(TableGridTest, TaggingAWholeTableReadsOnPastTheFirstRunOfUids)
{
    Record& rec = m_table->GetRecord();
    ASSERT_EQ(m_table->BeginTransaction(), kDbOk);
    // Eight people are there already, so counting from 8 up to and including kMaxTags brings the
    // table to kMaxTags + 1 records.
    for (int i = static_cast<int>(std::size(kPeople)); i <= TagList::kMaxTags; ++i) {
        rec.Clear();
        ASSERT_EQ(rec.SetString(SampleTable::kName, QStringLiteral("Row %1").arg(i, 5, 10, QLatin1Char('0'))), kDbOk);
        ASSERT_EQ(rec.Insert(), kDbOk);
    }
    ASSERT_EQ(m_table->CommitTransaction(), kDbOk);
    m_grid->Reload(false);
    ASSERT_EQ(m_grid->NumRows(), TagList::kMaxTags + 1);
    // These ten tags lie in the middle of the walk. Toggling takes them away, which leaves
    // kMaxTags + 1 - 10 tags at the end, within the limit although the table is larger than it.
    for (std::int32_t r = 10; r < 20; ++r)
        ASSERT_TRUE(m_grid->ToggleTag(r));
    m_grid->SelectAll();
    EXPECT_TRUE(m_grid->ToggleTagsOfSelection());
    std::vector<TagEntry> expected;
    // The expected tags are built by reading the table from first to last, leaving out rows 10 to
    // 19. This path shares nothing with the reading ahead under test.
    ASSERT_EQ(m_table->First(), kDbOk);
    for (std::int32_t r = 0;; ++r) {
        if (r < 10 || r >= 20)
            expected.push_back({r, m_table->ReadCurrentUid()});
        if (m_table->Next() != kDbOk)
            break;
    }
    ASSERT_EQ(expected.size(), static_cast<std::size_t>(TagList::kMaxTags - 9));
    const std::vector<TagEntry>& tags = m_grid->Tags().Entries();
    ASSERT_EQ(tags.size(), expected.size());
    for (std::size_t i = 0; i < tags.size(); ++i) {
        // ASSERT and not EXPECT, so a wrong tag stops the test at the first bad row instead of
        // reporting thousands of them.
        ASSERT_EQ(tags[i].row, expected[i].row) << i;
        ASSERT_EQ(tags[i].uid, expected[i].uid) << "row " << tags[i].row;
    }
}

TEST_F(TableGridTest, ADamagedTagStateOpensUntagged)
{
    ASSERT_TRUE(m_grid->ToggleTag(1));
    QByteArray state = m_grid->WriteTags();
    state[0] = '\x7F';   // a count far beyond the stored uids
    EXPECT_FALSE(m_grid->ReadTags(state));
    // The tag set before the failed read is gone too: a state that cannot be read leaves no tags,
    // not the old ones.
    EXPECT_EQ(m_grid->NumTags(), 0);
    EXPECT_EQ(m_grid->Model().data(m_grid->Model().index(1, 0), Qt::ForegroundRole).value<QColor>(),
              ColorFromRef(m_grid->GetCellColor()));
}

TEST_F(TableGridTest, RedrawGuardsNest)
{
    {
        GridRedrawLock outer(*m_grid);
        {
            GridRedrawLock inner(*m_grid);
            EXPECT_FALSE(m_grid->IsRedrawOn());
        }
        // The end of the inner guard must not turn redrawing on while the outer one still stands.
        EXPECT_FALSE(m_grid->IsRedrawOn());
    }
    EXPECT_TRUE(m_grid->IsRedrawOn());
}

TEST_F(TableGridTest, AFailedDeleteStillRefreshesTheRows)
{
    MakeGrid(std::make_unique<FailingDeleteGrid>(&m_owner));
    m_grid->SelectRow(2, GridBase::SelectMode::Replace);
    m_grid->SelectRow(3, GridBase::SelectMode::Add);
    // Clark is deleted, then the delete of Davis is refused and the whole call reports failure.
    // The grid must still be refreshed for the record that did go.
    EXPECT_FALSE(m_grid->DeleteSelectedRows());
    EXPECT_EQ(m_table->GetRecordCount(), 7);
    EXPECT_EQ(m_grid->GetRowCount(), 7);
    EXPECT_EQ(Cell(0, 2), "Davis");   // Clark went, and is no longer shown
}

TEST_F(TableGridTest, DeletingRowsTakesTheRecordsTheRowsShowed)
{
    m_grid->SelectRow(1, GridBase::SelectMode::Replace);
    m_grid->SelectRow(2, GridBase::SelectMode::Add);
    m_grid->SelectRow(4, GridBase::SelectMode::Add);
    // The rows show Baker, Clark and Evans. Once Baker is gone, Clark stands at row 1 and Evans at
    // row 3, so the rows left to delete have to be found by their records or with the shift taken
    // into account.
    EXPECT_TRUE(m_grid->DeleteSelectedRows());
    std::vector<QString> names;
    for (int r = 0; r < m_grid->GetRowCount(); ++r)
        names.push_back(Cell(0, r));
    EXPECT_EQ(names, (std::vector<QString>{"Adams", "Davis", "Smith", "Smyth", "Young"}));
    // The active row ends where the first deleted row was, now held by Davis.
    EXPECT_EQ(m_grid->GetActiveRow(), 1);
}

TEST_F(TableGridTest, RowsDroppedOnAGridReachItsOwner)
{
    // Declared before the target, its child on the same stack, so the target is destroyed first
    // and the parent does not try to delete it.
    DropOwner otherOwner;
    TableGrid target(&otherOwner);
    target.Create(std::make_unique<Layout>(*m_table, false));
    m_grid->SelectRow(2, GridBase::SelectMode::Replace);
    m_grid->SelectRow(3, GridBase::SelectMode::Add);

    GridRowsMime mime(m_grid.get());
    const QPoint at(10, 10);
    QDragEnterEvent enter(at, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    // The events go to the viewport, since that is the widget of a scrolling view that receives
    // drags.
    QApplication::sendEvent(target.viewport(), &enter);
    EXPECT_TRUE(enter.isAccepted());
    QDropEvent drop(QPointF(at), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target.viewport(), &drop);
    // One question when the drag enters and one message for the drop. The drop does not ask the
    // owner a second time.
    EXPECT_EQ(otherOwner.messages, (std::vector<unsigned>{kMsgRowsDragOver, kMsgRowsDropped}));
    EXPECT_EQ(otherOwner.lastBlock.source, m_grid.get());
    EXPECT_EQ(otherOwner.lastBlock.rowCount, 2);

    // An owner that refuses the rows: the drag is not accepted.
    otherOwner.acceptRows = 0;
    QDragEnterEvent refused(at, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target.viewport(), &refused);
    EXPECT_FALSE(refused.isAccepted());
}

TEST_F(TableGridTest, ADragCarriesTheTableAndTheSelectedRecords)
{
    m_grid->SelectRow(4, GridBase::SelectMode::Replace);
    m_grid->SelectRow(1, GridBase::SelectMode::Add);
    // Row 1 and then row 4 are visited just to learn their uids. The visits also leave row 4
    // active, which the checks on the active record below rely on.
    ASSERT_TRUE(m_grid->GoToRow(1));
    const std::int32_t uid1 = m_grid->GetCurrentUid();
    ASSERT_TRUE(m_grid->GoToRow(4));
    const std::int32_t uid4 = m_grid->GetCurrentUid();
    const std::int32_t active = m_grid->GetActiveRow();
    ASSERT_GE(active, 0);

    const std::unique_ptr<GridRowsMime> mime = m_grid->NewDragData();
    EXPECT_EQ(mime->Source(), m_grid.get());
    const std::optional<RecordRows> rows = RecordRowsMime::Take(mime.get());
    ASSERT_TRUE(rows);
    EXPECT_EQ(rows->tablePath, m_table->GetName());
    EXPECT_EQ(rows->viewType, SampleTable::kViewType);
    // In row order, whatever order they were selected in.
    EXPECT_EQ(rows->uids, (std::vector<std::int32_t>{uid1, uid4}));
    EXPECT_EQ(rows->activeUid, static_cast<std::int32_t>(m_grid->GetRowData(active, true)));
    // Reading the uids leaves the table on the active row.
    EXPECT_EQ(m_grid->GetCurrentRow(), active);
}

TEST_F(TableGridTest, PictureCellsShowTheProgramsBitmaps)
{
    // The reminder pictures of the contacts' grids: birthday, call back, and
    // the blank one of a row without a reminder.
    for (const unsigned id : {4850u, 4841u, 13935u}) {
        const QPixmap picture = m_grid->PictureFor(id);
        ASSERT_FALSE(picture.isNull()) << id;
        EXPECT_EQ(picture.size(), QSize(16, 16)) << id;
        const QImage image = picture.toImage();
        // One pixel that is not fully transparent counts as ink. The blank picture has the full 16
        // by 16 size but no such pixel, so it still differs from a missing picture, which is null.
        bool bInk = false;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                bInk = bInk || qAlpha(image.pixel(x, y)) != 0;
        EXPECT_EQ(bInk, id != 13935u) << id;
    }
    EXPECT_TRUE(m_grid->PictureFor(0).isNull());
}

TEST_F(TableGridTest, EscapeEndsARowDragBeforeItStarts)
{
    m_grid->SetRowDragAllowed(true);
    m_grid->SelectRow(2, GridBase::SelectMode::Replace);
    // The press lands on a row that is already selected, with row dragging allowed. That arms a
    // drag but does not start one.
    const QPoint press = m_grid->visualRect(m_grid->Model().index(2, 1)).center();
    SendMouse(m_grid->viewport(), QEvent::MouseButtonPress, press);
    EXPECT_EQ(m_grid->RowDrag().GetState(), GridRowDrag::State::Armed);
    SendKey(m_grid.get(), Qt::Key_Escape);
    EXPECT_FALSE(m_grid->RowDrag().IsActive());
    // After Escape even a long move must not start the drag, because the press that armed it has
    // been forgotten.
    SendMouse(m_grid->viewport(), QEvent::MouseMove, press + QPoint(0, 60));
    EXPECT_FALSE(m_grid->RowDrag().IsActive());
    EXPECT_TRUE(m_owner.messages.empty());   // no drag asked for its cursor

    // A press and release on one point is a click: that cell becomes active.
    SendMouse(m_grid->viewport(), QEvent::MouseButtonPress, press);
    SendMouse(m_grid->viewport(), QEvent::MouseButtonRelease, press);
    EXPECT_EQ(m_grid->GetActiveRow(), 2);
    EXPECT_EQ(m_grid->GetActiveCol(), 1);
    EXPECT_FALSE(m_grid->RowDrag().IsActive());
}

TEST(GridRowDragTest, TheDragStartsBeyondTheDistanceAndAClickIsAClick)
{
    GridRowDrag drag;
    drag.Press({10, 10}, 1, 2);
    // The pointer moved by 2 and 1, which is under the distance of 5, so no drag starts and the
    // release is a click.
    EXPECT_FALSE(drag.Move({12, 11}, 5));
    EXPECT_EQ(drag.ReleaseAt({10, 10}), GridRowDrag::Release::Click);
    drag.Press({10, 10}, 1, 2);
    // A move of 20 passes the distance. Move returns true at this moment alone, so the caller can
    // use it to start the drag once.
    EXPECT_TRUE(drag.Move({10, 30}, 5));
    EXPECT_FALSE(drag.Move({10, 40}, 5));   // once
    EXPECT_EQ(drag.ReleaseAt({10, 40}), GridRowDrag::Release::Drop);
    drag.Press({10, 10}, 1, 2);
    drag.Cancel();
    // Without the cancel, a release at the point of the press would have been a click.
    EXPECT_EQ(drag.ReleaseAt({10, 10}), GridRowDrag::Release::Nothing);
}

TEST_F(TableGridTest, AGlobalUpdateOfTheKeyReachesEveryRecordByItsUid)
{
    auto grid = std::make_unique<NotifyingGrid>(&m_owner);
    // MakeGrid takes the grid over, so a plain pointer is kept to reach the counter. It is valid
    // as long as m_grid holds this grid.
    NotifyingGrid* notifying = grid.get();
    MakeGrid(std::move(grid));
    // Adams and Baker, the first two rows: renamed, they move to the end.
    m_grid->SelectRow(0, GridBase::SelectMode::Replace);
    m_grid->SelectRow(1, GridBase::SelectMode::Add);
    // Renaming changes the sort key. Once Adams has become Zed and gone to the end, Baker is at
    // row 0 and Clark at row 1, so going on by row number would rename Clark.
    EXPECT_EQ(m_grid->GlobalUpdate(SampleTable::kName, QStringLiteral("Zed")).updated, 2);
    // One notice for the whole update, not one for each record.
    EXPECT_EQ(notifying->notices, 1);
    int zeds = 0;
    for (DbResult r = m_table->First(); r == kDbOk; r = m_table->Next()) {
        ASSERT_EQ(m_table->GetRecord().Read(), kDbOk);
        zeds += m_table->GetRecord().GetString(SampleTable::kName) == "Zed";
    }
    EXPECT_EQ(zeds, 2);
    EXPECT_EQ(Cell(0, 0), "Clark");
    EXPECT_EQ(Cell(0, 7), "Zed");
}

namespace {

// The busy dialog of the update: after the last row the disk is full, so
// the writes are in the transaction and its commit fails.
class DiskFullsAtStep final : public DbProgress {
public:
    explicit DiskFullsAtStep(int steps) : m_steps(steps) {}
    // The busy object refers back to this one, so the progress has to outlive the update that
    // asked for it.
    std::unique_ptr<Busy> BeginBusy(const QString&) override { return std::make_unique<CountingBusy>(*this); }
    // While this holds a value, writes to files are refused. Resetting it lets them through again.
    std::optional<FilesRefuseWrites> full;

private:
    class CountingBusy final : public Busy {
    public:
        explicit CountingBusy(DiskFullsAtStep& owner) : m_owner(owner) {}
        void Step() override
        {
            // Compared for equality, so the refusal is switched on once, at the chosen step, and
            // not again at later ones.
            if (++m_done == m_owner.m_steps)
                m_owner.full.emplace();
        }
        // Never cancelled, so a failure of the update can be put down to the refused writes.
        bool IsCancelled() override { return false; }

    private:
        DiskFullsAtStep& m_owner;
        int m_done = 0;
    };
    int m_steps;
};

}  // namespace

TEST_F(TableGridTest, AGlobalUpdateWhoseCommitFailsKeepsNothingAndSaysSo)
{
    auto grid = std::make_unique<NotifyingGrid>(&m_owner);
    NotifyingGrid* notifying = grid.get();
    MakeGrid(std::move(grid));
    m_grid->SelectRow(2, GridBase::SelectMode::Replace);
    m_grid->SelectRow(3, GridBase::SelectMode::Add);
    // Two steps for the two selected rows, so the disk fills up when the last of them is done.
    DiskFullsAtStep progress(2);
    TableGrid::UpdateCount count;
    {
        SeamScope<DbProgress> scope(progress);
        count = m_grid->GlobalUpdate(SampleTable::kCity, QStringLiteral("Nowhere"));
        // Makes sure the refusal was really switched on. Otherwise the update might have failed
        // for some other reason.
        ASSERT_TRUE(progress.full && progress.full->IsOn());
        // Writes are allowed again before the checks below open the table anew.
        progress.full.reset();
    }
    EXPECT_TRUE(count.bFailed);
    // Both rows were changed inside the transaction, but nothing of it was kept, so the count
    // reported must be 0 and not 2.
    EXPECT_EQ(count.updated, 0);
    EXPECT_EQ(notifying->notices, 0);   // nothing changed that others must re-read
    EXPECT_FALSE(m_boxes.boxes.isEmpty());   // the failure was shown
    // A second cursor reads what is stored, independent of what the grid or its table may still
    // hold in memory.
    SampleTable reader;
    ASSERT_TRUE(reader.Open());
    for (DbResult r = reader.First(); r == kDbOk; r = reader.Next()) {
        ASSERT_EQ(reader.GetRecord().Read(), kDbOk);
        EXPECT_NE(reader.GetRecord().GetString(SampleTable::kCity), QStringLiteral("Nowhere"));
    }
    EXPECT_EQ(reader.Close(), kDbOk);
    // The grid has to show Clark's old city again and not the value of the update that was undone.
    EXPECT_EQ(Cell(1, 2), QStringLiteral("Austin"));
}

TEST_F(TableGridTest, FindGoesToTheRowAndAFieldBeyondTheTableFindsNothing)
{
    EXPECT_TRUE(m_grid->FindText(SampleTable::kCity, QStringLiteral("Gary"), false));
    EXPECT_EQ(m_grid->GetActiveRow(), 7);
    const auto boxes = m_boxes.boxes.size();
    EXPECT_FALSE(m_grid->FindText(99, QStringLiteral("Gary"), false));
    // A field number the table doesn't have is an ordinary miss, without a message to the user.
    EXPECT_EQ(m_boxes.boxes.size(), boxes);
}

TEST_F(TableGridTest, ATagColourLikeTheCellsTakesAnotherStandardColour)
{
    const std::uint32_t cells = m_grid->GetCellColor();
    // Reset before the entry is written, so the tag colour is read from it, and again at the end,
    // so the colour does not reach a later test.
    ResetGridSettings();
    // The tag colour is made equal to the normal text colour. Tagged rows would then look like the
    // others, so the grid has to choose a different colour by itself.
    WriteIniULong(BrowserSection(), QStringLiteral("TagColor"), cells);
    ASSERT_TRUE(m_grid->ToggleTag(3));
    EXPECT_EQ(m_grid->Model().data(m_grid->Model().index(3, 0), Qt::ForegroundRole).value<QColor>(),
              ColorFromRef(GetOtherStdColor(cells)));
    ResetGridSettings();
}

TEST_F(TableGridTest, AChangeOfTheIntlSettingsRefillsTheRows)
{
    (void)Cell(0, 0);
    // Taken after a cell was read, so the rows are already filled and any rise in the count comes
    // from the message.
    const std::int64_t before = m_grid->Model().RowsFetched();
    SendWinIniChange(m_grid.get(), QStringLiteral("Intl"));
    EXPECT_GT(m_grid->Model().RowsFetched(), before);
    const std::int64_t after = m_grid->Model().RowsFetched();
    // A change in an unrelated section must not cost another reading of the rows.
    SendWinIniChange(m_grid.get(), QStringLiteral("Sounds"));
    EXPECT_EQ(m_grid->Model().RowsFetched(), after);
}

TEST_F(TableGridTest, TheTypeAheadSearchWaitsForTheDelayAfterTheLastCharacter)
{
    // Time stands still on this clock until Advance is called, while the event loop's timers go on
    // in real time.
    FakeClock clock;
    SetSearchTimeout(20);
    ASSERT_TRUE(m_grid->SetActiveCell(0, 0));
    TypeText(m_grid.get(), QStringLiteral("sm"));
    // The timer ticks, but the clock says the user is still typing.
    QElapsedTimer waited;
    waited.start();
    // This waits 100 milliseconds of real time, so the search timer has its chance to fire. The
    // typed text must still be there, because the delay is measured on the fake clock.
    while (waited.elapsed() < 100)
        QApplication::processEvents(QEventLoop::AllEvents, 10);
    EXPECT_EQ(m_grid->TypeAheadText(), "sm");
    // Moves the clock by exactly the delay, so the search is due as soon as the delay is reached
    // and not just after it.
    clock.Advance(20);
    waited.restart();
    // The next tick runs the search and clears the text. The limit of two seconds turns a search
    // that never comes into a failed check instead of a test that hangs.
    while (!m_grid->TypeAheadText().isEmpty() && waited.elapsed() < 2000)
        QApplication::processEvents(QEventLoop::AllEvents, 10);
    EXPECT_TRUE(m_grid->TypeAheadText().isEmpty());
    EXPECT_EQ(m_grid->GetActiveRow(), 5);   // Smith
}
