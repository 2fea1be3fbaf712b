// The client conversation against a service in this process, and against a
// service whose program it starts itself (this test program, re-run).
#include "framework/comms/DdeClient.h"
#include "framework/comms/DdePost.h"
#include "framework/comms/DdeStartDlg.h"
#include "framework/comms/DdeStartNotice.h"
#include "framework/comms/DdeWindows.h"
#include "platform/ipc/IpcClient.h"
#include "platform/ipc/IpcServer.h"
#include "platform/ipc/IpcTestSupport.h"
#include "support/RecordingMessageBoxes.h"
#include "util/AppIdentity.h"

#include <QCoreApplication>
#include <QCursor>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QProcess>
#include <QTimer>

#include <cstdio>

#include <gtest/gtest.h>

namespace {

// Names the service the child process is to offer. Serve skips itself when the variable is empty,
// so a normal run of all tests does not start a server.
constexpr const char* kChildVariable = "TESSARY_TEST_DDE_CHILD";

class DdeClientTest : public ::testing::Test {
protected:
    // The tests connect as "TESSARY" and "tessary" as well, so finding the service must not depend
    // on case.
    void SetUp() override { ASSERT_TRUE(server.Listen(QStringLiteral("Tessary"))); }

    // The order matters: the runtime directory has to exist before the server listens in it, and
    // the server holds a pointer to the service. Destruction runs the other way round, so both
    // outlast the server.
    ScopedRuntimeDir runtime;
    RecordingService service;
    IpcServer server {&service};
    RecordingMessageBoxes boxes;
};

} // namespace

TEST_F(DdeClientTest, ConversationWithARunningServer)
{
    DdeClient client;
    ASSERT_TRUE(client.Connect(QStringList(), QStringLiteral("TESSARY"), GetDdeSystemTopic(), false));
    EXPECT_TRUE(IsDdemlReady());
    EXPECT_TRUE(client.Execute(QStringLiteral("[AddContact]"), 5000));
    EXPECT_TRUE(client.Poke(QStringLiteral("Seek"), QStringLiteral("Sm"), 5000));
    // The explicit length of 8 keeps the trailing NUL in the expected string: seven characters of
    // "Seek=Sm" and the NUL. Without it the conversion would stop at the NUL.
    EXPECT_EQ(service.pokes, QStringList {QString::fromUtf8("Seek=Sm\0", 8)});   // the text and its NUL
    EXPECT_TRUE(boxes.boxes.isEmpty());
    client.Disconnect();
    EXPECT_FALSE(client.IsConnected());
    // The client counts as disconnected at once, but the service learns of it only when its events
    // are processed, hence the wait.
    EXPECT_TRUE(SpinUntil([&] { return service.terminates == 1; }));
}

TEST_F(DdeClientTest, NobodyAnsweringIsReportedWithAQuestionMarkForTheProgram)
{
    DdeClient client;
    // The empty list means there is no program to start, so the message has no name to give and
    // shows "?" in its place.
    EXPECT_FALSE(client.Connect(QStringList(), QStringLiteral("WinFax"), QStringLiteral("PbUpdate"), false));
    EXPECT_EQ(boxes.LastText(), QStringLiteral("No conversation established: \"Application \"?\" is not responding "
                                               "to Service \"WinFax\" and Topic \"PbUpdate\".\""));
}

TEST_F(DdeClientTest, FailedTransactionsAreShownAndAnsweredFalse)
{
    DdeClient client;
    ASSERT_TRUE(client.Connect(QStringList(), QStringLiteral("tessary"), QStringLiteral("system"), false));
    EXPECT_FALSE(client.Execute(QStringLiteral("nonsense"), 5000));
    EXPECT_EQ(boxes.LastText(), QStringLiteral("DDE failed: \"nonsense\"."));
    // The service now takes 400 ms against a limit of 100, which forces the timeout. The
    // conversation survives it: the poke that follows still gets its own refusal and its own
    // message.
    service.slowMs = 400;
    EXPECT_FALSE(client.Execute(QStringLiteral("[Slow]"), 100));
    EXPECT_EQ(boxes.LastText(), QStringLiteral("DDE Execute timout during: \"[Slow]\""));
    EXPECT_FALSE(client.Poke(QStringLiteral("Refuse"), QStringLiteral("x"), 5000));
    EXPECT_EQ(boxes.LastText(), QStringLiteral("DDE failed: \"Error during Poke transaction (Refuse, x).\n\"."));
    // Asynchronous: accepted as soon as it is sent.
    EXPECT_TRUE(client.Execute(QStringLiteral("nonsense"), 0));
}

