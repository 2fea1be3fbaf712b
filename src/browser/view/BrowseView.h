#pragma once
// The view of every record module's browse window: the document's table in
// a grid with its layout, a small bar above it with the rows-and-tags text,
// the browse-state file (bar, layouts, tags) kept between runs, re-reads when
// other windows or other programs changed the table, and rows dragged in
// from another browser of the same record type copied (plain drag) or moved
// (Shift, Qt's convention: Alt belongs to the window manager).
//
// A view re-reads its table when a notice names it (never its own notice) and,
// on the network refresh, only when the table reports another writer's change,
// so a view that nobody changed never re-reads.
#include "browser/layout/LayoutManager.h"
#include "browser/view/TableGridOwner.h"
#include "framework/base/CommandTarget.h"

#include <QPointer>
#include <QWidget>

#include <cstdint>
#include <memory>

class BrowseBar;
class BrowseViewTools;
class LinkInfo;
class QLabel;
class QVBoxLayout;
class RowFilter;
class TableDoc;
class TableGrid;
class Volume;

// What the module's record dialog is asked to do.
enum RecordEditMode : int {
    kEditCurrentRecord = 0,
    kAddNewRecord = 1,   // linked to the descriptor when one is given
};

class BrowseView : public QWidget, public CommandTarget, public TableGridOwner {
public:
    static constexpr unsigned kGridId = 12843;
    static constexpr unsigned kBarId = 12844;
    static constexpr unsigned kRowsTextId = 12846;
    // Commands of the view.
    static constexpr unsigned kCmdExport = 13895;
    static constexpr unsigned kCmdShowLinks = 12974;
    static constexpr unsigned kCmdShowHistory = 12975;
    static constexpr unsigned kCmdPrintSelection = 13015;
    static constexpr unsigned kCmdPageSetup = 13889;
    static constexpr unsigned kCmdFilePrint = 57607;
    static constexpr unsigned kCmdFilePrintPreview = 57608;
    static constexpr unsigned kCmdCopy = 13899;
    static constexpr unsigned kCmdAdd = 13903;
    static constexpr unsigned kCmdEdit = 13904;
    static constexpr unsigned kCmdDelete = 13905;
    static constexpr unsigned kCmdNotes = 13906;
    static constexpr unsigned kCmdStartEditing = 14112;
    static constexpr unsigned kCmdTagUntag = 12836;
    static constexpr unsigned kCmdUntagAll = 12838;
    static constexpr unsigned kCmdNextTag = 12840;
    static constexpr unsigned kCmdPrevTag = 12841;
    static constexpr unsigned kCmdSelectRow = 12833;
    static constexpr unsigned kCmdSelectColumn = 12834;
    static constexpr unsigned kCmdSelectAll = 12835;
    static constexpr unsigned kCmdShowButtonBar = 12842;
    static constexpr unsigned kCmdRefresh = 13908;
    static constexpr unsigned kCmdImportPrevious = 13017;
    static constexpr unsigned kCmdPrintDefaultReport = 12951;
    static constexpr unsigned kCmdLayoutSelect = 12820;
    static constexpr unsigned kCmdDefaultLayout = 12821;
    static constexpr unsigned kCmdLayoutManage = 12822;
    static constexpr unsigned kCmdLayoutEdit = 12823;
    static constexpr unsigned kCmdLayoutSave = 12824;
    static constexpr unsigned kCmdColumnInsert = 12826;
    static constexpr unsigned kCmdColumnFormat = 12827;
    static constexpr unsigned kCmdColumnRemove = 12828;
    static constexpr unsigned kCmdSelectSort = 12830;
    static constexpr unsigned kCmdFontsCells = 12831;
    static constexpr unsigned kCmdFontsHeaders = 12832;
    static constexpr unsigned kCmdSortBySelection = 13012;
    static constexpr unsigned kCmdFind = 13901;
    static constexpr unsigned kCmdFindByKey = 12992;
    static constexpr unsigned kCmdFindNext = 13902;
    static constexpr unsigned kCmdGlobalUpdate = 12968;
    static constexpr unsigned kCmdSelectFilter = 13028;
    static constexpr unsigned kCmdModifyFilter = 13029;
    static constexpr unsigned kCmdShowAllRecords = 13030;
    static constexpr unsigned kCmdSetHook = 12972;
    static constexpr unsigned kCmdLinkToHook = 12973;
    static constexpr unsigned kCmdImport = 13894;
    static constexpr unsigned kCmdNewReport = 12921;
    static constexpr unsigned kCmdModifyReport = 12922;
    static constexpr unsigned kCmdPrintReport = 12923;
    static constexpr unsigned kCmdPreviewReport = 12924;

