/*
 * Shows the links or history of one record and carries out what the user asks of a row.
 * RunShowLinksDlg loads a LinksList and moves it into the dialog; the list widget mirrors its rows
 * index for index, so changes go to m_links first and FillList then draws them. Work on the linked
 * record itself goes to the application through OpenLinkInfoDirect, while the link's own record is
 * reached with LocateLink. Go To only notes the chosen record and closes the dialog;
 * RunShowLinksDlg opens it afterwards. A count of open dialogs and the going-to-link flag decide
 * when opened tables may be dropped.
 */
#include "browser/links/ShowLinksDlg.h"

#include "browser/links/DeleteLinkDlg.h"
#include "browser/links/LinkOps.h"
#include "browser/links/LinksVol.h"
#include "db/Record.h"
#include "framework/base/CommandTarget.h"
#include "framework/base/ControlId.h"
#include "framework/base/Help.h"
#include "framework/base/WaitCursor.h"
#include "framework/base/WinApp.h"
#include "framework/print/PrintJob.h"
#include "util/MessageBox.h"
#include "util/ResString.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPrinter>
#include <QStyledItemDelegate>

namespace {

enum : unsigned {
    kUnableToLocateLinkId = 12983,   // "Unable to locate link."
    kCmdShowLinks = 12974,
    kShowLinksTextId = 13019,        // "Sho&w Link(s)..."
};

// The grid spans eight columns because the row above it holds seven buttons and the count label.
constexpr CtrlSpec kControls[] = {
    {.id = ShowLinksDlg::kIdClose, .kind = CtrlKind::Button, .caption = "Close", .row = 0, .col = 0},
    {.id = ShowLinksDlg::kIdGoTo, .kind = CtrlKind::Button, .caption = "&Go To", .row = 0, .col = 1},
    {.id = ShowLinksDlg::kIdView, .kind = CtrlKind::Button, .caption = "&View", .row = 0, .col = 2},
    {.id = ShowLinksDlg::kIdDelete, .kind = CtrlKind::Button, .caption = "&Delete", .row = 0, .col = 3},
    {.id = ShowLinksDlg::kIdDeleteAll, .kind = CtrlKind::Button, .caption = "Delete &All", .row = 0, .col = 4},
    {.id = ShowLinksDlg::kIdPrint, .kind = CtrlKind::Button, .caption = "&Print", .row = 0, .col = 5},
    {.id = ShowLinksDlg::kIdHelp, .kind = CtrlKind::Button, .caption = "&Help", .row = 0, .col = 6},
    {.id = ShowLinksDlg::kIdCount, .kind = CtrlKind::Label, .row = 0, .col = 7},
    {.id = ShowLinksDlg::kIdGrid, .kind = CtrlKind::List, .row = 1, .col = 0, .colSpan = 8},
    {.id = ShowLinksDlg::kIdNotesEdit, .kind = CtrlKind::MultiEdit, .style = kCtlHidden, .row = 2, .col = 0},
};
constexpr DialogTemplate kTemplate{.id = ShowLinksDlg::kTemplateId, .caption = "Show Links for ",
                                   .controls = kControls};

// A count rather than a flag, since a record opened from one dialog can show its own links in
// another.
int g_openDialogs = 0;

QString AppName() { return WinApp::TheApp() ? WinApp::TheApp()->GetAppName() : QString(); }

// F2 edits the row's own text (its description or its notes), not the
// date and path the row shows around it.
class RowTextDelegate final : public QStyledItemDelegate {
public:
    explicit RowTextDelegate(ShowLinksDlg& dialog) : QStyledItemDelegate(&dialog), m_dialog(dialog) {}
    void setEditorData(QWidget* editor, const QModelIndex& index) const override
    {
        const int row = index.row();
        // The row is checked against the dialog's list, as the editor's text comes from there and
        // not from the widget's item.
        if (auto* edit = qobject_cast<QLineEdit*>(editor); edit && row >= 0 && row < m_dialog.Links().NumRows()) {
            edit->setMaxLength(250);
            edit->setText(m_dialog.Links().Rows()[static_cast<std::size_t>(row)].Text());
        }
    }
    // Row and text are copied into the queued call because the editor and the index may be gone
    // when it runs. The dialog is the call's context object, so Qt drops the call if the dialog is
    // destroyed first.
    void setModelData(QWidget* editor, QAbstractItemModel*, const QModelIndex& index) const override
    {
        auto* edit = qobject_cast<QLineEdit*>(editor);
        if (!edit)
            return;
        // After the editor has closed: the commit fills the list again.
        QMetaObject::invokeMethod(
            &m_dialog,
            [dialog = &m_dialog, row = index.row(), text = edit->text()] {
                (void)dialog->CommitRowText(row, text);   // a failure is shown inside
            },
            Qt::QueuedConnection);
    }

private:
    ShowLinksDlg& m_dialog;
};

// The LINKS cursor standing on the link of that uid, read afresh; null (with
// the message when the link is gone) otherwise.
LinksVol* LocateLink(std::int32_t linkUid)
{
    // Either shared cursor reaches the same LINKS records; this one is left standing on the link,
    // so callers must use it before anything else moves it.
    LinksVol* links = LinksVol::GetHookLinksVol();
    if (!links)
        return nullptr;
    (void)links->Refresh();   // a failure is shown inside; the search reads what the cursor has
    if (links->FindUid(linkUid) != 0) {
        WarningBox(kUnableToLocateLinkId);
        return nullptr;
    }
    return links;
}

}  // namespace

