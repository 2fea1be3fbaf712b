#pragma once
// Header field text: RFC 2047 encoded-words for text that is not ASCII, and
// folding, so that no line of a header carrying encoded-words is longer than
// 76 characters.
#include <QByteArray>
#include <QList>
#include <QString>

// The longest line the folder aims for.
constexpr int kHeaderLineRoom = 76;
// The longest line SMTP accepts, without its line end.
constexpr int kSmtpLineLimit = 998;

// The text as encoded-words (UTF-8, base64), the first at most firstRoom
// characters long, the others at most 75; a character is never split.
QList<QByteArray> EncodedWords(const QString& text, int firstRoom = 75);
// Unstructured text (a Subject) as header tokens: its words when it is plain
// ASCII, else encoded-words; control characters count as blanks. A plain word
// too long for an SMTP line goes as encoded-words too.
QList<QByteArray> UnstructuredTokens(const QString& text, int firstRoom);
// "Name: token token ..." folded between tokens where a line would grow
// longer than kHeaderLineRoom, ending in "\n".
QByteArray FoldedHeaderField(const QByteArray& name, const QList<QByteArray>& tokens);
// The text with control characters (CR and LF among them) blanked out and
// trimmed.
QString CleanHeaderText(const QString& text);
// Whether the text has to be encoded to stand in a header.
bool NeedsEncoding(const QString& text);
