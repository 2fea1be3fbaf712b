/*
 * Asks for the file name and description of an import filter and leaves the writing to the caller.
 * CheckOK turns the two edits into m_path and m_description, so these hold the entered values only
 * once it has accepted them.
 */
#include "browser/io/SaveImportFilterDlg.h"

#include "browser/io/ImportFilter.h"
#include "framework/base/ControlId.h"
#include "framework/stddialogs/FileDlg.h"
#include "util/ResString.h"
#include "util/Directories.h"

#include <QDir>
#include <QFileInfo>
#include <QLineEdit>

namespace {

// The description's limit is the one ImportFilter enforces, so text typed here is not refused for
// its length on writing.
constexpr CtrlSpec kControls[] = {
    {.id = 0, .kind = CtrlKind::Label, .caption = "File &Name:", .row = 0, .col = 0},
    {.id = SaveImportFilterDlg::kIdFileName, .kind = CtrlKind::Edit, .row = 0, .col = 1},
    {.id = SaveImportFilterDlg::kIdBrowse, .kind = CtrlKind::Button, .caption = "&Browse...", .row = 0, .col = 2},
    {.id = 0, .kind = CtrlKind::Label, .caption = "&Description:", .row = 1, .col = 0},
    {.id = SaveImportFilterDlg::kIdDescription, .kind = CtrlKind::Edit, .limit = ImportFilter::kMaxDescription,
     .row = 1, .col = 1, .colSpan = 2},
    {.id = 1, .kind = CtrlKind::DefButton, .caption = "OK", .row = 2, .col = 1},
    {.id = 2, .kind = CtrlKind::Button, .caption = "Cancel", .row = 2, .col = 2},
};
constexpr DialogTemplate kTemplate{.id = SaveImportFilterDlg::kTemplateId,
                                   .caption = "Save Mapping as an Import Filter", .controls = kControls};

}  // namespace

SaveImportFilterDlg::SaveImportFilterDlg(QWidget* parent) : Dialog(parent, kTemplate) {}

unsigned SaveImportFilterDlg::InitControls()
{
    // The pattern is only a hint: CheckOK refuses names with '*', so it has to be replaced.
    SetItemText(kIdFileName, QStringLiteral("*.imp"));
    return kIdFileName;
}

void SaveImportFilterDlg::OnUnhandledCommand(const CommandRecord& command)
{
    if (command.id != kIdBrowse)
        return;
    // "Import Filters (*.IMP)|*.IMP|All Files (*.*)|*.*|"
    SaveFileDlg dlg(this, GetImportDir(), LoadResString(12958), QStringLiteral("imp"), windowTitle(),
                    QStringLiteral("*.imp"));
    // A cancelled file dialog leaves the name as typed.
    if (dlg.Execute())
        SetItemText(kIdFileName, dlg.GetPathName());
}

bool SaveImportFilterDlg::CheckOK()
{
    const auto* description = FindControlAs<QLineEdit>(this, kIdDescription);
    const auto* name = FindControlAs<QLineEdit>(this, kIdFileName);
    if (!description || !name)
        return false;
    // Both must be given; the dialog stays without a message.
    const QString text = description->text().trimmed();
    QString file = name->text().trimmed();
    if (text.isEmpty() || file.isEmpty() || file.contains(QLatin1Char('*')) || file.contains(QLatin1Char('?')))
        return false;
    // "stock" becomes "stock.imp", while "stock.txt" keeps its own suffix.
    if (QFileInfo(file).suffix().isEmpty())
        file += QStringLiteral(".imp");
    // A bare name lands in the import directory; absoluteFilePath returns a name that is already
    // absolute, such as one from Browse, without prefixing the directory.
    m_path = QDir(GetImportDir()).absoluteFilePath(file);
    m_description = text;
    return true;
}