ShowLinksDlg::ShowLinksDlg(QWidget* parent, const LinkInfo& record, LinksList links, bool bLinks)
    : Dialog(parent, kTemplate), m_links(std::move(links)), m_record(record), m_bLinks(bLinks)
{
    // Links and history share the same controls; history only brings its own help id.
    if (!bLinks)
        SetTemplate(kTemplate, kHistoryHelpId);
    ++g_openDialogs;
}

ShowLinksDlg::~ShowLinksDlg()
{
    // Comes before the request below so that IsShowLinksDlgOpen no longer counts this dialog when
    // the tables are to be dropped.
    --g_openDialogs;
    // The tables opened for the dialog's requests go, unless Go To still needs them.
    if (!IsGoingToLink())
        (void)OpenLinkedRecord(0, 0, QString(), nullptr, kLinkDropTables);
}

bool ShowLinksDlg::IsShowLinksDlgOpen()
{
    return g_openDialogs > 0;
}

QString ShowLinksDlg::RowText(const LinksList::Row& row)
{
    if (row.bNotesRow)
        return QStringLiteral("    ") + row.Text();
    // The tabs separate date, text and path; PrintList replaces them with spaces.
    return row.link.date.FormatShort() + QLatin1Char('\t') + row.Text() + QLatin1Char('\t')
           + row.link.tableFile;  // the list keeps it whole
}

unsigned ShowLinksDlg::InitControls()
{
    QString description = m_record.description;
    if (description.isEmpty())
        description = QStringLiteral("selected record");
    // An empty list is reported and the dialog dismissed before the grid is set up.
    if (m_links.NumRows() == 0) {
        const QString text = m_bLinks ? QStringLiteral("There is no link defined for \"%1\".")
                                      : QStringLiteral("There is no history item for \"%1\".");
        ShowMessageBox(MB_OK | MB_ICONEXCLAMATION, AppName(), text.arg(description));
        PostOKCancel(false);
        return 0;
    }
    setWindowTitle((m_bLinks ? QStringLiteral("Show Links for ") : QStringLiteral("Show History for ")) + description);
    if (auto* list = FindControlAs<QListWidget>(this, kIdGrid)) {
        list->setItemDelegate(new RowTextDelegate(*this));
        // Double-click is left to ViewSelected, so only the platform's edit key starts editing a
        // row.
        list->setEditTriggers(QAbstractItemView::EditKeyPressed);
        list->installEventFilter(this);
        connect(list, &QListWidget::itemDoubleClicked, this, [this] { ViewSelected(); });
    }
    FillList(0);
    // A record that Go To opened cannot go further from its own links.
    EnableItem(kIdGoTo, !IsGoingToLink());
    m_bChosen = false;
    UpdateCount();
    return kIdGrid;
}

// Rebuilds the whole widget from m_links. A row number out of range falls back to the first row:
// after the last of three rows is deleted, index 2 is no longer below the count of 2, so row 0
// becomes current.
void ShowLinksDlg::FillList(int current)
{
    auto* list = FindControlAs<QListWidget>(this, kIdGrid);
    if (!list)
        return;
    list->clear();
    for (const LinksList::Row& row : m_links.Rows()) {
        auto* item = new QListWidgetItem(RowText(row), list);
        // Without this flag the edit key would do nothing, as list items are not editable by
        // default.
        item->setFlags(item->flags() | Qt::ItemIsEditable);
    }
    if (list->count() > 0)
        list->setCurrentRow(current >= 0 && current < list->count() ? current : 0);
}

int ShowLinksDlg::ActiveRow() const
{
    const auto* list = FindControlAs<QListWidget>(this, kIdGrid);
    const int row = list ? list->currentRow() : -1;
    // The widget's row is used as an index into m_links, so it is checked against that list too;
    // -1 covers both no grid and no current row.
    return row >= 0 && row < m_links.NumRows() ? row : -1;
}

void ShowLinksDlg::UpdateCount()
{
    // Called after changes that can empty the list: with nothing left to show, the dialog closes
    // itself.
    if (m_links.NumRows() == 0) {
        PostOKCancel(false);
        return;
    }
    SetItemText(kIdCount, m_links.CountText());
}

