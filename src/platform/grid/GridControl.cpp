#include "platform/grid/GridControl.h"

#include "platform/grid/GridCellDelegate.h"
#include "platform/grid/GridColumnHeader.h"
#include "platform/grid/GridModel.h"
#include "platform/grid/GridRowHeader.h"
#include "platform/grid/GridSelectionModel.h"
#include "util/NumberFormat.h"

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>

#include <algorithm>
#include <cmath>

namespace {

constexpr int kCellMargin = 6;   // pixels beside the characters of a column

}  // namespace

GridControl::GridControl(QWidget* parent)
    : QTableView(parent), m_model(new GridModel(*this)), m_selectionModel(nullptr), m_delegate(nullptr)
{
    // Every step below asks for a layout of the view; it is done once, at the end.
    HoldLayout();
    // Our headers before the model, so that only they are connected to it.
    setHorizontalHeader(new GridColumnHeader(this));   // the view deletes its own
    setVerticalHeader(new GridRowHeader(this));
    setModel(m_model);
    m_selectionModel = new GridSelectionModel(m_model, *this);
    QItemSelectionModel* old = selectionModel();
    setSelectionModel(m_selectionModel);
    delete old;
    m_delegate = new GridCellDelegate(*this);
    setItemDelegate(m_delegate);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setWordWrap(false);
    // Fixed row heights keep the view's arithmetic O(1) at any row count.
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 4);
    horizontalHeader()->setHighlightSections(false);
    connect(m_selectionModel, &QItemSelectionModel::selectionChanged, this, [this] { OnSelectionChanged(); });
    connect(m_selectionModel, &QItemSelectionModel::currentChanged, this, [this] { OnSelectionChanged(); });
    connect(horizontalHeader(), &QHeaderView::sectionResized, this, [this](int col, int, int) {
        if (!m_inResize)
            OnColumnResized(col, GetColumnWidth(col));
    });
    ReleaseLayout();
}

void GridControl::ReleaseLayout()
{
    if (m_layoutHolds == 0 || --m_layoutHolds > 0 || !m_layoutPending)
        return;
    m_layoutPending = false;
    const QSize viewportSize = viewport()->size();
    updateGeometries();
    // A scroll bar that came or went in that pass resized the viewport, and
    // the pass itself blocked the layout that resize asks for.
    if (viewport()->size() != viewportSize)
        updateGeometries();
}

void GridControl::updateGeometries()
{
    if (m_layoutHolds > 0) {
        m_layoutPending = true;
        return;
    }
    QTableView::updateGeometries();
}

void GridControl::setVisible(bool bVisible)
{
    HoldLayout();
    QTableView::setVisible(bVisible);
    ReleaseLayout();
}

GridControl::~GridControl() = default;

void GridControl::scrollContentsBy(int dx, int dy)
{
    // A jump of a screen or more keeps nothing of the old picture: the whole
    // view is repainted instead of the old one being moved, which costs more
    // the longer the view goes without painting.
    QWidget& view = *viewport();
    const bool bJump = std::abs(dy) >= view.height() || std::abs(dx) >= view.width();
    if (!bJump || !view.children().isEmpty() || !view.updatesEnabled()) {
        QTableView::scrollContentsBy(dx, dy);
        return;
    }
    // The headers beside the moving axis jump with it, and are repainted
    // whole in the same way.
    QWidget* headers[] = {dx ? horizontalHeader()->viewport() : nullptr, dy ? verticalHeader()->viewport() : nullptr};
    for (QWidget*& header : headers)
        if (header && (!header->updatesEnabled() || !header->children().isEmpty()))
            header = nullptr;
    view.setUpdatesEnabled(false);
    for (QWidget* header : headers)
        if (header)
            header->setUpdatesEnabled(false);
    QTableView::scrollContentsBy(dx, dy);
    for (QWidget* header : headers)
        if (header)
            header->setUpdatesEnabled(true);
    view.setUpdatesEnabled(true);   // and updates the whole view
}

bool GridControl::edit(const QModelIndex& index, EditTrigger trigger, QEvent* event)
{
    // Every move of the current cell asks whether it opens an editor, which
    // it never does here (the owner starts editing): the question would
    // build the cell's whole style option for an answer known already.
    if (trigger == QAbstractItemView::CurrentChanged && event == nullptr && !(editTriggers() & trigger) &&
        !isPersistentEditorOpen(index))
        return false;
    return QTableView::edit(index, trigger, event);
}

int GridControl::CharWidth() const { return std::max(1, QFontMetrics(font()).averageCharWidth()); }

int GridControl::ResolveRow(int row) const
{
    return row == -1 ? currentIndex().row() : row;
}

