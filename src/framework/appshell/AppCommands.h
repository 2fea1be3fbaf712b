#pragma once
// The commands every window of the program shares, answered by the
// application at the end of the command route: Print Setup, Run, the
// calculator, Send Mail (while mail is available), Password, the internal
// mode, help, editing the private INI file and About. Commands without a Linux counterpart (the Windows
// tutorial, ending the Windows session) are not offered.
#include "framework/base/CommandTarget.h"

#include <QString>

enum AppCommandId : unsigned {
    kCmdPrintSetup = 13888, kCmdRun = 13891, kCmdCalculator = 13892, kCmdSendMail = 13893,
    kCmdPreferences = 10369, kCmdManageUserLists = 10372, kCmdPassword = 14148, kCmdInternalMode = 13919,
    kCmdHelpSearchFor = 13915, kCmdEditIni = 14087, kCmdAbout = 13918,
};

class AppCommands : public AppCommandTarget {
public:
    AppCommands();
    ~AppCommands() override;

    bool OnCommand(const CommandRecord& command) override;
    bool OnUpdateCommand(CommandUI& ui) override;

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
