// The grid control over its virtual model: rows asked a run at a time and
// cached, edited rows kept, the selection read as blocks, and the owner's
// refusal to leave a row.
#include "platform/grid/GridColumnSetUp.h"
#include "platform/grid/GridControl.h"
#include "platform/grid/GridModel.h"
#include "support/GuiDriver.h"

#include <QApplication>
#include <QHeaderView>
#include <QScrollBar>
#include <QStyleFactory>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

GridCellType TypeOf(GridCellKind kind)
{
    GridCellType type;
    type.kind = kind;
    return type;
}

// Rows of "r<row>c<col>", counting what it was asked.
class CountingGrid final : public GridControl {
public:
    int OnFillRows(int first, int count) override
    {
        requests.push_back({first, count});
        for (int r = first; r < first + count; ++r)
            for (int c = 0; c < GetColumnCount(); ++c)
                SetCellText(c, r, QStringLiteral("r%1c%2").arg(r).arg(c));
        return count;
    }
    bool OnLeaveRow(int, int) override { return allowLeave; }
    void LayOutNow() { updateGeometries(); }
    std::vector<std::pair<int, int>> requests;
    bool allowLeave = true;
};

class GridControlTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_grid.SetColumnCount(3);
        for (int c = 0; c < 3; ++c)
            m_grid.SetColumnCellType(c, TypeOf(GridCellKind::Edit));
        m_grid.SetRowCount(100000);
        m_grid.resize(400, 300);
    }
    QString Cell(int col, int row) { return m_grid.Model().data(m_grid.Model().index(row, col), Qt::DisplayRole).toString(); }
    CountingGrid m_grid;
};

}  // namespace

TEST_F(GridControlTest, RowsAreAskedForOnceARunAndCachedWithinBounds)
{
    EXPECT_EQ(Cell(1, 5000), "r5000c1");
    EXPECT_EQ(Cell(2, 5001), "r5001c2");
    ASSERT_EQ(m_grid.requests.size(), 1u);
    // A row off the screen brings a screen of rows from it.
    EXPECT_EQ(m_grid.requests[0], std::make_pair(5000, m_grid.GetRowsShown()));
    // Far and wide reads never keep more than the cache's bound, however
    // many rows they brought; the rows read first are the ones let go.
    int last = 0;
    for (int r = 0; r < 100000; r += 97) {
        (void)Cell(0, r);
        last = r;
        ASSERT_LE(m_grid.Model().CachedRows(), m_grid.Model().CacheBound()) << r;
    }
    EXPECT_GT(m_grid.Model().RowsFetched(), 2 * m_grid.Model().CacheBound());
    EXPECT_FALSE(m_grid.Model().IsCached(5001));
    EXPECT_TRUE(m_grid.Model().IsCached(last));
    m_grid.Model().EnsureRows(70000, 40);
    EXPECT_EQ(m_grid.requests.back(), std::make_pair(70000, 40));
}

TEST_F(GridControlTest, RowsAreAskedForAsTheyComeIntoView)
{
    // Painting asks every row it shows and none the screen does not show:
    // on the first show, after a jump, a scroll by a row and a taller window.
    m_grid.show();
    const struct {
        const char* step;
        int scrollTo;   // -1: the scroll stays
        int height;     // 0: the height stays
    } steps[] = {{"shown", -1, 0}, {"jump", 5000, 0}, {"one row down", 5001, 0}, {"taller", -1, 600}};
    for (const auto& step : steps) {
        SCOPED_TRACE(step.step);
        m_grid.requests.clear();
        if (step.height)
            m_grid.resize(m_grid.width(), step.height);
        if (step.scrollTo >= 0)
            m_grid.verticalScrollBar()->setValue(step.scrollTo);
        QApplication::processEvents();
        m_grid.viewport()->repaint();
        const int first = m_grid.GetFirstVisibleRow();
        const int end = first + m_grid.GetRowsShown();
        if (step.scrollTo >= 0) {
            EXPECT_EQ(first, step.scrollTo);
        }
        ASSERT_FALSE(m_grid.requests.empty());
        for (int r = first; r < end - 1; ++r)
            EXPECT_TRUE(m_grid.Model().IsCached(r)) << r;
        for (const auto& [from, count] : m_grid.requests) {
            EXPECT_GE(from, first);
            EXPECT_LE(from + count, end);
        }
    }
    // A scroll by a row asks the row that came into view, not a screen.
    m_grid.requests.clear();
    m_grid.verticalScrollBar()->setValue(m_grid.verticalScrollBar()->value() + 1);
    m_grid.viewport()->repaint();
    int asked = 0;
    for (const auto& request : m_grid.requests)
        asked += request.second;
    EXPECT_GE(asked, 1);
    EXPECT_LE(asked, 2);
}

