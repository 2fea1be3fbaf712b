// The command lines and message texts of mail, and the address parser.
#include "platform/mail/MailAddress.h"
#include "platform/mail/MailCommands.h"
#include "platform/mail/MailHeader.h"
#include "platform/mail/MailMessage.h"

#include <QRegularExpression>
#include <QTimeZone>

#include <gtest/gtest.h>

namespace {

// Decodes a header value of encoded-words and plain words, unfolding it.
QString DecodeHeader(QByteArray value)
{
    // A fold is a line break in front of a blank, and that blank belongs to the value, so one
    // blank stays.
    value.replace("\n ", " ");
    QString text;
    // Bytes of neighbouring encoded-words are joined before they are decoded. A character cut
    // between two words would thus still come out right here, which is why the subject test also
    // decodes each word alone.
    QByteArray pending;
    bool lastWasEncoded = false;
    for (const QByteArray& token : value.split(' ')) {
        if (token.startsWith("=?UTF-8?B?") && token.endsWith("?=")) {
            // Blanks between encoded-words go; one before the first after plain text stays.
            if (pending.isEmpty() && !lastWasEncoded && !text.isEmpty())
                text += u' ';
            // The opening takes 10 characters and the close 2. "=?UTF-8?B?SGk=?=" has 16, so
            // mid(10, 4) takes "SGk=", which is "Hi".
            pending += QByteArray::fromBase64(token.mid(10, token.size() - 12));
            lastWasEncoded = true;
            continue;
        }
        if (!pending.isEmpty()) {
            text += QString::fromUtf8(pending);
            pending.clear();
        }
        // Puts back the blank that split() removed, except before the very first token. Double
        // blanks survive too, since the empty token between them adds its own.
        if (!text.isEmpty() || lastWasEncoded)
            text += u' ';
        text += QString::fromLatin1(token);
        lastWasEncoded = false;
    }
    // A value that ends in encoded-words still has their bytes waiting here.
    return text + QString::fromUtf8(pending);
}

QByteArray Header(const QByteArray& message, const QByteArray& name)
{
    // Keeps the first of the two line breaks, so the last header also ends in one and the search
    // for its end succeeds. Without a blank line indexOf gives -1, the head is empty and so is the
    // result.
    QByteArray head = message.left(message.indexOf("\n\n") + 1);
    // The name counts only at the start of a line: at the very top, or right after a line break,
    // which is then stepped over.
    qsizetype at = head.startsWith(name + ": ") ? 0 : head.indexOf("\n" + name + ": ");
    if (at < 0)
        return {};
    if (at > 0)
        ++at;
    // Moves from line break to line break while the next line begins with a blank. In "To: a\n
    // b\nX: c\n" the first stop is 5, but a blank follows, so it goes on to 8, where X ends the
    // search. The value is "a\n b", fold included, as the line length checks need it.
    qsizetype end = at;
    do
        end = head.indexOf('\n', end + 1);
    while (end + 1 < head.size() && head[end + 1] == ' ');
    return head.mid(at + name.size() + 2, end - at - name.size() - 2);
}

MailMessage Message(const QString& to, const QString& subject, const QString& note = QString())
{
    MailMessage message;
    // The recipients must parse, or value() throws; the subject and note go in unchecked. Sender,
    // date and message id are left for the test to set.
    message.to = MailAddress::ParseList(to).value();
    message.subject = subject;
    message.note = note;
    return message;
}

} // namespace

