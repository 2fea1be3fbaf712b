#pragma once
// The grid window of every record list: a grid control whose rows come from
// a record source that a subclass answers through the virtual operations
// below (move to a row or record, fetch it, the text of its cells, the
// columns' kinds, widths and titles, the commit of an edited row). The base
// sets the control up from those answers, fills the rows the control asks
// for, writes edited rows back before they are left, keeps the selection
// blocks and the tags, handles the keys, and drags rows to other windows.
//
// Rows are positioned, never counted: a row number reaches its record by
// GoToRow, which a table answers by sequence number in O(1).
#include "browser/base/RecordRowsMime.h"
#include "browser/grid/GridRowDrag.h"
#include "browser/grid/GridSelection.h"
#include "browser/grid/TagList.h"
#include "framework/paint/FontDesc.h"
#include "platform/grid/GridControl.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <memory>
#include <vector>

class GridRowsMime;

class GridBase : public GridControl {
    Q_OBJECT
public:
    // Column kinds.
    enum ColumnKind : int {
        kKindText = 0, kKindText1 = 1, kKindNumber = 3, kKindShort = 4, kKindText6 = 6, kKindPicture = 7,
        kKindDate = 9, kKindTime = 10, kKindCurrency = 11, kKindLong = 12,
    };
    static constexpr unsigned kTaggingId = 12881;
    static constexpr unsigned kDeletingId = 12875;
    static constexpr unsigned kCmdEdit = 13904;
    static constexpr unsigned kCmdAdd = 13903;
    static constexpr unsigned kCmdDelete = 13905;

    explicit GridBase(QWidget* parent = nullptr);
    ~GridBase() override;

    // --- Virtual operations ---------------------------------------------------
    // Deletes the records of the selected rows.
    [[nodiscard]] virtual bool DeleteSelectedRows();
    [[nodiscard]] virtual bool GoFirst() = 0;
    [[nodiscard]] virtual bool GoLast() = 0;
    [[nodiscard]] virtual bool GoNext() = 0;
    [[nodiscard]] virtual bool GoPrior() = 0;
    [[nodiscard]] virtual bool GoToRow(std::int32_t row) = 0;
    [[nodiscard]] virtual bool GoToUid(std::int32_t uid) = 0;
    virtual std::int32_t GetCurrentRow() = 0;
    virtual std::int32_t GetCurrentUid() = 0;
    virtual int NumCols() = 0;
    virtual FontDesc GetHeaderFont() = 0;
    virtual FontDesc GetCellFont() = 0;
    virtual std::uint32_t GetHeaderColor() = 0;
    virtual std::uint32_t GetCellColor() = 0;
    virtual void SetUpColumn(int col);
    virtual int GetColumnKind(int col);
    virtual void SetColumnWidthValue(int col, double width);
    virtual double GetColumnWidthValue(int col) = 0;
    virtual int ColJust(int col) = 0;
    virtual QString GetColumnTitle(int col) = 0;
    virtual unsigned GetColumnBitmap(int col);
    virtual QString GetColumnFormat(int col);
    virtual int GetColumnMaxLength(int col) = 0;
    virtual bool GetColumnEditFlag(int col);
    // Reads what a row's cells show (FillRow); the whole record unless the
    // source can read less.
    virtual void FetchShownFields() { FetchRecord(); }
    virtual void FetchRecord() = 0;
    virtual QString GetCellText(int col) = 0;
    [[nodiscard]] virtual bool DeleteCurrentRow() = 0;
    virtual std::int32_t NumRows() = 0;
    // Refills the rows the control shows (a first row below 0: its first visible row).
    virtual void FillRows(std::int32_t firstRow);
    virtual bool IsVirtual();
    virtual int OnCellPress(const QPoint& globalPos, int col, int row);
    // Writes an edited row back; false keeps the row active and dirty.
    [[nodiscard]] virtual bool CommitRow(std::int32_t row);
    virtual bool IsReloadColumn(int col);
    // A double click on a row: open its record.
    virtual void OpenRecord(int col, int row);
    // The uids of count rows from first on, read at once (0 where a row has
    // none); false when the source has no cheaper way than positioning each
    // row, which the caller then does.
    // The records a drag of the selected rows carries to other windows and
    // programs; none when the grid's rows are not records of a table.
    virtual std::optional<RecordRows> DraggedRecords();
    [[nodiscard]] virtual bool ReadRowUids(std::int32_t first, std::int32_t count, std::vector<std::int32_t>& uids);

    // --- Set-up -------------------------------------------------------------
    void SetUp();
    void SetUpColumns();
    void ApplyFonts();
    void Reload(bool bKeepCurrent);

    // --- Cells and rows ------------------------------------------------------------
    // The row's uid; with fetch, a row not yet read is positioned and asked.
    std::uint32_t GetRowData(std::int32_t row, bool bFetch);
    void SetColumnWidthChars(int col, double chars) { SetColumnWidth(col, chars); }
    double GetColumnWidthChars(int col) const { return GetColumnWidth(col); }

