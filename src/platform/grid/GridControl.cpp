/*
 * Shows the model's rows, tracks the current cell and the selection, and runs the cell editor. Key
 * and mouse moves of the current cell go through MoveCurrent, which asks before a row is left,
 * settles the editor, applies the selection and scrolls. Rows scroll by whole rows from
 * m_firstRow, columns by pixels from the horizontal bar. Positions are worked out left to right
 * and mirrored at the end by Placed or LogicalX. Columns are named by logical index throughout;
 * visual indexes serve painting, key moves and column ranges. Layout requests can be held and are
 * then answered once at the last release.
 */
#include "platform/grid/GridControl.h"

#include "platform/grid/GridAccessible.h"
#include "platform/grid/GridColumnHeader.h"
#include "platform/grid/GridModel.h"
#include "util/NumberFormat.h"

#include <QAccessible>
#include <QApplication>
#include <QDoubleValidator>
#include <QGlyphRun>
#include <QIntValidator>
#include <QKeyEvent>
#include <QLineEdit>
#include <QLocale>
#include <QMouseEvent>
#include <QPaintEngine>
#include <QPainter>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionFocusRect>
#include <QStyleOptionHeader>

#include <algorithm>
#include <cmath>

namespace {

// Stored column widths include this margin, so the conversions between characters and pixels add
// it and take it off again; half of it is left free on each side of a cell's text.
constexpr int kCellMargin = 6;      // pixels beside the characters of a column
constexpr int kTextPadding = kCellMargin / 2;
constexpr int kRowPadding = 4;      // pixels above and below a line of the cell font
constexpr int kColumnScrollStep = 20;

}  // namespace

// The row height and row header width must be set before updateGeometries at the end, which works
// out the scroll ranges from them.
GridControl::GridControl(QWidget* parent)
    : GridScrollFrame(parent), m_model(new GridModel(*this)), m_header(new GridColumnHeader(*this))
{
    // The frame gives the focus policy and the viewport's base background.
    GridAccessible::Install();
    setAttribute(Qt::WA_InputMethodEnabled);
    // Qt then does not erase before a paint event; PaintBody must therefore fill the whole area
    // itself, as it does first.
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    // The vertical bar counts rows, not pixels, so one step is one row.
    verticalScrollBar()->setSingleStep(1);
    m_metrics.Set(font());
    m_headerFont = font();
    m_rowHeight = m_metrics.Height() + kRowPadding;
    m_rowHeaderWidth = style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, this) * 2 + m_metrics.AverageCharWidth();
    updateGeometries();
}

GridControl::~GridControl()
{
    // The editor's focus-out must not reach a control half destroyed.
    if (m_editor)
        m_editor->removeEventFilter(this);
}

QAbstractItemModel* GridControl::model() const { return m_model; }

int GridControl::CharWidth() const { return m_metrics.AverageCharWidth(); }

// Row -1 stands for the current row in the cell calls. With no current row the result is -1 again,
// and that is what the model is given.
int GridControl::ResolveRow(int row) const { return row == -1 ? m_currentRow : row; }

int GridControl::BodyHeight() const { return viewport()->height(); }

int GridControl::BodyWidth() const { return std::max(0, viewport()->width() - m_rowHeaderWidth); }

// Must not make the bar just by asking for it. Until the columns have exceeded the body once,
// there is none and the offset is 0.
int GridControl::HorizontalOffset() const
{
    const QScrollBar* cols = HorizontalBarIfMade();
    return cols ? cols->value() : 0;
}

// Mirrors a single pixel and is its own inverse, so it serves both for reading mouse positions and
// for placing lines.
int GridControl::LogicalX(int x) const { return isRightToLeft() ? viewport()->width() - 1 - x : x; }

// Mirrors a rectangle by its left edge and width. In a viewport 300 wide, a left of 40 and a width
// of 60 become a left of 200 with the same width.
QRect GridControl::Placed(const QRect& logical) const
{
    if (!isRightToLeft())
        return logical;
    return QRect(viewport()->width() - logical.left() - logical.width(), logical.top(), logical.width(), logical.height());
}

// --- Layout ---------------------------------------------------------------------------

void GridControl::ReleaseLayout()
{
    // Only the release that ends the outermost hold lays out, and only if something asked for it
    // meanwhile. A release without a hold does nothing.
    if (m_layoutHolds == 0 || --m_layoutHolds > 0 || !m_layoutPending)
        return;
    m_layoutPending = false;
    updateGeometries();
}

void GridControl::updateGeometries()
{
    // During a hold the request is only noted, so many font, column and row changes end in a
    // single layout.
    if (m_layoutHolds > 0) {
        m_layoutPending = true;
        return;
    }
    const int headerHeight = m_header->sizeHint().height();
    setViewportMargins(0, headerHeight, 0, 0);   // lays out only when they change
    // Read after the margins are set, because the header must sit directly above the place the
    // viewport has then.
    const QRect body = viewport()->geometry();
    m_header->setGeometry(body.left(), body.top() - headerHeight, body.width(), headerHeight);
    UpdateScrollBars();
    UpdateEditorGeometry();
}

// Gives the bars their ranges from the row count, the column widths and the body size, then takes
// the first row from the bar. It has to run after any change of these, or the bars could scroll
// past the content.
void GridControl::UpdateScrollBars()
{
    const int maxFirst = GridGeometry::MaxFirstRow(GetRowCount(), BodyHeight(), m_rowHeight);
    if (m_layoutHolds > 0) {
        // The bars are set once, at the release: every range a bar takes
        // lays out the frame's children again. Meanwhile the first row
        // stays among the rows.
        m_layoutPending = true;
        m_firstRow = std::min(m_firstRow, maxFirst);
        return;
    }
    QScrollBar& rows = *verticalScrollBar();
    const int full = GridGeometry::RowsFullyShown(BodyHeight(), m_rowHeight);
    rows.setPageStep(full);
    rows.setRange(0, maxFirst);
    // The horizontal bar is made when the columns first exceed the body.
    const int maxOffset = std::max(0, m_columns.TotalWidth() - BodyWidth());
    // Once made, the bar is kept up to date even when the columns fit again. Its range then
    // shrinks to 0, which also brings the offset back to 0.
    if (maxOffset > 0 || HorizontalBarIfMade()) {
        QScrollBar& cols = *horizontalScrollBar();
        cols.setSingleStep(kColumnScrollStep);
        cols.setPageStep(std::max(1, BodyWidth()));
        cols.setRange(0, maxOffset);
    }
    // A smaller range may have pulled the bar's value down, so the first row is taken from the bar
    // and not kept from before.
    m_firstRow = rows.value();
}

void GridControl::resizeEvent(QResizeEvent* event)
{
    GridScrollFrame::resizeEvent(event);
    updateGeometries();
}

// The deltas are not used: the new positions are read from the bars and everything is repainted.
// The editor is a widget of its own and has to be moved along with its cell.
void GridControl::scrollContentsBy(int, int)
{
    m_firstRow = verticalScrollBar()->value();
    UpdateEditorGeometry();
    viewport()->update();
    m_header->update();
}