TEST_F(GridControlTest, TitlesSetUpTogetherReachTheHeaderInOneNotice)
{
    QObject context;
    std::vector<std::pair<int, int>> notices;
    QObject::connect(&m_grid.Model(), &QAbstractItemModel::headerDataChanged, &context,
                     [&](Qt::Orientation, int first, int last) { notices.push_back({first, last}); });
    {
        GridColumnSetUp outer(m_grid);
        {
            GridColumnSetUp inner(m_grid);
            m_grid.SetHeaderText(2, QStringLiteral("Phone"));
        }
        m_grid.SetHeaderText(0, QStringLiteral("Name"));
        EXPECT_TRUE(notices.empty());
        EXPECT_EQ(m_grid.GetHeaderText(2), "Phone");
    }
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_EQ(notices[0], std::make_pair(0, 2));
    // Outside a set-up a title is told at once.
    m_grid.SetHeaderText(1, QStringLiteral("Fax"));
    ASSERT_EQ(notices.size(), 2u);
    EXPECT_EQ(notices[1], std::make_pair(1, 1));
}

// A set-up and a show lay the view out once, at their end: the view must
// then look as a fresh layout makes it, or the headers, the viewport and the
// scroll bar keep the shape they had before the fonts and columns changed.
TEST(GridControlLayoutTest, ASetUpOrAShowLeavesTheViewLaidOut)
{
    struct Geometry {
        QRect viewport, columnHeader;
        int rowHeaderWidth;
        int scrollMax;
        bool operator==(const Geometry&) const = default;
    };
    const auto take = [](CountingGrid& grid) {
        return Geometry{grid.viewport()->geometry(), grid.horizontalHeader()->geometry(), grid.RowHeaderWidth(),
                        grid.verticalScrollBar()->maximum()};
    };
    const auto setUp = [](CountingGrid& grid) {
        GridColumnSetUp setUp(grid);
        QFont font = grid.font();
        font.setPointSize(font.pointSize() + 9);
        grid.SetCellFont(font);
        grid.SetHeaderFont(font);
        grid.SetColumnCount(5);
        for (int c = 0; c < 5; ++c) {
            grid.SetColumnWidth(c, 4 + c);
            grid.SetHeaderText(c, QStringLiteral("Title %1").arg(c));
        }
        grid.SetRowHeaderWidth(6);
    };
    const struct {
        const char* what;
        bool bShowFirst;
    } cases[] = {{"a shown grid set up", true}, {"a grid set up, then shown", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CountingGrid grid;
        grid.SetColumnCount(2);
        grid.SetRowCount(100000);
        grid.resize(400, 300);
        if (c.bShowFirst)
            grid.show();
        setUp(grid);
        grid.show();
        const Geometry held = take(grid);
        grid.LayOutNow();
        const Geometry fresh = take(grid);
        EXPECT_TRUE(held == fresh);
        // The row header is the viewport's left strip; the cells start beside it.
        EXPECT_EQ(grid.CellRect(0, 0).left(), held.rowHeaderWidth);
        EXPECT_EQ(held.viewport.left(), held.columnHeader.left());
        EXPECT_EQ(held.viewport.top(), held.columnHeader.bottom() + 1);
        EXPECT_GT(held.scrollMax, 0);
    }
}

TEST_F(GridControlTest, AnEditedRowOutlivesTheCache)
{
    (void)Cell(0, 10);
    ASSERT_TRUE(m_grid.Model().setData(m_grid.Model().index(10, 0), QStringLiteral("typed"), Qt::EditRole));
    EXPECT_TRUE(m_grid.IsCellEdited(0, 10));
    EXPECT_FALSE(m_grid.IsCellEdited(1, 10));
    for (int r = 20000; r < 90000; r += 100)
        (void)Cell(0, r);
    m_grid.ReloadRows();
    EXPECT_EQ(m_grid.GetCellTextAt(0, 10), "typed");
    m_grid.ClearRowEdits(10);
    m_grid.ReloadRows();
    EXPECT_EQ(Cell(0, 10), "r10c0");
}

TEST_F(GridControlTest, TheSelectionIsReadAsBlocks)
{
    m_grid.SelectBlock({0, 0, 2, 99999}, GridControl::SelectMode::Replace);
    m_grid.SelectBlock({1, 5, 1, 7}, GridControl::SelectMode::Add);
    // A few rectangles covering the 300,000 cells once (the selection model
    // splits overlaps), never one entry per cell.
    const std::vector<GridBlock> blocks = m_grid.GetSelectionBlocks();
    EXPECT_LE(blocks.size(), 5u);
    std::int64_t cells = 0;
    for (const GridBlock& b : blocks)
        cells += std::int64_t(b.lastCol - b.firstCol + 1) * (b.lastRow - b.firstRow + 1);
    EXPECT_EQ(cells, 300000);
    m_grid.ClearGridSelection();
    ASSERT_TRUE(m_grid.SetActiveCell(2, 40));
    EXPECT_EQ(m_grid.GetSelectionBlocks(), (std::vector<GridBlock>{{2, 40, 2, 40}}));
}

TEST_F(GridControlTest, ARefusedRowKeepsTheCurrentCellAndSelection)
{
    ShowActive(&m_grid);
    ASSERT_TRUE(m_grid.SetActiveCell(0, 3));
    m_grid.SelectBlock({0, 3, 0, 3}, GridControl::SelectMode::Replace);
    m_grid.allowLeave = false;
    EXPECT_FALSE(m_grid.SetActiveCell(0, 4));
    SendKey(&m_grid, Qt::Key_Down);
    SendKey(&m_grid, Qt::Key_PageDown);
    int col = -1;
    int row = -1;
    m_grid.GetActiveCell(col, row);
    EXPECT_EQ(row, 3);
    EXPECT_EQ(m_grid.GetSelectionBlocks(), (std::vector<GridBlock>{{0, 3, 0, 3}}));
    // Moving within the row is not leaving it.
    SendKey(&m_grid, Qt::Key_Right);
    m_grid.GetActiveCell(col, row);
    EXPECT_EQ(col, 1);
    m_grid.allowLeave = true;
    SendKey(&m_grid, Qt::Key_Down);
    m_grid.GetActiveCell(col, row);
    EXPECT_EQ(row, 4);
}

TEST_F(GridControlTest, NumbersReadBackFromTextAndBlanks)
{
    m_grid.SetColumnCellType(1, TypeOf(GridCellKind::Number));
    (void)Cell(1, 0);
    m_grid.SetCellText(1, 0, QStringLiteral("1234.5"));
    EXPECT_EQ(m_grid.GetCellFloat(1, 0), 1234.5);
    m_grid.SetCellBlank(1, 0);
    EXPECT_FALSE(m_grid.GetCellFloat(1, 0));
    EXPECT_FALSE(m_grid.GetCellLong(1, 0));
}

TEST_F(GridControlTest, TheRowHeaderKeepsItsWidthAndItsClicks)
{
    // Without a width set the header has one of its own; once set in
    // characters it stays that wide after the view lays itself out again,
    // and a click on it selects its row.
    m_grid.show();
    EXPECT_GT(m_grid.RowHeaderWidth(), 0);
    m_grid.SetRowHeaderWidth(3);
    const int fixed = m_grid.RowHeaderWidth();
    m_grid.SetRowCount(200000);
    m_grid.resize(500, 320);
    QApplication::processEvents();
    EXPECT_EQ(m_grid.RowHeaderWidth(), fixed);
    EXPECT_EQ(m_grid.CellRect(0, 0).left(), fixed);
    const QPoint onHeader(fixed / 2, m_grid.rowHeight(0) * 2 + 1);
    SendMouse(m_grid.viewport(), QEvent::MouseButtonPress, onHeader);
    SendMouse(m_grid.viewport(), QEvent::MouseButtonRelease, onHeader);
    EXPECT_EQ(m_grid.GetSelectionBlocks(), (std::vector<GridBlock>{{0, 2, 2, 2}}));
    int col = -1;
    int row = -1;
    m_grid.GetActiveCell(col, row);
    EXPECT_EQ(row, 2);
}

// The column header measures one titled section, not every one: its height
// must still be what the stock header finds by measuring them all, with or
// without titles and in another font, and the view lays out under it.
TEST_F(GridControlTest, TheColumnHeaderIsAsHighAsTheStockOne)
{
    QHeaderView stock(Qt::Horizontal);
    stock.setModel(&m_grid.Model());
    struct Case {
        const char* what;
        std::vector<QString> titles;
        int points;
    };
    const Case cases[] = {
        {"no titles", {QString(), QString(), QString()}, 0},
        {"titles", {QStringLiteral("Name"), QStringLiteral("City"), QStringLiteral("Zip")}, 0},
        {"the first untitled", {QString(), QStringLiteral("City"), QString()}, 0},
        {"a large header font", {QStringLiteral("Name"), QString(), QStringLiteral("Zip")}, 28},
        {"a small header font", {QStringLiteral("Name"), QStringLiteral("City"), QString()}, 6},
    };
    m_grid.show();
    for (const Case& c : cases) {
        QFont font = m_grid.font();
        if (c.points > 0)
            font.setPointSize(c.points);
        m_grid.SetHeaderFont(font);
        stock.setFont(font);
        for (int col = 0; col < 3; ++col)
            m_grid.SetHeaderText(col, c.titles[static_cast<std::size_t>(col)]);
        QApplication::processEvents();
        EXPECT_EQ(m_grid.horizontalHeader()->sizeHint().height(), stock.sizeHint().height()) << c.what;
        EXPECT_EQ(m_grid.viewport()->y(), m_grid.horizontalHeader()->y() + m_grid.horizontalHeader()->height()) << c.what;
        EXPECT_EQ(m_grid.horizontalHeader()->height(), stock.sizeHint().height()) << c.what;
    }
    EXPECT_TRUE(m_grid.horizontalHeader()->sectionsClickable());
}

// Grids made one after another share what their headers measured: a grid
// in another style, and a grid in a font measured before under another
// title, must still be as high as the stock header in the same style, font
// and title.
TEST_F(GridControlTest, AHeaderIsAsHighAsTheStockOneInEveryGridAndStyle)
{
    std::unique_ptr<QStyle> windows(QStyleFactory::create(QStringLiteral("Windows")));
    ASSERT_NE(windows, nullptr);
    struct Case {
        const char* what;
        QStyle* style;
        int points;
        QString title;
    };
    const Case cases[] = {
        {"the application's style", nullptr, 0, QStringLiteral("Name")},
        {"another style", windows.get(), 0, QStringLiteral("Name")},
        {"a large font", nullptr, 30, QStringLiteral("Name")},
        {"the large font again, another title", nullptr, 30, QStringLiteral("Qy")},
        {"the large font in another style", windows.get(), 30, QStringLiteral("Qy")},
    };
    for (const Case& c : cases) {
        GridControl grid;
        grid.SetColumnCount(2);
        QHeaderView stock(Qt::Horizontal);
        stock.setModel(&grid.Model());
        if (c.style) {
            grid.horizontalHeader()->setStyle(c.style);
            stock.setStyle(c.style);
        }
        QFont font = grid.font();
        if (c.points > 0)
            font.setPointSize(c.points);
        grid.SetHeaderFont(font);
        stock.setFont(font);
        grid.SetHeaderText(0, c.title);
        EXPECT_EQ(grid.horizontalHeader()->sizeHint().height(), stock.sizeHint().height()) << c.what;
    }
}

TEST_F(GridControlTest, AJumpFarAwayShowsTheTargetAndKeepsTheViewPainting)
{
    m_grid.show();
    QApplication::processEvents();
    const int rows[] = {70000, 70001, 12, 99999, 0};
    for (int row : rows) {
        SCOPED_TRACE(row);
        ASSERT_TRUE(m_grid.SetActiveCell(1, row));
        const int first = m_grid.GetFirstVisibleRow();
        EXPECT_LE(first, row);
        EXPECT_LT(row, first + m_grid.GetRowsShown());
        EXPECT_TRUE(m_grid.viewport()->updatesEnabled());
        // The rows jumped and the header paints again.
        EXPECT_TRUE(m_grid.horizontalHeader()->updatesEnabled());
        int col = -1;
        int top = -1;
        ASSERT_TRUE(m_grid.CellAt(QPoint(m_grid.RowHeaderWidth() + 1, 0), col, top));
        EXPECT_EQ(top, first);
    }
}

TEST_F(GridControlTest, RowsComingToAnEmptyGridKeepItsColumnsAndReachEveryRow)
{
    // Rows arriving in a grid that has none, and more rows after them: the
    // columns keep their widths and titles, the scroll bar reaches every
    // row, and the last row is reached and filled.
    m_grid.show();
    m_grid.SetColumnWidth(1, 17);
    m_grid.SetHeaderText(2, QStringLiteral("Phone"));
    const int width = m_grid.columnWidth(1);
    const struct {
        int rows;
    } cases[] = {{0}, {150000}, {0}, {3}, {250000}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rows);
        m_grid.SetRowCount(c.rows);
        QApplication::processEvents();
        EXPECT_EQ(m_grid.GetRowCount(), c.rows);
        EXPECT_EQ(m_grid.verticalScrollBar()->maximum(),
                  std::max(0, c.rows - m_grid.viewport()->height() / m_grid.rowHeight(0)));
        EXPECT_EQ(m_grid.columnWidth(1), width);
        EXPECT_EQ(m_grid.GetHeaderText(2), "Phone");
        if (c.rows == 0)
            continue;
        ASSERT_TRUE(m_grid.SetActiveCell(2, c.rows - 1));
        EXPECT_EQ(Cell(2, c.rows - 1), QStringLiteral("r%1c2").arg(c.rows - 1));
        EXPECT_LE(m_grid.GetFirstVisibleRow(), c.rows - 1);
    }
}

