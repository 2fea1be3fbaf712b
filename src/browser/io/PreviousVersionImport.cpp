#include "browser/io/PreviousVersionImport.h"

#include "browser/view/BrowseView.h"
#include "browser/view/TableDoc.h"
#include "db/Volume.h"
#include "framework/stddialogs/FileDlg.h"
#include "util/AppIdentity.h"
#include "util/Directories.h"
#include "util/MessageBox.h"
#include "util/ResString.h"

#include <QDir>
#include <QFileInfo>

void PreviousVersionImport::Run(BrowseView& view)
{
    OpenFileDlg dlg(&view, GetPreviousVersionDataDir(), LoadResString(kFilterId), LoadResString(kDefaultExtId),
                    QString(), LoadResString(kFileNameId));
    if (!dlg.Execute())
        return;
    (void)ImportFile(view, dlg.GetPathName());   // refusals are shown inside
}

bool PreviousVersionImport::ImportFile(BrowseView& view, const QString& path)
{
    const QString noun = view.GetDocument().GetNounPlural().toLower();
    const QString question = FormatResString(kQuestionId, noun.toUtf8().constData());
    if (ShowMessageBox(MB_YESNO | MB_ICONEXCLAMATION, AppIdentity::Title(), question) != IDYES)
        return false;
    // A table object on a missing file would make a new, empty table there,
    // and importing that would only empty the view's table.
    const QFileInfo file(path);
    if (!file.isFile()) {
        ErrorBox("\"%s\" is not a table of this program; nothing was imported.",
                 qUtf8Printable(QDir::toNativeSeparators(path)));
        return false;
    }
    Volume source(file.absoluteFilePath());
    // The open tests the structure and refuses a foreign file with its message.
    if (!source.Open())
        return false;
    const bool bImported = view.GetVolume().Import(source, true, true);
    (void)source.Close();   // read only: nothing of it is lost
    if (bImported)
        view.RefreshAfterChange(false);
    return bImported;
}
