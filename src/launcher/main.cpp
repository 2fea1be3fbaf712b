// tsl: starts tessary from this program's own directory, or brings the
// running one to the front.
#include "framework/dialogs/QtMessageBoxSink.h"
#include "launcher/Launcher.h"

#include <QApplication>

#include <cstdio>

int main(int argc, char** argv)
{
    // Every argument is tessary's: Qt sees none of them, so that an option
    // it knows (-platform, -style) is passed on rather than taken here.
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    if (Launcher::AsksForUsage(arguments)) {
        std::fputs(Launcher::UsageText().toLocal8Bit().constData(), stdout);
        return 0;
    }
    int qtArgc = 1;
    QApplication qapp(qtArgc, argv);
    QGuiApplication::setDesktopFileName(QStringLiteral("tessary"));
    QtMessageBoxSink boxes;
    Launcher launcher(QCoreApplication::applicationDirPath(), arguments);
    return launcher.Run();
}
