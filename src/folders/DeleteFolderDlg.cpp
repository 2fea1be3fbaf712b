/*
 * Asks how a folder is to be deleted and then deletes it. The dialog hands its choice over through
 * the profile, not through a member: InitControls checks the stored choice, CheckOK writes the new
 * one, and QueryDeleteFolder reads it back after Execute succeeds. The write therefore has to come
 * before the read.
 */
#include "folders/DeleteFolderDlg.h"

#include "folders/FolderDocument.h"
#include "folders/FolderPoolVol.h"
#include "framework/base/ControlId.h"
#include "util/MessageBox.h"
#include "util/Profile.h"

#include <QRadioButton>

namespace {

constexpr unsigned kOpenElsewhereId = 10257;

constexpr CtrlSpec kControls[] = {
    {.id = DeleteFolderDlg::kFolderOnly, .kind = CtrlKind::Radio, .caption = "&Folder Only", .style = kCtlGroup, .row = 0, .col = 0},
    {.id = DeleteFolderDlg::kWithFiles, .kind = CtrlKind::Radio, .caption = "Folder and &Associated Files", .row = 1, .col = 0},
    {.id = 1, .kind = CtrlKind::DefButton, .caption = "OK", .row = 0, .col = 1},
    {.id = 2, .kind = CtrlKind::Button, .caption = "Cancel", .row = 1, .col = 1},
    {.id = 998, .kind = CtrlKind::Button, .caption = "&Help", .row = 2, .col = 1},
};
constexpr DialogTemplate kTemplate{.id = DeleteFolderDlg::kTemplateId, .caption = "Delete %s", .controls = kControls};

// With no stored value the default 1 applies, so the first dialog offers to delete the files too.
bool DeleteFilesSetting() { return GetIniInt(QStringLiteral("Preferences"), QStringLiteral("DeleteFolderFiles"), 1) != 0; }

}  // namespace

DeleteFolderDlg::DeleteFolderDlg(QWidget* parent, const QString& noun) : Dialog(parent, kTemplate), m_noun(noun) {}

unsigned DeleteFolderDlg::InitControls()
{
    // The template's caption holds %s; the noun given to the constructor replaces it.
    setWindowTitle(QString(windowTitle()).replace(QStringLiteral("%s"), m_noun));
    if (auto* radio = FindControlAs<QRadioButton>(this, DeleteFilesSetting() ? kWithFiles : kFolderOnly))
        radio->setChecked(true);
    return 0;
}

bool DeleteFolderDlg::CheckOK()
{
    auto* withFiles = FindControlAs<QRadioButton>(this, kWithFiles);
    // A missing radio button counts as not checked and stores 0, the choice that keeps the files.
    WriteIniInt(QStringLiteral("Preferences"), QStringLiteral("DeleteFolderFiles"), withFiles && withFiles->isChecked() ? 1 : 0);
    return true;
}

bool QueryDeleteFolder(QWidget* parent, FolderDocument& document, std::int32_t uid)
{
    const std::optional<QString> path = ResolveFolderFile(GetFolderFileName(uid));
    // When no path is resolved this test is skipped and the dialog is still shown.
    if (path && document.IsTableOpenElsewhere(*path)) {
        WarningBox(kOpenElsewhereId, qUtf8Printable(document.GetFolderNoun()));
        return false;
    }
    DeleteFolderDlg dialog(parent, document.GetFolderNoun());
    if (!dialog.Execute())
        return false;
    return DeleteFolder(uid, &document, DeleteFilesSetting());
}
