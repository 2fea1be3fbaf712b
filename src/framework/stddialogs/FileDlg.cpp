/*
 * Adapts Qt's file dialog to the program's filter strings and adds checks that can refuse a
 * choice. The constructor turns the arguments into dialog settings, and Execute runs the dialog
 * until a choice passes or the user cancels. A refusal in accept closes the dialog and sets a flag
 * that makes Execute open it again, so callers should use Execute rather than exec.
 */
#include "framework/stddialogs/FileDlg.h"

#include "framework/base/Help.h"
#include "framework/base/WinApp.h"
#include "util/MessageBox.h"
#include "util/Path.h"

#include <QDialog>

FileDlg::FileDlg(QWidget* parent, const QString& initialDir, const QString& filter, const QString& defaultExt,
                 const QString& title, const QString& fileName, unsigned templateId, int maxNameLength, bool bOpen)
    : QFileDialog(parent ? parent : (WinApp::TheApp() ? WinApp::TheApp()->GetMainWnd() : nullptr)),
      m_maxName(maxNameLength)
{
    setObjectName(QStringLiteral("FileDlg_%1").arg(templateId));
    setOption(QFileDialog::ReadOnly, false);
    setAcceptMode(bOpen ? QFileDialog::AcceptOpen : QFileDialog::AcceptSave);
    setFileMode(bOpen ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    if (!bOpen)
        setOption(QFileDialog::DontConfirmOverwrite, false);
    QString dir = initialDir;
    // The size test keeps the root directory "/" from becoming empty.
    if (dir.size() > 1 && dir.endsWith(QLatin1Char('/')))
        dir.chop(1);
    if (!dir.isEmpty())
        setDirectory(dir);
    const QStringList filters = ToNameFilters(filter);
    if (!filters.isEmpty())
        setNameFilters(filters);
    if (!defaultExt.isEmpty())
        setDefaultSuffix(defaultExt.startsWith(QLatin1Char('.')) ? defaultExt.mid(1) : defaultExt);
    if (!title.isEmpty())
        setWindowTitle(title);
    // A name with "*" is a pattern, not a file to preselect.
    if (!fileName.isEmpty() && !fileName.contains(QLatin1Char('*')))
        selectFile(fileName);
}

QStringList FileDlg::ToNameFilters(const QString& filter)
{
    QStringList result;
    const QStringList parts = filter.split(QLatin1Char('|'));
    // Texts and patterns come in pairs. "Text|*.txt|" splits into three parts, the last one empty;
    // the bound drops such a part without a partner.
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        const QString text = parts[i].trimmed();
        const QString patterns = parts[i + 1].trimmed();
        if (text.isEmpty() || patterns.isEmpty())
            continue;
        QString label = text;
        // Patterns already in the text are cut off, so they do not appear twice: "Pictures
        // (*.bmp)|*.bmp;*.png" becomes "Pictures (*.bmp *.png)". A text that starts with "(" is
        // kept whole.
        const int paren = label.indexOf(QLatin1Char('('));
        if (paren > 0)
            label = label.left(paren).trimmed();
        result << QStringLiteral("%1 (%2)").arg(label, QString(patterns).replace(QLatin1Char(';'), QLatin1Char(' ')));
    }
    return result;
}

bool FileDlg::Execute()
{
    for (;;) {
        // Cleared before each run, so that a plain Cancel after a refused name ends the loop.
        m_bAskAgain = false;
        const bool bAccepted = exec() == QDialog::Accepted;
        if (!m_bAskAgain)
            return bAccepted;
    }
}

QString FileDlg::GetPathName() const
{
    const QStringList files = selectedFiles();
    return files.isEmpty() ? QString() : files.front();
}

bool FileDlg::OnFileNameOK(const QString& path)
{
    if (m_maxName <= 0)
        return true;
    // Only the name part counts, extension included: "/home/docs/report.txt" has 10 characters.
    if (Path(path).GetName().size() <= m_maxName)
        return true;
    ErrorBox("The file name cannot have more than %d character(s).", m_maxName);
    return false;
}

void FileDlg::accept()
{
    const QStringList files = selectedFiles();
    // The name check shows its own message and comes first; CheckOK is not asked about a name
    // already refused.
    if ((files.isEmpty() || OnFileNameOK(files.front())) && CheckOK()) {
        QFileDialog::accept();
        return;
    }
    // The desktop's own dialog has closed already: Execute asks again, with the name.
    m_bAskAgain = true;
    if (!files.isEmpty())
        selectFile(files.front());
    // Calls the base class directly, so that CheckCancel is not asked about a close the user did
    // not request.
    QFileDialog::reject();
}

void FileDlg::reject()
{
    // When CheckCancel returns false nothing is closed and the dialog stays up.
    if (CheckCancel())
        QFileDialog::reject();
}
