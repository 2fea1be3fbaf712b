/*
 * Runs the modal picker over a grid of one kind's records, with one of three control templates
 * chosen from the setup. Execute creates the controls, which opens the first table and binds it to
 * the grid; choosing another folder swaps the table under the same grid. OK gathers either the
 * rows of a scope or the active row and hands them to the caller's accept function, whose refusal
 * keeps the picker open. The code tells the templates apart by asking whether a control exists, so
 * adding or removing a control id in a template also changes behaviour.
 */
#include "interapp/RecordPickerDlg.h"

#include "browser/find/FindFieldDlg.h"
#include "browser/grid/GridRedrawLock.h"
#include "browser/layout/ColumnInfo.h"
#include "browser/layout/Layout.h"
#include "browser/view/RowCursor.h"
#include "browser/view/TableGrid.h"
#include "db/Record.h"
#include "db/Volume.h"
#include "folders/FolderView.h"
#include "framework/base/ControlId.h"
#include "framework/base/NotifyCodes.h"
#include "framework/base/WaitCursor.h"
#include "framework/base/WinApp.h"
#include "framework/base/WinMessageEvent.h"
#include "framework/mdi/DocTemplate.h"
#include "modules/contacts/ContactClipboard.h"
#include "modules/contacts/ContactDialHook.h"
#include "modules/contacts/ContactRec.h"
#include "modules/contacts/ContactVol.h"
#include "platform/ipc/IpcConversation.h"
#include "util/MessageBox.h"
#include "util/ResString.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QRadioButton>
#include <QTimer>

