/*
 * Shows a title over a list of folders and carries out the commands on them. Take supplies a pane,
 * kept from earlier or new, SetDocument gives it the document that the folder commands ask, and
 * Keep takes it back. Input comes through the command table, the list's keys and double clicks;
 * opening a folder is passed on to onOpenFolder. After a change the list is brought up to date
 * first, then NotifyOthers tells the other windows, and a rename of the current folder is also
 * sent to the pane's own window. Both fonts live in the ini section named by m_section.
 */
#include "folders/FolderView.h"

#include "framework/base/CommandTable.h"
#include "framework/base/KeptWidgets.h"

#include "browser/view/TableDoc.h"
#include "folders/DeleteFolderDlg.h"
#include "folders/FolderBrowserPanes.h"
#include "folders/FolderDocument.h"
#include "folders/FolderNameDlg.h"
#include "folders/FolderPoolVol.h"
#include "folders/FolderRowsDrop.h"
#include "folders/MDIFolderBrowser.h"
#include "folders/ManageFoldersDlg.h"
#include "folders/OpenFolderDlg.h"
#include "framework/base/WinMessageEvent.h"
#include "framework/mdi/MDIChild.h"
#include "framework/mdi/MdiWorkspace.h"
#include "framework/mdi/MenuResource.h"
#include "framework/stddialogs/FontDlg.h"
#include "util/MessageBox.h"
#include "util/Profile.h"
#include "util/ResString.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QListWidget>
#include <QMenu>
#include <QPointer>

#include <algorithm>

namespace {

enum : unsigned {
    kActiveNotDeletableId = 10256,   // "An active %s cannot be deleted."
    kOpenElsewhereId = 10257,        // "The selected %s cannot be deleted because it is currently open ..."
    kListFontTitleId = 10307,        // "%s Pane List Font"
    kTitleFontTitleId = 10308,       // "%s Pane Title Font"
};

// These prefixes keep the two fonts apart within one ini section.
const QString kListPrefix = QStringLiteral("List");
const QString kHeaderPrefix = QStringLiteral("Header");

// The constructor, TakeAgain and OnTitleFont all start from this font before reading the ini, so
// that they arrive at the same result from the same stored values.
FontDesc DefaultTitleFont()
{
    FontDesc font = FontDesc::Default();
    font.bold = true;
    font.pointSize = 100;
    return font;
}

// The pane's menu, under the id of the kind's folder noun.
constexpr MenuItemDef kPaneMenu[] = {
    {0, 0, "Folder"},
    {1, FolderView::kCmdNew, "&New..."},
    {1, FolderView::kCmdRename, "&Rename..."},
    {1, FolderView::kCmdDelete, "&Delete"},
    {1, FolderView::kCmdManage, "&Manage..."},
    {1, 0, ""},
    {1, FolderBrowserPanes::kShowPaneCmd, "&Show Pane"},
    {1, 0, ""},
    {1, FolderView::kCmdListFont, "&List Font..."},
    {1, FolderView::kCmdTitleFont, "&Title Font..."},
};

// Panes with the same noun share one registered menu, so a second pane finds the id taken and
// registers nothing.
void RegisterPaneMenu(unsigned id)
{
    if (!HasMenuResource(id))
        RegisterMenuResource(id, kPaneMenu);
}

// TakeAgain relies on this to notice a changed font: a member added to FontDesc goes unnoticed
// there until it is compared here too.
bool SameFont(const FontDesc& a, const FontDesc& b)
{
    return a.faceName == b.faceName && a.bold == b.bold && a.italic == b.italic && a.pointSize == b.pointSize &&
           a.colour == b.colour;
}

KeptWidgets<FolderView>& Kept()
{
    static KeptWidgets<FolderView> kept;
    return kept;
}

}  // namespace

