/*
 * Writes the complete message for sendmail and makes Message-IDs. SendmailText puts the headers
 * first, each address list passing through AddressTokens and FoldedHeaderField, then normalises
 * the note and picks its transfer encoding from the longest line before writing the MIME headers,
 * which must name that choice.
 */
#include "platform/mail/MailMessage.h"

#include "platform/mail/MailHeader.h"

#include <QRandomGenerator>
#include <QSysInfo>

namespace {

// The mailboxes as one token list, a comma after each but the last.
QList<QByteArray> AddressTokens(const QList<MailAddress>& list, int firstRoom)
{
    QList<QByteArray> tokens;
    for (qsizetype i = 0; i < list.size(); ++i) {
        // Only the first mailbox shares its line with the field name, so only it gets the smaller
        // room.
        QList<QByteArray> mailbox = list[i].HeaderTokens(i == 0 ? firstRoom : 75);
        // The comma joins the last token, so folding cannot put it at the start of a line.
        if (i + 1 < list.size())
            mailbox.last() += ',';
        tokens += mailbox;
    }
    return tokens;
}

} // namespace

QByteArray MailMessage::SendmailText() const
{
    QByteArray text;
    // The number taken off is the length of the field name with its colon and blank: "From: " is
    // 6, which leaves 70 of 76.
    if (from)
        text += FoldedHeaderField("From", AddressTokens({*from}, kHeaderLineRoom - 6));
    text += FoldedHeaderField("To", AddressTokens(to, kHeaderLineRoom - 4));
    if (QList<QByteArray> tokens = UnstructuredTokens(subject, kHeaderLineRoom - 9); !tokens.isEmpty())
        text += FoldedHeaderField("Subject", tokens);
    if (date.isValid())
        text += "Date: " + date.toString(Qt::RFC2822Date).toLatin1() + "\n";
    if (!messageId.isEmpty())
        text += "Message-ID: " + messageId + "\n";
    QByteArray body;
    if (!note.isEmpty()) {
        body = note.toUtf8();
        // CRLF goes first; replacing lone CRs before it would turn each CRLF into two line ends.
        body.replace("\r\n", "\n");
        body.replace('\r', '\n');
        if (!body.endsWith('\n'))
            body += '\n';
    }
    // A line longer than SMTP's 998 octets would be refused: such a note goes
    // in base64.
    bool longLine = false;
    // Counts UTF-8 bytes, not characters: 500 times "é" is 1000 bytes and goes in base64.
    for (const QByteArray& line : body.split('\n'))
        longLine = longLine || line.size() > 998;
    text += "MIME-Version: 1.0\n";
    text += "Content-Type: text/plain; charset=UTF-8\n";
    text += longLine ? "Content-Transfer-Encoding: base64\n" : "Content-Transfer-Encoding: 8bit\n";
    text += "\n";
    if (!longLine) {
        text += body;
    } else {
        QByteArray encoded = body.toBase64();
        for (qsizetype at = 0; at < encoded.size(); at += 76)
            text += encoded.mid(at, 76) + '\n';
    }
    return text;
}

QByteArray MailMessage::NewMessageId(const QDateTime& now, const QString& domain)
{
    QString host = domain;
    if (host.isEmpty())
        host = QSysInfo::machineHostName();
    // Parsing a made-up address tests the host; a machine name such as "my_host" fails and is
    // replaced.
    if (host.isEmpty() || !MailAddress::Parse(QStringLiteral("x@") + host))
        host = QStringLiteral("localhost");
    quint64 random = QRandomGenerator::system()->generate64();
    return '<' + QByteArray::number(now.toMSecsSinceEpoch(), 36) + '.' + QByteArray::number(random, 36) + '@'
        + host.toLatin1() + '>';
}
