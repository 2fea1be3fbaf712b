#pragma once
// A short message for sendmail -t: the recipients, the sender when the
// settings name one, the subject and note, the date and a Message-ID, all
// written by us rather than left to the mail transfer program. Every header
// is built from parsed addresses and encoded text, so no text of a record
// can add a header or a recipient; empty fields are left out. A note with a
// line longer than SMTP allows goes in base64.
#include "platform/mail/MailAddress.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

struct MailMessage {
    QList<MailAddress> to;
    std::optional<MailAddress> from;
    QString subject;
    QString note;
    QDateTime date;
    QByteArray messageId;   // with its angle brackets

    // The message as sendmail reads it: the headers, a blank line, the note.
    QByteArray SendmailText() const;

    // A new, unique Message-ID for the domain (the sender's, else this host's).
    static QByteArray NewMessageId(const QDateTime& now, const QString& domain);
};