// A source that fills nothing.
class EmptySourceGrid final : public GridControl {
public:
    int OnFillRows(int, int) override { return 0; }
};

TEST_F(GridControlTest, RowsCachedAfterAnotherGridsRowsWentStartBlank)
{
    {
        CountingGrid gone;
        gone.SetColumnCount(3);
        gone.SetRowCount(100);
        gone.resize(400, 300);
        gone.SetColumnCellType(0, TypeOf(GridCellKind::Edit));
        (void)gone.Model().data(gone.Model().index(0, 0), Qt::DisplayRole);
        ASSERT_TRUE(gone.Model().setData(gone.Model().index(1, 0), 12.5, Qt::EditRole));
        gone.SetCellPicture(2, 0, 7);
    }
    EmptySourceGrid grid;
    grid.SetColumnCount(3);
    grid.SetRowCount(100);
    grid.resize(400, 300);
    for (int row : {0, 1}) {
        for (int col = 0; col < 3; ++col) {
            SCOPED_TRACE(testing::Message() << "row " << row << ", column " << col);
            const QModelIndex index = grid.Model().index(row, col);
            EXPECT_TRUE(grid.Model().data(index, Qt::DisplayRole).toString().isEmpty());
            EXPECT_FALSE(grid.Model().Value(col, row).isValid());
            EXPECT_FALSE(grid.IsCellEdited(col, row));
            EXPECT_EQ(grid.Model().data(index, GridModel::kPictureRole).toUInt(), 0u);
        }
    }
}