TEST_F(DdeClientTest, UnconnectedClientRefusesQuietly)
{
    DdeClient client;
    EXPECT_FALSE(client.Execute(QStringLiteral("[AddContact]"), 1000));
    EXPECT_FALSE(client.Poke(QStringLiteral("Seek"), QStringLiteral("x"), 1000));
    // Without a conversation both calls just return false; a box here would be noise for callers
    // that try without checking first.
    EXPECT_TRUE(boxes.boxes.isEmpty());
}

TEST_F(DdeClientTest, ServerForcingADisconnectIsShown)
{
    DdeClient client;
    ASSERT_TRUE(client.Connect(QStringList(), QStringLiteral("tessary"), QStringLiteral("system"), false));
    // The result is not checked, because only the disconnect that follows matters here. The first
    // box is the one compared, so a later box about the command itself would do no harm.
    client.Execute(QStringLiteral("[Bye]"), 5000);
    EXPECT_TRUE(SpinUntil([&] { return !boxes.boxes.isEmpty() && boxes.boxes.first().text ==
                                        QStringLiteral("The server forced a disconnect."); }));
    EXPECT_FALSE(client.IsConnected());
}

TEST_F(DdeClientTest, ProgramThatCannotStartShowsTheRunnersMessageOnly)
{
    DdeClient client;
    EXPECT_FALSE(client.Connect(QStringList {QStringLiteral("/nonexistent/faxmng")}, QStringLiteral("WinFax"),
                                QStringLiteral("PbUpdate"), false));
    // One box exactly: when the program cannot be started, Connect gives up without adding the "No
    // conversation established" message.
    ASSERT_EQ(boxes.boxes.size(), 1);
    EXPECT_TRUE(boxes.LastText().startsWith(QStringLiteral("Unable to load /nonexistent/faxmng.")));
}

TEST_F(DdeClientTest, ServerIsStartedOnDemandAndGivenItsArgumentsUnchanged)
{
    const QString serviceName = QStringLiteral("OnDemand");
    // The child inherits the environment at its start, so the variable has to be set before
    // Connect.
    qputenv(kChildVariable, serviceName.toUtf8());
    // The argument would be cut and run by a shell; here it must arrive whole.
    QStringList program {QCoreApplication::applicationFilePath(), QStringLiteral("--gtest_filter=DdeServerChild.Serve"),
                         QStringLiteral("a b;touch /tmp/never-$USER")};
    DdeClient client;
    bool connected = client.Connect(program, serviceName, QStringLiteral("System"), true);
    // Cleared before the assertion, because a failing ASSERT leaves the test at once and the
    // variable would stay set for the tests after it.
    qunsetenv(kChildVariable);
    ASSERT_TRUE(connected) << boxes.LastText().toStdString();

    // A second, plain conversation fetches the child's argument list, while the first client stays
    // connected for the final "[Quit]".
    IpcClient probe;
    ASSERT_EQ(probe.Connect(serviceName, QStringLiteral("system"), 5000), IpcResult::Ok);
    QByteArray arguments;
    ASSERT_EQ(probe.Request(1, QStringLiteral("Arguments"), 5000, &arguments), IpcResult::Ok);
    // The child puts a newline after every argument. Finding the text between two newlines proves
    // that it arrived as one argument, with neither the semicolon nor $USER treated by a shell.
    EXPECT_TRUE(arguments.contains("\na b;touch /tmp/never-$USER\n"));
    probe.Terminate();

    DdeClient again;   // now running: not started a second time
    EXPECT_TRUE(again.Connect(program, serviceName, QStringLiteral("System"), true));
    // Ends the child's wait loop; otherwise the child would go on serving until its own limit of
    // 30 seconds.
    EXPECT_TRUE(client.Execute(QStringLiteral("[Quit]"), 5000));
}

