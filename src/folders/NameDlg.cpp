/*
 * Asks for one line of text under a caption, length limit and set of checks chosen by the caller.
 * UpdateOK follows each edit change and enables OK, and CheckOK tests the text again before it
 * fills the results. GetName and IsChanged therefore mean something only after the dialog was
 * accepted; until then the name is empty and the flag false.
 */
#include "folders/NameDlg.h"

#include "folders/UserListVol.h"
#include "framework/base/ControlId.h"
#include "framework/base/NotifyCodes.h"
#include "util/MessageBox.h"

#include <QLineEdit>

namespace {

constexpr unsigned kSystemNameId = 10389;   // "A user list cannot start with '__'."
constexpr unsigned kNameTakenId = 10388;    // "A user list with that name already exists."

constexpr CtrlSpec kControls[] = {
    {.id = NameDlg::kEditId, .kind = CtrlKind::Edit, .row = 0, .col = 0},
    {.id = 1, .kind = CtrlKind::DefButton, .caption = "OK", .row = 0, .col = 1},
    {.id = 2, .kind = CtrlKind::Button, .caption = "Cancel", .row = 1, .col = 1},
    {.id = 998, .kind = CtrlKind::Button, .caption = "&Help", .row = 2, .col = 1},
};
constexpr DialogTemplate kAddList{.id = 10374, .caption = "Add User List", .controls = kControls};
constexpr DialogTemplate kRenameList{.id = 10375, .caption = "Rename User List", .controls = kControls};
constexpr DialogTemplate kAddItem{.id = 10390, .caption = "Add User List Item", .controls = kControls};
constexpr DialogTemplate kRenameItem{.id = 10391, .caption = "Rename User List Item", .controls = kControls};

}  // namespace

const DialogTemplate& NameDlg::ListNameTemplate(bool bNew) { return bNew ? kAddList : kRenameList; }

const DialogTemplate& NameDlg::ItemTemplate(bool bNew) { return bNew ? kAddItem : kRenameItem; }

NameDlg::NameDlg(QWidget* parent, const DialogTemplate& tmpl, const QString& initial, int limit, bool bListName)
    : Dialog(parent, tmpl), m_initial(initial), m_limit(limit), m_bListName(bListName)
{
}

unsigned NameDlg::InitControls()
{
    if (auto* edit = FindControlAs<QLineEdit>(this, kEditId)) {
        // The limit applies to setText as well: with a limit of 260, an initial text of 300
        // characters is cut to 260 and then counts as changed.
        edit->setMaxLength(m_limit);
        edit->setText(m_initial);
    }
    UpdateOK();
    return kEditId;
}

void NameDlg::UpdateOK()
{
    auto* edit = FindControlAs<QLineEdit>(this, kEditId);
    EnableItem(1, edit && !edit->text().trimmed().isEmpty());
}

void NameDlg::OnUnhandledCommand(const CommandRecord& command)
{
    if (command.id == kEditId && IsEditChangeNotify(command.code))
        UpdateOK();
}

bool NameDlg::CheckOK()
{
    auto* edit = FindControlAs<QLineEdit>(this, kEditId);
    const QString text = edit ? edit->text() : QString();
    if (text.trimmed().isEmpty())
        return false;
    // Compares the text as typed, so a change of case or an added blank counts.
    const bool bChanged = text != m_initial;
    if (m_bListName) {
        if (IsSystemUserList(text)) {
            WarningBox(kSystemNameId);
            return false;
        }
        // An unchanged name skips this check, since the list being renamed already holds it and
        // would be refused its own name.
        if (bChanged && !IsNewUserListName(text)) {
            WarningBox(kNameTakenId);
            return false;
        }
    }
    // Stored untrimmed; the blank test above only looks at a trimmed copy.
    m_name = text;
    m_bChanged = bChanged;
    return true;
}