void GridControl::changeEvent(QEvent* event)
{
    GridScrollFrame::changeEvent(event);
    switch (event->type()) {
    case QEvent::FontChange:
        m_metrics.Set(font());
        // The row height follows the font only until SetRowHeight has fixed it.
        if (!m_rowHeightSet)
            m_rowHeight = m_metrics.Height() + kRowPadding;
        updateGeometries();
        viewport()->update();
        break;
    case QEvent::StyleChange:
    case QEvent::LayoutDirectionChange:
        // A new style makes every shared header measurement void; a new direction only asks this
        // header to look its height up again.
        if (event->type() == QEvent::StyleChange)
            m_header->StyleChanged();
        else
            m_header->InvalidateHint();
        updateGeometries();
        viewport()->update();
        m_header->update();
        break;
    default: break;
    }
}

// --- Shape ----------------------------------------------------------------------------

void GridControl::SetColumnCount(int cols)
{
    // The editor goes first and its text is dropped, because the cell it belongs to may not exist
    // after the model changes.
    CloseEditor(false);
    m_model->SetColumnCount(cols);
    // The count is read back from the model, so layout and model agree whatever was asked for.
    // Each column starts at ten average characters plus the margin: 76 pixels for characters 7
    // wide.
    m_columns.Reset(GetColumnCount(), kCellMargin + 10 * CharWidth());
    m_selection.Clear();
    m_currentCol = m_currentRow = -1;
    m_anchorCol = m_anchorRow = -1;
    ColumnsChanged();
}

int GridControl::GetColumnCount() const { return m_model->columnCount(); }

// The model and the layout must lose the same logical column, and both renumber the later ones, so
// the two calls belong together. The selection is dropped because its blocks carry the old column
// numbers.
void GridControl::DeleteColumn(int col)
{
    if (col < 0 || col >= GetColumnCount())
        return;
    CloseEditor(false);
    m_model->RemoveColumn(col);
    m_columns.Remove(col);
    m_selection.Clear();
    // The current index stays if it is still in range, so the column that moved into the gap
    // becomes current. After the last of 5 columns is removed, index 4 becomes 3.
    if (m_currentCol >= GetColumnCount())
        m_currentCol = GetColumnCount() - 1;
    // With no column left the row goes as well, so that there is either a whole current cell or
    // none.
    if (m_currentCol < 0)
        m_currentRow = -1;
    ColumnsChanged();
}

// The common end of changes to the number of columns. The kept header height is dropped before the
// layout, which asks for it, and the selection notice comes last, when sizes and accessibility
// already match the new columns.
void GridControl::ColumnsChanged()
{
    m_header->InvalidateHint();
    GridAccessible::Reset(*this);
    updateGeometries();
    viewport()->update();
    m_header->update();
    SelectionChanged();
}

// Negative counts are taken as 0, and an unchanged count returns without any notice. The editor is
// closed, and its text dropped, only if its own row goes.
void GridControl::SetRowCount(int rows)
{
    rows = std::max(rows, 0);
    if (rows == GetRowCount())
        return;
    if (m_editing && m_editRow >= rows)
        CloseEditor(false);
    m_model->SetRowCount(rows);
    m_selection.ClipTo(GetColumnCount(), rows);
    // A current row that went moves to the last row left.
    if (m_currentRow >= rows) {
        // From 10 rows to 4, a current row 7 becomes 3. From any number to 0 it becomes -1, and
        // the column is cleared too. OnLeaveRow is not asked here.
        m_currentRow = rows - 1;
        if (m_currentRow < 0)
            m_currentCol = -1;
    }
    // The anchor is pulled in too, so a later Shift selection cannot start at a row that is gone.
    m_anchorRow = std::min(m_anchorRow, rows - 1);
    GridAccessible::Reset(*this);
    UpdateScrollBars();
    viewport()->update();
    SelectionChanged();
}

int GridControl::GetRowCount() const { return m_model->rowCount(); }

int GridControl::GetRowsShown() const { return GridGeometry::RowsShown(BodyHeight(), m_rowHeight); }

void GridControl::SetColumnCellType(int col, const GridCellType& type)
{
    m_model->SetCellType(col, type);
    viewport()->update();
}

const GridCellType& GridControl::GetColumnCellType(int col) const { return m_model->CellType(col); }
void GridControl::SetHeaderText(int col, const QString& title) { m_model->SetHeaderText(col, title); }
QString GridControl::GetHeaderText(int col) const { return m_model->HeaderText(col); }

// The header height depends on the first title and the header font, so either change has to run
// the layout again and not just repaint the strip.
void GridControl::HeaderChanged()
{
    m_header->InvalidateHint();
    updateGeometries();
    m_header->update();
}

void GridControl::SetColumnWidth(int col, double chars)
{
    if (col < 0 || col >= GetColumnCount())
        return;
    // The product is rounded before the margin is added: 12.5 characters of 7 pixels are 87.5,
    // rounded to 88, and 94 with the margin. GetColumnWidth then answers 88 / 7, about 12.57, so a
    // width need not come back exactly as set.
    m_columns.SetWidth(col, static_cast<int>(std::lround(chars * CharWidth())) + kCellMargin);
    UpdateScrollBars();
    UpdateEditorGeometry();
    viewport()->update();
    m_header->update();
}

double GridControl::GetColumnWidth(int col) const
{
    const int pixels = m_columns.Width(col) - kCellMargin;
    // A column no wider than its margin has no room for characters and counts as 0, never as a
    // negative width.
    return pixels <= 0 ? 0.0 : static_cast<double>(pixels) / CharWidth();
}

void GridControl::SetRowHeaderWidth(double chars)
{
    m_rowHeaderWidth = static_cast<int>(std::lround(chars * CharWidth())) + kCellMargin;
    UpdateScrollBars();
    UpdateEditorGeometry();
    viewport()->update();
    m_header->update();
}

void GridControl::SetRowHeight(int pixels)
{
    // Never below 1, since the row height is used to work out how many rows fit. From here on font
    // changes leave the height alone.
    m_rowHeight = std::max(1, pixels);
    m_rowHeightSet = true;
    UpdateScrollBars();
    UpdateEditorGeometry();
    viewport()->update();
}

// Gives an empty rectangle for a cell outside the grid. Other cells get a rectangle even when
// scrolled out of view, which lets the editor follow its cell off the screen.
QRect GridControl::CellRect(int col, int row) const
{
    if (col < 0 || col >= GetColumnCount() || row < 0 || row >= GetRowCount())
        return {};
    const std::int64_t top = GridGeometry::RowTop(row, m_firstRow, m_rowHeight);
    // A row far off the screen lies just beyond it.
    const int y = static_cast<int>(std::clamp<std::int64_t>(top, -m_rowHeight - 1, BodyHeight() + 1));
    const int x = m_rowHeaderWidth + m_columns.Left(col) - HorizontalOffset();
    return Placed(QRect(x, y, m_columns.Width(col), m_rowHeight));
}

// Sets both indexes or neither: on false they are both -1. The row header counts as no cell, so
// callers that care for it must test for it themselves, as mousePressEvent does.
bool GridControl::CellAt(const QPoint& point, int& col, int& row) const
{
    col = row = -1;
    const int x = LogicalX(point.x());
    if (x < m_rowHeaderWidth)
        return false;
    row = GridGeometry::RowAtY(point.y(), m_firstRow, GetRowCount(), BodyHeight(), m_rowHeight);
    col = m_columns.LogicalAt(x - m_rowHeaderWidth + HorizontalOffset());
    if (row < 0 || col < 0) {
        col = row = -1;
        return false;
    }
    return true;
}

// --- Cells -----------------------------------------------------------------------------

void GridControl::SetCellText(int col, int row, const QString& text) { m_model->SetText(col, ResolveRow(row), text); }