// The order matters: the fonts are read before the widgets that use them are made, and the list
// must exist before the event filter, the focus proxy and FolderRowsDrop, which installs its own
// filters on it. A nounId of 0 is stored as the default noun, so the menu and IsKindOf have a real
// id to work with.
FolderView::FolderView(QWidget* parent, const QString& section, const QString& title, std::int32_t currentUid,
                       std::int16_t recordType, unsigned nounId)
    : QWidget(parent), m_section(section), m_nounId(nounId ? nounId : FolderList::kDefaultNounId)
{
    m_titleFont = DefaultTitleFont();
    m_titleFont.ReadIni(m_section, kHeaderPrefix);
    const QFont header = m_titleFont.MakeFont(*this);
    m_title.Create(this, title, kTitleId, &header, m_titleFont.Colour());
    m_listFont.ReadIni(m_section, kListPrefix);
    QListWidget* list = m_list.Create(this, kListId, currentUid, recordType, nounId, &m_listFont);
    list->installEventFilter(this);
    setFocusProxy(list);
    connect(list, &QListWidget::itemDoubleClicked, this, [this] {
        OpenFolderInFrame(m_list.GetItemUid(), QApplication::keyboardModifiers().testFlag(Qt::ControlModifier));
    });
    m_drop = std::make_unique<FolderRowsDrop>(m_list);
}

FolderView::~FolderView() = default;

// Either way the caller gets a pane with no current folder: a new one is built with uid 0, a kept
// one is refilled by TakeAgain. The document and onOpenFolder are still to be set, since Keep
// cleared them.
FolderView* FolderView::Take(QWidget* parent, const QString& section, const QString& title, std::int16_t recordType,
                             unsigned nounId)
{
    FolderView* pane =
        Kept().Take([&](const FolderView& kept) { return kept.IsKindOf(section, title, recordType, nounId); });
    if (!pane)
        return new FolderView(parent, section, title, 0, recordType, nounId);
    pane->setParent(parent);
    pane->TakeAgain();
    return pane;
}

// The caller gives up the pane here: it is either deleted at once or held for a later Take.
void FolderView::Keep(FolderView* pane)
{
    if (!pane)
        return;
    if (!Kept().Admits(*pane)) {
        delete pane;
        return;
    }
    // The document and the callback belong to the window being left; a held pane must not reach
    // either of them.
    pane->m_doc = nullptr;
    pane->onOpenFolder = nullptr;
    // A list taken out from under the pointer may get no leave event, and would come back still
    // drawn as hovered.
    pane->m_list.List()->setAttribute(Qt::WA_UnderMouse, false);
    const QList<QWidget*> inside = pane->findChildren<QWidget*>();
    Kept().Hold(*pane, {inside.begin(), inside.end()});
}

// The noun is normalised as in the constructor, so a request with 0 matches a pane stored with
// kDefaultNounId.
bool FolderView::IsKindOf(const QString& section, const QString& title, std::int16_t recordType,
                          unsigned nounId) const
{
    return m_section == section && m_title.GetText() == title && m_list.GetRecordType() == recordType &&
           m_nounId == (nounId ? nounId : FolderList::kDefaultNounId);
}

void FolderView::TakeAgain()
{
    // Another window of the kind may have changed the fonts since.
    FontDesc titleFont = DefaultTitleFont();
    titleFont.ReadIni(m_section, kHeaderPrefix);
    if (!SameFont(titleFont, m_titleFont)) {
        m_titleFont = titleFont;
        m_title.SetFont(titleFont.MakeFont(*this), titleFont.Colour(), false);
        // A different font can change the title's height, and with it the top of the list.
        LayOut();
    }
    FontDesc listFont;
    listFont.ReadIni(m_section, kListPrefix);
    if (!SameFont(listFont, m_listFont)) {
        m_listFont = listFont;
        m_list.SetFontDesc(listFont);
    }
    // The folders as they are now, none current until the window's is open.
    m_list.FillWithCurrent(0);
}

void FolderView::SetDocument(TableDoc* doc) { m_doc = doc; }

// The unchecked cast rests on SetDocument accepting nothing but a TableDoc. Anything else that
// sets m_doc must keep to that.
TableDoc* FolderView::GetDocument() const { return static_cast<TableDoc*>(m_doc.data()); }

// A sideways cast: it succeeds only for a document that is also a FolderDocument, as
// FolderTableDoc is. Null, also without a document, is what disables the folder commands.
FolderDocument* FolderView::GetFolderDocument() const { return dynamic_cast<FolderDocument*>(m_doc.data()); }

QString FolderView::FolderNoun() const
{
    FolderDocument* doc = GetFolderDocument();
    return doc ? doc->GetFolderNoun() : LoadResString(FolderList::kDefaultNounId);
}