void GridControl::SetColumnCount(int cols) { m_model->SetColumnCount(cols); }
int GridControl::GetColumnCount() const { return m_model->columnCount(); }
void GridControl::DeleteColumn(int col) { m_model->RemoveColumn(col); }
void GridControl::SetRowCount(int rows) { m_model->SetRowCount(rows); }
int GridControl::GetRowCount() const { return m_model->rowCount(); }

int GridControl::GetFirstVisibleRow() const
{
    const int row = rowAt(0);
    return row < 0 ? 0 : row;
}

int GridControl::GetRowsShown() const
{
    const int height = std::max(1, verticalHeader()->defaultSectionSize());
    return std::max(1, viewport()->height() / height + 1);
}

void GridControl::SetColumnCellType(int col, const GridCellType& type) { m_model->SetCellType(col, type); }
const GridCellType& GridControl::GetColumnCellType(int col) const { return m_model->CellType(col); }
void GridControl::SetHeaderText(int col, const QString& title) { m_model->SetHeaderText(col, title); }
QString GridControl::GetHeaderText(int col) const { return m_model->HeaderText(col); }

void GridControl::SetColumnWidth(int col, double chars)
{
    m_inResize = true;
    setColumnWidth(col, static_cast<int>(std::lround(chars * CharWidth())) + kCellMargin);
    m_inResize = false;
}

double GridControl::GetColumnWidth(int col) const
{
    const int pixels = columnWidth(col) - kCellMargin;
    return pixels <= 0 ? 0.0 : static_cast<double>(pixels) / CharWidth();
}

void GridControl::SetRowHeaderWidth(double chars)
{
    verticalHeader()->setFixedWidth(static_cast<int>(std::lround(chars * CharWidth())) + kCellMargin);
}

void GridControl::SetRowHeight(int pixels) { verticalHeader()->setDefaultSectionSize(pixels); }

void GridControl::SetCellText(int col, int row, const QString& text) { m_model->SetValue(col, ResolveRow(row), text); }

QString GridControl::GetCellTextAt(int col, int row) const
{
    const QVariant v = m_model->Value(col, ResolveRow(row));
    return v.isValid() ? v.toString() : QString();
}

void GridControl::SetCellLong(int col, int row, std::int32_t value) { m_model->SetValue(col, ResolveRow(row), value); }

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
    if (!ParseNumber(v.toString(), value))
        return std::nullopt;
    return value;
}

void GridControl::SetCellBlank(int col, int row) { m_model->SetValue(col, ResolveRow(row), QVariant()); }
void GridControl::SetCellPicture(int col, int row, unsigned bitmapId) { m_model->SetPicture(col, ResolveRow(row), bitmapId); }
void GridControl::SetRowData(int row, std::uint32_t data) { m_model->SetRowData(ResolveRow(row), data); }
std::uint32_t GridControl::GetRowData(int row) const { return m_model->RowData(ResolveRow(row)); }
bool GridControl::IsCellEdited(int col, int row) const { return m_model->IsEdited(col, ResolveRow(row)); }
bool GridControl::HasEditedCells(int row) const { return m_model->HasEdits(ResolveRow(row)); }
void GridControl::ClearRowEdits(int row) { m_model->ClearEdits(ResolveRow(row)); }

void GridControl::SetCellFont(const QFont& cellFont)
{
    setFont(cellFont);
    verticalHeader()->setDefaultSectionSize(QFontMetrics(cellFont).height() + 4);
}

void GridControl::SetHeaderFont(const QFont& headerFont)
{
    m_model->SetHeaderFont(headerFont);
    horizontalHeader()->setFont(headerFont);
}

void GridControl::SetHeaderColour(const QColor& colour) { m_model->SetHeaderColour(colour); }
void GridControl::SetDefaultTextColour(const QColor& colour) { m_model->SetDefaultTextColour(colour); }
void GridControl::SetRowTextColour(int row, const QColor& colour) { m_model->SetRowTextColour(row, colour); }
void GridControl::ClearRowTextColour(int row) { m_model->ClearRowTextColour(row); }
void GridControl::SetRowsTextColour(const std::vector<int>& rows, const QColor& colour)
{
    m_model->SetRowsTextColour(rows, colour);
}
void GridControl::ClearRowsTextColour(const std::vector<int>& rows) { m_model->ClearRowsTextColour(rows); }
void GridControl::ClearRowTextColours() { m_model->ClearRowTextColours(); }

void GridControl::SetRedraw(bool bOn)
{
    m_redrawOn = bOn;
    viewport()->setUpdatesEnabled(bOn);
    if (bOn)
        viewport()->update();
}

