#pragma once
// The program's file choice on the desktop's file dialog (Qt's own where the
// desktop has none): an initial directory (the process's current directory
// is never changed, not even on Cancel), a filter in the program's "Text|pattern|..." form, a default extension, a
// title and a largest file-name length (0 = none), checked when a name is
// chosen. OpenFileDlg asks for an existing file, SaveFileDlg asks before
// overwriting one.
#include <QFileDialog>

class FileDlg : public QFileDialog {
public:
    FileDlg(QWidget* parent, const QString& initialDir, const QString& filter, const QString& defaultExt,
            const QString& title, const QString& fileName, unsigned templateId, int maxNameLength, bool bOpen);

    // Runs the dialog; true with a chosen name. A name the checks refuse asks again.
    bool Execute();
    QString GetPathName() const;
    // "Text |*.a;*.b|..." as Qt name filters "Text (*.a *.b)".
    static QStringList ToNameFilters(const QString& filter);
    // The name check: false (with its message) when the name part is too long.
    bool OnFileNameOK(const QString& path);
    int GetMaxNameLength() const { return m_maxName; }

protected:
    virtual bool CheckOK() { return true; }
    virtual bool CheckCancel() { return true; }
    void accept() override;
    void reject() override;

private:
    int m_maxName;
    bool m_bAskAgain = false;   // a refused name: the dialog runs again
};

class OpenFileDlg : public FileDlg {
public:
    OpenFileDlg(QWidget* parent, const QString& initialDir, const QString& filter, const QString& defaultExt,
                const QString& title, const QString& fileName = QString(), unsigned templateId = 13878,
                int maxNameLength = 0)
        : FileDlg(parent, initialDir, filter, defaultExt, title, fileName, templateId, maxNameLength, true)
    {
    }
};

class SaveFileDlg : public FileDlg {
public:
    SaveFileDlg(QWidget* parent, const QString& initialDir, const QString& filter, const QString& defaultExt,
                const QString& title, const QString& fileName = QString(), unsigned templateId = 13879,
                int maxNameLength = 0)
        : FileDlg(parent, initialDir, filter, defaultExt, title, fileName, templateId, maxNameLength, false)
    {
    }
};
