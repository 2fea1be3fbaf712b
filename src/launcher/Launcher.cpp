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
#include <sys/prctl.h>
#include <sys/wait.h>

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

bool Launcher::AsksForUsage(const QStringList& arguments)
{
    return arguments.size() == 1
        && (arguments.first() == QLatin1String("--help") || arguments.first() == QLatin1String("-h"));
}

QString Launcher::UsageText()
{
    return QStringLiteral("Usage: tsl [-c | -a | -b | -i]\n"
                          "Starts Tessary, or brings the running one to the front. The arguments go to\n"
                          "tessary as they are; each of these does its work and ends the program:\n"
                          "  -c  rebuild every table's indexes and unique-id counter\n"
                          "  -a  as -c, and delete the saved window states\n"
                          "  -b  delete the saved window states\n"
                          "  -i  import the data of the previous version\n");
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
    // The program is started detached; as the subreaper of our descendants
    // we still learn how it ended when that happens before it answers.
    ::prctl(PR_SET_CHILD_SUBREAPER, 1);
    std::optional<qint64> pid;
    if (QFileInfo(program).isExecutable())
        pid = TheShell().StartProgram(program, m_arguments);
    if (!pid) {
        welcome.hide();
        ShowLauncherMessage(CannotRunText());
        return kExitNotStarted;
    }
    return WaitForStart(*pid);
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

// A started program is our descendant, reparented to us as the subreaper
// once the detaching process ended: its end is reaped here with its status.
// Where it was not reparented (a subreaper above us), it is seen by its
// process id alone: gone, or a zombie nobody has reaped yet.
bool Launcher::ProcessEnded(qint64 pid, int* exitCode)
{
    *exitCode = 0;
    int status = 0;
    const pid_t reaped = ::waitpid(static_cast<pid_t>(pid), &status, WNOHANG);
    if (reaped == static_cast<pid_t>(pid)) {
        *exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        return true;
    }
    if (reaped == 0)
        return false;
    if (::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH)
        return true;
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return false;
    const QByteArray line = stat.readAll();
    const qsizetype close = line.lastIndexOf(')');
    return close >= 0 && line.size() > close + 2 && line.at(close + 2) == 'Z';
}

int Launcher::WaitForStart(qint64 pid)
{
    const qint64 deadline = ClockMonotonicMs() + kStartWaitMs;
    int result = kExitStarted;
    QEventLoop loop;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        int exitCode = 0;
        if (ProcessEnded(pid, &exitCode)) {
            // A program that ended with a failure before it answered did not
            // start; it has shown its own reason.
            if (exitCode != 0)
                result = kExitNotStarted;
            loop.quit();
        } else if (ServiceAnswers() || ClockMonotonicMs() >= deadline) {
            loop.quit();
        }
    });
    poll.start(kPollMs);
    loop.exec();
    return result;
}