// A blank cell and a cell holding an empty text both read as an empty string here; GetCellFloat
// also gives no value for a blank one.
QString GridControl::GetCellTextAt(int col, int row) const
{
    const QVariant v = m_model->Value(col, ResolveRow(row));
    return v.isValid() ? v.toString() : QString();
}

void GridControl::SetCellLong(int col, int row, std::int32_t value) { m_model->SetValue(col, ResolveRow(row), value); }

// Goes through GetCellFloat, so it also reads numbers held as text, and rounds to the nearest
// whole number with halves away from zero: 2.5 gives 3 and -2.5 gives -3.
std::optional<std::int32_t> GridControl::GetCellLong(int col, int row) const
{
    const std::optional<double> value = GetCellFloat(col, row);
    if (!value)
        return std::nullopt;
    return static_cast<std::int32_t>(std::llround(*value));
}

void GridControl::SetCellFloat(int col, int row, double value) { m_model->SetValue(col, ResolveRow(row), value); }

std::optional<double> GridControl::GetCellFloat(int col, int row) const
{
    // A cell holds the number the user typed, or the text it was filled with.
    const QVariant v = m_model->Value(col, ResolveRow(row));
    if (!v.isValid())
        return std::nullopt;
    if (v.typeId() != QMetaType::QString)
        return v.toDouble();
    double value = 0.0;
    // Text that is no number gives no value, just as a blank cell does, so callers cannot take it
    // for a 0.
    if (!ParseNumber(v.toString(), value))
        return std::nullopt;
    return value;
}

// An invalid QVariant is what blank means throughout: GetCellFloat returns nothing for it and the
// editor opens empty.
void GridControl::SetCellBlank(int col, int row) { m_model->SetValue(col, ResolveRow(row), QVariant()); }
void GridControl::SetCellPicture(int col, int row, unsigned bitmapId) { m_model->SetPicture(col, ResolveRow(row), bitmapId); }
void GridControl::SetRowData(int row, std::uint32_t data) { m_model->SetRowData(ResolveRow(row), data); }
std::uint32_t GridControl::GetRowData(int row) const { return m_model->RowData(ResolveRow(row)); }
bool GridControl::IsCellEdited(int col, int row) const { return m_model->IsEdited(col, ResolveRow(row)); }
bool GridControl::HasEditedCells(int row) const { return m_model->HasEdits(ResolveRow(row)); }
void GridControl::ClearRowEdits(int row) { m_model->ClearEdits(ResolveRow(row)); }

// Repaints the part of a row range that is on the screen. While redrawing is off nothing is noted,
// because SetRedraw repaints everything when it is turned on again.
void GridControl::RowsChanged(int first, int last)
{
    if (!m_redrawOn)
        return;
    const GridGeometry::RowRange shown = GridGeometry::VisibleRows(m_firstRow, GetRowCount(), BodyHeight(), m_rowHeight);
    if (last < shown.first || first > shown.last)
        return;
    const int top = static_cast<int>(GridGeometry::RowTop(std::max(first, shown.first), m_firstRow, m_rowHeight));
    // The lower end is the top of the row after the last one, so the last row and its grid line
    // are covered in full.
    const int bottom = static_cast<int>(GridGeometry::RowTop(std::min(last, shown.last) + 1, m_firstRow, m_rowHeight));
    viewport()->update(0, top, viewport()->width(), bottom - top);
}

// --- Appearance ---------------------------------------------------------------------------

void GridControl::SetCellFont(const QFont& cellFont)
{
    setFont(cellFont);
    // The font change event may come later (a widget not yet polished).
    m_metrics.Set(cellFont);
    if (!m_rowHeightSet)
        m_rowHeight = m_metrics.Height() + kRowPadding;
    UpdateScrollBars();
    viewport()->update();
}

// The font is held in three places: here, in the model and in the header widget. The header
// measures with its own, so it must have the new one before HeaderChanged asks for the height.
void GridControl::SetHeaderFont(const QFont& headerFont)
{
    m_headerFont = headerFont;
    m_model->SetHeaderFont(headerFont);
    m_header->setFont(headerFont);
    HeaderChanged();
}

void GridControl::SetHeaderColour(const QColor& colour)
{
    m_model->SetHeaderColour(colour);
    m_header->update();
}

void GridControl::SetDefaultTextColour(const QColor& colour) { m_model->SetDefaultTextColour(colour); }
// The row is passed on as it is; unlike in the cell calls, -1 is not turned into the current row
// here.
void GridControl::SetRowTextColour(int row, const QColor& colour) { m_model->SetRowTextColour(row, colour); }
void GridControl::ClearRowTextColour(int row) { m_model->ClearRowTextColour(row); }
void GridControl::SetRowsTextColour(const std::vector<int>& rows, const QColor& colour)
{
    m_model->SetRowsTextColour(rows, colour);
}
void GridControl::ClearRowsTextColour(const std::vector<int>& rows) { m_model->ClearRowsTextColour(rows); }
void GridControl::ClearRowTextColours() { m_model->ClearRowTextColours(); }

// Switches the updates of viewport and header together. Turning them on repaints both in full,
// since changes made meanwhile left no record of which rows they touched.
void GridControl::SetRedraw(bool bOn)
{
    m_redrawOn = bOn;
    viewport()->setUpdatesEnabled(bOn);
    m_header->setUpdatesEnabled(bOn);
    if (bOn) {
        viewport()->update();
        m_header->update();
    }
}

void GridControl::SetPictureSource(std::function<QPixmap(unsigned)> source) { m_pictureSource = std::move(source); }

// Picture number 0, or no source set, gives a null pixmap, which painting skips.
QPixmap GridControl::PictureFor(unsigned bitmapId) const
{
    return bitmapId && m_pictureSource ? m_pictureSource(bitmapId) : QPixmap();
}

// The style draws a row header section once for the current row and once for the others, and every
// row reuses the pixmap. The key holds what the drawing depends on: size, palette, pixel ratio and
// style. If one differs, both pixmaps are dropped together.
const QPixmap& GridControl::RowHeaderSection(bool bCurrent) const
{
    const SectionKey key{QSize(m_rowHeaderWidth, m_rowHeight), palette().cacheKey(), viewport()->devicePixelRatioF(),
                         style()};
    QPixmap& section = m_sections[bCurrent ? 1 : 0];
    if (!(key == m_sectionKey)) {
        m_sectionKey = key;
        m_sections[0] = m_sections[1] = QPixmap();
    }
    if (section.isNull() && !key.size.isEmpty()) {
        // Made in device pixels to stay sharp on dense screens: 20 by 18 at a ratio of 2 is a
        // pixmap of 40 by 36, still drawn as 20 by 18.
        section = QPixmap(key.size * key.ratio);
        section.setDevicePixelRatio(key.ratio);
        section.fill(palette().color(QPalette::Button));
        QPainter painter(&section);
        QStyleOptionHeader opt;
        opt.initFrom(this);
        opt.rect = QRect(QPoint(0, 0), key.size);
        opt.orientation = Qt::Vertical;
        opt.position = QStyleOptionHeader::Middle;
        opt.state |= QStyle::State_Raised | QStyle::State_Horizontal;
        opt.state.setFlag(QStyle::State_On, bCurrent);
        style()->drawControl(QStyle::CE_HeaderSection, &opt, &painter, this);
    }
    return section;
}

