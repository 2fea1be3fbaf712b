/*
 * Connects the browse grid with the document files behind its rows. The open, print, send, delete
 * and drag-out paths turn the selected rows into file names through SelectedDocumentFiles and pass
 * those on. A command id is looked up in kCommands first and in BrowseView after that, both for
 * running and for enabling. Deleting hands the approved paths to the FileMgtVol before the rows go
 * and clears them afterwards. The messages of a row drag arrive in event, which answers through
 * the message's result and leaves the rest to the base.
 */
#include "modules/documents/FileMgtView.h"

#include "framework/base/CommandTable.h"

#include "browser/commands/BrowserTools.h"
#include "browser/grid/GridRowDrop.h"
#include "browser/view/TableDoc.h"
#include "browser/view/TableGrid.h"
#include "framework/base/WinMessageEvent.h"
#include "framework/comms/MailSession.h"
#include "modules/documents/AddFileMgtDlg.h"
#include "modules/documents/DocumentFiles.h"
#include "modules/documents/FileMgtDeleteDlg.h"
#include "modules/documents/FileMgtDoc.h"
#include "modules/documents/FileMgtVol.h"
#include "util/ErrorReport.h"

#include <QMimeData>
#include <QUrl>

#include <algorithm>

namespace {

constexpr ErrorCode kSite = MakeErrorCode(kLibModules, 163, 0);

// The base view's state of a command whose work only is this module's.
bool BaseEnabled(FileMgtView& view, unsigned id)
{
    // The call below names BrowseView explicitly. A virtual call would come back to this class,
    // find Delete in kCommands, ask its enabled function and so end up here again without end.
    CommandUI ui;
    ui.id = id;
    (void)view.BrowseView::OnUpdateCommand(ui);
    return ui.enabled;
}

constexpr unsigned kCmdCopyContact = 4816;

// The module's commands, asked before the browse view's.
constexpr CommandRow<FileMgtView> kCommands[] = {
    {.id = FileMgtView::kCmdOpenDocuments, .run = [](FileMgtView& v) { v.OnOpenDocuments(false); }},
    {.id = FileMgtView::kCmdPrintDocuments, .run = [](FileMgtView& v) { v.OnOpenDocuments(true); }},
    {.id = FileMgtView::kCmdSendDocuments, .run = [](FileMgtView& v) { v.OnSendDocuments(); },
     .enabled = [](FileMgtView&) { return IsMailAvailable(); }},
    // The base's Delete keeps its own enabling, also for a key that runs it.
    {.id = BrowseView::kCmdDelete,
     .run = [](FileMgtView& v) {
         if (BaseEnabled(v, BrowseView::kCmdDelete))
             v.OnDeleteDocuments();
     },
     .enabled = [](FileMgtView& v) { return BaseEnabled(v, BrowseView::kCmdDelete); }},
    // The shared Edit menu's Copy Contact is the Phone Book's.
    {.id = kCmdCopyContact, .enabled = Never<FileMgtView>},
};

}  // namespace

FileMgtView::FileMgtView(FileMgtDoc& doc, QWidget* parent) : BrowseView(doc, BrowserTools::Instance(), parent) {}

namespace {
constexpr GridMenuItem kContextItems[] = {
    {FileMgtView::kCmdOpenDocuments, "&Open Document(s)"},
    {FileMgtView::kCmdPrintDocuments, "&Print Document(s)"},
};
} // namespace

// The span points at a constexpr array with static lifetime, so it stays valid after the return.
std::span<const GridMenuItem> FileMgtView::GetContextMenuItems() const { return kContextItems; }

FileMgtView::~FileMgtView() = default;

FileMgtVol& FileMgtView::GetDocuments() const
{
    auto* table = dynamic_cast<FileMgtVol*>(&GetVolume());
    if (!table)
        ReportError(kSite | __LINE__, "%s", "poVol->IsKindOf(RUNTIME_CLASS(FileMgtVol))");
    return *table;
}

bool FileMgtView::EditRecord(RecordEditMode mode, const LinkInfo* link)
{
    // Only kAddNewRecord opens the dialog for a new document; any other mode is passed on as an
    // edit.
    return AddFileMgtDlg::RunFromView(*this, mode == kAddNewRecord, link);
}

