// What the grid paints, read back through a paint device that records the
// texts drawn and where: every visible row's texts in their own cells from
// the row cache, nothing of the rows off the screen, long texts elided, the
// cache kept within its bound however far the grid scrolls; the grid as
// assistive technology reads it (QAccessible); the column header's gestures;
// right to left; one editor for every edit; texts on the screen drawn from
// their glyphs where the text engine would draw them.
#include "platform/grid/GridControl.h"
#include "platform/grid/GridModel.h"
#include "platform/grid/GridTextMetrics.h"
#include "support/GuiDriver.h"

#include <QAccessible>
#include <QApplication>
#include <QLineEdit>
#include <QPaintEngine>
#include <QPainter>
#include <QPicture>
#include <QScrollBar>

#include <gtest/gtest.h>

#include <cmath>

namespace {

// A device that keeps each text drawn on it and the point it was drawn at.
class TextRecorder final : public QPaintDevice {
public:
    // The point is the text's baseline start in device pixels. Paint() renders the viewport at its
    // origin, so the point can be compared directly with the rectangles CellRect gives.
    struct Drawn {
        QPoint at;
        QString text;
    };
    // The engine keeps a reference to this device and writes into its texts, so one recorder
    // gathers everything drawn on it. Use a fresh recorder for each pass to tell the passes apart.
    TextRecorder(int width, int height) : m_width(width), m_height(height), m_engine(*this) {}
    QPaintEngine* paintEngine() const override { return &m_engine; }
    std::vector<Drawn> texts;

protected:
    // QPainter and QWidget::render ask the device for its size and resolution here. The answers
    // must agree with each other, because fonts sized in points are scaled by the dots per inch.
    int metric(PaintDeviceMetric metric) const override
    {
        switch (metric) {
        case PdmWidth: return m_width;
        case PdmHeight: return m_height;
        // The width in millimetres at 96 dots per inch, 25.4 / 96 kept in whole numbers: 500
        // pixels give 127000 / 960 = 132.
        case PdmWidthMM: return m_width * 254 / 960;
        case PdmHeightMM: return m_height * 254 / 960;
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY: return 96;
        case PdmNumColors: return 0x7fffffff;
        case PdmDepth: return 32;
        case PdmDevicePixelRatio: return 1;
        // Qt divides this metric by the same scale to get the fractional pixel ratio, so that
        // ratio is 1 as well and the recorded points stay in logical pixels.
        case PdmDevicePixelRatioScaled: return static_cast<int>(QPaintDevice::devicePixelRatioFScale());
        default: return 0;
        }
    }

private:
    // Claiming all features makes QPainter hand over its state, the transform included, instead of
    // emulating what the engine lacks. The engine must therefore apply the transform itself.
    class Engine final : public QPaintEngine {
    public:
        explicit Engine(TextRecorder& device) : QPaintEngine(AllFeatures), m_device(device) {}
        // QPainter refuses to start on a device whose engine returns false here, and then nothing
        // would be recorded.
        bool begin(QPaintDevice*) override { return true; }
        bool end() override { return true; }
        // The state arrives with flags for what changed since the last call, so the transform is
        // read only when its flag is set and kept until the next change.
        void updateState(const QPaintEngineState& state) override
        {
            if (state.state() & DirtyTransform)
                m_transform = state.transform();
        }
        // Pixmaps, polygons and paths are swallowed: backgrounds, grid lines and other shapes
        // leave no trace, and only texts are counted.
        void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
        void drawPolygon(const QPointF*, int, PolygonDrawMode) override {}
        void drawPath(const QPainterPath&) override {}
        // The point comes in the painter's own coordinates. Without the mapping, a text drawn
        // under a translated painter would be recorded near the origin instead of in its cell.
        void drawTextItem(const QPointF& p, const QTextItem& item) override
        {
            m_device.texts.push_back({m_transform.map(p).toPoint(), item.text()});
        }
        Type type() const override { return User; }

