// The mail session through a fake shell: what it would run, and that no
// failure is ever answered as done; then one message through msmtp to an
// SMTP server of the test's own.
#include "framework/comms/MailSession.h"
#include "platform/shell/FakeShell.h"
#include "support/FakeClock.h"
#include "support/FakeProfile.h"
#include "support/RecordingMessageBoxes.h"
#include "util/Profile.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTimeZone>

#include <gtest/gtest.h>

namespace {

// Drives the mail session with a fake shell that records each program it is asked to run. A test
// picks with Session which programs are to be found, calls the session, then compares the exact
// arguments, the text fed to the program, the returned code and the last message box. The closing
// test uses no fake shell: it sends through an installed msmtp to SmtpReceiver, which answers from
// this same thread, so the event loop has to turn while the mail is on its way.
const QString kXdgEmail = QStringLiteral("/usr/bin/xdg-email");
const QString kSendmail = QStringLiteral("/usr/sbin/sendmail");

class MailSessionTest : public ::testing::Test {
protected:
    // Each call starts over with a new fake and a new session, so a loop may call it once per case
    // and find an empty call list each time. The returned reference is good until the next call.
    MailSession& Session(bool xdgEmail, bool sendmail)
    {
        runner.reset();   // one fake at a time: scopes end in the order they began
        runner = std::make_unique<FakeShell>();
        if (xdgEmail)
            runner->installed.insert(QStringLiteral("xdg-email"), kXdgEmail);
        if (sendmail)
            runner->installed.insert(QStringLiteral("sendmail"), kSendmail);
        session = std::make_unique<MailSession>();
        return *session;
    }

    RecordingMessageBoxes boxes;
    FakeProfile profile;
    std::unique_ptr<FakeShell> runner;
    // Declared after the fake, so it is destroyed first and the session never outlives the shell
    // it was made with.
    std::unique_ptr<MailSession> session;
};

} // namespace

TEST_F(MailSessionTest, NoMailProgramIsReportedAndNotDone)
{
    MailSession& mail = Session(false, false);
    EXPECT_EQ(mail.ComposeMail(), MAPI_E_LOGIN_FAILURE);   // never 0, "done"
    EXPECT_EQ(boxes.LastText(), QStringLiteral("There is no E-Mail present."));
    EXPECT_FALSE(mail.SendMessageTo(QStringLiteral("bob"), QStringLiteral("hi")));
    EXPECT_FALSE(mail.IsActive());
    // Both requests gave up before anything was started.
    EXPECT_TRUE(runner->calls.isEmpty());
}

TEST_F(MailSessionTest, ComposeRunsTheComposerOnce)
{
    MailSession& mail = Session(true, false);
    EXPECT_EQ(mail.ComposeMail(), 0);
    EXPECT_TRUE(mail.IsActive());
    ASSERT_EQ(runner->calls.size(), 1);
    // With no recipient the address is a bare "mailto:", which still has to be there as the last
    // argument.
    EXPECT_EQ(runner->calls[0].argv, (QStringList {kXdgEmail, "--utf8", "mailto:"}));
}

TEST_F(MailSessionTest, FailingComposerIsShown)
{
    MailSession& mail = Session(true, false);
    runner->exitCode = 4;
    EXPECT_EQ(mail.ComposeMail(), MAPI_E_FAILURE);
    EXPECT_EQ(boxes.LastText(), QStringLiteral("Mail error: Failure."));
    // The exit code is still 4 here; this adds a program that cannot be started at all. The exact
    // code is left open, it just may not read as success.
    runner->startable = false;
    EXPECT_NE(mail.ComposeMail(), 0);
}

