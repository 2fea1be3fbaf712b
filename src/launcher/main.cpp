// tsl: starts tessary from this program's own directory, or brings the
// running one to the front.
#include "framework/dialogs/QtMessageBoxSink.h"
#include "launcher/Launcher.h"

#include <QApplication>

int main(int argc, char** argv)
{
    // Taken before Qt removes the options it knows: they are tessary's too.
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    QApplication qapp(argc, argv);
    QGuiApplication::setDesktopFileName(QStringLiteral("tessary"));
    QtMessageBoxSink boxes;
    Launcher launcher(QCoreApplication::applicationDirPath(), arguments);
    return launcher.Run();
}