    private:
        TextRecorder& m_device;
        QTransform m_transform;
    };
    int m_width, m_height;
    // Mutable because paintEngine() is const but must return a pointer through which the painter
    // changes the engine.
    mutable Engine m_engine;
};

// Rows of "r<row>c<col>", the third column's texts long.
class TextGrid final : public GridControl {
public:
    // Static, so that a test can work out the expected text without asking the grid. The column
    // comes first in the arguments but the row first in the text: Text(1, 4) is "r4c1".
    static QString Text(int col, int row)
    {
        return col == 2 ? QStringLiteral("a long text that no narrow column can hold, row %1").arg(row)
                        : QStringLiteral("r%1c%2").arg(row).arg(col);
    }
    int OnFillRows(int first, int count) override
    {
        // Counts rows asked for, not calls, so a difference of 1 means that a single row was read,
        // however the requests were divided.
        fills += count;
        for (int r = first; r < first + count; ++r)
            for (int c = 0; c < GetColumnCount(); ++c)
                SetCellText(c, r, Text(c, r));
        return count;
    }
    // The width is in characters, the unit of SetColumnWidth, and not in the pixels of
    // columnWidth().
    void OnColumnResized(int col, double chars) override { resized.push_back({col, chars}); }
    int fills = 0;
    std::vector<std::pair<int, double>> resized;
};

class GridPaintTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The columns must exist before the loop below sets the type, title and width of each.
        // Eight characters are too few for the third column's text, which forces it to be elided.
        m_grid.SetColumnCount(3);
        GridCellType edit;
        edit.kind = GridCellKind::Edit;
        for (int c = 0; c < 3; ++c) {
            m_grid.SetColumnCellType(c, edit);
            m_grid.SetHeaderText(c, QStringLiteral("Title %1").arg(c));
            m_grid.SetColumnWidth(c, 8);
        }
        m_grid.SetRowCount(10000000);
        m_grid.resize(500, 300);
        ShowActive(&m_grid);
    }
    std::vector<TextRecorder::Drawn> Paint()
    {
        // The viewport is rendered, not the whole grid, so the header widget's titles stay out of
        // the recording and the points share CellRect's coordinates.
        QWidget& view = *m_grid.viewport();
        TextRecorder device(view.width(), view.height());
        view.render(&device);
        return device.texts;
    }
    TextGrid m_grid;
};

}  // namespace

TEST_F(GridPaintTest, EachVisibleRowIsPaintedFromTheCacheInItsOwnCells)
{
    // The last position lies beyond the scroll bar's maximum, since a full screen has to fit below
    // the first row. The bar clamps it, which is why the test accepts a first row smaller than the
    // one asked for.
    const struct {
        const char* what;
        int first;
    } cases[] = {{"the top", 0}, {"the middle", 5000000}, {"the end", 9999999}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        m_grid.verticalScrollBar()->setValue(c.first);
        const std::vector<TextRecorder::Drawn> texts = Paint();
        const int first = m_grid.GetFirstVisibleRow();
        // The last row is inclusive and cut at the row count. With 14 rows shown from row 9999987
        // the sum is 10000001, cut to 10000000, so the last row is 9999999.
        const int last = std::min(m_grid.GetRowCount(), first + m_grid.GetRowsShown()) - 1;
        ASSERT_LE(first, c.first);
        ASSERT_GT(last, first);
        // Exactly the cells shown, each once, inside its own cell.
        int expected = 0;
        for (int row = first; row <= last; ++row) {
            ASSERT_TRUE(m_grid.Model().IsCached(row)) << row;
            for (int col = 0; col < 3; ++col) {
                const QRect cell = m_grid.CellRect(col, row);
                if (!m_grid.viewport()->rect().intersects(cell))
                    continue;
                ++expected;
                const QString text = TextGrid::Text(col, row);
                // A text matches whole or as a beginning followed by an ellipsis: "a long te…"
                // without its last character begins the full text. Eliding drops the row number,
                // so only the position inside the cell tells one row's long text from another's.
                const auto found = std::find_if(texts.begin(), texts.end(), [&](const TextRecorder::Drawn& d) {
                    return cell.contains(d.at) && (d.text == text || (d.text.endsWith(QChar(0x2026)) &&
                                                                      text.startsWith(d.text.chopped(1))));
                });
                EXPECT_NE(found, texts.end()) << "row " << row << ", column " << col;
            }
        }
        // Each expected cell has found a text of its own, so equal counts rule out second drawings
        // and texts of other rows.
        EXPECT_EQ(static_cast<int>(texts.size()), expected);
        // The long texts are cut to their column with an ellipsis.
        const QFontMetrics metrics(m_grid.font());
        for (const TextRecorder::Drawn& d : texts) {
            if (d.text.startsWith(QLatin1String("a long"))) {
                EXPECT_TRUE(d.text.endsWith(QChar(0x2026))) << d.text.toStdString();
                EXPECT_LE(metrics.horizontalAdvance(d.text), m_grid.columnWidth(2));
            }
        }
    }
}

