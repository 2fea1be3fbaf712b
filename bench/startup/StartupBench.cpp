// Whole processes from exec to the first frame of their main window,
// offscreen, beside the least Qt program that shows one, in the same run:
//   BM_MinimalFirstFrame        a QMainWindow with a menu bar (MinimalMain.cpp)
//   BM_FirstStartFirstFrame     the program on a fresh home: it makes its
//                               settings, data directory and shared tables
//   BM_SharedTablesFirstFrame   the program again on a home a first start made
//   BM_PhoneBookFirstFrame      the program with 100,000 contacts and the Phone
//                               Book opened at the start (the desktop it saved)
// The programs carry FirstFrameProbe.cpp, which reports the time of the
// first frame through a pipe and quits; the figure is that time less the
// time before the spawn (manual time; the CPU column is this process's own).
// Each of the program's iterations runs the minimal program first, and the
// counter vs_minimal gives the program's time over the minimal one's.
// Every run has a runtime directory of its own, so that no run finds the
// service of another. With STARTUP_KEEP_HOMES set, the homes stay behind
// (their directory is printed), to run the program on them under a profiler.
#include "ContactSchema.h"
#include "modules/contacts/ContactFields.h"
#include "platform/dbengine/DbEngine.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

extern char** environ;

namespace {

constexpr int kContacts = 100000;
constexpr int kFirstUid = 1000000;
constexpr int kProbeFd = 3;
constexpr int kFirstFrameTimeoutMs = 120000;

QTemporaryDir& Dir()
{
    static QTemporaryDir dir = [] {
        QTemporaryDir made(QDir::tempPath() + QStringLiteral("/bench_startup-XXXXXX"));
        if (!qEnvironmentVariableIsEmpty("STARTUP_KEEP_HOMES")) {
            made.setAutoRemove(false);
            std::fprintf(stderr, "bench_startup: homes kept in %s\n", qPrintable(made.path()));
        }
        return made;
    }();
    return dir;
}

void Fail(const char* what)
{
    std::fprintf(stderr, "bench_startup: %s\n", what);
    Dir().remove();
    std::abort();
}

std::int64_t MonotonicNs()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return std::int64_t(now.tv_sec) * 1000000000 + now.tv_nsec;
}

// A directory of its own under the run's temporary directory.
QString NewDirectory(const char* prefix)
{
    static int counter = 0;
    const QString path = QDir(Dir().path()).filePath(QStringLiteral("%1%2").arg(QLatin1String(prefix)).arg(++counter));
    if (!QDir().mkpath(path) || !QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner))
        Fail("cannot make a directory");
    return path;
}

// Runs the program in home (its HOME, XDG directories and working
// directory) until it has shown its first frame and ended; answers the
// nanoseconds from before the spawn to that frame.
std::int64_t RunToFirstFrame(const char* program, const QString& home)
{
    const QString runtime = NewDirectory("run");
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) {
        const std::string entry = *e;
        for (const char* name : {"HOME=", "XDG_CONFIG_HOME=", "XDG_DATA_HOME=", "XDG_RUNTIME_DIR=", "STARTUP_PROBE_FD="})
            if (entry.rfind(name, 0) == 0)
                goto skip;
        env.push_back(entry);
    skip:;
    }
    env.push_back("HOME=" + home.toStdString());
    env.push_back("XDG_CONFIG_HOME=" + home.toStdString() + "/.config");
    env.push_back("XDG_DATA_HOME=" + home.toStdString() + "/.local/share");
    env.push_back("XDG_RUNTIME_DIR=" + runtime.toStdString());
    env.push_back("STARTUP_PROBE_FD=" + std::to_string(kProbeFd));
    std::vector<char*> envp;
    for (std::string& e : env)
        envp.push_back(e.data());
    envp.push_back(nullptr);
    std::string programPath = program;
    char* argv[] = {programPath.data(), nullptr};

    int fds[2];
    if (::pipe2(fds, O_CLOEXEC) != 0)
        Fail("pipe");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], kProbeFd);
    const std::string cwd = home.toStdString();
    posix_spawn_file_actions_addchdir_np(&actions, cwd.c_str());
    const std::int64_t start = MonotonicNs();
    pid_t pid = 0;
    if (posix_spawn(&pid, program, &actions, nullptr, argv, envp.data()) != 0)
        Fail("spawn");
    posix_spawn_file_actions_destroy(&actions);
    ::close(fds[1]);
    std::int64_t frame = 0;
    pollfd p{fds[0], POLLIN, 0};
    if (::poll(&p, 1, kFirstFrameTimeoutMs) != 1 || ::read(fds[0], &frame, sizeof frame) != sizeof frame) {
        ::kill(pid, SIGKILL);
        Fail("the program showed no first frame");
    }
    ::close(fds[0]);
    int status = 0;
    if (::waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        Fail("the program did not end well");
    return frame - start;
}

void Report(benchmark::State& state, const char* program, const QString& home)
{
    state.SetIterationTime(static_cast<double>(RunToFirstFrame(program, home)) / 1e9);
}