void ShowLinksDlg::ViewSelected()
{
    const int row = ActiveRow();
    if (row < 0)
        return;
    const LinksList::Row& chosen = m_links.Rows()[static_cast<std::size_t>(row)];
    const bool bNotes = chosen.bNotesRow;
    // From here m_record is the row's record, no longer the one whose links are listed. That one
    // stays available as m_links.Record(), which the reload below uses.
    m_record = chosen.link;
    if (bNotes) {
        if (OpenLinkInfoDirect(m_record, kLinkEditNotes) != 0) {
            // The request works on m_record in place, so its extraText holds the notes to show
            // once the call has succeeded.
            m_links.SetNotes(row, m_record.extraText);
            FillList(row);
        }
    } else if (OpenLinkInfoDirect(m_record, kLinkOpenRecord) != 0) {
        // The record dialog may have changed the record and its links.
        m_links.Load(m_links.Record());
        // The list may have become shorter by the reload; FillList copes with a row that no longer
        // exists.
        FillList(row);
        UpdateCount();
    }
    m_bChosen = false;
}

bool ShowLinksDlg::DeleteSelected()
{
    const auto* list = FindControlAs<QListWidget>(this, kIdGrid);
    if (list && list->selectedItems().size() > 1) {
        ShowMessageBox(MB_OK | MB_ICONEXCLAMATION, AppName(),
                       QStringLiteral("Action cannot be used when multiple rows are selected."));
        return false;
    }
    // A notes row stands for the link above it, so deleting from either row removes the same link.
    const int row = m_links.LinkRowOf(ActiveRow());
    if (row < 0)
        return false;
    DeleteLinkDlg dialog(this, m_bLinks);
    if (!dialog.Execute())
        return false;
    // Copied, since the application's request takes the link by non-const reference and must not
    // alter the list's row.
    LinksList::Row target = m_links.Rows()[static_cast<std::size_t>(row)];
    {
        WaitCursor wait;
        // Link only removes the LINKS record and leaves the linked record alone; otherwise the
        // application is asked to delete the linked record itself. In both cases the row stays in
        // the list if the deletion fails.
        if (dialog.IsLinkOnly()) {
            LinksVol* links = LocateLink(target.linkUid);
            if (!links || links->DeleteRecord() != kDbOk)
                return false;
        } else if (OpenLinkInfoDirect(target.link, kLinkDeleteRecord) == 0) {
            return false;
        }
    }
    // Takes the notes row along, so the link that followed now has this index and becomes the
    // current one.
    m_links.RemoveRow(row);
    FillList(row);
    UpdateCount();
    return true;
}

void ShowLinksDlg::DeleteAll()
{
    const QString question = m_bLinks ? QStringLiteral("Delete all links?")
                                      : QStringLiteral("Delete all links and history items?");
    // The second button is the default, so pressing Enter at once answers No.
    if (ShowMessageBox(MB_YESNO | MB_ICONEXCLAMATION | MB_DEFBUTTON2, AppName(), question) != IDYES)
        return;
    // Works on the record the list was loaded for, because m_record may by now be a row that was
    // viewed.
    DeleteLinks(m_links.Record());
    m_links.Clear();
    FillList(0);
    UpdateCount();
}

// Prints the title, a blank line and then one line per row, notes rows included. The answer is
// false when the job does not start or is aborted between rows, else that of EndDoc.
bool ShowLinksDlg::PrintList(const QString& pdfPath)
{
    PrintJob job;
    if (!job.Start(this, windowTitle(), pdfPath))
        return false;
    QPainter& painter = *job.Painter();
    const QRect page = job.Printer()->pageLayout().paintRectPixels(job.Printer()->resolution());
    const int line = painter.fontMetrics().lineSpacing();
    // drawText places the baseline at y, so the first line starts one line height down to stay on
    // the page.
    int y = line;
    int pageNo = 1;
    job.SetPage(pageNo);
    const auto text = [&](const QString& s) {
        // With a page height of 1000 and a line of 30, baselines run from 30 to 960; at 990 the
        // sum 1020 is too much and a new page starts, giving 32 lines a page.
        if (y + line > page.height()) {
            job.NewPage();
            job.SetPage(++pageNo);
            y = line;
        }
        painter.drawText(QPoint(0, y), s);
        y += line;
    };
    text(windowTitle());
    y += line;
    for (const LinksList::Row& row : m_links.Rows()) {
        if (job.IsAborted())
            return false;
        text(QString(RowText(row)).replace(QLatin1Char('\t'), QStringLiteral("    ")));
    }
    return job.EndDoc();
}

