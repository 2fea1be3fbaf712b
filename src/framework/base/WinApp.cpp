/*
 * Implements the application object's identity, command line and recent files, and the base
 * answers that a derived application overrides. Construction loads the title, passes title and
 * module path to AppIdentity, and makes the object reachable through TheApp. The names asked for
 * later are read back from AppIdentity.
 */
#include "framework/base/WinApp.h"

#include "util/AppIdentity.h"
#include "util/ErrorCode.h"
#include "util/ErrorReport.h"
#include "util/ResString.h"

#include <QApplication>
#include <QFileInfo>
#include <QWidget>

namespace {
WinApp* gTheApp = nullptr;
constexpr unsigned kAppTitleId = 57344;
constexpr unsigned kDefaultButtonCommand = 13896;
constexpr int kDefaultButtonKind = 2;
}

WinApp::WinApp(bool bUse3dControls) : m_bUse3dControls(bUse3dControls)
{
    m_appName = LoadResString(kAppTitleId);
    AppIdentity::SetTitle(m_appName);
    // The executable's path can only be asked for once the Qt application exists.
    if (QCoreApplication::instance())
        AppIdentity::SetModulePath(QCoreApplication::applicationFilePath());
    gTheApp = this;
}

WinApp::~WinApp()
{
    // Only the object currently registered clears the pointer, so destroying an older one leaves a
    // newer one reachable.
    if (gTheApp == this)
        gTheApp = nullptr;
}

WinApp* WinApp::TheApp() { return gTheApp; }

QString WinApp::GetExeFileName() const { return AppIdentity::ExeFileName(); }

QString WinApp::GetModulePath() const { return AppIdentity::ModulePath(); }

QStringList WinApp::GetArguments() const
{
    QStringList arguments = QCoreApplication::arguments();
    // The list can be empty, and removeFirst must not be called on an empty list.
    if (!arguments.isEmpty())
        arguments.removeFirst();
    return arguments;
}

QString WinApp::GetCmdLine() const { return GetArguments().join(u' '); }

void WinApp::BuildMainWndClass()
{
    // Lowering the whole name first makes the result independent of the file's spelling: "SAMPLE"
    // and "sample" both give "SampleMain".
    const QString name = GetExeFileName().toLower();
    m_mainWndClass = name.left(1).toUpper() + name.mid(1) + QStringLiteral("Main");
}

QString WinApp::GetRecentFile(int index) const
{
    // Valid indexes run from 0 to kRecentFileCount - 1, so -1 and 4 are both reported.
    if (index < 0 || index >= kRecentFileCount)
        ReportError(MakeErrorCode(kLibFramework, 7, 998), "nIndex < DIM(TheApp()->m_strRecentFiles)");
    return m_strRecentFiles[static_cast<std::size_t>(index)];
}

void WinApp::SetRecentFile(int index, const QString& path)
{
    if (index < 0 || index >= kRecentFileCount)
        ReportError(MakeErrorCode(kLibFramework, 7, 998), "nIndex < DIM(TheApp()->m_strRecentFiles)");
    m_strRecentFiles[static_cast<std::size_t>(index)] = path;
}

DocTemplate* WinApp::GetDocTemplate(int viewType)
{
    ReportError(MakeErrorCode(kLibFramework, 7, 747), "Assertion failure.");
}

bool WinApp::GetToolbarButtonInfo(unsigned buttonId, unsigned& commandId, int& kind)
{
    // Both outputs are filled even though the answer is false.
    commandId = kDefaultButtonCommand;
    kind = kDefaultButtonKind;
    return false;
}

void DiscardKeyMessages(QWidget* window)
{
    // Either pointer may be null and is then skipped. When both name the same window, the second
    // round finds nothing left to remove.
    for (QWidget* target : {window, QApplication::activeWindow()}) {
        if (!target)
            continue;
        QCoreApplication::removePostedEvents(target, QEvent::KeyPress);
        QCoreApplication::removePostedEvents(target, QEvent::KeyRelease);
    }
}