namespace {

using Dlg = RecordPickerDlg;

enum : unsigned { kNoFaxNumberId = 5101 };

// The hidden frame only holds the grid's place: InitControls deletes it and puts the real grid
// there. Dial starts hidden because it is shown for contacts alone.
constexpr CtrlSpec kAddEditControls[] = {
    {.id = Dlg::kIdFolderLabel, .kind = CtrlKind::Label, .caption = "&Current Folder:", .row = 0, .col = 0},
    {.id = Dlg::kIdFolders, .kind = CtrlKind::DropList, .row = 0, .col = 1, .colSpan = 3},
    {.id = Dlg::kIdGrid, .kind = CtrlKind::Frame, .style = kCtlHidden, .row = 1, .col = 0, .rowSpan = 6, .colSpan = 4},
    {.id = Dlg::kIdClose, .kind = CtrlKind::DefButton, .caption = "C&lose", .row = 1, .col = 4},
    {.id = Dlg::kIdAdd, .kind = CtrlKind::Button, .caption = "&Add..", .row = 2, .col = 4},
    {.id = Dlg::kIdEdit, .kind = CtrlKind::Button, .caption = "&Edit...", .row = 3, .col = 4},
    {.id = Dlg::kIdFind, .kind = CtrlKind::Button, .caption = "&Find...", .row = 4, .col = 4},
    {.id = Dlg::kIdDial, .kind = CtrlKind::Button, .caption = "D&ial", .style = kCtlHidden, .row = 5, .col = 4},
    {.id = kIdHelpButton, .kind = CtrlKind::Button, .caption = "&Help", .row = 6, .col = 4},
};
constexpr CtrlSpec kSelectControls[] = {
    {.id = Dlg::kIdFolderLabel, .kind = CtrlKind::Label, .caption = "&Current Folder:", .row = 0, .col = 0},
    {.id = Dlg::kIdFolders, .kind = CtrlKind::DropList, .row = 0, .col = 1, .colSpan = 3},
    {.id = Dlg::kIdGrid, .kind = CtrlKind::Frame, .style = kCtlHidden, .row = 1, .col = 0, .rowSpan = 5, .colSpan = 4},
    {.id = 1, .kind = CtrlKind::DefButton, .caption = "OK", .row = 1, .col = 4},
    {.id = 2, .kind = CtrlKind::Button, .caption = "Cancel", .row = 2, .col = 4},
    {.id = Dlg::kIdFind, .kind = CtrlKind::Button, .caption = "&Find", .row = 3, .col = 4},
    {.id = kIdHelpButton, .kind = CtrlKind::Button, .caption = "&Help", .row = 4, .col = 4},
};
// The scope radios occur in this template only. Scope, UpdateScope, OnFind and CheckOK rely on
// that to know that several rows may be chosen.
constexpr CtrlSpec kRowsControls[] = {
    {.id = Dlg::kIdFolderLabel, .kind = CtrlKind::Label, .caption = "&Current Folder:", .row = 0, .col = 0},
    {.id = Dlg::kIdFolders, .kind = CtrlKind::DropList, .row = 0, .col = 1, .colSpan = 3},
    {.id = Dlg::kIdGrid, .kind = CtrlKind::Frame, .style = kCtlHidden, .row = 1, .col = 0, .rowSpan = 6, .colSpan = 4},
    {.id = Dlg::kIdAllRows, .kind = CtrlKind::Radio, .caption = "&All Rows", .style = kCtlGroup, .row = 7, .col = 0},
    {.id = Dlg::kIdSelectedRows, .kind = CtrlKind::Radio, .caption = "&Selected Rows", .row = 7, .col = 1},
    {.id = Dlg::kIdTaggedRows, .kind = CtrlKind::Radio, .caption = "&Tagged Rows", .row = 7, .col = 2},
    {.id = Dlg::kIdPromptFax, .kind = CtrlKind::CheckBox, .caption = "Prompt for Fa&x Number", .row = 7, .col = 3},
    {.id = 1, .kind = CtrlKind::DefButton, .caption = "OK", .row = 1, .col = 4},
    {.id = 2, .kind = CtrlKind::Button, .caption = "Cancel", .row = 2, .col = 4},
    {.id = Dlg::kIdAdd, .kind = CtrlKind::Button, .caption = "&Add..", .row = 3, .col = 4},
    {.id = Dlg::kIdEdit, .kind = CtrlKind::Button, .caption = "&Edit...", .row = 4, .col = 4},
    {.id = Dlg::kIdFind, .kind = CtrlKind::Button, .caption = "&Find...", .row = 5, .col = 4},
};
constexpr DialogTemplate kAddEditTemplate{.id = 4724, .caption = "Add/Edit Object", .controls = kAddEditControls};
constexpr DialogTemplate kSelectTemplate{.id = 4723, .caption = "Select Object", .controls = kSelectControls};
constexpr DialogTemplate kRowsTemplate{.id = 4722, .caption = "Objects Request", .controls = kRowsControls};

const DialogTemplate& TemplateFor(const PickerSetup& setup)
{
    // bRows outranks the mode: a setup with mode Select and bRows set gets the scope radios, and
    // its OK collects rows instead of one chosen record.
    if (setup.bRows || setup.mode == PickerMode::Request)
        return kRowsTemplate;
    return setup.mode == PickerMode::Select ? kSelectTemplate : kAddEditTemplate;
}

unsigned CaptionFor(const PickerSetup& setup)
{
    // A caption given by the caller comes first, then the kind's caption for the mode. A result of
    // 0 makes InitControls leave the template's own title in place.
    if (setup.captionId != 0)
        return setup.captionId;
    switch (setup.mode) {
    case PickerMode::AddEdit: return setup.kind->captionAddEdit;
    case PickerMode::Select: return setup.kind->captionSelect;
    case PickerMode::Request: return setup.kind->captionRequest;
    }
    return 0;
}

// The folder names of the kind's label: "&Current Phone Book:" and the like.
const char* FolderLabel(std::int16_t folderViewType)
{
    switch (folderViewType) {
    case 0: return "&Current Phone Book:";
    case 1: return "&Current To-Do List:";
    default: return "&Current Activity List:";
    }
}

}  // namespace

RecordPickerDlg::RecordPickerDlg(QWidget* parent, const PickerSetup& setup, std::function<bool(PickedRecords&)> accept)
    : Dialog(parent, TemplateFor(setup)), m_setup(setup), m_accept(std::move(accept))
{
    setSizeGripEnabled(true);
    // A client that goes away takes its picker with it.
    if (m_setup.client)
        connect(m_setup.client.data(), &IpcConversation::ClientLeft, this, [this] { EndDialog(IDCANCEL); });
}

