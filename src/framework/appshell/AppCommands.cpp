/*
 * Carries out the general commands of the application, from print setup and the calculator to help
 * and the about box. The kRows table ties each command id to a function, and running, updating and
 * listing commands all work from that one table. An AppCommands object makes itself the command
 * target when it is constructed and withdraws when destroyed. ConfirmNewInstance is the check made
 * before the calculator starts; it looks for a visible window and may ask the user.
 */
#include "framework/appshell/AppCommands.h"

#include "framework/stddialogs/AboutDlg.h"
#include "framework/base/CommandAction.h"
#include "framework/base/CommandTable.h"
#include "framework/base/Help.h"
#include "framework/comms/MailSession.h"
#include "framework/dialogs/MsgBox.h"
#include "framework/stddialogs/PasswordDlg.h"
#include "framework/print/PrintSetup.h"
#include "framework/base/ProgramRunner.h"
#include "framework/stddialogs/RunDlg.h"
#include "framework/base/WndHelpers.h"
#include "framework/base/WinApp.h"
#include "framework/base/WindowPos.h"
#include "util/Path.h"
#include "util/Profile.h"
#include "util/ResString.h"

#include <QApplication>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QWidget>

namespace {

constexpr unsigned kAlreadyRunningId = 13824;
constexpr unsigned kEditPrefixId = 14147;   // "&Edit "
const QString kCalcSection = QStringLiteral("Calc");

// Desktop calculators, in the order they are looked for.
constexpr const char* kCalculators[] = {"gnome-calculator", "kcalc", "galculator", "mate-calc", "xcalc"};

QWidget* FindTopLevel(const QString& windowClass)
{
    // The window class is matched against the object name, and hidden widgets do not count.
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (widget->objectName() == windowClass && widget->isVisible())
            return widget;
    }
    return nullptr;
}

// Null when there is no application object, so the dialogs below may be given no parent.
QWidget* MainWindow() { return WinApp::TheApp() ? WinApp::TheApp()->GetMainWnd() : nullptr; }

} // namespace

AppCommands::AppCommands() { Seam<AppCommandTarget>::Set(this); }

// Withdraws only while this object is still the target, so one that has since taken its place
// stays registered.
AppCommands::~AppCommands()
{
    // Never restores an earlier target: it may be gone already.
    if (&Seam<AppCommandTarget>::Get() == this)
        Seam<AppCommandTarget>::Set(nullptr);
}

QString AppCommands::EditIniMenuText()
{
    return LoadResString(kEditPrefixId) + Path(GetProfileName()).GetNameExt();
}

QString AppCommands::CalculatorProgram()
{
    // A configured program wins and is returned without checking that it exists. Otherwise the
    // first calculator found on the search path is taken, and an empty string means none was
    // found.
    const QString configured = GetIniString(kCalcSection, QStringLiteral("ExeName"));
    if (!configured.isEmpty())
        return configured;
    for (const char* name : kCalculators) {
        if (!QStandardPaths::findExecutable(QString::fromLatin1(name)).isEmpty())
            return QString::fromLatin1(name);
    }
    return QString();
}

int AppCommands::EditFile(const QString& path)
{
    // $VISUAL names a full-screen terminal editor: it runs only inside the
    // desktop's terminal emulator, for without a terminal it would hang unseen.
    const QStringList visual = QProcess::splitCommand(qEnvironmentVariable("VISUAL"));
    const QString terminal = FindProgram(QStringLiteral("x-terminal-emulator"));
    // With VISUAL set to "vim -n", the terminal is given -e, vim, -n and the path. They go as
    // separate arguments, so a path with spaces stays whole. If the variable is unset, or the
    // terminal or editor is not found, the file is opened as a document instead.
    if (!visual.isEmpty() && !terminal.isEmpty() && !FindProgram(visual.front()).isEmpty())
        return RunProgramArgs(terminal, QStringList {QStringLiteral("-e")} + visual + QStringList {path});
    return RunDocument(path, QString(), QString(), QString(), kSwNormal);
}