TEST_F(MailSessionTest, MessageGoesThroughSendmailWithoutAWindow)
{
    struct Case { QString text; bool hasNote; };
    // The two lengths sit on either side of the limit: 50 characters fit in the subject alone, 51
    // bring the same text again as the body.
    const Case cases[] = {
        {QString(50, u'a'), false},   // subject only
        {QString(51, u'a'), true},    // subject and note
    };
    for (const Case& c : cases) {
        // Both programs are present, so this also shows that sendmail is preferred to the
        // composer.
        MailSession& mail = Session(true, true);
        EXPECT_TRUE(mail.SendMessageTo(QStringLiteral("bob@example.com"), c.text));
        ASSERT_EQ(runner->calls.size(), 1);
        // With -t sendmail takes the recipients from the To line of the input, so no address
        // appears among the arguments; -oi keeps a line with a single dot from ending the message.
        EXPECT_EQ(runner->calls[0].argv, (QStringList {kSendmail, "-t", "-oi"}));
        QByteArray input = runner->calls[0].input;
        EXPECT_TRUE(input.startsWith("To: bob@example.com\nSubject: " + c.text.toLatin1() + "\n"));
        // Compared with hasNote in both directions: 51 characters must end in a blank line and the
        // text, and 50 must not.
        EXPECT_EQ(input.endsWith("\n\n" + c.text.toLatin1() + "\n"), c.hasNote);
    }
}

TEST_F(MailSessionTest, FailedSendIsReportedNotTakenAsDone)
{
    MailSession& mail = Session(true, true);
    runner->exitCode = 75;
    EXPECT_FALSE(mail.SendMessageTo(QStringLiteral("bob@example.com"), QStringLiteral("hi")));
    EXPECT_EQ(boxes.LastText(), QStringLiteral("Mail error: Failure."));
    // A recipient made of nothing but a line break gets its own text although the exit code is
    // still 75, so a bad address can be told from a failed program.
    EXPECT_FALSE(mail.SendMessageTo(QStringLiteral("\r\n"), QStringLiteral("hi")));
    EXPECT_EQ(boxes.LastText(), QStringLiteral("Mail error: Unknown recipient."));
}

TEST_F(MailSessionTest, WithoutSendmailTheMessageOpensAFilledComposer)
{
    MailSession& mail = Session(true, false);
    EXPECT_TRUE(mail.SendMessageTo(QStringLiteral("bob@example.com"), QStringLiteral("Call back")));
    ASSERT_EQ(runner->calls.size(), 1);
    // The text with its blank is one list element and reaches the composer as one argument, with
    // no quoting.
    EXPECT_EQ(runner->calls[0].argv,
              (QStringList {kXdgEmail, "--utf8", "--subject", "Call back", "mailto:bob@example.com"}));
}

TEST_F(MailSessionTest, DocumentsAreAttachedByAbsolutePath)
{
    QTemporaryDir dir;
    // The blank in the name shows that a path is not split into two arguments.
    QString a = dir.path() + QStringLiteral("/a b.txt");
    QString b = dir.path() + QStringLiteral("/c.rtf");
    // Opening for writing creates the empty file, and the temporary QFile closes it again at the
    // end of the statement. The files must exist, because a missing attachment is refused.
    QFile(a).open(QIODevice::WriteOnly);
    QFile(b).open(QIODevice::WriteOnly);
    MailSession& mail = Session(true, false);
    // The paths come in one string parted by semicolons, and each becomes an --attach pair in the
    // same order.
    EXPECT_TRUE(mail.SendDocuments(a + u';' + b, QStringLiteral("a b.txt;c.rtf")));
    ASSERT_EQ(runner->calls.size(), 1);
    EXPECT_EQ(runner->calls[0].argv, (QStringList {kXdgEmail, "--utf8", "--attach", a, "--attach", b, "mailto:"}));

    EXPECT_FALSE(mail.SendDocuments(dir.path() + QStringLiteral("/missing.txt"), QString()));
    EXPECT_EQ(boxes.LastText(), QStringLiteral("Mail error: Attachment not found."));
    // Still the one call from above: the missing file was noticed before the composer was run.
    EXPECT_EQ(runner->calls.size(), 1);
}

