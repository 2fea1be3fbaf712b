#include "launcher/Launcher.h"

#include "launcher/WelcomeDlg.h"
#include "platform/ipc/IpcClient.h"
#include "platform/shell/Shell.h"
#include "util/AppIdentity.h"
#include "util/Clock.h"
#include "util/MessageBox.h"

#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QTimer>

#include <cerrno>
#include <signal.h>

namespace {
// The main program's inter-application service and topic.
const QString kService = QStringLiteral("Tessary");
const QString kTopic = QStringLiteral("System");
} // namespace

Launcher::Launcher(const QString& programDir, const QStringList& arguments)
    : m_programDir(programDir), m_arguments(arguments)
{
}

QString Launcher::ProgramPath(const QString& programDir) { return programDir + QStringLiteral("/tessary"); }

QString Launcher::AlreadyRunningText() { return AppIdentity::Title() + QStringLiteral(" is already running."); }

QString Launcher::CannotRunText()
{
    return QStringLiteral("Unable to run %1.  Make sure that the file tessary exists and "
                          "that there is enough memory.").arg(AppIdentity::Title());
}

void Launcher::ShowLauncherMessage(const QString& text)
{
    ShowMessageBox(MB_OK | MB_ICONEXCLAMATION, AppIdentity::Title(), text);
}

int Launcher::Run()
{
    switch (HandOverToRunning()) {
    case HandOver::Activated: return kExitStarted;
    case HandOver::NoWindow: ShowLauncherMessage(AlreadyRunningText()); return kExitStarted;
    case HandOver::NotRunning: break;
    }

    WelcomeDlg welcome;
    welcome.show();
    const QString program = ProgramPath(m_programDir);
    std::optional<qint64> pid;
    if (QFileInfo(program).isExecutable())
        pid = TheShell().StartProgram(program, m_arguments);
    if (!pid) {
        welcome.hide();
        ShowLauncherMessage(CannotRunText());
        return kExitNotStarted;
    }
    WaitForStart(*pid);
    return kExitStarted;
}

Launcher::HandOver Launcher::HandOverToRunning()
{
    IpcClient client;
    if (client.Connect(kService, kTopic, kAnswerTimeoutMs) != IpcResult::Ok)
        return HandOver::NotRunning;
    const IpcResult result = client.Activate(kAnswerTimeoutMs);
    client.Terminate();
    return result == IpcResult::Ok ? HandOver::Activated : HandOver::NoWindow;
}

bool Launcher::ServiceAnswers()
{
    IpcClient client;
    if (client.Connect(kService, kTopic, kAnswerTimeoutMs) != IpcResult::Ok)
        return false;
    client.Terminate();
    return true;
}

// A started program is not our child (it was started on its own), so its end
// is seen by its process id: gone, or a zombie nobody has reaped yet.
bool Launcher::ProcessEnded(qint64 pid)
{
    if (::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH)
        return true;
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return false;
    const QByteArray line = stat.readAll();
    const qsizetype close = line.lastIndexOf(')');
    return close >= 0 && line.size() > close + 2 && line.at(close + 2) == 'Z';
}

void Launcher::WaitForStart(qint64 pid)
{
    const qint64 deadline = ClockMonotonicMs() + kStartWaitMs;
    QEventLoop loop;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        if (ProcessEnded(pid) || ServiceAnswers() || ClockMonotonicMs() >= deadline)
            loop.quit();
    });
    poll.start(kPollMs);
    loop.exec();
}
