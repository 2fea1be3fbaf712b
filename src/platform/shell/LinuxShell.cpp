/*
 * Starts and runs programs, opens documents, finds default applications and answers questions
 * about other programs' windows. Documents go through FindProgram and Run to xdg-open, whose exit
 * status becomes an OpenResult. A default application is found by asking xdg-mime for a desktop
 * file id, locating and parsing that file, and checking that its program exists. The window
 * methods go from a window to its process id and from there to the executable under /proc. The
 * object keeps no state between calls.
 */
#include "platform/shell/LinuxShell.h"

#include "platform/shell/DesktopExec.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QMimeDatabase>
#include <QProcess>
#include <QStandardPaths>
#include <QTextStream>
#include <QTimer>

#include <memory>

#include <unistd.h>

#if defined(TESSARY_HAVE_XCB)
#include "platform/shell/X11Helpers.h"

#include <cstdlib>
#endif

#if defined(TESSARY_HAVE_XCB)
namespace {

// The kernel keeps /proc/<pid>/exe as a link to the running executable. The result is empty when
// the link cannot be read, for instance because the process has ended.
QString ProcessExecutable(pid_t pid)
{
    return QFileInfo(QStringLiteral("/proc/%1/exe").arg(pid)).symLinkTarget();
}

} // namespace
#endif

// A name with a slash is never searched for in PATH; a relative one is resolved against the
// current directory and returned as an absolute path.
QString LinuxShell::FindProgram(const QString& name)
{
    if (name.contains(QLatin1Char('/'))) {
        const QFileInfo info(name);
        return info.isFile() && info.isExecutable() ? info.absoluteFilePath() : QString();
    }
    if (name.isEmpty())
        return QString();
    QString found = QStandardPaths::findExecutable(name);
    if (found.isEmpty())   // sendmail lives outside a user's PATH
        found = QStandardPaths::findExecutable(name, {QStringLiteral("/usr/sbin"), QStringLiteral("/usr/lib"),
                                                      QStringLiteral("/sbin")});
    return found;
}

std::optional<qint64> LinuxShell::StartProgram(const QString& path, const QStringList& args)
{
    qint64 pid = 0;
    if (!QProcess::startDetached(path, args, QString(), &pid))
        return std::nullopt;
    return pid;
}

// AllEvents lets user input through during the wait, so slots of the program can run before this
// returns. Callers must allow for being re-entered.
ProgramResult LinuxShell::RunProgram(const QStringList& argv, const QByteArray& input, int timeoutMs)
{
    return Run(argv, input, timeoutMs, QEventLoop::AllEvents);
}

// Waits in a local event loop, so that windows keep repainting and the process object can feed the
// input and notice the end. The flags choose which events get through. An empty argv or a failed
// start returns the defaults: not started, not finished, exit code -1.
ProgramResult LinuxShell::Run(const QStringList& argv, const QByteArray& input, int timeoutMs,
                              QEventLoop::ProcessEventsFlags flags)
{
    ProgramResult result;
    if (argv.isEmpty())
        return result;
    // Owned here until it ends; a program that outlives the wait owns itself.
    auto process = std::make_unique<QProcess>();
    process->setProgram(argv.first());
    process->setArguments(argv.mid(1));
    process->start();
    if (!process->waitForStarted(10000))
        return result;
    result.started = true;
    process->write(input);
    process->closeWriteChannel();

    QEventLoop loop;
    QTimer::singleShot(timeoutMs, &loop, &QEventLoop::quit);
    QObject::connect(process.get(), &QProcess::finished, &loop, &QEventLoop::quit);
    // The program may already have ended while its start was awaited. Its finished signal would
    // then be past, and the loop would sit out the whole timeout.
    if (process->state() != QProcess::NotRunning)
        loop.exec(flags);
    // The state decides, not what ended the loop, so a program that ends just as the time runs out
    // still counts as finished. A crash reports -1, as its exit code has no meaning.
    if (process->state() == QProcess::NotRunning) {
        result.finished = true;
        result.exitCode = process->exitStatus() == QProcess::NormalExit ? process->exitCode() : -1;
        return result;
    }
    // It goes on by itself; the object goes when it ends.
    QProcess* running = process.release();
    // Destroying a QProcess kills its program, so the object must outlive this call. The
    // application becomes its parent until the finished signal deletes it.
    running->setParent(QCoreApplication::instance());
    QObject::connect(running, &QProcess::finished, running, &QObject::deleteLater);
    return result;
}

// The order matters: exitCode means something only once the program has started and finished. A
// crashed opener arrives as -1 and falls to NoProgram.
OpenResult LinuxShell::OpenResultOfExit(const ProgramResult& result)
{
    if (!result.started)
        return OpenResult::NoOpener;
    if (!result.finished)
        return OpenResult::Opened;
    // xdg-open: 0 done, 1 bad arguments, 2 no such file, 3 no program found
    // for the type, 4 the program failed.
    switch (result.exitCode) {
    case 0: return OpenResult::Opened;
    case 2: return OpenResult::NotFound;
    default: return OpenResult::NoProgram;
    }
}