TEST_F(GridPaintTest, TheRowCacheStaysWithinItsBoundWhereverTheGridGoes)
{
    const int bound = m_grid.Model().CacheBound();
    EXPECT_LE(bound, std::max(GridModel::kMinCachedRows, GridModel::kCachedScreens * m_grid.GetRowsShown()));
    // The steps lie far more than a screen apart, so each one lands on rows not read before and
    // the cache has to let old rows go. The last is 199 * 49999 = 9949801, still inside the grid.
    for (int step = 0; step < 200; ++step) {
        m_grid.verticalScrollBar()->setValue(step * 49999);
        (void)Paint();
        ASSERT_LE(m_grid.Model().CachedRows(), bound) << step;
        // The rows shown stay cached.
        EXPECT_TRUE(m_grid.Model().IsCached(m_grid.GetFirstVisibleRow()));
    }
    // Scrolling back by a row reads one row, not a screen.
    const int before = m_grid.fills;
    // All but one of the rows now shown were on the previous screen, so only the new top row
    // should be missing from the cache.
    m_grid.verticalScrollBar()->setValue(m_grid.GetFirstVisibleRow() - 1);
    (void)Paint();
    EXPECT_EQ(m_grid.fills - before, 1);
}

TEST_F(GridPaintTest, AssistiveTechnologyReadsTheGridAsATable)
{
    // Qt keeps and owns the interfaces it returns here, so the test must not delete them.
    QAccessibleInterface* table = QAccessible::queryAccessibleInterface(&m_grid);
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->role(), QAccessible::Table);
    QAccessibleTableInterface* cells = table->tableInterface();
    ASSERT_NE(cells, nullptr);
    EXPECT_EQ(cells->rowCount(), 10000000);
    EXPECT_EQ(cells->columnCount(), 3);
    EXPECT_EQ(cells->columnDescription(1), "Title 1");
    // QAccessible takes the row first and the column second, the reverse of the grid's own calls.
    // This row is far off the screen, so its text has to be read on request.
    QAccessibleInterface* cell = cells->cellAt(9999999, 1);
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->role(), QAccessible::Cell);
    EXPECT_EQ(cell->text(QAccessible::Name), "r9999999c1");
    ASSERT_NE(cell->tableCellInterface(), nullptr);
    EXPECT_EQ(cell->tableCellInterface()->rowIndex(), 9999999);
    const QList<QAccessibleInterface*> headers = cell->tableCellInterface()->columnHeaderCells();
    ASSERT_EQ(headers.size(), 1);
    EXPECT_EQ(headers[0]->text(QAccessible::Name), "Title 1");
    // Children are counted row by row, three to a row, and the column titles form the first row.
    // Cell (0, 1) would be child 4, and this one is 30000001.
    EXPECT_EQ(table->indexOfChild(cell), (9999999 + 1) * 3 + 1);

    // The current cell is the table's focus child and moves with the keys.
    ASSERT_TRUE(m_grid.SetActiveCell(0, 4));
    ASSERT_NE(table->focusChild(), nullptr);
    EXPECT_EQ(table->focusChild()->text(QAccessible::Name), "r4c0");
    SendKey(&m_grid, Qt::Key_Down);
    SendKey(&m_grid, Qt::Key_Right);
    QAccessibleInterface* focus = table->focusChild();
    ASSERT_NE(focus, nullptr);
    EXPECT_EQ(focus->text(QAccessible::Name), "r5c1");
    EXPECT_TRUE(focus->state().focused);
    EXPECT_TRUE(focus->tableCellInterface()->isSelected());
    // Rows going take their cells' interfaces with them.
    m_grid.SetRowCount(2);
    // Only the table's own interface is used from here on. The cell and focus pointers taken above
    // belong to rows that no longer exist and must not be touched.
    EXPECT_EQ(cells->rowCount(), 2);
    EXPECT_EQ(cells->cellAt(9999999, 1), nullptr);
}

