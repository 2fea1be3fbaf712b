// The inter-application server of the running program (its composition,
// offscreen, in a throw-away home), each figure beside its baseline:
//   BM_IpcRequestText10k  a "TYAPI Contacts" request: 10,000 contacts picked   | BM_EngineScan + BM_SocketFloor
//                         through the picker seam, rendered as text (up to the
//                         answer's limit) and read by a client through the
//                         socket
//   BM_EngineScan         the rows that request sends, read from the table
//   BM_SocketFloor        the same bytes written and read through a local
//                         socket pair
//   BM_IpcExecute1000     1,000 [AddContact] commands from a client, each     | BM_ContactSave1000
//                         acknowledged when it has been carried out
//   BM_ContactSave1000    the same 1,000 contacts inserted by the table layer
#include "app/MainApp.h"
#include "app/Program.h"
#include "db/Record.h"
#include "folders/FolderPoolVol.h"
#include "folders/FolderView.h"
#include "framework/mdi/DocTemplate.h"
#include "interapp/RecordPicker.h"
#include "modules/contacts/ContactFields.h"
#include "modules/contacts/ContactVol.h"
#include "platform/ipc/IpcClient.h"
#include "util/AppIdentity.h"
#include "util/Directories.h"
#include "util/MessageBox.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <sys/socket.h>
#include <unistd.h>
#include <vector>