OpenResult LinuxShell::OpenDocument(const QUrl& url)
{
    if (url.isLocalFile() && !QFileInfo::exists(url.toLocalFile()))
        return OpenResult::NotFound;
    const QString opener = FindProgram(QStringLiteral("xdg-open"));
    if (opener.isEmpty())
        return OpenResult::NoOpener;
    const QString target = url.isLocalFile() ? url.toLocalFile() : url.toString(QUrl::FullyEncoded);
    // A local page with an anchor goes as an address, so the anchor is kept.
    const QString argument = url.isLocalFile() && url.hasFragment() ? url.toString(QUrl::FullyEncoded) : target;
    // The wait takes no input, so that the window that asked (a dialog's Help
    // button) cannot be closed under its caller.
    return OpenResultOfExit(Run({opener, argument}, QByteArray(), kOpenWaitMs, QEventLoop::ExcludeUserInputEvents));
}

QString LinuxShell::WindowProgramName(WId window)
{
#if defined(TESSARY_HAVE_XCB)
    xcb_connection_t* c = X11Connection();
    if (!c || window == 0)
        return QString();
    const pid_t pid = WindowPid(c, xcb_window_t(window));
    if (pid <= 0 || pid == ::getpid())
        return QString();
    return ProcessExecutable(pid);
#else
    Q_UNUSED(window);
    return QString();
#endif
}

// Walks down from the root window: each query names the child that holds the pointer, until there
// is none. The deepest window reached is the answer, and the depth limit bounds the walk while
// windows change. If a window vanishes on the way and its query fails, the last one found stands.
WId LinuxShell::ForeignWindowAtCursor()
{
#if defined(TESSARY_HAVE_XCB)
    xcb_connection_t* c = X11Connection();
    if (!c)
        return 0;
    xcb_window_t window = X11RootWindow(c);
    if (window == XCB_WINDOW_NONE)
        return 0;
    xcb_window_t found = XCB_WINDOW_NONE;
    for (int depth = 0; depth < 32; ++depth) {
        xcb_query_pointer_reply_t* pointer = xcb_query_pointer_reply(c, xcb_query_pointer(c, window), nullptr);
        if (!pointer)
            break;
        const xcb_window_t child = pointer->child;
        std::free(pointer);
        if (child == XCB_WINDOW_NONE)
            break;
        found = window = child;
    }
    // A window whose process is unknown gives 0 here and is still returned; only this program's
    // own windows are refused.
    if (found == XCB_WINDOW_NONE || WindowPid(c, found) == ::getpid())
        return 0;
    return WId(found);
#else
    return 0;
#endif
}

// The empty name is refused early because an unreadable executable also gives an empty name, and
// the two would match.
void LinuxShell::ActivateProgramWindows(const QString& fileName)
{
#if defined(TESSARY_HAVE_XCB)
    xcb_connection_t* c = X11Connection();
    if (!c || fileName.isEmpty())
        return;
    const xcb_window_t root = X11RootWindow(c);
    const xcb_atom_t activeAtom = X11Atom(c, "_NET_ACTIVE_WINDOW");
    if (root == XCB_WINDOW_NONE || activeAtom == XCB_ATOM_NONE)
        return;
    const pid_t self = ::getpid();
    // Remembers the verdict for each process, so that a program with many windows has its /proc
    // link read once.
    QHash<pid_t, bool> matches;
    for (xcb_window_t window : X11ClientList(c)) {
        const pid_t pid = WindowPid(c, window);
        if (pid <= 0 || pid == self)
            continue;
        auto known = matches.constFind(pid);
        if (known == matches.constEnd())
            known = matches.insert(pid, QFileInfo(ProcessExecutable(pid)).fileName().compare(
                                            fileName, Qt::CaseInsensitive) == 0);
        if (!known.value())
            continue;
        // The window manager's activation request, from a pager-like source (2)
        // so that focus-stealing prevention lets the user's command through.
        xcb_client_message_event_t event {};
        event.response_type = XCB_CLIENT_MESSAGE;
        event.format = 32;
        event.window = window;
        event.type = activeAtom;
        event.data.data32[0] = 2;
        event.data.data32[1] = XCB_CURRENT_TIME;
        event.data.data32[2] = XCB_WINDOW_NONE;
        // Sent to the root window with the substructure masks, which is how a window manager
        // receives requests about windows it does not own.
        xcb_send_event(c, 0, root, XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                       reinterpret_cast<const char*>(&event));
    }
    // xcb only queues the events; without the flush they could stay in the buffer after the
    // return.
    xcb_flush(c);
#else
    Q_UNUSED(fileName);
#endif
}

template <>
Shell& Seam<Shell>::Default()
{
    static LinuxShell shell;
    return shell;
}