void GridControl::SetPictureSource(std::function<QPixmap(unsigned)> source) { m_pictureSource = std::move(source); }

QPixmap GridControl::PictureFor(unsigned bitmapId) const
{
    return bitmapId && m_pictureSource ? m_pictureSource(bitmapId) : QPixmap();
}

void GridControl::GetActiveCell(int& col, int& row) const
{
    const QModelIndex current = currentIndex();
    col = current.isValid() ? current.column() : -1;
    row = current.isValid() ? current.row() : -1;
}

bool GridControl::SetActiveCell(int col, int row)
{
    const QModelIndex target = m_model->index(row, col);
    if (!target.isValid())
        return false;
    m_selectionModel->BeginAction();
    m_selectionModel->setCurrentIndex(target, QItemSelectionModel::NoUpdate);
    const bool bMoved = currentIndex() == target;
    m_selectionModel->BeginAction();
    return bMoved;
}

std::vector<GridBlock> GridControl::GetSelectionBlocks() const
{
    std::vector<GridBlock> blocks;
    for (const QItemSelectionRange& range : m_selectionModel->selection())
        blocks.push_back({range.left(), range.top(), range.right(), range.bottom()});
    if (blocks.empty()) {
        const QModelIndex current = currentIndex();
        if (current.isValid())
            blocks.push_back({current.column(), current.row(), current.column(), current.row()});
    }
    return blocks;
}

void GridControl::SelectBlock(const GridBlock& block, SelectMode mode)
{
    const QModelIndex topLeft = m_model->index(block.firstRow, block.firstCol);
    const QModelIndex bottomRight = m_model->index(block.lastRow, block.lastCol);
    if (!topLeft.isValid() || !bottomRight.isValid())
        return;
    m_selectionModel->BeginAction();
    const auto flags = mode == SelectMode::Replace ? QItemSelectionModel::ClearAndSelect : QItemSelectionModel::Select;
    m_selectionModel->select(QItemSelection(topLeft, bottomRight), flags);
}

void GridControl::ClearGridSelection()
{
    m_selectionModel->BeginAction();
    m_selectionModel->clearSelection();
}

bool GridControl::CellAt(const QPoint& point, int& col, int& row) const
{
    const QModelIndex index = indexAt(point);
    col = index.isValid() ? index.column() : -1;
    row = index.isValid() ? index.row() : -1;
    return index.isValid();
}

bool GridControl::StartEditing()
{
    const QModelIndex current = currentIndex();
    if (!current.isValid() || !GetColumnCellType(current.column()).IsEditable())
        return false;
    edit(current, QAbstractItemView::AllEditTriggers, nullptr);
    return state() == QAbstractItemView::EditingState;
}

void GridControl::ReloadRows() { m_model->Reload(); }

void GridControl::CommitOpenEditor()
{
    if (state() != QAbstractItemView::EditingState)
        return;
    if (QWidget* editor = m_delegate->OpenEditor())
        commitData(editor);
}

bool GridControl::AskLeaveRow(int oldRow, int newRow)
{
    // The row's last edit belongs to it before it is left.
    CommitOpenEditor();
    return OnLeaveRow(oldRow, newRow);
}

int GridControl::OnFillRows(int, int) { return 0; }
void GridControl::OnCellEdited(int, int) {}
bool GridControl::OnLeaveRow(int, int) { return true; }
bool GridControl::OnKey(QKeyEvent&) { return false; }
void GridControl::OnDoubleClick(int, int) {}
void GridControl::OnContextPress(int, int, const QPoint&) {}
void GridControl::OnColumnResized(int, double) {}
void GridControl::OnSelectionChanged() {}

void GridControl::keyPressEvent(QKeyEvent* event)
{
    m_selectionModel->BeginAction();
    if (OnKey(*event))
        return;
    QTableView::keyPressEvent(event);
}

void GridControl::mousePressEvent(QMouseEvent* event)
{
    m_selectionModel->BeginAction();
    const QModelIndex index = indexAt(event->position().toPoint());
    if (event->button() == Qt::RightButton && index.isValid()) {
        OnContextPress(index.column(), index.row(), event->globalPosition().toPoint());
        return;
    }
    const QModelIndex current = currentIndex();
    if (index.isValid() && current.isValid() && index.row() != current.row() &&
        !AskLeaveRow(current.row(), index.row()))
        return;
    QTableView::mousePressEvent(event);
}

void GridControl::mouseDoubleClickEvent(QMouseEvent* event)
{
    const QModelIndex index = indexAt(event->position().toPoint());
    if (index.isValid())
        OnDoubleClick(index.column(), index.row());
}
