/*
 * Asks whether documents are deleted with or without their files, and works out which files may
 * go. The dialog starts on the remembered choice and saves the new one when it is accepted.
 * ChooseFilesToDelete filters a list of paths, using IsInUserDirectories to decide which of them
 * need a question of their own. Neither function deletes anything; the caller gets the list.
 */
#include "modules/documents/FileMgtDeleteDlg.h"

#include "modules/documents/FileMgtRec.h"
#include "modules/documents/FileMgtStrings.h"
#include "util/AppIdentity.h"
#include "util/Directories.h"
#include "util/MessageBox.h"
#include "util/ResString.h"

#include <QDir>
#include <QFileInfo>
#include <QListWidget>
#include <QRadioButton>

namespace {

using Dlg = FileMgtDeleteDlg;

constexpr CtrlSpec kControls[] = {
    {.id = 0, .kind = CtrlKind::GroupBox, .caption = "Delete", .row = 0, .col = 0, .colSpan = 3},
    {.id = Dlg::kIdInfoOnly, .kind = CtrlKind::Radio, .caption = "&Document(s) Info Only", .style = kCtlGroup, .row = 1, .col = 0, .colSpan = 3},
    {.id = Dlg::kIdInfoAndFiles, .kind = CtrlKind::Radio, .caption = "Document(s) Info and &Associated File(s)", .row = 2, .col = 0, .colSpan = 3},
    {.id = Dlg::kIdFiles, .kind = CtrlKind::List, .style = kCtlNoTabStop, .row = 3, .col = 0, .colSpan = 3},
    {.id = Dlg::kIdYes, .kind = CtrlKind::Button, .caption = "&Yes", .row = 4, .col = 0},
    {.id = Dlg::kIdNo, .kind = CtrlKind::DefButton, .caption = "&No", .row = 4, .col = 1},
    {.id = kIdHelpButton, .kind = CtrlKind::Button, .caption = "&Help", .row = 4, .col = 2},
};
constexpr DialogTemplate kTemplate{.id = Dlg::kTemplateId, .caption = "", .controls = kControls};

// Resolves links and relative parts and adds a closing slash, so that a prefix test compares whole
// directory names: "/home/ab/" does not start with "/home/a/", though it would without the
// slashes. A path that does not exist gives an empty string.
QString CanonicalDir(const QString& path)
{
    const QString canonical = QFileInfo(path).canonicalFilePath();
    return canonical.isEmpty() ? QString() : canonical + QLatin1Char('/');
}

}  // namespace

FileMgtDeleteDlg::FileMgtDeleteDlg(const QStringList& files, QWidget* parent)
    : Dialog(parent, kTemplate), m_files(files)
{
}

unsigned FileMgtDeleteDlg::InitControls()
{
    setWindowTitle(AppIdentity::Title());
    const bool bFiles = GetDeleteDataFileAlso();
    if (auto* radio = qobject_cast<QRadioButton*>(Item(bFiles ? kIdInfoAndFiles : kIdInfoOnly)))
        radio->setChecked(true);
    if (auto* list = qobject_cast<QListWidget*>(Item(kIdFiles))) {
        for (const QString& file : m_files)
            if (!file.isEmpty())
                list->addItem(file);
    }
    return kIdNo;
}

// Keeps the choice in the member that DeletesFiles answers from, as well as in the saved setting.
// Without the radio button the choice counts as rows only.
bool FileMgtDeleteDlg::CheckOK()
{
    auto* radio = qobject_cast<QRadioButton*>(Item(kIdInfoAndFiles));
    m_bDeleteFiles = radio && radio->isChecked();
    SetDeleteDataFileAlso(m_bDeleteFiles);
    return true;
}

bool IsInUserDirectories(const QString& path)
{
    const QFileInfo file(path);
    // Only the directory is resolved, not the file itself: a link in the home directory that
    // points elsewhere is judged by where the link lies.
    const QString dir = CanonicalDir(file.absolutePath());
    // A directory that cannot be resolved counts as outside, which leads to the question in
    // ChooseFilesToDelete.
    if (dir.isEmpty())
        return false;
    for (const QString& root : {QDir::homePath(), GetDataDir()}) {
        // An unresolved root is skipped, because every path starts with an empty string and would
        // pass as inside.
        const QString canonical = CanonicalDir(root);
        if (!canonical.isEmpty() && dir.startsWith(canonical))
            return true;
    }
    return false;
}

QStringList ChooseFilesToDelete(const QStringList& files)
{
    QStringList chosen;
    for (const QString& file : files) {
        const QFileInfo info(file);
        // exists() follows links and is false for a link whose target is gone; isSymLink() keeps
        // such a link in the list. A path already chosen is passed over, so two rows naming one
        // file yield it once.
        if (file.isEmpty() || (!info.exists() && !info.isSymLink()) || chosen.contains(file))
            continue;
        // Any answer but Yes leaves out just this file, and the loop goes on with the next.
        if (!IsInUserDirectories(file)
            && ShowMessageBox(MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2, AppIdentity::Title(),
                              FormatResString(kIdsDeleteOutside, qUtf8Printable(file)))
                   != IDYES)
            continue;
        chosen.append(file);
    }
    return chosen;
}