TEST_F(GridPaintTest, TheColumnHeaderResizesMovesAndSelectsColumns)
{
    GridColumnHeader& header = *m_grid.horizontalHeader();
    const int y = header.height() / 2;
    // Dragging the first column's right edge makes it wider.
    const int edge = header.sectionViewportPosition(0) + header.sectionSize(0) - 1;
    const int width = m_grid.columnWidth(0);
    // The press is on the last pixel of the first section, because its position plus its size is
    // already the first pixel of the next one.
    SendMouse(&header, QEvent::MouseButtonPress, {edge, y});
    // A move is caused by no button, and the held left button goes in the second argument, which
    // is what makes this a drag and not a hover.
    QMouseEvent move(QEvent::MouseMove, QPointF(edge + 30, y), header.mapToGlobal(QPointF(edge + 30, y)),
                     Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&header, &move);
    SendMouse(&header, QEvent::MouseButtonRelease, {edge + 30, y});
    EXPECT_EQ(m_grid.columnWidth(0), width + 30);
    ASSERT_FALSE(m_grid.resized.empty());
    EXPECT_EQ(m_grid.resized.back().first, 0);
    // The handler must report the width that the grid itself now holds. Both are fractions of
    // characters, hence the tolerance.
    EXPECT_NEAR(m_grid.resized.back().second, m_grid.GetColumnWidth(0), 1e-9);

    // A press on a section selects its column.
    const int middle = header.sectionViewportPosition(1) + header.sectionSize(1) / 2;
    SendMouse(&header, QEvent::MouseButtonPress, {middle, y});
    SendMouse(&header, QEvent::MouseButtonRelease, {middle, y});
    // A block is first column, first row, last column, last row, so a whole column is one block
    // however many rows it has.
    EXPECT_EQ(m_grid.GetSelectionBlocks(), (std::vector<GridBlock>{{1, 0, 1, 9999999}}));

    // Dragging the third column onto the first moves it to the front.
    const int third = header.sectionViewportPosition(2) + header.sectionSize(2) / 2;
    // Two pixels into the section, so that the drop falls at the front. Positions are read again
    // after each gesture because the resize has shifted the later sections.
    const int first = header.sectionViewportPosition(0) + 2;
    SendMouse(&header, QEvent::MouseButtonPress, {third, y});
    QMouseEvent drag(QEvent::MouseMove, QPointF(first, y), header.mapToGlobal(QPointF(first, y)), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&header, &drag);
    SendMouse(&header, QEvent::MouseButtonRelease, {first, y});
    // Moving changes only the shown place. The column keeps its logical number, so cells, texts
    // and CellRect still know it as 2.
    EXPECT_EQ(m_grid.Columns().LogicalIndex(0), 2);
    EXPECT_EQ(header.logicalIndexAt(first), 2);
    int col = -1;
    int row = -1;
    ASSERT_TRUE(m_grid.CellAt(m_grid.CellRect(2, 0).center(), col, row));
    EXPECT_EQ(col, 2);
    EXPECT_LT(m_grid.CellRect(2, 0).left(), m_grid.CellRect(0, 0).left());

    // A double click is the owner's; the corner selects every cell.
    std::vector<int> doubled;
    QObject::connect(&header, &GridColumnHeader::sectionDoubleClicked, [&](int c) { doubled.push_back(c); });
    SendMouse(&header, QEvent::MouseButtonDblClick, {header.sectionViewportPosition(1) + 5, y});
    EXPECT_EQ(doubled, (std::vector<int>{1}));
    // Two pixels from the left is over the row header, before the first section. The press alone
    // selects, and the block is in logical columns, so the earlier move does not split it.
    SendMouse(&header, QEvent::MouseButtonPress, {2, y});
    EXPECT_EQ(m_grid.GetSelectionBlocks(), (std::vector<GridBlock>{{0, 0, 2, 9999999}}));
}

