#pragma once
// The table viewer of the internal mode: any table file of the engine in a
// grid with all its fields (hidden ones too), a bar of the record tools
// (close, open another file, export, copy, delete, notes, find, global
// update, print and sort; a header's double click sorts by the selected
// columns) and the record count.
// It works on the raw table: no record dialog, no links, no document.
// A file that is not a table is refused with a message; at start the
// viewer then does not open, later the current table stays.
#include "framework/base/CommandTable.h"
#include "framework/dialogs/Dialog.h"

#include <QString>

#include <memory>
#include <optional>

class SuperBar;
class TableGrid;
class Volume;

class TableViewerDlg : public Dialog {
public:
    enum : unsigned {
        kTemplateId = 13007,
        kIdGrid = 1000,
        kCmdClose = 13008,
        kCmdOpen = 13882,
        kCmdExport = 13895,
        kCmdCopy = 13899,
        kCmdDelete = 13905,
        kCmdGlobalUpdate = 12968,
        kCmdNotes = 13906,
        kCmdFind = 13901,
        kCmdPrint = 13015,
        kCmdSort = 12830,
        kIdRecordCount = 12845,
    };

    TableViewerDlg(QWidget* parent, const QString& path);
    ~TableViewerDlg() override;

    // Opens the table first; false, without showing anything more, when it does not open.
    bool Execute() override;
    // Opens the table of the path in place of the current one; false after a message.
    [[nodiscard]] bool OpenTable(const QString& path);

    bool IsTableOpen() const { return m_table != nullptr; }
    Volume& GetVolume() const { return *m_table; }
    TableGrid& Grid() const { return *m_grid; }
    QString GetPath() const { return m_path; }
    QString RecordCountText() const;
    QString SortText() const;

    // The file dialog of the viewer (data directory, table files); none on Cancel.
    static std::optional<QString> AskTablePath(QWidget* parent);

protected:
    unsigned InitControls() override;
    // The bar's tools (one command table).
    bool OnDialogCommand(const CommandRecord& command) override;
    bool OnUpdateCommand(CommandUI& ui) override;
    void AddCommandIds(std::vector<unsigned>& ids) override;
    bool OnWinMessage(WinMessageEvent& message) override;
    // Asks for the next file (tests answer it themselves).
    virtual std::optional<QString> AskForFile();

private:
    static std::span<const CommandRow<TableViewerDlg>> Commands();
    void ShowCounts();
    void OnOpen();
    void OnDelete();
    void OnNotes();
    void OnSort();
    // After the table switched its sort: the rows in the new order and the sort text.
    void ShowNewSort();

    QString m_path;
    // Children of the dialog, destroyed first: the grid reads the table to the end.
    TableGrid* m_grid = nullptr;
    std::unique_ptr<Volume> m_table;
    SuperBar* m_bar = nullptr;
    bool m_failed = false;
};

// The Help menu's tutorial command of the internal mode: the file dialog,
// then the viewer on the chosen table.
void OpenTableViewer(QWidget* parent);