TEST(MailAddress, ParsesMailboxesAndRefusesEverythingElse)
{
    struct Case { const char* text; std::vector<std::pair<QString, QString>> mailboxes; };   // none: refused
    const Case cases[] = {
        {"bob@example.org", {{"", "bob@example.org"}}},
        {"  Bob Smith <bob@example.org> ", {{"Bob Smith", "bob@example.org"}}},
        {"\"Doe, Jane\" <jane@example.org>", {{"Doe, Jane", "jane@example.org"}}},
        {"Doe, Jane <jane@example.org>", {{"Doe, Jane", "jane@example.org"}}},   // as people type it
        {"a@example.org, B <b@example.org>; c@example.org",
         {{"", "a@example.org"}, {"B", "b@example.org"}, {"", "c@example.org"}}},
        {"J. R. \"Bob\" Dobbs <bob@example.org>", {{"J. R. Bob Dobbs", "bob@example.org"}}},
        {"bob@example.org (Bob)", {{"", "bob@example.org"}}},
        {"\"john doe\"@example.org", {{"", "\"john doe\"@example.org"}}},
        {"Jürgen <j@bücher.example>", {{"Jürgen", "j@xn--bcher-kva.example"}}},
        {"x@[192.0.2.1]", {{"", "x@[192.0.2.1]"}}},
        {"bob@example.org\r\nBcc: victim@example.org", {}},
        {"bob@example.org\nBcc: victim@example.org", {}},
        {"undisclosed: victim@example.org;", {}},   // a group
        {"bob", {}},
        {"", {}},
        {" , ", {}},
        {"bob@", {}},
        {"@example.org", {}},
        {"bob..x@example.org", {}},
        {"bob@exa mple.org", {}},
        {"bob@example.org>", {}},
        {"<bob@example.org", {}},
        {"Bob <bob@example.org> x@y.org", {}},
        {"Bob <bob@example.org>\r\nBcc: <victim@example.org>", {}},
        {"--attach /etc/passwd", {}},
        {"bob@exam_ple.org", {}},
        {"(open comment bob@example.org", {}},
        {"\"Doe\nBcc: x@y.org\" <jane@example.org>", {}},
        {"jürgen@example.org", {}},
        // DEL is refused in the quoted local part as in the domain and the name.
        {"\"bo\x7F\"@example.org", {}},
        {"\"bo\\\x7F\"@example.org", {}},
        {"bob@exa\x7Fmple.org", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        std::optional<QList<MailAddress>> list = MailAddress::ParseList(QString::fromUtf8(c.text));
        if (c.mailboxes.empty()) {
            EXPECT_FALSE(list.has_value());
            continue;
        }
        ASSERT_TRUE(list.has_value());
        // Has to stop the test on a mismatch, since the loop below indexes both lists by the same
        // number.
        ASSERT_EQ(list->size(), qsizetype(c.mailboxes.size()));
        for (qsizetype i = 0; i < list->size(); ++i) {
            EXPECT_EQ((*list)[i].Name(), c.mailboxes[size_t(i)].first);
            EXPECT_EQ((*list)[i].Address(), c.mailboxes[size_t(i)].second);
        }
    }
}

TEST(MailMessage, ToIsBuiltFromParsedAddresses)
{
    QByteArray text = Message(QStringLiteral("\"Doe, Jane\" <jane@example.org>, Bob \"the\\\\builder\" <b@example.org>"),
                              QStringLiteral("Hi"))
                          .SendmailText();
    // The typed pair of backslashes is parsed to a single one and doubled again on output. The
    // name, quoted only in part when typed, is now quoted as a whole.
    EXPECT_EQ(Header(text, "To"), "\"Doe, Jane\" <jane@example.org>, \"Bob the\\\\builder\" <b@example.org>");

    // A name that is not ASCII goes as encoded-words and comes back whole.
    QString name = QStringLiteral("Zoë Åström-Łukasiewicz 山田太郎 ") + QString(20, u'ß');
    // The name is 80 bytes in UTF-8 and 108 characters in Base64, more than one encoded-word of 75
    // can carry, so it has to be split.
    text = Message(name + QStringLiteral(" <zoe@example.org>"), QStringLiteral("Hi")).SendmailText();
    QByteArray to = Header(text, "To");
    EXPECT_TRUE(to.endsWith(" <zoe@example.org>"));
    EXPECT_EQ(DecodeHeader(to.left(to.lastIndexOf('<')).trimmed()), name.trimmed());
    // The field name goes back in front because it takes up room on the first line.
    for (const QByteArray& line : ("To: " + to).split('\n'))
        EXPECT_LE(line.size(), kHeaderLineRoom) << line.constData();
}

TEST(MailMessage, LongSubjectsAreSplitIntoShortEncodedWords)
{
    // An encoded-word of 75 characters leaves 63 for Base64, in whole groups 60, which is 45
    // bytes. A blind cut at 45 falls between characters for three-byte CJK, but in the second case
    // it comes 5 bytes after the 40 letters, in the middle of the third é, and in the third case
    // inside the twelfth emoji.
    const QString cases[] = {
        QString(250, QChar(0x4E2D)),                               // a reminder's limit in CJK
        QString(40, u'a') + QString(60, QChar(0x00E9)),           // two-byte characters
        QString::fromUcs4(U"\U0001F600").repeated(70),             // surrogate pairs
        QStringLiteral("Grüße an alle, bis morgen um acht Uhr im großen Saal neben der Kantine"),
    };
    for (const QString& subject : cases) {
        SCOPED_TRACE(subject.toStdString());
        QByteArray text = Message(QStringLiteral("bob@example.org"), subject).SendmailText();
        QByteArray value = Header(text, "Subject");
        EXPECT_EQ(DecodeHeader(value), subject);
        for (const QByteArray& line : ("Subject: " + value).split('\n'))
            EXPECT_LE(line.size(), kHeaderLineRoom) << line.constData();
        // simplified() turns the folds into single blanks, so each piece is one encoded-word;
        // these subjects must be encoded from end to end.
        for (const QByteArray& word : value.simplified().split(' ')) {
            EXPECT_LE(word.size(), 75);
            // Every word decodes on its own: no character is split.
            QByteArray bytes = QByteArray::fromBase64(word.mid(10, word.size() - 12));
            // fromUtf8 replaces a broken sequence with U+FFFD, so the bytes come back unchanged
            // only if no character was cut.
            EXPECT_EQ(QString::fromUtf8(bytes).toUtf8(), bytes);
        }
    }
}

TEST(MailMessage, AnAsciiWordTooLongForAnSmtpLineGoesAsEncodedWords)
{
    // 989 characters still fit behind "Subject: " in 998 octets; 990 do not.
    struct Case { QString subject; bool bEncoded; };
    // A later word can move to a folded line, where only the leading blank counts: 1 + 996 is 997
    // and fits, 1 + 998 is 999 and does not. The first word has to share its line with the 9
    // octets of "Subject: ".
    const Case cases[] = {
        {QString(989, u'x'), false},
        {QString(990, u'x'), true},
        {QStringLiteral("Call ") + QString(2000, u'y') + QStringLiteral(" today"), true},
        {QStringLiteral("Call ") + QString(996, u'y'), false},   // on a line of its own
        {QStringLiteral("Call ") + QString(998, u'y'), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.subject.size());
        QByteArray text = Message(QStringLiteral("bob@example.org"), c.subject).SendmailText();
        QByteArray value = Header(text, "Subject");
        EXPECT_EQ(value.contains("=?UTF-8?B?"), c.bEncoded);
        EXPECT_EQ(DecodeHeader(value), c.subject);
        for (const QByteArray& line : text.split('\n'))
            EXPECT_LE(line.size(), 998);
        if (c.bEncoded) {
            // Plain words may stand beside the encoded ones, and the limit of 75 holds only for
            // the latter.
            for (const QByteArray& word : value.simplified().split(' ')) {
                if (word.startsWith("=?")) {
                    EXPECT_LE(word.size(), 75);
                }
            }
        }
    }
}

TEST(MailMessage, HeadersCannotBeAddedAndEmptyFieldsAreLeftOut)
{
    QByteArray text = Message(QStringLiteral("bob@example.org"), QStringLiteral("Hello\r\nBcc: eve@example.org")).SendmailText();
    EXPECT_FALSE(text.contains("\nBcc:"));
    // The carriage return and the line feed each become a blank, hence two of them. The rest of
    // the typed text stays part of the subject.
    EXPECT_EQ(Header(text, "Subject"), "Hello  Bcc: eve@example.org");

    text = Message(QStringLiteral("bob@example.org"), QString()).SendmailText();
    EXPECT_FALSE(text.contains("Subject:"));
    EXPECT_TRUE(text.endsWith("\n\n"));   // headers, blank line, no note
    // Plain text that reads as an encoded-word is encoded so that it stays as typed.
    text = Message(QStringLiteral("bob@example.org"), QStringLiteral("=?UTF-8?B?SGk=?=")).SendmailText();
    // Sent as typed, this subject would decode to "Hi", so getting the same text back shows that
    // it was encoded once more.
    EXPECT_EQ(DecodeHeader(Header(text, "Subject")), QStringLiteral("=?UTF-8?B?SGk=?="));
}

TEST(MailMessage, CarriesFromDateAndMessageId)
{
    MailMessage message = Message(QStringLiteral("bob@example.org"), QStringLiteral("Grüße"),
                                  QStringLiteral("line 1\r\n.\r\nline 3"));
    message.from = MailAddress(QStringLiteral("Ann Lee"), QStringLiteral("ann@example.org"));
    // An offset of 3600 seconds is the +0100 expected below. The date has an English month name,
    // so it must not follow the user's locale.
    message.date = QDateTime(QDate(2024, 3, 5), QTime(10, 30), QTimeZone(3600));
    message.messageId = MailMessage::NewMessageId(message.date, message.from->Domain());
    QByteArray text = message.SendmailText();
    EXPECT_TRUE(text.startsWith("From: \"Ann Lee\" <ann@example.org>\nTo: bob@example.org\nSubject: =?UTF-8?B?"
                                + QStringLiteral("Grüße").toUtf8().toBase64() + "?=\n"));
    EXPECT_EQ(Header(text, "Date"), "05 Mar 2024 10:30:00 +0100");
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^<[0-9a-z]+\\.[0-9a-z]+@example\\.org>$"))
                    .match(QString::fromLatin1(Header(text, "Message-ID"))).hasMatch());
    // Same date and no domain, yet the ids must differ, so they need a part that comes from
    // neither.
    EXPECT_NE(MailMessage::NewMessageId(message.date, QString()), MailMessage::NewMessageId(message.date, QString()));
    // CRLF becomes LF, the lone dot stays as it is, and a final line break is added.
    EXPECT_TRUE(text.endsWith("\n\nline 1\n.\nline 3\n"));
    // With -t sendmail takes the recipients from the headers, so none are passed here. With -oi a
    // line holding a single dot does not end the input, which the note above depends on.
    EXPECT_EQ(SendmailArgs(QStringLiteral("/usr/sbin/sendmail")),
              (QStringList {"/usr/sbin/sendmail", "-t", "-oi"}));
}

