/*
 * Lets the user name a report file by typing, by picking from the Reports directory's list or by
 * browsing elsewhere. All three ways meet in the name edit, which CheckOK reads, completes and
 * resolves to the path that GetPath returns. Picking and browsing also refresh the description
 * under the list.
 */
#include "browser/print/ReportFileDlg.h"

#include "browser/print/ReportBridge.h"
#include "framework/base/ControlId.h"
#include "framework/base/NotifyCodes.h"
#include "framework/stddialogs/FileDlg.h"
#include "util/Directories.h"
#include "util/ResString.h"

#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QListWidget>

namespace {

constexpr unsigned kFilterId = 12925;

constexpr CtrlSpec kControls[] = {
    {.id = 0, .kind = CtrlKind::Label, .caption = "File &Name:", .row = 0, .col = 0},
    {.id = ReportFileDlg::kIdFileName, .kind = CtrlKind::Edit, .row = 1, .col = 0},
    {.id = ReportFileDlg::kIdFiles, .kind = CtrlKind::List, .row = 2, .col = 0, .rowSpan = 3},
    {.id = 0, .kind = CtrlKind::Label, .caption = "Description:", .row = 5, .col = 0},
    {.id = ReportFileDlg::kIdDescription, .kind = CtrlKind::Label, .row = 6, .col = 0, .colSpan = 2},
    {.id = 1, .kind = CtrlKind::DefButton, .caption = "OK", .row = 1, .col = 1},
    {.id = 2, .kind = CtrlKind::Button, .caption = "Cancel", .row = 2, .col = 1},
    {.id = ReportFileDlg::kIdBrowse, .kind = CtrlKind::Button, .caption = "&Browse...", .row = 3, .col = 1},
};
constexpr DialogTemplate kTemplate{.id = ReportFileDlg::kModifyTemplateId, .caption = "Modify Report",
                                   .controls = kControls};

}  // namespace

ReportFileDlg::ReportFileDlg(QWidget* parent) : Dialog(parent, kTemplate) {}

// For a derived dialog with its own template, which must keep the ids of the name, list,
// description and Browse controls, because the methods here find them by id.
ReportFileDlg::ReportFileDlg(QWidget* parent, const DialogTemplate& tmpl) : Dialog(parent, tmpl) {}

unsigned ReportFileDlg::InitControls()
{
    SetItemText(kIdFileName, QStringLiteral("*.fp"));
    if (auto* list = FindControlAs<QListWidget>(this, kIdFiles)) {
        const QStringList names = QDir(GetReportsDir()).entryList({QStringLiteral("*.fp"), QStringLiteral("*.FP")},
                                                                   QDir::Files, QDir::Name | QDir::IgnoreCase);
        for (const QString& name : names)
            list->addItem(name);
    }
    return kIdFileName;
}

void ReportFileDlg::ShowDescription()
{
    const auto* edit = FindControlAs<QLineEdit>(this, kIdFileName);
    const QString name = edit ? edit->text().trimmed() : QString();
    // A relative name is taken from the Reports directory; absoluteFilePath returns an already
    // absolute one, such as Browse puts in, unchanged.
    SetItemText(kIdDescription, ReportBridge::GetReportDescription(QDir(GetReportsDir()).absoluteFilePath(name)));
}

void ReportFileDlg::Browse()
{
    OpenFileDlg dlg(this, GetReportsDir(), LoadResString(kFilterId), QStringLiteral("fp"), windowTitle(),
                    QStringLiteral("*.fp"));
    if (!dlg.Execute())
        return;
    SetItemText(kIdFileName, dlg.GetPathName());
    ShowDescription();
}

void ReportFileDlg::OnUnhandledCommand(const CommandRecord& command)
{
    if (command.id == kIdBrowse) {
        Browse();
    } else if (command.id == kIdFiles && IsSelChangeNotify(command.code)) {
        const auto* list = FindControlAs<QListWidget>(this, kIdFiles);
        // The edit must be filled first, since ShowDescription reads the name from there and not
        // from the list.
        if (list && list->currentItem())
            SetItemText(kIdFileName, list->currentItem()->text());
        ShowDescription();
    } else if (command.id == kIdFiles && IsDblClkNotify(command.code)) {
        PostOKCancel(true);
    }
}

bool ReportFileDlg::CheckOK()
{
    const auto* edit = FindControlAs<QLineEdit>(this, kIdFileName);
    QString name = edit ? edit->text().trimmed() : QString();
    // The pattern "*.fp" put in at the start is refused here, so OK is not accepted until a single
    // file is named.
    if (name.isEmpty() || name.contains(QLatin1Char('*')) || name.contains(QLatin1Char('?')))
        return false;
    // "sales" becomes "sales.fp", while "sales.v2" already has the suffix "v2" and stays as typed.
    if (QFileInfo(name).suffix().isEmpty())
        name += QStringLiteral(".fp");
    // Written before the file is known to exist, so the path counts only after an accepted OK.
    m_path = QDir(GetReportsDir()).absoluteFilePath(name);
    return QFileInfo::exists(m_path);
}