namespace {

// Times a client's requests and commands to the program's server, and the bare table and socket
// work they rest on. main builds the program in a temporary home, fills the phone book with 10,000
// contacts and then runs the benchmarks in the order they are registered. BM_IpcRequestText10k
// leaves its answer in g_lastAnswer and the picked uids in g_picker; BM_EngineScan and
// BM_SocketFloor take their amount of work from these two, so the request has to run before them.
// A step that fails aborts the process, so no figure comes from partial work.
constexpr int kContacts = 10000;
constexpr int kCommands = 1000;

QTemporaryDir& Dir()
{
    static QTemporaryDir dir;
    return dir;
}

// Asks the folder pool for the file of the folder last used in view 0. A full path handed back
// through the last argument wins; if that stays empty, the returned file name is used. The pool
// has to exist already, so call this after InitInstance.
QString PhoneBookPath()
{
    FolderPoolVol pool;
    if (!pool.Open())
        std::abort();
    QString path;
    const QString file = GetFolderFile(pool, GetLastFolder(GetViewTitle(0)), 0, nullptr, &path);
    (void)pool.Close();
    return path.isEmpty() ? file : path;
}

std::vector<std::int32_t> AllUids(Volume& table)
{
    std::vector<std::int32_t> uids;
    Record& record = table.GetRecord();
    // Walks the table in its current order. A row that can't be read, or whose uid is zero or
    // negative, is left out without ending the walk.
    for (DbResult at = table.First(); at == kDbOk; at = table.Next())
        if (record.Read() == kDbOk && record.GetUid() > 0)
            uids.push_back(record.GetUid());
    return uids;
}

// Every row of the table, as a user choosing All Rows would.
class AllRowsPicker final : public RecordPicker {
public:
    bool Pick(const PickerSetup& setup, const std::function<bool(PickedRecords&)>& accept) override
    {
        // The table is owned here while PickedRecords holds a bare pointer to it, so accept has to
        // finish with the rows before Close. A table that can't be opened counts as no pick.
        std::unique_ptr<Volume> table = OpenPickerTable(*setup.kind);
        if (!table)
            return false;
        PickedRecords picked;
        picked.table = table.get();
        // The first pick scans the table and the result is kept, so later requests reuse the list
        // and their time holds no further scan. Contacts added after that first pick are not in
        // it.
        picked.uids = uids.empty() ? AllUids(*table) : uids;
        uids = picked.uids;
        const bool bOk = accept(picked);
        (void)table->Close();
        return bOk;
    }
    // Read by BM_EngineScan as well, so that it visits the rows in the order they were picked.
    std::vector<std::int32_t> uids;
};

// Messages go nowhere: the text limit's message is part of every request.
class SilentBoxes final : public MessageBoxSink {
public:
    int ShowMessageBox(unsigned style, const QString&, const QString&) override { return DefaultButtonOf(style); }
};

AllRowsPicker g_picker;
// Bytes of the latest answer, kept after the client has gone because two later benchmarks size
// their work by it.
QByteArray g_lastAnswer;

void FillPhoneBook()
{
    ContactVol table(PhoneBookPath());
    if (!table.Open())
        std::abort();
    Record& rec = table.GetRecord();
    // One transaction around the 10,000 inserts spares a commit for each row.
    if (table.BeginTransaction() != kDbOk)
        std::abort();
    for (int i = 0; i < kContacts; ++i) {
        // The same Record is used for each row, so it is cleared first. For i = 250 the row
        // becomes "Last 00250", "First 56" (250 % 97), "Company 119" (250 % 131) and "555 0250".
        rec.Clear();
        (void)rec.SetString(FID_CONTACT_LAST_NAME, QStringLiteral("Last %1").arg(i, 5, 10, QLatin1Char('0')));
        (void)rec.SetString(FID_CONTACT_FIRST_NAME, QStringLiteral("First %1").arg(i % 97));
        (void)rec.SetString(FID_CONTACT_COMPANY, QStringLiteral("Company %1").arg(i % 131));
        (void)rec.SetString(FID_CONTACT_WORK_PHONE, QStringLiteral("555 %1").arg(i, 4, 10, QLatin1Char('0')));
        if (rec.Insert(false) != 0)
            std::abort();
    }
    if (table.CommitTransaction() != kDbOk)
        std::abort();
    (void)table.Close();
}

void BM_IpcRequestText10k(benchmark::State& state)
{
    IpcClient client;
    // Connecting stands outside the timed loop, so the figure covers requests on a connection that
    // is already open.
    if (client.Connect(QStringLiteral("Tessary"), QStringLiteral("System"), 10000) != IpcResult::Ok)
        std::abort();
    for (auto _ : state) {
        QByteArray data;
        if (client.Request(1, QStringLiteral("TYAPI Contacts"), 30000, &data) != IpcResult::Ok)
            std::abort();
        // QByteArray shares its data on assignment, so keeping the answer doesn't copy its bytes
        // within the timed loop.
        g_lastAnswer = data;
    }
    client.Terminate();
    state.counters["bytes"] = double(g_lastAnswer.size());
    // Counts line ends as rows. The text may stop at the answer's limit, so this can be less than
    // 10,000, and BM_EngineScan derives its own row count the same way.
    state.counters["rows"] = double(g_lastAnswer.count("\r\n"));
}

void BM_EngineScan(benchmark::State& state)
{
    const int rows = int(g_lastAnswer.count("\r\n"));
    ContactVol table(PhoneBookPath());
    if (!table.Open())
        std::abort();
    for (auto _ : state) {
        Record& rec = table.GetRecord();
        int n = 0;
        for (std::int32_t uid : g_picker.uids) {
            // The test compares before it counts: with rows = 3 the uids at 0, 1 and 2 are read
            // and the fourth pass leaves the loop. The baseline thus reads as many rows as the
            // answer held.
            if (n++ == rows)
                break;
            if (table.FindUid(uid) != 0 || rec.Read() != kDbOk)
                std::abort();
            // Keeps the compiler from dropping the field access, whose value is otherwise unused.
            benchmark::DoNotOptimize(rec.GetString(FID_CONTACT_LAST_NAME));
        }
    }
    (void)table.Close();
}

void BM_SocketFloor(benchmark::State& state)
{
    int fds[2];
    if (::socketpair(AF_UNIX, SOCK_STREAM, 0, fds) != 0)
        std::abort();
    QByteArray in(g_lastAnswer.size(), '\0');
    for (auto _ : state) {
        // One thread writes the whole answer before it reads any of it, so the answer has to fit
        // in the socket's buffer. A short write counts as a failure.
        if (::write(fds[0], g_lastAnswer.constData(), size_t(g_lastAnswer.size())) != g_lastAnswer.size())
            std::abort();
        qsizetype got = 0;
        // A stream socket may hand over fewer bytes than asked for, so reading goes on at offset
        // got until the buffer is full. End of stream or an error aborts.
        while (got < in.size()) {
            const ssize_t n = ::read(fds[1], in.data() + got, size_t(in.size() - got));
            if (n <= 0)
                std::abort();
            got += n;
        }
    }
    ::close(fds[0]);
    ::close(fds[1]);
}

QString Command(int i)
{
    // Tabs part the fields. For i = 102 the command is "[AddContact(First 5\tCmd 102\tMr\tCompany
    // 102)]", as 102 % 97 is 5 and 102 % 131 is 102.
    return QStringLiteral("[AddContact(First %1\tCmd %2\tMr\tCompany %3)]").arg(i % 97).arg(i).arg(i % 131);
}

void BM_IpcExecute1000(benchmark::State& state)
{
    IpcClient client;
    if (client.Connect(QStringLiteral("Tessary"), QStringLiteral("System Results"), 10000) != IpcResult::Ok)
        std::abort();
    for (auto _ : state) {
        // Commands go out one after another, the next when Execute has returned, so the figure is
        // the sum of 1,000 round trips and not of a batch.
        for (int i = 0; i < kCommands; ++i)
            if (client.Execute(Command(i), 10000) != IpcResult::Ok)
                std::abort();
    }
    client.Terminate();
}

void BM_ContactSave1000(benchmark::State& state)
{
    for (auto _ : state) {
        for (int i = 0; i < kCommands; ++i) {
            // As each command does: the table opened, the contact inserted with the duplicate test, closed.
            ContactVol table(PhoneBookPath());
            if (!table.Open())
                std::abort();
            Record& rec = table.GetRecord();
            rec.Init();
            (void)rec.SetString(FID_CONTACT_FIRST_NAME, QStringLiteral("First %1").arg(i % 97));
            (void)rec.SetString(FID_CONTACT_LAST_NAME, QStringLiteral("Save %1").arg(i));
            (void)rec.SetString(FID_CONTACT_TITLE, QStringLiteral("Mr"));
            (void)rec.SetString(FID_CONTACT_COMPANY, QStringLiteral("Company %1").arg(i % 131));
            if (rec.Insert(true) != 0)
                std::abort();
            (void)table.Close();
        }
    }
}

BENCHMARK(BM_IpcRequestText10k)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EngineScan)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SocketFloor)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_IpcExecute1000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ContactSave1000)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    // Qt picks its platform plugin when the QApplication is constructed, so this has to be set
    // before. A value already in the environment is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // A throw-away home and runtime directory, never the user's.
    const QString home = Dir().path();
    qputenv("HOME", home.toUtf8());
    qputenv("XDG_CONFIG_HOME", (home + QStringLiteral("/.config")).toUtf8());
    qputenv("XDG_DATA_HOME", (home + QStringLiteral("/.local/share")).toUtf8());
    QDir(home).mkpath(QStringLiteral("run"));
    // The XDG rules ask for a runtime directory that its owner alone can access.
    QFile::setPermissions(home + QStringLiteral("/run"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    qputenv("XDG_RUNTIME_DIR", (home + QStringLiteral("/run")).toUtf8());
    QDir(home).mkpath(QStringLiteral("bin"));
    QDir::setCurrent(home);
    QApplication qapp(argc, argv);
    // Declared before its scope, and so destroyed after it: the sink outlives its use.
    SilentBoxes boxes;
    SeamScope<MessageBoxSink> boxScope(boxes);
    // Stays 1 when InitInstance fails; ExitInstance is called in either case.
    int result = 1;
    {
        // The inner block destroys the program while the QApplication and the message sink still
        // exist.
        Program program;
        AppIdentity::SetModulePath(home + QStringLiteral("/bin/tessary"));
        if (program.App().InitInstance()) {
            SeamScope<RecordPicker> pickerScope(g_picker);
            // Needs the folder pool that PhoneBookPath opens, hence its place after InitInstance
            // and ahead of the benchmarks.
            FillPhoneBook();
            benchmark::Initialize(&argc, argv);
            benchmark::RunSpecifiedBenchmarks();
            benchmark::Shutdown();
            result = 0;
        }
        program.App().ExitInstance();
    }
    return result;
}