TEST_F(GridPaintTest, RightToLeftMirrorsTheCellsAndTheirPoints)
{
    m_grid.setLayoutDirection(Qt::RightToLeft);
    QApplication::processEvents();
    const QRect first = m_grid.CellRect(0, 0);
    const QRect second = m_grid.CellRect(1, 0);
    EXPECT_GT(first.left(), second.left());
    // QRect::right() is the last pixel inside, hence the 1 taken off. In a viewport 500 wide with
    // a 40-pixel row header, the first column ends at 459.
    EXPECT_EQ(first.right(), m_grid.viewport()->width() - 1 - m_grid.RowHeaderWidth());
    int col = -1;
    int row = -1;
    ASSERT_TRUE(m_grid.CellAt(second.center(), col, row));
    EXPECT_EQ(col, 1);
    // The keys follow the direction: Left goes to the next column.
    ASSERT_TRUE(m_grid.SetActiveCell(0, 0));
    SendKey(&m_grid, Qt::Key_Left);
    m_grid.GetActiveCell(col, row);
    EXPECT_EQ(col, 1);
    for (const TextRecorder::Drawn& d : Paint()) {
        if (d.text == "r0c1") {
            EXPECT_TRUE(second.contains(d.at));
        }
    }
}

TEST_F(GridPaintTest, EveryEditUsesTheOneEditorOverItsCell)
{
    // The editor is made by the first edit, so a grid that is only read has none.
    EXPECT_EQ(m_grid.findChildren<QLineEdit*>().size(), 0);
    ASSERT_TRUE(m_grid.SetActiveCell(1, 3));
    ASSERT_TRUE(m_grid.StartEditing());
    QLineEdit* editor = m_grid.Editor();
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->text(), "r3c1");
    // A widget's geometry is relative to its parent, so this holds only while the editor sits in
    // the viewport's coordinates.
    EXPECT_EQ(editor->geometry().topLeft(), m_grid.CellRect(1, 3).topLeft());
    editor->setText(QStringLiteral("typed"));
    // No widget is named here, so the key reaches the editor only if StartEditing has given it the
    // focus.
    SendKeyToFocus(Qt::Key_Return);
    EXPECT_FALSE(m_grid.IsEditing());
    EXPECT_TRUE(m_grid.IsCellEdited(1, 3));
    EXPECT_EQ(m_grid.GetCellTextAt(1, 3), "typed");
    // A second edit, elsewhere, in the same editor; Escape keeps the cell.
    ASSERT_TRUE(m_grid.SetActiveCell(0, 7));
    ASSERT_TRUE(m_grid.StartEditing());
    // The pointer stays good between edits: ending one puts the editor away without destroying it.
    EXPECT_EQ(m_grid.Editor(), editor);
    editor->setText(QStringLiteral("dropped"));
    SendKeyToFocus(Qt::Key_Escape);
    EXPECT_FALSE(m_grid.IsCellEdited(0, 7));
    EXPECT_EQ(m_grid.findChildren<QLineEdit*>().size(), 1);
}