TEST(MailErrors, CodesThatShowNothing)
{
    RecordingMessageBoxes boxes;
    // These codes come back as 0 and open no box; the box count is checked after all four.
    EXPECT_EQ(ReportMapiError(0), 0);
    EXPECT_EQ(ReportMapiError(1), 0);
    EXPECT_EQ(ReportMapiError(3), 0);
    EXPECT_EQ(ReportSmiError(131), 0);
    EXPECT_TRUE(boxes.boxes.isEmpty());
    // An unknown code is shown with a general text and handed back unchanged, so the caller still
    // sees a failure.
    EXPECT_EQ(ReportMapiError(99), 99);
    EXPECT_EQ(boxes.LastText(), QStringLiteral("Mail error: Unknown error."));
    EXPECT_EQ(ReportSmiError(128), 128);
    EXPECT_EQ(boxes.LastText(), QStringLiteral("Mail error: Invalid address book."));
}

TEST_F(MailSessionTest, RecipientsThatAreNotAddressesAreRefusedOnBothRoads)
{
    // Each entry would do harm in its own way if passed on: a line break that adds a Bcc header, a
    // group that hides an address, a name with no address at all, and a text that the composer
    // could read as an option.
    const QString refused[] = {
        QStringLiteral("bob@example.org\r\nBcc: victim@example.org"),
        QStringLiteral("undisclosed: victim@example.org;"),
        QStringLiteral("Bob Smith"),
        QStringLiteral("--attach /etc/passwd"),
    };
    // True takes the road through sendmail, false the one through the composer; both must refuse
    // before running anything.
    for (bool sendmail : {true, false}) {
        for (const QString& recipient : refused) {
            SCOPED_TRACE(recipient.toStdString());
            MailSession& mail = Session(true, sendmail);
            EXPECT_FALSE(mail.SendMessageTo(recipient, QStringLiteral("Call back")));
            EXPECT_EQ(boxes.LastText(), QStringLiteral("Mail error: Unknown recipient."));
            EXPECT_TRUE(runner->calls.isEmpty());
        }
    }
}

TEST_F(MailSessionTest, MessageCarriesSenderDateAndMessageId)
{
    // The fixed clock makes the Date line predictable, so it can be compared in full.
    FakeClock clock(QDateTime(QDate(2024, 3, 15), QTime(10, 30), Qt::UTC));
    WriteWinIniString(QStringLiteral("MAIL"), QStringLiteral("From"), QStringLiteral("ann@example.org"));
    // The comma in the name would split the From line into two addresses, so the name has to come
    // out in quotes.
    WriteIniString(QStringLiteral("User Information"), QStringLiteral("UserName"), QStringLiteral("Lee, Ann"));
    MailSession& mail = Session(true, true);
    // The comma is unquoted here too, yet this must count as one recipient and not as "Doe" and
    // "Jane".
    EXPECT_TRUE(mail.SendMessageTo(QStringLiteral("Doe, Jane <jane@example.org>"), QStringLiteral("Call back")));
    ASSERT_EQ(runner->calls.size(), 1);
    QByteArray input = runner->calls[0].input;
    // The comparison stops after the opening bracket of the Message-ID, as the part that follows
    // is not fixed by the test.
    EXPECT_TRUE(input.startsWith("From: \"Lee, Ann\" <ann@example.org>\nTo: \"Doe, Jane\" <jane@example.org>\n"
                                 "Subject: Call back\nDate: 15 Mar 2024 10:30:00 +0000\nMessage-ID: <"))
        << input.constData();
    // The ID ends in the domain of the sender's address, here example.org.
    EXPECT_TRUE(input.contains("@example.org>\nMIME-Version: 1.0\n"));
}

TEST_F(MailSessionTest, SendmailProgramIsASetting)
{
    WriteWinIniString(QStringLiteral("MAIL"), QStringLiteral("Sendmail"), QStringLiteral("/opt/mail/bin/msmtp"));
    // No plain sendmail is installed, so the message can avoid the composer only by way of the
    // setting.
    MailSession& mail = Session(true, false);
    // The fake looks programs up by the name asked for, and here that name is the full path from
    // the setting.
    runner->installed.insert(QStringLiteral("/opt/mail/bin/msmtp"), QStringLiteral("/opt/mail/bin/msmtp"));
    EXPECT_TRUE(mail.SendMessageTo(QStringLiteral("bob@example.org"), QStringLiteral("hi")));
    ASSERT_EQ(runner->calls.size(), 1);
    EXPECT_EQ(runner->calls[0].argv, (QStringList {"/opt/mail/bin/msmtp", "-t", "-oi"}));
}

