/*
 * Keeps one conversation with another program's service and sends pokes and commands over it.
 * Connect readies the process-wide layer, drops any earlier conversation and tries the service
 * once; if that fails and a program was given, it starts the program and retries until the
 * deadline. These waits can run nested event loops in which the client itself may be destroyed, so
 * Connect, Poke and Execute hold a weak pointer to m_alive and test it before touching members
 * again. Results become DMLERR codes, which ReportDdeError turns into message boxes.
 */
#include "framework/comms/DdeClient.h"

#include "framework/base/DispatchGuard.h"
#include "framework/comms/DdeStartDlg.h"
#include "framework/comms/DdeStartNotice.h"
#include "framework/base/WaitCursor.h"
#include "platform/ipc/IpcClient.h"
#include "platform/ipc/IpcMessage.h"
#include "platform/ipc/IpcPaths.h"
#include "platform/shell/Shell.h"
#include "util/ErrorReport.h"
#include "util/MessageBox.h"
#include "util/ResString.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QFile>
#include <QProcess>
#include <QTimer>

#include <cerrno>
#include <csignal>

namespace {

constexpr unsigned kFile = 401;
constexpr int kRetryIntervalMs = 100;

// 0 means not ready; InitDdeml sets it to the process id.
std::uint32_t gdwDDEInst = 0;
// Counts the living clients; the destructor that brings it to 0 calls UninitDdeml. Its constant
// initial value is in place before the constructor of any global client runs.
unsigned gClientCount = 0;
// Show answers true because false would make Connect give up before starting the program.
class NoStartNotice final : public DdeStartNotice {
public:
    bool Show(const QString&) override { return true; }
    void Close() override {}
};

struct ErrorText { unsigned code; unsigned stringId; };
constexpr ErrorText kErrorTexts[] = {
    {DMLERR_DLL_NOT_INITIALIZED, 14126},
    {DMLERR_EXECACKTIMEOUT, 14129},
    {DMLERR_INVALIDPARAMETER, 14127},
    {DMLERR_NO_CONV_ESTABLISHED, 14128},
};
// Shown for codes without an entry above, such as DMLERR_POKEACKTIMEOUT.
constexpr unsigned kOtherError = 14130;

// The message of a failed program start, as the program runner shows it.
constexpr unsigned kUnableToLoad = 13825;
constexpr unsigned kFileNotFound = 13827;

// The caller names the code for a timeout, since only it knows what was awaited: the same Timeout
// becomes DMLERR_POKEACKTIMEOUT in Poke and DMLERR_EXECACKTIMEOUT in Execute.
unsigned ErrorOf(IpcResult result, unsigned timeoutCode)
{
    switch (result) {
    case IpcResult::Ok: return DMLERR_NO_ERROR;
    case IpcResult::Refused: return DMLERR_NOTPROCESSED;
    case IpcResult::Timeout: return timeoutCode;
    case IpcResult::NotConnected: return DMLERR_NO_CONV_ESTABLISHED;
    case IpcResult::NoServer: return DMLERR_NO_CONV_ESTABLISHED;
    case IpcResult::TooLong: return DMLERR_MEMORY_ERROR;
    case IpcResult::Broken: return DMLERR_POSTMSG_FAILED;
    // No error code means no message, so Poke and Execute just return false here; Connect puts its
    // own code in place of it.
    case IpcResult::Gone: return DMLERR_NO_ERROR;
    }
    return DMLERR_SYS_ERROR;
}

// A started program that has ended (even when nobody has reaped it yet)
// will never answer.
bool ProcessIsRunning(qint64 pid)
{
    // Connect passes 0 when no program was started, and kill() would take 0 or a negative number
    // as a process group.
    if (pid <= 0)
        return false;
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return ::kill(pid_t(pid), 0) == 0;
    QByteArray line = stat.readAll();
    // The program name stands in parentheses and may contain spaces and ')' itself, so the last
    // ')' counts. In "42 (a) b) S 1" it is at index 8 and the state letter at 10. Z is a zombie, X
    // a dead process.
    qsizetype close = line.lastIndexOf(')');
    return close >= 0 && close + 2 < line.size() && line[close + 2] != 'Z' && line[close + 2] != 'X';
}

// Waits without blocking the windows; false when the client went meanwhile.
bool Pause(int ms, const std::weak_ptr<bool>& alive)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
    return !alive.expired();
}

} // namespace