// Looks the pen up by its colour including alpha. The pen is returned by value, so a caller's pen
// stays valid when the list is emptied.
QPen GridControl::TextPen(const QColor& colour) const
{
    // A grid shows a few colours: a pen each, made once.
    const QRgb rgb = colour.rgba();
    for (const auto& [key, pen] : m_pens)
        if (key == rgb)
            return pen;
    // The list is emptied when it already holds 17 pens and a new colour comes, so a grid with
    // many row colours cannot make it grow without end.
    if (m_pens.size() > 16)
        m_pens.clear();
    m_pens.emplace_back(rgb, QPen(colour));
    return m_pens.back().second;
}

// --- Painting ----------------------------------------------------------------------------

bool GridControl::viewportEvent(QEvent* event)
{
    switch (event->type()) {
    case QEvent::Paint:
        paintEvent(static_cast<QPaintEvent*>(event));
        return true;
    default: return GridScrollFrame::viewportEvent(event);
    }
}

void GridControl::paintEvent(QPaintEvent* event)
{
    QPainter painter(viewport());
    PaintBody(painter, event->rect());
}

// Paints in layers: background, rows with their header and cells, grid lines, then the focus
// frame. Later layers lie over earlier ones, so a selected cell's fill does not hide the lines.
// The method is const, yet it fills the measurements kept in the cells, which spares the next
// paint the same work.
void GridControl::PaintBody(QPainter& painter, const QRect& area) const
{
    const QPalette& pal = palette();
    painter.fillRect(area, pal.brush(QPalette::Base));
    const int bodyHeight = BodyHeight();
    const int rows = GetRowCount();
    GridGeometry::RowRange range = GridGeometry::VisibleRows(m_firstRow, rows, bodyHeight, m_rowHeight);
    // Only the rows the area touches.
    range.first = std::max(range.first, GridGeometry::RowAtY(std::max(area.top(), 0), m_firstRow, rows, bodyHeight, m_rowHeight));
    if (range.first < 0 || range.Count() <= 0)
        return;
    // Must come before the loop reads cached rows. Asking for the whole range at once lets the
    // model get the rows together and not one by one.
    m_model->EnsureRows(range.first, range.Count());

    const int cols = GetColumnCount();
    const int offset = HorizontalOffset();
    const int bodyLeft = m_rowHeaderWidth;
    const int viewWidth = viewport()->width();
    // The visual columns shown.
    int firstVisual = 0;
    int lastVisual = -1;
    if (cols > 0) {
        // The columns under the first and last body pixel, turned into visual indexes because only
        // those are consecutive on the screen. No column at the start means everything is scrolled
        // past and the loop stays empty; none at the end means the last column is in view.
        const int firstLogical = m_columns.LogicalAt(offset);
        firstVisual = firstLogical < 0 ? cols : m_columns.VisualIndex(firstLogical);
        const int lastLogical = m_columns.LogicalAt(offset + BodyWidth() - 1);
        lastVisual = lastLogical < 0 ? cols - 1 : m_columns.VisualIndex(lastLogical);
    }
    QStyle& st = *style();
    const QColor gridColour = QColor::fromRgba(static_cast<QRgb>(st.styleHint(QStyle::SH_Table_GridLineColor, nullptr, this)));
    const QPen highlightedPen = TextPen(pal.color(QPalette::HighlightedText));
    const QBrush& highlight = pal.brush(QPalette::Highlight);
    const int ascent = m_metrics.Ascent();
    const int textTop = (m_rowHeight - m_metrics.Height()) / 2;
    const unsigned generation = m_metrics.Generation();
    const QFontMetrics& fm = m_metrics.Metrics();
    painter.setFont(m_metrics.Font());
    // Onto the screen's raster device, left to right, texts of Latin-1 are
    // drawn from the glyphs kept beside their cells: no shaping per paint.
    // Other devices (print, a recording device) and right-to-left grids, whose
    // neutral characters follow the paragraph, take the text engine.
    const QFont& cellFont = m_metrics.Font();
    const bool bGlyphs = painter.paintEngine() && painter.paintEngine()->type() == QPaintEngine::Raster &&
                         !isRightToLeft() && m_metrics.RawFont().isValid() && !cellFont.underline() &&
                         !cellFont.overline() && !cellFont.strikeOut() &&
                         painter.device()->logicalDpiY() == std::lround(fm.fontDpi());
    QGlyphRun run;
    if (bGlyphs)
        run.setRawFont(m_metrics.RawFont());

    const int last = range.last;
    for (int row = range.first; row <= last; ++row) {
        const int y = static_cast<int>(GridGeometry::RowTop(row, m_firstRow, m_rowHeight));
        const GridModel::Row* cached = m_model->CachedRow(row);
        const QPen pen = TextPen(m_model->RowTextColour(row));
        // The row header, drawn in the same pass as its row.
        const QRect headerRect = Placed(QRect(0, y, m_rowHeaderWidth, m_rowHeight));
        if (headerRect.intersects(area))
            painter.drawPixmap(headerRect.topLeft(), RowHeaderSection(row == m_currentRow));
        // The row header is already drawn at this point, so a row the model does not hold still
        // shows its header, with no cells.
        if (!cached)
            continue;
        for (int visual = firstVisual; visual <= lastVisual; ++visual) {
            const int col = m_columns.LogicalIndex(visual);
            const int width = m_columns.Width(col);
            if (width <= 0)
                continue;
            const int x = bodyLeft + m_columns.Left(col) - offset;
            const QRect cellRect = Placed(QRect(x, y, width, m_rowHeight));
            if (!cellRect.intersects(area))
                continue;
            const bool bSelected = m_selection.Contains(col, row);
            if (bSelected)
                painter.fillRect(cellRect, highlight);
            // Cells are stored by logical column, so moving a column on the screen needs no change
            // to the rows.
            const GridModel::Cell& cell = cached->cells[static_cast<std::size_t>(col)];
            const GridCellType& type = m_model->CellType(col);
            const QRect inner = cellRect.adjusted(kTextPadding, 0, -kTextPadding, 0);
            if (type.kind == GridCellKind::Picture) {
                const QPixmap pixmap = PictureFor(cell.picture);
                if (pixmap.isNull())
                    continue;
                const QSize size = pixmap.deviceIndependentSize().toSize();
                QPoint at = cellRect.topLeft();
                // A picture smaller than its cell is centred in height and aligned in width; a
                // larger one stays at the cell's top left corner.
                if (cellRect.height() > size.height())
                    at.ry() += (cellRect.height() - size.height()) / 2;
                if (cellRect.width() > size.width()) {
                    if (type.alignment & Qt::AlignHCenter)
                        at.rx() += (cellRect.width() - size.width()) / 2;
                    else if (type.alignment & Qt::AlignRight)
                        at.rx() += cellRect.width() - size.width();
                }
                painter.drawPixmap(at, pixmap);
                continue;
            }
            if (cell.text.isEmpty() || inner.width() <= 0)
                continue;
            // Measured once per font; elided once per width.
            if (cell.metricsGeneration != generation || cell.textWidth < 0) {
                int measured = 0;
                (void)m_metrics.Fits(cell.text, inner.width(), measured);
                cell.textWidth = measured;
                cell.metricsGeneration = generation;
                cell.elidedFor = -1;
                cell.glyphsFor = -1;
            }
            const QString* text = &cell.text;
            int textWidth = cell.textWidth;
            const bool bElided = textWidth > inner.width();
            if (bElided) {
                if (cell.elidedFor != inner.width()) {
                    cell.elided = fm.elidedText(cell.text, Qt::ElideRight, inner.width());
                    cell.elidedFor = inner.width();
                    // The glyphs were laid out for the previous shortened text, so they are void
                    // even if the font is the same.
                    cell.glyphsFor = -1;
                }
                text = &cell.elided;
            }
            // Laid out once per text shown; a text the glyphs cannot draw
            // within its room goes through the text engine.
            const int glyphsFor = bElided ? inner.width() : -2;
            // The key is -2 for the whole text and the inner width for a shortened one, while -1
            // means nothing was laid out. A whole text thus keeps its glyphs when its column is
            // resized; a shortened one is laid out again for the new width.
            if (bGlyphs && cell.glyphsFor != glyphsFor) {
                qreal width = 0;
                if (m_metrics.LayOutGlyphs(*text, cell.glyphs, cell.glyphPositions, width) &&
                    width <= inner.width()) {
                    cell.glyphsWidth = static_cast<int>(std::ceil(width));
                } else {
                    // Empty lists record that the glyphs cannot be used. As the key is set all the
                    // same, the layout is not tried again at every paint, and the text engine
                    // draws the cell.
                    cell.glyphs.clear();
                    cell.glyphPositions.clear();
                }
                cell.glyphsFor = glyphsFor;
            }
            const bool bFromGlyphs = bGlyphs && !cell.glyphs.isEmpty();
            // The width has to be that of what is really drawn, or right-aligned and centred texts
            // would be off by the difference between the two ways of measuring.
            if (bFromGlyphs)
                textWidth = cell.glyphsWidth;
            else if (bElided)
                textWidth = fm.horizontalAdvance(cell.elided);
            // In a right-to-left grid this swaps left and right, so a left-aligned column starts
            // at the reading side.
            Qt::Alignment align = QStyle::visualAlignment(layoutDirection(), type.alignment);
            int tx = inner.left();
            if (align & Qt::AlignRight)
                tx = inner.right() + 1 - textWidth;
            else if (align & Qt::AlignHCenter)
                tx = inner.left() + (inner.width() - textWidth) / 2;
            painter.setPen(bSelected ? highlightedPen : pen);
            // Both ways of drawing take the baseline, not the top of the text, so the ascent is
            // added to the centred top.
            const QPoint baseline(tx, y + textTop + ascent);
            if (bFromGlyphs) {
                // The run shares the cell's lists: nothing is copied.
                run.setGlyphIndexes(cell.glyphs);
                run.setPositions(cell.glyphPositions);
                painter.drawGlyphRun(baseline, run);
            } else {
                painter.drawText(baseline, *text);
            }
        }
    }

    // Grid lines: one line per column and one per row shown.
    painter.setPen(TextPen(gridColour));
    // Lines lie on the last pixel of a row or column, inside it. They stop at the last row and the
    // last column, so the space beyond stays plain.
    const int bottom = static_cast<int>(GridGeometry::RowTop(last + 1, m_firstRow, m_rowHeight)) - 1;
    const int right = std::min(viewWidth - 1, bodyLeft + m_columns.TotalWidth() - offset - 1);
    for (int visual = firstVisual; visual <= lastVisual; ++visual) {
        const int col = m_columns.LogicalIndex(visual);
        const int x = LogicalX(bodyLeft + m_columns.Left(col) + m_columns.Width(col) - offset - 1);
        painter.drawLine(x, 0, x, bottom);
    }
    for (int row = range.first; row <= last; ++row) {
        const int y = static_cast<int>(GridGeometry::RowTop(row + 1, m_firstRow, m_rowHeight)) - 1;
        painter.drawLine(LogicalX(bodyLeft), y, LogicalX(right), y);
    }

    // The focus frame on the current cell.
    if (hasFocus() && !m_editing && range.Contains(m_currentRow) && m_currentCol >= 0) {
        QStyleOptionFocusRect focus;
        focus.initFrom(this);
        focus.rect = CellRect(m_currentCol, m_currentRow).adjusted(0, 0, -1, -1);
        focus.backgroundColor = m_selection.Contains(m_currentCol, m_currentRow) ? pal.color(QPalette::Highlight)
                                                                                  : pal.color(QPalette::Base);
        st.drawPrimitive(QStyle::PE_FrameFocusRect, &focus, &painter, this);
    }
}