RecordPickerDlg::~RecordPickerDlg()
{
    // The grid reads the table: it goes first.
    delete m_grid;
    m_grid = nullptr;
    if (m_table && m_table->IsOpen())
        (void)m_table->Close();
}

// The controls are created before the modal run so that a table that could not be opened, noted in
// m_failed, ends the pick with false instead of showing an empty picker. A client already gone is
// turned away before anything is created.
bool RecordPickerDlg::Execute()
{
    if (IsClientGone(m_setup))
        return false;
    Create();
    if (m_failed)
        return false;
    return Dialog::Execute();
}

unsigned RecordPickerDlg::InitControls()
{
    if (const unsigned caption = CaptionFor(m_setup))
        setWindowTitle(LoadResString(caption));
    const bool bFolders = m_setup.kind->folderViewType >= 0;
    delete FindControl(this, kIdGrid);
    m_grid = new TableGrid(this);
    // Folder kinds give the grid a different control id from one-table kinds; the value returned
    // at the end must make the same choice.
    SetControlId(m_grid, bFolders ? kIdFolderGrid : kIdGrid);
    if (auto* grid = qobject_cast<QGridLayout*>(layout()))
        grid->addWidget(m_grid, 1, 0, 6, 4);
    resize(640, 400);

    std::int32_t folder = 0;
    std::unique_ptr<Volume> table = OpenPickerTable(*m_setup.kind, &folder);
    if (!table) {
        m_failed = true;
        return 0;
    }
    if (bFolders) {
        SetItemText(kIdFolderLabel, QString::fromLatin1(FolderLabel(m_setup.kind->folderViewType)));
        m_folderList.Attach(this, kIdFolders, m_setup.kind->folderViewType, GetViewTitle(m_setup.kind->folderViewType));
        // m_folders runs parallel to the drop list: entry i is the uid of the folder at list index
        // i. ChooseFolder and CheckOK both index it by the list's current selection, so the two
        // must keep the same order and length.
        for (int i = 0; i < m_folderList.GetCount(); ++i)
            m_folders.push_back(static_cast<std::int32_t>(m_folderList.GetItemData(i)));
        m_folderList.FindItemData(static_cast<std::uint32_t>(folder), true);
    } else {
        ShowItem(kIdFolderLabel, false);
        ShowItem(kIdFolders, false);
    }
    // The table must be bound before UpdateScope runs below, since that asks the grid for its
    // tags.
    BindTable(std::move(table));
    if (Item(kIdDial) && m_setup.kind->kind == RecordKind::Contacts) {
        ShowItem(kIdDial, true);
        EnableItem(kIdDial, Seam<ContactDialHook>::Get().CanDial());
    }
    if (Item(kIdSelectedRows)) {
        // Selected Rows is the starting scope, so pressing OK at once does not take the whole
        // table.
        if (auto* selected = qobject_cast<QRadioButton*>(Item(kIdSelectedRows)))
            selected->setChecked(true);
        ShowItem(kIdPromptFax, m_setup.bFaxPrompt);
        const bool bEdits = bFolders;   // the one-table kinds' request template has no record buttons
        ShowItem(kIdAdd, bEdits);
        ShowItem(kIdEdit, bEdits);
        UpdateScope();
    }
    return bFolders ? kIdFolderGrid : kIdGrid;
}

// Shows a table in the grid and takes ownership of it. The new layout is created before the old
// table is closed and released, because the grid still reads the old one until then; reversing the
// steps would leave it reading a closed volume. Tags are dropped first, as they belong to rows of
// the previous table. On the first call m_table is null and there is nothing to close.
void RecordPickerDlg::BindTable(std::unique_ptr<Volume> table)
{
    GridRedrawLock lock(*m_grid);
    m_grid->ClearTags();
    if (m_setup.kind->pickerColumns.empty()) {
        m_grid->Create(std::make_unique<Layout>(*table, false));
    } else {
        // The kind's field list gives both which columns appear and their order from left to
        // right.
        std::vector<ColumnInfo> columns;
        for (const std::uint16_t field : m_setup.kind->pickerColumns)
            columns.push_back(ColumnInfo::Init(static_cast<std::int16_t>(field)));
        m_grid->Create(std::make_unique<Layout>(*table, std::move(columns)));
    }
    if (m_table && m_table->IsOpen())
        (void)m_table->Close();
    m_table = std::move(table);
}

