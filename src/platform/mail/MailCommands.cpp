#include "platform/mail/MailCommands.h"

#include <QUrl>

namespace {

// A header value, in RFC 2047 form when it is not plain ASCII.
QByteArray HeaderValue(const QString& text)
{
    QString clean = CleanHeaderField(text);
    bool ascii = true;
    for (QChar c : clean)
        ascii = ascii && c.unicode() < 0x80;
    if (ascii)
        return clean.toLatin1();
    return "=?UTF-8?B?" + clean.toUtf8().toBase64() + "?=";
}

} // namespace

QString CleanHeaderField(const QString& text)
{
    QString clean;
    clean.reserve(text.size());
    for (QChar c : text)
        clean += (c.unicode() < 0x20 || c.unicode() == 0x7F) ? QChar(u' ') : c;
    return clean.trimmed();
}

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

QStringList ComposeMessageArgs(const QString& xdgEmail, const QString& recipient, const QString& subject,
                               const QString& note)
{
    QStringList args {xdgEmail, QStringLiteral("--utf8"), QStringLiteral("--subject"), CleanHeaderField(subject)};
    if (!note.isEmpty())
        args << QStringLiteral("--body") << note;
    // As a mailto: address the recipient can never be read as an option.
    args << QStringLiteral("mailto:") + QString::fromLatin1(QUrl::toPercentEncoding(CleanHeaderField(recipient), "@"));
    return args;
}

QStringList SendmailArgs(const QString& sendmail)
{
    return {sendmail, QStringLiteral("-t"), QStringLiteral("-oi")};
}

QByteArray SendmailMessage(const QString& recipient, const QString& subject, const QString& note)
{
    QByteArray message;
    message += "To: " + CleanHeaderField(recipient).toUtf8() + "\n";
    message += "Subject: " + HeaderValue(subject) + "\n";
    message += "MIME-Version: 1.0\n";
    message += "Content-Type: text/plain; charset=UTF-8\n";
    message += "Content-Transfer-Encoding: 8bit\n";
    message += "\n";
    if (!note.isEmpty()) {
        QByteArray body = note.toUtf8();
        body.replace("\r\n", "\n");
        body.replace('\r', '\n');
        message += body;
        if (!body.endsWith('\n'))
            message += '\n';
    }
    return message;
}