// --- Active cell and selection ---------------------------------------------------------------

void GridControl::GetActiveCell(int& col, int& row) const
{
    col = m_currentRow >= 0 ? m_currentCol : -1;
    row = m_currentCol >= 0 ? m_currentRow : -1;
}

bool GridControl::AskLeaveRow(int oldRow, int newRow)
{
    // The row's last edit belongs to it before it is left.
    CommitOpenEditor();
    return OnLeaveRow(oldRow, newRow);
}

// The one way by which keys, mouse and SetActiveCell change the current cell. It returns false and
// leaves cell and selection alone if the target is outside the grid or OnLeaveRow refuses; an edit
// open at that moment has then already been written to the model.
bool GridControl::MoveCurrent(int col, int row, Selecting selecting)
{
    if (col < 0 || col >= GetColumnCount() || row < 0 || row >= GetRowCount())
        return false;
    // Asked before anything moves, so a refusal needs no undoing. A move within the row is not
    // asked about.
    if (m_currentRow >= 0 && row != m_currentRow && !AskLeaveRow(m_currentRow, row))
        return false;
    // Covers moves within a row, where the question was not asked, and closes the editor after a
    // row change whose edit was already committed. Starting from the edited cell itself, it stays
    // open.
    if (m_editing && (col != m_editCol || row != m_editRow))
        CloseEditor(true);
    const int oldRow = m_currentRow;
    const int oldCol = m_currentCol;
    m_currentCol = col;
    m_currentRow = row;
    m_currentSet = true;
    ApplySelection(col, row, selecting);
    EnsureVisible(col, row);
    // The row header and the focus frame show the current cell, so the row left and the row
    // reached both need a repaint.
    if (oldRow != row || oldCol != col) {
        RowsChanged(oldRow, oldRow);
        RowsChanged(row, row);
        NotifyAccessibleFocus();
    }
    // Sent after each successful call, even when neither cell nor selection changed, so a handler
    // of OnSelectionChanged has to bear repeats.
    SelectionChanged();
    return true;
}

// Changes the selected blocks by the kind of move. m_anchorCol and m_anchorRow hold the fixed
// corner of a range, and m_selectionBase the blocks that a Ctrl range is added to.
void GridControl::ApplySelection(int col, int row, Selecting selecting)
{
    const auto rect = [](int c1, int r1, int c2, int r2) {
        return GridBlock{std::min(c1, c2), std::min(r1, r2), std::max(c1, c2), std::max(r1, r2)};
    };
    switch (selecting) {
    // None leaves without a repaint. Keep also changes no blocks but repaints, as row header and
    // section presses have altered the selection before they come here.
    case Selecting::None: return;
    case Selecting::Keep: break;
    case Selecting::Replace:
        m_selection.Clear();
        m_selection.Add({col, row, col, row});
        m_anchorCol = col;
        m_anchorRow = row;
        m_selectionBase.clear();
        break;
    case Selecting::Toggle:
        if (m_selection.Contains(col, row))
            m_selection.Remove({col, row, col, row});
        else
            m_selection.Add({col, row, col, row});
        m_anchorCol = col;
        m_anchorRow = row;
        // Taken after the toggle, so a drag that goes on with Ctrl held keeps this cell's new
        // state.
        m_selectionBase = m_selection.Blocks();
        break;
    case Selecting::Extend:
    case Selecting::ExtendAdd: {
        if (m_anchorCol < 0 || m_anchorRow < 0) {
            m_anchorCol = col;
            m_anchorRow = row;
        }
        // The range is built afresh from the anchor each time, so dragging back shrinks it. With
        // the anchor at column 1, row 2, going to column 3, row 5 and back to column 2, row 3
        // leaves columns 1 to 2 and rows 2 to 3. ExtendAdd first puts the kept blocks back.
        m_selection.Clear();
        if (selecting == Selecting::ExtendAdd)
            for (const GridBlock& b : m_selectionBase)
                m_selection.Add(b);
        m_selection.Add(rect(m_anchorCol, m_anchorRow, col, row));
        break;
    }
    }
    viewport()->update();
}