namespace {

void RunCalculator(AppCommands&)
{
    const QString title = GetIniString(kCalcSection, QStringLiteral("TitleName"), QStringLiteral("Calculator"));
    const QString cls = GetIniString(kCalcSection, QStringLiteral("ClsName"), QStringLiteral("SciCalc"));
    // The false asks for the question to be put when a window is found, rather than just bringing
    // that window forward.
    if (ConfirmNewInstance(false, cls, title)) {
        const QString program = AppCommands::CalculatorProgram();
        RunProgramArgs(program.isEmpty() ? QStringLiteral("calculator") : program, {});
    }
}

// The functions call MainWindow() when the command runs, so they get the main window of that
// moment, not of the time the table was built.
constexpr CommandRow<AppCommands> kRows[] = {
    {.id = kCmdPrintSetup, .run = [](AppCommands&) { RunPrintSetup(MainWindow()); }},
    {.id = kCmdRun, .run = [](AppCommands&) { RunDlg(MainWindow()).Execute(); }},
    {.id = kCmdCalculator, .run = RunCalculator},
    {.id = kCmdSendMail, .run = [](AppCommands&) { TheMailSession.ComposeMail(MainWindow()); },
     .enabled = [](AppCommands&) { return IsMailAvailable(); }},
    {.id = kCmdPassword, .run = [](AppCommands&) { PasswordDlg(MainWindow()).Execute(); }},
    {.id = kCmdInternalMode, .run = [](AppCommands&) {
         if (WinApp* app = WinApp::TheApp())
             app->ToggleInternalMode();
     }},
    {.id = kCmdHelpIndex, .run = [](AppCommands&) { ShowHelpIndex(); }},
    {.id = kCmdHelpOnHelp, .run = [](AppCommands&) { ShowHelpOnHelp(); }},
    {.id = kCmdHelpKeyboard, .run = [](AppCommands&) { ShowHelpKeyboard(); }},
    {.id = kCmdHelpSearch, .run = [](AppCommands&) { ShowHelpSearch(); }},
    {.id = kCmdEditIni, .run = [](AppCommands&) { AppCommands::EditFile(GetProfileName()); }},
    {.id = kCmdAbout, .run = [](AppCommands&) { RunAboutDlg(MainWindow()); }},
};

}  // namespace

bool AppCommands::OnCommand(const CommandRecord& command) { return RunCommand<AppCommands>(kRows, *this, command.id); }

bool AppCommands::OnUpdateCommand(CommandUI& ui) { return UpdateCommand<AppCommands>(kRows, *this, ui); }

void AppCommands::AddCommandIds(std::vector<unsigned>& ids) { AppendCommandIds<AppCommands>(kRows, ids); }

// Returns true when a new instance may start. If a window of the class is found, bActivateOnly
// brings it forward without asking. Otherwise the user chooses: Yes activates it, No allows a
// second instance, and Cancel does neither and returns false.
bool ConfirmNewInstance(bool bActivateOnly, const QString& windowClass, const QString& title)
{
    WinApp* app = WinApp::TheApp();
    // The condition groups as (empty && app): an empty class falls back to the main window's class
    // only if there is an application.
    const QString cls = windowClass.isEmpty() && app ? app->GetMainWndClass() : windowClass;
    // Without a class there is nothing to look for, so the new instance is allowed.
    if (cls.isEmpty())
        return true;
    QWidget* window = FindTopLevel(cls);
    if (!window)
        return true;
    if (bActivateOnly) {
        ActivateAppWindow(window);
        return false;
    }
    // The byte array has to outlive the MsgBox call, which receives only a pointer into it.
    const QByteArray name = (title.isEmpty() && app ? app->GetAppName() : title).toLocal8Bit();
    switch (MsgBox(MB_YESNOCANCEL | MB_ICONQUESTION, 0, kAlreadyRunningId, name.constData())) {
    case IDYES: ActivateAppWindow(window); return false;
    case IDNO: return true;
    default: return false;
    }
}
