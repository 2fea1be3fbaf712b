#pragma once
// The command lines and message texts of mail on Linux: the desktop's mail
// composer through xdg-email, and a message sent without a window through
// sendmail -t, with every header field cleared of CR and LF so that no text
// from a record can add a header or a recipient.
#include <QByteArray>
#include <QString>
#include <QStringList>

// xdg-email opening an empty compose window.
QStringList ComposeMailArgs(const QString& xdgEmail);
// xdg-email opening a compose window with the files attached (absolute paths).
QStringList SendDocumentsArgs(const QString& xdgEmail, const QStringList& files);
// xdg-email opening a compose window already addressed and filled.
QStringList ComposeMessageArgs(const QString& xdgEmail, const QString& recipient, const QString& subject,
                               const QString& note);
// sendmail reading the recipients from the message; a line of one "." does
// not end the message.
QStringList SendmailArgs(const QString& sendmail);
// The message sendmail reads: To, Subject and the MIME lines, a blank line,
// the note (none when empty).
QByteArray SendmailMessage(const QString& recipient, const QString& subject, const QString& note);

// The text with CR and LF (and other control characters) blanked out.
QString CleanHeaderField(const QString& text);
