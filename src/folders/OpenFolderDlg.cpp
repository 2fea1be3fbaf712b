/*
 * Runs the folder choice on a dialog template whose captions hold "%s" in place of the folder
 * noun. InitControls fills the captions and the list, and UpdateOK then decides whether OK is
 * offered, again after each list or check box command. CheckOK copies the choice into members,
 * which the getters return to the caller. A derived dialog passes its own template to the
 * protected constructor and must keep the same control ids.
 */
#include "folders/OpenFolderDlg.h"

#include "folders/FolderView.h"
#include "framework/base/ControlId.h"
#include "framework/base/NotifyCodes.h"

#include <QCheckBox>

namespace {

using D = OpenFolderDlg;
constexpr CtrlSpec kControls[] = {
    {.id = 1450, .kind = CtrlKind::Label, .caption = "Currently Open %s:", .row = 0, .col = 0},
    {.id = D::kCurrentId, .kind = CtrlKind::Label, .caption = "<None>", .row = 1, .col = 0},
    {.id = 1452, .kind = CtrlKind::Label, .caption = "A&vailable %s:", .row = 2, .col = 0},
    {.id = D::kListId, .kind = CtrlKind::List, .style = kCtlSort, .row = 3, .col = 0, .rowSpan = 4},
    {.id = D::kNewWindowId, .kind = CtrlKind::CheckBox, .caption = "Create New &Window", .row = 7, .col = 0},
    {.id = 1, .kind = CtrlKind::DefButton, .caption = "OK", .row = 0, .col = 1},
    {.id = 2, .kind = CtrlKind::Button, .caption = "Cancel", .row = 1, .col = 1},
    {.id = 998, .kind = CtrlKind::Button, .caption = "&Help", .row = 2, .col = 1},
};
constexpr DialogTemplate kTemplate{.id = OpenFolderDlg::kTemplateId, .caption = "Open %s", .controls = kControls};

// Reads the caption through the "text" property, so the control's class need not be known; a
// missing control gives an empty string. With the text "Folders", "A&vailable %s:" becomes
// "A&vailable Folders:".
QString Filled(const QWidget* dialog, unsigned id, const QString& text)
{
    QWidget* item = FindControl(dialog, id);
    const QString pattern = item ? item->property("text").toString() : QString();
    return QString(pattern).replace(QStringLiteral("%s"), text);
}

}  // namespace

OpenFolderDlg::OpenFolderDlg(QWidget* parent, std::int32_t currentUid, std::int16_t recordType, unsigned nounId,
                             const QString& noun, const QString& plural, const QString& section)
    : OpenFolderDlg(parent, kTemplate, currentUid, recordType, nounId, noun, plural, section)
{
}

OpenFolderDlg::OpenFolderDlg(QWidget* parent, const DialogTemplate& tmpl, std::int32_t currentUid,
                             std::int16_t recordType, unsigned nounId, const QString& noun, const QString& plural,
                             const QString& section)
    : Dialog(parent, tmpl), m_noun(noun), m_plural(plural), m_currentUid(currentUid), m_recordType(recordType),
      m_nounId(nounId), m_section(section)
{
}

unsigned OpenFolderDlg::InitControls()
{
    setWindowTitle(QString(windowTitle()).replace(QStringLiteral("%s"), m_noun));
    SetItemText(1450, Filled(this, 1450, m_noun));
    SetItemText(1452, Filled(this, 1452, m_plural));
    m_list.Attach(this, kListId, m_currentUid, m_recordType, m_nounId);
    // "<None>" stays when there is no current folder (uid 0) or the list does not hold it.
    if (m_currentUid != 0 && m_list.FindItemData(static_cast<std::uint32_t>(m_currentUid)) >= 0)
        SetItemText(kCurrentId, m_list.GetCurrentName());
    UpdateOK();
    return kListId;
}

void OpenFolderDlg::UpdateOK()
{
    auto* box = FindControlAs<QCheckBox>(this, kNewWindowId);
    const bool bNewWindow = box && box->isChecked();
    // With current folder 7, choosing 7 leaves OK disabled until the new-window box is checked;
    // choosing 8 enables it at once.
    EnableItem(1, m_currentUid == 0 || bNewWindow || m_list.GetItemUid() != m_currentUid);
}

void OpenFolderDlg::OnUnhandledCommand(const CommandRecord& command)
{
    if (command.id == kListId && IsDblClkNotify(command.code)) {
        // A double click must obey the same rule as the button, so it does nothing while OK is
        // disabled.
        if (QWidget* ok = Item(1); ok && ok->isEnabled())
            OnOK();
        return;
    }
    if (command.id == kListId || command.id == kNewWindowId)
        UpdateOK();
}

bool OpenFolderDlg::CheckOK()
{
    auto* box = FindControlAs<QCheckBox>(this, kNewWindowId);
    m_chosenUid = m_list.GetItemUid();
    m_bNewWindow = box && box->isChecked();
    // With an empty section the choice is still returned but not remembered.
    if (m_chosenUid != 0 && !m_section.isEmpty())
        SetLastFolder(m_section, m_chosenUid);
    return m_chosenUid != 0;
}