DdeClient GoDdeClient;

bool InitDdeml()
{
    if (gdwDDEInst != 0)
        return true;
    if (!IpcRuntimeDirectory()) {
        // errno must still be that of the failed call, so nothing may come between the two.
        WarningBox(14131, unsigned(errno));
        gdwDDEInst = 0;
        return false;
    }
    gdwDDEInst = std::uint32_t(QCoreApplication::applicationPid());
    // 0 is taken for "not ready".
    if (gdwDDEInst == 0)
        gdwDDEInst = 1;
    return true;
}

void UninitDdeml()
{
    gdwDDEInst = 0;
}

bool IsDdemlReady()
{
    return gdwDDEInst != 0;
}

// Asking before InitDdeml has succeeded is reported as an error; the value is then 0.
std::uint32_t GetDdeInst()
{
    if (gdwDDEInst == 0)
        ReportError(MakeErrorCode(kLibFramework, kFile, __LINE__), "%s", "GdwDDEInst > 0");
    return gdwDDEInst;
}

QString GetDdeSystemTopic()
{
    return QStringLiteral("SYSTEM");
}

// The whole table is scanned with kOtherError as the starting value: 0x400A shows text 14128,
// while 0x400B has no entry and shows 14130.
void ReportDdeError(unsigned code, const QString& context)
{
    if (code == DMLERR_NO_ERROR)
        return;
    unsigned id = kOtherError;
    for (const ErrorText& entry : kErrorTexts)
        if (entry.code == code)
            id = entry.stringId;
    WarningBox(id, context.toUtf8().constData());
}

// Used when no notice is registered. The static object lives on after the call, so the returned
// reference stays valid.
template <>
DdeStartNotice& Seam<DdeStartNotice>::Default()
{
    static NoStartNotice none;
    return none;
}

DdeClient::DdeClient()
{
    ++gClientCount;
}

// The weak pointers held by running calls expire when the member m_alive is destroyed, after this
// body has run.
DdeClient::~DdeClient()
{
    Disconnect();
    *m_alive = false;
    if (--gClientCount == 0)
        UninitDdeml();
}

bool DdeClient::IsConnected() const
{
    return m_conversation && m_conversation->IsConnected();
}

void DdeClient::Disconnect()
{
    if (!m_conversation)
        return;
    if (!QCoreApplication::instance()) {
        // At program exit, after the application object: the socket cannot
        // be shut down in order any more, and the process ends anyway.
        (void)m_conversation.release();
        return;
    }
    // Moved out first, so that while the conversation is ended the client already counts as
    // disconnected and a nested Disconnect returns at once.
    std::unique_ptr<IpcClient> conversation = std::move(m_conversation);
    // Cuts the ServerTerminated slot before ending, so that our own hanging up cannot bring up the
    // message that the server ended the conversation.
    conversation->disconnect();
    conversation->Terminate();
}

// Makes one attempt. The new conversation stays local until it has succeeded, so a failure leaves
// m_conversation as it was. When the client has gone meanwhile, the error is not set, and the
// caller must test its own weak pointer.
bool DdeClient::TryConnect(const QString& service, const QString& topic, unsigned* error)
{
    auto conversation = std::make_unique<IpcClient>();
    std::weak_ptr<bool> alive = m_alive;
    IpcResult result = conversation->Connect(service, topic, kInitiateTimeoutMs);
    if (alive.expired())
        return false;
    *error = ErrorOf(result, DMLERR_NO_CONV_ESTABLISHED);
    if (result != IpcResult::Ok)
        return false;
    // The server ending the conversation is told to the user, as it always was.
    QObject::connect(conversation.get(), &IpcClient::ServerTerminated, GuardedSlot([] { WarningBox(14125); }));
    m_conversation = std::move(conversation);
    return true;
}

// A command line of "/opt/my app/wp" in quotes followed by -n gives two arguments. An empty one
// gives an empty list, and then no program is started.
bool DdeClient::Connect(const QString& commandLine, const QString& service, const QString& topic, bool bMinimized)
{
    return Connect(QProcess::splitCommand(commandLine), service, topic, bMinimized);
}