TEST_F(DdeClientTest, StartedProgramThatEndsIsNotWaitedForAndTheNoticeCloses)
{
    // Takes the place of the real start notice, recording the program shown and counting how often
    // it is closed.
    struct RecordingNotice final : DdeStartNotice {
        bool Show(const QString& program) override { shown.append(program); return true; }
        void Close() override { ++closed; }
        QStringList shown;
        int closed = 0;
    } notice;
    // Declared after the notice, so the replacement is undone before the notice is destroyed.
    const SeamScope<DdeStartNotice> scope(notice);
    DdeClient client;
    // Expires two seconds before the client's own start timeout. If Connect waited the whole time
    // for a program that has already ended, the check below would fail.
    QDeadlineTimer quick(DdeClient::kServerStartTimeoutMs - 2000);
    EXPECT_FALSE(client.Connect(QStringList {QStringLiteral("/bin/true"), QStringLiteral("x y")},
                                QStringLiteral("NotThere"), QStringLiteral("System"), false));
    EXPECT_FALSE(quick.hasExpired());
    // The notice gets the program's path alone, while the error message names the program together
    // with its arguments, joined by a space.
    EXPECT_EQ(notice.shown, QStringList {QStringLiteral("/bin/true")});
    EXPECT_EQ(notice.closed, 1);
    EXPECT_EQ(boxes.LastText(), QStringLiteral("No conversation established: \"Application \"/bin/true x y\" is not "
                                               "responding to Service \"NotThere\" and Topic \"System\".\""));
}

TEST(DdeStartDlg, ShowsTheProgramUnderTheApplicationsTitle)
{
    DdeStartDlg dialog;
    ASSERT_TRUE(dialog.Show(QStringLiteral("/usr/bin/faxmng")));
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(dialog.windowTitle(), AppIdentity::Title());
    // The cast gives null if the item is missing or not a label, so it is asserted before the text
    // is read.
    auto* program = qobject_cast<QLabel*>(dialog.Item(kIdDdeStartProgram));
    ASSERT_NE(program, nullptr);
    EXPECT_EQ(program->text(), QStringLiteral("/usr/bin/faxmng"));
    dialog.Close();
    EXPECT_FALSE(dialog.isVisible());
}

// Run only as the child of the test above: a service that begins to listen a
// while after its start, answers its own arguments and ends on "[Quit]".
TEST(DdeServerChild, Serve)
{
    if (qEnvironmentVariableIsEmpty(kChildVariable))
        GTEST_SKIP() << "runs only as a started server";

    class ChildService final : public IpcServerHandler {
    public:
        bool AcceptInitiate(const QString&, const QString& topic) override
        {
            return topic.compare(QLatin1String("system"), Qt::CaseInsensitive) == 0;
        }
        void OnExecute(IpcConversation& c, const QString& command) override
        {
            // The acknowledgement goes out before the end is scheduled, and the 100 ms leave time
            // for it to reach the client before the server is destroyed.
            c.Acknowledge(true);
            if (command == QLatin1String("[Quit]"))
                QTimer::singleShot(100, [this] { done = true; });
        }
        void OnRequest(IpcConversation& c, std::uint16_t, const QString& item) override
        {
            if (item == QLatin1String("Arguments"))
                c.SendData(1, item, (QCoreApplication::arguments().join(u'\n') + u'\n').toUtf8());
        }
        void OnPoke(IpcConversation&, std::uint16_t, const QString&, const QByteArray&) override {}
        void OnTerminate(IpcConversation&) override {}
        bool done = false;
    } child;

    // For half a second nothing listens, so the parent's Connect succeeds only if it keeps trying
    // after the program has started.
    QEventLoop pause;
    QTimer::singleShot(500, &pause, &QEventLoop::quit);
    pause.exec();
    IpcServer server(&child);
    ASSERT_TRUE(server.Listen(qEnvironmentVariable(kChildVariable)));
    // The limit ends the child even if "[Quit]" never comes, for instance because the parent's
    // test failed earlier.
    SpinUntil([&] { return child.done; }, 30000);
}