    // The tools take the commands of the rooms above the view (BrowserTools).
    BrowseView(TableDoc& doc, BrowseViewTools& tools, QWidget* parent = nullptr);
    ~BrowseView() override;

    // Binds the layouts, reads the state file and makes the grid; false when
    // the state's layout cannot be found or made.
    [[nodiscard]] bool Create();

    TableDoc& GetDocument() const { return m_doc; }
    Volume& GetVolume() const;
    TableGrid& Grid() const { return *m_grid; }
    bool HasGrid() const { return m_grid != nullptr; }
    LayoutManager& Layouts() { return m_layouts; }
    bool IsBarVisible() const;
    void SetBarVisible(bool bVisible);
    // The bar over the grid at its height, the grid in the rest, as a
    // vertical box would place them (without one: a box and its items cost
    // every window that opens more than the placing itself).
    void LayOut();
    // The vertical box's sizes over the bar and the grid. The box is kept
    // for the view's life: its items keep each widget's hints until the
    // widget's geometry is updated, as the items of a layout do, so that a
    // splitter asking again and again measures the grid's scroll bars once.
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    void setVisible(bool bVisible) override;

    // The record dialog of the module on the current record or a new one;
    // true when records changed.
    [[nodiscard]] virtual bool EditRecord(RecordEditMode mode, const LinkInfo* link);
    // Prints the selected rows with the module's default report; the base
    // has no report.
    virtual void PrintSelectedRows() {}
    // Tells the program that this view's table changed.
    void NotifyTableChanged() override;
    // The document's INI section.
    QString GetFindSection() override;

    // A change notice: the hint names the changed table (empty: every table).
    void OnUpdate(BrowseView* sender, const QString* hint);
    void Refresh();
    void RefreshAfterChange(bool bKeepCurrent);
    // The refresh timer's tick: re-reads only when another writer changed the table.
    void OnNetworkRefresh();
    int EditOrAddRecord(RecordEditMode mode);
    void OnDelete();
    void DeleteSelectedRows();
    int AddLinkedRecord(BrowseView& source);

    [[nodiscard]] bool ReadState();
    [[nodiscard]] bool WriteState();
    // Before the window closes: the layout question and the state file; false keeps it open.
    bool OnSaveViewState();
    [[nodiscard]] bool QuerySaveLayout();
    // The grid takes the layout unless the question about the current one is
    // cancelled (the layout is then dropped); false then.
    [[nodiscard]] bool ApplyLayout(std::unique_ptr<Layout> layout);
    // Switches the table to the index of that id or, for a field number
    // without an index, to a new one on the field; the grid reloads.
    void SelectSort(std::uint16_t id);

    // Set Hook: clears a set hook, else the active row's record becomes it.
    void OnSetHook();
    // Link to Hook: links every selected record to the hook (not the hook itself).
    void OnLinkToHook();

    // Rows of another view: accepted when of this record type and another table.
    bool CanAcceptRows(BrowseView& source);
    [[nodiscard]] bool AcceptRows(BrowseView& source, bool bMove);
    // Copies (or moves) the source's selected rows into the target table;
    // true when work was done. A move deletes only the rows that were copied.
    [[nodiscard]] static bool CopyRowsToTable(BrowseView& source, bool bMove, Volume& target);

    // Export: the Export dialog over the grid, and on OK the rows to its file.
    void OnExport();
    // Show Links / Show History of the active row's record.
    void OnShowLinks(bool bLinks);

    // The view's command table (BrowseCommandTable).
    bool OnCommand(const CommandRecord& command) override;
    bool OnUpdateCommand(CommandUI& ui) override;
    void AddCommandIds(std::vector<unsigned>& ids) override;

    QString RowsText();
    void UpdatePanes();
    // The filter restricting the rows (BrowseFilterCommands); none: every record.
    const RowFilter* GetFilter() const { return m_filter.get(); }
    void SetFilter(std::unique_ptr<RowFilter> filter);
    // How often the view re-read its table (for the tests and the benchmarks).
    int RereadCount() const { return m_rereads; }

protected:
    bool event(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    TableDoc& m_doc;
    BrowseViewTools& m_tools;
    // The frame may destroy the document before its view.
    QPointer<TableDoc> m_docAlive;
    LayoutManager m_layouts;
    BrowseBar* m_bar = nullptr;
    QLabel* m_rowsText = nullptr;
    TableGrid* m_grid = nullptr;
    // The box the sizes are asked of, made at the first question.
    QVBoxLayout& Column() const;
    mutable std::unique_ptr<QVBoxLayout> m_column;
    int m_rereads = 0;
    std::unique_ptr<RowFilter> m_filter;
};
