// tessary: the main program. The program's composition (app/Program.h),
// started, its message loop, then the shut-down. A start that found the
// program running brings that one to the front and ends with 0.
#include "app/Program.h"
#include "framework/appshell/GuardedApplication.h"
#include "framework/dialogs/QtMessageBoxSink.h"
#include "framework/mdi/ApplicationStyle.h"
#include "util/OwnEventLoop.h"

int main(int argc, char** argv)
{
    OwnEventLoop ownLoop;
    GuardedApplication qapp(argc, argv);
    ownLoop.Release();
    ApplicationStyle::Install();   // before any window, so that none is polished twice
    QtMessageBoxSink boxes;
    Program program;
    return program.Run();
}