TEST(MailCommands, ArgumentVectors)
{
    const QString x = QStringLiteral("/usr/bin/xdg-email");
    EXPECT_EQ(ComposeMailArgs(x), (QStringList {x, "--utf8", "mailto:"}));
    // Each argument is a list element of its own, so the blank in the path needs no quoting. Every
    // file gets its own --attach, and the mailto: without recipients comes last.
    EXPECT_EQ(SendDocumentsArgs(x, {"/d/a b.txt", "/d/-c.rtf"}),
              (QStringList {x, "--utf8", "--attach", "/d/a b.txt", "--attach", "/d/-c.rtf", "mailto:"}));
    QList<MailAddress> to = MailAddress::ParseList(QStringLiteral("\"Doe, Jane\" <jane@example.org>, \"a b\"@example.org")).value();
    // Only the address goes into the link and the display name is dropped. Quotes and blanks of a
    // local part are percent-encoded, but the @ and the comma between recipients stay as they are.
    EXPECT_EQ(ComposeMessageArgs(x, to, QStringLiteral("Hi"), QString()),
              (QStringList {x, "--utf8", "--subject", "Hi", "mailto:jane@example.org,%22a%20b%22@example.org"}));
    // Empty fields are left out: xdg-email refuses an empty --subject.
    EXPECT_EQ(ComposeMessageArgs(x, to.mid(0, 1), QString(), QString()),
              (QStringList {x, "--utf8", "mailto:jane@example.org"}));
}

