#pragma once
// A shell for tests, registered while it lives: knows the programs it is told
// are installed, records every start, run and open exactly, and answers what
// it is told to.
#include "platform/shell/Shell.h"

#include <QList>
#include <QMap>

class FakeShell final : public Shell {
public:
    struct Call { QStringList argv; QByteArray input; };

    FakeShell() : m_scope(*this) {}

    QString FindProgram(const QString& name) override
    {
        if (installed.contains(name))
            return installed.value(name);
        // A path is taken when it names a program the test installed.
        for (const QString& path : installed)
            if (path == name)
                return path;
        return QString();
    }
    std::optional<qint64> StartProgram(const QString& path, const QStringList& args) override
    {
        starts.append(QStringList(path) + args);
        return startable ? std::optional<qint64>(pid) : std::nullopt;
    }
    ProgramResult RunProgram(const QStringList& argv, const QByteArray& input, int) override
    {
        calls.append({argv, input});
        ProgramResult result;
        result.started = startable;
        result.finished = startable;
        result.exitCode = startable ? exitCode : -1;
        return result;
    }
    QString DefaultAppName(const QString& mimeType) override { return defaultApps.value(mimeType); }
    QString MimeTypeOf(const QString& path) override
    {
        for (auto it = mimeTypes.cbegin(); it != mimeTypes.cend(); ++it)
            if (path.endsWith(it.key(), Qt::CaseInsensitive))
                return it.value();
        return QStringLiteral("application/octet-stream");
    }
    std::optional<DesktopApp> DefaultApplication(const QString& mimeType) override
    {
        const auto it = applications.constFind(mimeType);
        return it == applications.cend() ? std::nullopt : std::optional<DesktopApp>(*it);
    }
    OpenResult OpenDocument(const QUrl& url) override
    {
        opened.append(url);
        return openResult;
    }
    QString WindowProgramName(WId window) override { return windowPrograms.value(window); }
    WId ForeignWindowAtCursor() override { return windowAtCursor; }
    void ActivateProgramWindows(const QString& fileName) override { activated.append(fileName); }

    QMap<QString, QString> installed;     // program name -> path
    QMap<QString, QString> defaultApps;   // MIME type -> default application's name
    QMap<QString, QString> mimeTypes;     // end of a file name (".pdf") -> MIME type
    QMap<QString, DesktopApp> applications;   // MIME type -> default application
    QList<QStringList> starts;          // path and arguments of each start
    QList<Call> calls;                  // each program run and waited for
    QList<QUrl> opened;
    QStringList activated;
    QMap<WId, QString> windowPrograms;
    WId windowAtCursor = 0;
    int exitCode = 0;
    qint64 pid = 4242;   // of every started program
    bool startable = true;
    OpenResult openResult = OpenResult::Opened;

private:
    SeamScope<Shell> m_scope;
};
