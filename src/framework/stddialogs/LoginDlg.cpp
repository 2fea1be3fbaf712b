/*
 * Asks for the start-up password and accepts OK only when the typed text matches the stored entry.
 * The template starts OK disabled, a change in the field sets it again from the trimmed text, and
 * pressing it runs the check, which also turns a matching plain entry into the hashed form.
 */
#include "framework/stddialogs/LoginDlg.h"

#include "framework/base/ControlId.h"
#include "framework/base/NotifyCodes.h"
#include "framework/stddialogs/Password.h"
#include "framework/base/WinApp.h"
#include "util/MessageBox.h"

#include <QLineEdit>

namespace {

constexpr CtrlSpec kControls[] = {
    {.id = kStaticId, .kind = CtrlKind::Label, .caption = "Enter &Password:", .row = 0, .col = 0},
    {.id = LoginDlg::kIdPassword, .kind = CtrlKind::Edit, .style = kCtlPassword, .limit = kMaxPasswordLength,
     .row = 0, .col = 1},
    {.id = 1, .kind = CtrlKind::DefButton, .caption = "OK", .style = kCtlDisabled, .row = 1, .col = 0},
    {.id = 2, .kind = CtrlKind::Button, .caption = "Cancel", .row = 1, .col = 1},
};
constexpr DialogTemplate kTemplate {.id = LoginDlg::kTemplateId, .caption = "Login", .controls = kControls};

QString TypedText(const Dialog* dialog)
{
    auto* edit = FindControlAs<QLineEdit>(dialog, LoginDlg::kIdPassword);
    return edit ? edit->text().trimmed() : QString();
}

} // namespace

LoginDlg::LoginDlg() : Dialog(nullptr, kTemplate) {}

unsigned LoginDlg::InitControls()
{
    // Without an application object the caption stays the template's "Login".
    if (WinApp* app = WinApp::TheApp())
        setWindowTitle(app->GetAppName());
    return kIdPassword;
}

void LoginDlg::OnUnhandledCommand(const CommandRecord& command)
{
    // Blanks alone trim to nothing, so they leave OK disabled.
    if (command.id == kIdPassword && IsEditChangeNotify(command.code))
        EnableItem(IDOK, !TypedText(this).isEmpty());
}

bool LoginDlg::CheckOK()
{
    if (VerifyAndUpgradePassword(TypedText(this)))
        return true;
    ErrorBox("The password is not correct.");
    // The refused dialog stays open, so the field is emptied and focused for another try.
    if (auto* edit = FindControlAs<QLineEdit>(this, kIdPassword)) {
        edit->clear();
        edit->setFocus();
    }
    return false;
}
