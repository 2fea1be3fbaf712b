#pragma once
// The command lines of mail on Linux: the desktop's mail composer through
// xdg-email, and a message sent without a window through sendmail -t (the
// message itself is MailMessage's).
#include "platform/mail/MailAddress.h"

#include <QList>
#include <QString>
#include <QStringList>

// xdg-email opening an empty compose window.
QStringList ComposeMailArgs(const QString& xdgEmail);
// xdg-email opening a compose window with the files attached (absolute paths).
QStringList SendDocumentsArgs(const QString& xdgEmail, const QStringList& files);
// xdg-email opening a compose window already addressed and filled; an empty
// subject or note is left out (xdg-email refuses an empty one).
QStringList ComposeMessageArgs(const QString& xdgEmail, const QList<MailAddress>& recipients, const QString& subject,
                               const QString& note);
// sendmail reading the recipients from the message; a line of one "." does
// not end the message.
QStringList SendmailArgs(const QString& sendmail);