TEST(MailMessage, NoteLinesLongerThanSmtpAllowsGoInBase64)
{
    struct Case { QString note; bool base64; };
    // A note line has no field name in front, so all 998 octets are free for text. Octets count,
    // not characters: 250 emoji are 500 UTF-16 units but 1000 octets.
    const Case cases[] = {
        {QString(998, u'a'), false},
        {QString(999, u'a'), true},
        {QString::fromUcs4(U"\U0001F600").repeated(250), true},   // a reminder's limit, 1000 octets
    };
    for (const Case& c : cases) {
        QByteArray text = Message(QStringLiteral("bob@example.org"), QStringLiteral("Hi"), c.note).SendmailText();
        EXPECT_EQ(Header(text, "Content-Transfer-Encoding"), c.base64 ? "base64" : "8bit");
        QByteArray body = text.mid(text.indexOf("\n\n") + 2);
        // Measured before decoding, because the limit applies to the lines as they are sent.
        for (const QByteArray& line : body.split('\n'))
            EXPECT_LE(line.size(), 998);
        if (c.base64)
            body = QByteArray::fromBase64(body.replace("\n", ""));
        // The added line break is part of the text that gets encoded, so it is expected after
        // decoding as well.
        EXPECT_EQ(QString::fromUtf8(body), c.note + u'\n');
    }
}
