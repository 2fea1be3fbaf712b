/*
 * Asks the shell object about other programs' windows and can map a word processor's file name to
 * one common name.
 */
#include "framework/comms/DdeWindows.h"

#include "platform/shell/Shell.h"

#include <QFileInfo>

QString MapWordProcessorName(const QString& path)
{
    QFileInfo info(path);
    if (!info.completeBaseName().startsWith(QLatin1String("WPWIN"), Qt::CaseInsensitive))
        return path;
    // Cut by length, so the directory stays as written: /opt/wp/wpwin61.exe becomes
    // /opt/wp/WPWIN.EXE.
    QString dir = path.left(path.size() - info.fileName().size());
    return dir + QStringLiteral("WPWIN.EXE");
}

QString GetWindowProgramName(WId window, bool bMapWordProcessor)
{
    const QString path = TheShell().WindowProgramName(window);
    return bMapWordProcessor ? MapWordProcessorName(path) : path;
}

WId GetForeignWindowAtCursor() { return TheShell().ForeignWindowAtCursor(); }