    // --- Active cell and selection ----------------------------------------------------
    int GetActiveCol() const;
    std::int32_t GetActiveRow() const;
    bool SetActiveRow(std::int32_t row);
    void ClearSelection();
    enum class SelectMode { Replace = 0, Add = 1, Extend = 2 };
    void Select(const GridBlock& block, SelectMode mode);
    void SelectRow(std::int32_t row, SelectMode mode);
    void SelectColumn(int col, SelectMode mode);
    void SelectAll();
    void SelectRowCommand();
    void SelectColumnCommand();
    [[nodiscard]] bool GoToActiveRow();
    [[nodiscard]] bool CommitPendingRow();
    bool IsRowDirty() const { return m_rowDirty; }

    void ReadSelectionBlocks();
    void BeginColumns();
    int NextSelectedColumn();
    void BeginRows();
    std::int32_t NextSelectedRow();
    bool HasMultipleColumns();
    bool HasMultipleSelection();
    bool HasMultipleCells() { return HasMultipleColumns() || HasMultipleSelection(); }
    int CountSelectedColumns();
    std::int32_t CountSelectedRows();
    bool IsCellSelected(int col, std::int32_t row);
    bool IsWholeRows();
    bool IsAllRows();
    // The selected rows, each with the source positioned on its record; by
    // uid when rows may move while the walk runs. -1 at the end.
    void BeginPositioned(bool bByUid);
    // The unique ids of the selected rows in row order (rows without one are
    // left out); the source stays on the active row.
    std::vector<std::int32_t> SelectedUids();
    // The data a drag of the selected rows carries: this grid for windows of
    // this program, and the records (RecordRowsMime) for every drop target.
    std::unique_ptr<GridRowsMime> NewDragData();
    std::int32_t NextPositioned();

    // --- Tags ----------------------------------------------------------------
    int NumTags() const { return m_tags.NumTags(); }
    std::int32_t TagAt(int index) const { return m_tags.TagAt(index); }
    int FindTag(std::int32_t row, std::int32_t uid) const { return m_tags.FindTag(row, uid); }
    [[nodiscard]] bool AddTag(std::int32_t row, std::int32_t uid);
    [[nodiscard]] bool RemoveTag(std::int32_t row, std::int32_t uid, bool bShift);
    [[nodiscard]] bool ToggleTag(std::int32_t row);
    [[nodiscard]] bool ToggleTagsOfSelection();
    [[nodiscard]] bool NextTag();
    [[nodiscard]] bool PrevTag();
    void ColourRow(std::int32_t row, bool bTagged);
    void ColourTaggedRows();
    void ClearTags();
    void ResyncTagRows(bool bForgetRows);
    const TagList& Tags() const { return m_tags; }
    // The tag part of the browse-state file; a damaged one leaves the grid untagged.
    QByteArray WriteTags() const { return m_tags.Write(); }
    [[nodiscard]] bool ReadTags(const QByteArray& bytes);

    void SetRowDragAllowed(bool bAllowed) { m_rowDragAllowed = bAllowed; }
    const GridRowDrag& RowDrag() const { return m_drag; }

    // Redraw guards nest: redrawing comes back when the outermost ends.
    void LockRedraw();
    void UnlockRedraw();

    // Positions the source on a row, stepping on from the row before when
    // that is where it stands (a walk reads on instead of seeking each row).
    [[nodiscard]] bool GoToRowFrom(std::int32_t row, std::int32_t& positioned);

protected:
    int OnFillRows(int first, int count) override;
    void OnCellEdited(int col, int row) override;
    bool OnLeaveRow(int oldRow, int newRow) override;
    bool OnKey(QKeyEvent& event) override;
    void OnDoubleClick(int col, int row) override;
    void OnContextPress(int col, int row, const QPoint& globalPos) override;
    void OnColumnResized(int col, double chars) override;
    void OnSelectionChanged() override;

    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    bool event(QEvent* event) override;

    // Sends a drop message for rows over this grid to its parent; its answer.
    std::intptr_t AskParentAboutRows(unsigned message, GridBase* source, const QPoint& globalPos);
    // Starts the drag of the selected rows (Qt's drag and drop).
    virtual void StartRowDrag();

    void FillRow(std::int32_t row);
    int KindOf(int col) const;
    // Toggles without colouring; bTagged tells which way it went.
    [[nodiscard]] bool ToggleTagAt(std::int32_t row, bool bPositioned, bool& bTagged);
    // The same with the row's uid known (0: asked of the row).
    [[nodiscard]] bool ToggleTagWithUid(std::int32_t row, std::int32_t uid, bool& bTagged);
    // The last row of the selected blocks that hold the row (at least the
    // row): every row from the row to it is selected.
    std::int32_t SelectedRunEnd(std::int32_t row) const;
    // The colour of tagged rows.
    QColor TagColour();

private:
    bool m_setUpPending = true;
    GridSelection m_selection;
    bool m_selectionChanged = true;
    // The positioned walk.
    bool m_positionByUid = false;
    std::vector<std::int32_t> m_positionUids;
    std::size_t m_positionIndex = 0;
    std::int32_t m_positionedRow = -1;
    TagList m_tags;
    GridRowDrag m_drag;
    bool m_rowDragAllowed = false;
    bool m_rowDirty = false;
    bool m_reloadAfterCommit = false;
    int m_redrawLocks = 0;
    std::vector<int> m_kinds;   // per column, as asked at set-up
};
