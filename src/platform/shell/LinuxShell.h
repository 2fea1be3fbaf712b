#pragma once
// The shell on Linux: QProcess for programs, xdg-open for documents, and the
// window questions answered on X11 (a window names its process in
// _NET_WM_PID and the window manager lists the windows it manages); on
// Wayland or without a display they have no answers.
#include "platform/shell/Shell.h"

#include <QEventLoop>

class LinuxShell final : public Shell {
public:
    QString FindProgram(const QString& name) override;
    std::optional<qint64> StartProgram(const QString& path, const QStringList& args) override;
    ProgramResult RunProgram(const QStringList& argv, const QByteArray& input, int timeoutMs) override;
    OpenResult OpenDocument(const QUrl& url) override;
    // Asks xdg-mime and reads the Name of the application's desktop file.
    QString DefaultAppName(const QString& mimeType) override;
    QString MimeTypeOf(const QString& path) override;
    std::optional<DesktopApp> DefaultApplication(const QString& mimeType) override;
    QString WindowProgramName(WId window) override;
    WId ForeignWindowAtCursor() override;
    void ActivateProgramWindows(const QString& fileName) override;

    // How long OpenDocument waits for xdg-open's answer; an opener still
    // running then (a browser kept in the foreground) counts as opened.
    static constexpr int kOpenWaitMs = 3000;
    // xdg-open's exit status as a result.
    static OpenResult OpenResultOfExit(const ProgramResult& result);

private:
    ProgramResult Run(const QStringList& argv, const QByteArray& input, int timeoutMs,
                      QEventLoop::ProcessEventsFlags flags);
};