// The title takes the height it asks for, or its present height when it gives no hint, and the
// list gets the rest. The rest is held at 0 or more: a pane 30 high with a title of 40 gives the
// list height 0, not -10.
void FolderView::LayOut()
{
    const int titleHeight = m_title.sizeHint().height() > 0 ? m_title.sizeHint().height() : m_title.height();
    m_title.setGeometry(0, 0, width(), titleHeight);
    if (QListWidget* list = m_list.List())
        list->setGeometry(0, titleHeight, width(), std::max(0, height() - titleHeight));
}

void FolderView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    LayOut();
}

// Goes by size, not by Qt's visible flag: a pane squeezed to zero width or height counts as
// hidden, which disables Rename and Delete.
bool FolderView::IsPaneVisible() const { return width() > 0 && height() > 0; }

bool FolderView::event(QEvent* event)
{
    if (event->type() == WinMessageEvent::EventType()
        && static_cast<WinMessageEvent*>(event)->Message() == kNetworkRefresh) {
        // Answered with 1 and ended here; the base class does not see this message.
        static_cast<WinMessageEvent*>(event)->SetResult(1);
        return true;
    }
    return QWidget::event(event);
}

// These keys call the handlers directly, past the enabled tests of the command table, so OnNew and
// OnDelete have to test for themselves. The key is not consumed: the base filter answers false and
// the list handles it as well.
bool FolderView::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_list.List() && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        switch (key->key()) {
        case Qt::Key_Delete: OnDelete(); break;
        case Qt::Key_Insert: OnNew(); break;
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Space:
            OpenFolderInFrame(m_list.GetItemUid(), key->modifiers().testFlag(Qt::ControlModifier));
            break;
        default: break;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void FolderView::contextMenuEvent(QContextMenuEvent* event)
{
    // The click selects the folder under it first, as a left click would.
    if (QListWidget* list = m_list.List()) {
        const int index = m_list.ItemFromPoint(event->globalPos());
        if (index >= 0)
            list->setCurrentRow(index);
        list->setFocus();   // the menu's commands start at the focus: the pane
    }
    // Climbs to the nearest MDI frame and makes it active before the menu opens, so that the
    // menu's commands meet this window and not the one active before.
    for (QWidget* widget = parentWidget(); widget; widget = widget->parentWidget()) {
        if (auto* frame = qobject_cast<MDIChild*>(widget)) {
            if (MdiWorkspace* area = frame->mdiArea())
                area->setActiveSubWindow(frame);
            break;
        }
    }
    const std::vector<std::unique_ptr<QMenu>> menu = BuildContextMenu();
    if (!menu.empty())
        menu.front()->exec(event->globalPos());
}

// Registration comes first because the menu is loaded by that id. Building the result from the
// range wraps each raw pointer in a unique_ptr, so the menus are deleted with the returned vector.
std::vector<std::unique_ptr<QMenu>> FolderView::BuildContextMenu()
{
    RegisterPaneMenu(m_nounId);
    std::vector<QMenu*> menu = LoadMenuResource(m_nounId, this);
    return {menu.begin(), menu.end()};
}

namespace {

bool HasFolderDocument(FolderView& v) { return v.HasFolderDocument(); }
// Counts the rows in the list: with 999 folders New is still enabled, with 1000 it is not.
bool MayAddFolder(FolderView& v) { return v.HasFolderDocument() && v.GetList().GetCount() < GetFolderLimit(); }
bool MayRenameFolder(FolderView& v) { return v.HasFolderDocument() && v.IsPaneVisible(); }
// The folder open in this window is not deleted from it.
bool MayDeleteFolder(FolderView& v)
{
    return MayRenameFolder(v) && v.GetList().GetItemUid() != v.GetList().GetCurrentUid();
}

// Open, the two font commands and Refresh have no enabled test, as their handlers can do without a
// folder document. The others name the condition they need.
constexpr CommandRow<FolderView> kFolderCommands[] = {
    {.id = FolderView::kCmdOpen, .run = [](FolderView& v) { v.OnOpen(); }},
    {.id = FolderView::kCmdNew, .run = [](FolderView& v) { v.OnNew(); }, .enabled = MayAddFolder},
    {.id = FolderView::kCmdManage, .run = [](FolderView& v) { v.OnManage(); }, .enabled = HasFolderDocument},
    {.id = FolderView::kCmdRename, .run = [](FolderView& v) { v.OnRename(); }, .enabled = MayRenameFolder},
    {.id = FolderView::kCmdRenameToo, .run = [](FolderView& v) { v.OnRename(); }, .enabled = MayRenameFolder},
    {.id = FolderView::kCmdDelete, .run = [](FolderView& v) { v.OnDelete(); }, .enabled = MayDeleteFolder},
    {.id = FolderView::kCmdListFont, .run = [](FolderView& v) { v.OnListFont(); }},
    {.id = FolderView::kCmdTitleFont, .run = [](FolderView& v) { v.OnTitleFont(); }},
    {.id = FolderView::kCmdRefresh, .run = [](FolderView& v) { v.GetList().Fill(); }},
};

}  // namespace

// The state, the execution and the id list of the commands all draw on this one table, so a new
// row is enough to add a command to all three.
std::span<const CommandRow<FolderView>> FolderView::Commands() { return kFolderCommands; }

bool FolderView::HasFolderDocument() const { return GetFolderDocument() != nullptr; }

bool FolderView::OnUpdateCommand(CommandUI& ui) { return UpdateCommand(Commands(), *this, ui); }

bool FolderView::OnCommand(const CommandRecord& command) { return RunCommand(Commands(), *this, command.id); }

void FolderView::AddCommandIds(std::vector<unsigned>& ids) { AppendCommandIds(Commands(), ids); }

void FolderView::OnOpen()
{
    FolderDocument* doc = GetFolderDocument();
    const QString noun = FolderNoun();
    // Without a folder document there is no plural to ask for, and the singular serves for both.
    const QString plural = doc ? doc->GetFoldersNoun() : noun;
    OpenFolderDlg dialog(this, m_list.GetCurrentUid(), m_list.GetRecordType(), m_nounId, noun, plural, m_section);
    if (dialog.Execute())
        OpenFolderInFrame(dialog.GetChosenUid(), dialog.IsNewWindow());
}

void FolderView::OnNew()
{
    FolderDocument* doc = GetFolderDocument();
    // The limit is tested again because the Insert key arrives here without passing MayAddFolder.
    if (!doc || m_list.GetCount() >= GetFolderLimit())
        return;
    FolderNameDlg dialog(this, *doc, 0);
    if (!dialog.Execute())
        return;
    m_list.AddFolder(dialog.GetName(), dialog.GetUid(), false, dialog.GetFileName());
    NotifyOthers();
}

void FolderView::OnManage()
{
    FolderDocument* doc = GetFolderDocument();
    if (!doc)
        return;
    // The dialog's results are read as soon as it is constructed, and the pane may be destroyed in
    // the meantime. The guarded pointer turns null then, and no member is touched.
    QPointer<FolderView> self(this);
    ManageFoldersDlg dialog(this, *doc, m_list.GetCurrentUid());
    if (!self)
        return;
    if (dialog.bFoldersChanged) {
        m_list.Fill();
        NotifyOthers();
    }
    // Here -1 means that no folder was chosen for opening. Only in that case is a rename of the
    // current folder sent to this window.
    if (dialog.uidToOpen != -1)
        OpenFolderInFrame(dialog.uidToOpen, false);
    else if (dialog.bCurrentRenamed)
        SendFoldersChanged();
}

void FolderView::OnRename()
{
    FolderDocument* doc = GetFolderDocument();
    const std::int32_t uid = m_list.GetItemUid();
    if (!doc || uid == 0)
        return;
    FolderNameDlg dialog(this, *doc, uid);
    if (!dialog.Execute() || !dialog.IsChanged())
        return;
    // The row is looked up by uid after the dialog, since the list may have changed while it was
    // open; a negative index means the folder is no longer listed.
    const int index = m_list.FindItemData(static_cast<std::uint32_t>(uid));
    if (index >= 0)
        m_list.SetItemName(dialog.GetName(), index);
    NotifyOthers();
    if (uid == m_list.GetCurrentUid())
        SendFoldersChanged();
}

// Each refusal comes before the question to the user. A folder whose stored file name is empty or
// refused by ResolveFolderFile has no path to look for in other windows, and goes straight on to
// QueryDeleteFolder.
void FolderView::OnDelete()
{
    FolderDocument* doc = GetFolderDocument();
    const std::int32_t uid = m_list.GetItemUid();
    if (!doc || uid == 0)
        return;
    // Repeats the test of MayDeleteFolder for the Delete key, which does not pass through it, and
    // tells the user why.
    if (uid == m_list.GetCurrentUid()) {
        WarningBox(kActiveNotDeletableId, qUtf8Printable(doc->GetFolderNoun()));
        return;
    }
    // Not under another window that shows it (nor with the question first).
    if (const std::optional<QString> path = ResolveFolderFile(GetFolderFileName(uid));
        path && MDIFolderBrowser::IsTableShown(*path)) {
        WarningBox(kOpenElsewhereId, qUtf8Printable(doc->GetFolderNoun()));
        return;
    }
    if (!QueryDeleteFolder(this, *doc, uid))
        return;
    // The row is removed only after QueryDeleteFolder has answered true, so a cancelled deletion
    // leaves the list as it was.
    const int index = m_list.FindItemData(static_cast<std::uint32_t>(uid));
    if (index >= 0)
        m_list.DeleteFolder(index);
    NotifyOthers();
}

void FolderView::OnListFont()
{
    FontDesc font;
    // Read afresh from the ini instead of taken from m_listFont, because another window of the
    // kind may have stored a new font since.
    font.ReadIni(m_section, kListPrefix);
    FontDlg dialog(this, font, FontDlg::kEffectsAndColor, FormatResString(kListFontTitleId, qUtf8Printable(FolderNoun())));
    if (!dialog.Execute())
        return;
    font = dialog.GetFontDesc();
    font.WriteIni(m_section, kListPrefix);
    // Kept in step with what the list shows, as TakeAgain compares the stored font against it.
    m_listFont = font;
    m_list.SetFontDesc(font, true);
}

void FolderView::OnTitleFont()
{
    FontDesc font = DefaultTitleFont();
    font.ReadIni(m_section, kHeaderPrefix);
    FontDlg dialog(this, font, FontDlg::kEffectsAndColor,
                   FormatResString(kTitleFontTitleId, qUtf8Printable(FolderNoun())));
    if (!dialog.Execute())
        return;
    font = dialog.GetFontDesc();
    font.WriteIni(m_section, kHeaderPrefix);
    m_titleFont = font;
    m_title.SetFont(font.MakeFont(*this), font.Colour(), true);
    // The new font may need a taller or lower title, so the list is moved to fit.
    LayOut();
}

// The record type comes from the document, so a pane without one tells nobody.
void FolderView::NotifyOthers()
{
    if (TableDoc* doc = GetDocument())
        MDIFolderBrowser::NotifyFoldersChanged(doc->GetRecordType(), this, false);
}

// Only the nearest MDIFolderBrowser above the pane gets the message; a pane outside such a window
// sends nothing.
void FolderView::SendFoldersChanged()
{
    // The window this pane belongs to shows the renamed folder.
    for (QWidget* widget = parentWidget(); widget; widget = widget->parentWidget()) {
        if (qobject_cast<MDIFolderBrowser*>(widget)) {
            SendWinMessage(widget, MDIFolderBrowser::kMsgFoldersChanged);
            return;
        }
    }
}

// With folder 7 current, a double click on 7 does nothing, while Ctrl with the double click asks
// for a second window on it. A uid of 0, no folder selected, is dropped in both cases.
void FolderView::OpenFolderInFrame(std::int32_t uid, bool bNewWindow)
{
    // The folder the window shows is opened again only in a new window.
    if (uid == 0 || (!bNewWindow && uid == m_list.GetCurrentUid()))
        return;
    // Empty until the owner sets it and again after Keep; the request then ends here.
    if (onOpenFolder)
        onOpenFolder(uid, bNewWindow);
}

// Answers -1 when the section has no stored folder.
std::int32_t GetLastFolder(const QString& section) { return GetIniLong(section, QStringLiteral("LastFolder"), -1); }

void SetLastFolder(const QString& section, std::int32_t uid) { WriteIniLong(section, QStringLiteral("LastFolder"), uid); }