namespace {

// The query blocks the calling thread without an event loop, so this bounds how long the windows
// can freeze.
constexpr int kMimeQueryTimeoutMs = 2000;

// A value of a desktop file with its escapes (\s \n \t \r \\) resolved.
QString UnescapeDesktopValue(const QString& value)
{
    QString out;
    out.reserve(value.size());
    for (qsizetype i = 0; i < value.size(); ++i) {
        const QChar c = value.at(i);
        if (c != QLatin1Char('\\') || i + 1 == value.size()) {
            out += c;
            continue;
        }
        switch (value.at(++i).unicode()) {
        case 's': out += QLatin1Char(' '); break;
        case 'n': out += QLatin1Char('\n'); break;
        case 't': out += QLatin1Char('\t'); break;
        case 'r': out += QLatin1Char('\r'); break;
        case '\\': out += QLatin1Char('\\'); break;
        // Exec values are unescaped twice, here and then in SplitExec. The file text "a\\$b"
        // becomes "a\$b" here, and the quote rules then make it a$b. An unknown pair such as \"
        // must therefore keep its backslash.
        default: out += QLatin1Char('\\'); out += value.at(i); break;   // kept for the Exec quoting
        }
    }
    return out;
}

// The untranslated keys of a desktop file's [Desktop Entry] group.
QHash<QString, QString> DesktopEntryKeys(const QString& path)
{
    // Stays empty when the file cannot be opened, which callers see as missing keys. Translated
    // entries such as Name[de] are stored under that full key, so they never replace Name.
    QHash<QString, QString> keys;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return keys;
    QTextStream in(&file);
    bool bEntry = false;
    while (!in.atEnd()) {
        const QString line = in.readLine().trimmed();
        if (line.startsWith(QLatin1Char('['))) {
            bEntry = line == QLatin1String("[Desktop Entry]");
            continue;
        }
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        if (!bEntry || eq <= 0 || line.startsWith(QLatin1Char('#')))
            continue;
        const QString key = line.left(eq).trimmed();
        // The first of duplicate keys wins. Trimming comes before unescaping, so a blank written
        // as \s at either end of the value survives.
        if (!keys.contains(key))
            keys.insert(key, UnescapeDesktopValue(line.mid(eq + 1).trimmed()));
    }
    return keys;
}

// The entry of a desktop file id in the XDG data directories; a '-' of the
// id may stand for a subdirectory.
QString LocateDesktopEntry(const QString& id)
{
    QString path = QStandardPaths::locate(QStandardPaths::ApplicationsLocation, id);
    // Each try starts from the original id and replaces one dash: a-b-c.desktop is looked up as
    // a/b-c.desktop, then as a-b/c.desktop. The search ends at the first hit or after the last
    // dash.
    for (qsizetype dash = id.indexOf(QLatin1Char('-')); path.isEmpty() && dash > 0;
         dash = id.indexOf(QLatin1Char('-'), dash + 1)) {
        QString nested = id;
        nested[dash] = QLatin1Char('/');
        path = QStandardPaths::locate(QStandardPaths::ApplicationsLocation, nested);
    }
    return path;
}

} // namespace

QString LinuxShell::DefaultAppName(const QString& mimeType)
{
    const std::optional<DesktopApp> app = DefaultApplication(mimeType);
    return app ? app->name : QString();
}

QString LinuxShell::MimeTypeOf(const QString& path)
{
    return QMimeDatabase().mimeTypeForFile(path).name();
}

// Each call runs xdg-mime and reads the desktop file again; nothing is cached.
std::optional<DesktopApp> LinuxShell::DefaultApplication(const QString& mimeType)
{
    const QString program = FindProgram(QStringLiteral("xdg-mime"));
    if (program.isEmpty() || mimeType.isEmpty())
        return std::nullopt;
    QProcess query;
    query.start(program, {QStringLiteral("query"), QStringLiteral("default"), mimeType});
    // Also false when xdg-mime could not start. After the kill, the second wait lets the process
    // end before the QProcess is destroyed.
    if (!query.waitForFinished(kMimeQueryTimeoutMs)) {
        query.kill();
        query.waitForFinished();
        return std::nullopt;
    }
    // xdg-mime may name several, separated by ';': the first is the default.
    const QString id = QString::fromUtf8(query.readAllStandardOutput()).trimmed().section(QLatin1Char(';'), 0, 0);
    if (id.isEmpty() || query.exitCode() != 0)
        return std::nullopt;
    DesktopApp app;
    app.id = id;
    app.path = LocateDesktopEntry(id);
    if (app.path.isEmpty())
        return std::nullopt;
    const QHash<QString, QString> keys = DesktopEntryKeys(app.path);
    if (keys.value(QStringLiteral("Hidden")) == QLatin1String("true"))
        return std::nullopt;
    app.name = keys.value(QStringLiteral("Name"));
    app.exec = keys.value(QStringLiteral("Exec"));
    const QString tryExec = keys.value(QStringLiteral("TryExec"));
    // Expanded without a file, just to learn the program: "evince %U" gives evince, which
    // FindProgram must find. A missing Exec is an empty line and gives no arguments. TryExec is a
    // further condition only when the entry has one.
    const std::optional<QStringList> argv = DesktopExecArguments(app.exec, QString(), app.name, app.path);
    if (!argv || argv->isEmpty() || FindProgram(argv->first()).isEmpty()
        || (!tryExec.isEmpty() && FindProgram(tryExec).isEmpty()))
        return std::nullopt;
    return app;
}