// The new table is opened before the current one is given up, so a folder that does not open
// leaves the grid and its table as they were. An index outside m_folders, such as -1 for no
// selection, is ignored.
void RecordPickerDlg::ChooseFolder(int index)
{
    if (index < 0 || index >= static_cast<int>(m_folders.size()))
        return;
    std::unique_ptr<Volume> table = OpenFolderTable(*m_setup.kind, m_folders[static_cast<std::size_t>(index)]);
    if (!table)
        return;
    BindTable(std::move(table));
    UpdateScope();
}

// Turns the radio buttons into a RowCursor scope. Selected rows is the fallback, also when the
// template has no radios.
int RecordPickerDlg::Scope() const
{
    const auto checked = [this](unsigned id) {
        auto* radio = qobject_cast<QRadioButton*>(Item(id));
        return radio && radio->isChecked();
    };
    if (checked(kIdAllRows))
        return RowCursor::kAllRows;
    if (checked(kIdTaggedRows))
        return RowCursor::kTaggedRows;
    return RowCursor::kSelectedRows;
}

// Keeps the Tagged Rows choice in step with the grid, so call it after anything that may change
// the tags. When no tags remain, the check moves to Selected Rows before the radio is disabled;
// otherwise Scope would go on answering kTaggedRows from a disabled button.
void RecordPickerDlg::UpdateScope()
{
    if (!Item(kIdTaggedRows))
        return;
    const bool bTags = m_grid->NumTags() > 0;
    auto* tagged = qobject_cast<QRadioButton*>(Item(kIdTaggedRows));
    if (!bTags && tagged && tagged->isChecked())
        if (auto* selected = qobject_cast<QRadioButton*>(Item(kIdSelectedRows)))
            selected->setChecked(true);
    EnableItem(kIdTaggedRows, bTags);
}

void RecordPickerDlg::OnFind()
{
    const bool bTags = Item(kIdTaggedRows) != nullptr;
    FindFieldDlg dlg(this, *m_grid, bTags, false);
    dlg.Execute();
    UpdateScope();
}

// Lets the application add or edit a record and shows the result in the grid; true when it was
// saved. The application is given the table's name, not m_table, so m_table is refreshed before
// the grid reloads from it.
bool RecordPickerDlg::RunRecordDialog(bool bNew)
{
    WinApp* app = WinApp::TheApp();
    if (!app || !m_table)
        return false;
    // Uid 0 asks for a new record. An edit whose active row yields 0 is therefore refused, as it
    // would otherwise turn into an add.
    std::uint32_t uid = 0;
    if (!bNew) {
        if (!m_grid->GoToActiveRow())
            return false;
        uid = static_cast<std::uint32_t>(m_grid->GetCurrentUid());
        if (uid == 0)
            return false;
    }
    LinkInfo link;
    const bool bSaved = app->HandleLinkAction(uid, m_setup.kind->viewType, m_table->GetName(), &link, kLinkOpenRecord);
    // Sent whether or not the record was saved, so a cancelled dialog is followed by it too.
    app->HandleLinkAction(0, 0, QString(), nullptr, kLinkDropTables);
    if (bSaved) {
        (void)m_table->Refresh();
        m_grid->Reload(!bNew);
        UpdateScope();
    }
    return bSaved;
}

// Does nothing unless the bound table is a contact volume, dialling is possible and there is an
// active row. GoToActiveRow positions the table first, and the record is then read through a
// ContactRec of its own.
void RecordPickerDlg::DialActiveContact()
{
    auto* contacts = dynamic_cast<ContactVol*>(m_table.get());
    if (!contacts || !Seam<ContactDialHook>::Get().CanDial() || !m_grid->GoToActiveRow())
        return;
    ContactRec contact(*contacts);
    if (contact.Read() == kDbOk)
        (void)DialContact(this, contact);
}