TEST_F(GridControlTest, ATextCellReadsBackAsItsTextWhateverItsColumnBecomes)
{
    (void)Cell(1, 0);
    EXPECT_EQ(m_grid.Model().Value(1, 0), QVariant(QStringLiteral("r0c1")));
    m_grid.SetColumnCellType(1, TypeOf(GridCellKind::Number));
    EXPECT_EQ(Cell(1, 0), "r0c1");
    EXPECT_EQ(m_grid.GetCellTextAt(1, 0), "r0c1");
    m_grid.SetCellFloat(1, 0, 2.5);
    EXPECT_EQ(m_grid.GetCellFloat(1, 0), 2.5);
    m_grid.SetCellText(1, 0, QStringLiteral("7"));
    EXPECT_EQ(m_grid.Model().Value(1, 0), QVariant(QStringLiteral("7")));
    EXPECT_EQ(m_grid.GetCellLong(1, 0), 7);
}

namespace {

// Every cell of every row shows one text.
class OneTextGrid final : public GridControl {
public:
    explicit OneTextGrid(QString text) : m_text(std::move(text))
    {
        SetColumnCount(2);
        SetRowCount(50);
        resize(400, 300);
    }
    int OnFillRows(int first, int count) override
    {
        for (int r = first; r < first + count; ++r)
            for (int c = 0; c < GetColumnCount(); ++c)
                SetCellText(c, r, m_text);
        return count;
    }
    QString Shown(int col, int row) { return Model().data(Model().index(row, col), Qt::DisplayRole).toString(); }

private:
    QString m_text;
};

}  // namespace