TEST_F(MailSessionTest, EmptyTextLeavesTheSubjectOut)
{
    MailSession& mail = Session(true, false);
    EXPECT_TRUE(mail.SendMessageTo(QStringLiteral("bob@example.org"), QString()));
    ASSERT_EQ(runner->calls.size(), 1);
    // No --subject at all, rather than one with an empty value after it.
    EXPECT_EQ(runner->calls[0].argv, (QStringList {kXdgEmail, "--utf8", "mailto:bob@example.org"}));
}

namespace {

// Just enough of an SMTP server on 127.0.0.1 to take one message: it keeps
// the recipients and the DATA as they arrived.
class SmtpReceiver : public QObject {
public:
    SmtpReceiver()
    {
        // No port is given, so the system picks a free one; the test reads it back for the msmtp
        // configuration.
        server.listen(QHostAddress::LocalHost);
        connect(&server, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket* socket = server.nextPendingConnection()) {
                // The socket would otherwise belong to the server; as a child of the receiver it
                // is deleted with it.
                socket->setParent(this);
                // In SMTP the server speaks first, and the client waits for this greeting.
                socket->write("220 localhost ESMTP\r\n");
                connect(socket, &QTcpSocket::readyRead, this, [this, socket] { Read(socket); });
            }
        });
    }

    QTcpServer server;
    QList<QByteArray> recipients;
    QByteArray data;
    // Set at QUIT, which the client sends after its message, so recipients and data are complete
    // by then.
    bool done = false;

private:
    // Takes whole lines only; half a line stays in the socket until more arrives. Inside DATA a
    // line is content, otherwise it is a command.
    void Read(QTcpSocket* socket)
    {
        while (socket->canReadLine()) {
            QByteArray line = socket->readLine();
            if (inData) {
                if (line == ".\r\n") {
                    inData = false;
                    socket->write("250 OK\r\n");
                } else {
                    // The sender doubles a dot at the start of a line so that it is not taken for
                    // the end, and here one is removed again: "..x" is kept as ".x".
                    data += line.startsWith('.') ? line.mid(1) : line;
                }
                continue;
            }
            QByteArray verb = line.left(4).toUpper();
            if (verb == "EHLO")
                socket->write("250-localhost\r\n250 8BITMIME\r\n");
            else if (verb == "RCPT")
                recipients.append(line.trimmed().mid(8)), socket->write("250 OK\r\n");
            else if (verb == "DATA")
                inData = true, socket->write("354 Go ahead\r\n");
            else if (verb == "QUIT")
                done = true, socket->write("221 Bye\r\n"), socket->disconnectFromHost();
            else
                socket->write("250 OK\r\n");
        }
    }

    // Outlives a single Read, since the content may arrive in several pieces.
    bool inData = false;
};

// Sets an environment variable for the scope's life.
class EnvironmentScope {
public:
    // The old value is fetched in the initialiser list, before the body overwrites it. m_had is
    // needed because qgetenv answers an empty array both for an unset variable and for an empty
    // one.
    EnvironmentScope(const char* name, const QByteArray& value)
        : m_name(name), m_had(qEnvironmentVariableIsSet(name)), m_old(qgetenv(name))
    {
        qputenv(name, value);
    }
    ~EnvironmentScope() { m_had ? qputenv(m_name, m_old) : qunsetenv(m_name); }
    // A copy would restore the variable a second time, and too early.
    EnvironmentScope(const EnvironmentScope&) = delete;
    EnvironmentScope& operator=(const EnvironmentScope&) = delete;

private:
    // Just the pointer is kept, so the name must live as long as the scope; string literals do.
    const char* m_name;
    bool m_had;
    QByteArray m_old;
};

} // namespace

