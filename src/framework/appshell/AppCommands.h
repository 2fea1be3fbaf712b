#pragma once
// The commands every window of the program shares, answered by the
// application at the end of the command route: Print Setup, Run, the
// calculator, Send Mail (while mail is available), Password, the internal
// mode, help, editing the private INI file and About. Commands without a Linux counterpart (the Windows
// tutorial, ending the Windows session) are not offered.
#include "framework/base/CommandIds.h"
#include "framework/base/CommandTarget.h"

#include <QString>

class AppCommands : public AppCommandTarget {
public:
    AppCommands();
    ~AppCommands() override;

    bool OnCommand(const CommandRecord& command) override;
    bool OnUpdateCommand(CommandUI& ui) override;
    void AddCommandIds(std::vector<unsigned>& ids) override;

    // "&Edit " and the private INI file's name.
    static QString EditIniMenuText();
    // The calculator: [Calc] ExeName, else the first desktop calculator found.
    static QString CalculatorProgram();
    // The user's text editor for a file: $VISUAL inside the desktop's terminal
    // emulator (x-terminal-emulator), else the desktop's program for its type.
    static int EditFile(const QString& path);
};

// Answers whether a new copy of a program should be started: a running
// window of the class (one of this program's own windows) is activated
// (bActivateOnly) or offered with 13824 "%s is already running.  Invoke
// first instance?".
bool ConfirmNewInstance(bool bActivateOnly, const QString& windowClass = QString(), const QString& title = QString());
