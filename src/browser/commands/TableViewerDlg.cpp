/*
 * Shows one table file in a grid under a tool bar. Execute creates the window, InitControls builds
 * the bar and the grid, and OpenTable then binds the grid to a Volume that the dialog owns.
 * Commands from the bar run through a single table of rows that holds both the action and the
 * condition for enabling it. Actions that change the number of rows or their order end in
 * ShowCounts, which rewrites the two texts on the bar. The grid reads the Volume, so it has to be
 * rebound or deleted before that Volume goes.
 */
#include "browser/commands/TableViewerDlg.h"

#include "browser/base/BrowserAssert.h"
#include "browser/io/ExportDlg.h"
#include "browser/find/FindFieldDlg.h"
#include "browser/find/GlobalUpdateDlg.h"
#include "browser/print/GridPrint.h"
#include "browser/grid/GridRedrawLock.h"
#include "browser/layout/Layout.h"
#include "browser/view/RowCursor.h"
#include "browser/io/RowExport.h"
#include "browser/view/TableGrid.h"
#include "browser/view/ViewSortCommands.h"
#include "db/Blob.h"
#include "db/Record.h"
#include "db/Volume.h"
#include "framework/bars/SuperBar.h"
#include "framework/base/ControlId.h"
#include "framework/base/WaitStatus.h"
#include "framework/base/WinMessageEvent.h"
#include "framework/stddialogs/FileDlg.h"
#include "notes/RecordNotesDlg.h"
#include "util/AbandonOperation.h"
#include "util/AppIdentity.h"
#include "util/Directories.h"
#include "util/MessageBox.h"
#include "util/ResString.h"

#include <QFileInfo>
#include <QGridLayout>

namespace {

enum : unsigned {
    kRecordCountId = 13009,    // "%ld record(s)"
    kSortLabelId = 12860,      // "Sort"
    kDeleteQuestionId = 12993, // "Delete selected %s?"
    kRecordsId = 12909,        // "records"
    kTableFilesId = 12870,     // "Database Files (*.DB)|*.DB|All Files (*.*)|*.*|"
    kExportingId = 12878,      // "Exporting to file.  Please wait..."
    kNotesForId = 12954,       // "Notes for "
};
constexpr std::uint32_t kFileTableViewer = 28;
constexpr int kNotesLimit = 32000;

// ShowCounts looks up the sort button and the record count by these ids and replaces their texts,
// so the texts given here last only until a table is open.
constexpr BarCmd kBar[] = {
    {TableViewerDlg::kCmdClose, kBarPushBmp, "", "", 0, 716, 0},
    {TableViewerDlg::kCmdOpen, kBarPushBmp, "", "", 0, 709, 0},
    {TableViewerDlg::kCmdExport, kBarPushBmp, "", "", 0, 710, 0},
    {TableViewerDlg::kCmdCopy, kBarPushBmp, "", "", 0, 715, 0},
    {TableViewerDlg::kCmdDelete, kBarPushBmp, "", "", 0, 702, 0},
    {TableViewerDlg::kCmdGlobalUpdate, kBarPushBmp, "", "", 0, 707, 0},
    {TableViewerDlg::kCmdNotes, kBarPushBmp, "", "", 0, 704, 0},
    {TableViewerDlg::kCmdFind, kBarPushBmp, "", "", 0, 703, 0},
    {TableViewerDlg::kCmdPrint, kBarPushBmp, "", "", 0, 701, 0},
    {TableViewerDlg::kCmdSort, kBarPushText, "Sort: ", "", 0, 0, 1},
    {TableViewerDlg::kIdRecordCount, kBarTextSunken, "", "", 0, 0, 0},
};

// The only item of the template: the grid's place.
constexpr CtrlSpec kControls[] = {
    {.id = TableViewerDlg::kIdGrid, .kind = CtrlKind::Frame, .style = kCtlHidden, .row = 1, .col = 0},
};
constexpr DialogTemplate kTemplate{.id = TableViewerDlg::kTemplateId, .caption = "Table Viewer",
                                   .controls = kControls};

}  // namespace

