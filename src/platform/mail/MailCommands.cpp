/*
 * Builds argument vectors with the program first and, for xdg-email, the mailto: URL last. Each
 * value is an argument of its own, so paths and text need no shell quoting.
 */
#include "platform/mail/MailCommands.h"

#include "platform/mail/MailHeader.h"

#include <QUrl>

QStringList ComposeMailArgs(const QString& xdgEmail)
{
    return {xdgEmail, QStringLiteral("--utf8"), QStringLiteral("mailto:")};
}

QStringList SendDocumentsArgs(const QString& xdgEmail, const QStringList& files)
{
    QStringList args {xdgEmail, QStringLiteral("--utf8")};
    for (const QString& file : files)
        args << QStringLiteral("--attach") << file;
    args << QStringLiteral("mailto:");
    return args;
}

QStringList ComposeMessageArgs(const QString& xdgEmail, const QList<MailAddress>& recipients, const QString& subject,
                               const QString& note)
{
    QStringList args {xdgEmail, QStringLiteral("--utf8")};
    // Cleaned before the test, so a subject of blanks or control characters alone is left out too.
    QString cleanSubject = CleanHeaderText(subject);
    if (!cleanSubject.isEmpty())
        args << QStringLiteral("--subject") << cleanSubject;
    if (!note.isEmpty())
        args << QStringLiteral("--body") << note;
    // A mailto: URL holds bare addresses; as one the recipient can never be
    // read as an option.
    QStringList addresses;
    for (const MailAddress& recipient : recipients)
        addresses.append(QString::fromLatin1(QUrl::toPercentEncoding(recipient.Address(), "@")));
    args << QStringLiteral("mailto:") + addresses.join(u',');
    return args;
}

QStringList SendmailArgs(const QString& sendmail)
{
    return {sendmail, QStringLiteral("-t"), QStringLiteral("-oi")};
}