TEST(DdeClientErrors, MessagesByCode)
{
    RecordingMessageBoxes boxes;
    struct Case { unsigned code; const char* text; };
    // The execute timeout has wording of its own, while the poke timeout gets the general "DDE
    // failed" text.
    const Case cases[] = {
        {DMLERR_DLL_NOT_INITIALIZED, "The conversation service is not initialized: \"ctx\""},
        {DMLERR_EXECACKTIMEOUT, "DDE Execute timout during: \"ctx\""},
        {DMLERR_INVALIDPARAMETER, "Invalid parameter: \"ctx\""},
        {DMLERR_NO_CONV_ESTABLISHED, "No conversation established: \"ctx\""},
        {DMLERR_POKEACKTIMEOUT, "DDE failed: \"ctx\"."},
    };
    for (const Case& c : cases) {
        ReportDdeError(c.code, QStringLiteral("ctx"));
        EXPECT_EQ(boxes.LastText(), QString::fromUtf8(c.text));
    }
    // The count is compared because LastText would still return the previous message if no box
    // were shown.
    qsizetype shown = boxes.boxes.size();
    ReportDdeError(DMLERR_NO_ERROR, QStringLiteral("ctx"));
    EXPECT_EQ(boxes.boxes.size(), shown);
}

TEST(DdePost, DataWithoutTextIsOneNul)
{
    ScopedRuntimeDir runtime;
    struct Server final : IpcServerHandler {
        bool AcceptInitiate(const QString&, const QString&) override { return true; }
        void OnExecute(IpcConversation& c, const QString&) override { PostDdeAck(c, QStringLiteral("x")); }
        void OnRequest(IpcConversation& c, std::uint16_t, const QString& item) override
        {
            // A length of 0 means the data is text and gets its NUL: "abc" is sent as 4 bytes, and
            // a null pointer as the NUL alone. A block of exactly kMaxDdeDataBlock bytes is
            // already too large.
            if (item == QLatin1String("Empty"))
                PostDdeData(c, item, nullptr, 0);
            else if (item == QLatin1String("Text"))
                PostDdeData(c, item, "abc", 0);
            else
                PostDdeData(c, item, QByteArray(kMaxDdeDataBlock, 'x'));   // one block too much
        }
        void OnPoke(IpcConversation&, std::uint16_t, const QString&, const QByteArray&) override {}
        void OnTerminate(IpcConversation&) override {}
    } handler;
    RecordingMessageBoxes boxes;
    IpcServer server(&handler);
    ASSERT_TRUE(server.Listen(QStringLiteral("tessary")));
    IpcClient client;
    ASSERT_EQ(client.Connect(QStringLiteral("tessary"), QStringLiteral("system"), 5000), IpcResult::Ok);
    QByteArray data;
    ASSERT_EQ(client.Request(1, QStringLiteral("Empty"), 5000, &data), IpcResult::Ok);
    EXPECT_EQ(data, QByteArray(1, '\0'));
    ASSERT_EQ(client.Request(1, QStringLiteral("Text"), 5000, &data), IpcResult::Ok);
    EXPECT_EQ(data, QByteArray("abc", 4));
    // The failure shows on both sides: the client gets a refusal instead of waiting for its
    // timeout, and the serving side shows the box. The execute after it proves that the
    // conversation is still usable.
    EXPECT_EQ(client.Request(1, QStringLiteral("Big"), 5000, &data), IpcResult::Refused);
    EXPECT_EQ(boxes.LastText(), QStringLiteral("Unable to allocate memory."));
    EXPECT_EQ(client.Execute(QStringLiteral("[x]"), 5000), IpcResult::Ok);
}

