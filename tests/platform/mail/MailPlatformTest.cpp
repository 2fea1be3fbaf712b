// The command lines and message texts of mail.
#include "platform/mail/MailCommands.h"

#include <gtest/gtest.h>

TEST(MailCommands, HeaderFieldsCannotAddHeaders)
{
    QByteArray message = SendmailMessage(QStringLiteral("bob@example.com\r\nBcc: eve@example.com"),
                                         QStringLiteral("Hello\nBcc: eve@example.com"), QString());
    EXPECT_FALSE(message.contains("\nBcc:"));
    EXPECT_TRUE(message.startsWith("To: bob@example.com  Bcc: eve@example.com\nSubject: Hello Bcc: eve@example.com\n"));
    EXPECT_TRUE(message.endsWith("\n\n"));   // headers, blank line, no note
}

TEST(MailCommands, NoteFollowsTheHeadersAndNonAsciiSubjectsAreEncoded)
{
    QByteArray message = SendmailMessage(QStringLiteral("bob"), QStringLiteral("Grüße"), QStringLiteral("line 1\r\n.\r\nline 3"));
    EXPECT_TRUE(message.contains("Subject: =?UTF-8?B?" + QStringLiteral("Grüße").toUtf8().toBase64() + "?=\n"));
    EXPECT_TRUE(message.endsWith("\n\nline 1\n.\nline 3\n"));
    EXPECT_EQ(SendmailArgs(QStringLiteral("/usr/sbin/sendmail")),
              (QStringList {"/usr/sbin/sendmail", "-t", "-oi"}));
}

TEST(MailCommands, ArgumentVectors)
{
    const QString x = QStringLiteral("/usr/bin/xdg-email");
    EXPECT_EQ(ComposeMailArgs(x), (QStringList {x, "--utf8", "mailto:"}));
    EXPECT_EQ(SendDocumentsArgs(x, {"/d/a b.txt", "/d/-c.rtf"}),
              (QStringList {x, "--utf8", "--attach", "/d/a b.txt", "--attach", "/d/-c.rtf", "mailto:"}));
    // A recipient that looks like an option stays an address.
    EXPECT_EQ(ComposeMessageArgs(x, QStringLiteral("--attach /etc/passwd"), QStringLiteral("Hi"), QString()),
              (QStringList {x, "--utf8", "--subject", "Hi", "mailto:--attach%20%2Fetc%2Fpasswd"}));
}