TableViewerDlg::TableViewerDlg(QWidget* parent, const QString& path) : Dialog(parent, kTemplate), m_path(path)
{
    // setWindowFlags replaces the whole set of flags, so each wanted title bar button has to be
    // named here.
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMaximizeButtonHint
                   | Qt::WindowCloseButtonHint);
    setSizeGripEnabled(true);
}

TableViewerDlg::~TableViewerDlg()
{
    // Deleted by hand because C++ destroys the members, m_table among them, before the QWidget
    // base deletes its children. Left to the base, the grid would outlive the Volume it reads.
    delete m_bar;
    m_bar = nullptr;
    // The grid goes before the table it reads.
    delete m_grid;
    m_grid = nullptr;
    if (m_table && m_table->IsOpen())
        (void)m_table->Close();  // read-only use: nothing to lose
}

bool TableViewerDlg::Execute()
{
    // Creating the window runs InitControls, which sets m_failed when the first table is refused.
    // The flag must therefore be tested after Create and before the dialog is run.
    Create();
    if (m_failed)
        return false;
    return Dialog::Execute();
}

unsigned TableViewerDlg::InitControls()
{
    m_bar = new SuperBar;
    if (!m_bar->CreateFromFile(this, SuperBar::kStyleToolBar, kBar, 0, QString()))
        ReportError(MakeErrorCode(kLibBrowser, kFileTableViewer, __LINE__), "Assertion failure.");
    // The template's place of the grid gives way to the grid itself.
    delete FindControl(this, kIdGrid);
    // The grid takes over the id of the deleted placeholder, so a lookup by kIdGrid now finds the
    // real grid.
    m_grid = new TableGrid(this);
    SetControlId(m_grid, kIdGrid);
    // The bar goes in row 0 and the grid in row 1; the stretch gives row 1 the extra height when
    // the window grows.
    if (auto* grid = qobject_cast<QGridLayout*>(layout())) {
        grid->setContentsMargins(0, 0, 0, 0);
        grid->addWidget(m_bar, 0, 0);
        grid->addWidget(m_grid, 1, 0);
        grid->setRowStretch(1, 1);
    }
    resize(640, 400);
    // Comes last because OpenTable uses both m_grid and the bar's texts.
    if (!OpenTable(m_path))
        m_failed = true;
    return 0;
}

bool TableViewerDlg::OpenTable(const QString& path)
{
    // The table layer names a table by its .DB file and makes what is
    // missing: anything else is refused here, before it could be created.
    const QFileInfo info(path);
    // The suffix is what follows the last dot, compared without case: "parts.DB" passes, while
    // "parts.db.bak" has the suffix "bak" and is refused.
    if (!info.isFile() || info.suffix().compare(QLatin1String("db"), Qt::CaseInsensitive) != 0) {
        ErrorBox("\"%s\" is not a table file.", path.toUtf8().constData());
        return false;
    }
    // The new table is opened in a local pointer, so a refused or abandoned open leaves m_table,
    // m_path and the grid as they were.
    auto table = std::make_unique<Volume>();
    try {
        if (!table->OpenAs(info.absoluteFilePath(), 0, 0, 0))
            return false;  // the open showed its own message
    } catch (const AbandonOperation&) {
        return false;
    }
    // Another table: the grid binds it afresh with an all-fields layout.
    m_grid->Create(std::make_unique<Layout>(*table, true));
    if (m_table && m_table->IsOpen())
        (void)m_table->Close();  // nothing of the viewer is pending in it
    // The grid already has its layout for the new Volume, so the old one can be destroyed here.
    // Moving the pointer does not move the Volume, and the reference given to the layout stays
    // valid.
    m_table = std::move(table);
    // The absolute form keeps the path and the title right even if the working directory changes
    // later.
    m_path = info.absoluteFilePath();
    setWindowTitle(m_path);
    ShowCounts();
    return true;
}