bool DdeClient::Connect(const QStringList& program, const QString& service, const QString& topic, bool bMinimized)
{
    if (!InitDdeml())
        return false;
    // Done before the attempt, so a failed Connect also leaves the client disconnected.
    Disconnect();
    std::weak_ptr<bool> alive = m_alive;

    unsigned error = DMLERR_NO_ERROR;
    bool connected = TryConnect(service, topic, &error);
    if (alive.expired())
        return false;

    if (!connected && !program.isEmpty()) {
        // The notice registered by the application, else our own window.
        DdeStartNotice* notice = &Seam<DdeStartNotice>::Get();
        std::unique_ptr<DdeStartDlg> ownNotice;
        // Our own window needs a QApplication; under a plain QCoreApplication no widget can be
        // made, and the silent default notice stays.
        if (!Seam<DdeStartNotice>::IsSet() && qobject_cast<QApplication*>(QCoreApplication::instance())) {
            ownNotice = std::make_unique<DdeStartDlg>();
            notice = ownNotice.get();
        }
        // Closed only while still ours or still registered: a nested loop may
        // have replaced the registered one.
        const auto closeNotice = [&] {
            if (notice == ownNotice.get() || notice == &Seam<DdeStartNotice>::Get())
                notice->Close();
        };
        if (!notice->Show(program.first()))
            return false;
        qint64 pid = 0;
        bool started = false;
        {
            // The block ends the wait cursor before a message box can appear.
            WaitCursor wait;
            const std::optional<qint64> process = TheShell().StartProgram(program.first(), program.mid(1));
            started = process.has_value();
            pid = process.value_or(0);
        }
        if (!started) {
            closeNotice();
            WarningBox(kUnableToLoad, program.join(u' ').toUtf8().constData(),
                       LoadResString(kFileNotFound).toUtf8().constData());
            return false;
        }
        // A program that has just started is not listening yet: retry while it runs.
        QDeadlineTimer deadline(kServerStartTimeoutMs);
        // Ends on a connection, on the deadline or when the program has ended. The deadline is
        // tested only between attempts, so one begun at 9.9 seconds still runs its course.
        while (!connected && !deadline.hasExpired() && ProcessIsRunning(pid)) {
            if (!Pause(kRetryIntervalMs, alive))
                return false;
            connected = TryConnect(service, topic, &error);
            if (alive.expired())
                return false;
        }
        closeNotice();
    }
    if (connected)
        return true;

    QString programText = program.isEmpty() ? QStringLiteral("?") : program.join(u' ');
    // A last attempt that ended as Gone leaves no error code; without the replacement the failure
    // would pass without a message.
    ReportDdeError(error == DMLERR_NO_ERROR ? DMLERR_NO_CONV_ESTABLISHED : error,
                   QStringLiteral("Application \"%1\" is not responding to Service \"%2\" and Topic \"%3\".")
                       .arg(programText, service, topic));
    return false;
}

bool DdeClient::Poke(const QString& item, const QString& value, std::int32_t timeoutMs)
{
    // Without a conversation the answer is false and no message is shown.
    if (!IsConnected())
        return false;
    QByteArray data = value.toUtf8();
    // The text format carries its closing NUL, so "abc" goes out as 4 bytes.
    data.append('\0');
    std::weak_ptr<bool> alive = m_alive;
    // A negative timeout becomes 0, which sends without waiting for the answer.
    IpcResult result = m_conversation->Poke(item, CF_TEXT, data, qMax<std::int32_t>(timeoutMs, 0));
    if (alive.expired())
        return false;
    if (result == IpcResult::Ok)
        return true;
    ReportDdeError(ErrorOf(result, DMLERR_POKEACKTIMEOUT),
                   QStringLiteral("Error during Poke transaction (%1, %2).\n").arg(item, value));
    return false;
}

// Works as Poke does, but passes the command on as it is and shows it as the context of an error.
bool DdeClient::Execute(const QString& command, std::int32_t timeoutMs)
{
    if (!IsConnected())
        return false;
    std::weak_ptr<bool> alive = m_alive;
    IpcResult result = m_conversation->Execute(command, qMax<std::int32_t>(timeoutMs, 0));
    if (alive.expired())
        return false;
    if (result == IpcResult::Ok)
        return true;
    ReportDdeError(ErrorOf(result, DMLERR_EXECACKTIMEOUT), command);
    return false;
}
