#pragma once
// A desktop of the test's own: XDG_DATA_HOME and XDG_CONFIG_HOME in a
// temporary directory (no desktop environment named, so xdg-mime answers
// from the XDG files alone), and desktop entries registered there as a
// type's default with Debian's xdg-mime and update-desktop-database. The
// environment is restored when the object goes.
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <map>
#include <optional>
#include <string>

class TempDesktop {
public:
    TempDesktop()
    {
        for (const char* name : {"XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_CURRENT_DESKTOP", "DESKTOP_SESSION", "KDE_FULL_SESSION", "GNOME_DESKTOP_SESSION_ID"})
            m_saved[name] = qEnvironmentVariableIsSet(name) ? std::optional<QByteArray>(qgetenv(name)) : std::nullopt;
        QDir().mkpath(DataHome() + QStringLiteral("/applications"));
        QDir().mkpath(ConfigHome());
        qputenv("XDG_DATA_HOME", DataHome().toUtf8());
        qputenv("XDG_CONFIG_HOME", ConfigHome().toUtf8());
        for (const char* name : {"XDG_CURRENT_DESKTOP", "DESKTOP_SESSION", "KDE_FULL_SESSION", "GNOME_DESKTOP_SESSION_ID"})
            qunsetenv(name);
    }
    ~TempDesktop()
    {
        for (const auto& [name, value] : m_saved) {
            if (value)
                qputenv(name.c_str(), *value);
            else
                qunsetenv(name.c_str());
        }
    }
    TempDesktop(const TempDesktop&) = delete;
    TempDesktop& operator=(const TempDesktop&) = delete;

    static bool HasTools()
    {
        return !QStandardPaths::findExecutable(QStringLiteral("xdg-mime")).isEmpty();
    }
    QString DataHome() const { return m_dir.filePath(QStringLiteral("data")); }
    QString ConfigHome() const { return m_dir.filePath(QStringLiteral("config")); }
    QString Path(const QString& name) const { return m_dir.filePath(name); }

    // Writes applications/<id> with the Exec line and makes it the type's
    // default; false when a tool failed.
    bool RegisterDefault(const QString& id, const QString& name, const QString& exec, const QString& mimeType)
    {
        QFile entry(DataHome() + QStringLiteral("/applications/") + id);
        if (!entry.open(QIODevice::WriteOnly | QIODevice::Text))
            return false;
        entry.write(QStringLiteral("[Desktop Entry]\nType=Application\nName=%1\nExec=%2\nMimeType=%3;\n")
                        .arg(name, exec, mimeType)
                        .toUtf8());
        entry.close();
        const QString update = QStandardPaths::findExecutable(QStringLiteral("update-desktop-database"));
        if (!update.isEmpty() && QProcess::execute(update, {DataHome() + QStringLiteral("/applications")}) != 0)
            return false;
        return QProcess::execute(QStringLiteral("xdg-mime"), {QStringLiteral("default"), id, mimeType}) == 0;
    }
    // A shell script that writes each of its arguments on a line of its own
    // to the file out, then ends with the status; its path.
    QString Recorder(const QString& name, const QString& out, int status = 0) const
    {
        const QString path = m_dir.filePath(name);
        QFile script(path);
        if (!script.open(QIODevice::WriteOnly))
            return QString();
        script.write(QStringLiteral("#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > '%1'\nexit %2\n")
                         .arg(out)
                         .arg(status)
                         .toUtf8());
        script.close();
        script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        return path;
    }

private:
    QTemporaryDir m_dir;
    std::map<std::string, std::optional<QByteArray>> m_saved;
};