// The program's time beside the minimal program's, run right before it in
// every iteration, so that a load that comes and goes meets both alike:
// the counter vs_minimal is the ratio of their sums.
class BesideMinimal {
public:
    explicit BesideMinimal(benchmark::State& state) : m_state(state), m_home(NewDirectory("minimal")) {}
    ~BesideMinimal()
    {
        if (m_minimal > 0)
            m_state.counters["vs_minimal"] = static_cast<double>(m_program) / static_cast<double>(m_minimal);
    }
    void Run(const QString& home)
    {
        m_state.PauseTiming();
        m_minimal += RunToFirstFrame(STARTUP_MINIMAL, m_home);
        m_state.ResumeTiming();
        const std::int64_t ns = RunToFirstFrame(STARTUP_PROGRAM, home);
        m_program += ns;
        m_state.SetIterationTime(static_cast<double>(ns) / 1e9);
    }

private:
    benchmark::State& m_state;
    QString m_home;
    std::int64_t m_minimal = 0;
    std::int64_t m_program = 0;
};

void BM_MinimalFirstFrame(benchmark::State& state)
{
    const QString home = NewDirectory("minimal");
    for (auto _ : state)
        Report(state, STARTUP_MINIMAL, home);
}

void BM_FirstStartFirstFrame(benchmark::State& state)
{
    BesideMinimal beside(state);
    for (auto _ : state) {
        state.PauseTiming();
        const QString home = NewDirectory("first");
        state.ResumeTiming();
        beside.Run(home);
    }
}

// A home one start of the program made.
QString StartedHome()
{
    const QString home = NewDirectory("home");
    (void)RunToFirstFrame(STARTUP_PROGRAM, home);
    if (!QFile::exists(home + QStringLiteral("/.local/share/tessary/LAYOUT.DB")))
        Fail("the first start made no shared tables");
    return home;
}

void BM_SharedTablesFirstFrame(benchmark::State& state)
{
    static const QString home = StartedHome();
    BesideMinimal beside(state);
    for (auto _ : state)
        beside.Run(home);
}

// The contacts of the data directory's CONTACT.DB, appended through the
// engine (the Phone Book's own first open made the table).
void FillContacts(const QString& table)
{
    DbEngine engine;
    std::unique_ptr<DbCursor> cursor;
    if (engine.Start() != kDbOk
        || engine.OpenTable(table, 0, DbOpenMode::ReadWrite, DbShareMode::Shared, cursor) != kDbOk)
        Fail("cannot open the contact table");
    DbRecord r;
    cursor->InitRecord(r);
    const BenchPool& pool = ThePool();
    (void)cursor->BeginTransaction();
    for (int i = 0; i < kContacts; ++i) {
        r.Clear();
        const int p = i % kPoolRows;
        for (std::uint16_t f = 1; f <= 80; ++f) {
            DbResult put = kDbOk;
            switch (kContactFields[f - 1].code[0]) {
            case 'A': put = r.PutString(f, f == 1 ? BenchText(1, i, 35) : pool.text[p][f - 1]); break;
            case '$': put = r.PutDouble(f, pool.ints[p][f - 1] / 100.0); break;
            case 'M':
            case 'O': break;
            default:
                // The unique ids count up above those of the records the
                // table was made with; the flags that ask for a reminder stay blank.
                if (f == FID_CONTACT_UID)
                    put = r.PutInt(f, kFirstUid + i);
                else if (f != FID_CONTACT_DISPLAY_BIRTHDAY && f != FID_CONTACT_CALL_BACK_SCHEDULED)
                    put = r.PutInt(f, pool.ints[p][f - 1]);
                break;
            }
            if (put != kDbOk)
                Fail("a contact field");
        }
        if (const DbResult appended = cursor->Append(r); appended != kDbOk) {
            const DbErrorInfo& e = engine.GetLastErrorInfo();
            std::fprintf(stderr, "bench_startup: %d %s\n", appended, qPrintable(e.context[0] + u' ' + e.context[1] + u' ' + e.context[2]));
            Fail("cannot append a contact");
        }
    }
    if (cursor->CommitTransaction() != kDbOk)
        Fail("cannot commit the contacts");
    (void)cursor->Close();
    (void)engine.Stop();
}

// The [MainFrame] desktop a close with the Phone Book open leaves.
void OpenPhoneBookAtStart(const QString& home)
{
    const QString ini = home + QStringLiteral("/.config/tessary/TESSARY.INI");
    QFile file(ini);
    if (!file.open(QIODevice::ReadOnly))
        Fail("no TESSARY.INI");
    QByteArray text = file.readAll();
    file.close();
    const QByteArray section = "[MainFrame]\n";
    const qsizetype at = text.indexOf(section);
    if (at < 0)
        text += "\n" + section + "ChildList=4609,\n";
    else
        text.insert(at + section.size(), "ChildList=4609,\n");
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(text) != text.size())
        Fail("cannot write TESSARY.INI");
}

QString PhoneBookHome()
{
    const QString home = StartedHome();
    OpenPhoneBookAtStart(home);
    (void)RunToFirstFrame(STARTUP_PROGRAM, home);   // the Phone Book makes its table
    const QString table = home + QStringLiteral("/.local/share/tessary/CONTACT.DB");
    if (!QFile::exists(table))
        Fail("no CONTACT.DB in the data directory");
    FillContacts(table);
    return home;
}

void BM_PhoneBookFirstFrame(benchmark::State& state)
{
    static const QString home = PhoneBookHome();
    BesideMinimal beside(state);
    for (auto _ : state)
        beside.Run(home);
}

}  // namespace

BENCHMARK(BM_MinimalFirstFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_FirstStartFirstFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_SharedTablesFirstFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_PhoneBookFirstFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

BENCHMARK_MAIN();