bool RecordPickerDlg::OnDialogCommand(const CommandRecord& command)
{
    switch (command.id) {
    case kIdClose: OnOK(); return true;   // ends the dialog as OK does
    case kIdDial: DialActiveContact(); return true;
    case kIdAdd: RunRecordDialog(true); return true;
    case kIdEdit: RunRecordDialog(false); return true;
    case kIdFind: OnFind(); return true;
    // The list's other notifications are swallowed here; only a changed selection swaps the table.
    case kIdFolders:
        if (IsSelChangeNotify(command.code))
            ChooseFolder(m_folderList.GetCurSel());
        return true;
    default: return false;
    }
}

// Handles double clicks in the grid and leaves other messages alone. One on the header row is
// consumed without effect. OK is queued with a zero timer, so it runs after this message has been
// dealt with and not while the grid is still delivering it; with this as the timer's context, a
// dialog destroyed meanwhile cancels the call.
bool RecordPickerDlg::OnWinMessage(WinMessageEvent& message)
{
    if (message.Message() != TableGrid::kMsgCellDoubleClick)
        return false;
    message.SetResult(1);
    if (static_cast<std::int32_t>(message.LParam()) == TableGrid::kHeaderRow)
        return true;
    // A double click presses OK where the template has one, else edits the row.
    if (Item(1))
        QTimer::singleShot(0, this, [this] { OnOK(); });
    else
        RunRecordDialog(false);
    return true;
}

// Steps a RowCursor through the chosen scope and reads each uid from m_table's record, which the
// cursor moves along with it. The uids keep the cursor's order. An empty scope is no failure:
// accept is still called, with no uids, and decides what that means.
bool RecordPickerDlg::CollectRows(PickedRecords& picked)
{
    WaitCursor wait;
    RowCursor rows(*m_grid, Scope(), false);
    if (!rows.IsStarted())
        return true;   // an empty scope: nothing chosen
    for (std::int32_t row = rows.CurrentRow(); row >= 0; row = rows.Next())
        picked.uids.push_back(m_table->GetRecord().GetUid());
    return true;
}

// Decides whether OK may end the picker: false keeps it open. Accept runs only after the checks
// here have passed, and the clipboard and the remembered folder are touched only after accept
// agrees, so a refused choice leaves both unchanged.
bool RecordPickerDlg::CheckOK()
{
    if (IsClientGone(m_setup) || !m_table)
        return false;
    PickedRecords picked;
    picked.table = m_table.get();
    // With scope radios only uids are filled in and chosen stays at its default; without them the
    // active row supplies both chosen and a single uid.
    if (Item(kIdTaggedRows)) {
        CollectRows(picked);
        auto* prompt = qobject_cast<QCheckBox*>(Item(kIdPromptFax));
        picked.bPromptFax = prompt && prompt->isVisible() && prompt->isChecked();
    } else if (m_grid->GoToActiveRow()) {
        Record& record = m_table->GetRecord();
        // The record is read before its fax number or description is taken from it.
        if (record.Read() != kDbOk)
            return false;
        if (m_setup.bNeedsFax && ContactFaxNumber(record).isEmpty()) {
            WarningBox(kNoFaxNumberId);
            return false;
        }
        picked.chosen = m_setup.kind->describe(record);
        picked.uids.push_back(record.GetUid());
    } else if (m_setup.mode == PickerMode::Select) {
        return false;   // nothing to choose
    }
    if (!m_accept(picked))
        return false;
    // A contact chosen leaves its address block for the user to paste.
    if (m_setup.kind->kind == RecordKind::Contacts && !Item(kIdTaggedRows) && !picked.uids.empty())
        (void)CopyContactsToClipboard(this, *m_grid, *m_table, RowCursor::kSelectedRows, false);
    // The phone books and to-do lists remember the folder the user chose.
    const std::int16_t folders = m_setup.kind->folderViewType;
    // Stored under the same view title that OpenPickerTable reads. With m_folders holding 4 and 9
    // and list index 1 selected, 9 is stored, and the next picker of the kind starts there if that
    // folder still exists. Kinds without folders have an empty m_folders and skip this.
    if ((folders == 0 || folders == 1) && !m_folders.empty()) {
        const int index = m_folderList.GetCurSel();
        if (index >= 0 && index < static_cast<int>(m_folders.size()))
            SetLastFolder(GetViewTitle(folders), m_folders[static_cast<std::size_t>(index)]);
    }
    return true;
}