// The whole road: our message through msmtp as sendmail to an SMTP server,
// byte for byte.
TEST(MailDelivery, MessageReachesAnSmtpServerThroughMsmtp)
{
    const QString msmtp = TheShell().FindProgram(QStringLiteral("msmtp"));
    if (msmtp.isEmpty())
        GTEST_SKIP() << "msmtp is not installed (Debian package msmtp-mta)";
    RecordingMessageBoxes boxes;
    FakeProfile profile;
    FakeClock clock(QDateTime(QDate(2024, 3, 15), QTime(10, 30), Qt::UTC));
    SmtpReceiver receiver;
    ASSERT_TRUE(receiver.server.isListening());

    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    QFile config(home.path() + QStringLiteral("/.msmtprc"));
    ASSERT_TRUE(config.open(QIODevice::WriteOnly));
    // The envelope sender differs from the From header on purpose of telling them apart in the
    // configuration; the port is the one the system gave the receiver.
    config.write("account default\nhost 127.0.0.1\nport " + QByteArray::number(receiver.server.serverPort())
                 + "\nfrom envelope@example.org\nauth off\ntls off\n");
    // Closing writes the buffered text out before msmtp reads the file.
    config.close();
    // Owner only, as msmtp may refuse a configuration file that others can read.
    config.setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    // Both variables point to the temporary directory, so msmtp finds this configuration and not
    // that of the user running the tests. They must be set before the program is started.
    EnvironmentScope homeScope("HOME", home.path().toUtf8());
    EnvironmentScope configScope("XDG_CONFIG_HOME", home.path().toUtf8());

    WriteWinIniString(QStringLiteral("MAIL"), QStringLiteral("Sendmail"), msmtp);
    WriteWinIniString(QStringLiteral("MAIL"), QStringLiteral("From"), QStringLiteral("Ann Lee <ann@example.org>"));
    MailSession mail;
    // Longer than 50 characters, so it is sent as subject and body. The 40 added characters take
    // three bytes each in UTF-8, 120 in all, which makes the encoded subject long.
    const QString text = QStringLiteral("Rückruf bei Frau Łukasiewicz wegen des Angebots, bitte vor Freitag")
        + QString(40, QChar(0x4E2D));
    ASSERT_TRUE(mail.SendMessageTo(QStringLiteral("\"Doe, Jane\" <jane@example.org>, bob@example.org"), text))
        << boxes.LastText().toStdString();

    // msmtp has ended, so the server has all; a few event turns let the
    // last bytes in.
    QElapsedTimer waited;
    waited.start();
    while (!receiver.done && waited.elapsed() < 10000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 100);
    ASSERT_TRUE(receiver.done);
    // The envelope has bare addresses in brackets; the names stay behind in the To header.
    EXPECT_EQ(receiver.recipients, (QList<QByteArray> {"<jane@example.org>", "<bob@example.org>"}));

    QByteArray received = receiver.data;
    // SMTP ends lines with CR and LF; the expected texts below use LF alone.
    received.replace("\r\n", "\n");
    ASSERT_TRUE(received.startsWith("From: \"Ann Lee\" <ann@example.org>\nTo: \"Doe, Jane\" <jane@example.org>,"
                                    " bob@example.org\nSubject: =?UTF-8?B?"))
        << received.constData();
    EXPECT_TRUE(received.contains("\nDate: 15 Mar 2024 10:30:00 +0000\nMessage-ID: <"));
    EXPECT_TRUE(received.endsWith("\nMIME-Version: 1.0\nContent-Type: text/plain; charset=UTF-8\n"
                                  "Content-Transfer-Encoding: 8bit\n\n" + text.toUtf8() + "\n"));
    // 998 bytes is the most that the mail standard allows in a line, not counting its line end.
    for (const QByteArray& line : received.split('\n'))
        EXPECT_LE(line.size(), 998);
}
