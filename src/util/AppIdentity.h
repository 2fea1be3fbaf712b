#pragma once
// What the utilities need to know of the running program: its title and the
// path of its executable. The application object fills it at start-up; until
// then the title is the string-table title and the module is the process's own.
#include <QString>

class AppIdentity {
public:
    static QString Title();            // "Tessary for Windows" unless set
    static QString ModulePath();       // full path of the executable
    static QString ExeFileName();      // the module's file name without extension
    static void SetTitle(const QString& title);
    static void SetModulePath(const QString& path);
};