TEST(GridCellPoolTest, TextsSetIntoTheCellsOfRowsGoneReadBackExactly)
{
    struct Case {
        const char* before;
        const char* after;
    };
    const Case cases[] = {
        {"a text of a good many characters", "short"},
        {"short", "a text longer than the one before"},
        {"same", "same"},
        {"text", ""},
        {"\xc3\xbcnic\xc3\xb6" "de \xf0\x9f\x98\x80", "plain"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.before);
        {
            OneTextGrid gone{QString::fromUtf8(c.before)};
            ASSERT_EQ(gone.Shown(1, 3), QString::fromUtf8(c.before));
        }
        OneTextGrid grid{QString::fromUtf8(c.after)};
        for (int row : {0, 3, 20})
            for (int col : {0, 1}) {
                EXPECT_EQ(grid.Shown(col, row), QString::fromUtf8(c.after)) << "row " << row << ", column " << col;
                EXPECT_EQ(grid.GetCellTextAt(col, row), QString::fromUtf8(c.after));
            }
    }
}

// A row's storage goes back to the pool with every cell blanked that was
// written in any way, in any column, while cells never written are not
// walked through: the next rows made on that storage start blank wherever
// the last grid wrote.
TEST(GridCellPoolTest, EveryCellWrittenInAnyColumnComesBackBlank)
{
    constexpr int kCols = 12;
    struct Case {
        const char* name;
        std::function<void(GridControl&, int col)> write;
    };
    const Case cases[] = {
        {"text", [](GridControl& g, int col) { g.SetCellText(col, 0, QStringLiteral("left behind")); }},
        {"whole number", [](GridControl& g, int col) { g.SetCellLong(col, 0, 42); }},
        {"number", [](GridControl& g, int col) { g.SetCellFloat(col, 0, 2.5); }},
        {"picture", [](GridControl& g, int col) { g.SetCellPicture(col, 0, 7); }},
        {"empty text", [](GridControl& g, int col) { g.SetCellText(col, 0, QString()); }},
        {"text blanked", [](GridControl& g, int col) {
             g.SetCellText(col, 0, QStringLiteral("gone"));
             g.SetCellBlank(col, 0);
         }},
        {"edited", [](GridControl& g, int col) {
             g.SetColumnCellType(col, TypeOf(GridCellKind::Edit));
             ASSERT_TRUE(g.Model().setData(g.Model().index(0, col), 12.5, Qt::EditRole));
             g.ClearRowEdits(0);   // the row may leave the cache
         }},
        {"number retyped", [](GridControl& g, int col) {
             g.SetCellFloat(col, 0, 3.25);
             g.SetColumnCellType(col, TypeOf(GridCellKind::Number));
         }},
    };
    for (const Case& c : cases) {
        for (int col : {0, 5, kCols - 1}) {
            SCOPED_TRACE(testing::Message() << c.name << " in column " << col);
            {
                EmptySourceGrid gone;
                gone.SetColumnCount(kCols);
                gone.SetRowCount(100);
                gone.resize(400, 300);
                (void)gone.Model().data(gone.Model().index(0, 0), Qt::DisplayRole);
                c.write(gone, col);
            }
            EmptySourceGrid grid;
            grid.SetColumnCount(kCols);
            grid.SetRowCount(100);
            grid.resize(400, 300);
            for (int row : {0, 1, 5})
                for (int at = 0; at < kCols; ++at) {
                    const QModelIndex index = grid.Model().index(row, at);
                    EXPECT_TRUE(grid.Model().data(index, Qt::DisplayRole).toString().isEmpty()) << row << "," << at;
                    EXPECT_FALSE(grid.Model().Value(at, row).isValid()) << row << "," << at;
                    EXPECT_FALSE(grid.IsCellEdited(at, row)) << row << "," << at;
                    EXPECT_EQ(grid.Model().data(index, GridModel::kPictureRole).toUInt(), 0u) << row << "," << at;
                }
        }
    }
}