bool FileMgtView::OnCommand(const CommandRecord& command)
{
    // The base is asked only when the table's lookup answers false, so a command listed in both is
    // run by this module alone.
    return RunCommand<FileMgtView>(kCommands, *this, command.id) || BrowseView::OnCommand(command);
}

bool FileMgtView::OnUpdateCommand(CommandUI& ui)
{
    return UpdateCommand<FileMgtView>(kCommands, *this, ui) || BrowseView::OnUpdateCommand(ui);
}

void FileMgtView::AddCommandIds(std::vector<unsigned>& ids)
{
    AppendCommandIds<FileMgtView>(kCommands, ids);
    BrowseView::AddCommandIds(ids);
}

void FileMgtView::OnOpenDocuments(bool bPrint)
{
    (void)OpenDocuments(SelectedDocumentFiles(Grid(), GetVolume()), bPrint);   // failures are shown inside
}

void FileMgtView::OnSendDocuments()
{
    const QStringList files = SelectedDocumentFiles(Grid(), GetVolume());
    // With no file selected no mail is started.
    if (!files.isEmpty())
        (void)SendDocuments(files);   // the mail session shows what went wrong
}

void FileMgtView::OnDeleteDocuments()
{
    // Collected before anything is deleted, because the names are stored in the rows themselves. A
    // cancelled dialog returns with no path approved and no row touched.
    const QStringList files = SelectedDocumentFiles(Grid(), GetVolume());
    FileMgtDeleteDlg dlg(files, this);
    if (!dlg.Execute())
        return;
    FileMgtVol& table = GetDocuments();
    // Only the paths that ChooseFilesToDelete returns are approved, which need not be all the
    // files the dialog was given. Without the choice in the dialog the set stays empty and just
    // the rows go.
    if (dlg.DeletesFiles())
        for (const QString& file : ChooseFilesToDelete(files))
            table.ApproveFileDeletion(file);
    DeleteSelectedRows();
    // Each deleted row uses up its own path. One that is left over, say because its row could not
    // be deleted, would otherwise let a later deletion of that row remove the file without a new
    // confirmation.
    table.ForgetApprovedFiles();
}

// No selected row passes as well; a second one is what makes the view refuse.
bool FileMgtView::CanAcceptForeignRows(BrowseView& source) { return source.Grid().CountSelectedRows() <= 1; }

bool FileMgtView::AcceptForeignRows(BrowseView& source)
{
    if (CanAcceptForeignRows(source))
        (void)AddLinkedRecord(source);   // the dialog has shown what went wrong
    // True also when no record was added, so event answers a drop with 1 whatever came of it.
    return true;
}

bool FileMgtView::AddDragFiles(QMimeData& data)
{
    QList<QUrl> urls;
    for (const QString& file : SelectedDocumentFiles(Grid(), GetVolume()))
        if (!file.isEmpty())
            urls.append(QUrl::fromLocalFile(file));
    // Returning before setUrls leaves the drag's data as it was when no row names a file.
    if (urls.isEmpty())
        return false;
    data.setUrls(urls);
    return true;
}

bool FileMgtView::event(QEvent* event)
{
    if (event->type() == WinMessageEvent::EventType()) {
        auto* message = static_cast<WinMessageEvent*>(event);
        const unsigned id = message->Message();
        if (id == kMsgRowsOutbound) {
            auto* data = static_cast<QMimeData*>(message->Pointer());
            // A message without data is still taken as handled, with 0 as its answer.
            message->SetResult(data && AddDragFiles(*data) ? 1 : 0);
            return true;
        }
        if (id == kMsgRowsDragOver || id == kMsgRowsDropped) {
            auto* block = static_cast<RowDropBlock*>(message->Pointer());
            // The block names a grid, whose parent widget has to be a BrowseView. Anything else
            // gives null and the message goes on to the base.
            auto* source = block && block->source ? dynamic_cast<BrowseView*>(block->source->parentWidget()) : nullptr;
            // Rows of another Document Manager stay with the browser's copy and move.
            if (source && source->GetDocument().GetRecordType() != GetDocument().GetRecordType()) {
                // Dragging over only tests and the drop acts, but both go by CanAcceptForeignRows,
                // so the answer shown during the drag agrees with what the drop does.
                const bool bAnswer = id == kMsgRowsDragOver ? CanAcceptForeignRows(*source) : AcceptForeignRows(*source);
                message->SetResult(bAnswer ? 1 : 0);
                return true;
            }
        }
    }
    return BrowseView::event(event);
}
