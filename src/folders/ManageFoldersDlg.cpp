/*
 * Keeps a FolderList and the result fields in step while the user works. InitControls fills the
 * captions and the list; commands then arrive in OnUnhandledCommand, which runs one action and
 * refreshes the buttons. An action that is refused or cancelled returns before it touches the list
 * or the flags. The change flags are set as each change succeeds, so they hold even when the
 * dialog ends with Cancel; only uidToOpen waits for CheckOK.
 */
#include "folders/ManageFoldersDlg.h"

#include "folders/DeleteFolderDlg.h"
#include "folders/FolderDocument.h"
#include "folders/FolderNameDlg.h"
#include "folders/FolderPoolVol.h"
#include "framework/base/ControlId.h"
#include "framework/base/NotifyCodes.h"

#include <QCheckBox>
#include <QListWidget>

namespace {

using D = ManageFoldersDlg;
constexpr CtrlSpec kControls[] = {
    {.id = 1452, .kind = CtrlKind::Label, .caption = "A&vailable %s:", .row = 0, .col = 0},
    {.id = D::kListId, .kind = CtrlKind::List, .style = kCtlSort, .row = 1, .col = 0, .rowSpan = 4},
    {.id = D::kNew, .kind = CtrlKind::Button, .caption = "&New...", .row = 1, .col = 1},
    {.id = D::kDelete, .kind = CtrlKind::Button, .caption = "&Delete", .row = 2, .col = 1},
    {.id = D::kRename, .kind = CtrlKind::Button, .caption = "&Rename...", .row = 3, .col = 1},
    {.id = D::kOpenOnExit, .kind = CtrlKind::CheckBox, .caption = "&Open selected %s on exit", .row = 5, .col = 0},
    {.id = 1, .kind = CtrlKind::DefButton, .caption = "OK", .row = 5, .col = 1},
    {.id = 2, .kind = CtrlKind::Button, .caption = "Cancel", .row = 6, .col = 1},
    {.id = 998, .kind = CtrlKind::Button, .caption = "&Help", .row = 7, .col = 1},
};
constexpr DialogTemplate kTemplate{.id = ManageFoldersDlg::kTemplateId, .caption = "Manage %s", .controls = kControls};

}  // namespace

ManageFoldersDlg::ManageFoldersDlg(QWidget* parent, FolderDocument& document, std::int32_t currentUid, bool bRun)
    : Dialog(parent, kTemplate), m_document(document), m_currentUid(currentUid)
{
    // The members are initialised by now, so the overrides that run inside Execute or Create find
    // the document and the current uid in place.
    if (bRun)
        Execute();
    else
        Create();
}

unsigned ManageFoldersDlg::InitControls()
{
    setWindowTitle(QString(windowTitle()).replace(QStringLiteral("%s"), m_document.GetFoldersNoun()));
    // The label takes the plural noun and the check box the singular. Both widgets have a "text"
    // property, so one loop serves the two types.
    for (const auto& [id, noun] : {std::pair{1452u, m_document.GetFoldersNoun()}, std::pair{unsigned{kOpenOnExit}, m_document.GetFolderNoun()}})
        if (QWidget* item = Item(id))
            SetItemText(id, item->property("text").toString().replace(QStringLiteral("%s"), noun));
    m_list.Attach(this, kListId, m_currentUid, static_cast<std::int16_t>(m_document.GetRecordType()), 0);
    UpdateButtons();
    return kListId;
}

void ManageFoldersDlg::UpdateButtons()
{
    const bool bAny = m_list.GetCount() > 0;
    // The current folder may be renamed but not deleted or chosen for opening. With current uid 7,
    // selecting 7 leaves only Rename of the three enabled; selecting 9 enables them all.
    const bool bOther = bAny && m_list.GetItemUid() != m_list.GetCurrentUid();
    EnableItem(kNew, m_list.GetCount() < GetFolderLimit());
    EnableItem(kDelete, bOther);
    EnableItem(kRename, bAny);
    EnableItem(kOpenOnExit, bOther);
}

void ManageFoldersDlg::NewFolder()
{
    if (m_list.GetCount() >= GetFolderLimit())
        return;
    FolderNameDlg dialog(this, m_document, 0);
    if (!dialog.Execute())
        return;
    m_list.AddFolder(dialog.GetName(), dialog.GetUid(), true, dialog.GetFileName());
    bFoldersChanged = true;
}

void ManageFoldersDlg::DeleteSelected()
{
    const std::int32_t uid = m_list.GetItemUid();
    // Repeats the button's rule, because this method is public and can be called without the
    // button.
    if (uid == 0 || uid == m_list.GetCurrentUid())
        return;
    if (!QueryDeleteFolder(this, m_document, uid))
        return;
    m_list.DeleteFolder(m_list.GetCurSel());
    bFoldersChanged = true;
}

void ManageFoldersDlg::RenameSelected()
{
    const std::int32_t uid = m_list.GetItemUid();
    if (uid == 0)
        return;
    FolderNameDlg dialog(this, m_document, uid);
    if (!dialog.Execute() || !dialog.IsChanged())
        return;
    m_list.SetItemName(dialog.GetName(), m_list.GetCurSel());
    bFoldersChanged = true;
    // Told apart from bFoldersChanged so that the caller can see that the name of its own folder
    // is affected.
    if (uid == m_list.GetCurrentUid())
        bCurrentRenamed = true;
}

void ManageFoldersDlg::OnUnhandledCommand(const CommandRecord& command)
{
    switch (command.id) {
    case kNew: NewFolder(); break;
    case kDelete: DeleteSelected(); break;
    case kListId:
        if (IsDblClkNotify(command.code))
            RenameSelected();
        break;
    case kRename: RenameSelected(); break;
    default: break;
    }
    UpdateButtons();
}

bool ManageFoldersDlg::CheckOK()
{
    auto* box = FindControlAs<QCheckBox>(this, kOpenOnExit);
    // UpdateButtons disables the box without clearing its tick, so a tick made for another folder
    // must not count once the current one is selected. uidToOpen then stays -1.
    if (box && box->isEnabled() && box->isChecked())
        uidToOpen = m_list.GetItemUid();
    return true;
}