// A cell set to an empty text holds a text value; a blank holds none,
// whatever the cell held before and whichever storage the row took.
TEST(GridCellPoolTest, AnEmptyTextAndABlankStayApart)
{
    struct Case {
        const char* name;
        std::function<void(GridControl&)> write;
        bool bTextValue;
    };
    const Case cases[] = {
        {"empty text", [](GridControl& g) { g.SetCellText(1, 0, QString()); }, true},
        {"blank", [](GridControl& g) { g.SetCellBlank(1, 0); }, false},
        {"text, then blank", [](GridControl& g) { g.SetCellText(1, 0, QStringLiteral("a")); g.SetCellBlank(1, 0); }, false},
        {"blank, then empty text", [](GridControl& g) { g.SetCellBlank(1, 0); g.SetCellText(1, 0, QString()); }, true},
        {"empty text, then blank", [](GridControl& g) { g.SetCellText(1, 0, QString()); g.SetCellBlank(1, 0); }, false},
        {"number, then empty text", [](GridControl& g) { g.SetCellFloat(1, 0, 1.5); g.SetCellText(1, 0, QString()); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (int pass = 0; pass < 2; ++pass) {   // on fresh storage, then on a row gone before
            EmptySourceGrid grid;
            grid.SetColumnCount(3);
            grid.SetRowCount(100);
            grid.resize(400, 300);
            (void)grid.Model().data(grid.Model().index(0, 0), Qt::DisplayRole);
            c.write(grid);
            const QVariant value = grid.Model().Value(1, 0);
            EXPECT_EQ(value.isValid(), c.bTextValue) << "pass " << pass;
            if (c.bTextValue) {
                EXPECT_EQ(value, QVariant(QString())) << "pass " << pass;
            }
            EXPECT_TRUE(grid.GetCellTextAt(1, 0).isEmpty());
            EXPECT_FALSE(grid.GetCellFloat(1, 0).has_value());
        }
    }
}
