#include "framework/appshell/AppCommands.h"

#include "framework/stddialogs/AboutDlg.h"
#include "framework/base/CommandAction.h"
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
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (widget->objectName() == windowClass && widget->isVisible())
            return widget;
    }
    return nullptr;
}

QWidget* MainWindow() { return WinApp::TheApp() ? WinApp::TheApp()->GetMainWnd() : nullptr; }

} // namespace

AppCommands::AppCommands() { Seam<AppCommandTarget>::Set(this); }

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
    if (!visual.isEmpty() && !terminal.isEmpty() && !FindProgram(visual.front()).isEmpty())
        return RunProgramArgs(terminal, QStringList {QStringLiteral("-e")} + visual + QStringList {path});
    return RunDocument(path, QString(), QString(), QString(), kSwNormal);
}

bool AppCommands::OnCommand(const CommandRecord& command)
{
    switch (command.id) {
    case kCmdPrintSetup: RunPrintSetup(MainWindow()); return true;
    case kCmdRun: {
        RunDlg dlg(MainWindow());
        dlg.Execute();
        return true;
    }
    case kCmdCalculator: {
        const QString title = GetIniString(kCalcSection, QStringLiteral("TitleName"), QStringLiteral("Calculator"));
        const QString cls = GetIniString(kCalcSection, QStringLiteral("ClsName"), QStringLiteral("SciCalc"));
        if (ConfirmNewInstance(false, cls, title)) {
            const QString program = CalculatorProgram();
            RunProgramArgs(program.isEmpty() ? QStringLiteral("calculator") : program, {});
        }
        return true;
    }
    case kCmdSendMail: TheMailSession.ComposeMail(MainWindow()); return true;
    case kCmdPassword: {
        PasswordDlg dlg(MainWindow());
        dlg.Execute();
        return true;
    }
    case kCmdInternalMode:
        if (WinApp* app = WinApp::TheApp())
            app->ToggleInternalMode();
        return true;
    case kCmdHelpIndex: ShowHelpIndex(); return true;
    case kCmdHelpOnHelp: ShowHelpOnHelp(); return true;
    case kCmdHelpKeyboard: ShowHelpKeyboard(); return true;
    case kCmdHelpSearch: ShowHelpSearch(); return true;
    case kCmdEditIni: EditFile(GetProfileName()); return true;
    case kCmdAbout: RunAboutDlg(MainWindow()); return true;
    default: return false;
    }
}

bool AppCommands::OnUpdateCommand(CommandUI& ui)
{
    switch (ui.id) {
    case kCmdPrintSetup: case kCmdRun: case kCmdCalculator: case kCmdPassword: case kCmdInternalMode:
    case kCmdHelpIndex: case kCmdHelpOnHelp: case kCmdHelpKeyboard: case kCmdHelpSearch: case kCmdEditIni:
    case kCmdAbout:
        ui.Enable();
        return true;
    case kCmdSendMail: ui.Enable(IsMailAvailable()); return true;
    default: return false;
    }
}

bool ConfirmNewInstance(bool bActivateOnly, const QString& windowClass, const QString& title)
{
    WinApp* app = WinApp::TheApp();
    const QString cls = windowClass.isEmpty() && app ? app->GetMainWndClass() : windowClass;
    if (cls.isEmpty())
        return true;
    QWidget* window = FindTopLevel(cls);
    if (!window)
        return true;
    if (bActivateOnly) {
        ActivateAppWindow(window);
        return false;
    }
    const QByteArray name = (title.isEmpty() && app ? app->GetAppName() : title).toLocal8Bit();
    switch (MsgBox(MB_YESNOCANCEL | MB_ICONQUESTION, 0, kAlreadyRunningId, name.constData())) {
    case IDYES: ActivateAppWindow(window); return false;
    case IDNO: return true;
    default: return false;
    }
}