// Stores an edited row: notes go to the linked record through the application, a description goes
// into the LINKS record. The list is changed only after the store has succeeded, so a failure
// leaves the old text in place. The index is checked again because the call arrives queued and the
// list may have changed since the edit.
bool ShowLinksDlg::CommitRowText(int index, const QString& text)
{
    if (index < 0 || index >= m_links.NumRows())
        return false;
    // A copy, because RemoveRow and SetNotes change the vector it comes from.
    const LinksList::Row row = m_links.Rows()[static_cast<std::size_t>(index)];
    if (row.bNotesRow) {
        // Only the fields that identify the record and the new text are set; the description stays
        // empty.
        LinkInfo notes;
        notes.tableFile = row.link.tableFile;
        notes.viewType = row.link.viewType;
        notes.uid = row.link.uid;
        notes.extraText = text;
        if (OpenLinkInfoDirect(notes, kLinkStoreNotes) == 0)
            return false;
        m_links.SetNotes(index, text);
        FillList(index);
        return true;
    }
    LinksVol* links = LocateLink(row.linkUid);
    if (!links)
        return false;
    Record& rec = links->GetRecord();
    // The record is read before the change so that Modify writes back its other fields as they
    // were.
    if (rec.Read() != kDbOk)
        return false;
    // The link keeps a description of each side: this one is the other record's.
    const bool bWeAreHook = ReadHookSide(rec).IsSame(m_links.Record());
    const std::uint16_t field = bWeAreHook ? LinksVol::kChainDescription : LinksVol::kHookDescription;
    // The description fields are 160 characters wide while the editor takes 250, so longer text is
    // cut here, and the list below gets the same cut text.
    if (rec.SetString(field, text.left(160)) != kDbOk || rec.Modify() != kDbOk)
        return false;
    LinkInfo link = row.link;
    link.description = text.left(160);
    const std::int32_t linkUid = row.linkUid;
    // Removing and adding again puts the row in its place by date and rebuilds its notes row from
    // the copied link.
    const int at = m_links.RemoveRow(index);
    m_links.AddRow(link, linkUid);
    FillList(at);
    return true;
}

bool ShowLinksDlg::eventFilter(QObject* watched, QEvent* event)
{
    auto* list = FindControlAs<QListWidget>(this, kIdGrid);
    if (watched == list && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Delete) {
            (void)DeleteSelected();   // as the Delete button: what was refused is told inside
            // The key counts as handled even when the deletion was refused, so the list does not
            // act on it as well.
            return true;
        }
    }
    return Dialog::eventFilter(watched, event);
}

void ShowLinksDlg::OnUnhandledCommand(const CommandRecord& command)
{
    switch (command.id) {
    case kIdClose: PostOKCancel(false); break;
    case kIdGoTo: {
        const int row = ActiveRow();
        if (row < 0)
            return;
        // The record is copied out, to be fetched with GetRecord after the dialog has ended but
        // before it is destroyed.
        m_record = m_links.Rows()[static_cast<std::size_t>(row)].link;
        m_bChosen = true;
        PostOKCancel(true);
        break;
    }
    case kIdView: ViewSelected(); break;
    case kIdDelete:
    case kIdDeleteKey: (void)DeleteSelected(); break;   // refusals are shown inside
    case kIdDeleteAll: DeleteAll(); break;
    case kIdPrint: (void)PrintList(); break;            // failures are shown inside
    case kIdHelp: (void)ShowHelpContext(kHelpContextDialogs + GetHelpId()); break;
    default: break;
    }
}

QString ShowLinksMenuText() { return LoadResString(kShowLinksTextId); }

// Runs the dialog and, after Go To, opens the chosen record. It answers false when the dialog
// ended in any other way, and chosen is then left untouched; chosen may be null.
bool RunShowLinksDlg(QWidget* parent, const LinkInfo& record, bool bLinks, LinkInfo* chosen)
{
    LinksList links;
    links.Load(record);
    LinkInfo goTo;
    {
        ShowLinksDlg dlg(parent, record, std::move(links), bLinks);
        // Both tests are needed to get past here: the dialog must end with OK and a row must have
        // been chosen by Go To.
        if (!dlg.Execute() || !dlg.IsChosen())
            return false;
        // Copied because the dialog ends with this block. The flag must be set before the closing
        // brace, where the destructor reads it and would otherwise drop the tables.
        goTo = dlg.GetRecord();
        // The dialog goes first, and keeps the tables for the record it opens.
        SetGoingToLink(true);
    }
    if (chosen)
        *chosen = goTo;
    (void)OpenLinkInfo(goTo, kLinkOpenRecord);   // the application shows what went wrong
    // Reset only after the record has been opened, so that a Show Links dialog started from that
    // record meanwhile finds the flag set and disables its Go To.
    SetGoingToLink(false);
    return true;
}
