#pragma once
// A fresh home for one test: HOME and the XDG directories in a temporary
// directory, the current directory there, the program "installed" in its
// bin folder, and the directories worked out again.
#include "util/AppIdentity.h"
#include "util/Directories.h"

#include <QDir>
#include <QTemporaryDir>

#include <unistd.h>

class TempHome {
public:
    TempHome()
    {
        m_oldHome = qgetenv("HOME");
        m_oldCwd = QDir::currentPath();
        QDir(m_dir.path()).mkpath(QStringLiteral("bin"));
        qputenv("HOME", m_dir.path().toLocal8Bit());
        qputenv("XDG_CONFIG_HOME", (m_dir.path() + QStringLiteral("/.config")).toLocal8Bit());
        qputenv("XDG_DATA_HOME", (m_dir.path() + QStringLiteral("/.local/share")).toLocal8Bit());
        QDir::setCurrent(m_dir.path());
        AppIdentity::SetModulePath(m_dir.path() + QStringLiteral("/bin/tessary"));
        ForgetDirectories();
    }
    ~TempHome()
    {
        QDir::setCurrent(m_oldCwd);
        qputenv("HOME", m_oldHome);
        qunsetenv("XDG_CONFIG_HOME");
        qunsetenv("XDG_DATA_HOME");
        ForgetDirectories();
    }
    QString Path() const { return m_dir.path(); }
    // The application object takes the real program's path; the tests put it back in the bin folder.
    void Install() const { AppIdentity::SetModulePath(m_dir.path() + QStringLiteral("/bin/tessary")); }
    QString ConfigDir() const { return m_dir.path() + QStringLiteral("/.config/tessary/"); }

private:
    QTemporaryDir m_dir;
    QByteArray m_oldHome;
    QString m_oldCwd;
};
