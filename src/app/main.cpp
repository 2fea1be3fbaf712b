// tessary: the main program.
#include <QApplication>

#include <cstdio>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    std::printf("Tessary starting\n");
    return 0;
}
