#pragma once
// The framework's part of the program's start-up and end, in order: the
// open-file reserve, the private INI file (current directory, then the
// program's, then the configuration directory), the directories and [Intl],
// the version in win.ini, the free space on the data disk, the recent files,
// the login when a password is in use, and the main window class. The first
// failing step has shown its message; the start-up then ends before any
// window opens.
#include <QString>

#include <memory>

class IniReadTurns;
class ProfileBackend;
class WinApp;
class WinIniWatch;

class AppStartup {
public:
    static constexpr unsigned kStartupDiskKB = 1000;

    explicit AppStartup(WinApp& app);
    ~AppStartup();
    AppStartup(const AppStartup&) = delete;
    AppStartup& operator=(const AppStartup&) = delete;

    // WinApp::InitInstance: false at the first failing step.
    bool InitInstance();
    // WinApp::ExitInstance: the recent-file list is written.
    void ExitInstance();

private:
    WinApp& m_app;
    std::unique_ptr<ProfileBackend> m_backend;
    std::unique_ptr<WinIniWatch> m_winIniWatch;   // announces win.ini changes; wraps m_backend
    std::unique_ptr<IniReadTurns> m_readTurns;    // one look at each settings file a turn
};
