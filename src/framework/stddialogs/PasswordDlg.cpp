/*
 * Changes the start-up password or switches it on and off. Whether a password is stored is read
 * once at opening; after that UpdateControls derives every enabled state from the fields' current
 * contents, and runs again after each edit or click that matters. The old password is only tested
 * for being present until OK, where CheckOK verifies it before it writes anything.
 */
#include "framework/stddialogs/PasswordDlg.h"

#include "framework/base/ControlId.h"
#include "framework/dialogs/MsgBox.h"
#include "framework/base/NotifyCodes.h"
#include "framework/stddialogs/Password.h"
#include "util/MessageBox.h"

#include <QCheckBox>
#include <QLineEdit>

namespace {

constexpr unsigned kSaveChangedId = 14072;   // "Password changed.  Save new password?"

constexpr CtrlSpec kControls[] = {
    {.id = PasswordDlg::kIdOldLabel, .kind = CtrlKind::Label, .caption = "&Old Password:", .row = 0, .col = 0},
    {.id = PasswordDlg::kIdOld, .kind = CtrlKind::Edit, .style = kCtlPassword, .limit = kMaxPasswordLength, .row = 0, .col = 1},
    {.id = PasswordDlg::kIdNewLabel, .kind = CtrlKind::Label, .caption = "&New Password:", .row = 1, .col = 0},
    {.id = PasswordDlg::kIdNew, .kind = CtrlKind::Edit, .style = kCtlPassword, .limit = kMaxPasswordLength, .row = 1, .col = 1},
    {.id = PasswordDlg::kIdConfirmLabel, .kind = CtrlKind::Label, .caption = "&Confirm Password:", .row = 2, .col = 0},
    {.id = PasswordDlg::kIdConfirm, .kind = CtrlKind::Edit, .style = kCtlPassword, .limit = kMaxPasswordLength, .row = 2, .col = 1},
    {.id = PasswordDlg::kIdUse, .kind = CtrlKind::CheckBox, .caption = "&Use Password", .row = 3, .col = 1},
    {.id = 1, .kind = CtrlKind::DefButton, .caption = "OK", .row = 0, .col = 2},
    {.id = 2, .kind = CtrlKind::Button, .caption = "Cancel", .row = 1, .col = 2},
    {.id = 998, .kind = CtrlKind::Button, .caption = "&Help", .row = 2, .col = 2},
};
constexpr DialogTemplate kTemplate {.id = PasswordDlg::kTemplateId, .caption = "Password", .controls = kControls};

} // namespace

PasswordDlg::PasswordDlg(QWidget* parent) : Dialog(parent, kTemplate) {}

QString PasswordDlg::Text(unsigned id) const
{
    auto* edit = FindControlAs<QLineEdit>(this, id);
    return edit ? edit->text().trimmed() : QString();
}

bool PasswordDlg::IsUseChecked() const
{
    auto* box = FindControlAs<QCheckBox>(this, kIdUse);
    return box && box->isChecked();
}

unsigned PasswordDlg::InitControls()
{
    // Must be set before UpdateControls runs, which reads it to decide whether an old password is
    // required.
    m_bStored = HasStoredPassword();
    if (auto* box = FindControlAs<QCheckBox>(this, kIdUse))
        box->setChecked(GetUsePassword());
    UpdateControls();
    // UpdateControls has just enabled the old field only if a password is stored; without one the
    // new field is named instead.
    return Item(kIdOld)->isEnabled() ? 0u : unsigned{kIdNew};
}

void PasswordDlg::UpdateControls()
{
    // With a stored password the rest waits for an old password to be typed;
    // whether it is right is asked at OK.
    const bool bOldGiven = !m_bStored || !Text(kIdOld).isEmpty();
    EnableItem(kIdOld, m_bStored);
    EnableItem(kIdOldLabel, m_bStored);
    EnableItem(kIdUse, bOldGiven);
    // Each stage opens the next: the old password, then Use Password, then the new password, then
    // its confirmation.
    const bool bNew = bOldGiven && IsUseChecked();
    EnableItem(kIdNew, bNew);
    EnableItem(kIdNewLabel, bNew);
    const bool bConfirm = bNew && !Text(kIdNew).isEmpty();
    EnableItem(kIdConfirm, bConfirm);
    EnableItem(kIdConfirmLabel, bConfirm);
    // Case is ignored because the stored hash is made from upper-cased text: "abc" confirmed as
    // "ABC" passes. Two empty fields do not.
    const bool bNewOK = !Text(kIdNew).isEmpty() && Text(kIdNew).compare(Text(kIdConfirm), Qt::CaseInsensitive) == 0;
    // With Use Password cleared the old password is enough; with it checked a confirmed new one is
    // needed as well.
    EnableItem(IDOK, bOldGiven && (!IsUseChecked() || bNewOK));
}

void PasswordDlg::OnUnhandledCommand(const CommandRecord& command)
{
    // The range test relies on the old, new and confirm ids being consecutive, 1000 to 1002.
    if ((command.id >= kIdOld && command.id <= kIdConfirm && IsEditChangeNotify(command.code))
        || (command.id == kIdUse && IsClickedNotify(command.code)))
        UpdateControls();
}

bool PasswordDlg::CheckOK()
{
    // Nothing has been written at this point, so a wrong old password leaves the settings as they
    // were.
    if (m_bStored && !VerifyPassword(Text(kIdOld))) {
        ErrorBox("The old password is not correct.");
        if (auto* edit = FindControlAs<QLineEdit>(this, kIdOld)) {
            edit->clear();
            edit->setFocus();
        }
        // With the old field empty again, this disables the other fields and OK until something is
        // typed.
        UpdateControls();
        return false;
    }
    SetUsePassword(IsUseChecked());
    if (IsUseChecked()) {
        // UpdateControls enables OK in this state only for a new password that is not empty and
        // matches its confirmation.
        StorePassword(Text(kIdNew));
    } else if (!Text(kIdNew).isEmpty() && Text(kIdNew).compare(Text(kIdOld), Qt::CaseInsensitive) != 0
               && Text(kIdNew).compare(Text(kIdConfirm), Qt::CaseInsensitive) == 0) {
        // Reached when a new pair was typed and Use Password then cleared: the disabled fields
        // keep their text. Yes stores the new password while its use stays off; any other answer
        // drops it and the dialog still closes.
        if (WndMsgBox(this, MB_YESNO | MB_ICONEXCLAMATION, 0, kSaveChangedId) == IDYES)
            StorePassword(Text(kIdNew));
    }
    return true;
}
