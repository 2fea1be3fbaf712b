#pragma once
// What the utilities need to know of the running program: its title and the
// path of its executable. The application object fills it at start-up; until
// then the title is the string-table title and the module is the process's own.
#include <QString>

class AppIdentity {
public:
    static QString Title();            // "Tessary" unless set
    // The name the program's files keep whatever the title: its win.ini
    // section and the program name in its tool-bar layouts.
    static QString StoredName();       // "Tessary for Windows"
    static QString ModulePath();       // full path of the executable
    static QString ExeFileName();      // the module's file name without extension
    static void SetTitle(const QString& title);
    static void SetModulePath(const QString& path);
};