QString TableViewerDlg::RecordCountText() const
{
    // The cast to long matches the %ld of the resource string. Without a table the count shown is
    // 0.
    return FormatResString(kRecordCountId, static_cast<long>(m_table ? m_table->GetRecordCount() : 0));
}

QString TableViewerDlg::SortText() const
{
    // With the label "Sort" and an index named "ByDate" this gives "Sort: ByDate"; without a table
    // nothing follows the colon.
    return QStringLiteral("%1: %2").arg(LoadResString(kSortLabelId), m_table ? m_table->GetIndexName() : QString());
}

void TableViewerDlg::ShowCounts()
{
    if (!m_bar)
        return;
    if (const unsigned pos = m_bar->FindObj(kIdRecordCount); pos != SuperBar::kNoObj)
        m_bar->SetObjText(pos, RecordCountText(), true);
    if (const unsigned pos = m_bar->FindObj(kCmdSort); pos != SuperBar::kNoObj)
        m_bar->SetObjText(pos, SortText(), true);
}

std::optional<QString> TableViewerDlg::AskTablePath(QWidget* parent)
{
    OpenFileDlg dlg(parent, GetDataDir(), LoadResString(kTableFilesId), QStringLiteral("db"),
                    QStringLiteral("Open a Table"), QStringLiteral("*.db"));
    if (!dlg.Execute())
        return std::nullopt;
    return dlg.GetPathName();
}

std::optional<QString> TableViewerDlg::AskForFile() { return AskTablePath(this); }

void TableViewerDlg::OnOpen()
{
    // A file that OpenTable refuses brings the file dialog back, until one opens or the user
    // cancels. Cancel keeps the current table, and closes the viewer when there is none.
    for (;;) {
        const std::optional<QString> path = AskForFile();
        if (!path) {
            if (!m_table)
                EndDialog(IDCANCEL);
            return;
        }
        if (OpenTable(*path))
            return;
    }
}

void TableViewerDlg::OnDelete()
{
    // The noun fills the %s, which gives "Delete selected records?". MB_DEFBUTTON2 makes No the
    // default, so a stray Enter deletes nothing.
    const QString text = FormatResString(kDeleteQuestionId, LoadResString(kRecordsId).toUtf8().constData());
    if (ShowMessageBox(MB_YESNO | MB_ICONEXCLAMATION | MB_DEFBUTTON2, AppIdentity::Title(), text) != IDYES)
        return;
    m_grid->DeleteSelectedRows();
    ShowCounts();
}

void TableViewerDlg::OnNotes()
{
    // GoToActiveRow comes before GetRecord because the notes belong to the row the table stands
    // on, and the grid's active row may be another one. The record is then read afresh before its
    // blob is opened.
    if (!m_table->HasBlob() || !m_grid->GoToActiveRow())
        return;
    Record& record = m_table->GetRecord();
    if (record.Read() != kDbOk)
        return;
    Blob blob(record, 0);
    if (RecordNotesDlg::Run(this, blob, LoadResString(kNotesForId), kNotesLimit, false))
        m_grid->Reload(true);
}

void TableViewerDlg::OnSort()
{
    // No value means that no sort was chosen, and the table and grid stay as they are. Otherwise
    // the grid is reloaded whatever the switch returned, so the rows and the sort text agree with
    // the table.
    if (const std::optional<std::uint16_t> id = AskSelectSort(this, *m_table)) {
        (void)SwitchTableSort(*m_table, *id);   // the grid shows the order the table has
        ShowNewSort();
    }
}

// The inner block ends the redraw lock once the rows are reloaded, before the bar's texts are
// renewed.
void TableViewerDlg::ShowNewSort()
{
    {
        GridRedrawLock lock(*m_grid);
        m_grid->Reload(false);
    }
    ShowCounts();
}