// Scrolls only as far as the geometry helpers ask for. Each bar is touched only when its value has
// to change, so a grid whose columns fit does not get a horizontal bar made here.
void GridControl::EnsureVisible(int col, int row)
{
    const int first = GridGeometry::FirstRowShowing(row, m_firstRow, GetRowCount(), BodyHeight(), m_rowHeight);
    if (first != verticalScrollBar()->value())
        verticalScrollBar()->setValue(first);
    if (col >= 0) {
        const int offset = GridGeometry::OffsetShowing(m_columns.Left(col), m_columns.Width(col), HorizontalOffset(),
                                                       BodyWidth(), m_columns.TotalWidth());
        if (offset != HorizontalOffset())
            horizontalScrollBar()->setValue(offset);
    }
    m_firstRow = verticalScrollBar()->value();
}

// Moves the current cell without touching the selection. A false result can also mean that
// OnLeaveRow refused.
bool GridControl::SetActiveCell(int col, int row)
{
    if (col < 0 || col >= GetColumnCount() || row < 0 || row >= GetRowCount())
        return false;
    return MoveCurrent(col, row, Selecting::None);
}

std::vector<GridBlock> GridControl::GetSelectionBlocks() const
{
    std::vector<GridBlock> blocks = m_selection.Blocks();
    // With nothing selected the current cell stands in as a block of one cell, so the result is
    // empty only when there is no current cell either.
    if (blocks.empty() && m_currentRow >= 0 && m_currentCol >= 0)
        blocks.push_back({m_currentCol, m_currentRow, m_currentCol, m_currentRow});
    return blocks;
}

void GridControl::SelectBlock(const GridBlock& block, SelectMode mode)
{
    const int cols = GetColumnCount();
    const int rows = GetRowCount();
    // A block that is reversed or reaches outside the grid is ignored as a whole, not cut down to
    // fit.
    if (block.firstCol < 0 || block.firstRow < 0 || block.lastCol >= cols || block.lastRow >= rows ||
        block.firstCol > block.lastCol || block.firstRow > block.lastRow)
        return;
    if (mode == SelectMode::Replace)
        m_selection.Clear();
    m_selection.Add(block);
    // Kept as the base too, so a later Ctrl+Shift range is added to this block instead of
    // replacing it. The current cell does not move.
    m_selectionBase = m_selection.Blocks();
    viewport()->update();
    SelectionChanged();
}

void GridControl::ClearGridSelection()
{
    m_selection.Clear();
    m_selectionBase.clear();
    viewport()->update();
    SelectionChanged();
}

// The header marks the current column, so it is repainted with each notice, after the derived
// class has had its say.
void GridControl::SelectionChanged()
{
    OnSelectionChanged();
    m_header->update();
}

void GridControl::NotifyAccessibleFocus()
{
    if (QAccessible::isActive() && hasFocus())
        GridAccessible::NotifyFocus(*this);
}

// --- Editing ----------------------------------------------------------------------------------

QLineEdit* GridControl::Editor() const { return m_editing ? m_editor : nullptr; }

// Opens the editor over the current cell. It returns false if there is no current cell or its
// column cannot be edited, and true if an editor is already open, whose text is then left as it
// is.
bool GridControl::StartEditing()
{
    if (m_currentCol < 0 || m_currentRow < 0 || !GetColumnCellType(m_currentCol).IsEditable())
        return false;
    if (m_editing)
        return true;
    // Scrolls first, because the editor is placed from the cell's position on the screen.
    EnsureVisible(m_currentCol, m_currentRow);
    // One line edit serves every cell: it is made at the first edit, then hidden and shown again.
    // The filter lets eventFilter see its keys and its loss of focus.
    if (!m_editor) {
        m_editor = new QLineEdit(viewport());
        m_editor->setFrame(false);
        m_editor->setObjectName(QStringLiteral("gridEditor"));
        m_editor->installEventFilter(this);
    }
    const GridCellType& type = GetColumnCellType(m_currentCol);
    // The line edit does not delete a validator that is replaced, and the old one would stay as
    // its child. Validator and length limit are both reset, so nothing from the column edited
    // before carries over.
    delete m_editor->validator();
    m_editor->setValidator(nullptr);
    m_editor->setMaxLength(32767);
    m_editor->setAlignment(type.alignment);
    switch (type.kind) {
    case GridCellKind::Edit:
    case GridCellKind::DateTime:
        if (type.maxLength > 0)
            m_editor->setMaxLength(type.maxLength);
        break;
    case GridCellKind::Number: {
        auto* validator = new QDoubleValidator(type.minimum, type.maximum, type.decimals, m_editor);
        validator->setNotation(QDoubleValidator::StandardNotation);
        m_editor->setValidator(validator);
        break;
    }
    case GridCellKind::Integer:
        m_editor->setValidator(new QIntValidator(static_cast<int>(type.minimum), static_cast<int>(type.maximum), m_editor));
        break;
    default: break;
    }
    // The row may not be loaded yet, and its value is read just below.
    m_model->EnsureRow(m_currentRow);
    const QVariant value = m_model->Value(m_currentCol, m_currentRow);
    if (!value.isValid())
        m_editor->clear();
    else if (type.kind == GridCellKind::Number && value.typeId() != QMetaType::QString)
        m_editor->setText(QLocale().toString(value.toDouble(), 'f', type.decimals));
    else
        m_editor->setText(value.toString());
    m_editor->setFont(font());
    // The edited cell is remembered apart from the current one, as the edit must go to this cell
    // even when the current cell is about to change.
    m_editCol = m_currentCol;
    m_editRow = m_currentRow;
    // Set before the placing, because UpdateEditorGeometry does nothing unless an edit is under
    // way.
    m_editing = true;
    UpdateEditorGeometry();
    m_editor->show();
    m_editor->setFocus(Qt::OtherFocusReason);
    m_editor->selectAll();
    RowsChanged(m_editRow, m_editRow);
    return true;
}

void GridControl::UpdateEditorGeometry()
{
    if (!m_editing || !m_editor)
        return;
    const QRect cell = CellRect(m_editCol, m_editRow);
    // One pixel short on the right and at the bottom, where the cell's grid lines run.
    m_editor->setGeometry(cell.adjusted(0, 0, -1, -1));
}

// Writes the editor's text to the model but leaves the editor open, so AskLeaveRow can store an
// edit before the answer about leaving is known. Without an open editor it does nothing.
void GridControl::CommitEditor()
{
    if (!m_editing || !m_editor)
        return;
    const GridCellType& type = GetColumnCellType(m_editCol);
    const QString text = m_editor->text().trimmed();
    QVariant value;
    switch (type.kind) {
    case GridCellKind::Number: {
        bool ok = false;
        const double d = QLocale().toDouble(text, &ok);
        // A text that is no number, an emptied one included, leaves the value invalid, so the cell
        // becomes blank and not 0.
        if (ok)
            value = d;
        break;
    }
    case GridCellKind::Integer: {
        bool ok = false;
        const int n = QLocale().toInt(text, &ok);
        if (ok)
            value = n;
        break;
    }
    // Text columns keep the spaces around the text; only the number readings above use the trimmed
    // one.
    default: value = m_editor->text(); break;
    }
    // An unchanged cell is not an edit.
    if (value == m_model->Value(m_editCol, m_editRow))
        return;
    m_model->SetEditedValue(m_editCol, m_editRow, value);
}

