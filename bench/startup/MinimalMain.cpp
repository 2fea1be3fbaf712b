// The least a Qt program does to show a main window: the baseline of the
// start-up figures.
#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QMainWindow window;
    window.menuBar()->addMenu(QStringLiteral("&File"));
    window.setCentralWidget(new QLabel(QStringLiteral("Tessary")));
    window.resize(800, 600);
    window.show();
    return QApplication::exec();
}