bool TableViewerDlg::OnWinMessage(WinMessageEvent& message)
{
    if (message.Message() != TableGrid::kMsgCellDoubleClick)
        return false;
    // A header's double click sorts; the viewer has no record to open for a cell.
    const auto col = static_cast<int>(message.WParam());
    const auto row = static_cast<std::int32_t>(message.LParam());
    // The clicked column is just checked for being a real one; the sort takes its columns from the
    // grid's selection. The tests before it run first, so a double click on a cell never starts a
    // sort. Either way the message counts as handled.
    if (m_table && row == TableGrid::kHeaderRow && col >= 0 && SortTableBySelectedColumns(*m_grid, *m_table))
        ShowNewSort();
    message.SetResult(1);
    return true;
}

std::span<const CommandRow<TableViewerDlg>> TableViewerDlg::Commands()
{
    using D = TableViewerDlg;
    // Every tool but Close and Open needs a table.
    static constexpr auto open = [](D& d) { return d.m_table != nullptr; };
    // These lambdas capture nothing, which lets the rows be constexpr; each gets the dialog as its
    // argument. Notes has a stricter condition than the other tools, since a table without a blob
    // field has nowhere to keep them.
    static constexpr CommandRow<D> kRows[] = {
        {.id = kCmdClose, .run = [](D& d) { d.EndDialog(IDCANCEL); }},
        {.id = kCmdOpen, .run = [](D& d) { d.OnOpen(); }},
        {.id = kCmdExport, .run = [](D& d) {
             ExportDlg dlg(&d, *d.m_grid);
             if (dlg.Execute()) {
                 WaitStatus wait(kExportingId);
                 (void)ExportRows(*d.m_grid, dlg.GetPath(), dlg.GetOptions());   // failures are shown inside
             }
         }, .enabled = open},
        {.id = kCmdCopy, .run = [](D& d) { (void)CopyRowsToClipboard(*d.m_grid, RowCursor::kSelectedRows); },
         .enabled = open},
        {.id = kCmdDelete, .run = [](D& d) { d.OnDelete(); }, .enabled = open},
        {.id = kCmdNotes, .run = [](D& d) { d.OnNotes(); },
         .enabled = [](D& d) { return d.m_table && d.m_table->HasBlob(); }},
        {.id = kCmdFind, .run = [](D& d) {
             FindFieldDlg dlg(&d, *d.m_grid, false, false);
             (void)dlg.Execute();   // the grid moved to what was found
         }, .enabled = open},
        {.id = kCmdGlobalUpdate, .run = [](D& d) {
             GlobalUpdateDlg dlg(&d, *d.m_grid);
             (void)dlg.Execute();   // the grid reloads itself after the update
         }, .enabled = open},
        {.id = kCmdPrint, .run = [](D& d) { (void)GridPrint::PrintGrid(*d.m_grid, &d); },   // failures are shown inside
         .enabled = open},
        {.id = kCmdSort, .run = [](D& d) { d.OnSort(); }, .enabled = open},
    };
    return kRows;
}

bool TableViewerDlg::OnDialogCommand(const CommandRecord& command)
{
    // Stops a command that arrives while no table is open, whatever the state of its button.
    // OnSort and OnNotes, for example, dereference m_table without a test of their own.
    if (!m_table && command.id != kCmdClose && command.id != kCmdOpen)
        return false;
    return RunCommand(Commands(), *this, command.id);
}

bool TableViewerDlg::OnUpdateCommand(CommandUI& ui)
{
    // The viewer's own rows are asked first; an id they do not know goes on to the base dialog.
    return UpdateCommand(Commands(), *this, ui) || Dialog::OnUpdateCommand(ui);
}

void TableViewerDlg::AddCommandIds(std::vector<unsigned>& ids) { AppendCommandIds(Commands(), ids); }

void OpenTableViewer(QWidget* parent)
{
    const std::optional<QString> path = TableViewerDlg::AskTablePath(parent);
    if (!path)
        return;
    // The viewer lives on the stack, so its table is closed by the destructor when this function
    // returns.
    TableViewerDlg viewer(parent, *path);
    (void)viewer.Execute();
}
