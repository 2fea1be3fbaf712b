#pragma once
// The grid of one table's records in the order of its current index, its
// columns those of a layout (owned). It answers the grid base from the table
// and the layout, writes back only the cells the user edited, finds text,
// updates one field of the selected rows, and searches the sort field for
// what the user types (type-ahead).
//
// Every write first positions the table on the row's record and fails when
// that positioning fails: no write ever lands on another record.
#include "browser/grid/GridBase.h"
#include "browser/layout/Layout.h"
#include "browser/layout/LayoutGrid.h"

#include "platform/dbengine/DbFieldSet.h"
#include "platform/dbengine/DbTypes.h"

#include <QTimer>

#include <memory>
#include <vector>

class Record;
class Volume;

class TableGridOwner;

class TableGrid : public LayoutGrid {
    Q_OBJECT
public:
    static constexpr int kMaxTypeAhead = 99;
    static constexpr unsigned kNotFoundId = 12900;
    static constexpr unsigned kTypeAheadNotFoundId = 13014;
    static constexpr unsigned kUpdatingId = 12991;
    static constexpr int kCellTextSize = 512;
    // To the owner on a double click: wParam the column, lParam the row
    // (kHeaderRow for a column's header).
    static constexpr unsigned kMsgCellDoubleClick = 0x0501;
    static constexpr std::int32_t kHeaderRow = -32767;

    explicit TableGrid(QWidget* parent = nullptr, TableGridOwner* owner = nullptr);
    ~TableGrid() override;

    // Binds the layout's table and the layout, then sets the grid up.
    void Create(std::unique_ptr<Layout> layout);
    void SetLayout(std::unique_ptr<Layout> layout);
    void Reconfigure(bool bKeepActiveCell, bool bApplyFonts) override;
    Layout& GetLayout() const override;
    Volume& GetVolume() const override;

    bool HasSelection();
    // Toggles the tags of the selected rows under a read lock of the table;
    // false when the lock is refused or the tag limit stopped it.
    [[nodiscard]] bool ToggleTags();
    // Finds the field's text (one query in the engine) from the first row or
    // after the active one; the row found becomes the selected row.
    [[nodiscard]] bool FindText(std::uint16_t field, const QString& text, bool bFromNext);
    struct UpdateCount {
        int updated = 0;
        int skipped = 0;            // records another user had locked
        bool bTableLocked = false;  // the table lock was refused: nothing done
        bool bFailed = false;       // the commit failed (shown inside): nothing was kept
    };
    // Sets the field of every selected row from the text, skipping records
    // in use by another user; tells the other windows of the table.
    UpdateCount GlobalUpdate(std::uint16_t field, const QString& text);

    // Type-ahead: the typed text and its search (the timer's tick).
    QString TypeAheadText() const { return m_typeAhead; }
    void RunTypeAhead();

    // --- Answers to the grid base -------------------------------------------------
    bool GoFirst() override;
    bool GoLast() override;
    bool GoNext() override;
    bool GoPrior() override;
    bool GoToRow(std::int32_t row) override;
    bool GoToUid(std::int32_t uid) override;
    std::int32_t GetCurrentRow() override;
    std::int32_t GetCurrentUid() override;
    bool ReadRowUids(std::int32_t first, std::int32_t count, std::vector<std::int32_t>& uids) override;
    std::optional<RecordRows> DraggedRecords() override;
    int NumCols() override;
    FontDesc GetHeaderFont() override;
    FontDesc GetCellFont() override;
    std::uint32_t GetHeaderColor() override;
    std::uint32_t GetCellColor() override;
    int GetColumnKind(int col) override;
    void SetColumnWidthValue(int col, double width) override;
    double GetColumnWidthValue(int col) override;
    int ColJust(int col) override;
    QString GetColumnTitle(int col) override;
    unsigned GetColumnBitmap(int col) override;
    int GetColumnMaxLength(int col) override;
    void FetchRecord() override;
    // The fields the layout's columns show (and the uid) alone, into a record
    // of the grid's own; the table's record is left as it was.
    void FetchShownFields() override;
    QString GetCellText(int col) override;
    bool DeleteCurrentRow() override;
    bool DeleteSelectedRows() override;
    std::int32_t NumRows() override;
    bool CommitRow(std::int32_t row) override;
    bool IsReloadColumn(int col) override;
    void OpenRecord(int col, int row) override;
    int OnCellPress(const QPoint& globalPos, int col, int row) override;

protected:
    // The table changed through this grid (an edited row, a global update):
    // tells the owner, which tells the other views of the table.
    virtual void NotifyTableChanged();
    // The INI section of the table's record type, where type-ahead leaves
    // what Find Next continues with; empty: none.
    virtual QString GetFindSection();

    bool OnKey(QKeyEvent& event) override;
    // The grid's own keys come before the menus' shortcuts of the same keys.
    bool event(QEvent* event) override;

private:
    class UidWalk;   // the rows of a global update, in an order their update keeps
    // The timer's tick: the search, once the delay has passed since the last character.
    void OnTypeAheadTimer();
    // The engine moved the table: the record buffer is stale.
    [[nodiscard]] bool Moved(DbResult result);
    std::uint16_t FieldOf(int col) const;
    // The record the cells are read from: the grid's own after
    // FetchShownFields, else the table's.
    Record& CellRecord() const;
    // The fields a row of the layout shows: each column's field with what its
    // formatter reads, and the uid; made again when the columns change.
    const DbFieldSet& ShownFields();
    // The type-ahead's search key, bound to the table's fields.
    Record& TypeAheadKey(Volume& volume);

    TableGridOwner* m_owner = nullptr;
    Volume* m_volume = nullptr;
    bool m_fetched = false;
    bool m_fetchedShown = false;
    std::unique_ptr<Record> m_shown;
    DbFieldSet m_shownFields;
    std::vector<std::uint16_t> m_shownColumns;   // the fields of the columns m_shownFields was made for
    const Volume* m_shownVolume = nullptr;
    std::unique_ptr<Layout> m_layout;
    std::unique_ptr<Record> m_seekKey;
    QString m_typeAhead;
    bool m_searchRunning = false;
    QTimer m_typeAheadTimer;
    std::int64_t m_lastTypedMs = 0;   // monotonic time of the last character typed
};
