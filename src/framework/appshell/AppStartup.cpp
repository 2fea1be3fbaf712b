/*
 * Runs the start-up steps in an order where later ones lean on earlier ones, and undoes the
 * profile set-up at the end. InitInstance puts an INI backend into the profile seam, and later
 * steps such as loading the recent files read settings through it. ExitInstance writes that list
 * back, and the destructor takes the backend out of the seam before its memory is freed.
 */
#include "framework/appshell/AppStartup.h"

#include "framework/appshell/AppCommands.h"
#include "framework/appshell/LoginQuestion.h"
#include "framework/stddialogs/LoginDlg.h"
#include "framework/mdi/MenuResource.h"
#include "framework/stddialogs/Password.h"
#include "framework/base/WinApp.h"
#include "framework/base/WinIniWatch.h"
#include "platform/profile/IniProfileBackend.h"
#include "platform/profile/IniReadTurns.h"
#include "util/AppIdentity.h"
#include "util/Directories.h"
#include "util/FileReserve.h"
#include "util/Profile.h"
#include "util/ResString.h"

namespace {

constexpr unsigned kVersionKeyId = 14068;     // "Version"
constexpr unsigned kVersionValueId = 14086;   // "2.0"
const QString kRecentSection = QStringLiteral("Recent File List");

class LoginDialogQuestion final : public LoginQuestion {
public:
    bool AskLogin() override
    {
        LoginDlg dlg;
        return dlg.Execute();
    }
};

} // namespace

template <>
LoginQuestion& Seam<LoginQuestion>::Default()
{
    // Built on first use and kept for the rest of the run, so the returned reference stays valid.
    static LoginDialogQuestion question;
    return question;
}

AppStartup::AppStartup(WinApp& app) : m_app(app) {}

AppStartup::~AppStartup()
{
    m_winIniWatch.reset();   // registers m_backend again
    // A backend that someone else has since installed is left in place.
    if (m_backend && &Seam<ProfileBackend>::Get() == m_backend.get())
        Seam<ProfileBackend>::Set(nullptr);
}

bool AppStartup::InitInstance()
{
    FillReserves();
    if (!CheckFileHandlesReserved() || !CheckTextStreamsReserved())
        return false;

    m_backend = std::make_unique<IniProfileBackend>(FindPrivateIniFile(), IniProfileBackend::DefaultWinIniPath());
    Seam<ProfileBackend>::Set(m_backend.get());
    // The watch wraps the backend, which must therefore be in the seam first.
    m_winIniWatch = std::make_unique<WinIniWatch>();
    m_readTurns = std::make_unique<IniReadTurns>();

    SetMenuItemText(kCmdEditIni, AppCommands::EditIniMenuText());
    // With no directory to hold the tables the user has been told, and the start ends.
    if (GetDataDir().isEmpty())
        return false;
    InitUtilities({{LoadResString(kVersionKeyId), LoadResString(kVersionValueId)}});
    if (!CheckDataDiskSpace(kStartupDiskKB))
        return false;

    // Slot 0 comes from key File1, slot 1 from File2, and so on.
    for (int i = 0; i < WinApp::kRecentFileCount; ++i)
        m_app.SetRecentFile(i, GetIniString(kRecentSection, QStringLiteral("File%1").arg(i + 1)));

    if (GetUsePassword() && !Seam<LoginQuestion>::Get().AskLogin())
        return false;

    m_app.BuildMainWndClass();
    return true;
}

void AppStartup::ExitInstance()
{
    // No backend means the start-up never got past the reserve checks, so no list was read.
    if (!m_backend)
        return;
    for (int i = 0; i < WinApp::kRecentFileCount; ++i) {
        const QString path = m_app.GetRecentFile(i);
        const QString key = QStringLiteral("File%1").arg(i + 1);
        // An empty slot is written only over a key that still holds a path, which clears the old
        // entry without creating blank keys.
        if (!path.isEmpty() || !GetIniString(kRecentSection, key).isEmpty())
            WriteIniString(kRecentSection, key, path);
    }
}
