/*
 * Finds the name of the program that opens a MIME type by default. The type goes to xdg-mime,
 * which answers with a desktop file's id; that file is located and its Name read. A failure on the
 * way gives an empty string.
 */
#include "framework/stddialogs/DesktopApps.h"

#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTextStream>

namespace {

constexpr int kQueryTimeoutMs = 2000;

// The untranslated Name of a desktop file's [Desktop Entry] group.
QString DesktopEntryName(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    QTextStream in(&file);
    bool bEntry = false;
    while (!in.atEnd()) {
        const QString line = in.readLine().trimmed();
        // A desktop file may have further groups, such as actions, with a Name of their own, so
        // the flag is set anew at each heading. The "=" in the test below passes over translations
        // such as "Name[de]=".
        if (line.startsWith(QLatin1Char('[')))
            bEntry = line == QLatin1String("[Desktop Entry]");
        else if (bEntry && line.startsWith(QLatin1String("Name=")))
            return line.mid(5).trimmed();
    }
    return {};
}

class XdgDesktopApps : public DesktopApps {
public:
    QString DefaultAppName(const QString& mimeType) override
    {
        const QString program = QStandardPaths::findExecutable(QStringLiteral("xdg-mime"));
        if (program.isEmpty())
            return {};
        QProcess query;
        query.start(program, {QStringLiteral("query"), QStringLiteral("default"), mimeType});
        // Also false when the program could not start. After kill the second wait lets the process
        // end before the QProcess is destroyed.
        if (!query.waitForFinished(kQueryTimeoutMs)) {
            query.kill();
            query.waitForFinished();
            return {};
        }
        const QString id = QString::fromUtf8(query.readAllStandardOutput()).trimmed();
        if (id.isEmpty() || query.exitCode() != 0)
            return {};
        // The id is a bare file name such as "viewer.desktop", looked up in the user's and the
        // system's application directories.
        const QString path = QStandardPaths::locate(QStandardPaths::ApplicationsLocation, id);
        return path.isEmpty() ? QString() : DesktopEntryName(path);
    }
};

} // namespace

template <> DesktopApps& Seam<DesktopApps>::Default()
{
    static XdgDesktopApps apps;
    return apps;
}
