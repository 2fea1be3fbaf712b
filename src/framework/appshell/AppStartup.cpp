#include "framework/appshell/AppStartup.h"

#include "framework/appshell/AppCommands.h"
#include "framework/stddialogs/LoginDlg.h"
#include "framework/mdi/MenuResource.h"
#include "framework/stddialogs/Password.h"
#include "framework/base/WinApp.h"
#include "framework/base/WinIniWatch.h"
#include "platform/profile/IniProfileBackend.h"
#include "util/AppIdentity.h"
#include "util/Directories.h"
#include "util/FileReserve.h"
#include "util/Profile.h"
#include "util/ResString.h"

namespace {

constexpr unsigned kVersionKeyId = 14068;     // "Version"
constexpr unsigned kVersionValueId = 14086;   // "2.0"
const QString kRecentSection = QStringLiteral("Recent File List");

AppStartup::LoginAsker gLoginAsker;

bool RunLogin()
{
    if (gLoginAsker)
        return gLoginAsker();
    LoginDlg dlg;
    return dlg.Execute();
}

} // namespace

void AppStartup::SetLoginAsker(LoginAsker asker) { gLoginAsker = std::move(asker); }

AppStartup::AppStartup(WinApp& app) : m_app(app) {}

AppStartup::~AppStartup()
{
    m_winIniWatch.reset();   // registers m_backend again
    if (m_backend && GetProfileBackend() == m_backend.get())
        SetProfileBackend(nullptr);
}

bool AppStartup::InitInstance()
{
    FillReserves();
    if (!CheckFileHandlesReserved() || !CheckTextStreamsReserved())
        return false;

    m_backend = std::make_unique<IniProfileBackend>(FindPrivateIniFile(), IniProfileBackend::DefaultWinIniPath());
    SetProfileBackend(m_backend.get());
    m_winIniWatch = std::make_unique<WinIniWatch>();

    SetMenuItemText(kCmdEditIni, AppCommands::EditIniMenuText());
    InitUtilities();
    WriteWinIniString(AppIdentity::StoredName(), LoadResString(kVersionKeyId), LoadResString(kVersionValueId));
    if (!CheckDataDiskSpace(kStartupDiskKB))
        return false;

    for (int i = 0; i < WinApp::kRecentFileCount; ++i)
        m_app.SetRecentFile(i, GetIniString(kRecentSection, QStringLiteral("File%1").arg(i + 1)));

    if (GetUsePassword() && !RunLogin())
        return false;

    m_app.BuildMainWndClass();
    return true;
}

void AppStartup::ExitInstance()
{
    if (!m_backend)
        return;
    for (int i = 0; i < WinApp::kRecentFileCount; ++i) {
        const QString path = m_app.GetRecentFile(i);
        const QString key = QStringLiteral("File%1").arg(i + 1);
        if (!path.isEmpty() || !GetIniString(kRecentSection, key).isEmpty())
            WriteIniString(kRecentSection, key, path);
    }
}