void GridControl::CommitOpenEditor() { CommitEditor(); }

void GridControl::CloseEditor(bool bCommit)
{
    if (!m_editing || m_closingEditor)
        return;
    // Committing and hiding can bring events back here, such as the editor's focus-out. The flag
    // makes such a second call return, so a discarded edit is not committed on the way out.
    m_closingEditor = true;
    if (bCommit)
        CommitEditor();
    // Asked before hiding, which takes the focus away. The grid takes the focus only if the editor
    // had it; after a click on another widget it stays there.
    const bool bHadFocus = m_editor->hasFocus();
    m_editing = false;
    m_editor->hide();
    if (bHadFocus)
        setFocus(Qt::OtherFocusReason);
    // The row is still needed for the repaint, so the edited cell is forgotten only afterwards.
    RowsChanged(m_editRow, m_editRow);
    m_editCol = m_editRow = -1;
    m_closingEditor = false;
}

bool GridControl::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != m_editor || !m_editing)
        return GridScrollFrame::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::KeyPress: {
        const auto* key = static_cast<QKeyEvent*>(event);
        // These keys end the edit and go no further: Escape drops the text, the others store it.
        // Tab therefore closes the editor but does not move to the next cell.
        switch (key->key()) {
        case Qt::Key_Escape: CloseEditor(false); return true;
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Tab:
        case Qt::Key_Backtab: CloseEditor(true); return true;
        default: break;
        }
        break;
    }
    case QEvent::FocusOut: {
        // A menu or a dialog over the editor is not the end of the edit.
        const auto* focus = static_cast<QFocusEvent*>(event);
        if (focus->reason() != Qt::PopupFocusReason && focus->reason() != Qt::ActiveWindowFocusReason)
            CloseEditor(true);
        break;
    }
    default: break;
    }
    return GridScrollFrame::eventFilter(watched, event);
}

void GridControl::ReloadRows() { m_model->Reload(); }

// --- Notifications (the base answers) ---------------------------------------------------------

int GridControl::OnFillRows(int, int) { return 0; }
void GridControl::OnCellEdited(int, int) {}
bool GridControl::OnLeaveRow(int, int) { return true; }
// A derived class that answers true has used the key up, and keyPressEvent then does nothing more
// with it.
bool GridControl::OnKey(QKeyEvent&) { return false; }
void GridControl::OnDoubleClick(int, int) {}
void GridControl::OnContextPress(int, int, const QPoint&) {}
void GridControl::OnColumnResized(int, double) {}
void GridControl::OnSelectionChanged() {}

// --- Keys ------------------------------------------------------------------------------------

void GridControl::keyPressEvent(QKeyEvent* event)
{
    // The derived class comes first, so it can take over any key, even in an empty grid.
    if (OnKey(*event))
        return;
    const int rows = GetRowCount();
    const int cols = GetColumnCount();
    if (rows == 0 || cols == 0) {
        // An ignored key goes on to the parent widget, so a dialog can still use it when the grid
        // has no cells.
        event->ignore();
        return;
    }
    const Qt::KeyboardModifiers mods = event->modifiers();
    const bool bShift = mods & Qt::ShiftModifier;
    const bool bCtrl = mods & Qt::ControlModifier;
    if (event->matches(QKeySequence::SelectAll)) {
        // Selects all cells without moving the current one, so OnLeaveRow is not asked.
        SelectBlock({0, 0, cols - 1, rows - 1}, SelectMode::Replace);
        return;
    }
    // Columns move in their visual order; right and left swap right to left.
    int visual = m_columns.VisualIndex(std::max(m_currentCol, 0));
    int row = std::max(m_currentRow, 0);
    const int page = GridGeometry::RowsFullyShown(BodyHeight(), m_rowHeight);
    int key = event->key();
    // Visual indexes rise towards the left in a right-to-left grid. With the keys swapped, each
    // arrow still moves to its own side of the screen.
    if (isRightToLeft() && (key == Qt::Key_Left || key == Qt::Key_Right))
        key = key == Qt::Key_Left ? Qt::Key_Right : Qt::Key_Left;
    switch (key) {
    case Qt::Key_Up: row = std::max(0, row - 1); break;
    case Qt::Key_Down: row = std::min(rows - 1, row + 1); break;
    case Qt::Key_Left: visual = std::max(0, visual - 1); break;
    case Qt::Key_Right: visual = std::min(cols - 1, visual + 1); break;
    case Qt::Key_PageUp: row = std::max(0, row - page); break;
    // Added in 64 bits, as a row near the int limit plus a page could overflow.
    case Qt::Key_PageDown: row = static_cast<int>(std::min<std::int64_t>(rows - 1, std::int64_t(row) + page)); break;
    case Qt::Key_Home:
        visual = 0;
        if (bCtrl)
            row = 0;
        break;
    case Qt::Key_End:
        visual = cols - 1;
        if (bCtrl)
            row = rows - 1;
        break;
    case Qt::Key_Tab:
    case Qt::Key_Backtab: {
        const bool bBack = key == Qt::Key_Backtab || bShift;
        // Wraps to the next or previous row. With 3 columns, Tab from visual column 2 of row 4
        // goes to column 0 of row 5. At the grid's ends the row stays, so Tab from the last cell
        // returns to the first column of the last row.
        if (bBack && --visual < 0) {
            visual = cols - 1;
            row = std::max(0, row - 1);
        } else if (!bBack && ++visual >= cols) {
            visual = 0;
            row = std::min(rows - 1, row + 1);
        }
        // Returns here so that the Shift of Shift+Tab only gives the direction and does not extend
        // the selection.
        MoveCurrent(m_columns.LogicalIndex(visual), row, Selecting::Replace);
        return;
    }
    default: event->ignore(); return;
    }
    // Ctrl alone moves the current cell and leaves the selection as it is; Shift extends from the
    // anchor; both together add the range to the kept blocks.
    const Selecting selecting = bShift ? (bCtrl ? Selecting::ExtendAdd : Selecting::Extend)
                                       : (bCtrl ? Selecting::Keep : Selecting::Replace);
    // Without an anchor the range starts at the cell being left. ApplySelection would start it at
    // the cell reached and so miss the first one.
    if (selecting == Selecting::Extend && m_anchorRow < 0) {
        m_anchorCol = std::max(m_currentCol, 0);
        m_anchorRow = std::max(m_currentRow, 0);
    }
    MoveCurrent(m_columns.LogicalIndex(visual), row, selecting);
}

// --- Mouse -----------------------------------------------------------------------------------

