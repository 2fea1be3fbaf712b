// The mail session through a fake shell: what it would run, and that no
// failure is ever answered as done.
#include "framework/comms/MailSession.h"
#include "platform/shell/FakeShell.h"
#include "support/RecordingMessageBoxes.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

const QString kXdgEmail = QStringLiteral("/usr/bin/xdg-email");
const QString kSendmail = QStringLiteral("/usr/sbin/sendmail");

class MailSessionTest : public ::testing::Test {
protected:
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
    std::unique_ptr<FakeShell> runner;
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
    EXPECT_TRUE(runner->calls.isEmpty());
}

TEST_F(MailSessionTest, ComposeRunsTheComposerOnce)
{
    MailSession& mail = Session(true, false);
    EXPECT_EQ(mail.ComposeMail(), 0);
    EXPECT_TRUE(mail.IsActive());
    ASSERT_EQ(runner->calls.size(), 1);
    EXPECT_EQ(runner->calls[0].argv, (QStringList {kXdgEmail, "--utf8", "mailto:"}));
}

TEST_F(MailSessionTest, FailingComposerIsShown)
{
    MailSession& mail = Session(true, false);
    runner->exitCode = 4;
    EXPECT_EQ(mail.ComposeMail(), MAPI_E_FAILURE);
    EXPECT_EQ(boxes.LastText(), QStringLiteral("Mail error: Failure."));
    runner->startable = false;
    EXPECT_NE(mail.ComposeMail(), 0);
}

TEST_F(MailSessionTest, MessageGoesThroughSendmailWithoutAWindow)
{
    struct Case { QString text; bool hasNote; };
    const Case cases[] = {
        {QString(50, u'a'), false},   // subject only
        {QString(51, u'a'), true},    // subject and note
    };
    for (const Case& c : cases) {
        MailSession& mail = Session(true, true);
        EXPECT_TRUE(mail.SendMessageTo(QStringLiteral("bob@example.com"), c.text));
        ASSERT_EQ(runner->calls.size(), 1);
        EXPECT_EQ(runner->calls[0].argv, (QStringList {kSendmail, "-t", "-oi"}));
        QByteArray input = runner->calls[0].input;
        EXPECT_TRUE(input.startsWith("To: bob@example.com\nSubject: " + c.text.toLatin1() + "\n"));
        EXPECT_EQ(input.endsWith("\n\n" + c.text.toLatin1() + "\n"), c.hasNote);
    }
}

TEST_F(MailSessionTest, FailedSendIsReportedNotTakenAsDone)
{
    MailSession& mail = Session(true, true);
    runner->exitCode = 75;
    EXPECT_FALSE(mail.SendMessageTo(QStringLiteral("bob@example.com"), QStringLiteral("hi")));
    EXPECT_EQ(boxes.LastText(), QStringLiteral("Mail error: Failure."));
    EXPECT_FALSE(mail.SendMessageTo(QStringLiteral("\r\n"), QStringLiteral("hi")));
    EXPECT_EQ(boxes.LastText(), QStringLiteral("Mail error: Unknown recipient."));
}

TEST_F(MailSessionTest, WithoutSendmailTheMessageOpensAFilledComposer)
{
    MailSession& mail = Session(true, false);
    EXPECT_TRUE(mail.SendMessageTo(QStringLiteral("bob@example.com"), QStringLiteral("Call back")));
    ASSERT_EQ(runner->calls.size(), 1);
    EXPECT_EQ(runner->calls[0].argv,
              (QStringList {kXdgEmail, "--utf8", "--subject", "Call back", "mailto:bob@example.com"}));
}

TEST_F(MailSessionTest, DocumentsAreAttachedByAbsolutePath)
{
    QTemporaryDir dir;
    QString a = dir.path() + QStringLiteral("/a b.txt");
    QString b = dir.path() + QStringLiteral("/c.rtf");
    QFile(a).open(QIODevice::WriteOnly);
    QFile(b).open(QIODevice::WriteOnly);
    MailSession& mail = Session(true, false);
    EXPECT_TRUE(mail.SendDocuments(a + u';' + b, QStringLiteral("a b.txt;c.rtf")));
    ASSERT_EQ(runner->calls.size(), 1);
    EXPECT_EQ(runner->calls[0].argv, (QStringList {kXdgEmail, "--utf8", "--attach", a, "--attach", b, "mailto:"}));

    EXPECT_FALSE(mail.SendDocuments(dir.path() + QStringLiteral("/missing.txt"), QString()));
    EXPECT_EQ(boxes.LastText(), QStringLiteral("Mail error: Attachment not found."));
    EXPECT_EQ(runner->calls.size(), 1);
}

TEST(MailErrors, CodesThatShowNothing)
{
    RecordingMessageBoxes boxes;
    EXPECT_EQ(ReportMapiError(0), 0);
    EXPECT_EQ(ReportMapiError(1), 0);
    EXPECT_EQ(ReportMapiError(3), 0);
    EXPECT_EQ(ReportSmiError(131), 0);
    EXPECT_TRUE(boxes.boxes.isEmpty());
    EXPECT_EQ(ReportMapiError(99), 99);
    EXPECT_EQ(boxes.LastText(), QStringLiteral("Mail error: Unknown error."));
    EXPECT_EQ(ReportSmiError(128), 128);
    EXPECT_EQ(boxes.LastText(), QStringLiteral("Mail error: Invalid address book."));
}
