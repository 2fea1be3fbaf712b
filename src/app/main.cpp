// tessary: the main program. Until the main window exists it runs the
// start-up steps that are built, says what each did, and ends.
#include "framework/WinApp.h"
#include "platform/profile/IniProfileBackend.h"
#include "util/AbandonOperation.h"
#include "util/Directories.h"
#include "util/FileReserve.h"
#include "util/Profile.h"
#include "util/ResString.h"

#include <QApplication>

#include <sys/resource.h>

#include <cstdio>

namespace {

constexpr unsigned kVersionKeyId = 14068;     // "Version"
constexpr unsigned kVersionValueId = 14086;   // "2.0"
constexpr std::uint64_t kStartupDiskKB = 1000;

void Say(const char* what, const QString& value)
{
    std::printf("%-22s %s\n", what, qUtf8Printable(value));
}

bool RunStartup(WinApp& app)
{
    const bool bRaised = FillReserves();
    rlimit limit {};
    ::getrlimit(RLIMIT_NOFILE, &limit);
    Say("open-file limit", QStringLiteral("%1%2").arg(static_cast<qulonglong>(limit.rlim_cur))
                               .arg(bRaised ? QString() : QStringLiteral(" (not raised)")));
    if (!CheckFileHandlesReserved() || !CheckTextStreamsReserved())
        return false;

    const QString privateIni = FindPrivateIniFile();
    static IniProfileBackend backend(privateIni, IniProfileBackend::DefaultWinIniPath());
    SetProfileBackend(&backend);
    Say("private INI file", privateIni);
    Say("win.ini", backend.FilePath(ProfileFile::WinIni));

    InitUtilities();
    Say("program directory", GetProgramDir());
    Say("data directory", GetDataDir());
    Say("reports directory", GetReportsDir());
    Say("private directory", GetPrivateDir());
    Say("docs directory", GetDocsDir());
    Say("state directory", GetStateDir());
    Say("macros directory", GetMacrosDir());
    Say("import directory", GetImportDir());

    const QString section = app.GetAppName();
    WriteWinIniString(section, LoadResString(kVersionKeyId), LoadResString(kVersionValueId));
    Say("win.ini written", QStringLiteral("[%1] Version, DataDir, ExeDir").arg(section));

    const bool bSpace = CheckDataDiskSpace(kStartupDiskKB);
    Say("free on data disk", QStringLiteral("%1 KB").arg(GetDataDriveFreeKB()));
    if (!bSpace)
        return false;

    app.BuildMainWndClass();
    Say("main window class", app.GetMainWndClass());
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    QApplication qapp(argc, argv);
    WinApp app(true);
    Say("starting", app.GetAppName());
    try {
        if (!RunStartup(app)) {
            std::printf("start-up stopped\n");
            return 1;
        }
    } catch (const AbandonOperation&) {
        std::printf("start-up abandoned\n");
        return 1;
    }
    std::printf("start-up done; the main window is not built yet\n");
    return 0;
}