TEST(DdeWindows, WordProcessorNamesAreMapped)
{
    // The match ignores case and works with or without the extension. The directory is kept and
    // only the file name is replaced; names of other programs come back unchanged.
    EXPECT_EQ(MapWordProcessorName(QStringLiteral("/opt/wp/WPWIN60.EXE")), QStringLiteral("/opt/wp/WPWIN.EXE"));
    EXPECT_EQ(MapWordProcessorName(QStringLiteral("/opt/wp/wpwin61")), QStringLiteral("/opt/wp/WPWIN.EXE"));
    EXPECT_EQ(MapWordProcessorName(QStringLiteral("/usr/bin/soffice")), QStringLiteral("/usr/bin/soffice"));
    QWidget own;
    own.show();
    EXPECT_TRUE(GetWindowProgramName(own.winId(), true).isEmpty());   // this program's window
}

// On X11 only (run the tests under xvfb-run with QT_QPA_PLATFORM=xcb): a
// window of another process, shown by this test program re-run.
TEST(DdeWindows, ForeignWindowNamesItsProgram)
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        GTEST_SKIP() << "needs X11";
    QProcess child;
    // Keeps error output out of the stream that is searched for the WINDOW line.
    child.setProcessChannelMode(QProcess::SeparateChannels);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Set in a copy of the environment that only the child receives, so nothing has to be cleared
    // here afterwards.
    env.insert(QStringLiteral("TESSARY_TEST_X11_CHILD"), QStringLiteral("1"));
    child.setProcessEnvironment(env);
    child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=DdeWindowsChild.Show")});
    ASSERT_TRUE(child.waitForStarted(10000));
    QByteArray out;
    // Output can arrive in pieces and the test runner prints lines of its own first, so it is
    // collected until the marker appears.
    ASSERT_TRUE(SpinUntil([&] { out += child.readAllStandardOutput(); return out.contains("WINDOW "); }, 20000));
    // The 7 is the length of "WINDOW ". The three fields after it are the window's id and the
    // screen position of its centre, in the order the child prints them.
    qsizetype at = out.indexOf("WINDOW ") + 7;
    QList<QByteArray> fields = out.mid(at, out.indexOf('\n', at) - at).trimmed().split(' ');
    ASSERT_EQ(fields.size(), 3);
    WId window = fields[0].toULongLong();
    // Both paths are made canonical before comparing, so a symbolic link in either does not
    // matter. The child runs the same executable, hence the same expected name.
    const QString self = QFileInfo(QCoreApplication::applicationFilePath()).canonicalFilePath();
    EXPECT_EQ(QFileInfo(GetWindowProgramName(window, false)).canonicalFilePath(), self);

    QCursor::setPos(fields[1].toInt(), fields[2].toInt());
    WId under = 0;
    // The pointer move takes effect in the X server with some delay, so the lookup is repeated
    // until it finds a window or 5 seconds have passed.
    SpinUntil([&] { under = GetForeignWindowAtCursor(); return under != 0; }, 5000);
    ASSERT_NE(under, WId(0));
    EXPECT_EQ(QFileInfo(GetWindowProgramName(under, false)).canonicalFilePath(), self);
    // This line ends the child's blocking read, after which its test returns and the process
    // exits.
    child.write("quit\n");
    child.waitForFinished(10000);
}

TEST(DdeWindowsChild, Show)
{
    if (qEnvironmentVariableIsEmpty("TESSARY_TEST_X11_CHILD"))
        GTEST_SKIP() << "runs only as the child of ForeignWindowNamesItsProgram";
    QWidget window;
    window.resize(200, 100);
    window.show();
    SpinUntil([&] { return window.isVisible(); }, 2000);
    // The middle of the 200 by 100 window in screen coordinates, where the parent will put the
    // pointer.
    QPoint centre = window.mapToGlobal(QPoint(100, 50));
    std::printf("WINDOW %llu %d %d\n", static_cast<unsigned long long>(window.winId()), centre.x(), centre.y());
    // Output to a pipe is buffered in blocks. Without the flush the line would stay in this
    // process, which then blocks in the read, and the parent would run into its timeout.
    std::fflush(stdout);
    // The content does not matter: any line ends the read, and so does the end of input if the
    // parent goes away.
    char line[16];
    (void)!std::fgets(line, sizeof line, stdin);   // until the parent is done
}