void GridControl::mousePressEvent(QMouseEvent* event)
{
    const QPoint point = event->position().toPoint();
    int col = -1;
    int row = -1;
    const bool bCell = CellAt(point, col, row);
    // A right press only reports the cell; the current cell and the selection stay, so a handler
    // that wants them changed has to do it.
    if (event->button() == Qt::RightButton) {
        if (bCell)
            OnContextPress(col, row, event->globalPosition().toPoint());
        return;
    }
    if (event->button() != Qt::LeftButton)
        return;
    const Qt::KeyboardModifiers mods = event->modifiers();
    if (!bCell) {
        // The row header selects its row.
        if (LogicalX(point.x()) < m_rowHeaderWidth) {
            const int headerRow = GridGeometry::RowAtY(point.y(), m_firstRow, GetRowCount(), BodyHeight(), m_rowHeight);
            if (headerRow >= 0)
                PressRowHeader(headerRow, mods);
        }
        return;
    }
    // Blocks present before the press are kept only with a modifier held, so that a Ctrl drag can
    // rebuild its range on top of them at each move.
    if (!(mods & (Qt::ShiftModifier | Qt::ControlModifier)))
        m_selectionBase.clear();
    else
        m_selectionBase = m_selection.Blocks();
    const Selecting selecting = (mods & Qt::ShiftModifier)
                                    ? ((mods & Qt::ControlModifier) ? Selecting::ExtendAdd : Selecting::Extend)
                                    : ((mods & Qt::ControlModifier) ? Selecting::Toggle : Selecting::Replace);
    // If the row may not be left, no drag starts, and later moves of the pressed mouse select
    // nothing.
    if (MoveCurrent(col, row, selecting))
        m_mouseSelecting = true;
}

void GridControl::mouseMoveEvent(QMouseEvent* event)
{
    if (!m_mouseSelecting || !(event->buttons() & Qt::LeftButton))
        return;
    QPoint point = event->position().toPoint();
    // Past the top or bottom the rows scroll by one.
    if (point.y() < 0 && m_firstRow > 0) {
        // Setting the bar updates m_firstRow through scrollContentsBy. The point is then pulled
        // back inside, so CellAt finds the row that has just come into view.
        verticalScrollBar()->setValue(m_firstRow - 1);
        point.setY(0);
    } else if (point.y() >= BodyHeight()) {
        verticalScrollBar()->setValue(m_firstRow + 1);
        point.setY(BodyHeight() - 1);
    }
    point.setX(std::clamp(point.x(), 0, viewport()->width() - 1));
    int col = -1;
    int row = -1;
    // Moves within the current cell end here, so the selection is not rebuilt and no notice is
    // sent for every pixel.
    if (!CellAt(point, col, row) || (col == m_currentCol && row == m_currentRow))
        return;
    const bool bAdd = !m_selectionBase.empty() && (event->modifiers() & Qt::ControlModifier);
    // A refusal ends the drag; otherwise OnLeaveRow would be asked again at each further move.
    if (!MoveCurrent(col, row, bAdd ? Selecting::ExtendAdd : Selecting::Extend))
        m_mouseSelecting = false;
}

void GridControl::mouseReleaseEvent(QMouseEvent*) { m_mouseSelecting = false; }

void GridControl::mouseDoubleClickEvent(QMouseEvent* event)
{
    int col = -1;
    int row = -1;
    if (CellAt(event->position().toPoint(), col, row))
        OnDoubleClick(col, row);
}

void GridControl::PressRowHeader(int row, Qt::KeyboardModifiers mods)
{
    const int cols = GetColumnCount();
    if (cols == 0)
        return;
    const int col = std::max(m_currentCol, 0);
    // With Shift the rows from the anchor to this one are taken: an anchor at 2 and a press on 5
    // select rows 2 to 5. The anchor stays, so the next Shift press starts from 2 again.
    const int anchor = (mods & Qt::ShiftModifier) && m_anchorRow >= 0 ? m_anchorRow : row;
    // Asked before the selection is touched, so a refusal leaves the old selection in place.
    if (m_currentRow >= 0 && row != m_currentRow && !AskLeaveRow(m_currentRow, row))
        return;
    if (!(mods & (Qt::ShiftModifier | Qt::ControlModifier)))
        m_selection.Clear();
    m_selection.Add({0, std::min(anchor, row), cols - 1, std::max(anchor, row)});
    m_selectionBase = m_selection.Blocks();
    m_anchorRow = anchor;
    m_anchorCol = 0;
    // The rows are already selected, so the move must not replace them with a single cell.
    MoveCurrent(col, row, Selecting::Keep);
}

void GridControl::PressSection(int col, Qt::KeyboardModifiers mods)
{
    const int rows = GetRowCount();
    if (rows == 0 || col < 0)
        return;
    // The current row stays, or becomes 0 if there was none, so selecting a column never leaves a
    // row.
    const int row = std::max(m_currentRow, 0);
    if (!(mods & (Qt::ShiftModifier | Qt::ControlModifier)))
        m_selection.Clear();
    int from = col;
    if ((mods & Qt::ShiftModifier) && m_anchorCol >= 0)
        from = m_anchorCol;
    // The range runs over the columns as shown, with one block for each, since neighbours on the
    // screen need not be neighbours by logical index. In the order 2, 0, 1 a range from 2 to 0
    // takes those two and not 1.
    const int a = std::min(m_columns.VisualIndex(from), m_columns.VisualIndex(col));
    const int b = std::max(m_columns.VisualIndex(from), m_columns.VisualIndex(col));
    for (int v = a; v <= b; ++v) {
        const int c = m_columns.LogicalIndex(v);
        m_selection.Add({c, 0, c, rows - 1});
    }
    m_selectionBase = m_selection.Blocks();
    m_anchorCol = from;
    m_anchorRow = 0;
    MoveCurrent(col, row, Selecting::Keep);
}

void GridControl::PressCorner()
{
    if (GetRowCount() > 0 && GetColumnCount() > 0)
        SelectBlock({0, 0, GetColumnCount() - 1, GetRowCount() - 1}, SelectMode::Replace);
}

// Called for every mouse move of an edge drag, so OnColumnResized hears each width on the way, in
// characters and not pixels.
void GridControl::ResizeSection(int col, int width)
{
    m_columns.SetWidth(col, width);
    UpdateScrollBars();
    UpdateEditorGeometry();
    viewport()->update();
    m_header->update();
    OnColumnResized(col, GetColumnWidth(col));
}

// Only the shown order changes. Current cell, selection and model use logical indexes and stay
// valid, and the total width is the same, so the scroll bars need no update.
void GridControl::MoveSection(int fromVisual, int toVisual)
{
    m_columns.Move(fromVisual, toVisual);
    UpdateEditorGeometry();
    viewport()->update();
    m_header->update();
}

// --- Focus -----------------------------------------------------------------------------------

void GridControl::focusInEvent(QFocusEvent* event)
{
    GridScrollFrame::focusInEvent(event);
    // As item views do: the first cell becomes current on the first focus
    // that is not a click (the click sets its own cell).
    if (!m_currentSet && m_currentRow < 0 && event->reason() != Qt::MouseFocusReason && GetRowCount() > 0 &&
        GetColumnCount() > 0) {
        // Takes the first column as shown, which need not be logical column 0. The cell becomes
        // current without being selected, and the flag keeps a later focus from doing this again.
        m_currentCol = m_columns.LogicalIndex(0);
        m_currentRow = 0;
        m_currentSet = true;
        SelectionChanged();
    }
    NotifyAccessibleFocus();
    // The focus frame is drawn only while the grid has the focus, so the current row is repainted
    // here and again when the focus goes.
    RowsChanged(m_currentRow, m_currentRow);
}

void GridControl::focusOutEvent(QFocusEvent* event)
{
    GridScrollFrame::focusOutEvent(event);
    RowsChanged(m_currentRow, m_currentRow);
}