namespace {

// The box of the dark pixels inside a rectangle of an image; empty when none.
QRect InkBox(const QImage& image, const QRect& area)
{
    // Starts null, and uniting a null rectangle with a pixel gives that pixel. Dark pixels at (3,
    // 4) and (6, 5) give a box from 3 to 6 across and 4 to 5 down. The area must lie inside the
    // image.
    QRect box;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (qGray(image.pixel(x, y)) < 128)
                box |= QRect(x, y, 1, 1);
    return box;
}

}  // namespace

TEST(GridTextMetricsTest, LatinTextsAreLaidOutFromTheirGlyphsOthersAreLeftToTheTextEngine)
{
    GridTextMetrics metrics;
    metrics.Set(QApplication::font());
    const QFontMetricsF exact(QApplication::font());
    const struct {
        const char* what;
        QString text;
        bool bGlyphs;
    } cases[] = {
        {"plain", QStringLiteral("Smith, John"), true},
        {"Latin-1 accents", QString::fromUtf8("Müller, Zoë"), true},
        {"empty", QString(), true},
        {"beyond Latin-1", QString::fromUtf8("Łódź"), false},
        {"a control character", QStringLiteral("a\tb"), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The list starts with a stray glyph to show that the call replaces what it is given: a
        // refusal has to empty it, and a success must leave exactly one glyph for each character.
        QList<quint32> glyphs{7};
        QList<QPointF> positions;
        qreal width = -1;
        ASSERT_EQ(metrics.LayOutGlyphs(c.text, glyphs, positions, width), c.bGlyphs);
        if (!c.bGlyphs) {
            EXPECT_TRUE(glyphs.isEmpty());
            continue;
        }
        ASSERT_EQ(glyphs.size(), c.text.size());
        ASSERT_EQ(positions.size(), c.text.size());
        for (qsizetype i = 1; i < positions.size(); ++i)
            EXPECT_GT(positions[i].x(), positions[i - 1].x());
        // The width the cells are measured by, which kerning alone moves.
        EXPECT_NEAR(width, exact.horizontalAdvance(c.text), 1.0 + c.text.size() / 4.0);
        // The cell's width is the laid-out width rounded up, so a text of 60.2 pixels takes 61 and
        // is not cut for a fraction.
        EXPECT_EQ(static_cast<int>(std::ceil(width)), metrics.Width(c.text));
    }
}

TEST(GridTextMetricsTest, EveryCharacterMeasuresAsTheFontMeasuresItAlone)
{
    // The widths a cell is elided and placed by: each Latin-1 character's
    // advance (the font's own glyphs and those it lacks alike), and any
    // other text, as the font measures them.
    const auto font = [](auto change) {
        QFont f = QApplication::font();
        change(f);
        return f;
    };
    const struct {
        const char* what;
        QFont font;
    } fonts[] = {
        {"the application's", QApplication::font()},
        {"bold", font([](QFont& f) { f.setBold(true); })},
        {"italic, larger", font([](QFont& f) { f.setItalic(true); f.setPointSize(f.pointSize() + 5); })},
        {"in pixels", font([](QFont& f) { f.setPixelSize(11); })},
        {"upper case", font([](QFont& f) { f.setCapitalization(QFont::AllUppercase); })},
        {"a family with few glyphs", QFont(QStringLiteral("Monospace"), 9)},
    };
    // The last text has a single character beyond Latin-1 between two plain ones, which is enough
    // to have the whole text measured by the font.
    const QString others[] = {QString::fromUtf8("Łódź"), QString::fromUtf8("Αθήνα"), QString::fromUtf8("Москва"),
                              QString::fromUtf8("東京都"), QString::fromUtf8("a\u20acb")};
    for (const auto& f : fonts) {
        SCOPED_TRACE(f.what);
        GridTextMetrics metrics;
        metrics.Set(f.font);
        const QFontMetricsF exact(f.font);
        for (int c = 32; c < 256; ++c) {
            SCOPED_TRACE(c);
            // Seven of them: an advance off by a little shows in the sum.
            const QString text(7, QChar(c));
            const qreal advance = exact.horizontalAdvance(QChar(c));
            // Rounding happens once, on the sum. An advance of 6.3 gives 44.1 and so 45, where
            // rounding each character up first would give 49.
            EXPECT_EQ(metrics.Width(text), static_cast<int>(std::ceil(7 * advance)));
            QList<quint32> glyphs;
            QList<QPointF> positions;
            qreal width = 0;
            // Some characters in the range, such as the control characters, may be refused; their
            // width is then checked through Width alone.
            if (metrics.LayOutGlyphs(text, glyphs, positions, width)) {
                EXPECT_EQ(width, 7 * advance);
                // The seventh glyph starts after six advances, so an error in one step would show
                // six times over here.
                EXPECT_EQ(positions.last().x(), 6 * advance);
            }
        }
        // A second grid on the font, after the first measured what it lacks.
        GridTextMetrics second;
        second.Set(f.font);
        // Each character is measured alone and the four are added, with no kerning between them,
        // as Width does for Latin-1 texts.
        const qreal mixed = exact.horizontalAdvance(QChar(u'x')) + exact.horizontalAdvance(QChar(0x85)) +
                            exact.horizontalAdvance(QChar(u'y')) + exact.horizontalAdvance(QChar(0xe9));
        EXPECT_EQ(second.Width(QStringLiteral("x\u0085y\u00e9")), static_cast<int>(std::ceil(mixed)));
        const QFontMetrics rounded(f.font);
        for (const QString& text : others)
            EXPECT_EQ(metrics.Width(text), rounded.horizontalAdvance(text)) << text.toStdString();
    }
}

TEST_F(GridPaintTest, OnTheScreenTextsDrawnFromGlyphsLandWhereTheTextEngineDrawsThem)
{
    // The screen's raster engine takes the glyphs; a picture records texts,
    // which its replay draws through the text engine.
    QWidget& view = *m_grid.viewport();
    // Both images have the same size, format and white ground, so their ink can be compared pixel
    // for pixel.
    QImage glyphs(view.size(), QImage::Format_RGB32);
    glyphs.fill(Qt::white);
    view.render(&glyphs);
    QPicture picture;
    view.render(&picture);
    QImage engine(view.size(), QImage::Format_RGB32);
    engine.fill(Qt::white);
    {
        // The painter lives in its own block so that it has finished before the image is read.
        QPainter painter(&engine);
        picture.play(&painter);
    }
    const int first = m_grid.GetFirstVisibleRow();
    int inked = 0;
    for (int row = first; row < first + m_grid.GetRowsShown(); ++row) {
        for (int col = 0; col < 3; ++col) {
            SCOPED_TRACE(testing::Message() << "row " << row << ", column " << col);
            // Inside the cell's grid lines.
            const QRect cell = m_grid.CellRect(col, row).adjusted(1, 1, -2, -2) & view.rect();
            if (cell.isEmpty())
                continue;
            const QRect a = InkBox(glyphs, cell);
            const QRect b = InkBox(engine, cell);
            // The text engine's drawing is the reference and is checked first. An empty box would
            // make the comparisons below meaningless, so either one ends the test.
            ASSERT_FALSE(b.isEmpty());
            ASSERT_FALSE(a.isEmpty());
            ++inked;
            EXPECT_LE(std::abs(a.left() - b.left()), 1);
            EXPECT_LE(std::abs(a.top() - b.top()), 1);
            EXPECT_LE(std::abs(a.bottom() - b.bottom()), 1);
            // The right edge gets more room because glyphs are placed by their plain advances, and
            // kerning differences add up along the text.
            EXPECT_LE(std::abs(a.right() - b.right()), 3);
        }
    }
    // Cells outside the viewport are skipped, so this makes sure that enough were really compared.
    EXPECT_GT(inked, 10);
}
